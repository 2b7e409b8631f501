#pragma once
// The data files the program reads at run time (the class descriptions,
// the communication-unit tables, the shipped communication profiles). A
// program started without them would read every meter with defaults, so
// main() checks them before the program object's start-up.
#include <vector>

#include "platform/CString.h"

// One line per file (or folder) that is missing or cannot be read, naming
// it; empty when everything is there.
std::vector<CString> programFileProblems();
// Tells the user: on the error output and in a message box.
void reportProgramFileProblems(const std::vector<CString>& problems);
