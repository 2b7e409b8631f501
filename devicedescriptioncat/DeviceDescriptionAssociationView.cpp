// A description built from what the meter reports: the object list of its
// current association.
#include <memory>

#include "base/SafeFileName.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_SubTypeHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

namespace {
constexpr WORD kAssociationLnClass = 15;
constexpr WORD kAssociationSnClass = 12;
const ByteArray kAssociationLogicalName{0x00, 0x00, 0x28, 0x00, 0x00, 0xFF};

CString flagText(bool value) { return value ? "true" : "false"; }

constexpr int kObjectListIndex = 1; // attribute 2
} // namespace

bool DeviceDescription::isCurrentObjectList(const MorivaObject& object, int attributeIndex) const
{
    if (attributeIndex != kObjectListIndex)
        return false;
    if (object.getClassId() == kAssociationSnClass)
        return object.getShortName() == m_associationShortName;
    if (object.getClassId() != kAssociationLnClass)
        return false;
    const MorivaAttribute* name = object.findAttribute("LogicalName");
    const auto* octets = name != nullptr ? dynamic_cast<const MorivaOctetString*>(name->getValuePart()) : nullptr;
    return octets != nullptr && octets->getValue() == kAssociationLogicalName;
}

bool DeviceDescription::setNameFromMeter(const CString& name)
{
    if (!isSafeFileNameText(name)) {
        setError(DDError::kWrongData, SEVERITY_ERROR, name);
        return false;
    }
    m_name = name;
    return true;
}

bool DeviceDescription::createFromAssociationView(DLMS_Interface* interface, DD_ObjectsFilter* filter,
                                                  bool manufacturerSpecific)
{
    resetError();
    clearObjects();
    m_elementList.removeAll();
    m_tracer.trace("Begin create device description from dlms Association View (Vostel=" +
                   flagText(manufacturerSpecific) + ")");
    m_manufacturerSpecific = manufacturerSpecific ? 1 : 0;
    if (interface == nullptr)
        return true;
    if (!interface->hasError() && !interface->isInitiated()) {
        m_tracer.trace("Initialise dlms connection");
        interface->connect();
    }

    std::unique_ptr<MorivaObject> association;
    if (!interface->hasError())
        association = makeCurrentAssociation(*interface);

    // The list as the meter sent it: the current association's own
    // version, which codes its access modes, is known only from the list.
    std::unique_ptr<DLMS_Data> sent;
    if (association && !association->hasError()) {
        m_tracer.trace("load dlms Association View");
        MorivaArray* array = readObjectList(*association, interface, sent);
        if (!association->hasError() && !hasError() && array != nullptr) {
            const int count = array->getChildCount();
            m_tracer.trace("Read dlms SubTypeIds of the " + int64ToString(count) + " Objects in dlms Association View");
            m_elementList.fill(array);
            DD_SubTypeHandler handler(this, interface, count, &m_elementList, manufacturerSpecific, filter,
                                      &m_tracer);
            handler.run();
            if (sent)
                takeReadObjectList(*sent);
        }
    }
    if (interface->hasError())
        setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), interface->getError());
    else if (association && association->hasError())
        setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), association->getError());
    association.reset();
    m_tracer.trace("End create device description from dlms Association View (Vostel=" +
                   flagText(manufacturerSpecific) + ")");
    return hasError();
}

std::unique_ptr<MorivaObject> DeviceDescription::makeCurrentAssociation(DLMS_Interface& interface) const
{
    interface.clearCommands();
    if (!interface.isLogicalNameReferencing())
        return std::unique_ptr<MorivaObject>(
            MorivaFactory::createObjectAt(m_associationShortName, kAssociationSnClass, 0, 1, false, 0));
    std::unique_ptr<MorivaObject> association(MorivaFactory::createObjectAt(0, kAssociationLnClass, 0, 0, false, 0));
    if (MorivaAttribute* name = association->getAttribute(0))
        if (auto* octets = dynamic_cast<MorivaOctetString*>(name->getValuePart()))
            octets->setValue(kAssociationLogicalName);
    return association;
}

MorivaArray* DeviceDescription::readObjectList(MorivaObject& association, DLMS_Interface* interface,
                                               std::unique_ptr<DLMS_Data>& sent)
{
    MorivaAttribute* objectList = association.getAttribute(kObjectListIndex);
    if (objectList == nullptr)
        return nullptr;
    objectList->setTouched(true);
    MorivaByRefList members;
    members.getList().add(objectList);
    sendCommandQueue(interface, &members, true);
    DLMS_ResponseElement* answer = interface->getResultCount() == 1 ? interface->getResult(0) : nullptr;
    if (DLMS_Data* data = answer != nullptr ? answer->asData() : nullptr; data != nullptr && !hasError()) {
        answer->value.release();
        sent.reset(data);
    }
    interface->clearCommands();
    return dynamic_cast<MorivaArray*>(objectList->getValuePart());
}

bool DeviceDescription::readCurrentObjectList(DLMS_Interface* interface, DD_Object_Element_List& entries)
{
    resetError();
    if (interface == nullptr)
        return false;
    if (!interface->hasError())
        connectIfNeeded(interface);
    std::unique_ptr<MorivaObject> association;
    if (!interface->hasError())
        association = makeCurrentAssociation(*interface);
    MorivaArray* array = nullptr;
    if (association && !association->hasError()) {
        m_tracer.trace("read the object list of the dlms Association View");
        std::unique_ptr<DLMS_Data> sent;
        array = readObjectList(*association, interface, sent);
    }
    if (interface->hasError())
        setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), interface->getError());
    else if (association && association->hasError())
        setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), association->getError());
    if (hasError() || array == nullptr)
        return false;
    entries.fill(array);
    return true;
}

void DeviceDescription::takeReadObjectList(const DLMS_Data& list)
{
    for (int i = 0; i < getObjectCount(); ++i) {
        MorivaObject* object = getObject(i);
        MorivaAttribute* attribute = object != nullptr ? object->getAttribute(kObjectListIndex) : nullptr;
        if (attribute == nullptr || !isCurrentObjectList(*object, kObjectListIndex))
            continue;
        // Read once a connect: a meter's list can be long, in many blocks.
        m_tracer.trace("The object list read is the current association's value");
        attribute->setFromDlmsData(&list);
        attribute->setFlagsDeep(MorivaPartFlags::P_READ_DONE, false);
        attribute->markAsMeterValue();
        return;
    }
}
