#include "platform/OwnedFd.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int OwnedFd::close()
{
    const int fd = std::exchange(m_fd, -1);
    // A close cut by a signal has closed all the same.
    return fd < 0 || ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace platform
