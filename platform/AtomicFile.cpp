#include "platform/AtomicFile.h"

#include "platform/Folders.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/stat.h>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::atomic<AtomicWriteHook> g_hook{nullptr};

std::mutex g_recordMutex;
std::string& recordFolder()
{
    static std::string& folder = *new std::string;
    return folder;
}

constexpr size_t kUniqueLength = 6; // as many as the XXXXXX of mkostemps
const char kRecordSuffix[] = ".rec";
constexpr size_t kRecordSuffixLength = sizeof kRecordSuffix - 1;
// Two paths of the system's longest and the rest with room to spare.
constexpr size_t kMaxRecord = 16384;

int callHook(AtomicWriteStage stage, const std::string& temp)
{
    if (AtomicWriteHook h = g_hook.load())
        return h(stage, temp);
    return 0;
}

int writeAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string leafOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename is still atomic.
    return rc == EINVAL ? 0 : rc;
}

bool isUnique(std::string_view name, size_t at)
{
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at),
                       name.begin() + static_cast<std::ptrdiff_t>(at + kUniqueLength),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A decimal number as formatWriteRecord writes it: no sign, no leading zero.
bool parseDecimal(std::string_view text, unsigned long long max, unsigned long long& out)
{
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || out > (max - static_cast<unsigned long long>(c - '0')) / 10)
            return false;
        out = out * 10 + static_cast<unsigned long long>(c - '0');
    }
    return true;
}

// The pid in <stem>.<pid>-XXXXXX<suffix>, or without a stem in
// <pid>-XXXXXX<suffix>; -1 for any other name.
long pidInName(std::string_view name, std::string_view suffix, bool stem)
{
    if (name.size() < suffix.size() + kUniqueLength + 2
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const size_t unique = name.size() - suffix.size() - kUniqueLength;
    if (name[unique - 1] != '-' || !isUnique(name, unique))
        return -1;
    size_t from = 0;
    if (stem) {
        const size_t dot = name.rfind('.', unique - 1);
        if (dot == std::string_view::npos || dot == 0)
            return -1;
        from = dot + 1;
    }
    unsigned long long pid = 0;
    if (!parseDecimal(name.substr(from, unique - 1 - from), 0x7fffffff, pid) || pid == 0)
        return -1;
    return static_cast<long>(pid);
}

// An id of the system's, read from a small file or given; empty unless it
// is plain characters that a record can hold.
std::string plainId(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.size() > 64 || std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; }))
        return std::string();
    return text;
}

std::string idFromFile(const char* path)
{
    std::string text;
    return readWholeFile(path, text, 256) == 0 ? plainId(text) : std::string();
}

// The machine: two of them may share the home folder, and with it the
// records, but neither can tell whether a writer of the other lives.
const std::string& hostId()
{
    static const std::string id = [] {
        for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
            if (std::string found = idFromFile(file); !found.empty())
                return found;
        char name[256] = {};
        return ::gethostname(name, sizeof name - 1) == 0 ? plainId(name) : std::string();
    }();
    return id;
}

// Changes with every start of the machine, which ends every writer.
const std::string& bootId()
{
    static const std::string id = idFromFile("/proc/sys/kernel/random/boot_id");
    return id;
}

// When the process started, in clock ticks after the boot (0 when unknown):
// with its pid it names the process, which the pid alone does not once it
// is used again.
unsigned long long startOf(long pid)
{
    std::string stat;
    if (readWholeFile("/proc/" + std::to_string(pid) + "/stat", stat, 4096) != 0)
        return 0;
    // The name in brackets may hold blanks; the third field follows it.
    size_t at = stat.rfind(')');
    if (at == std::string::npos)
        return 0;
    ++at;
    for (int field = 3;; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return 0;
        const size_t end = std::min(stat.find(' ', at), stat.size());
        unsigned long long started = 0;
        if (field == 22)
            return parseDecimal(std::string_view(stat).substr(at, end - at), ~0ULL, started) ? started : 0;
        at = end;
    }
}

bool processExists(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool writerMayLive(const WriteRecord& record)
{
    if (record.boot != bootId() || !processExists(record.pid))
        return false;
    const unsigned long long started = startOf(record.pid);
    return record.started == 0 || started == 0 || started == record.started;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool readBounded(int fd, std::string& out, size_t max)
{
    char buf[4096];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || out.size() + static_cast<size_t>(r) > max)
            return false;
        if (r == 0)
            return true;
        out.append(buf, static_cast<size_t>(r));
    }
}

unsigned long long nanoseconds(const struct timespec& t)
{
    return static_cast<unsigned long long>(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
}

// What a copy's record notes of the file it goes into, each step: its
// size, modification and change times, of a fixed width so that the note
// is written over the one before in place.
constexpr size_t kStateWidth = 20;
constexpr size_t kStateLength = 3 * kStateWidth + 2;
const char kStateLine[] = "\r\nleft\t";

std::string stateText(unsigned long long size, unsigned long long modified, unsigned long long changed)
{
    char text[kStateLength + 1];
    std::snprintf(text, sizeof text, "%020llu\t%020llu\t%020llu", size, modified, changed);
    return std::string(text, kStateLength);
}

bool parseState(std::string_view text, WriteRecord& r)
{
    if (text.size() != kStateLength || text[kStateWidth] != '\t' || text[2 * kStateWidth + 1] != '\t')
        return false;
    unsigned long long* fields[] = {&r.intoSize, &r.intoModified, &r.intoChanged};
    for (size_t i = 0; i < 3; ++i) {
        const std::string_view digits = text.substr(i * (kStateWidth + 1), kStateWidth);
        unsigned long long value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9' || value > (~0ULL - static_cast<unsigned long long>(c - '0')) / 10)
                return false;
            value = value * 10 + static_cast<unsigned long long>(c - '0');
        }
        *fields[i] = value;
    }
    return true;
}

// Where a copy notes what the file it goes into is now: a record, locked,
// and the place of the note in it (no record: fd -1).
struct CopyNote {
    int recordFd = -1;
    size_t at = 0;
    std::string temp; // for the test hook
};

