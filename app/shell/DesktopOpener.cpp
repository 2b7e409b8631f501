#include "app/shell/DesktopOpener.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "ui/GuiThread.h"
#include "views/dialogs/MessageBoxA.h"

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";

DesktopOpener& currentOpener()
{
    static DesktopOpener opener = openWithDesktop;
    return opener;
}

bool isOpenable(const std::string& target)
{
    if (target.rfind("https://", 0) == 0 || target.rfind("http://", 0) == 0)
        return true;
    std::error_code error;
    return !target.empty() && target[0] == '/' && std::filesystem::is_regular_file(target, error);
}

void tellNotOpened(const std::string& target)
{
    MessageBoxA::showMessageBox(CString(std::string("No program could be started to open\n") + target +
                                        "\n\nThe desktop's opener (" + kOpener +
                                        ", in Debian's package xdg-utils) is missing or knows no program for it. "
                                        "Open it with a program of your choice."),
                                MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
}

} // namespace

void openWithDesktop(const std::string& target)
{
    if (!isOpenable(target))
        return;
    char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0) {
        tellNotOpened(target);
        return;
    }
    // Whether it found a program shows only in its exit code, which a
    // worker waits for while the window goes on.
    std::thread([pid, target] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ui::GuiThread::post([target] { tellNotOpened(target); });
    }).detach();
}

DesktopOpener setDesktopOpener(DesktopOpener opener)
{
    DesktopOpener previous = currentOpener();
    currentOpener() = opener ? std::move(opener) : DesktopOpener(openWithDesktop);
    return previous;
}

void openOnDesktop(const std::string& target)
{
    currentOpener()(target);
}
