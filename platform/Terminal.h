#pragma once
// The terminal the program was started on, when its input is one: what the
// user types there, a password with its echo off.
#include <functional>
#include <string>

namespace platform {

bool isTerminal(int fd);
// One line typed on the terminal fd, without its line end, once prompt
// has asked for it. With echo false the typed characters are not shown
// (the line end is): what was typed before the prompt is dropped, and the
// echo comes back after, also when a signal ends the program meanwhile.
// False at the end of the input, or when fd is no terminal.
bool readTerminalLine(int fd, std::string& line, bool echo, const std::function<void()>& prompt = {});

} // namespace platform
