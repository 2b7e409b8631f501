#pragma once
// Helpers around the calling thread's last system error value.
#include "platform/CString.h"
#include "platform/Types.h"

// Keeps the caller's last system error value across the calls made while it
// lives (the trace-file writer must not disturb it).
class SaveLastError {
public:
    SaveLastError();
    ~SaveLastError();
    SaveLastError(const SaveLastError&) = delete;
    SaveLastError& operator=(const SaveLastError&) = delete;

    DWORD getSaved() const { return m_saved; }

private:
    DWORD m_saved;
};

class LastErrorCode {
public:
    // The system's text for a status code; "?" when it has none.
    static CString formatMessage(DWORD code);
};
