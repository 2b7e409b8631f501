#pragma once
// Execute; the value is sent as it is (an empty value stays empty).
#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_E2_Command : public IEC1107_Command {
public:
    IEC1107_E2_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer = nullptr);
    ~IEC1107_E2_Command() override;

protected:
    ByteArray prepareValue() const override;
};
