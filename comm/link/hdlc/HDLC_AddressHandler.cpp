#include "comm/link/hdlc/HDLC_AddressHandler.h"

#include <cstdint>

DWORD HDLC_AddressHandler::readAddress(HDLC_DataReader& reader)
{
    // Wider than the result so that a run of continuation octets cannot wrap
    // the value back under the limit.
    std::uint64_t value = 0;
    while (value <= 0x0FFFFFFFu && reader.hasMore()) {
        const BYTE octet = reader.readByte();
        value = (value << 7) | (octet >> 1);
        if (octet & 0x01)
            break;
    }
    return static_cast<DWORD>(value);
}

void HDLC_AddressHandler::writeAddress(DWORD value, ByteArray& array)
{
    value &= 0x0FFFFFFFu;
    const DWORD r = (((value >> 21) & 0x7Fu) << 25) | (((value >> 14) & 0x7Fu) << 17) |
                    (((value >> 7) & 0x7Fu) << 9) | ((value & 0x7Fu) << 1) | 0x01u;
    int count = 1;
    if (r > 0xFFFFu)
        count = 4;
    else if (r > 0xFFu)
        count = 2;
    for (int i = count - 1; i >= 0; --i)
        array.push_back(static_cast<BYTE>(r >> (8 * i)));
}