// A note that cannot be written leaves the one before, which a sweep then
// finds changed: it leaves the file alone rather than write into it.
void noteState(const CopyNote& note, int fd)
{
    struct stat st {};
    if (note.recordFd < 0 || ::fstat(fd, &st) != 0)
        return;
    const std::string text = stateText(static_cast<unsigned long long>(st.st_size), nanoseconds(st.st_mtim),
                                       nanoseconds(st.st_ctim));
    [[maybe_unused]] const ssize_t n = ::pwrite(note.recordFd, text.data(), text.size(), static_cast<off_t>(note.at));
}

bool stateIs(const struct stat& st, const WriteRecord& r)
{
    return static_cast<unsigned long long>(st.st_dev) == r.intoDevice
        && static_cast<unsigned long long>(st.st_ino) == r.intoInode
        && static_cast<unsigned long long>(st.st_size) == r.intoSize && nanoseconds(st.st_mtim) == r.intoModified
        && nanoseconds(st.st_ctim) == r.intoChanged;
}

// Copies bytes [begin, end) of from into to at the same place, noting each
// piece; the hook is told once written passes half of total.
int copyRange(int from, int to, off_t begin, off_t end, const CopyNote& note, off_t& written, off_t total,
              bool& toldHalf)
{
    std::vector<char> buf(1 << 20);
    for (off_t at = begin; at < end;) {
        const ssize_t r = ::pread(from, buf.data(), static_cast<size_t>(std::min<off_t>(end - at, buf.size())), at);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        for (ssize_t done = 0; done < r;) {
            const ssize_t w = ::pwrite(to, buf.data() + done, static_cast<size_t>(r - done), at + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return w < 0 ? errno : EIO;
            done += w;
        }
        noteState(note, to);
        at += r;
        written += r;
        if (!toldHalf && written >= total / 2) {
            toldHalf = true;
            if (const int e = callHook(AtomicWriteStage::PartlyCopied, note.temp))
                return e;
        }
    }
    return 0;
}

// Copies the whole content of from into the file to, in place. The room it
// needs is made sure of first, so that a full disk stops the copy before a
// byte of to changed: taken where the file system can, else by writing the
// part beyond the old end first, and cutting it off again when that fails.
// touched tells whether the old content of to changed.
int copyContent(int from, int to, bool& touched, const CopyNote& note)
{
    touched = false;
    struct stat in {}, out {};
    if (::fstat(from, &in) != 0 || ::fstat(to, &out) != 0)
        return errno;
    const off_t size = in.st_size;
    const off_t old = out.st_size;
    off_t written = 0;
    bool toldHalf = false;
    off_t before = size;
    if (size > 0 && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return errno;
        if (size > old) {
            int e = copyRange(from, to, old, size, note, written, size, toldHalf);
            // Where blocks are only taken when the data go to the disk.
            if (e == 0 && ::fdatasync(to) != 0)
                e = errno;
            if (e != 0) {
                if (::ftruncate(to, old) != 0)
                    touched = true;
                noteState(note, to);
                return e;
            }
            before = old;
        }
    }
    touched = true;
    if (const int e = copyRange(from, to, 0, before, note, written, size, toldHalf))
        return e;
    if (::ftruncate(to, size) != 0)
        return errno;
    noteState(note, to);
    if (::fsync(to) != 0)
        return errno;
    return 0;
}

// Opens the file of several hard links that a copy goes into, if it is
// still the one meant and, with its record's note, as the copy left it. -1
// with errno set: ESTALE when another file took its name or it changed.
int openCopyTarget(const std::string& path, const WriteRecord& r, bool asLeft)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_dev) != r.intoDevice
        || static_cast<unsigned long long>(st.st_ino) != r.intoInode || (asLeft && !stateIs(st, r))) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// How the end of a cut copy went.
enum class Finished {
    Done,
    Later,   // it failed; the record stays for another try
    Refused, // the file is not as the copy left it: both stay as they are
};

// The temporary file lies beside the file it was for, under the name its
// writer gave it.
bool besideItsFile(const WriteRecord& r)
{
    const std::string leaf = leafOf(r.temp);
    const std::string stem = leafOf(r.into) + "." + std::to_string(r.pid) + "-";
    return folderOf(r.temp) == folderOf(r.into) && leaf.size() == stem.size() + kUniqueLength + std::strlen(kTempFileSuffix)
        && leaf.compare(0, stem.size(), stem) == 0 && pidInName(leaf, kTempFileSuffix, true) == r.pid;
}

std::string errorText(int err)
{
    char text[256] = {};
    return ::strerror_r(err, text, sizeof text);
}

// Ends a copy into a file of several hard links that a kill or an error
// cut, from its whole, synced temporary file, if that file is still as the
// copy left it; a sweep (byPath) also wants the path the writer was given
// to lead to it still. The reason in why when it is not done.
Finished finishCopy(int temp, const WriteRecord& r, const CopyNote& note, bool byPath, std::string& why)
{
    if (r.version < 2) {
        why = "its record was made by an earlier version of the program, which did not note what the file was";
        return Finished::Refused;
    }
    struct stat t {};
    if (!besideItsFile(r) || ::fstat(temp, &t) != 0 || static_cast<unsigned long long>(t.st_dev) != r.intoDevice) {
        why = "the temporary file named does not lie beside it";
        return Finished::Refused;
    }
    const int out = openCopyTarget(r.into, r, true);
    if (out < 0) {
        const int e = errno;
        if (e == ESTALE || e == ENOENT || e == ELOOP || e == ENOTDIR) {
            why = e == ESTALE ? "the file was changed or replaced since" : "the file no longer exists";
            return Finished::Refused;
        }
        why = errorText(e);
        return Finished::Later;
    }
    if (byPath) {
        std::string led;
        struct stat named {};
        if (resolveWriteTarget(r.named, led) != 0 || ::stat(led.c_str(), &named) != 0
            || static_cast<unsigned long long>(named.st_dev) != r.intoDevice
            || static_cast<unsigned long long>(named.st_ino) != r.intoInode) {
            ::close(out);
            why = r.named + " no longer leads to that file";
            return Finished::Refused;
        }
    }
    bool touched = false;
    const int e = copyContent(temp, out, touched, note);
    ::close(out);
    if (e == 0)
        return Finished::Done;
    why = errorText(e);
    return Finished::Later;
}

