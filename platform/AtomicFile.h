#pragma once
// Whole-file replacement that a crash or a second process can never see
// half done: the data go to a fresh temporary file in the same folder, are
// synced, and the file is renamed over the target; then the folder is synced
// so that the rename itself survives a power cut. The temporary file is
// named <target>.<pid>-XXXXXX.quorla-tmp, so that what a killed writer left
// can be found and told from what a live one is still writing.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Writes data as the new content of path. Returns 0 or an errno value; on
// failure the old content stays and no temporary file is left behind.
int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0600);

// The ending of every temporary file of a write.
constexpr const char kTempFileSuffix[] = ".quorla-tmp";

// The same by pieces: the new content goes to a temporary file beside path,
// owner-only while it is written and given mode when it takes the place of
// path on commit(); with keepContent, mode loses the bits the current file
// withholds. Until then, and for ever when the writer ends without commit,
// path stays as it was. Opening sweeps the folder of what killed writers
// left.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // keepContent starts the new content with the current one of path (none
    // when path does not exist). Returns 0 or an errno value.
    int open(const std::string& path, unsigned mode = 0600, bool keepContent = false);
    bool isOpen() const { return m_file != nullptr; }
    // The stream to write to while open.
    std::FILE* file() const { return m_file; }
    // Where the new content lies until commit.
    const std::string& tempPath() const { return m_temp; }
    // Syncs the content and renames it over path. Returns 0 or an errno
    // value; on failure the temporary file goes and path stays as it was.
    int commit();
    // Drops the new content.
    void discard();

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    std::string m_temp;
    unsigned m_mode = 0600;
};

// Reads the whole file into out. Returns 0, ENOENT when it does not exist,
// EFBIG when it is larger than maxBytes, or another errno value.
int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Removes the temporary files that interrupted writes of path left behind.
// A file stays while its writer (the process named in it, or one holding a
// lock on it) lives.
void removeStaleTempFiles(const std::string& path);
// The same for the interrupted writes of every file in folder, and in its
// sub-folders when recursive.
void removeStaleTempFilesIn(const std::string& folder, bool recursive = false);

// Called with the folder of each write before its temporary file is made
// there (from any thread), so that the program can sweep it after a kill.
using WriteFolderHook = void (*)(const std::string& folder);
void setWriteFolderHook(WriteFolderHook hook);
WriteFolderHook writeFolderHook();

// Test hook: called at each stage of a write with the temporary file's path,
// so that a test can end the process there (e.g. with SIGKILL) or make the
// write fail: an errno value returned ends it with that error (0 goes on).
enum class AtomicWriteStage {
    PartlyWritten, // half of the data are in the temporary file
    BeforeRename,  // all data written and synced, target not yet replaced
};
using AtomicWriteHook = int (*)(AtomicWriteStage stage, const std::string& tempPath);
void setAtomicWriteHookForTesting(AtomicWriteHook hook);

// Test aid: while one lives, every atomic write fails with ENOSPC before its
// rename, as on a full disk.
class FullDiskForTesting {
public:
    FullDiskForTesting();
    ~FullDiskForTesting();
    FullDiskForTesting(const FullDiskForTesting&) = delete;
    FullDiskForTesting& operator=(const FullDiskForTesting&) = delete;
};

} // namespace platform
