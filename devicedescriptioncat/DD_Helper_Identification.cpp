// Small object services: activation by availability, validated
// identification strings of a list, the objects of a logical name, the
// identification texts and software version of the description, and the
// display time of a display list.
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// Stands in for a display time that is missing or stored as 0.
constexpr int kDefaultDisplayTime = 12;

} // namespace

// With leadingBlank the result can be appended directly to another text, as in "name (text)".
CString formatTextInBrackets(int textId, bool leadingBlank)
{
    CString text;
    ResourceMgmt::loadString(text, static_cast<UINT>(textId));
    return (leadingBlank ? " (" : "(") + text + ")";
}

// Works in both directions: an object that is not available is set inactive, not left as it was.
void DD_Helper::setObjectActiveByAvailability(const CString& objectName)
{
    const bool active = isObjectAvailable(objectName);
    setObjectActive(findObject(objectName), active);
}

void DD_Helper::updateIdStrings(const CString& objectList, bool freeText)
{
    const StringList names(objectList, ",", true);
    for (int i = 0; i < names.getCount(); ++i) {
        const CString name = names.getAt(i);
        if (!isObjectAvailable(name))
            continue;
        MorivaObject* object = findObject(name);
        MorivaVisibleString* part = nullptr;
        // Names without an object or without an identification-string part are skipped silently,
        // and the rest of the list is still processed.
        if (object == nullptr || !getIdStringPart(object, part))
            continue;
        const CString code = lookupIdString(object, CString());
        CString normalised;
        CString displayList;
        CString shortForm;
        // The part is written just when the check succeeds, so a rejected string leaves the old
        // value in place. Of the three output texts the normalised one alone is used.
        if (IdStringValidation::checkIdString(code, normalised, displayList, shortForm, freeText, this,
                                              object->getName()))
            part->setValue(normalised);
    }
}

// Each name found is followed by a comma, the last one too, as in "A,B,". No match, or no
// description, gives an empty text.
CString DD_Helper::findObjectsByDynamicName(const CString& logicalName) const
{
    CString names;
    if (m_description == nullptr)
        return names;
    for (int i = 0; i < m_description->getObjectCount(); ++i) {
        MorivaObject* object = m_description->getObject(i);
        MorivaVisibleString* part = nullptr;
        // The call has to stay on the left of the condition: part is null until it has been
        // filled.
        if (getDynamicNamePart(object, part) && part->getValue() == logicalName)
            names += object->getName() + ",";
    }
    return names;
}

CString DD_Helper::getIdentificationText(bool deviceIdentification) const
{
    return readText(deviceIdentification ? "IDN16.VisibleValue.0" : "IDN07.VisibleValue.0").value_or(CString());
}

bool DD_Helper::readSoftwareVersion(CString& out) const
{
    // For other articles the read is not attempted and out keeps its old content, so callers have
    // to look at the result.
    return isBmArticle() && readTextInto("CFG01.SoftwareVersion.0", out);
}

bool DD_Helper::writeSoftwareVersion(const CString& version)
{
    if (!isBmArticle())
        return false;
    MorivaVisibleString* part = findTextPart("CFG01.SoftwareVersion.0");
    // Nothing has been written when the result is false, be it for the article or for the missing
    // part.
    if (part == nullptr)
        return false;
    part->setValue(version);
    return true;
}

int DD_Helper::getDisplayTime(const CString& objectName, bool second) const
{
    // A missing part and a stored 0 can't be told apart here, so a 0 written with setDisplayTime
    // reads back as 12.
    const std::int64_t value = readNumber(objectName + (second ? ".Num.0.3" : ".Num.0.2")).value_or(0);
    return value == 0 ? kDefaultDisplayTime : static_cast<int>(value);
}

void DD_Helper::setDisplayTime(const CString& objectName, int value, bool second)
{
    // Without the part the value is dropped and the caller is not told.
    if (MorivaNumValue* part = findNumPart(objectName + (second ? ".Num.0.3" : ".Num.0.2")))
        part->setValue64(value);
}
