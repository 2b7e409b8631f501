#include "viewmodelcat/generic/TypedNumericModels.h"

#include <optional>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "viewmodelcat/generic/ElementModelSupport.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"

template <class Part>
TypedNumericModel<Part>::TypedNumericModel(Part* part, const CString& specification) : m_part(part)
{
    const std::vector<CString> fields = splitKeepingEmpty(specification, '|');
    setTitle(fields[0]);
    if (fields.size() >= 2)
        m_maxTextLength = static_cast<std::uint16_t>(stringToUInt16(fields[1]));
    elementModels::observe(m_part, this);
}

template <class Part>
TypedNumericModel<Part>::~TypedNumericModel() = default;

template <class Part>
CString TypedNumericModel<Part>::getValueString() const
{
    if (!m_part)
        return CString();
    if (m_maxTextLength == 0)
        return valueText();
    return valueText::join({valueText(), uint16ToString(m_maxTextLength)});
}

template <class Part>
void TypedNumericModel<Part>::setValueString(const CString& text)
{
    if (text.IsEmpty() || !m_part) {
        notify();
        return;
    }
    // A text that is no number of the part's kind changes nothing.
    if (const std::optional<std::int64_t> value = numberEntry::read(valueText::split(text)[0], m_part->numberRange()))
        m_part->setValue64(*value);
}

template <class Part>
CString TypedNumericModel<Part>::refusalOfTyped(const CString& text) const
{
    return m_part ? numberEntry::refusal(text, m_part->numberRange()) : CString();
}

template <class Part>
void TypedNumericModel<Part>::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// The display conversion of each width.
template <>
CString TypedNumericModel<MorivaInt8>::valueText() const
{
    return int32ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaInt16>::valueText() const
{
    return int32ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaInt32>::valueText() const
{
    return int32ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaInt64>::valueText() const
{
    return int64ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaUInt8>::valueText() const
{
    return uint8ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaUInt16>::valueText() const
{
    return uint16ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaUInt32>::valueText() const
{
    return uint32ToString(m_part->getValue());
}
template <>
CString TypedNumericModel<MorivaUInt64>::valueText() const
{
    return uint64ToString(m_part->getValue());
}

template class TypedNumericModel<MorivaInt8>;
template class TypedNumericModel<MorivaInt16>;
template class TypedNumericModel<MorivaInt32>;
template class TypedNumericModel<MorivaInt64>;
template class TypedNumericModel<MorivaUInt8>;
template class TypedNumericModel<MorivaUInt16>;
template class TypedNumericModel<MorivaUInt32>;
template class TypedNumericModel<MorivaUInt64>;
