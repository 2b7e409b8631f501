#include "lpmconvertercat/strategies/ToAny.h"

#include <cmath>

#include "base/Conversion.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kToAnySource = "lpmconvertercat\\toany";
}

DLMS_Data* ToAny::makeDlmsData(const CString& value, const CString& typeName)
{
    const auto is = [&typeName](const char* name) { return typeName.CompareNoCase(name) == 0; };
    if (is("enum"))
        return createEnumeratedData(static_cast<BYTE>(stringToUInt8(value)));
    if (is("bool"))
        return createBooleanData(value != "0");
    if (is("int8"))
        return createInteger8Data(static_cast<std::int8_t>(stringToInt8(value)));
    if (is("uint8"))
        return createUnsigned8Data(static_cast<std::uint8_t>(stringToUInt8(value)));
    if (is("int16"))
        return createInteger16Data(static_cast<std::int16_t>(stringToInt16(value)));
    if (is("uint16"))
        return createUnsigned16Data(static_cast<std::uint16_t>(stringToUInt16(value)));
    if (is("int32"))
        return createInteger32Data(stringToInt(value));
    if (is("uint32"))
        return createUnsigned32Data(static_cast<std::uint32_t>(stringToLong(value)));
    if (is("int64"))
        return createInteger64Data(stringToInt64(value));
    if (is("uint64"))
        return createUnsigned64Data(stringToUInt64(value));
    if (is("OctetString")) {
        ByteArray bytes;
        hexStringToByteArray(value, bytes);
        return createOctetStringData(DLMS_OctetString(bytes));
    }
    if (is("VisibleString")) {
        ByteArray bytes;
        appendTextToByteArray(value, bytes);
        return createVisibleStringData(DLMS_VisibleString(bytes));
    }
    return nullptr;
}

MorivaAny* ToAny::anyPart() const
{
    MorivaAttribute* attribute = getAttributeAt(0);
    return attribute != nullptr ? dynamic_cast<MorivaAny*>(attribute->getValuePart()) : nullptr;
}

ElementAccessStrategy* ToAny::innerOn(MorivaPart* held)
{
    m_inner->clearBindings();
    if (held == nullptr) {
        strategyTrace::info(kToAnySource, __LINE__, "ANY: the access strategy is not supported without a value");
        return nullptr;
    }
    m_inner->addPart(held);
    return m_inner.get();
}

bool ToAny::writeData(MorivaAny* any, DLMS_Data* data, const CString& value)
{
    std::unique_ptr<DLMS_Data> owned(data);
    std::unique_ptr<MorivaPart> compare(MorivaPartFactory::createFromDlmsData(data, nullptr));
    MorivaPart* held = any->getValuePart();
    const bool changed = held == nullptr || compare == nullptr || held->isNotEqual(compare.get());
    any->setFromDlmsData(data);
    if (changed) {
        any->setTouched(true);
        any->setFlags(MorivaPartFlags::P_MODIFIED);
    }
    strategyTrace::info(kToAnySource, __LINE__, "ANY set function: created a Any of type: %s with value %s",
                        m_typeName.GetString(), value.GetString());
    return true;
}

bool ToAny::setString(const CString& text)
{
    MorivaAny* any = anyPart();
    if (any == nullptr) {
        strategyTrace::error(kToAnySource, __LINE__, "ANY set function: attribute isn't a Any");
        return false;
    }
    MorivaPart* held = any->getValuePart();
    if (isDummy()) {
        if (auto* visible = dynamic_cast<MorivaVisibleString*>(held)) {
            visible->setValue(text);
            strategyTrace::info(kToAnySource, __LINE__, "ANY set function: stored %s", text.GetString());
            return true;
        }
        if (auto* octets = dynamic_cast<MorivaOctetString*>(held)) {
            ByteArray bytes;
            hexStringToByteArray(text, bytes);
            octets->setValue(bytes);
            strategyTrace::info(kToAnySource, __LINE__, "ANY set function: stored %s", byteArrayToHexString(bytes).GetString());
            return true;
        }
        return false;
    }
    if (m_inner) {
        ElementAccessStrategy* inner = innerOn(held);
        return inner != nullptr && inner->setString(text);
    }
    CString value = text;
    if (m_prefixLength > 0)
        if (auto* visible = dynamic_cast<MorivaVisibleString*>(held))
            value = text.Left(m_prefixLength) + visible->getValue().Mid(m_prefixLength);
    DLMS_Data* data = makeDlmsData(value, m_typeName);
    if (data == nullptr) {
        strategyTrace::error(kToAnySource, __LINE__, "ANY set function: couldn't generate dlms data type : %s with value %s",
                             m_typeName.GetString(), value.GetString());
        return false;
    }
    return writeData(any, data, value);
}

