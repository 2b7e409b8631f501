#include <gtest/gtest.h>

#include "platform/Terminal.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

namespace {

bool echoes(int fd)
{
    struct termios modes {};
    return ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
}

// What the terminal shows, as far as it has come within a moment.
std::string shown(int master)
{
    std::string text;
    char buffer[256];
    pollfd watched{master, POLLIN, 0};
    while (::poll(&watched, 1, 50) > 0) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// A password typed on a terminal is read but not shown, and the terminal
// echoes again after; an answer typed with echo is shown.
TEST(Terminal, ALineTypedWithoutEchoIsReadButNotShownAndTheEchoComesBack)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(platform::isTerminal(slave));
    ASSERT_TRUE(echoes(slave));

    std::string line;
    bool got = false;
    bool quietAtPrompt = false;
    std::promise<void> asked;
    std::thread reader([&] {
        got = platform::readTerminalLine(slave, line, false, [&] {
            quietAtPrompt = !echoes(slave);
            asked.set_value();
        });
    });
    // Typed at the prompt, as a user types.
    asked.get_future().wait();
    EXPECT_TRUE(quietAtPrompt);
    EXPECT_EQ(::write(master, "s3cret\n", 7), 7);
    reader.join();
    EXPECT_TRUE(got);
    EXPECT_EQ(line, "s3cret");
    const std::string quiet = shown(master);
    EXPECT_EQ(quiet.find("s3cret"), std::string::npos) << quiet;
    EXPECT_TRUE(echoes(slave));

    ASSERT_EQ(::write(master, "yes\n", 4), 4);
    EXPECT_TRUE(platform::readTerminalLine(slave, line, true));
    EXPECT_EQ(line, "yes");
    EXPECT_NE(shown(master).find("yes"), std::string::npos);
    ::close(master);
    ::close(slave);
}

TEST(Terminal, APipeIsNoTerminal)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "s3cret\n", 7), 7);
    std::string line;
    EXPECT_FALSE(platform::isTerminal(ends[0]));
    EXPECT_FALSE(platform::readTerminalLine(ends[0], line, false));
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
