#include "comm/layer/SerialParity.h"

#include <array>

namespace {

enum Column { SEND_EVEN, SEND_ODD, RECEIVED_EVEN, RECEIVED_ODD, RIGHT_EVEN, RIGHT_ODD, COLUMNS };

using Row = std::array<BYTE, COLUMNS>;

constexpr bool oddBits(unsigned value)
{
    bool odd = false;
    for (; value; value >>= 1)
        odd ^= (value & 1) != 0;
    return odd;
}

constexpr std::array<Row, 256> makeTable()
{
    std::array<Row, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const bool p7 = oddBits(b & 0x7F);
        const bool p8 = oddBits(b);
        const BYTE low = static_cast<BYTE>(b & 0x7F);
        const BYTE withBit7 = static_cast<BYTE>(low | 0x80);
        Row& row = table[b];
        row[SEND_EVEN] = b < 0x80 ? (p7 ? withBit7 : low) : static_cast<BYTE>(b);
        row[SEND_ODD] = b < 0x80 ? (p7 ? low : withBit7) : (p7 ? withBit7 : low);
        row[RIGHT_EVEN] = !p8;
        row[RIGHT_ODD] = p8;
        row[RECEIVED_EVEN] = row[RIGHT_EVEN] ? low : static_cast<BYTE>(b);
        row[RECEIVED_ODD] = row[RIGHT_ODD] ? low : static_cast<BYTE>(b);
    }
    return table;
}

constexpr std::array<Row, 256> kTable = makeTable();

} // namespace

void SerialParity::applyToSend(BYTE* bytes, std::size_t count) const
{
    if (!bytes || (m_type != EVEN && m_type != ODD))
        return;
    const int column = m_type == EVEN ? SEND_EVEN : SEND_ODD;
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = kTable[bytes[i]][column];
}

void SerialParity::checkReceived(BYTE* bytes, std::size_t count)
{
    if (!bytes || (m_type != EVEN && m_type != ODD))
        return;
    const int result = m_type == EVEN ? RECEIVED_EVEN : RECEIVED_ODD;
    const int right = m_type == EVEN ? RIGHT_EVEN : RIGHT_ODD;
    for (std::size_t i = 0; i < count; ++i) {
        const Row& row = kTable[bytes[i]];
        if (!row[right])
            m_noParityError.set(false);
        bytes[i] = row[result];
    }
}
