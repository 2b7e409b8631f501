#include "platform/AtomicFile.h"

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

// Copies the whole content of from into the file to, in place: the room it
// needs is taken first, so that a full disk stops the copy before anything
// of to changed. touched tells whether to was written to at all.
int copyContent(int from, int to, bool& touched, const std::string& temp)
{
    touched = false;
    struct stat st {};
    if (::fstat(from, &st) != 0)
        return errno;
    const off_t size = st.st_size;
    if (size > 0 && ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    char buf[65536];
    bool toldHalf = false;
    for (off_t at = 0; at < size;) {
        const ssize_t r = ::pread(from, buf, static_cast<size_t>(std::min<off_t>(size - at, sizeof buf)), at);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        for (ssize_t done = 0; done < r;) {
            const ssize_t w = ::pwrite(to, buf + done, static_cast<size_t>(r - done), at + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return w < 0 ? errno : EIO;
            touched = true;
            done += w;
        }
        at += r;
        if (!toldHalf && at >= size / 2) {
            toldHalf = true;
            if (const int e = callHook(AtomicWriteStage::PartlyCopied, temp))
                return e;
        }
    }
    touched = true;
    if (::ftruncate(to, size) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

// Opens the file of several hard links that a copy goes into, if it is
// still the one meant. -1 with errno set (ESTALE: another file took its name).
int openCopyTarget(const std::string& path, unsigned long long device, unsigned long long inode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_dev) != device
        || static_cast<unsigned long long>(st.st_ino) != inode) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// Ends the copy a killed writer began into a file of several hard links,
// from its whole, synced temporary file: 1 done, 0 to try again later, -1
// the file is no longer that one (the temporary file, the only whole copy,
// stays then).
int finishCopy(int temp, const WriteRecord& record)
{
    const int out = openCopyTarget(record.into, record.intoDevice, record.intoInode);
    if (out < 0)
        return errno == ESTALE || errno == ENOENT || errno == ELOOP ? -1 : 0;
    bool touched = false;
    const int e = copyContent(temp, out, touched, record.temp);
    ::close(out);
    return e == 0 ? 1 : 0;
}

// Takes the temporary file a dead writer's record names, if it is still the
// file that writer made. False when the record has to stay: the file is
// held by someone or could not be looked at.
bool removeRecordedTemp(const WriteRecord& record)
{
    if (pidInName(leafOf(record.temp), kTempFileSuffix, true) != record.pid)
        return true;
    struct stat named {};
    if (::lstat(record.temp.c_str(), &named) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    // Killed between the record and the file's identity in it: the file the
    // writer made is still empty, for it wrote nothing before naming it.
    const bool pending = record.device == 0 && record.inode == 0;
    // Replaced, moved away, copied back or written since: no longer what
    // the writer made.
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()
        || (pending ? named.st_size != 0 : named.st_dev != record.device || named.st_ino != record.inode))
        return true;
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
        if (take && !record.into.empty() && !pending) {
            const int finished = finishCopy(fd, record);
            done = finished != 0;
            take = finished == 1;
        }
        if (take)
            ::unlink(record.temp.c_str());
    }
    ::close(fd);
    return done;
}

void sweepRecord(const std::string& path, long namedPid)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
            if (!processExists(namedPid))
                ::unlink(path.c_str());
        } else if (record.host == hostId() && !writerMayLive(record) && removeRecordedTemp(record)) {
            ::unlink(path.c_str());
        }
    }
    ::close(fd);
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
    record.temp = temp;
    if (temp.empty() || temp[0] != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return false;
        record.temp = std::string(cwd) + "/" + temp;
    }
    return true;
}

// Keeps the record for a sweep after a kill: its descriptor, locked; or -1
// with err 0 when none is kept (no folder for records: then a kill leaves
// the file for good, a leftover, never a loss), or with the errno value of
// why it could not be made.
int keepRecord(const WriteRecord& record, std::string& recordPath, int& err)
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

