#include "lpmconvertercat/converters/ObjectNameConv.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {
constexpr const char* kObjectNameSource = "lpmconvertercat\\objectnameconv";
}

bool ObjectNameConv::copyShortName(const TByValueList<ElementAccessStrategy>& from,
                                   const TByValueList<ElementAccessStrategy>& to)
{
    ElementAccessStrategy* source = from.getCount() > 0 ? from.getAt(0) : nullptr;
    ElementAccessStrategy* target = to.getCount() > 0 ? to.getAt(0) : nullptr;
    MorivaObject* sourceObject = source != nullptr ? source->getObjectAt(0) : nullptr;
    MorivaObject* targetObject = target != nullptr ? target->getObjectAt(0) : nullptr;
    MorivaAttribute* sourceAttribute = source != nullptr ? source->getAttributeAt(0) : nullptr;
    MorivaAttribute* targetAttribute = target != nullptr ? target->getAttributeAt(0) : nullptr;
    if (sourceObject != nullptr && targetObject != nullptr) {
        targetObject->setShortName(sourceObject->getShortName());
    } else if (sourceAttribute != nullptr && targetAttribute != nullptr) {
        targetAttribute->setShortName(sourceAttribute->getShortName());
    } else {
        strategyTrace::error(kObjectNameSource, __LINE__,
                             "ObjectNameConv: couldn't sucessfully access logical and/or physical data");
        return false;
    }
    strategyTrace::info(kObjectNameSource, __LINE__, "ObjectNameConv: executed sucessfully");
    return true;
}

bool ObjectNameConv::updatePhysicalPart()
{
    return copyShortName(m_left, m_right);
}

bool ObjectNameConv::updateLogicalPart()
{
    return copyShortName(m_right, m_left);
}
