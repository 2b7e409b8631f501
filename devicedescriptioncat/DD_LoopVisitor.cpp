#include "devicedescriptioncat/DD_LoopVisitor.h"

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

DD_VCopy::DD_VCopy() = default;

DD_VCopy::~DD_VCopy() = default;

void DD_VCopy::beginDescription(DeviceDescription*)
{
    m_copy = std::make_unique<DeviceDescription>();
    m_copiedObject = nullptr;
}

bool DD_VCopy::visitObject(MorivaObject* object, int index)
{
    DD_LoopVisitor::visitObject(object, index);
    if (!m_copy)
        return true;
    MorivaObject* copy =
        MorivaFactory::createObjectAt(object->getShortName(), object->getClassId(), object->getSubType(),
                                      object->getVersion(), object->isVostel(), object->getOwnClassVersion());
    copy->setName(object->getName());
    copy->setObjectNumber(object->getObjectNumber());
    m_copy->addObject(copy);
    m_copiedObject = copy;
    return true;
}

bool DD_VCopy::visitAttribute(MorivaAttribute* attribute, int index)
{
    DD_LoopVisitor::visitAttribute(attribute, index);
    if (m_copiedObject != nullptr && attribute->isTouched()) {
        if (MorivaAttribute* copied = m_copiedObject->getAttribute(index))
            copied->setTouched(true);
    }
    return true;
}

bool DD_VMarkLN_CV::visitObject(MorivaObject* object, int index)
{
    DD_LoopVisitor::visitObject(object, index);
    m_touchedSeen = false;
    return true;
}

bool DD_VMarkLN_CV::visitAttribute(MorivaAttribute* attribute, int index)
{
    DD_LoopVisitor::visitAttribute(attribute, index);
    if (!attribute->isTouched())
        return true;
    if (!m_logicalNamesOnly && dynamic_cast<MorivaAny*>(attribute->getValuePart()) != nullptr)
        attribute->setFlagged(true);
    m_touchedSeen = true;
    return true;
}

bool DD_VMarkLN_CV::leaveObject(MorivaObject* object, int index)
{
    if (m_touchedSeen) {
        if (MorivaAttribute* logicalName = object->getAttribute(0))
            logicalName->setFlagged(true);
    }
    return DD_LoopVisitor::leaveObject(object, index);
}

bool DD_Copy_Values::visitAttribute(MorivaAttribute* attribute, int index)
{
    DD_LoopVisitor::visitAttribute(attribute, index);
    const MorivaObject* object = getCurrentObject();
    if (m_source == nullptr || object == nullptr)
        return true;
    if (const MorivaAttribute* source = m_source->findAttribute(object->getName(), attribute->getName()))
        attribute->assignFrom(source);
    return true;
}

DD_FlagedToModelinfo::DD_FlagedToModelinfo(ModelInfo* target, DWORD mask) : m_target(target), m_mask(mask)
{
    setOptions(kParts);
}

bool DD_FlagedToModelinfo::visitAttribute(MorivaAttribute* attribute, int index)
{
    DD_LoopVisitor::visitAttribute(attribute, index);
    if (m_target != nullptr && attribute->hasFlagsDeep(m_mask))
        m_target->addAttribute(attribute);
    return true;
}

bool DD_FlagedToModelinfo::visitPart(MorivaPart* part)
{
    DD_LoopVisitor::visitPart(part);
    if (m_target != nullptr && part->hasFlagsDeep(m_mask))
        m_target->addPart(part, false);
    return true;
}
