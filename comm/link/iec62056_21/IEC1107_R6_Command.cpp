#include "comm/link/iec62056_21/IEC1107_R6_Command.h"

IEC1107_R6_Command::IEC1107_R6_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer)
    : IEC1107_Command("R6", address, value, tracer)
{
}

IEC1107_R6_Command::~IEC1107_R6_Command() = default;

ByteArray IEC1107_R6_Command::prepareValue() const { return stripParentheses(m_value); }
