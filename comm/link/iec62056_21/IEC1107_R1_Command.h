#pragma once
// Read of a number of octets at an address; the length is sent as upper-case
// hex, 4 digits (2 for meters that count it in one octet). A server also
// recognises it on reception.
#include <atomic>

#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_R1_Command : public IEC1107_Command {
public:
    IEC1107_R1_Command(const ByteArray& address, unsigned long length, Tracer* tracer = nullptr);
    explicit IEC1107_R1_Command(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_R1_Command() override;

    unsigned long getLength() const { return m_length; }

    // Process-wide: set from every identification the client receives.
    static std::atomic<bool> lengthInOneByte;

protected:
    ByteArray prepareValue() const override;

private:
    unsigned long m_length = 0;
};
