#include "lpmconvertercat/strategies/AccessNumVal.h"

#include <cmath>

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

AccessNumVal::AccessNumVal(const Texts& texts, std::int32_t elementIndex) : m_texts(texts)
{
    m_elementIndex = elementIndex;
}

AccessNumVal::AccessNumVal(std::int32_t elementIndex) : AccessNumVal(kNumTexts, elementIndex) {}

AccessNumVal::AccessNumVal(const CString& options) : AccessNumVal(kNumTexts)
{
    m_options = options;
}

std::int64_t AccessNumVal::numericBits(double rounded) const
{
    auto bits = static_cast<std::int64_t>(OStrOperations::toRaw64(rounded));
    if (m_options == "INT8")
        bits = static_cast<std::int8_t>(bits & 0xFF);
    return bits;
}

MorivaPart* AccessNumVal::target(bool create)
{
    if (m_elementIndex < 0)
        return firstPart();
    MorivaAttribute* attribute = getAttributeAt(0);
    auto* array = attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
    if (array == nullptr || m_elementIndex >= MorivaArray::kMaxGrowIndex)
        return nullptr;
    if (m_elementIndex < array->getElementCount())
        return array->getElement(m_elementIndex);
    if (!create)
        return nullptr;
    MorivaPart* created = nullptr;
    const MorivaArray::AppendBatch batch(*array);
    for (int position = array->getElementCount(); position <= m_elementIndex; ++position) {
        created = array->createElement(attribute);
        if (created == nullptr)
            return nullptr;
        array->appendElement(created);
    }
    return created;
}

long double AccessNumVal::getNumber(bool& ok)
{
    ok = false;
    std::int64_t value = 0;
    MorivaPart* part = target(false);
    if (part == nullptr && m_elementIndex < 0) {
        strategyTrace::info(m_texts.source, __LINE__, "%s take value 1 for part == NULL", m_texts.getFunction);
        value = 1;
        ok = true;
    } else if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
        value = number->getValue64();
        strategyTrace::info(m_texts.source, __LINE__, "%s part NumValue: %lld (0x%llX)", m_texts.getFunction,
                            static_cast<long long>(value), static_cast<unsigned long long>(value));
        ok = true;
    } else if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        const CString text = visible->getValue();
        value = static_cast<std::int64_t>(m_options.Left(3) == "HEX" ? stringToUInt64(CString("0x") + text)
                                                                      : stringToUInt64(text));
        strategyTrace::info(m_texts.source, __LINE__, "%s part MorivaVisible: %d", m_texts.getFunction,
                            static_cast<int>(value));
        ok = true;
    } else {
        strategyTrace::error(m_texts.source, __LINE__, "%s part isn't a MorivaNumValue", m_texts.getFunction);
        return 0;
    }
    if (m_options == "LOG") {
        if (value <= 0) {
            strategyTrace::error(m_texts.source, __LINE__, "%s Argument for log10 must be > 0", m_texts.setFunction);
            return 0;
        }
        return static_cast<long double>(static_cast<std::int64_t>(std::ceil(std::log10(static_cast<double>(value)))));
    }
    return static_cast<long double>(value);
}

CString AccessNumVal::getString(bool& ok)
{
    ok = false;
    auto* number = dynamic_cast<MorivaNumValue*>(target(false));
    if (number == nullptr) {
        strategyTrace::error(m_texts.source, __LINE__,
                             "%s (conversion from NumValue to string) requires a MorivaNumValue.", m_texts.getString);
        return CString();
    }
    const std::int64_t value = number->getValue64();
    strategyTrace::info(m_texts.source, __LINE__, "%s gets the following NumValue: %d", m_texts.getString,
                        static_cast<int>(value));
    const CString text = int64ToString(value);
    strategyTrace::info(m_texts.source, __LINE__, "%s converted to the following string: \"%s\"", m_texts.getString,
                        text.GetString());
    ok = true;
    return text;
}

