#include "lpmconvertercat/strategies/AccessMaskedUint.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {
constexpr const char* kAccessMaskedUintSource = "lpmconvertercat\\accessmaskeduint";
}

AccessMaskedUint::AccessMaskedUint(std::uint32_t maskLow, std::uint32_t maskHigh)
{
    m_mask = (static_cast<std::uint64_t>(maskHigh) << 32) | maskLow;
}

long double AccessMaskedUint::getNumber(bool& ok)
{
    ok = false;
    auto* number = dynamic_cast<MorivaNumValue*>(firstPart());
    if (number == nullptr) {
        strategyTrace::error(kAccessMaskedUintSource, __LINE__, "UINTm get function: logical part isn't a MorivaNumValue or MorivaEnum");
        return 0;
    }
    const std::uint64_t bit = lowestMaskBit();
    if (bit == 0)
        return 0;
    const auto value = static_cast<std::uint64_t>(number->getValue64());
    strategyTrace::info(kAccessMaskedUintSource, __LINE__, "UINTm get function:  read logical value from NumValue: %lld, (0x%llX)",
                        static_cast<long long>(value), static_cast<unsigned long long>(value));
    const std::uint64_t field = extractField(value, bit);
    strategyTrace::info(kAccessMaskedUintSource, __LINE__, "UINTm get function:  extracted value: %lld, (0x%llX)",
                        static_cast<long long>(field), static_cast<unsigned long long>(field));
    ok = true;
    return static_cast<long double>(field);
}

CString AccessMaskedUint::getString(bool& ok)
{
    const long double value = getNumber(ok);
    if (!ok)
        return strategyTrace::refusedString(kAccessMaskedUintSource, __LINE__, ok);
    return doubleToString(static_cast<double>(value));
}

bool AccessMaskedUint::setNumber(double value)
{
    auto* number = dynamic_cast<MorivaNumValue*>(firstPart());
    if (number == nullptr) {
        strategyTrace::error(kAccessMaskedUintSource, __LINE__, "UINTm set function: physical part isn't a MorivaNumValue or MorivaEnum");
        return false;
    }
    const std::uint64_t bit = lowestMaskBit();
    if (bit == 0)
        return false;
    const auto old = static_cast<std::uint64_t>(number->getValue64());
    const std::uint64_t n = OStrOperations::toRaw64(OStrOperations::roundValue(value));
    const std::uint64_t wanted = insertField(n, old, bit);
    number->setValue64(static_cast<std::int64_t>(wanted));
    if (static_cast<std::uint64_t>(number->getValue64()) != wanted) {
        number->setValue64(static_cast<std::int64_t>(old));
        strategyTrace::error(kAccessMaskedUintSource, __LINE__, "UINTm set function: Writing of MorivaNumValue faild (value out of range ?)");
        return false;
    }
    if (wanted != old)
        markChanged(number);
    strategyTrace::info(kAccessMaskedUintSource, __LINE__, "UINTm set function: Initial physical part NumValue: 0x%llX",
                        static_cast<unsigned long long>(old));
    strategyTrace::info(kAccessMaskedUintSource, __LINE__, "UINTm set function:     New physical part NumValue: 0x%llX",
                        static_cast<unsigned long long>(wanted));
    return true;
}

bool AccessMaskedUint::setString(const CString& text)
{
    return setNumberFromText(text, kAccessMaskedUintSource, "UINTm");
}
