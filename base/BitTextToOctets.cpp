/*
 * Packs a text of bit characters into octets, filling the array from its end.
 */
#include "base/BitTextToOctets.h"

void bitTextToOctets(const CString& text, ByteArray& octets)
{
    const int count = text.GetLength() / 8;
    const char* bits = text.GetString();
    octets.assign(static_cast<size_t>(count), 0);
    for (int group = 0; group < count; ++group) {
        BYTE octet = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (bits[group * 8 + bit] == '1')
                octet |= static_cast<BYTE>(1u << bit);
        }
        // "1000000001000000" gives 0x02, 0x01: the first group, value 1, lands last.
        octets[static_cast<size_t>(count - 1 - group)] = octet;
    }
}
