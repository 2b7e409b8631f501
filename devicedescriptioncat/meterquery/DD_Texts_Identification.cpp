// Small object services: activation by availability, validated
// identification strings of a list, the objects of a logical name, the
// identification texts and software version of the description, and the
// display time of a display list.
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr int kDefaultDisplayTime = 12;

} // namespace

CString formatTextInBrackets(int textId, bool leadingBlank)
{
    CString text;
    ResourceMgmt::loadString(text, static_cast<UINT>(textId));
    return (leadingBlank ? " (" : "(") + text + ")";
}

void DD_Texts::setObjectActiveByAvailability(const CString& objectName)
{
    const bool active = m_helper.objects().isObjectAvailable(objectName);
    m_helper.objects().setObjectActive(m_helper.objects().findObject(objectName), active);
}

void DD_Texts::updateIdStrings(const CString& objectList, bool freeText)
{
    const StringList names(objectList, ",", true);
    for (int i = 0; i < names.getCount(); ++i) {
        const CString name = names.getAt(i);
        if (!m_helper.objects().isObjectAvailable(name))
            continue;
        MorivaObject* object = m_helper.objects().findObject(name);
        MorivaVisibleString* part = nullptr;
        if (object == nullptr || !getIdStringPart(object, part))
            continue;
        const CString code = m_helper.objects().lookupIdString(object, CString());
        CString normalised;
        CString displayList;
        CString shortForm;
        if (IdStringValidation::checkIdString(code, normalised, displayList, shortForm, freeText, &m_helper,
                                              object->getName()))
            part->setValue(normalised);
    }
}

CString DD_Texts::findObjectsByDynamicName(const CString& logicalName) const
{
    CString names;
    if (m_helper.getDeviceDescription() == nullptr)
        return names;
    for (int i = 0; i < m_helper.getDeviceDescription()->getObjectCount(); ++i) {
        MorivaObject* object = m_helper.getDeviceDescription()->getObject(i);
        MorivaVisibleString* part = nullptr;
        if (getDynamicNamePart(object, part) && part->getValue() == logicalName)
            names += object->getName() + ",";
    }
    return names;
}

CString DD_Texts::getIdentificationText(bool deviceIdentification) const
{
    return m_parts.readText(deviceIdentification ? "IDN16.VisibleValue.0" : "IDN07.VisibleValue.0").value_or(CString());
}

bool DD_Texts::readSoftwareVersion(CString& out) const
{
    return m_helper.configuration().isBmArticle() && m_parts.readTextInto("CFG01.SoftwareVersion.0", out);
}

bool DD_Texts::writeSoftwareVersion(const CString& version)
{
    if (!m_helper.configuration().isBmArticle())
        return false;
    MorivaVisibleString* part = m_parts.findTextPart("CFG01.SoftwareVersion.0");
    if (part == nullptr)
        return false;
    part->setValue(version);
    return true;
}

int DD_Texts::getDisplayTime(const CString& objectName, bool second) const
{
    const std::int64_t value = m_parts.readNumber(objectName + (second ? ".Num.0.3" : ".Num.0.2")).value_or(0);
    return value == 0 ? kDefaultDisplayTime : static_cast<int>(value);
}

void DD_Texts::setDisplayTime(const CString& objectName, int value, bool second)
{
    if (MorivaNumValue* part = m_parts.findNumPart(objectName + (second ? ".Num.0.3" : ".Num.0.2")))
        part->setValue64(value);
}
