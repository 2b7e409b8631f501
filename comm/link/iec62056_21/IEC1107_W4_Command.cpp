#include "comm/link/iec62056_21/IEC1107_W4_Command.h"

IEC1107_W4_Command::IEC1107_W4_Command(const ByteArray& address, const ByteArray& value, bool lastBlock,
                                       Tracer* tracer)
    : IEC1107_Command("W4", address, value, tracer), m_lastBlock(lastBlock)
{
}

IEC1107_W4_Command::~IEC1107_W4_Command() = default;

ByteArray IEC1107_W4_Command::prepareValue() const { return stripParentheses(m_value); }

BYTE IEC1107_W4_Command::endCharacter() const { return m_lastBlock ? ControlChar::ETX : ControlChar::EOT; }
