#include "platform/OrdinaryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int refusalOfKind(unsigned mode, unsigned long long device)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    struct stat null {};
    if (S_ISCHR(mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode)
        && static_cast<unsigned long long>(null.st_rdev) == device)
        return 0;
    return EINVAL;
}

std::string kindOfFile(const std::string& fileSystemPath)
{
    struct stat st {};
    if (::lstat(fileSystemPath.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISLNK(st.st_mode) && ::stat(fileSystemPath.c_str(), &st) != 0)
        return {};
    if (S_ISFIFO(st.st_mode))
        return "a named pipe";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    return {};
}

int openOrdinaryForReading(const std::string& fileSystemPath)
{
    const int fd = ::open(fileSystemPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    int refusal = ::fstat(fd, &st) != 0 ? errno : refusalOfKind(st.st_mode, st.st_rdev);
    const int flags = refusal == 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (refusal == 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

} // namespace platform
