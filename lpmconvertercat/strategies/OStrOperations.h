#pragma once
// Octet-string and number helpers shared by strategies and converters.
// Octet strings read as numbers are little-endian: octet 0 is the least
// significant.
#include <cstdint>

#include "base/Conversion.h"
#include "platform/CString.h"

class MorivaPart;

class OStrOperations {
public:
    virtual ~OStrOperations() = default;

    // 0 to 8 octets; more are ignored beyond the eighth.
    static std::uint64_t readAsUInt64(const ByteArray& bytes);
    static void writeAsUInt64(ByteArray& bytes, std::uint64_t value);
    // Octets lastIndex - byteCount + 1 .. lastIndex; errors outside the array.
    static std::uint64_t oSgetAsUINT64(const ByteArray& bytes, int byteCount, int lastIndex);
    static void oSsetAsUINT64(ByteArray& bytes, std::uint64_t value, int byteCount, int lastIndex);
    static bool equalsOctets(const ByteArray& a, const ByteArray& b);
    static CString dumpOctetString(const CString& prefix, const MorivaPart* part);
    // value = mantissa * 2^exponent; false for a negative value unsigned.
    static bool splitToMantissa16(double value, std::uint16_t& mantissa, std::int8_t& exponent, bool isSigned,
                                  bool toNearest);
    static bool splitToMantissa32(double value, std::uint32_t& mantissa, std::int8_t& exponent, bool isSigned);

    // Half away from zero (-2.5 gives -3, -2.3 gives -2).
    static double roundValue(double value);
    // The double truncated to 64 bits; a negative value gives the two's
    // complement pattern; out of range values are clamped, NaN gives 0.
    static std::uint64_t toRaw64(double value);
    // Exactly an even number of hex digits (the empty text too).
    static bool isHexText(const CString& text);

    // The byte-array access of the octet-string strategies: the first part
    // must be an octet string. setOctets marks the part when it changed.
    static bool getOctets(const MorivaPart* part, ByteArray& bytes, const char* source);
    static bool setOctets(MorivaPart* part, const ByteArray& bytes, const char* source);

private:
    OStrOperations() = default;
};
