#pragma once
// A file descriptor closed at its owner's end, and with it every lock taken
// through it: no road out of what holds it, an exception's neither, keeps
// another program waiting for that lock until this one ends.
#include <utility>

namespace platform {

class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : m_fd(fd) {}
    ~OwnedFd() { close(); }
    OwnedFd(OwnedFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes it now: 0, or the errno value of a close that failed.
    int close();
    // Handed on to what closes it from now on (a stream).
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

} // namespace platform
