#include "lpmconvertercat/strategies/AccessOStrText.h"

#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kAccessOStrTextSource = "lpmconvertercat\\accessostrtext";
}

long double AccessOStrText::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessOStrTextSource, __LINE__, ok);
}

bool AccessOStrText::setNumber(double)
{
    return strategyTrace::refused(kAccessOStrTextSource, __LINE__);
}

CString AccessOStrText::getString(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    if (auto* array = dynamic_cast<MorivaArray*>(part))
        part = array->getElementCount() > 0 ? array->getElement(0) : nullptr;
    const bool password = isPasswordMode();
    auto* octets = dynamic_cast<MorivaOctetString*>(part);
    auto* visible = dynamic_cast<MorivaVisibleString*>(part);
    auto* number = dynamic_cast<MorivaNumValue*>(part);
    if ((octets || visible || number) && password) {
        // A secret is never given out for display, whatever holds it.
        strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR get function: password mode: the text is always empty");
        ok = true;
        return CString();
    }
    if (octets != nullptr) {
        ByteArray bytes = octets->getValue();
        if (!m_suffix.IsEmpty()) {
            const std::size_t n = static_cast<std::size_t>(m_suffix.GetLength() / 2);
            if (bytes.size() >= n)
                bytes.resize(bytes.size() - n);
        }
        const CString text = byteArrayToText(bytes);
        strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR get function: read \"%s\" from octet string %s", text.GetString(),
                            byteArrayToHexString(octets->getValue()).GetString());
        ok = true;
        return text;
    }
    if (visible != nullptr) {
        const CString text = visible->getValue();
        strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR get function: read \"%s\" from visible string", text.GetString());
        ok = true;
        return text;
    }
    if (number != nullptr) {
        const CString text = uint64ToString(static_cast<std::uint64_t>(number->getValue64()));
        strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR get function: read %s from numeric part", text.GetString());
        ok = true;
        return text;
    }
    strategyTrace::info(kAccessOStrTextSource, __LINE__,
                        "STR get function: part isn't a MorivaOctetString or a MorivaVisibleString or MorivaNumValue");
    return CString();
}

bool AccessOStrText::setString(const CString& text)
{
    MorivaPart* part = firstPart();
    const bool password = isPasswordMode();
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        const ByteArray old = octets->getValue();
        if (!password)
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: initial value: %s",
                                byteArrayToHexString(old).GetString());
        ByteArray bytes;
        appendTextToByteArray(text, bytes);
        if (!m_suffix.IsEmpty()) {
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: appended suffix: %s", m_suffix.GetString());
            ByteArray suffix;
            hexStringToByteArray(m_suffix, suffix);
            bytes.insert(bytes.end(), suffix.begin(), suffix.end());
        }
        const ByteArray compare = bytes;
        if (m_fixedLength > 0)
            bytes.resize(static_cast<std::size_t>(m_fixedLength), m_fillByte);
        if (!password) {
            if (!OStrOperations::equalsOctets(compare, old)) {
                markChanged(octets);
                strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: ASW_Defined flag set");
            }
        } else if (text.IsEmpty()) {
            octets->setTouched(false);
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: empty password: ASW_Defined flag not set");
        } else {
            markChanged(octets);
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: password written: ASW_Defined flag set");
        }
        octets->setValue(bytes);
        if (!password)
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: new value: %s",
                                byteArrayToHexString(octets->getValue()).GetString());
        return true;
    }
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        const CString old = visible->getValue();
        if (!password)
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: initial text: %s", old.GetString());
        if (text != old) {
            markChanged(visible);
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: ASW_Defined flag set");
        }
        visible->setValue(text);
        if (!password)
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: new text: %s", visible->getValue().GetString());
        return true;
    }
    if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
        bool converted = false;
        const std::uint64_t value = convertToUInt64(text, converted);
        if (!converted) {
            strategyTrace::error(kAccessOStrTextSource, __LINE__, "STR set function: StringValue isn't a NumValue");
            return false;
        }
        const std::int64_t old = number->getValue64();
        const auto wanted = static_cast<std::int64_t>(value);
        number->setValue64(wanted);
        if (number->getValue64() != wanted) {
            // The part cannot hold it: leave it as it was.
            number->setValue64(old);
            strategyTrace::error(kAccessOStrTextSource, __LINE__, "STR set function: value out of the part's range");
            return false;
        }
        if (wanted != old) {
            markChanged(number);
            strategyTrace::info(kAccessOStrTextSource, __LINE__, "STR set function: ASW_Defined flag set");
        }
        return true;
    }
    strategyTrace::error(kAccessOStrTextSource, __LINE__, "STR set function: part isn't a MorivaOctetString");
    return false;
}

bool AccessOStrText::getByteArray(ByteArray& bytes) const
{
    return OStrOperations::getOctets(firstPart(), bytes, kAccessOStrTextSource);
}

bool AccessOStrText::setByteArray(const ByteArray& bytes)
{
    return OStrOperations::setOctets(firstPart(), bytes, kAccessOStrTextSource);
}
