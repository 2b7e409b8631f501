#include "lpmconvertercat/strategies/AccessOStrNumber.h"

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessOStrNumberSource = "lpmconvertercat\\accessostrnumber";

// An empty text reads as 0; anything else must be wholly a number.
bool readNumber(CString text, double& value)
{
    text.Trim();
    if (text.IsEmpty()) {
        value = 0;
        return true;
    }
    bool converted = false;
    value = convertToDouble(text, converted);
    return converted;
}

} // namespace

AccessOStrNumber::AccessOStrNumber(const CString& precision) : m_precisionText(precision)
{
    bool converted = false;
    const std::uint8_t digits = convertToUInt8(precision, converted);
    if (converted)
        m_precision = digits;
}

CString AccessOStrNumber::formatValue(double value) const
{
    CString text;
    // The precision is a number here: no text from a file is a format.
    if (m_precision < 0 || !textFormat::format(text, "%.*f", {m_precision, value}))
        return CString();
    return text;
}

long double AccessOStrNumber::getNumber(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    if (part == nullptr) {
        strategyTrace::info(kAccessOStrNumberSource, __LINE__, "REAL get function: take value 1 for logical part == NULL");
        ok = true;
        return 1;
    }
    double value = 0;
    CString text;
    const char* from = nullptr;
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        text = byteArrayToText(octets->getValue());
        from = "MorivaOctetString";
    } else if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        text = visible->getValue();
        from = "MorivaVisibleString";
    } else {
        strategyTrace::error(kAccessOStrNumberSource, __LINE__, "REAL get function: part isn't a MorivaOctetString or a MorivaVisibleString");
        return 0;
    }
    if (!readNumber(text, value)) {
        strategyTrace::error(kAccessOStrNumberSource, __LINE__, "REAL get function: %s holds no number: %s", from, text.GetString());
        return 0;
    }
    strategyTrace::info(kAccessOStrNumberSource, __LINE__, "REAL get function: read from %s: %lf", from, value);
    ok = true;
    return value;
}

CString AccessOStrNumber::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccessOStrNumberSource, __LINE__, ok);
}

bool AccessOStrNumber::setString(const CString&)
{
    return strategyTrace::refused(kAccessOStrNumberSource, __LINE__);
}

bool AccessOStrNumber::setNumber(double value)
{
    MorivaPart* part = firstPart();
    auto* octets = dynamic_cast<MorivaOctetString*>(part);
    auto* visible = dynamic_cast<MorivaVisibleString*>(part);
    if (octets == nullptr && visible == nullptr) {
        strategyTrace::error(kAccessOStrNumberSource, __LINE__, "REAL set function: part isn't a MorivaOctetString or a MorivaVisibleString");
        return false;
    }
    if (!hasValidPrecision()) {
        strategyTrace::error(kAccessOStrNumberSource, __LINE__, "REAL set function: bad precision: %s", m_precisionText.GetString());
        return false;
    }
    const CString text = formatValue(value);
    if (octets != nullptr) {
        const CString old = byteArrayToText(octets->getValue());
        ByteArray bytes;
        appendTextToByteArray(text, bytes);
        octets->setValue(bytes);
        if (old != text)
            markChanged(octets);
        strategyTrace::info(kAccessOStrNumberSource, __LINE__, "REAL set function: wrote number: %s (hex code: %s)", text.GetString(),
                            octets->getTypedTextValue().GetString());
        return true;
    }
    const CString old = visible->getValue();
    visible->setValue(text);
    if (old != visible->getValue())
        markChanged(visible);
    strategyTrace::info(kAccessOStrNumberSource, __LINE__, "REAL set function: wrote number: %s to visible string",
                        visible->getValue().GetString());
    return true;
}