// What a sweep left alone, waiting to be told. A record the sweep is done
// with stays until then: a sweep by a later save, which nobody tells,
// leaves it for the next start to tell.
struct Notice {
    std::string record;
    std::string text;
    bool done = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
};
std::mutex g_noticeMutex;
std::vector<Notice>& notices()
{
    static auto& list = *new std::vector<Notice>;
    return list;
}

// Said once a process for each record.
void notice(const std::string& record, const std::string& text)
{
    static auto& told = *new std::vector<std::string>;
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    if (std::find(told.begin(), told.end(), record) != told.end())
        return;
    told.push_back(record);
    notices().push_back(Notice{record, text});
}

// The sweep is done with the record held: true when it waits for its
// notice to be told, false when it may go now.
bool keptUntilTold(const std::string& record, const struct stat& held)
{
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    for (Notice& n : notices()) {
        if (n.record == record) {
            n.done = true;
            n.device = static_cast<unsigned long long>(held.st_dev);
            n.inode = static_cast<unsigned long long>(held.st_ino);
            return true;
        }
    }
    return false;
}

// The words for a cut copy the sweep did not finish.
enum class Left {
    Kept,     // the writer's whole temporary file stays
    AsTheyAre, // a temporary file that may be none of the writer's
    Gone,     // the temporary file is gone
    Again,    // finishing failed; tried again at the next start
};
std::string leftAlone(const WriteRecord& r, const std::string& why, Left left)
{
    const std::string cut = "A save of " + r.into + " was cut short when the program ended";
    switch (left) {
    case Left::Kept:
        return cut + ", and it is not finished: " + why + ". " + r.into
            + " is left as it is; the whole content that save meant for it is kept in " + r.temp + ".";
    case Left::AsTheyAre:
        return cut + ", and it is not finished: " + why + ". " + r.into + " and " + r.temp + " are left as they are.";
    case Left::Gone:
        return cut + ", and its temporary file " + r.temp + " is gone: " + r.into + " may be damaged.";
    case Left::Again:
        break;
    }
    return cut + ", and finishing it failed: " + why + ". " + r.into + " is damaged; its whole new content is kept in "
        + r.temp + ", and the program tries again at its next start.";
}

// The copies that this process cut in files of several names: the record
// of each stays locked, so that no sweep takes it while the process lives.
struct CutCopy {
    std::string record;
    int recordFd = -1;
    size_t at = 0;
    WriteRecord what;
};
std::mutex g_cutMutex;
std::vector<CutCopy>& cutCopies()
{
    static auto& list = *new std::vector<CutCopy>;
    return list;
}

