#include "comm/link/hdlc/HDLC_FCSHandler.h"

#include "base/Crc16.h"

// The program's CRC-16 is exactly the running value of the HDLC FCS; only
// the final complement differs, which is applied here.
std::uint16_t HDLC_FCSHandler::computeFCS(const ByteArray& array, int from, int to)
{
    const long long size = static_cast<long long>(array.size());
    long long begin = from < 0 ? 0 : from;
    long long end = to > size ? size : to;
    if (begin >= end)
        return crc16::kStart;
    return crc16::update(crc16::kStart, array.data() + begin, static_cast<std::size_t>(end - begin));
}

void HDLC_FCSHandler::appendFCS(ByteArray& array, int from)
{
    const std::uint16_t fcs = static_cast<std::uint16_t>(~computeFCS(array, from, static_cast<int>(array.size())));
    array.push_back(static_cast<BYTE>(fcs & 0xFF));
    array.push_back(static_cast<BYTE>(fcs >> 8));
}

bool HDLC_FCSHandler::checkFCS(const ByteArray& array, int from, int to)
{
    if (from < 0 || to > static_cast<long long>(array.size()) || to - from < 2)
        return false;
    return computeFCS(array, from, to) == kGoodResidue;
}
