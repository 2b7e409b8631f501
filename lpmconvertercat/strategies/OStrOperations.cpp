#include "lpmconvertercat/strategies/OStrOperations.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "lpmconvertercat/strategies/ElementAccessStrategy.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

namespace {
constexpr const char* kOStrOperationsSource = "lpmconvertercat\\ostroperations";
}

std::uint64_t OStrOperations::readAsUInt64(const ByteArray& bytes)
{
    std::uint64_t value = 0;
    const std::size_t count = bytes.size() < 8 ? bytes.size() : 8;
    for (std::size_t i = count; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

void OStrOperations::writeAsUInt64(ByteArray& bytes, std::uint64_t value)
{
    const std::size_t count = bytes.size() < 8 ? bytes.size() : 8;
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<BYTE>(value & 0xFF);
        value >>= 8;
    }
}

std::uint64_t OStrOperations::oSgetAsUINT64(const ByteArray& bytes, int byteCount, int lastIndex)
{
    const int first = lastIndex - byteCount + 1;
    if (byteCount < 1 || byteCount > 8 || lastIndex < 0 || lastIndex >= static_cast<int>(bytes.size()) || first < 0) {
        strategyTrace::error(kOStrOperationsSource, __LINE__, "OStrOperations::oSgetAsUINT64: index (=%d) out of range", lastIndex);
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = lastIndex; i >= first; --i)
        value = (value << 8) | bytes[static_cast<std::size_t>(i)];
    return value;
}

void OStrOperations::oSsetAsUINT64(ByteArray& bytes, std::uint64_t value, int byteCount, int lastIndex)
{
    const int first = lastIndex - byteCount + 1;
    if (byteCount < 1 || byteCount > 8 || lastIndex < 0 || lastIndex >= static_cast<int>(bytes.size()) || first < 0) {
        strategyTrace::error(kOStrOperationsSource, __LINE__, "OStrOperations::oSsetAsUINT64: index (=%d) out of range", lastIndex);
        return;
    }
    for (int i = first; i <= lastIndex; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<BYTE>(value & 0xFF);
        value >>= 8;
    }
}

bool OStrOperations::equalsOctets(const ByteArray& a, const ByteArray& b)
{
    return a == b;
}

CString OStrOperations::dumpOctetString(const CString& prefix, const MorivaPart* part)
{
    std::ostringstream out;
    if (part != nullptr)
        part->writeValue(out);
    return prefix + CString(out.str().c_str());
}

namespace {

// Scales the magnitude into [limit/2, limit] by powers of two.
template <class Mantissa>
bool splitMantissa(double value, Mantissa& mantissa, std::int8_t& exponent, bool isSigned, bool toNearest,
                   double limit)
{
    mantissa = 0;
    exponent = 0;
    if (value == 0)
        return true;
    if ((value < 0 && !isSigned) || !std::isfinite(value))
        return false;
    double magnitude = std::fabs(value);
    int e = 0;
    const double half = std::floor(limit / 2);
    while (magnitude > limit) {
        magnitude /= 2;
        ++e;
    }
    while (magnitude < half) {
        magnitude *= 2;
        --e;
    }
    if (e < -128 || e > 127)
        return false;
    double rounded = toNearest ? std::floor(magnitude + 0.5) : std::floor(magnitude);
    if (rounded > limit)
        rounded = limit;
    auto bits = static_cast<Mantissa>(static_cast<std::uint64_t>(rounded));
    if (value < 0)
        bits = static_cast<Mantissa>(~bits + 1);
    mantissa = bits;
    exponent = static_cast<std::int8_t>(e);
    return true;
}

} // namespace

bool OStrOperations::splitToMantissa16(double value, std::uint16_t& mantissa, std::int8_t& exponent, bool isSigned,
                                       bool toNearest)
{
    return splitMantissa<std::uint16_t>(value, mantissa, exponent, isSigned, toNearest, isSigned ? 0x7FFF : 0xFFFF);
}

bool OStrOperations::splitToMantissa32(double value, std::uint32_t& mantissa, std::int8_t& exponent, bool isSigned)
{
    return splitMantissa<std::uint32_t>(value, mantissa, exponent, isSigned, false, isSigned ? 0x7FFFFFFF : 0xFFFFFFFF);
}

double OStrOperations::roundValue(double value)
{
    return std::round(value);
}

std::uint64_t OStrOperations::toRaw64(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t < 0) {
        if (t <= -9223372036854775808.0)
            return static_cast<std::uint64_t>(INT64_MIN);
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(t));
    }
    if (t >= 18446744073709551616.0)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(t);
}

bool OStrOperations::isHexText(const CString& text)
{
    const int length = text.GetLength();
    if (length % 2 != 0)
        return false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex)
            return false;
    }
    return true;
}

bool OStrOperations::getOctets(const MorivaPart* part, ByteArray& bytes, const char* source)
{
    const auto* octets = dynamic_cast<const MorivaOctetString*>(part);
    if (octets == nullptr) {
        strategyTrace::info(source, __LINE__, "getByteArray: part isn't a MorivaOctetString");
        return false;
    }
    bytes = octets->getValue();
    strategyTrace::info(source, __LINE__, "getByteArray: value: %s", byteArrayToHexString(bytes).GetString());
    return true;
}

bool OStrOperations::setOctets(MorivaPart* part, const ByteArray& bytes, const char* source)
{
    auto* octets = dynamic_cast<MorivaOctetString*>(part);
    if (octets == nullptr) {
        strategyTrace::info(source, __LINE__, "setByteArray: part isn't a MorivaOctetString");
        return false;
    }
    const ByteArray old = octets->getValue();
    strategyTrace::info(source, __LINE__, "setByteArray: initial value: %s", byteArrayToHexString(old).GetString());
    octets->setValue(bytes);
    if (!equalsOctets(octets->getValue(), old)) {
        ElementAccessStrategy::markChanged(octets);
        strategyTrace::info(source, __LINE__, "setByteArray: ASW_Defined flag set");
    }
    strategyTrace::info(source, __LINE__, "setByteArray: new value: %s", byteArrayToHexString(octets->getValue()).GetString());
    return true;
}
