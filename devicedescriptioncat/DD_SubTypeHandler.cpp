#include "devicedescriptioncat/DD_SubTypeHandler.h"

#include "base/Conversion.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DD_Object_Element.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_Integers.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructPartDescr.h"

namespace {

// The Data of an unsigned of 16 bits, the longer of the two answers taken.
constexpr std::size_t kSubTypeAnswerOctets = 3;

const MorivaClassDescr* makerClassOf(const DD_Object_Element& element)
{
    return MorivaDescrManager::findClassDescr(element.getClassId(), 0, element.getVersion(), true, 0);
}

// The attribute positions of the class description, and their count.
int attributeIndex(const MorivaClassDescr* descr, const char* name, int& count)
{
    int found = -1;
    count = 0;
    while (const MorivaStructPartDescr* entry = descr->getAttributeEntry(static_cast<WORD>(count))) {
        if (found < 0 && entry->getName() == name)
            found = count;
        ++count;
    }
    return found;
}

CString hex4(WORD value) { return formatHexNumber(value, 2, false); }

} // namespace

DD_SubTypeHandler::DD_SubTypeHandler(DeviceDescription* description, DLMS_Interface* interface, int elementCount,
                                     DD_Object_Element_List* elements, bool manufacturerSpecific,
                                     DD_ObjectsFilter* filter, Tracer* tracer)
    : m_description(description), m_interface(interface), m_filter(filter), m_elements(elements),
      m_manufacturerSpecific(manufacturerSpecific), m_elementCount(elementCount), m_tracer(tracer)
{
}

void DD_SubTypeHandler::trace(const CString& text) const
{
    if (m_tracer != nullptr)
        m_tracer->trace(text.GetString());
}

bool DD_SubTypeHandler::isAccepted(const DD_Object_Element& element) const
{
    return m_filter == nullptr || m_filter->accepts(element);
}

void DD_SubTypeHandler::run()
{
    if (m_manufacturerSpecific) {
        trace("Clear dlms command queue");
        m_interface->clearCommands();
        for (int i = 0; i < m_elementCount; ++i) {
            const DD_Object_Element* element = m_elements->getAt(i);
            if (element != nullptr && isAccepted(*element))
                addSubTypeCommands(*element);
        }
        trace("Execute dlms command queue");
        m_interface->executeCommands();
    }
    createObjects();
    if (m_manufacturerSpecific)
        m_interface->clearCommands();
}

void DD_SubTypeHandler::queueRead(WORD address, const char* what, const DD_Object_Element& element)
{
    m_interface->addShortNameCommand(address, 0, nullptr, true, false);
    // An unsigned of 8 or 16 bits: such reads share requests.
    m_interface->boundLastAnswer(kSubTypeAnswerOctets);
    trace(CString("Add dlms command: read N+V generic object ") + what + " (Class=" +
          int64ToString(element.getClassId()) + ", Version=" + int64ToString(element.getVersion()) +
          ") at address 0x" + hex4(address));
}

void DD_SubTypeHandler::addSubTypeCommands(const DD_Object_Element& element)
{
    const MorivaClassDescr* descr = makerClassOf(element);
    if (descr == nullptr)
        return;
    const WORD base = static_cast<WORD>(element.getBaseName());
    int count = 0;
    const int subtype = attributeIndex(descr, "subtype", count);
    if (subtype >= 0) {
        queueRead(static_cast<WORD>(base + 8 * subtype), "Subtype", element);
        if (element.getClassId() < m_classIdLimit)
            queueRead(static_cast<WORD>(base + 8 * count + 8), "OwnClassVersion", element);
    }
    const int ownVersion = attributeIndex(descr, "OwnClassVersion", count);
    if (ownVersion >= 0)
        queueRead(static_cast<WORD>(base + 8 * ownVersion), "OwnClassVersion", element);
}

bool DD_SubTypeHandler::takeNextValue(int& index, WORD& value)
{
    value = 0;
    DLMS_ResponseElement* response = index < m_interface->getResultCount() ? m_interface->getResult(index) : nullptr;
    ++index;
    const DLMS_Data* data = response != nullptr ? response->asData() : nullptr;
    if (data == nullptr)
        return false;
    if (const DLMS_Unsigned16* number = data->asUnsigned16()) {
        value = number->getValue();
        return true;
    }
    if (const DLMS_Unsigned8* number = data->asUnsigned8()) {
        value = static_cast<WORD>(number->getValue() & 0xFF);
        return true;
    }
    return false;
}

void DD_SubTypeHandler::createObjects()
{
    int response = 0;
    for (int i = 0; i < m_elementCount; ++i) {
        const DD_Object_Element* element = m_elements->getAt(i);
        if (element == nullptr || !isAccepted(*element))
            continue;
        WORD subType = 0;
        WORD ownClassVersion = 0;
        if (m_manufacturerSpecific) {
            if (const MorivaClassDescr* descr = makerClassOf(*element)) {
                int count = 0;
                if (attributeIndex(descr, "subtype", count) >= 0) {
                    takeNextValue(response, subType);
                    if (element->getClassId() < m_classIdLimit)
                        takeNextValue(response, ownClassVersion);
                }
                if (attributeIndex(descr, "OwnClassVersion", count) >= 0)
                    takeNextValue(response, ownClassVersion);
            }
        }
        const WORD base = static_cast<WORD>(element->getBaseName());
        trace("Read dlms response: create N+V generic object (Object=0x" + hex4(base) +
              ", Class=" + int64ToString(element->getClassId()) + ", SubType=" + int64ToString(subType) +
              ", Version=" + int64ToString(element->getVersion()) +
              ", Vostel=" + (m_manufacturerSpecific ? "true" : "false") +
              ", OwnClassVersion=" + int64ToString(ownClassVersion) + ")");
        MorivaObject* object = MorivaFactory::createObjectAt(base, element->getClassId(), subType,
                                                             element->getVersion(), m_manufacturerSpecific,
                                                             ownClassVersion);
        const CString number = int64ToString(i);
        if (m_manufacturerSpecific && object->getErrorCode() == MorivaError::kClassDescriptionNotFound) {
            delete object;
            object = MorivaFactory::createObjectAt(base, element->getClassId(), subType, element->getVersion(),
                                                   false, ownClassVersion);
            object->setName("CosemObject_Nr_" + number);
        } else {
            object->setName((m_manufacturerSpecific ? "ProprietaryObject_Nr_" : "CosemObject_Nr_") + number);
        }
        if (object->hasError()) {
            m_description->setError(DDError::kLowerLayer, SEVERITY_ERROR, object->getName(), object->getError());
            delete object;
            continue;
        }
        MorivaAttribute* name = object->getAttribute(0);
        auto* octets = name != nullptr ? dynamic_cast<MorivaOctetString*>(name->getValuePart()) : nullptr;
        if (octets != nullptr && element->getLogicalNamePart() != nullptr)
            octets->setValue(element->getLogicalNamePart()->getValue());
        m_description->addObject(object);
    }
}
