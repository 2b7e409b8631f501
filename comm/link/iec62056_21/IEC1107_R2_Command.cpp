#include "comm/link/iec62056_21/IEC1107_R2_Command.h"

IEC1107_R2_Command::IEC1107_R2_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer)
    : IEC1107_Command("R2", address, value, tracer)
{
}

IEC1107_R2_Command::~IEC1107_R2_Command() = default;

ByteArray IEC1107_R2_Command::prepareValue() const { return stripParentheses(m_value); }
