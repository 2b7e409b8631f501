#include "lpmconvertercat/strategies/AccessMaskedOStr.h"

#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kAccessMaskedOStrSource = "lpmconvertercat\\accessmaskedostr";
}

AccessMaskedOStr::AccessMaskedOStr(std::uint32_t maskLow, std::uint32_t maskHigh, const CString& maskText)
{
    m_mask = (static_cast<std::uint64_t>(maskHigh) << 32) | maskLow;
    m_maskText = maskText;
}

long double AccessMaskedOStr::getNumber(bool& ok)
{
    ok = false;
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessMaskedOStrSource, __LINE__, "STR_NUMm get function: part isn't a MorivaOctetString");
        return 0;
    }
    strategyTrace::info(kAccessMaskedOStrSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("STR_NUMm get function: fetched value: \t", octets).GetString());
    const std::uint64_t bit = lowestMaskBit();
    if (bit == 0)
        return 0;
    const std::uint64_t field = extractField(OStrOperations::readAsUInt64(octets->getValue()), bit);
    strategyTrace::info(kAccessMaskedOStrSource, __LINE__, "STR_NUMm get function:  extracted value: %lld, (0x%llX)",
                        static_cast<long long>(field), static_cast<unsigned long long>(field));
    ok = true;
    return static_cast<long double>(field);
}

CString AccessMaskedOStr::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccessMaskedOStrSource, __LINE__, ok);
}

bool AccessMaskedOStr::setString(const CString&)
{
    return strategyTrace::refused(kAccessMaskedOStrSource, __LINE__);
}

bool AccessMaskedOStr::setNumber(double value)
{
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessMaskedOStrSource, __LINE__, "STR_NUMm set function: physical part isn't a MorivaOctetString");
        return false;
    }
    ByteArray bytes = octets->getValue();
    strategyTrace::info(kAccessMaskedOStrSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("STR_NUMm set function: Initial value: \t", octets).GetString());
    bool valid = false;
    const int count = maskByteCount(valid);
    if (!valid || count != static_cast<int>(bytes.size())) {
        strategyTrace::error(kAccessMaskedOStrSource, __LINE__,
                             "STR_NUMm set function: mask length isn't equal to the length of the MorivaOctetString %s: ",
                             m_maskText.GetString());
        return false;
    }
    const std::uint64_t bit = lowestMaskBit();
    if (bit == 0)
        return false;
    const std::uint64_t old = OStrOperations::readAsUInt64(bytes);
    const std::uint64_t wanted = insertField(OStrOperations::toRaw64(value), old, bit);
    OStrOperations::writeAsUInt64(bytes, wanted);
    octets->setValue(bytes);
    if (wanted != old) {
        markChanged(octets);
        strategyTrace::info(kAccessMaskedOStrSource, __LINE__, "STR_NUMm set function: ASW_Defined flag set");
    }
    strategyTrace::info(kAccessMaskedOStrSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("STR_NUMm set function: New value: \t", octets).GetString());
    return true;
}
