#include "platform/FileMode.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int keepModeWithin(int fd, unsigned allowed)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    const mode_t kept = st.st_mode & 07777 & static_cast<mode_t>(allowed);
    if (S_ISREG(st.st_mode) && kept != (st.st_mode & 07777) && ::fchmod(fd, kept) != 0)
        return errno;
    return 0;
}

int prepareOwnerOnlyFile(const std::string& path)
{
    // Not blocking on a pipe; nothing is written or cut here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, kOwnerOnlyFileMode);
    if (fd < 0)
        return errno;
    const int err = keepModeWithin(fd, kOwnerOnlyFileMode);
    return ::close(fd) != 0 && err == 0 ? errno : err;
}

} // namespace platform
