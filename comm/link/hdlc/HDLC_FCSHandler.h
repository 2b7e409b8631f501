#pragma once
// The 16-bit frame check sequence of HDLC, used as HCS and FCS: the running
// value of the reflected CCITT polynomial from 0xFFFF, sent complemented,
// low octet first.
#include <cstdint>

#include "base/Conversion.h"

class HDLC_FCSHandler {
public:
    // What a range that ends with its own intact check sequence leaves.
    static constexpr std::uint16_t kGoodResidue = 0xF0B8;

    // Check sequence over [from, end of array), appended low octet first.
    static void appendFCS(ByteArray& array, int from);
    // True when [from, to), ending with its check sequence, is intact; a range
    // outside the array or too short to hold a check sequence is not.
    static bool checkFCS(const ByteArray& array, int from, int to);
    // Running value over [from, to), clipped to the array, not complemented.
    static std::uint16_t computeFCS(const ByteArray& array, int from, int to);
};
