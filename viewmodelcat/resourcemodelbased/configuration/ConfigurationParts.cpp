#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

std::int64_t configurationNumber(const MorivaPart* part)
{
    const auto* number = dynamic_cast<const MorivaNumValue*>(part);
    return number ? number->getValue64() : 0;
}

CString configurationText(const MorivaPart* part)
{
    const auto* text = dynamic_cast<const MorivaVisibleString*>(part);
    return text ? text->getValue() : CString();
}

void setConfigurationNumber(MorivaPart* part, std::int64_t value)
{
    if (auto* number = dynamic_cast<MorivaNumValue*>(part); number && number->getValue64() != value)
        number->setValue64(value);
}

void setConfigurationText(MorivaPart* part, const CString& value)
{
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part); text && text->getValue() != value)
        text->setValue(value);
}

MorivaPart* resolveConfigurationPart(DeviceDescriptionBase* description, const CString& path)
{
    if (!description)
        return nullptr;
    ModelInfo info(description);
    if (!info.setReferences(path, false, false) || info.getPartCount() < 1)
        return nullptr;
    return info.getPart(0);
}

CString configurationObjectName(const Res2ndGenModel& model)
{
    if (!model.getResourceName().IsEmpty())
        return model.getResourceName();
    ModelInfo* info = model.getModelInfo();
    MorivaObject* first = info ? info->getObject(0) : nullptr;
    return first ? first->getName() : CString("CFG01");
}
