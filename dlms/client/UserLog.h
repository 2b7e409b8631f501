#pragma once
// The program's user log as the DLMS layer sees it. The program's start-up
// installs the shell's event-log writer here; without one nothing is
// logged.
#include "platform/CString.h"

class UserLogWriter {
public:
    virtual ~UserLogWriter() = default;
    // Writes one entry when the user log is switched on.
    virtual void log(const CString& text, int kind) = 0;
};

// Not owned; null removes the writer.
void setUserLogWriter(UserLogWriter* writer);
UserLogWriter* getUserLogWriter();
bool isUserLogWriterInstalled();
