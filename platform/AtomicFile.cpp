#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::atomic<AtomicWriteHook> g_hook{nullptr};

const char kTempInfix[] = ".tmp-";

void callHook(AtomicWriteStage stage, const std::string& temp)
{
    if (AtomicWriteHook h = g_hook.load())
        h(stage, temp);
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
    if (path.empty())
        return EINVAL;
    std::string templ = path + kTempInfix + "XXXXXX";
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    // mkostemp creates the file exclusively with mode 0600, so nobody can
    // have prepared it or read it before we chmod it.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    std::string temp(name.data());
    auto fail = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        return err;
    };
    if ((mode & 07777) != 0600 && ::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0)
        return fail(errno);
    size_t half = data.size() / 2;
    if (int e = writeAll(fd, data.data(), half))
        return fail(e);
    callHook(AtomicWriteStage::PartlyWritten, temp);
    if (int e = writeAll(fd, data.data() + half, data.size() - half))
        return fail(e);
    if (::fsync(fd) != 0)
        return fail(errno);
    int closeRc = ::close(fd);
    fd = -1;
    if (closeRc != 0)
        return fail(errno);
    callHook(AtomicWriteStage::BeforeRename, temp);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    return syncFolder(folderOf(path));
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
    std::string folder = folderOf(path);
    std::string prefix = leafOf(path) + kTempInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (struct dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n.size() == prefix.size() + 6 && n.compare(0, prefix.size(), prefix) == 0)
            stale.push_back(folder + "/" + n);
    }
    ::closedir(dir);
    for (const auto& s : stale)
        ::unlink(s.c_str());
}

void setAtomicWriteHookForTesting(AtomicWriteHook hook)
{
    g_hook.store(hook);
}

} // namespace platform
