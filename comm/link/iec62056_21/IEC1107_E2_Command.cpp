#include "comm/link/iec62056_21/IEC1107_E2_Command.h"

IEC1107_E2_Command::IEC1107_E2_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer)
    : IEC1107_Command("E2", address, value, tracer)
{
}

IEC1107_E2_Command::~IEC1107_E2_Command() = default;

ByteArray IEC1107_E2_Command::prepareValue() const { return m_value; }