void dropCut(const CutCopy& cut)
{
    // Only the very file this process made: the user may have moved it
    // away and put a file of their own under its name.
    struct stat st {};
    if (::lstat(cut.what.temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && static_cast<unsigned long long>(st.st_dev) == cut.what.device
        && static_cast<unsigned long long>(st.st_ino) == cut.what.inode)
        ::unlink(cut.what.temp.c_str());
    if (cut.recordFd >= 0) {
        ::unlink(cut.record.c_str());
        ::close(cut.recordFd);
    }
}

// Before a save of the file file: every copy this process cut in it is
// finished, if the file is still as that copy left it.
void settleCutCopies(const struct stat& file)
{
    std::lock_guard<std::mutex> lock(g_cutMutex);
    auto& list = cutCopies();
    for (auto it = list.begin(); it != list.end();) {
        const WriteRecord& r = it->what;
        if (static_cast<unsigned long long>(file.st_dev) != r.intoDevice
            || static_cast<unsigned long long>(file.st_ino) != r.intoInode) {
            ++it;
            continue;
        }
        const int temp = ::open(r.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat t {};
        std::string why;
        const bool done = temp >= 0 && ::fstat(temp, &t) == 0 && static_cast<unsigned long long>(t.st_dev) == r.device
            && static_cast<unsigned long long>(t.st_ino) == r.inode
            && finishCopy(temp, r, CopyNote{it->recordFd, it->at, r.temp}, false, why) == Finished::Done;
        if (temp >= 0)
            ::close(temp);
        if (done) {
            dropCut(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Once a save replaced the content of the file (device, inode), or left
// its own whole copy (kept), what earlier copies of this process left of
// the file goes.
void dropCutCopies(unsigned long long device, unsigned long long inode, const std::string& kept)
{
    std::lock_guard<std::mutex> lock(g_cutMutex);
    auto& list = cutCopies();
    for (auto it = list.begin(); it != list.end();) {
        if (it->what.intoDevice == device && it->what.intoInode == inode && it->what.temp != kept) {
            dropCut(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes the temporary file a dead writer's record names, if it is still the
// file that writer made; a cut copy into a file of several names is
// finished first. False when the record has to stay: the file is held by
// someone, could not be looked at, or its copy is to be tried again.
bool removeRecordedTemp(const WriteRecord& record, const std::string& recordPath, const CopyNote& note)
{
    const bool copy = !record.into.empty();
    // Nothing is taken then; but a copy's file may be damaged.
    auto leave = [&](const std::string& why, Left left) {
        if (copy)
            notice(recordPath, leftAlone(record, why, left));
        return true;
    };
    if (pidInName(leafOf(record.temp), kTempFileSuffix, true) != record.pid)
        return leave("the temporary file named is none the program makes", Left::AsTheyAre);
    struct stat named {};
    if (::lstat(record.temp.c_str(), &named) != 0)
        return errno == ENOENT || errno == ENOTDIR ? leave(std::string(), Left::Gone) : false;
    // Killed between the record and the file's identity in it: the file the
    // writer made is still empty, for it wrote nothing before naming it.
    const bool pending = record.device == 0 && record.inode == 0;
    // Replaced, moved away, copied back or written since: no longer what
    // the writer made.
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()
        || (pending ? named.st_size != 0 : named.st_dev != record.device || named.st_ino != record.inode))
        return leave("the temporary file named is no longer the one the program made", Left::AsTheyAre);
    if (copy && !pending && !besideItsFile(record))
        return leave("the temporary file named does not lie beside it", Left::AsTheyAre);
    const int fd = ::open(record.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP;
    struct stat held {};
    bool done = ::fstat(fd, &held) == 0;
    if (done && sameFile(held, named) && (!pending || held.st_size == 0)) {
        // Held: a writer the pid does not show, e.g. of another pid namespace.
        done = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Still under this name once locked: nobody renamed it meanwhile.
        bool take = done && ::lstat(record.temp.c_str(), &named) == 0 && sameFile(held, named);
        if (take && copy && !pending) {
            std::string why;
            switch (finishCopy(fd, record, note, true, why)) {
            case Finished::Done:
                break;
            case Finished::Later:
                notice(recordPath, leftAlone(record, why, Left::Again));
                done = take = false;
                break;
            case Finished::Refused:
                notice(recordPath, leftAlone(record, why, Left::Kept));
                take = false;
                break;
            }
        }
        if (take)
            ::unlink(record.temp.c_str());
    }
    ::close(fd);
    return done;
}

// A record whose first line names a version after this program's: that
// program's to sweep.
bool ofLaterVersion(std::string_view text)
{
    constexpr std::string_view head = "QuorlaWrite\t";
    const size_t end = text.find("\r\n");
    unsigned long long version = 0;
    return text.substr(0, head.size()) == head && end != std::string_view::npos && end > head.size()
        && parseDecimal(text.substr(head.size(), end - head.size()), 1000000, version) && version > 2;
}

void sweepRecord(const std::string& path, long namedPid)
{
    // Written as well: finishing a copy notes its steps in the record.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held {}, named {};
    std::string text;
    // A writer holds the lock on its record as long as it lives.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(held, named)
        && readBounded(fd, text, kMaxRecord)) {
        WriteRecord record;
        if (!parseWriteRecord(text, record)) {
            // Cut short by a crash; or made this instant, its writer not yet
            // holding it.
            if (!processExists(namedPid) && !ofLaterVersion(text))
                ::unlink(path.c_str());
        } else if (record.host == hostId() && !writerMayLive(record)) {
            const size_t state = text.find(kStateLine);
            const CopyNote note{fd, state == std::string::npos ? 0 : state + sizeof kStateLine - 1, record.temp};
            if (removeRecordedTemp(record, path, note) && !keptUntilTold(path, held))
                ::unlink(path.c_str());
        }
    }
    ::close(fd);
}

// path made absolute (as it stands, links and all, but for its "." parts);
// false when it cannot be.
bool absolute(const std::string& path, std::string& out)
{
    char cwd[4096];
    if (path.empty() || (path[0] != '/' && ::getcwd(cwd, sizeof cwd) == nullptr))
        return false;
    out = path[0] == '/' ? path : std::string(cwd) + "/" + path;
    for (size_t at; (at = out.find("/./")) != std::string::npos;)
        out.erase(at, 2);
    return true;
}

// The record of this writer for the temporary file temp, with the path made
// absolute; false when it cannot be made so.
bool recordOf(const std::string& temp, WriteRecord& record)
{
    record = WriteRecord{};
    record.host = hostId();
    record.boot = bootId();
    record.pid = static_cast<long>(::getpid());
    record.started = startOf(record.pid);
    return absolute(temp, record.temp);
}

// Keeps the record for a sweep after a kill: its descriptor, locked; or -1
// with err 0 when none is kept (no folder for records: then a kill leaves
// the file for good, a leftover, never a loss), or with the errno value of
// why it could not be made. stateAt: where a copy's record notes its file.
int keepRecord(const WriteRecord& record, std::string& recordPath, int& err, size_t* stateAt = nullptr)
{
    err = 0;
    const std::string folder = writeRecordFolder();
    if (folder.empty())
        return -1;
    const std::string text = formatWriteRecord(record);
    if (text.empty()) {
        err = EINVAL;
        return -1;
    }
    const std::string templ =
        folder + "/" + std::to_string(record.pid) + "-" + std::string(kUniqueLength, 'X') + kRecordSuffix;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    const int rec = ::mkostemps(name.data(), static_cast<int>(kRecordSuffixLength), O_CLOEXEC);
    if (rec < 0) {
        err = errno;
        return -1;
    }
    int locked;
    while ((locked = ::flock(rec, LOCK_EX)) != 0 && errno == EINTR) {
    }
    err = locked != 0 ? errno : writeAll(rec, text.data(), text.size());
    if (err != 0) {
        ::unlink(name.data());
        ::close(rec);
        return -1;
    }
    if (stateAt != nullptr) {
        const size_t state = text.find(kStateLine);
        *stateAt = state == std::string::npos ? 0 : state + sizeof kStateLine - 1;
    }
    recordPath = name.data();
    return rec;
}

// The final mode of a temporary file that a nested writer may have replaced
// under its name since it was opened.
int setModeByName(const std::string& temp, unsigned mode)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Six characters for the name of a temporary file; not guessable, so that
// nobody prepares a file under it.
std::string uniquePart()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[kUniqueLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned long long> counter{0};
        unsigned long long mix = static_cast<unsigned long long>(::clock()) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL)
            ^ static_cast<unsigned long long>(::getpid());
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string out;
    for (unsigned char b : bytes)
        out += kLetters[b % (sizeof kLetters - 1)];
    return out;
}

// Whether the system marks path (a link itself, not what it points to)
// with the attribute (STATX_ATTR_APPEND, STATX_ATTR_IMMUTABLE).
bool marked(const std::string& path, unsigned long long attribute)
{
    struct statx st {};
    return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &st) == 0
        && (st.stx_attributes_mask & attribute) != 0 && (st.stx_attributes & attribute) != 0;
}

// Why a file that stands at target must not be replaced; 0 when it may.
int refusalOf(const std::string& target, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    // The user's word, also to a writer the system lets through (root).
    if ((st.st_mode & S_IWUSR) == 0)
        return EACCES;
    // It may only grow, and neither be replaced nor written over.
    if (marked(target, STATX_ATTR_APPEND))
        return EPERM;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

thread_local WriteFailure t_lastFailure;

} // namespace

WriteFailure lastWriteFailure()
{
    return t_lastFailure;
}

void clearLastWriteFailure()
{
    t_lastFailure = WriteFailure{};
}

void noteWriteFailure(const std::string& path, int err, const std::string& keptIn)
{
    if (err != 0)
        t_lastFailure = WriteFailure{path, err, keptIn};
}

int resolveWriteTarget(const std::string& path, std::string& target)
{
    std::string at = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            // A new file is made; a link that points nowhere is refused.
            if (errno != ENOENT || hops > 0)
                return errno;
            break;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        // As many links as the system itself follows.
        if (hops == 40)
            return ELOOP;
        std::vector<char> text(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(at.c_str(), text.data(), text.size());
        if (n <= 0)
            return n < 0 ? errno : ENOENT;
        if (static_cast<size_t>(n) >= text.size())
            return ENAMETOOLONG;
        const std::string to(text.data(), static_cast<size_t>(n));
        at = to[0] == '/' ? to : folderOf(at) + "/" + to;
    }
    target = at;
    return 0;
}

namespace {

// What a write's errno value means for the file it wrote: the words before
// and after the file's name.
struct Reason {
    int error;
    const char* before;
    const char* after;
};
constexpr Reason kReasons[] = {
    {EROFS, "The file system of ", " is read-only."},
    {ENOSPC, "There is no space left on the disk of ", "."},
    {EDQUOT, "The disk quota is used up where ", " is written."},
    {EISDIR, "", " is a folder."},
    {ENOTDIR, "A part of the path ", " is no folder."},
    {ENAMETOOLONG, "The name ", " is too long."},
    {EIO, "The disk of ", " could not be written."},
    {EFBIG, "", " would grow too large for its disk."},
    {EEXIST, "", " exists already."},
    {EBUSY, "", " is in use."},
    {ETXTBSY, "", " is in use."},
};

} // namespace

std::string describeWriteFailure(const std::string& path, int err)
{
    std::string target;
    const int resolved = resolveWriteTarget(path, target);
    struct stat st {};
    const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (isLink && resolved == ENOENT) {
        std::vector<char> text(4096);
        const ssize_t n = ::readlink(path.c_str(), text.data(), text.size() - 1);
        return "The link " + path + " points to "
            + (n > 0 ? std::string(text.data(), static_cast<size_t>(n)) : std::string("a file"))
            + ", which does not exist.";
    }
    if (err == ELOOP && isLink && resolved == 0)
        return path + " is a symbolic link, and this file is never written through one.";
    if (err == ELOOP)
        return "The links from " + path + " go round in a loop, or there are too many of them.";
    const std::string file = resolved == 0 ? target : path;
    const bool exists = resolved == 0 && ::lstat(file.c_str(), &st) == 0;
    std::string why;
    if (err == ENOENT) {
        why = "The folder " + folderOf(file) + " does not exist.";
    } else if ((err == EACCES || err == EPERM) && exists && S_ISREG(st.st_mode) && marked(file, STATX_ATTR_APPEND)) {
        why = "The file " + file + " is append-only: it may only grow, and it is not replaced.";
    } else if ((err == EACCES || err == EPERM) && exists && S_ISREG(st.st_mode) && marked(file, STATX_ATTR_IMMUTABLE)) {
        why = "The file " + file + " is marked immutable: it cannot be changed.";
    } else if ((err == EACCES || err == EPERM) && marked(folderOf(file), STATX_ATTR_APPEND)) {
        why = "The folder " + folderOf(file) + " is append-only: a file may be added to it, but none replaced.";
    } else if (err == EACCES || err == EPERM) {
        const bool readOnly = exists && S_ISREG(st.st_mode)
            && ((st.st_mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0);
        why = readOnly ? "The file " + file + " is read-only." : "The folder " + folderOf(file) + " cannot be written.";
    } else if (err == EINVAL && exists && !S_ISREG(st.st_mode)) {
        why = file + " is no ordinary file, and it is not replaced.";
    } else {
        const Reason* reason = std::find_if(std::begin(kReasons), std::end(kReasons),
                                            [err](const Reason& r) { return r.error == err; });
        char text[256] = {};
        why = reason != std::end(kReasons) ? reason->before + file + reason->after
                                           : "Writing " + file + " failed: " + ::strerror_r(err, text, sizeof text) + ".";
    }
    if (isLink && resolved == 0)
        why += " (" + path + " is a link to " + file + ".)";
    return why;
}

std::string describeWriteFailure(const WriteFailure& failure)
{
    std::string why = describeWriteFailure(failure.path, failure.error);
    if (!failure.keptIn.empty()) {
        std::string target;
        const std::string file = resolveWriteTarget(failure.path, target) == 0 ? target : failure.path;
        why += " The file " + file + " is damaged: only a part of its new content could be written into it. Its whole new content is kept in "
            + failure.keptIn + "; saving the file again finishes it.";
    }
    return why;
}

int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode)
{
    AtomicFileWriter writer;
    if (int e = writer.open(path, mode))
        return e;
    auto fail = [&](int e) {
        writer.discard();
        noteWriteFailure(path, e);
        return e;
    };
    const size_t half = data.size() / 2;
    if (std::fwrite(data.data(), 1, half, writer.file()) != half || std::fflush(writer.file()) != 0)
        return fail(errno != 0 ? errno : EIO);
    if (const int e = callHook(AtomicWriteStage::PartlyWritten, writer.tempPath()))
        return fail(e);
    const size_t rest = data.size() - half;
    if (std::fwrite(data.data() + half, 1, rest, writer.file()) != rest)
        return fail(errno != 0 ? errno : EIO);
    return writer.commit();
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

int AtomicFileWriter::open(const std::string& path, unsigned mode, bool keepContent)
{
    discard();
    const int rc = openTemp(path, mode, keepContent);
    noteWriteFailure(path, rc);
    return rc;
}

int AtomicFileWriter::openTemp(const std::string& path, unsigned mode, bool keepContent)
{
    if (path.empty())
        return EINVAL;
    removeInterruptedWrites();
    std::string target;
    if (const int e = resolveWriteTarget(path, target))
        return e;
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    if (exists)
        if (const int e = refusalOf(target, old))
            return e;
    // Nothing in it can be renamed or removed: neither the file replaced nor
    // a temporary file taken away again.
    if (marked(folderOf(target), STATX_ATTR_APPEND))
        return EPERM;
    // What this process's earlier saves of the file left cut is finished
    // first: this save may start from its content, or fail before it
    // replaces it.
    if (exists)
        settleCutCopies(old);

    // The record comes first and names the file about to be made, so that
    // no kill leaves a temporary file that no record names.
    const std::string stem = target + "." + std::to_string(::getpid()) + "-";
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        const std::string temp = stem + uniquePart() + kTempFileSuffix;
        WriteRecord pending;
        int ignored = 0;
        if (recordOf(temp, pending))
            m_recordFd = keepRecord(pending, m_record, ignored);
        if (const int e = callHook(AtomicWriteStage::BeforeCreate, temp)) {
            dropRecord();
            return e;
        }
        // Made exclusively, owner-only, so nobody can have prepared it or
        // read it before it is complete.
        fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int e = errno;
            dropRecord();
            if (e != EEXIST || attempt == 100)
                return e;
            continue;
        }
        m_temp = temp;
    }
    m_path = path;
    m_target = target;
    m_mode = mode & 07777;
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        m_keepOwner = true;
        m_owner = static_cast<unsigned>(old.st_uid);
        m_group = static_cast<unsigned>(old.st_gid);
    }
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(m_temp.c_str());
        dropRecord();
        clear();
        return err;
    };
    // The lock tells a sweep of another pid namespace that this writer lives.
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
        return fail(errno);
    if (const int e = callHook(AtomicWriteStage::Created, m_temp))
        return fail(e);
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return fail(errno);
    m_tempDevice = static_cast<unsigned long long>(made.st_dev);
    m_tempInode = static_cast<unsigned long long>(made.st_ino);
    // Without the file's identity a sweep takes the file only while it is
    // empty; a writer that cannot note it keeps the first record.
    int ignored = 0;
    if (m_recordFd >= 0)
        switchRecord(-1, ignored);
    if (keepContent && exists) {
        const int in = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (in < 0)
            return fail(errno);
        // What the old file withholds, the new one does too.
        m_mode &= (old.st_mode & 07777);
        char buf[65536];
        int e = 0;
        for (;;) {
            const ssize_t r = ::read(in, buf, sizeof buf);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                e = r < 0 ? errno : 0;
                break;
            }
            if ((e = writeAll(fd, buf, static_cast<size_t>(r))) != 0)
                break;
        }
        ::close(in);
        if (e != 0)
            return fail(e);
    }
    m_file = ::fdopen(fd, "ab");
    if (m_file == nullptr)
        return fail(errno);
    return 0;
}

bool AtomicFileWriter::switchRecord(int into, int& err)
{
    WriteRecord next;
    if (!recordOf(m_temp, next)) {
        err = EINVAL;
        return false;
    }
    next.device = m_tempDevice;
    next.inode = m_tempInode;
    struct stat st {};
    if (into >= 0) {
        if (::fstat(into, &st) != 0) {
            err = errno;
            return false;
        }
        if (!absolute(m_target, next.into) || !absolute(m_path, next.named)) {
            err = EINVAL;
            return false;
        }
        next.intoDevice = static_cast<unsigned long long>(st.st_dev);
        next.intoInode = static_cast<unsigned long long>(st.st_ino);
        next.intoSize = static_cast<unsigned long long>(st.st_size);
        next.intoModified = nanoseconds(st.st_mtim);
        next.intoChanged = nanoseconds(st.st_ctim);
    }
    std::string path;
    size_t stateAt = 0;
    const int rec = keepRecord(next, path, err, &stateAt);
    if (rec < 0) {
        if (err == 0)
            err = EINVAL;
        return false;
    }
    // The new one is whole before the old one goes: a sweep always finds one.
    dropRecord();
    m_record = path;
    m_recordFd = rec;
    m_recordStamp = stateAt;
    return true;
}

int AtomicFileWriter::commit()
{
    return finish(true);
}

int AtomicFileWriter::commitAsNew()
{
    return finish(false);
}

int AtomicFileWriter::copyIntoTarget(bool& touched)
{
    touched = false;
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) != 0)
        return errno;
    WriteRecord meant;
    meant.intoDevice = static_cast<unsigned long long>(st.st_dev);
    meant.intoInode = static_cast<unsigned long long>(st.st_ino);
    const int out = openCopyTarget(m_target, meant, false);
    if (out < 0)
        return errno;
    // Should this writer be killed during the copy, the sweep finishes it;
    // the record notes what the file is after each step.
    int rc = 0;
    if (m_recordFd >= 0 && !switchRecord(out, rc)) {
        ::close(out);
        return rc;
    }
    const CopyNote note{m_recordFd, m_recordStamp, m_temp};
    rc = copyContent(::fileno(m_file), out, touched, note);
    // Cut by an error, not by a full disk met first: once more from the
    // whole temporary file.
    if (rc != 0 && touched) {
        bool again = false;
        rc = copyContent(::fileno(m_file), out, again, note);
    }
    if (rc == 0 && (st.st_mode & 07777) != m_mode) {
        if (::fchmod(out, static_cast<mode_t>(m_mode)) != 0)
            rc = errno;
        noteState(note, out);
    }
    if (::close(out) != 0 && rc == 0)
        rc = errno;
    return rc;
}

int AtomicFileWriter::finish(bool replace)
{
    if (m_file == nullptr)
        return EBADF;
    const std::string path = m_path;
    int rc = 0;
    if (std::fflush(m_file) != 0 || ::fsync(::fileno(m_file)) != 0)
        rc = errno != 0 ? errno : EIO;
    if (rc == 0)
        rc = callHook(AtomicWriteStage::BeforeRename, m_temp);
    struct stat now {};
    const bool exists = rc == 0 && replace && ::lstat(m_target.c_str(), &now) == 0;
    // Made read-only, or replaced by something else, while this was written.
    if (exists)
        rc = refusalOf(m_target, now);
    // Copied into a file of several names, so that every name sees it.
    const bool inPlace = rc == 0 && exists && now.st_nlink > 1;
    std::string keptIn;
    if (inPlace) {
        bool touched = false;
        rc = copyIntoTarget(touched);
        if (rc != 0 && touched) {
            // Cut twice: the temporary file is the only whole copy. The
            // process's next save of the file finishes it; its record stays
            // locked while the process lives, then it is the next start's.
            keptIn = m_temp;
            CutCopy cut;
            struct stat left {};
            if (::stat(m_target.c_str(), &left) == 0 && recordOf(m_temp, cut.what)
                && absolute(m_target, cut.what.into)) {
                cut.what.device = m_tempDevice;
                cut.what.inode = m_tempInode;
                cut.what.intoDevice = static_cast<unsigned long long>(left.st_dev);
                cut.what.intoInode = static_cast<unsigned long long>(left.st_ino);
                cut.what.intoSize = static_cast<unsigned long long>(left.st_size);
                cut.what.intoModified = nanoseconds(left.st_mtim);
                cut.what.intoChanged = nanoseconds(left.st_ctim);
                cut.record = m_record;
                cut.recordFd = m_recordFd;
                cut.at = m_recordStamp;
                m_recordFd = -1;
                m_record.clear();
                std::lock_guard<std::mutex> lock(g_cutMutex);
                cutCopies().push_back(std::move(cut));
            }
        }
    } else {
        if (rc == 0 && m_mode != 0600)
            rc = setModeByName(m_temp, m_mode);
        // Renamed while still open and locked, so that no sweep takes it
        // first; the content is synced, so the close has nothing left to
        // fail on.
        if (rc == 0)
            rc = replace ? (::rename(m_temp.c_str(), m_target.c_str()) == 0 ? 0 : errno)
                         : renameNoReplace(m_temp, m_path);
        // The user's file stays the user's where the system lets us (the
        // group at least); else it is the writer's, as a new file is.
        if (rc == 0 && m_keepOwner && ::fchown(::fileno(m_file), m_owner, m_group) != 0) {
            [[maybe_unused]] const int group = ::fchown(::fileno(m_file), static_cast<uid_t>(-1), m_group);
        }
    }
    if (rc == 0)
        callHook(AtomicWriteStage::Replaced, m_temp);
    std::fclose(m_file);
    m_file = nullptr;
    if (rc != 0) {
        if (keptIn.empty())
            ::unlink(m_temp.c_str());
    } else if (inPlace) {
        ::unlink(m_temp.c_str());
    } else {
        rc = syncFolder(folderOf(replace ? m_target : m_path));
    }
    // What earlier cut copies of this process left of the file is
    // outdated now that it holds this content, or this one's whole copy.
    std::string kept;
    if (exists && (rc == 0 || (!keptIn.empty() && absolute(keptIn, kept))))
        dropCutCopies(static_cast<unsigned long long>(now.st_dev), static_cast<unsigned long long>(now.st_ino), kept);
    dropRecord();
    clear();
    noteWriteFailure(path, rc, keptIn);
    return rc;
}

void AtomicFileWriter::discard()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    dropRecord();
    clear();
}

