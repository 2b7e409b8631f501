#include "lpmconvertercat/strategies/AccessMaskedIndexedOStr.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kAccessMaskedIndexedOStrSource = "lpmconvertercat\\accessmaskedindexedostr";
}

AccessMaskedIndexedOStr::AccessMaskedIndexedOStr(std::uint32_t maskLow, std::uint32_t maskHigh,
                                                 const CString& maskText, std::int32_t byteIndex)
{
    m_mask = (static_cast<std::uint64_t>(maskHigh) << 32) | maskLow;
    m_maskText = maskText;
    m_byteIndex = byteIndex;
}

long double AccessMaskedIndexedOStr::getNumber(bool& ok)
{
    ok = false;
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi get function: part isn't a MorivaOctetString");
        return 0;
    }
    strategyTrace::info(kAccessMaskedIndexedOStrSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("STR_NUMmi get function: fetched value: \t", octets).GetString());
    if (m_byteIndex < 0) {
        strategyTrace::error(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi get function: Index is negative: %d ", m_byteIndex);
        return 0;
    }
    bool valid = false;
    const int count = maskByteCount(valid);
    if (!valid || count < 1 || count > 8 || m_byteIndex < count - 1) {
        strategyTrace::error(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi get function: mask length out of range: %s ",
                             m_maskText.GetString());
        return 0;
    }
    const std::uint64_t bit = lowestMaskBit();
    if (bit == 0)
        return 0;
    const std::uint64_t raw = OStrOperations::oSgetAsUINT64(octets->getValue(), count, m_byteIndex);
    const std::uint64_t field = extractField(raw, bit);
    strategyTrace::info(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi get function:  extracted value: %lld, (0x%llX)",
                        static_cast<long long>(field), static_cast<unsigned long long>(field));
    ok = true;
    return static_cast<long double>(field);
}

CString AccessMaskedIndexedOStr::getString(bool& ok)
{
    return doubleToString(static_cast<double>(getNumber(ok)));
}

bool AccessMaskedIndexedOStr::setNumber(double value)
{
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi set function: physical part isn't a MorivaOctetString");
        return false;
    }
    const double rounded = OStrOperations::roundValue(value);
    const ByteArray initial = octets->getValue();
    ByteArray bytes = initial;
    strategyTrace::info(kAccessMaskedIndexedOStrSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("STR_NUMmi set function: Initial value: \t", octets).GetString());
    if (m_byteIndex < 0) {
        strategyTrace::error(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi set function: Index is negative: %d ", m_byteIndex);
        return false;
    }
    bool valid = false;
    const int count = maskByteCount(valid);
    if (!valid || count < 1 || count > 8 || m_byteIndex < count - 1 || m_byteIndex >= kMaxLength) {
        strategyTrace::error(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi set function: mask length out of range: %s ",
                             m_maskText.GetString());
        return false;
    }
    const std::uint64_t bit = lowestMaskBit();
    if (bit == 0)
        return false;
    if (static_cast<std::size_t>(m_byteIndex) >= bytes.size())
        bytes.resize(static_cast<std::size_t>(m_byteIndex) + 1, 0);
    const std::uint64_t old = OStrOperations::oSgetAsUINT64(bytes, count, m_byteIndex);
    const std::uint64_t wanted = insertField(OStrOperations::toRaw64(rounded), old, bit);
    OStrOperations::oSsetAsUINT64(bytes, wanted, count, m_byteIndex);
    octets->setValue(bytes);
    if (octets->getValue() != initial) {
        markChanged(octets);
        strategyTrace::info(kAccessMaskedIndexedOStrSource, __LINE__, "STR_NUMmi set function: ASW_Defined flag set");
    }
    strategyTrace::info(kAccessMaskedIndexedOStrSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("STR_NUMmi set function: New value: \t", octets).GetString());
    return true;
}

bool AccessMaskedIndexedOStr::setString(const CString& text)
{
    return setNumberFromText(text, kAccessMaskedIndexedOStrSource, "STR_NUMmi");
}
