#pragma once
// Read of a register; the value may be given with or without its parentheses.
#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_R2_Command : public IEC1107_Command {
public:
    IEC1107_R2_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer = nullptr);
    ~IEC1107_R2_Command() override;

protected:
    ByteArray prepareValue() const override;
};
