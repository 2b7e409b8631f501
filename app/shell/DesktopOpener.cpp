#include "app/shell/DesktopOpener.h"

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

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

} // namespace

void openWithDesktop(const std::string& target)
{
    if (!isOpenable(target))
        return;
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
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
