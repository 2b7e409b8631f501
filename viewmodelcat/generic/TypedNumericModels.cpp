#include "viewmodelcat/generic/TypedNumericModels.h"

#include "base/Conversion.h"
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
    store(valueText::split(text)[0]);
}

template <class Part>
void TypedNumericModel<Part>::collectParts(ModelInfo& info) const
{
    elementModels::addPart(info, m_part);
}

// Display and reading conversion of each width.
template <>
CString TypedNumericModel<MorivaInt8>::valueText() const
{
    return int32ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaInt8>::store(const CString& field)
{
    m_part->setValue(static_cast<std::int8_t>(stringToInt8(field)));
}
template <>
CString TypedNumericModel<MorivaInt16>::valueText() const
{
    return int32ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaInt16>::store(const CString& field)
{
    m_part->setValue(static_cast<std::int16_t>(stringToInt16(field)));
}
template <>
CString TypedNumericModel<MorivaInt32>::valueText() const
{
    return int32ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaInt32>::store(const CString& field)
{
    m_part->setValue(stringToInt(field));
}
template <>
CString TypedNumericModel<MorivaInt64>::valueText() const
{
    return int64ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaInt64>::store(const CString& field)
{
    m_part->setValue(stringToInt64(field));
}
template <>
CString TypedNumericModel<MorivaUInt8>::valueText() const
{
    return uint8ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaUInt8>::store(const CString& field)
{
    m_part->setValue(static_cast<std::uint8_t>(stringToUInt8(field)));
}
template <>
CString TypedNumericModel<MorivaUInt16>::valueText() const
{
    return uint16ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaUInt16>::store(const CString& field)
{
    m_part->setValue(static_cast<std::uint16_t>(stringToUInt16(field)));
}
template <>
CString TypedNumericModel<MorivaUInt32>::valueText() const
{
    return uint32ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaUInt32>::store(const CString& field)
{
    m_part->setValue(static_cast<std::uint32_t>(stringToLong(field)));
}
template <>
CString TypedNumericModel<MorivaUInt64>::valueText() const
{
    return uint64ToString(m_part->getValue());
}
template <>
void TypedNumericModel<MorivaUInt64>::store(const CString& field)
{
    m_part->setValue(stringToUInt64(field));
}

template class TypedNumericModel<MorivaInt8>;
template class TypedNumericModel<MorivaInt16>;
template class TypedNumericModel<MorivaInt32>;
template class TypedNumericModel<MorivaInt64>;
template class TypedNumericModel<MorivaUInt8>;
template class TypedNumericModel<MorivaUInt16>;
template class TypedNumericModel<MorivaUInt32>;
template class TypedNumericModel<MorivaUInt64>;
