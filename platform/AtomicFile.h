#pragma once
// Whole-file replacement that a crash or a second process can never see
// half done: the data go to a fresh temporary file in the same folder, are
// synced, and the file is renamed over the target; then the folder is synced
// so that the rename itself survives a power cut. The temporary file is
// named <target>.<pid>-XXXXXX.quorla-tmp; while it is written, a record in
// the program's own folder names that very file and its writer, so that
// what a killed writer left can be removed without ever taking a file that
// only looks like one.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Writes data as the new content of path. Returns 0 or an errno value; on
// failure the old content stays and no temporary file is left behind.
int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0600);

// Renames from to to unless to exists: a file there, whoever's, is never
// replaced. Returns 0 or an errno value (EEXIST when to is taken).
int renameNoReplace(const std::string& from, const std::string& to);

// The ending of every temporary file of a write.
constexpr const char kTempFileSuffix[] = ".quorla-tmp";

// The same by pieces: the new content goes to a temporary file beside path,
// owner-only while it is written and given mode when it takes the place of
// path on commit(); with keepContent, mode loses the bits the current file
// withholds. Until then, and for ever when the writer ends without commit,
// path stays as it was. Opening removes what killed writers left (see
// removeInterruptedWrites).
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
    void dropRecord();

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::string m_temp;
    unsigned m_mode = 0600;
    // The record of the temporary file, locked while this writer lives.
    std::string m_record;
    int m_recordFd = -1;
};

// Reads the whole file into out. Returns 0, ENOENT when it does not exist,
// EFBIG when it is larger than maxBytes, or another errno value.
int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// The folder where each write keeps, while it runs, the record of its
// temporary file (empty: none is kept, and nothing is ever removed). The
// program sets it once at start; any thread may write meanwhile.
void setWriteRecordFolder(const std::string& folder);
std::string writeRecordFolder();

// Removes what writes killed before their end left: a temporary file goes
// only when a record of this machine names it, it is still the very file
// its writer made, and that writer has ended (or the machine has started
// again since). Nothing is looked for by its name.
void removeInterruptedWrites();

// What the record of a running write holds.
struct WriteRecord {
    std::string host; // the machine's id
    std::string boot; // the id of its current start
    long pid = 0;
    unsigned long long started = 0; // the writer's start in clock ticks after the boot; 0 unknown
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::string temp; // the temporary file's path
};
std::string formatWriteRecord(const WriteRecord& record);
// False for anything formatWriteRecord does not make.
bool parseWriteRecord(std::string_view text, WriteRecord& record);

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
