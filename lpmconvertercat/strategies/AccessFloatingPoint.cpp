/*
 * Keeps a number in an octet string as a mantissa followed by one signed exponent byte, the value
 * being the mantissa times two to the power of the exponent. m_byteIndex is the position of the
 * exponent, and the mantissa ends right before it. getNumber() joins the two, and setNumber()
 * splits a value, extends the octets if needed and marks the part only when its content has
 * changed. getString() builds on getNumber().
 */
#include "lpmconvertercat/strategies/AccessFloatingPoint.h"

#include <cmath>

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/AccessMaskedIndexedOStr.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kAccessFloatingPointSource = "lpmconvertercat\\accessfloatingpoint";
}

AccessFloatingPoint::AccessFloatingPoint(std::int32_t mantissaKind, std::int32_t exponentSize,
                                         std::int32_t exponentPosition, bool round)
    : m_mantissaKind(mantissaKind), m_exponentSize(exponentSize), m_round(round)
{
    // Set in the body because the member is inherited and cannot stand in this initializer list.
    m_byteIndex = exponentPosition;
}

long double AccessFloatingPoint::getNumber(bool& ok)
{
    ok = false;
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessFloatingPointSource, __LINE__, "FLOAT get function: part isn't a MorivaOctetString");
        return 0;
    }
    strategyTrace::info(kAccessFloatingPointSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("FLOAT get function: fetched value: \t", octets).GetString());
    const ByteArray& bytes = octets->getValue();
    const int p = m_byteIndex;
    if (p < 0) {
        strategyTrace::error(kAccessFloatingPointSource, __LINE__, "FLOAT get function: Index is negative: %d ", p);
        return 0;
    }
    // Reading never extends the octets, unlike setNumber(), so the exponent byte must already be
    // there.
    if (p >= static_cast<int>(bytes.size())) {
        strategyTrace::error(kAccessFloatingPointSource, __LINE__, "FLOAT get function: index (=%d) out of range", p);
        return 0;
    }
    // With the exponent at 2, a two-byte mantissa takes up bytes 0 and 1.
    const std::uint64_t raw = OStrOperations::oSgetAsUINT64(bytes, mantissaBytes(), p - 1);
    double mantissa = static_cast<double>(raw);
    // Kind -2 is a signed 16-bit mantissa: raw 0xFFFE means -2 and not 65534.
    if (m_mantissaKind == -2)
        mantissa = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
    // The byte is signed, so 0xFF is -1, and a mantissa of 1000 then gives 500.
    const auto exponent = static_cast<std::int8_t>(bytes[static_cast<std::size_t>(p)]);
    const double value = std::ldexp(mantissa, exponent);
    strategyTrace::info(kAccessFloatingPointSource, __LINE__, "FLOAT get function:  extracted value: %lld, (0x%llX)",
                        static_cast<long long>(value), static_cast<unsigned long long>(static_cast<long long>(value)));
    ok = true;
    return value;
}

CString AccessFloatingPoint::getString(bool& ok)
{
    // After a failed read this is the text of 0, so ok decides whether it counts.
    return doubleToString(static_cast<double>(getNumber(ok)));
}

bool AccessFloatingPoint::setNumber(double value)
{
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessFloatingPointSource, __LINE__, "FLOAT set function: physical part isn't a MorivaOctetString");
        return false;
    }
    // A copy of the old content, needed at the end to tell whether anything has changed.
    const ByteArray initial = octets->getValue();
    ByteArray bytes = initial;
    strategyTrace::info(kAccessFloatingPointSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("FLOAT set function: Initial value: \t", octets).GetString());
    const int p = m_byteIndex;
    // The mantissa must fit before the exponent, so with four bytes the lowest position is 4. The
    // upper bound limits how far the resize below can grow the octets.
    if (p < mantissaBytes() || p >= AccessMaskedIndexedOStr::kMaxLength) {
        strategyTrace::error(kAccessFloatingPointSource, __LINE__, "FLOAT set function: Index is negative: %d ", p);
        return false;
    }
    std::uint64_t mantissa = 0;
    std::int8_t exponent = 0;
    bool split = false;
    // Kind 4 is split into 32 bits; the other kinds use 16 bits, signed for -2, and only there
    // does m_round play a part.
    if (m_mantissaKind == 4) {
        std::uint32_t m32 = 0;
        split = OStrOperations::splitToMantissa32(value, m32, exponent, false);
        mantissa = m32;
    } else {
        std::uint16_t m16 = 0;
        split = OStrOperations::splitToMantissa16(value, m16, exponent, m_mantissaKind == -2, m_round);
        mantissa = m16;
    }
    if (!split) {
        // Zeros would stand for a value that was never written.
        strategyTrace::error(kAccessFloatingPointSource, __LINE__, "FLOAT: couldn't calculate mantissa and exponent");
        return false;
    }
    // Short octets are filled up with zeros to hold the exponent: two bytes become five for
    // position 4. Longer ones keep their length.
    if (static_cast<std::size_t>(p) >= bytes.size())
        bytes.resize(static_cast<std::size_t>(p) + 1, 0);
    OStrOperations::oSsetAsUINT64(bytes, mantissa, mantissaBytes(), p - 1);
    // The cast keeps the bit pattern, so -1 is stored as 0xFF and getNumber() reads it back as -1.
    bytes[static_cast<std::size_t>(p)] = static_cast<BYTE>(exponent);
    octets->setValue(bytes);
    // Compares what the part holds now, not what was handed to it, so the mark follows the real
    // content.
    if (!OStrOperations::equalsOctets(octets->getValue(), initial)) {
        markChanged(octets);
        strategyTrace::info(kAccessFloatingPointSource, __LINE__, "FLOAT set function: ASW_Defined flag set");
    }
    strategyTrace::info(kAccessFloatingPointSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("FLOAT set function: New value: \t", octets).GetString());
    // Also true when the octets already held this value and nothing was marked.
    return true;
}

bool AccessFloatingPoint::setString(const CString& text)
{
    return setNumberFromText(text, kAccessFloatingPointSource, "FLOAT");
}
