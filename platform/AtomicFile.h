#pragma once
// Whole-file replacement that a crash or a second process can never see
// half done: the data go to a fresh temporary file in the same folder, are
// synced, and the file is renamed over the target; then the folder is synced
// so that the rename itself survives a power cut. The temporary file is
// named <target>.<pid>-XXXXXX.quorla-tmp; before it is made, a record in
// the program's own folder names that very file and its writer, so that
// what a killed writer left can be removed without ever taking a file that
// only looks like one.
//
// A write keeps the user's files as the user set them: it goes through a
// symbolic link to the file the link points to (the temporary file beside
// that file), and keeps the other names of a file with several hard links
// by copying the whole, synced new content into it in place. Such a copy
// makes sure of its room before it changes a byte, is done again from the
// temporary file when an error cuts it, and its record notes the file as
// each step leaves it, so that a copy a kill cut is finished at the next
// start only into that very file, unchanged since; where no record can be
// kept, the copy is not begun. It holds a lock on the file from its first
// change to its last, which two saves of it by two programs take in turn:
// the later one waits for the earlier (as waitForOtherProgram waits: a
// while, or on the window's thread with the window live until the user
// stops it), and a save that starts from the file's content reads it
// whole. The lock goes with the descriptor on every road out of the copy. A file without its owner's write bit,
// an append-only one, one the writer may not write, or one of the kernel's
// own file systems (/proc, /sys ...), is never replaced, whatever the
// system would allow.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes data as the new content of path. Returns 0 or an errno value; on
// failure the old content stays and no temporary file is left behind.
int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode = 0600);

// The file a write of path goes to: path, or the file its symbolic link
// points to (through links of links). Returns 0, ENOENT for a link that
// points nowhere, ELOOP for links in a loop, or another errno value.
int resolveWriteTarget(const std::string& path, std::string& target);

// Why a write of path failed with err, in words that name the file (the
// read-only file, the folder that cannot be written, the full disk ...).
// Looks at what stands at path now.
std::string describeWriteFailure(const std::string& path, int err);

// The last write of the calling thread that failed (error 0: none since
// the last clear); every writer here notes its failures.
struct WriteFailure {
    std::string path;
    int error = 0;
    // Set when the failure cut a copy into a file of several names, which
    // is then damaged: the temporary file that holds its whole new content.
    std::string keptIn;
    // With error ECANCELED (a copy into a file of several names refused, as
    // the records' folder could not take its record): why it could not (0:
    // no records are kept).
    int recordError = 0;
    // Set when the write went into the file itself, as a trace or a report
    // does, not into a new file to take its place.
    bool inPlace = false;
};
WriteFailure lastWriteFailure();
void clearLastWriteFailure();
void noteWriteFailure(const std::string& path, int err, const std::string& keptIn = std::string(),
                      int recordError = 0);
void noteWriteFailure(const WriteFailure& failure);
// The words of describeWriteFailure, and for a damaged file what is wrong
// with it and where its whole new content lies.
std::string describeWriteFailure(const WriteFailure& failure);

// What a file's content was at one moment (through a link: the file it
// points to), so that a save can tell whether anyone wrote or replaced it
// since it was read; a change of its mode or owner does not count.
struct FileStamp {
    bool exists = false;
    std::string target;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified = 0; // nanoseconds since 1970
    static FileStamp of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};

// Renames from to to unless to exists: a file there, whoever's, is never
// replaced. Returns 0 or an errno value (EEXIST when to is taken).
int renameNoReplace(const std::string& from, const std::string& to);

// Writes all size bytes to fd, going on after a signal. Returns 0 or an
// errno value (EIO where the system takes none of them).
int writeAll(int fd, const void* data, std::size_t size);

// The ending of every temporary file of a write.
constexpr const char kTempFileSuffix[] = ".quorla-tmp";

// The same by pieces: the new content goes to a temporary file beside the
// target, owner-only while it is written and given mode when it takes the
// place of the target on commit(); with keepContent, mode loses the bits
// the current file withholds. Until then, and for ever when the writer ends
// without commit, the target stays as it was. Opening removes what killed
// writers left (see removeInterruptedWrites), and refuses a target that is
// read-only, a folder or no ordinary file (EACCES, EISDIR, EINVAL).
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // keepContent starts the new content with the current one of path (none
    // when path does not exist), read once no copy into it is under way
    // (EWOULDBLOCK where one still is after the wait, kWaitStopped where the
    // user stopped waiting). Returns 0 or an errno value.
    int open(const std::string& path, unsigned mode = 0600, bool keepContent = false);
    bool isOpen() const { return m_file != nullptr; }
    // The stream to write to while open.
    std::FILE* file() const { return m_file; }
    // Where the new content lies until commit.
    const std::string& tempPath() const { return m_temp; }
    // Syncs the content and renames it over the target (or, for a file of
    // several hard links, copies it in). Returns 0 or an errno value; on
    // failure the temporary file goes and the target stays as it was, but
    // for a copy that an error cut twice: then the target is damaged, the
    // temporary file stays (lastWriteFailure().keptIn), and the next save
    // of the same file by this process, or else the next start's sweep,
    // finishes the copy. A copy is refused with ECANCELED where the
    // records' folder cannot take its record, with EWOULDBLOCK where
    // another still writes the file after the wait, and with kWaitStopped
    // where the user stopped waiting for it: the target is left untouched.
    int commit();
    // The same for a file that must not exist yet: EEXIST, and nothing
    // replaced, when something has taken path meanwhile.
    int commitAsNew();
    // Drops the new content.
    void discard();

