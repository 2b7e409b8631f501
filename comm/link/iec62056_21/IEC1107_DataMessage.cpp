#include "comm/link/iec62056_21/IEC1107_DataMessage.h"

namespace {

ByteArray& encodeInParentheses(ByteArray& buffer, const ByteArray& data)
{
    buffer.clear();
    buffer.push_back(ControlChar::STX);
    buffer.push_back(ControlChar::OPEN_PARENTHESIS);
    buffer.insert(buffer.end(), data.begin(), data.end());
    buffer.push_back(ControlChar::CLOSE_PARENTHESIS);
    buffer.push_back(ControlChar::ETX);
    buffer.push_back(IEC1107_Message::computeBCC(buffer));
    return buffer;
}

} // namespace

IEC1107_DataMessage::IEC1107_DataMessage(const ByteArray& data) : m_data(data) {}

IEC1107_DataMessage::IEC1107_DataMessage(const ByteArray* received, Tracer*)
{
    setValid(false);
    if (!received)
        return;
    const ByteArray& octets = *received;
    const size_t n = octets.size();
    // The readout ends with "!" CR LF ETX BCC.
    if (n < 5 || octets[0] != ControlChar::STX || octets[n - 2] != ControlChar::ETX || octets[n - 3] != ControlChar::LF ||
        octets[n - 4] != ControlChar::CR || octets[n - 5] != '!')
        return;
    const auto fields = iec1107Octets::split(octets, {ControlChar::STX, ControlChar::ETX, '!'}, false);
    if (fields.size() >= 3 && fields.size() <= 5) {
        m_data = fields[1];
        setValid(true);
    } else {
        setErrorCode(iec1107Error::kNotEnoughCharacters);
    }
}

IEC1107_DataMessage::~IEC1107_DataMessage() = default;

ByteArray& IEC1107_DataMessage::encode()
{
    m_buffer.clear();
    append(ControlChar::STX);
    append(m_data);
    append('!');
    append(ControlChar::CR);
    append(ControlChar::LF);
    append(ControlChar::ETX);
    appendBCC();
    return m_buffer;
}

IEC1107_DataMessagePm::IEC1107_DataMessagePm(const ByteArray& data) : m_data(data) {}

IEC1107_DataMessagePm::IEC1107_DataMessagePm(const ByteArray* received, Tracer*)
{
    setValid(false);
    if (!received)
        return;
    const ByteArray& octets = *received;
    const size_t n = octets.size();
    if (n <= 4 || octets[0] != ControlChar::STX || octets[n - 2] != ControlChar::ETX ||
        octets[n - 3] != ControlChar::CLOSE_PARENTHESIS)
        return;
    const auto fields = iec1107Octets::split(
        octets,
        {ControlChar::STX, ControlChar::ETX, ControlChar::EOT, ControlChar::OPEN_PARENTHESIS,
         ControlChar::CLOSE_PARENTHESIS},
        false);
    if (fields.size() > 2)
        m_data = fields[2];
    setValid(true);
}

IEC1107_DataMessagePm::~IEC1107_DataMessagePm() = default;

ByteArray& IEC1107_DataMessagePm::encode() { return encodeInParentheses(m_buffer, m_data); }

IEC1107_DataMessageProfile::IEC1107_DataMessageProfile(const ByteArray& data) : m_data(data) {}

IEC1107_DataMessageProfile::IEC1107_DataMessageProfile(const ByteArray* received, Tracer*)
{
    setValid(false);
    if (!received)
        return;
    const ByteArray& octets = *received;
    const size_t n = octets.size();
    if (n <= 4 || octets[0] != ControlChar::STX ||
        (octets[n - 2] != ControlChar::ETX && octets[n - 2] != ControlChar::EOT) || octets[n - 5] == '!')
        return;
    m_lastBlock = octets[n - 2] == ControlChar::ETX;
    // A block that ends with EOT keeps its line end.
    ByteArray text;
    text.reserve(n + 8);
    for (BYTE b : octets) {
        if (b == ControlChar::EOT) {
            text.push_back(ControlChar::CR);
            text.push_back(ControlChar::LF);
        }
        text.push_back(b);
    }
    const auto fields = iec1107Octets::split(text, {ControlChar::STX, ControlChar::ETX, ControlChar::EOT}, false);
    if (fields.size() > 1)
        m_data = fields[1];
    setValid(true);
}

IEC1107_DataMessageProfile::~IEC1107_DataMessageProfile() = default;

ByteArray& IEC1107_DataMessageProfile::encode() { return encodeInParentheses(m_buffer, m_data); }
