#include "comm/link/iec62056_21/IEC1107_Password.h"

#include <cstdio>

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return static_cast<unsigned char>(c) - 55;
}

char digitChar(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    return digits[value & 0x0F];
}

// Exactly eight hex digits.
bool readHexWord(const CString& text, int first, std::uint32_t& word)
{
    word = 0;
    for (int i = first; i < first + 8; ++i) {
        const char c = text.GetAt(i);
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            return false;
        word = (word << 4) | static_cast<std::uint32_t>(v);
    }
    return true;
}

} // namespace

IEC1107_Password::IEC1107_Password(const CString& staticPassword, const CString& passwordDigits, int passwordType,
                                   const CString& key)
    : m_passwordType(passwordType), m_staticPassword(staticPassword), m_passwordDigits(passwordDigits), m_key(key)
{
}

IEC1107_Password::IEC1107_Password(const ByteArray* received, Tracer*)
{
    setValid(false);
    if (!received || received->size() != static_cast<size_t>(kReceivedLength))
        return;
    const auto tokens = iec1107Octets::split(
        *received,
        {ControlChar::SOH, ControlChar::STX, ControlChar::ETX, ControlChar::OPEN_PARENTHESIS,
         ControlChar::CLOSE_PARENTHESIS},
        true);
    if (tokens.size() != 3 && tokens.size() != 4)
        return;
    const CString command = iec1107Octets::toText(tokens[0]);
    if (command.Find('P') < 0)
        return;
    m_operand = iec1107Octets::toText(tokens[1]);
    m_algorithmChar = m_operand.GetAt(m_operand.GetLength() - 1);
    if (command == "P0") {
        m_passwordType = 0;
    } else if (command == "P1") {
        m_passwordType = 1;
        m_staticPassword = m_operand;
    } else if (command == "P2") {
        m_passwordType = 2;
        m_passwordDigits = m_operand;
    } else {
        return;
    }
    setValid(true);
}

IEC1107_Password::~IEC1107_Password() = default;

ByteArray& IEC1107_Password::encode()
{
    m_buffer.clear();
    CString command;
    CString data;
    switch (m_passwordType) {
    case 1:
        command = "P1";
        data = m_staticPassword;
        break;
    case 2:
        command = "P2";
        data = calculatePassword();
        break;
    case 3:
        command = "P2";
        data = encipherOperand();
        break;
    default:
        return m_buffer;
    }
    append(ControlChar::SOH);
    append(command);
    append(ControlChar::STX);
    append(ControlChar::OPEN_PARENTHESIS);
    append(data);
    append(ControlChar::CLOSE_PARENTHESIS);
    append(ControlChar::ETX);
    appendBCC();
    return m_buffer;
}

CString IEC1107_Password::calculatePassword() const
{
    if (m_passwordDigits.IsEmpty())
        return CString();
    CString result;
    for (int i = 0; i < m_digitCount; ++i) {
        const int p = i < m_passwordDigits.GetLength() ? digitValue(m_passwordDigits.GetAt(i)) : 0;
        const int o = i < m_operand.GetLength() ? digitValue(m_operand.GetAt(i)) : 0;
        const bool even = i % 2 == 0;
        int value;
        switch (m_algorithmChar) {
        case '1':
            value = p | o;
            break;
        case '2':
            value = p ^ o;
            break;
        case '3':
            value = even ? p + o : (p | o);
            break;
        case '4':
            value = even ? p + o : (p ^ o);
            break;
        default:
            value = p + o;
            break;
        }
        result += digitChar(value);
    }
    if (m_algorithmChar != 0)
        result += m_algorithmChar;
    return result;
}

CString IEC1107_Password::encipherOperand() const
{
    if (m_operand.GetLength() != 8 || m_key.GetLength() != 32)
        return CString();
    std::uint32_t y = 0;
    std::uint32_t key[4];
    if (!readHexWord(m_operand, 0, y))
        return CString();
    for (int i = 0; i < 4; ++i) {
        if (!readHexWord(m_key, 8 * i, key[i]))
            return CString();
    }
    std::uint32_t z = kOperandComplement - y;
    encipherBlock(y, z, key);
    CString result;
    result.Format("%08X", static_cast<unsigned>(y));
    return result;
}

void IEC1107_Password::encipherBlock(std::uint32_t& v0, std::uint32_t& v1, const std::uint32_t key[4])
{
    constexpr std::uint32_t delta = 0x9E3779B9u;
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < 32; ++cycle) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
}
