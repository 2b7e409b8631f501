#include "viewmodelcat/generic/ValueModels.h"

#include <optional>

#include "base/BitTextToOctets.h"
#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

// --- NumValueModel

NumValueModel::NumValueModel(MorivaNumValue* part, const CString& specification) : m_part(part)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (fields.size() >= 2) {
        CString low;
        CString high;
        if (elementModels::splitRange(fields[1], low, high)) {
            m_rangeMin = stringToInt64(low);
            m_rangeMax = stringToInt64(high);
            m_hasRange = true;
        } else {
            m_textLimit = static_cast<std::uint16_t>(stringToUInt16(fields[1]));
        }
    }
    elementModels::observe(m_part, this);
}

NumValueModel::~NumValueModel() = default;

CString NumValueModel::getValueString() const
{
    if (!m_part)
        return CString();
    const CString value = dynamic_cast<const MorivaUInt64*>(m_part)
                              ? uint64ToString(static_cast<std::uint64_t>(m_part->getValue64()))
                              : int64ToString(m_part->getValue64());
    if (m_textLimit != 0)
        return valueText::join({value, uint16ToString(m_textLimit)});
    if (m_hasRange)
        return valueText::join({value, int64ToString(m_rangeMin) + ":" + int64ToString(m_rangeMax)});
    return value;
}

numberEntry::Range NumValueModel::typedRange() const
{
    const numberEntry::Range kind = m_part->numberRange();
    return m_hasRange ? kind.narrowedTo(m_rangeMin, m_rangeMax) : kind;
}

void NumValueModel::setValueString(const CString& text)
{
    if (text.IsEmpty() || !m_part) {
        notify();
        return;
    }
    if (const std::optional<std::int64_t> value = numberEntry::read(valueText::split(text)[0], typedRange()))
        m_part->setValue64(*value);
}

CString NumValueModel::refusalOfTyped(const CString& text) const
{
    return m_part ? numberEntry::refusal(text, typedRange()) : CString();
}

void NumValueModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// --- OSBitViewModel

OSBitViewModel::OSBitViewModel(MorivaOctetString* part, const CString& specification) : m_part(part)
{
    elementModels::observe(m_part, this);
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    if (m_part && fields.size() >= 2 && fields[1].Find(kInitialLengthKey) >= 0) {
        const std::vector<CString> pieces = splitSkippingEmpty(fields[1], '=');
        const std::int32_t length = pieces.size() > 1 ? stringToLong(pieces[1]) : 0;
        // Values read before the model was built stay.
        if (length > 0 && static_cast<size_t>(length) > m_part->getValue().size()) {
            ByteArray bytes = m_part->getValue();
            bytes.resize(static_cast<size_t>(length), 0);
            m_part->setValue(bytes);
        }
    }
    m_bitCount = static_cast<std::uint8_t>(getValueString().GetLength() % 256);
    setTitle(fields[0]);
    setEnumValues(specification, 2);

    CString widths = "0.5";
    if (m_bitCount > 0) {
        const int b = m_bitCount;
        const float x = 0.5f / static_cast<float>(b + b / 4);
        for (int g = 1; g <= b; ++g) {
            widths += "|";
            widths.AppendFormat("%f", static_cast<double>(g % 4 != 0 ? x : 2 * x));
        }
    }
    getPrintShape().set(6, widths, true, CString());
}

OSBitViewModel::~OSBitViewModel() = default;

CString OSBitViewModel::getValueString() const
{
    return m_part ? byteArrayToBitString(m_part->getValue()) : CString();
}

void OSBitViewModel::setValueString(const CString& text)
{
    if (!m_part)
        return;
    ByteArray bytes;
    bitTextToOctets(text, bytes);
    m_part->setValue(bytes);
}

void OSBitViewModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// --- HugeTextModel

HugeTextModel::HugeTextModel(MorivaVisibleString* part, const CString& specification) : m_part(part)
{
    setTitle(specification);
    setSpecTail(specification, 0);
    elementModels::observe(m_part, this);
    getPrintShape().set(5, CString(), false, CString());
}

HugeTextModel::~HugeTextModel() = default;

CString HugeTextModel::getValueString() const
{
    return m_part ? m_part->getValue() : CString();
}

void HugeTextModel::setValueString(const CString& text)
{
    if (m_part)
        m_part->setValue(text);
}

void HugeTextModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString HugeTextModel::printText() const
{
    CString text = getValueString();
    text.Replace("\r\n", "|=");
    return "|=" + text;
}

CString HugeTextModel::getExportText() const
{
    return elementModels::withoutTabs(printText());
}

// --- LogicalNameStringModel

LogicalNameStringModel::LogicalNameStringModel(MorivaVisibleString* part, const CString& specification)
    : m_part(part)
{
    setTitle(specification);
    elementModels::observe(m_part, this);
}

LogicalNameStringModel::~LogicalNameStringModel() = default;

CString LogicalNameStringModel::partText() const
{
    return m_part ? m_part->getValue() : CString();
}

CString LogicalNameStringModel::getValueString() const
{
    LogicalNameAnalyser analyser(partText());
    return analyser.getDefaultDescription();
}

void LogicalNameStringModel::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

CString LogicalNameStringModel::printText() const
{
    LogicalNameAnalyser analyser(partText());
    return "\t" + analyser.getCompactDescription(-2);
}

CString LogicalNameStringModel::getExportText() const
{
    return elementModels::withoutTabs(printText());
}