bool ToAny::setNumber(double number)
{
    MorivaAny* any = anyPart();
    if (any == nullptr) {
        strategyTrace::error(kToAnySource, __LINE__, "ANY set function: attribute isn't a Any");
        return false;
    }
    if (isDummy()) {
        auto* held = dynamic_cast<MorivaNumValue*>(any->getValuePart());
        if (held == nullptr)
            return false;
        const std::uint64_t raw = OStrOperations::toRaw64(number);
        held->setValue64(static_cast<std::int64_t>(raw));
        strategyTrace::info(kToAnySource, __LINE__, "ANY set function: ANY was NumValue; set it to %d", static_cast<int>(raw));
        return true;
    }
    // Numbers are written as whole numbers where the type is integral, so
    // that 0 reads as false for "bool".
    const double whole = std::trunc(number);
    const CString value = whole == number ? int64ToString(static_cast<std::int64_t>(whole)) : doubleToString(number);
    DLMS_Data* data = m_inner ? nullptr : makeDlmsData(value, m_typeName);
    if (data == nullptr) {
        strategyTrace::error(kToAnySource, __LINE__, "ANY set function: couldn't generate dlms data type : %s with value %s",
                             m_typeName.GetString(), value.GetString());
        return false;
    }
    return writeData(any, data, value);
}

CString ToAny::getString(bool& ok)
{
    ok = false;
    MorivaAny* any = anyPart();
    if (any == nullptr)
        return CString();
    MorivaPart* held = any->getValuePart();
    if (m_inner) {
        ElementAccessStrategy* inner = innerOn(held);
        return inner != nullptr ? inner->getString(ok) : CString();
    }
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(held)) {
        ok = true;
        strategyTrace::info(kToAnySource, __LINE__, "ANY get function: part visible string value: %s",
                            visible->getValue().GetString());
        return visible->getValue();
    }
    if (auto* octets = dynamic_cast<MorivaOctetString*>(held)) {
        ok = true;
        const CString hex = byteArrayToHexString(octets->getValue());
        strategyTrace::info(kToAnySource, __LINE__, "ANY get function: part octet string value: %s", hex.GetString());
        return hex;
    }
    if (auto* int32 = dynamic_cast<MorivaInt32*>(held))
        ok = int32->getValue64() == -1;
    return CString();
}

long double ToAny::getNumber(bool& ok)
{
    ok = false;
    MorivaAny* any = anyPart();
    if (any == nullptr)
        return 0;
    MorivaPart* held = any->getValuePart();
    if (m_inner) {
        ElementAccessStrategy* inner = innerOn(held);
        if (inner == nullptr)
            return 0;
        const CString text = inner->getString(ok);
        const double value = convertToDouble(text, ok);
        return static_cast<long double>(static_cast<std::int64_t>(value));
    }
    auto* number = dynamic_cast<MorivaNumValue*>(held);
    if (number == nullptr)
        return 0;
    ok = true;
    const std::int64_t value = number->getValue64();
    strategyTrace::info(kToAnySource, __LINE__, "ANY get function: part NumValue: %lld (0x%llX)",
                        static_cast<long long>(value), static_cast<unsigned long long>(value));
    return static_cast<long double>(value);
}

void ToAny::setDefinedFlag(bool on)
{
    for (int i = 0; i < getAttributeCount(); ++i) {
        MorivaAny* any = anyPart();
        if (any == nullptr) {
            strategyTrace::error(kToAnySource, __LINE__, "ANY: attribute isn't a Any");
            continue;
        }
        any->setTouched(on);
    }
}

void ToAny::markDefined()
{
    setDefinedFlag(true);
}

void ToAny::clearDefined()
{
    setDefinedFlag(false);
}
