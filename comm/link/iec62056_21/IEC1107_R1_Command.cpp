#include "comm/link/iec62056_21/IEC1107_R1_Command.h"

std::atomic<bool> IEC1107_R1_Command::lengthInOneByte{false};

IEC1107_R1_Command::IEC1107_R1_Command(const ByteArray& address, unsigned long length, Tracer* tracer)
    : IEC1107_Command("R1", address, ByteArray(), tracer), m_length(length)
{
}

IEC1107_R1_Command::IEC1107_R1_Command(const ByteArray* received, Tracer* tracer)
    : IEC1107_Command("R1", received, tracer)
{
    if (isValid())
        m_length = static_cast<unsigned long>(stringToUInt64(iec1107Octets::toText(m_value)));
}

IEC1107_R1_Command::~IEC1107_R1_Command() = default;

ByteArray IEC1107_R1_Command::prepareValue() const
{
    CString digits;
    digits.Format(lengthInOneByte.load() ? "%02lX" : "%04lX", m_length);
    return iec1107Octets::fromText(digits);
}
