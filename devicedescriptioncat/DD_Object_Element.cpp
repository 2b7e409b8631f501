#include "devicedescriptioncat/DD_Object_Element.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
template <class Part>
const Part* elementOf(MorivaPart* structure, const char* name)
{
    return structure != nullptr ? dynamic_cast<const Part*>(structure->findByPath(name)) : nullptr;
}
} // namespace

DD_Object_Element::DD_Object_Element(MorivaPart* structure)
{
    setBaseName(elementOf<MorivaInt16>(structure, "base_name"));
    setClassId(elementOf<MorivaUInt16>(structure, "class_id"));
    setVersion(elementOf<MorivaUInt8>(structure, "version"));
    setLogicalName(elementOf<MorivaOctetString>(structure, "LogicalName"));
}

DD_Object_Element::~DD_Object_Element() = default;

CString DD_Object_Element::getLogicalName() const
{
    return m_logicalName ? byteArrayToHexString(m_logicalName->getValue()) : CString();
}

void DD_Object_Element::setBaseName(const MorivaInt16* part)
{
    if (part != nullptr)
        m_baseName = part->getValue();
}

void DD_Object_Element::setClassId(const MorivaUInt16* part)
{
    if (part != nullptr)
        m_classId = part->getValue();
}

void DD_Object_Element::setVersion(const MorivaUInt8* part)
{
    if (part != nullptr)
        m_version = part->getValue();
}

void DD_Object_Element::setLogicalName(const MorivaOctetString* part)
{
    if (part == nullptr)
        return;
    // The copy is made before the held part goes: the part may be that one.
    auto copy = std::make_unique<MorivaOctetString>();
    copy->setValue(part->getValue());
    m_logicalName = std::move(copy);
}

DD_Object_Element_List::DD_Object_Element_List(MorivaArray* array)
{
    fill(array);
}

void DD_Object_Element_List::fill(MorivaArray* array)
{
    if (array == nullptr)
        return;
    for (int i = 0; i < array->getElementCount(); ++i)
        m_elements.add(new DD_Object_Element(array->getElement(i)));
}

DD_Object_Element* DD_Object_Element_List::getAt(int index) const
{
    return index >= 0 && index < m_elements.getCount() ? m_elements.getAt(index) : nullptr;
}
