#include "platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::atomic<AtomicWriteHook> g_hook{nullptr};

const char kTempInfix[] = ".tmp-";
constexpr size_t kInfixLength = sizeof kTempInfix - 1;
constexpr size_t kUniqueLength = 6; // the XXXXXX of mkostemp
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
    const std::string templ = path + kTempInfix + std::string(kUniqueLength, 'X');
    int fd = -1;
    // The lock tells a sweep of stale files that this writer lives. A sweep
    // may have taken the file between its making and the lock: then it is
    // gone from the folder and a fresh one is made.
    for (int attempt = 0; fd < 0; ++attempt) {
        std::vector<char> name(templ.begin(), templ.end());
        name.push_back('\0');
        // mkostemp creates the file exclusively with mode 0600, so nobody
        // can have prepared it or read it before we chmod it.
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (locked != 0 || ::fstat(fd, &st) != 0) {
            const int e = errno;
            ::close(fd);
            ::unlink(name.data());
            return e;
        }
        if (st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            if (attempt == 3)
                return EAGAIN;
            continue;
        }
        m_temp = name.data();
    }
    m_path = path;
    auto fail = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        m_path.clear();
        return err;
    };
    if ((mode & 07777) != 0600 && ::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0)
        return fail(errno);
    if (keepContent) {
        const int old = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (old < 0 && errno != ENOENT)
            return fail(errno);
        if (old >= 0) {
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

namespace {

// Whether name is <leaf>.tmp-XXXXXX as open() makes it; an empty leaf
// stands for any file's.
bool isTempFileOf(const std::string& name, const std::string& leaf)
{
    const size_t tail = kInfixLength + kUniqueLength;
    if (name.size() <= tail || (!leaf.empty() && name.size() != leaf.size() + tail))
        return false;
    const size_t at = name.size() - tail;
    if (name.compare(at, kInfixLength, kTempInfix) != 0 || (!leaf.empty() && name.compare(0, at, leaf) != 0))
        return false;
    return std::all_of(name.end() - kUniqueLength, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

void removeIfNoWriterHoldsIt(const std::string& path)
{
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
    std::vector<std::string> stale;
    std::vector<std::string> below;
    while (struct dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        const std::string path = folder + "/" + n;
        struct stat st {};
        const bool isFolder = e->d_type == DT_DIR
            || (e->d_type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        if (isTempFileOf(n, leaf))
            stale.push_back(path);
        else if (depthLeft > 0 && isFolder)
            below.push_back(path);
    }
    ::closedir(dir);
    for (const auto& s : stale)
        removeIfNoWriterHoldsIt(s);
    for (const auto& b : below)
        sweep(b, leaf, depthLeft - 1);
}

} // namespace

void removeStaleTempFiles(const std::string& path)
{
    sweep(folderOf(path), leafOf(path), 0);
}

void removeStaleTempFilesIn(const std::string& folder, bool recursive)
{
    sweep(folder, std::string(), recursive ? kMaxSweepDepth : 0);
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
