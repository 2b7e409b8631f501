#include "platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::atomic<AtomicWriteHook> g_hook{nullptr};
std::atomic<WriteFolderHook> g_folderHook{nullptr};

constexpr size_t kSuffixLength = sizeof kTempFileSuffix - 1;
constexpr size_t kUniqueLength = 6; // the XXXXXX of mkostemps
// What writers before the pid was named left: <leaf>.tmp-XXXXXX.
const char kOldTempInfix[] = ".tmp-";
constexpr size_t kOldInfixLength = sizeof kOldTempInfix - 1;

// This process's temporary files that are being written: a nested writer
// may have renamed its own over one, so the lock alone no longer tells.
std::mutex g_liveMutex;
std::set<std::string>& liveTemps()
{
    static std::set<std::string>& live = *new std::set<std::string>;
    return live;
}
void setLive(const std::string& temp, bool live)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    if (live)
        liveTemps().insert(temp);
    else
        liveTemps().erase(temp);
}
bool isLive(const std::string& temp)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    return liveTemps().count(temp) != 0;
}
// Deep enough for the program's own folders, bounded for a looping tree.
constexpr int kMaxSweepDepth = 8;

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

bool isUnique(const std::string& name, size_t at)
{
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at),
                       name.begin() + static_cast<std::ptrdiff_t>(at + kUniqueLength),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The writer's pid when name is <leaf>.<pid>-XXXXXX.quorla-tmp as open()
// makes it, 0 when it is an older writer's <leaf>.tmp-XXXXXX, -1 when it is
// neither; an empty leaf stands for any file's.
long writerOf(const std::string& name, const std::string& leaf)
{
    if (name.size() > kSuffixLength + kUniqueLength + 3
        && name.compare(name.size() - kSuffixLength, kSuffixLength, kTempFileSuffix) == 0) {
        const size_t unique = name.size() - kSuffixLength - kUniqueLength;
        if (name[unique - 1] != '-' || !isUnique(name, unique))
            return -1;
        const size_t dot = name.rfind('.', unique - 1);
        if (dot == std::string::npos || dot == 0 || dot + 1 == unique - 1
            || (!leaf.empty() && (dot != leaf.size() || name.compare(0, dot, leaf) != 0)))
            return -1;
        long pid = 0;
        for (size_t i = dot + 1; i < unique - 1; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i])) || pid > 99999999)
                return -1;
            pid = pid * 10 + (name[i] - '0');
        }
        return pid > 0 ? pid : -1;
    }
    const size_t tail = kOldInfixLength + kUniqueLength;
    if (name.size() <= tail || (!leaf.empty() && name.size() != leaf.size() + tail))
        return -1;
    const size_t at = name.size() - tail;
    if (name.compare(at, kOldInfixLength, kOldTempInfix) != 0 || (!leaf.empty() && name.compare(0, at, leaf) != 0))
        return -1;
    return isUnique(name, name.size() - kUniqueLength) ? 0 : -1;
}

bool writerLives(long pid, const std::string& path)
{
    if (pid == static_cast<long>(::getpid()))
        return isLive(path);
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void removeIfNoWriterHoldsIt(const std::string& path, long pid)
{
    if (writerLives(pid, path))
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Still under this name once locked: no writer renamed it meanwhile.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

void sweep(const std::string& folder, const std::string& leaf, int depthLeft)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::pair<std::string, long>> stale;
    std::vector<std::string> below;
    while (struct dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        const std::string path = folder + "/" + n;
        const long writer = writerOf(n, leaf);
        if (writer >= 0) {
            stale.emplace_back(path, writer);
            continue;
        }
        if (depthLeft <= 0)
            continue;
        struct stat st {};
        if (e->d_type == DT_DIR || (e->d_type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
            below.push_back(path);
    }
    ::closedir(dir);
    for (const auto& [path, writer] : stale)
        removeIfNoWriterHoldsIt(path, writer);
    for (const auto& b : below)
        sweep(b, leaf, depthLeft - 1);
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
    const std::string folder = folderOf(path);
    sweep(folder, std::string(), 0);
    if (WriteFolderHook h = g_folderHook.load())
        h(folder);
    const std::string templ = path + "." + std::to_string(::getpid()) + "-" + std::string(kUniqueLength, 'X')
        + kTempFileSuffix;
    int fd = -1;
    // The lock tells a sweep of another pid namespace that this writer
    // lives. A sweep may have taken the file between its making and the
    // lock: then it is gone from the folder and a fresh one is made.
    for (int attempt = 0; fd < 0; ++attempt) {
        std::vector<char> name(templ.begin(), templ.end());
        name.push_back('\0');
        // Created exclusively with mode 0600, so nobody can have prepared
        // it or read it before it is complete.
        fd = ::mkostemps(name.data(), static_cast<int>(kSuffixLength), O_CLOEXEC);
        if (fd < 0)
            return errno;
        setLive(name.data(), true);
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (locked != 0 || ::fstat(fd, &st) != 0) {
            const int e = errno;
            ::close(fd);
            ::unlink(name.data());
            setLive(name.data(), false);
            return e;
        }
        if (st.st_nlink == 0) {
            ::close(fd);
            setLive(name.data(), false);
            fd = -1;
            if (attempt == 3)
                return EAGAIN;
            continue;
        }
        m_temp = name.data();
    }
    m_path = path;
    m_mode = mode & 07777;
    auto fail = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(m_temp.c_str());
        setLive(m_temp, false);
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
    setLive(m_temp, false);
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
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        setLive(m_temp, false);
    }
    m_temp.clear();
    m_path.clear();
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

void removeStaleTempFiles(const std::string& path)
{
    sweep(folderOf(path), leafOf(path), 0);
}

void removeStaleTempFilesIn(const std::string& folder, bool recursive)
{
    sweep(folder, std::string(), recursive ? kMaxSweepDepth : 0);
}

void setWriteFolderHook(WriteFolderHook hook)
{
    g_folderHook.store(hook);
}

WriteFolderHook writeFolderHook()
{
    return g_folderHook.load();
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

} // namespace platform
