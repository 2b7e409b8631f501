#pragma once
// Who runs the program and on which machine: the names a shared store
// gives for the holder of what a program opened, and that the logs carry.
#include <string>

namespace platform {

// The effective user's login name (the password database's, else $USER);
// empty when neither tells.
std::string userName();
// The machine's host name; empty when the system cannot tell it.
std::string machineName();

} // namespace platform
