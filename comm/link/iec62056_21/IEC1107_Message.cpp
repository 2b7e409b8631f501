#include "comm/link/iec62056_21/IEC1107_Message.h"

#include <algorithm>

namespace {

struct BaudEntry {
    char baudChar;
    int rate;
};

constexpr BaudEntry kBaudTable[] = {
    {'0', 300},   {'1', 600},   {'2', 1200},  {'3', 2400},  {'4', 4800},
    {'5', 9600},  {'6', 19200}, {'7', 38400}, {'8', 57600}, {'9', 115200},
};

} // namespace

CString protocolModeName(int mode)
{
    static const char* const names[] = {"Closed", "Mode_A", "Mode_B",    "Mode_C",
                                        "Mode_D", "Mode_E", "Mode_HDLC", "DataReadout"};
    if (mode < 0 || mode >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        return CString();
    return names[mode];
}

int baudRateFromChar(char baudChar)
{
    for (const BaudEntry& entry : kBaudTable) {
        if (entry.baudChar == baudChar)
            return entry.rate;
    }
    return 300;
}

char baudCharFromRate(int baudRate)
{
    for (const BaudEntry& entry : kBaudTable) {
        if (entry.rate == baudRate)
            return entry.baudChar;
    }
    return '0';
}

IEC1107_Message::~IEC1107_Message() = default;

ByteArray& IEC1107_Message::encode()
{
    m_buffer.clear();
    return m_buffer;
}

void IEC1107_Message::reset()
{
    m_buffer.clear();
    m_errorCode = 0;
}

BYTE IEC1107_Message::computeBCC(const ByteArray& octets)
{
    if (octets.size() < 2)
        return 0;
    auto start = std::find_if(octets.begin(), octets.end(),
                              [](BYTE b) { return b == ControlChar::SOH || b == ControlChar::STX; });
    if (start == octets.end())
        return 0;
    BYTE bcc = 0;
    for (auto it = start + 1; it != octets.end(); ++it) {
        bcc ^= *it;
        if (*it == ControlChar::ETX || *it == ControlChar::EOT)
            break;
    }
    return bcc;
}

void IEC1107_Message::appendBCC() { m_buffer.push_back(computeBCC(m_buffer)); }

void IEC1107_Message::append(const CString& text)
{
    m_buffer.insert(m_buffer.end(), text.str().begin(), text.str().end());
}

namespace iec1107Octets {

std::vector<ByteArray> split(const ByteArray& octets, const ByteArray& delimiters, bool tokens)
{
    std::vector<ByteArray> pieces;
    if (octets.empty())
        return pieces;
    ByteArray piece;
    auto isDelimiter = [&](BYTE b) { return std::find(delimiters.begin(), delimiters.end(), b) != delimiters.end(); };
    for (BYTE b : octets) {
        if (isDelimiter(b)) {
            if (!tokens || !piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(b);
        }
    }
    if (!tokens || !piece.empty())
        pieces.push_back(piece);
    return pieces;
}

CString toText(const ByteArray& octets)
{
    return CString(std::string(octets.begin(), octets.end()));
}

ByteArray fromText(const CString& text) { return ByteArray(text.str().begin(), text.str().end()); }

bool contains(const ByteArray& haystack, const char* needle)
{
    const std::string_view n(needle);
    return std::search(haystack.begin(), haystack.end(), n.begin(), n.end(),
                       [](BYTE a, char b) { return a == static_cast<BYTE>(b); }) != haystack.end();
}

} // namespace iec1107Octets
