#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace monitorParts {

std::vector<MorivaPart*> resolve(DeviceDescriptionBase* description, const CString& name,
                                 std::initializer_list<const char*> attributes)
{
    CString references;
    for (const char* attribute : attributes) {
        if (!references.IsEmpty())
            references += "!";
        references += name + "." + attribute + ".0";
    }
    ModelInfo info(description);
    std::vector<MorivaPart*> parts;
    if (!description || name.IsEmpty() || !info.setReferences(references, false, false) ||
        info.getPartCount() != static_cast<int>(attributes.size()))
        return parts;
    for (int i = 0; i < info.getPartCount(); ++i)
        parts.push_back(info.getPart(i));
    return parts;
}

MorivaNumValue* number(MorivaPart* part)
{
    return dynamic_cast<MorivaNumValue*>(part);
}

MorivaVisibleString* text(MorivaPart* part)
{
    return dynamic_cast<MorivaVisibleString*>(part);
}

std::int64_t valueOf(const MorivaNumValue* part, std::int64_t fallback)
{
    return part ? part->getValue64() : fallback;
}

CString textOf(const MorivaVisibleString* part)
{
    return part ? part->getValue() : CString();
}

void set(MorivaNumValue* part, std::int64_t value)
{
    if (part)
        part->setValue64(value);
}

void set(MorivaVisibleString* part, const CString& value)
{
    if (part && part->getValue() != value)
        part->setValue(value);
}

std::vector<CString> objectNames(const ModelInfo* info)
{
    std::vector<CString> names;
    for (int i = 0; info && i < info->getObjectCount(); ++i)
        if (const MorivaObject* object = info->getObject(i))
            names.push_back(object->getName());
    return names;
}

MorivaNumValue* numberPart(const ModelInfo* info, int index)
{
    return info && index < info->getPartCount() ? number(info->getPart(index)) : nullptr;
}

CString formatResource(unsigned id, std::initializer_list<textFormat::Arg> args)
{
    CString pattern;
    if (!ResourceMgmt::loadString(pattern, id))
        return CString();
    for (size_t count = args.size() + 1; count-- > 0;) {
        CString text;
        if (textFormat::formatArgs(text, pattern, args.begin(), count))
            return text;
    }
    return CString();
}

CString summaryLines(const DD_Helper& helper, const std::vector<MorivaObject*>& objects, const char* separator)
{
    CString lines;
    for (MorivaObject* object : objects) {
        const CString summary = helper.texts().getObjectSummaryText(object);
        if (!summary.IsEmpty())
            lines += separator + summary;
    }
    return lines;
}

} // namespace monitorParts
