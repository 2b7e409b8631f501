#pragma once
// Write of a register; to the clock registers "C001" and "C003" a value that
// carries a clock marker is replaced by the current local time.
#include <ctime>

#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_W2_Command : public IEC1107_Command {
public:
    IEC1107_W2_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer = nullptr);
    ~IEC1107_W2_Command() override;

    // The clock text for the value (parentheses already removed) written to
    // the address at the time now (seconds since the epoch) with the time
    // lead in seconds: YYMMDDhhmmssWWD followed by the value's suffix. The
    // lead moves the whole time, so seconds past 59 carry into the minute.
    // Any other address or value comes back unchanged.
    static CString insertClockTime(const CString& address, const CString& value, std::time_t now, long lead);

protected:
    // Reads the time lead ("TimeFeed") anew for every encode.
    ByteArray prepareValue() const override;
};
