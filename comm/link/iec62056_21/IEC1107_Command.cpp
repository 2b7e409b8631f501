#include "comm/link/iec62056_21/IEC1107_Command.h"

IEC1107_Command::IEC1107_Command(const char* commandText, const ByteArray& address, const ByteArray& value,
                                 Tracer* tracer)
    : m_commandText(commandText), m_address(address), m_value(value), m_tracer(tracer)
{
}

IEC1107_Command::IEC1107_Command(const char* commandText, const ByteArray* received, Tracer* tracer)
    : m_commandText(commandText), m_tracer(tracer)
{
    setValid(false);
    if (!received || received->size() < 3)
        return;
    const ByteArray& octets = *received;
    if (octets[0] != ControlChar::SOH || octets[1] != static_cast<BYTE>(commandText[0]) ||
        octets[2] != static_cast<BYTE>(commandText[1]))
        return;
    const auto tokens = iec1107Octets::split(
        octets,
        {ControlChar::SOH, ControlChar::STX, ControlChar::ETX, ControlChar::OPEN_PARENTHESIS,
         ControlChar::CLOSE_PARENTHESIS},
        true);
    if (tokens.size() != 4 && tokens.size() != 5)
        return;
    if (iec1107Octets::toText(tokens[0]) != m_commandText)
        return;
    m_address = tokens[1];
    m_value = tokens[2];
    setValid(true);
}

IEC1107_Command::~IEC1107_Command() = default;

ByteArray IEC1107_Command::prepareValue() const { return m_value; }

ByteArray& IEC1107_Command::encode()
{
    m_buffer.clear();
    append(ControlChar::SOH);
    append(m_commandText);
    append(ControlChar::STX);
    append(m_address);
    append(ControlChar::OPEN_PARENTHESIS);
    append(prepareValue());
    append(ControlChar::CLOSE_PARENTHESIS);
    append(endCharacter());
    appendBCC();
    return m_buffer;
}

ByteArray IEC1107_Command::stripParentheses(const ByteArray& value)
{
    ByteArray result = value;
    if (!result.empty() && result.front() == ControlChar::OPEN_PARENTHESIS)
        result.erase(result.begin());
    if (!result.empty() && result.back() == ControlChar::CLOSE_PARENTHESIS)
        result.pop_back();
    return result;
}
