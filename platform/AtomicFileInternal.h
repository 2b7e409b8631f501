#pragma once
// What the writer, its records and the sweep share beyond AtomicFile.h.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <time.h>

#include "platform/AtomicFile.h"

namespace platform::detail {

int callHook(AtomicWriteStage stage, const std::string& temp);
// Reads fd to its end into out: 0, EFBIG past maxBytes, or an errno value.
int readAll(int fd, std::string& out, std::size_t maxBytes);
std::string folderOf(const std::string& path);
std::string leafOf(const std::string& path);
std::string errorText(int err);
unsigned long long nanoseconds(const struct timespec& t);
bool sameFile(const struct stat& a, const struct stat& b);
// Whether the system marks path (a link itself, not what it points to)
// with the attribute (STATX_ATTR_APPEND, STATX_ATTR_IMMUTABLE).
bool marked(const std::string& path, unsigned long long attribute);
// The name of the kernel's own file system that folder lies in (proc,
// sysfs ...), where no file is saved; null for any other.
const char* kernelFileSystem(const std::string& folder);
// path made absolute (as it stands, links and all, but for its "." parts);
// false when it cannot be.
bool absolute(const std::string& path, std::string& out);

// The names: <target leaf>.<pid>-XXXXXX.quorla-tmp for a temporary file
// (the leaf cut short where the whole would be too long a name), and
// <pid>-XXXXXX.rec for a record.
constexpr std::size_t kUniqueLength = 6;
constexpr char kRecordSuffix[] = ".rec";
std::string tempStem(const std::string& target, long pid);
// The pid in <stem>.<pid>-XXXXXX<suffix>, or without a stem in
// <pid>-XXXXXX<suffix>; -1 for any other name.
long pidInName(std::string_view name, std::string_view suffix, bool stem);
// A decimal number as formatWriteRecord writes it: no sign, no leading zero.
bool parseDecimal(std::string_view text, unsigned long long max, unsigned long long& out);

// The machine, as a record names it: two of them may share the home
// folder, and with it the records, but neither can tell whether a writer
// of the other lives. Empty when the system gives none that a record can
// hold.
const std::string& hostId();
// Changes with every start of the machine, which ends every writer.
const std::string& bootId();
// When the process started, in clock ticks after the boot (0 when unknown):
// with its pid it names the process, which the pid alone does not once it
// is used again.
unsigned long long startOf(long pid);

// Two paths of the system's longest and the rest with room to spare.
constexpr std::size_t kMaxRecord = 16384;
// A copy's record notes the state of the file it goes into after each
// step, of a fixed width, on a line of its own, in place.
constexpr char kStateLine[] = "\r\nleft\t";
constexpr std::size_t kStateWidth = 20;
constexpr std::size_t kStateLength = 3 * kStateWidth + 2;
std::string stateText(unsigned long long size, unsigned long long modified, unsigned long long changed);
// The same into out, allocating nothing.
void stateText(char (&out)[kStateLength + 1], unsigned long long size, unsigned long long modified,
               unsigned long long changed);
// Where in the record's text the note stands; 0 for none.
std::size_t stateAt(std::string_view text);
// A record whose first line names a version after this program's: that
// program's to sweep.
bool ofLaterVersion(std::string_view text);
// The record of this writer for the temporary file temp, with the path made
// absolute; false when it cannot be made so.
bool recordOf(const std::string& temp, WriteRecord& record);
// Keeps the record for a sweep after a kill: its descriptor, locked; or -1
// with err 0 when no folder for records is set, or with the errno value of
// why it could not be made. noteAt: where a copy's record notes its file.
int keepRecord(const WriteRecord& record, std::string& recordPath, int& err, std::size_t* noteAt = nullptr);

// Where a copy notes what the file it goes into is now: a record, locked,
// and the place of the note in it (no record: fd -1).
struct CopyNote {
    int recordFd = -1;
    std::size_t at = 0;
    std::string temp; // for the test hook
};
// Copies the whole content of from into the file to, in place, noting
// each step; touched tells whether the old content of to changed.
int copyContent(int from, int to, bool& touched, const CopyNote& note);
// Opens the file of several hard links that a copy goes into and locks it
// against every other copy and every read of a save that starts from its
// content; then it must still be the one meant, the one path leads to, and
// with asLeft, as the copy's record noted it. -1 with errno set: ESTALE
// when it is not, EWOULDBLOCK when another holds it (a sweep does not
// wait; a save waits as waitForOtherProgram waits), kWaitStopped when the
// user stopped that wait, or another errno value.
int openCopyTarget(const std::string& path, const WriteRecord& r, bool asLeft, bool wait, const std::string& temp);

// How the end of a cut copy went.
enum class Finished {
    Done,
    Later,   // it failed; the record stays for another try
    Refused, // the file is not as the copy left it: both stay as they are
    Busy,    // another writes the file now; the record stays, nothing said
};
// Ends a copy into a file of several hard links that a kill or an error
// cut, from its whole, synced temporary file, if that file is still as the
// copy left it; a sweep (byPath) also wants the path the writer was given
// to lead to it still. The reason in why when it is refused or failed.
Finished finishCopy(int temp, const WriteRecord& r, const CopyNote& note, bool byPath, std::string& why);

} // namespace platform::detail
