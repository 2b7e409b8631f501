#pragma once
// What a path the user gives may be opened as: an ordinary file, or the
// null device, which holds nothing and never waits. A named pipe, a socket
// or another device would hold the opener (and the window) until someone
// at the other end answers, and a folder holds no data: they are refused at
// once, before anything waits or is read or written.
#include <string>

namespace platform {

// 0 when the mode (st_mode and st_rdev of a stat) may be opened; EISDIR for
// a folder, EINVAL for anything else.
int refusalOfKind(unsigned mode, unsigned long long device);

// What a file is that is no ordinary one, in words after "is": "a named
// pipe", "a socket", "a device", "a folder"; empty for an ordinary file
// and for a path where nothing stands.
std::string kindOfFile(const std::string& fileSystemPath);

// Opens a file-system path to read without ever waiting. The descriptor
// (blocking again, close-on-exec), or -1 with errno set: EISDIR, EINVAL as
// refusalOfKind, or the open's own error.
int openOrdinaryForReading(const std::string& fileSystemPath);

} // namespace platform
