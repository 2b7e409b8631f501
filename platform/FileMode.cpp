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

} // namespace platform