private:
    int openTemp(const std::string& path, unsigned mode, bool keepContent);
    int finish(bool replace);
    int copyIntoTarget(bool& touched, int& recordError);
    // into: the file a copy goes into, or -1.
    bool switchRecord(int into, int& err);
    void dropRecord();
    void clear();

    std::FILE* m_file = nullptr;
    std::string m_path;   // as the caller named it
    std::string m_target; // where the content goes: path, or its link's file
    std::string m_temp;
    unsigned long long m_tempDevice = 0;
    unsigned long long m_tempInode = 0;
    unsigned m_mode = 0600;
    // The owner of the file replaced, given back to the new one where the
    // system lets the writer.
    bool m_keepOwner = false;
    unsigned m_owner = 0;
    unsigned m_group = 0;
    // The record of the temporary file, locked while this writer lives,
    // and where in it a copy notes its file.
    std::string m_record;
    int m_recordFd = -1;
    std::size_t m_recordStamp = 0;
};

// Reads the whole file into out, opened as openOrdinaryForReading opens it
// (platform/OrdinaryFile.h): never waiting for the other end of a pipe.
// Returns 0, ENOENT when it does not exist, EFBIG when it is larger than
// maxBytes, EISDIR for a folder, EINVAL for what is no ordinary file (a
// named pipe, a socket, a device; the null device reads as empty), or
// another errno value.
int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Why a read of path failed with err (as readWholeFile and
// openOrdinaryForReading return it), in words that name the file and, for
// one that is no ordinary file, say what it is. Looks at what stands at
// path now.
std::string describeReadFailure(const std::string& path, int err);

// The folder where each write keeps, while it runs, the record of its
// temporary file (empty: none is kept, and nothing is ever removed). The
// program sets it once at start; any thread may write meanwhile.
void setWriteRecordFolder(const std::string& folder);
std::string writeRecordFolder();

// The program's folder for them: "saves" in the user's data folder, made
// owner-only; empty when there is none.
std::string programWriteRecordFolder();
// The one start of every road that writes (the window, the command line,
// the test meter): the records in programWriteRecordFolder(), and a sweep
// of what an earlier run left. What it left alone waits in
// takeSweepNotices().
void startWriteRecords();

// Removes what writes killed before their end left: a temporary file goes
// only when a record of this machine names it, it is still the very file
// its writer made (or, made a moment ago, still empty), and that writer has
// ended (or the machine has started again since). A copy into a file of
// several hard links that a kill cut short is finished first, but only
// into the very file the copy left, unchanged since and still the one its
// writer's path leads to, and only from the writer's temporary file beside
// it; otherwise both stay as they are, and a notice says so. One whose
// file another save writes into at that moment waits for a later sweep.
// Nothing is looked for by its name.
void removeInterruptedWrites();
// What the sweeps of this process left alone for the user since the last
// call, in words that name the file and where its new content lies. Each
// one's record goes only now: what a sweep by a later save found, and
// nobody took, the next start tells.
std::vector<std::string> takeSweepNotices();

// What the record of a running write holds.
struct WriteRecord {
    std::string host; // the machine's id
    std::string boot; // the id of its current start
    long pid = 0;
    unsigned long long started = 0; // the writer's start in clock ticks after the boot; 0 unknown
    unsigned long long device = 0; // 0 and 0: the file is about to be made
    unsigned long long inode = 0;
    std::string temp; // the temporary file's path
    // Set while the content is copied into a file of several hard links:
    // the file, and the path the writer was given (both absolute).
    std::string into;
    std::string named;
    unsigned long long intoDevice = 0;
    unsigned long long intoInode = 0;
    // What the file was when the copy's last step left it (modification
    // and change times in nanoseconds since 1970).
    unsigned long long intoSize = 0;
    unsigned long long intoModified = 0;
    unsigned long long intoChanged = 0;
    // 1: a record of an earlier program, which noted neither the path
    // given nor the file's state; such a copy is never finished.
    int version = 2;
};
// The record's text (always of the current version); empty for a record
// that cannot be written so.
std::string formatWriteRecord(const WriteRecord& record);
// False for anything formatWriteRecord does not make, or the program's
// earlier version made.
bool parseWriteRecord(std::string_view text, WriteRecord& record);

// Test hook: called at each stage of a write with the temporary file's path,
// so that a test can end the process there (e.g. with SIGKILL) or make the
// write fail: an errno value returned ends it with that error (0 goes on;
// once Replaced, only a kill counts).
enum class AtomicWriteStage {
    BeforeCreate,  // the record made, the temporary file not yet
    Created,       // the temporary file made, still empty
    PartlyWritten, // half of the data are in the temporary file
    BeforeRename,  // all data written and synced, target not yet replaced
    PartlyCopied,  // half of the data copied into a file of several links (on every try)
    Replaced,      // the target holds the new content, the record not yet gone
    Waiting,       // another writes the file in place; told at each wait for it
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

// Test aid: while one lives, every atomic write fails with err where the
// system makes its temporary file: EACCES as in a folder the user cannot
// write, EROFS as on a file system mounted read-only.
class UnwritableFolderForTesting {
public:
    explicit UnwritableFolderForTesting(int err);
    ~UnwritableFolderForTesting();
    UnwritableFolderForTesting(const UnwritableFolderForTesting&) = delete;
    UnwritableFolderForTesting& operator=(const UnwritableFolderForTesting&) = delete;
};

} // namespace platform
