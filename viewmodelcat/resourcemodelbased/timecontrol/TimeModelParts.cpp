/*
 * Gives the models access to description parts that tolerates null. A path goes through resolve,
 * an attribute name through memberPart, and a dynamic_cast then narrows the part to the wanted
 * kind. A missing part and one of another kind therefore both end as null, which the readers and
 * writers accept. inputSignalOf chains the name check, the path lookup and the text read.
 */
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace timeParts {

// The result does not tell a missing part from a stored 0; a caller to whom this matters has to
// test the pointer.
std::int64_t number(const MorivaNumValue* part)
{
    return part ? part->getValue64() : 0;
}

CString text(const MorivaVisibleString* part)
{
    return part ? part->getValue() : CString();
}

void setNumber(MorivaNumValue* part, std::int64_t value)
{
    if (part)
        part->setValue64(value);
}

void setText(MorivaVisibleString* part, const CString& value)
{
    if (part)
        part->setValue(value);
}

void setIfDifferent(MorivaNumValue* part, std::int64_t value)
{
    if (part && part->getValue64() != value)
        part->setValue64(value);
}

void setIfDifferent(MorivaVisibleString* part, const CString& value)
{
    if (part && part->getValue() != value)
        part->setValue(value);
}

namespace {

// A null object, an unknown name and an attribute without a value part all end as null, which the
// dynamic_cast in the callers passes on.
MorivaPart* memberPart(const MorivaObject* object, const CString& name)
{
    const MorivaAttribute* attribute = object ? object->findAttribute(name) : nullptr;
    return attribute ? attribute->getValuePart() : nullptr;
}

} // namespace

MorivaNumValue* numberMember(const MorivaObject* object, const CString& name)
{
    return dynamic_cast<MorivaNumValue*>(memberPart(object, name));
}

MorivaVisibleString* textMember(const MorivaObject* object, const CString& name)
{
    return dynamic_cast<MorivaVisibleString*>(memberPart(object, name));
}

MorivaArray* arrayMember(const MorivaObject* object, const CString& name)
{
    return dynamic_cast<MorivaArray*>(memberPart(object, name));
}

MorivaPart* resolve(DeviceDescriptionBase* description, const CString& path)
{
    if (!description || path.IsEmpty())
        return nullptr;
    // This object ends with the function while the part goes on to the caller, so callers rely on
    // the part not depending on it.
    ModelInfo info(description);
    if (!info.setReferences(path, false, false))
        return nullptr;
    return info.getPart(0);
}

MorivaNumValue* resolveNumber(DeviceDescriptionBase* description, const CString& path)
{
    return dynamic_cast<MorivaNumValue*>(resolve(description, path));
}

MorivaVisibleString* resolveText(DeviceDescriptionBase* description, const CString& path)
{
    return dynamic_cast<MorivaVisibleString*>(resolve(description, path));
}

// Taken by value because the "$" signs are removed from it. "SI$T02" passes as SIT02, while
// "SIT0." has the right length but fails at its last character.
bool isObjectNameText(CString text)
{
    text.Remove('$');
    // Must precede the loop and the last line, which index five characters without a test of their
    // own.
    if (text.GetLength() != 5)
        return false;
    for (int i = 0; i < 3; ++i)
        if (text[i] < 'A' || text[i] > 'Z')
            return false;
    return text[3] >= '0' && text[3] <= '9' && text[4] >= '0' && text[4] <= '9';
}

CString inputSignalOf(DeviceDescriptionBase* description, const CString& terminal)
{
    if (!isObjectNameText(terminal))
        return CString();
    // The check stripped only its own copy, so the "$" signs have to go again before the name
    // enters the path.
    CString name = terminal;
    name.Remove('$');
    return text(resolveText(description, name + ".InputSignal.0"));
}

} // namespace timeParts
