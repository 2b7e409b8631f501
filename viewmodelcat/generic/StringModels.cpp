#include "viewmodelcat/generic/StringModels.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

// The value first, then the hint when it is not 0.
CString withLengthHint(const CString& value, std::uint16_t hint)
{
    if (hint == 0)
        return valueText::join({value});
    return valueText::join({value, uint16ToString(hint)});
}

CString quotedWithLength(const CString& title, std::uint16_t length)
{
    CString text = "\"" + title;
    if (length != 0)
        text += "|" + uint16ToString(length);
    return text + "\"";
}

} // namespace

// --- OctetStringModel

OctetStringModel::OctetStringModel(MorivaOctetString* part, const CString& specification) : m_part(part)
{
    setTitle(specification);
    elementModels::observe(m_part, this);
}

OctetStringModel::~OctetStringModel() = default;

CString OctetStringModel::getValueString() const
{
    return m_part ? byteArrayToHexString(m_part->getValue()) : CString();
}

void OctetStringModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    // A text of other characters leaves the octets as they are.
    if (const std::optional<ByteArray> octets = numberEntry::readOctets(valueText::split(text)[0]))
        m_part->setValue(*octets);
}

CString OctetStringModel::refusalOfTyped(const CString& text) const
{
    return numberEntry::octetsRefusal(text);
}

void OctetStringModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// --- TextOctetStringModel

TextOctetStringModel::TextOctetStringModel(MorivaOctetString* part, const CString& specification) : m_part(part)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (fields.size() >= 2)
        m_maxTextLength = static_cast<std::uint16_t>(stringToUInt16(fields[1]));
    elementModels::observe(m_part, this);
}

TextOctetStringModel::~TextOctetStringModel() = default;

CString TextOctetStringModel::text() const
{
    return m_part ? byteArrayToText(m_part->getValue()) : CString();
}

CString TextOctetStringModel::getValueString() const
{
    return withLengthHint(text(), m_maxTextLength);
}

void TextOctetStringModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    ByteArray bytes;
    appendTextToByteArray(valueText::split(text)[0], bytes);
    m_part->setValue(bytes);
}

void TextOctetStringModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString TextOctetStringModel::quotedTitle() const
{
    return quotedWithLength(title(), m_maxTextLength);
}

CString TextOctetStringModel::printText() const
{
    return "\t" + text();
}

CString TextOctetStringModel::getExportText() const
{
    return text();
}

// --- VisibleStringModel

VisibleStringModel::VisibleStringModel(MorivaVisibleString* part, const CString& specification, bool hexText)
    : m_part(part), m_hexText(hexText)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (fields.size() >= 2) {
        CString low;
        CString high;
        if (elementModels::splitRange(fields[1], low, high)) {
            m_rangeMin = stringToDouble(low);
            m_rangeMax = stringToDouble(high);
            m_hasRange = true;
        } else {
            m_maxTextLength = static_cast<std::uint16_t>(stringToUInt16(fields[1]));
        }
    }
    elementModels::observe(m_part, this);
}

VisibleStringModel::~VisibleStringModel() = default;

CString VisibleStringModel::shownText() const
{
    if (!m_part)
        return CString();
    const CString text = m_part->getValue();
    if (!m_hexText)
        return text;
    for (char c : text.str())
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ',')
            return text;
    return elementModels::hexToText(text);
}

CString VisibleStringModel::getValueString() const
{
    if (m_maxTextLength != 0)
        return withLengthHint(shownText(), m_maxTextLength);
    if (m_hasRange)
        return valueText::join({shownText(), doubleToString(m_rangeMin) + ":" + doubleToString(m_rangeMax)});
    return valueText::join({shownText()});
}

void VisibleStringModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    const CString field = valueText::split(text)[0];
    if (m_hasRange && !numberEntry::readReal(field, m_rangeMin, m_rangeMax))
        return;
    m_part->setValue(m_hexText ? elementModels::textToHex(field) : field);
}

CString VisibleStringModel::refusalOfTyped(const CString& text) const
{
    return m_hasRange ? numberEntry::realRefusal(text, m_rangeMin, m_rangeMax) : CString();
}

void VisibleStringModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString VisibleStringModel::quotedTitle() const
{
    return quotedWithLength(title(), m_maxTextLength);
}

CString VisibleStringModel::printText() const
{
    return "\t" + shownText();
}

CString VisibleStringModel::getExportText() const
{
    return elementModels::withoutTabs(printText());
}

// --- VisibleStringHexModel

VisibleStringHexModel::VisibleStringHexModel(MorivaVisibleString* part, const CString& specification)
    : m_part(part)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (fields.size() >= 2)
        m_byteCount = static_cast<std::uint16_t>(stringToUInt16(fields[1]));
    elementModels::observe(m_part, this);
}

VisibleStringHexModel::~VisibleStringHexModel() = default;

CString VisibleStringHexModel::hexText() const
{
    return m_part ? elementModels::textToHex(m_part->getValue()) : CString();
}

CString VisibleStringHexModel::getValueString() const
{
    return withLengthHint(hexText(), static_cast<std::uint16_t>(2 * m_byteCount));
}

void VisibleStringHexModel::setValueString(const CString& text)
{
    const CString field = valueText::split(text)[0];
    if (!m_part || !refusalOfTyped(field).IsEmpty())
        return;
    if (const std::optional<ByteArray> octets = numberEntry::readOctets(field))
        m_part->setValue(byteArrayToText(*octets));
}

CString VisibleStringHexModel::refusalOfTyped(const CString& text) const
{
    // The byte count is the most the text holds.
    const CString refusal = numberEntry::octetsRefusal(text, m_byteCount != 0 ? m_byteCount : -1);
    if (!refusal.IsEmpty())
        return refusal;
    // A text ends at its first zero octet: what came after would be lost.
    const std::optional<ByteArray> octets = numberEntry::readOctets(text);
    if (octets && std::find(octets->begin(), octets->end(), BYTE{0}) != octets->end())
        return numberEntry::refusalWords(kZeroOctetTextId,
                                         "\"%s\" is not taken: a text holds no octet 00, which would end it.",
                                         {numberEntry::namedTyped(text)});
    return CString();
}

void VisibleStringHexModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString VisibleStringHexModel::quotedTitle() const
{
    return quotedWithLength(title(), m_byteCount);
}

CString VisibleStringHexModel::printText() const
{
    return "\t" + hexText();
}

CString VisibleStringHexModel::getExportText() const
{
    return hexText();
}