void AtomicFileWriter::clear()
{
    m_temp.clear();
    m_path.clear();
    m_target.clear();
    m_tempDevice = 0;
    m_tempInode = 0;
    m_keepOwner = false;
}

void AtomicFileWriter::dropRecord()
{
    // Gone before its lock: no sweep finds it unlocked while it names a file.
    if (m_recordFd >= 0) {
        ::unlink(m_record.c_str());
        ::close(m_recordFd);
    }
    m_recordFd = -1;
    m_record.clear();
    m_recordStamp = 0;
}

int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes)
{
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return e;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    // The size is only a hint: read until end of file, bounded by maxBytes.
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            ::close(fd);
            return e;
        }
        if (r == 0)
            break;
        if (out.size() + static_cast<size_t>(r) > maxBytes) {
            ::close(fd);
            out.clear();
            return EFBIG;
        }
        out.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    return 0;
}

void setWriteRecordFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_recordMutex);
    recordFolder() = folder;
}

std::string writeRecordFolder()
{
    std::lock_guard<std::mutex> lock(g_recordMutex);
    return recordFolder();
}

void removeInterruptedWrites()
{
    const std::string folder = writeRecordFolder();
    if (folder.empty() || hostId().empty() || bootId().empty())
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::pair<std::string, long>> records;
    while (struct dirent* e = ::readdir(dir)) {
        const long pid = pidInName(e->d_name, kRecordSuffix, false);
        if (pid > 0)
            records.emplace_back(folder + "/" + e->d_name, pid);
    }
    ::closedir(dir);
    for (const auto& [path, pid] : records)
        sweepRecord(path, pid);
}

