#pragma once
// The calling thread's last-error value and the texts of system status codes.
#include "platform/CString.h"
#include "platform/Types.h"

// Per thread, as on the system: a failing call on one thread never changes
// what another thread reads.
DWORD GetLastError();
void SetLastError(DWORD code);

namespace platform {

// The status code (ERROR_*) for a C library errno value; 0 gives
// ERROR_SUCCESS, a value without a closer match ERROR_GEN_FAILURE.
DWORD errorFromErrno(int err);

// Sets the calling thread's last error from an errno value and returns the code.
DWORD setLastErrorFromErrno(int err);

// The system's text for a status code (one line, no line break at the end).
// Covers the ERROR_* codes, the network management range used by callers and
// the socket error codes. Returns false and leaves text untouched when the code
// has no text, so that a caller can keep its own fall-back.
bool formatSystemMessage(DWORD code, CString& text);

} // namespace platform
