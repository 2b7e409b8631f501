#pragma once
// Hands a web address or a local file to the desktop's opener.
#include <functional>
#include <string>

using DesktopOpener = std::function<void(const std::string& target)>;

// Only http(s) addresses and absolute paths of existing files, each passed
// as one argument to the opener, never through a shell. When the opener
// cannot be started, or ends without having found a program for the
// target, a box tells the user so with the target, to open it by hand.
void openWithDesktop(const std::string& target);
// The opener the program uses (tests put their own in); answers the last.
DesktopOpener setDesktopOpener(DesktopOpener opener);
void openOnDesktop(const std::string& target);
