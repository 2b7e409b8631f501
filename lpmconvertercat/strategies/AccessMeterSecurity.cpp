#include "lpmconvertercat/strategies/AccessMeterSecurity.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

std::uint32_t AccessMeterSecurity::toPhysical(std::uint32_t logical) const
{
    std::uint32_t physical = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (logical & (1u << bit))
            physical |= 1u << m_layout[static_cast<std::size_t>(bit)];
    return physical;
}

std::uint32_t AccessMeterSecurity::toLogical(std::uint32_t physical) const
{
    std::uint32_t logical = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (physical & (1u << m_layout[static_cast<std::size_t>(bit)]))
            logical |= 1u << bit;
    if (m_extraBit >= 0 && (physical & (1u << m_extraBit)))
        logical |= 1u << 5;
    return logical;
}

long double AccessMeterSecurity::getNumber(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    if (part == nullptr) {
        strategyTrace::info(m_source, __LINE__, "%s get function: take value 1 for part == NULL", m_keyword);
        ok = true;
        return 1;
    }
    auto* value = dynamic_cast<MorivaInt32*>(part);
    if (value == nullptr) {
        strategyTrace::error(m_source, __LINE__, "%s get function: part isn't a MorivaNumValue", m_keyword);
        return 0;
    }
    const std::uint32_t logical = toLogical(static_cast<std::uint32_t>(value->getValue64()));
    strategyTrace::info(m_source, __LINE__, "%s get function: part Value: %ud (0x%uX)", m_keyword, logical, logical);
    ok = true;
    return logical;
}

bool AccessMeterSecurity::setNumber(double number)
{
    auto* value = dynamic_cast<MorivaInt32*>(firstPart());
    if (value == nullptr) {
        strategyTrace::error(m_source, __LINE__, "NUM set function: part isn't a MorivaNumValue, MorivaBool or MorivaEnum");
        return false;
    }
    const std::int64_t old = value->getValue64();
    const auto logical = static_cast<std::uint32_t>(OStrOperations::toRaw64(number) & 0xFF);
    const auto physical = static_cast<std::int64_t>(toPhysical(logical));
    value->setValue64(physical);
    if (value->getValue64() != physical) {
        value->setValue64(old);
        strategyTrace::error(m_source, __LINE__,
                             "%s set function: writing of part to NumValue faild (type missmatch or value out of range)",
                             m_keyword);
        return false;
    }
    if (physical != old) {
        markChanged(value);
        strategyTrace::info(m_source, __LINE__, "%s set function: ASW_Defined flag set", m_keyword);
    }
    strategyTrace::info(m_source, __LINE__, "%s set function: initial part NumValue: %lld (0x%llX)", m_keyword,
                        static_cast<long long>(old), static_cast<unsigned long long>(old));
    strategyTrace::info(m_source, __LINE__, "%s set function: new part NumValue: %lld (0x%llX)", m_keyword,
                        static_cast<long long>(physical), static_cast<unsigned long long>(physical));
    return true;
}

CString AccessMeterSecurity::getString(bool& ok)
{
    ok = false;
    auto* value = dynamic_cast<MorivaInt32*>(firstPart());
    if (value == nullptr) {
        strategyTrace::error(m_source, __LINE__,
                             "%s get String (conversion from NumValue to string) requires a MorivaInt32.", m_keyword);
        return CString();
    }
    const auto raw = static_cast<std::int32_t>(value->getValue64());
    strategyTrace::info(m_source, __LINE__, "%s get String gets the following NumValue: %d", m_keyword, raw);
    const CString text = int32ToString(raw);
    strategyTrace::info(m_source, __LINE__, "%s get String converted to the following string: \"%s\"", m_keyword,
                        text.GetString());
    ok = true;
    return text;
}

bool AccessMeterSecurity::setString(const CString& text)
{
    auto* value = dynamic_cast<MorivaInt32*>(firstPart());
    if (value == nullptr) {
        strategyTrace::error(m_source, __LINE__,
                             "%s set String (conversion from string to NumValue) requires a MorivaNumValue.", m_keyword);
        return false;
    }
    strategyTrace::info(m_source, __LINE__, "%s set String gets the following string: \"%s\"", m_keyword,
                        text.GetString());
    bool converted = false;
    const std::int32_t raw = convertToInt32(text, converted);
    if (!converted) {
        strategyTrace::error(m_source, __LINE__, "%s set String: couldn't convert the string to an INT64", m_keyword);
        return false;
    }
    const std::int64_t old = value->getValue64();
    strategyTrace::info(m_source, __LINE__, "%s set String: initial NumValue: %d", m_keyword, static_cast<int>(old));
    value->setValue64(raw);
    if (value->getValue64() != raw) {
        value->setValue64(old);
        strategyTrace::error(m_source, __LINE__,
                             "%s set String: couldn't write the value %d to the MorivaNumValue (Possible reason: Range overflow)",
                             m_keyword, raw);
        return false;
    }
    if (raw != old)
        markChanged(value);
    strategyTrace::info(m_source, __LINE__, "NUM set String: successfully wrote value %d to the MorivaNumValue.", raw);
    return true;
}
