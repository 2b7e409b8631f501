/*
 * Writes bytes as printable one-line text and reads that text back; tab and line breaks are
 * escaped, so they stay free as separators.
 */
#include "platform/PercentEscape.h"

namespace platform {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void percentEscapeInto(std::string& out, std::string_view s)
{
    static const char hex[] = "0123456789ABCDEF";
    // Unsigned, so that bytes from 0x80 up index the digit table correctly. A '%' followed by a
    // tab becomes "%25%09".
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x7F || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
}

bool percentUnescape(std::string_view s, std::string& out, std::size_t maxLength)
{
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // The '%' needs two more characters, so "%4" at the end is refused.
            if (s.size() - i < 3)
                return false;
            const int hi = hexDigitValue(s[i + 1]);
            const int lo = hexDigitValue(s[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c < 0x20 || c >= 0x7F) {
            return false;
        } else {
            out += static_cast<char>(c);
        }
        // Checked after every byte, so out never grows more than one past the limit; on false it
        // holds a partial result.
        if (out.size() > maxLength)
            return false;
    }
    return true;
}

} // namespace platform
