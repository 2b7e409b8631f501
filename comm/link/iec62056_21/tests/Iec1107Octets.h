#pragma once
// Messages as the tests spell them: text with the control characters as
// chars, turned into octets (with the BCC where a message carries one), and
// octets back into text.
#include <string>

#include "comm/link/iec62056_21/IEC1107_Message.h"

namespace iec1107test {

inline constexpr char SOH = 0x01, STX = 0x02, ETX = 0x03, EOT = 0x04;

inline ByteArray bytes(const std::string& text) { return ByteArray(text.begin(), text.end()); }

// The octets with their BCC appended.
inline ByteArray withBCC(const std::string& text)
{
    ByteArray octets = bytes(text);
    octets.push_back(IEC1107_Message::computeBCC(octets));
    return octets;
}

inline std::string text(const ByteArray& octets) { return std::string(octets.begin(), octets.end()); }

} // namespace iec1107test