std::vector<std::string> takeSweepNotices()
{
    std::vector<Notice> taken;
    {
        std::lock_guard<std::mutex> lock(g_noticeMutex);
        taken.swap(notices());
    }
    std::vector<std::string> texts;
    for (const Notice& n : taken) {
        texts.push_back(n.text);
        if (!n.done)
            continue;
        // Told now: the record goes, if it is still the one swept and no
        // other sweep holds it.
        const int fd = ::open(n.record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat held {}, named {};
        if (fd >= 0 && ::fstat(fd, &held) == 0 && static_cast<unsigned long long>(held.st_dev) == n.device
            && static_cast<unsigned long long>(held.st_ino) == n.inode && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(n.record.c_str(), &named) == 0 && sameFile(held, named))
            ::unlink(n.record.c_str());
        if (fd >= 0)
            ::close(fd);
    }
    return texts;
}

std::string programWriteRecordFolder()
{
    const std::string data = userDataFolder();
    if (data.empty())
        return std::string();
    const std::string folder = data + "/saves";
    return makeFolders(folder, 0700) ? folder : std::string();
}

void startWriteRecords()
{
    setWriteRecordFolder(programWriteRecordFolder());
    removeInterruptedWrites();
}

namespace {

bool plainPath(const std::string& path)
{
    return !path.empty() && path[0] == '/' && path.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// The record's text as the version makes it: the first noted neither the
// path given nor the state of the file a copy goes into.
std::string formatRecord(const WriteRecord& r, int version)
{
    const bool copy = !r.into.empty();
    if (r.host.empty() || plainId(r.host) != r.host || r.boot.empty() || plainId(r.boot) != r.boot || r.pid <= 0
        || r.pid > 0x7fffffff || !plainPath(r.temp) || (copy && !plainPath(r.into))
        || (copy && version >= 2 && !plainPath(r.named)))
        return std::string();
    std::string text = "QuorlaWrite\t" + std::to_string(version) + "\r\nhost\t" + r.host + "\r\nboot\t" + r.boot
        + "\r\nwriter\t" + std::to_string(r.pid) + "\t" + std::to_string(r.started);
    // Early in the record, within its first page: a note written over it
    // in place is never half done by a kill.
    if (copy && version >= 2)
        text += kStateLine + stateText(r.intoSize, r.intoModified, r.intoChanged);
    text += "\r\nfile\t" + std::to_string(r.device) + "\t" + std::to_string(r.inode) + "\r\ntemp\t" + r.temp + "\r\n";
    if (copy)
        text += "into\t" + std::to_string(r.intoDevice) + "\t" + std::to_string(r.intoInode) + "\t" + r.into + "\r\n";
    if (copy && version >= 2)
        text += "named\t" + r.named + "\r\n";
    return text;
}

} // namespace

std::string formatWriteRecord(const WriteRecord& r)
{
    return formatRecord(r, 2);
}

bool parseWriteRecord(std::string_view text, WriteRecord& r)
{
    const std::string_view whole = text;
    // Each line: its name, a tab, its value up to the line's end.
    auto line = [&text](std::string_view name, std::string_view& value) {
        const size_t end = text.find("\r\n");
        if (end == std::string_view::npos || end <= name.size() || text.compare(0, name.size(), name) != 0
            || text[name.size()] != '\t')
            return false;
        value = text.substr(name.size() + 1, end - name.size() - 1);
        text.remove_prefix(end + 2);
        return true;
    };
    auto next = [&text](std::string_view name) {
        return text.size() > name.size() && text.compare(0, name.size(), name) == 0 && text[name.size()] == '\t';
    };
    auto pair = [](std::string_view value, unsigned long long max, unsigned long long& a, unsigned long long& b) {
        const size_t tab = value.find('\t');
        return tab != std::string_view::npos && parseDecimal(value.substr(0, tab), max, a)
            && parseDecimal(value.substr(tab + 1), ~0ULL, b);
    };
    std::string_view version, host, boot, writer, state, file, temp;
    unsigned long long pid = 0;
    WriteRecord read;
    if (!line("QuorlaWrite", version) || (version != "1" && version != "2") || !line("host", host)
        || !line("boot", boot) || !line("writer", writer) || !pair(writer, 0x7fffffff, pid, read.started))
        return false;
    read.version = version == "1" ? 1 : 2;
    const bool stated = read.version >= 2 && next("left");
    if (stated && (!line("left", state) || !parseState(state, read)))
        return false;
    if (!line("file", file) || !line("temp", temp) || !pair(file, ~0ULL, read.device, read.inode))
        return false;
    std::string_view into, named;
    if (!text.empty()) {
        // The file a copy goes into: its identity, then its path.
        const size_t tab = line("into", into) ? into.find('\t', into.find('\t') + 1) : std::string_view::npos;
        if (tab == std::string_view::npos || into.find('\t') == std::string_view::npos
            || !pair(into.substr(0, tab), ~0ULL, read.intoDevice, read.intoInode))
            return false;
        read.into = into.substr(tab + 1);
        if (read.version >= 2 && !line("named", named))
            return false;
        read.named = named;
    }
    read.host = host;
    read.boot = boot;
    read.pid = static_cast<long>(pid);
    read.temp = temp;
    // Exactly what a writer makes, or no record of one.
    if (formatRecord(read, read.version) != whole)
        return false;
    r = std::move(read);
    return true;
}

void setAtomicWriteHookForTesting(AtomicWriteHook hook)
{
    g_hook.store(hook);
}

FullDiskForTesting::FullDiskForTesting()
{
    setAtomicWriteHookForTesting([](AtomicWriteStage stage, const std::string&) {
        return stage == AtomicWriteStage::BeforeRename ? ENOSPC : 0;
    });
}

FullDiskForTesting::~FullDiskForTesting()
{
    setAtomicWriteHookForTesting(nullptr);
}

namespace {
std::atomic<int> g_unwritable{0};
}

UnwritableFolderForTesting::UnwritableFolderForTesting(int err)
{
    g_unwritable.store(err);
    setAtomicWriteHookForTesting([](AtomicWriteStage stage, const std::string&) {
        return stage == AtomicWriteStage::BeforeCreate ? g_unwritable.load() : 0;
    });
}

UnwritableFolderForTesting::~UnwritableFolderForTesting()
{
    setAtomicWriteHookForTesting(nullptr);
}

FileStamp FileStamp::of(const std::string& path)
{
    FileStamp stamp;
    struct stat st {};
    if (resolveWriteTarget(path, stamp.target) != 0 || ::stat(stamp.target.c_str(), &st) != 0) {
        stamp.target.clear();
        return stamp;
    }
    stamp.exists = true;
    stamp.device = static_cast<unsigned long long>(st.st_dev);
    stamp.inode = static_cast<unsigned long long>(st.st_ino);
    stamp.size = static_cast<long long>(st.st_size);
    stamp.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

int renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a link fails on a taken name as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0) {
        const int e = errno;
        ::unlink(to.c_str());
        return e;
    }
    return 0;
}

} // namespace platform
