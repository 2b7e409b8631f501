#pragma once
// Write of octets at an address; the value is sent as it is. A server also
// recognises it on reception.
#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_W1_Command : public IEC1107_Command {
public:
    IEC1107_W1_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer = nullptr);
    explicit IEC1107_W1_Command(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_W1_Command() override;
};
