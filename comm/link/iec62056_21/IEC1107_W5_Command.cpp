#include "comm/link/iec62056_21/IEC1107_W5_Command.h"

IEC1107_W5_Command::IEC1107_W5_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer)
    : IEC1107_Command("W5", address, value, tracer)
{
}

IEC1107_W5_Command::~IEC1107_W5_Command() = default;

ByteArray IEC1107_W5_Command::prepareValue() const { return stripParentheses(m_value); }
