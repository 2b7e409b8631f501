/*
 * Keeps borrowed pointers to objects in insertion order and answers lookups by walking that list
 * from the front. The owner is consulted only for availability, and attribute values are reached
 * by name and checked for their type before use.
 */
#include "devicedescriptioncat/ObjectGroup.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

ObjectGroup::ObjectGroup(const CString& code, DD_Helper* owner) : m_code(code), m_owner(owner) {}

ObjectGroup::~ObjectGroup()
{
    m_objects.removeAll();
}

void ObjectGroup::addObject(MorivaObject* object)
{
    // The object must not be null and has to outlive its place in the group, because the loops
    // below dereference entries unchecked.
    m_objects.add(object);
}

MorivaObject* ObjectGroup::getObject(int index) const
{
    return index >= 0 && index < m_objects.getCount() ? m_objects.getAt(index) : nullptr;
}

CString ObjectGroup::getObjectNames(bool onlyAvailable) const
{
    CString names;
    for (int i = 0; i < m_objects.getCount(); ++i) {
        const CString name = m_objects.getAt(i)->getName();
        // Without an owner nothing counts as available, so the filtered result is empty.
        if (onlyAvailable && (m_owner == nullptr || !m_owner->objects().isObjectAvailable(name)))
            continue;
        // Testing the result rather than the index avoids stray commas: if REG01 is skipped, the
        // text starts with "REG02".
        if (!names.IsEmpty())
            names += ",";
        names += name;
    }
    return names;
}

MorivaObject* ObjectGroup::findByDynamicName(const CString& name) const
{
    for (int i = 0; i < m_objects.getCount(); ++i) {
        MorivaObject* object = m_objects.getAt(i);
        const MorivaAttribute* attribute = object->findAttribute("DynamicName");
        const auto* text =
            attribute != nullptr ? dynamic_cast<const MorivaVisibleString*>(attribute->getValuePart()) : nullptr;
        // Objects without the attribute, or whose value is not a visible string, are passed over.
        if (text != nullptr && text->getValue() == name)
            return object;
    }
    return nullptr;
}

MorivaNumValue* ObjectGroup::getStatePart(MorivaObject* object)
{
    // A null object is allowed and yields null.
    const MorivaAttribute* attribute = object != nullptr ? object->findAttribute("State") : nullptr;
    return attribute != nullptr ? dynamic_cast<MorivaNumValue*>(attribute->getValuePart()) : nullptr;
}
