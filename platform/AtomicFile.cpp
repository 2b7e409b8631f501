#include "platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <sys/file.h>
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

constexpr size_t kSuffixLength = sizeof kTempFileSuffix - 1;
constexpr size_t kUniqueLength = 6; // the XXXXXX of mkostemps
const char kRecordSuffix[] = ".rec";
constexpr size_t kRecordSuffixLength = sizeof kRecordSuffix - 1;
// A path of the system's longest and the rest with room to spare.
constexpr size_t kMaxRecord = 8192;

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
    // Replaced, moved away, or copied back: no longer what the writer made.
    if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid() || named.st_dev != record.device
        || named.st_ino != record.inode)
        return true;
    const int fd = ::open(record.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP;
    struct stat held {};
    bool done = ::fstat(fd, &held) == 0;
    if (done && sameFile(held, named)) {
        // Held: a writer the pid does not show, e.g. of another pid namespace.
        done = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Still under this name once locked: nobody renamed it meanwhile.
        if (done && ::lstat(record.temp.c_str(), &named) == 0 && sameFile(held, named))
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

// Notes the temporary file that fd holds, for a sweep after a kill: the
// record's descriptor, locked, or -1 when none is kept (then a kill leaves
// the file for good: a leftover, never a loss).
int keepRecord(const std::string& temp, int fd, std::string& recordPath)
{
    const std::string folder = writeRecordFolder();
    struct stat st {};
    if (folder.empty() || ::fstat(fd, &st) != 0)
        return -1;
    WriteRecord record;
    record.host = hostId();
    record.boot = bootId();
    record.pid = static_cast<long>(::getpid());
    record.started = startOf(record.pid);
    record.device = static_cast<unsigned long long>(st.st_dev);
    record.inode = static_cast<unsigned long long>(st.st_ino);
    record.temp = temp;
    if (temp.empty() || temp[0] != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return -1;
        record.temp = std::string(cwd) + "/" + temp;
    }
    const std::string text = formatWriteRecord(record);
    if (text.empty())
        return -1;
    const std::string templ =
        folder + "/" + std::to_string(record.pid) + "-" + std::string(kUniqueLength, 'X') + kRecordSuffix;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    const int rec = ::mkostemps(name.data(), static_cast<int>(kRecordSuffixLength), O_CLOEXEC);
    if (rec < 0)
        return -1;
    int locked;
    while ((locked = ::flock(rec, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0 || writeAll(rec, text.data(), text.size()) != 0) {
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

} // namespace

int writeFileAtomically(const std::string& path, std::string_view data, unsigned mode)
{
    AtomicFileWriter writer;
    if (int e = writer.open(path, mode))
        return e;
    const size_t half = data.size() / 2;
    if (std::fwrite(data.data(), 1, half, writer.file()) != half || std::fflush(writer.file()) != 0) {
        const int e = errno;
        writer.discard();
        return e != 0 ? e : EIO;
    }
    if (const int e = callHook(AtomicWriteStage::PartlyWritten, writer.tempPath())) {
        writer.discard();
        return e;
    }
    const size_t rest = data.size() - half;
    if (std::fwrite(data.data() + half, 1, rest, writer.file()) != rest) {
        const int e = errno;
        writer.discard();
        return e != 0 ? e : EIO;
    }
    return writer.commit();
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

int AtomicFileWriter::open(const std::string& path, unsigned mode, bool keepContent)
{
    discard();
    if (path.empty())
        return EINVAL;
    removeInterruptedWrites();
    const std::string templ = path + "." + std::to_string(::getpid()) + "-" + std::string(kUniqueLength, 'X')
        + kTempFileSuffix;
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    // Created exclusively with mode 0600, so nobody can have prepared it or
    // read it before it is complete.
    const int fd = ::mkostemps(name.data(), static_cast<int>(kSuffixLength), O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The lock tells a sweep of another pid namespace that this writer lives.
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(name.data());
        return e;
    }
    m_temp = name.data();
    m_recordFd = keepRecord(m_temp, fd, m_record);
    m_path = path;
    m_mode = mode & 07777;
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(m_temp.c_str());
        dropRecord();
        m_temp.clear();
        m_path.clear();
        return err;
    };
    if (keepContent) {
        const int old = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (old < 0 && errno != ENOENT)
            return fail(errno);
        if (old >= 0) {
            struct stat st {};
            // What the old file withholds, the new one does too.
            if (::fstat(old, &st) == 0)
                m_mode &= (st.st_mode & 07777);
            char buf[65536];
            int e = 0;
            for (;;) {
                const ssize_t r = ::read(old, buf, sizeof buf);
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0) {
                    e = r < 0 ? errno : 0;
                    break;
                }
                if ((e = writeAll(fd, buf, static_cast<size_t>(r))) != 0)
                    break;
            }
            ::close(old);
            if (e != 0)
                return fail(e);
        }
    }
    m_file = ::fdopen(fd, "ab");
    if (m_file == nullptr)
        return fail(errno);
    return 0;
}

int AtomicFileWriter::commit()
{
    if (m_file == nullptr)
        return EBADF;
    int rc = 0;
    if (std::fflush(m_file) != 0 || ::fsync(::fileno(m_file)) != 0)
        rc = errno != 0 ? errno : EIO;
    if (rc == 0)
        rc = callHook(AtomicWriteStage::BeforeRename, m_temp);
    if (rc == 0 && m_mode != 0600)
        rc = setModeByName(m_temp, m_mode);
    // Renamed while still open and locked, so that no sweep takes it first;
    // the content is synced, so the close has nothing left to fail on.
    if (rc == 0 && ::rename(m_temp.c_str(), m_path.c_str()) != 0)
        rc = errno;
    std::fclose(m_file);
    m_file = nullptr;
    if (rc != 0) {
        ::unlink(m_temp.c_str());
    } else {
        rc = syncFolder(folderOf(m_path));
    }
    dropRecord();
    m_temp.clear();
    m_path.clear();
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
    m_temp.clear();
    m_path.clear();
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
        || r.temp.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return std::string();
    return "QuorlaWrite\t1\r\nhost\t" + r.host + "\r\nboot\t" + r.boot + "\r\nwriter\t"
        + std::to_string(r.pid) + "\t" + std::to_string(r.started) + "\r\nfile\t" + std::to_string(r.device) + "\t"
        + std::to_string(r.inode) + "\r\ntemp\t" + r.temp + "\r\n";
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
