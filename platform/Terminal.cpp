/*
 * Reads one line from a terminal byte by byte, with the echo switched off meanwhile if asked. The
 * saved modes and their descriptor are file-wide because a signal handler can reach nothing else,
 * so only one EchoOff may exist at a time.
 */
#include "platform/Terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <optional>

namespace platform {

namespace {

// The terminal's modes before the echo went off, for a signal's handler.
struct termios g_saved;
volatile sig_atomic_t g_savedFd = -1;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

// The signal is blocked while its handler runs, so the raised one takes its default action only
// after the return, with the modes already put back.
extern "C" void restoreAndRaise(int signal)
{
    if (g_savedFd >= 0)
        ::tcsetattr(g_savedFd, TCSANOW, &g_saved);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Echo off, until the object goes.
class EchoOff {
public:
    explicit EchoOff(int fd) : m_fd(fd)
    {
        // On failure g_savedFd stays -1, and the destructor then touches neither the modes nor the
        // signal actions.
        if (::tcgetattr(fd, &g_saved) != 0)
            return;
        struct sigaction action {};
        action.sa_handler = restoreAndRaise;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &action, &m_before[i]);
        // Set only after g_saved is filled, since the handler takes a descriptor from 0 up as
        // leave to apply those modes.
        g_savedFd = fd;
        struct termios quiet = g_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        m_off = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (g_savedFd < 0)
            return;
        if (m_off)
            ::tcsetattr(m_fd, TCSANOW, &g_saved);
        g_savedFd = -1;
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &m_before[i], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_fd;
    bool m_off = false;
    struct sigaction m_before[std::size(kEndingSignals)] {};
};

} // namespace

bool isTerminal(int fd)
{
    return ::isatty(fd) == 1;
}

bool readTerminalLine(int fd, std::string& line, bool echo, const std::function<void()>& prompt)
{
    line.clear();
    if (!isTerminal(fd))
        return false;
    std::optional<EchoOff> quiet;
    if (!echo)
        quiet.emplace(fd);
    // The echo is already off here, so an answer typed as soon as the prompt shows stays hidden.
    if (prompt)
        prompt();
    bool got = false;
    for (char c; ;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Noted before the line end is tested: a bare Enter gives true with an empty line, an
        // immediate end of input gives false.
        got = true;
        if (c == '\n')
            break;
        line += c;
    }
    quiet.reset();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return got;
}

} // namespace platform