bool AccessNumVal::setNumber(double value)
{
    MorivaPart* part = target(true);
    if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
        const std::int64_t old = number->getValue64();
        const std::int64_t wanted = numericBits(OStrOperations::roundValue(value));
        number->setValue64(wanted);
        if (number->getValue64() != wanted) {
            // The part cannot hold it: leave it as it was.
            number->setValue64(old);
            strategyTrace::error(m_texts.source, __LINE__,
                                 "%s writing of part to NumValue faild (type missmatch or value out of range)",
                                 m_texts.setFunction);
            return false;
        }
        if (wanted != old) {
            markChanged(number);
            strategyTrace::info(m_texts.source, __LINE__, "%s ASW_Defined flag set", m_texts.setFunction);
        }
        strategyTrace::info(m_texts.source, __LINE__, "%s initial part NumValue: %lld (0x%llX)", m_texts.setFunction,
                            static_cast<long long>(old), static_cast<unsigned long long>(old));
        strategyTrace::info(m_texts.source, __LINE__, "%s new part NumValue: %lld (0x%llX)", m_texts.setFunction,
                            static_cast<long long>(wanted), static_cast<unsigned long long>(wanted));
        return true;
    }
    auto* visible = m_elementIndex < 0 ? dynamic_cast<MorivaVisibleString*>(part) : nullptr;
    if (visible != nullptr) {
        const CString old = visible->getValue();
        const std::uint64_t raw = OStrOperations::toRaw64(value);
        const CString text = m_options.Left(3) == "HEX" ? formatHexNumber(raw, stringToLong(m_options.Mid(3)), false)
                                                         : uint64ToString(raw);
        visible->setValue(text);
        if (visible->getValue() != text) {
            visible->setValue(old);
            strategyTrace::error(m_texts.source, __LINE__,
                                 "%s writing of part to MorivaVisibleString failed (type missmatch or value out of range)",
                                 m_texts.setFunction);
            return false;
        }
        if (text != old) {
            markChanged(visible);
            strategyTrace::info(m_texts.source, __LINE__, "%s ASW_Defined flag set", m_texts.setFunction);
        }
        strategyTrace::info(m_texts.source, __LINE__, "%s initial part MorivaVisibleString: %s", m_texts.setFunction,
                            old.GetString());
        strategyTrace::info(m_texts.source, __LINE__, "%s new physical part MorivaVisibleString: %s", m_texts.setFunction,
                            text.GetString());
        return true;
    }
    strategyTrace::error(m_texts.source, __LINE__,
                         "%s part isn't a MorivaNumValue, MorivaBool or MorivaEnum or MorivaVisibleString",
                         m_texts.setFunction);
    return false;
}

bool AccessNumVal::setString(const CString& text)
{
    auto* number = dynamic_cast<MorivaNumValue*>(target(false));
    if (number == nullptr) {
        strategyTrace::error(m_texts.source, __LINE__,
                             "%s (conversion from string to NumValue) requires a MorivaNumValue.", m_texts.setString);
        return false;
    }
    strategyTrace::info(m_texts.source, __LINE__, "%s gets the following string: \"%s\"", m_texts.setString,
                        text.GetString());
    bool converted = false;
    const std::int64_t value = convertToInt64(text, converted);
    if (!converted) {
        strategyTrace::error(m_texts.source, __LINE__, "%s: couldn't convert the string to an INT64", m_texts.setString);
        return false;
    }
    const std::int64_t old = number->getValue64();
    strategyTrace::info(m_texts.source, __LINE__, "%s: initial NumValue: %d", m_texts.setString, static_cast<int>(old));
    number->setValue64(value);
    if (number->getValue64() != value) {
        number->setValue64(old);
        strategyTrace::error(m_texts.source, __LINE__,
                             "%s: couldn't write the value %d to the MorivaNumValue (Possible reason: Range overflow)",
                             m_texts.setString, static_cast<int>(value));
        return false;
    }
    if (value != old)
        markChanged(number);
    strategyTrace::info(m_texts.source, __LINE__, "%s: successfully wrote value %d to the MorivaNumValue.",
                        m_texts.setString, static_cast<int>(value));
    return true;
}
