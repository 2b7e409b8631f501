#pragma once
// Read of a register (type 6); the value may be given with or without its parentheses.
#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_R6_Command : public IEC1107_Command {
public:
    IEC1107_R6_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer = nullptr);
    ~IEC1107_R6_Command() override;

protected:
    ByteArray prepareValue() const override;
};