void noteWriteFailure(const std::string& path, int err)
{
    if (err != 0)
        t_lastFailure = WriteFailure{path, err};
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
        switchRecord(std::string(), 0, 0, ignored);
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

bool AtomicFileWriter::switchRecord(const std::string& into, unsigned long long intoDevice,
                                    unsigned long long intoInode, int& err)
{
    WriteRecord next;
    if (!recordOf(m_temp, next)) {
        err = EINVAL;
        return false;
    }
    next.device = m_tempDevice;
    next.inode = m_tempInode;
    next.into = into;
    next.intoDevice = intoDevice;
    next.intoInode = intoInode;
    std::string path;
    const int rec = keepRecord(next, path, err);
    if (rec < 0) {
        if (err == 0)
            err = EINVAL;
        return false;
    }
    // The new one is whole before the old one goes: a sweep always finds one.
    dropRecord();
    m_record = path;
    m_recordFd = rec;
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
    const auto device = static_cast<unsigned long long>(st.st_dev);
    const auto inode = static_cast<unsigned long long>(st.st_ino);
    // Should this writer be killed during the copy, the sweep finishes it.
    int err = 0;
    if (m_recordFd >= 0 && !switchRecord(m_target, device, inode, err))
        return err;
    const int out = openCopyTarget(m_target, device, inode);
    if (out < 0)
        return errno;
    int rc = copyContent(::fileno(m_file), out, touched, m_temp);
    if (rc == 0 && (st.st_mode & 07777) != m_mode && ::fchmod(out, static_cast<mode_t>(m_mode)) != 0)
        rc = errno;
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
    bool keepTemp = false;
    if (inPlace) {
        bool touched = false;
        rc = copyIntoTarget(touched);
        if (rc != 0 && touched) {
            // Cut short: the temporary file is the only whole copy, and its
            // record lets a sweep finish the copy once this process ends.
            keepTemp = true;
            if (m_recordFd >= 0)
                ::close(m_recordFd);
            m_recordFd = -1;
            m_record.clear();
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
        if (!keepTemp)
            ::unlink(m_temp.c_str());
    } else if (inPlace) {
        ::unlink(m_temp.c_str());
    } else {
        rc = syncFolder(folderOf(replace ? m_target : m_path));
    }
    dropRecord();
    clear();
    noteWriteFailure(path, rc);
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

std::string formatWriteRecord(const WriteRecord& r)
{
    if (r.host.empty() || plainId(r.host) != r.host || r.boot.empty() || plainId(r.boot) != r.boot || r.pid <= 0
        || r.pid > 0x7fffffff || r.temp.empty() || r.temp[0] != '/'
        || r.temp.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos
        || (!r.into.empty()
            && (r.into[0] != '/' || r.into.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)))
        return std::string();
    std::string text = "QuorlaWrite\t1\r\nhost\t" + r.host + "\r\nboot\t" + r.boot + "\r\nwriter\t"
        + std::to_string(r.pid) + "\t" + std::to_string(r.started) + "\r\nfile\t" + std::to_string(r.device) + "\t"
        + std::to_string(r.inode) + "\r\ntemp\t" + r.temp + "\r\n";
    if (!r.into.empty())
        text += "into\t" + std::to_string(r.intoDevice) + "\t" + std::to_string(r.intoInode) + "\t" + r.into + "\r\n";
    return text;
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
    auto pair = [](std::string_view value, unsigned long long max, unsigned long long& a, unsigned long long& b) {
        const size_t tab = value.find('\t');
        return tab != std::string_view::npos && parseDecimal(value.substr(0, tab), max, a)
            && parseDecimal(value.substr(tab + 1), ~0ULL, b);
    };
    std::string_view version, host, boot, writer, file, temp;
    unsigned long long pid = 0;
    WriteRecord read;
    if (!line("QuorlaWrite", version) || !line("host", host) || !line("boot", boot) || !line("writer", writer)
        || !line("file", file) || !line("temp", temp) || !pair(writer, 0x7fffffff, pid, read.started)
        || !pair(file, ~0ULL, read.device, read.inode))
        return false;
    std::string_view into;
    if (!text.empty()) {
        // The file a copy goes into: its identity, then its path.
        const size_t tab = line("into", into) ? into.find('\t', into.find('\t') + 1) : std::string_view::npos;
        if (tab == std::string_view::npos || into.find('\t') == std::string_view::npos
            || !pair(into.substr(0, tab), ~0ULL, read.intoDevice, read.intoInode))
            return false;
        read.into = into.substr(tab + 1);
    }
    read.host = host;
    read.boot = boot;
    read.pid = static_cast<long>(pid);
    read.temp = temp;
    // Exactly what a writer makes, or no record of one.
    if (formatWriteRecord(read) != whole)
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
