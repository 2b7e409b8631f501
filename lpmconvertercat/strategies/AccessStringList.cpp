#include "lpmconvertercat/strategies/AccessStringList.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessStringListSource = "lpmconvertercat\\accessstringlist";

// The text of a visible string or the characters of an octet string, cut
// before the first "^".
bool readListText(const MorivaPart* part, CString& text)
{
    if (const auto* visible = dynamic_cast<const MorivaVisibleString*>(part))
        text = visible->getValue();
    else if (const auto* octets = dynamic_cast<const MorivaOctetString*>(part))
        text = byteArrayToText(octets->getValue());
    else
        return false;
    const int filler = text.Find('^');
    if (filler >= 0)
        text = text.Left(filler);
    return true;
}

} // namespace

AccessStringList::AccessStringList(std::int32_t index)
{
    m_byteIndex = index;
}

AccessStringList::AccessStringList(std::int32_t index, std::int32_t fixedLength)
    : m_padChar('^'), m_fixedLength(fixedLength)
{
    m_byteIndex = index;
}

long double AccessStringList::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessStringListSource, __LINE__, ok, strategyTrace::kNotImplementedShort);
}

bool AccessStringList::setNumber(double)
{
    return strategyTrace::refused(kAccessStringListSource, __LINE__, strategyTrace::kNotImplementedShort);
}

CString AccessStringList::getString(bool& ok)
{
    ok = true;
    CString text;
    if (!readListText(firstPart(), text)) {
        strategyTrace::error(kAccessStringListSource, __LINE__, "STR_LIST: get function: part isn't a MorivaVisibleString or MorivaOctetString");
        ok = false;
        return CString();
    }
    const StringList fields(text, "|", false);
    strategyTrace::info(kAccessStringListSource, __LINE__, "STR_LIST: read the string list: %s", text.GetString());
    if (m_byteIndex >= fields.getCount()) {
        strategyTrace::warning(kAccessStringListSource, __LINE__, "STR_LIST: string list index out of range");
        return CString();
    }
    const CString field = m_byteIndex < 0 ? CString() : fields.getAt(m_byteIndex);
    strategyTrace::info(kAccessStringListSource, __LINE__, "STR_LIST: extracted the sub string: %s", field.GetString());
    return field;
}

bool AccessStringList::setString(const CString& text)
{
    MorivaPart* part = firstPart();
    CString current;
    if (!readListText(part, current)) {
        strategyTrace::error(kAccessStringListSource, __LINE__, "STR_LIST: set function: part isn't a MorivaVisibleString");
        return false;
    }
    if (m_byteIndex < 0 || m_fixedLength > kMaxFixedLength) {
        strategyTrace::error(kAccessStringListSource, __LINE__, "STR_LIST: set function: invalid index %d or fixed length %d",
                             m_byteIndex, m_fixedLength);
        return false;
    }
    StringList fields(current, "|", false);
    CString joined = fields.replaceAndJoin(m_byteIndex, "|", text.Left(8));
    strategyTrace::info(kAccessStringListSource, __LINE__, "STR_LIST: initial string list: %s", current.GetString());
    strategyTrace::info(kAccessStringListSource, __LINE__, "STR_LIST: new string list: %s", joined.GetString());
    while (joined.GetLength() < m_fixedLength)
        joined += m_padChar;
    if (joined == current)
        return true;
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        visible->setValue(joined);
    } else if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        ByteArray bytes;
        appendTextToByteArray(joined, bytes);
        octets->setValue(bytes);
    }
    markChanged(part);
    return true;
}
