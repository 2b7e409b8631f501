#include "lpmconvertercat/converters/SetActionScript.h"

#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {
constexpr const char* kSetActionScriptSource = "lpmconvertercat\\setactionscript";

struct ScriptParts {
    MorivaUInt16* selector = nullptr;
    MorivaOctetString* logicalName = nullptr;
};

bool scriptParts(MorivaStructure& set, const char* action, ScriptParts& parts)
{
    auto* call = dynamic_cast<MorivaStructure*>(set.findByPath(action));
    if (call == nullptr)
        return false;
    parts.selector = dynamic_cast<MorivaUInt16*>(call->findByPath("ScriptSelector"));
    parts.logicalName = dynamic_cast<MorivaOctetString*>(call->findByPath("ScriptLogicalName"));
    return parts.selector != nullptr && parts.logicalName != nullptr;
}
} // namespace

bool SetActionScript::updatePhysicalPart()
{
    MorivaAttribute* attribute = m_right.getCount() > 0 ? m_right.getAt(0)->getAttributeAt(0) : nullptr;
    auto* array = attribute != nullptr ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
    if (array != nullptr) {
        MorivaAttribute before(attribute->getTypeDescr(), attribute->getIndex());
        before.assignFrom(attribute);
        if (array->getElementCount() == 0)
            if (MorivaPart* created = array->createElement(attribute))
                array->appendElement(created);
        auto* set = array->getElementCount() > 0 ? dynamic_cast<MorivaStructure*>(array->getElement(0)) : nullptr;
        ScriptParts up;
        ScriptParts down;
        if (set != nullptr && scriptParts(*set, "ActionUp", up) && scriptParts(*set, "ActionDown", down)) {
            ByteArray scriptTable;
            hexStringToByteArray("00000A0101FF", scriptTable);
            up.selector->setValue(1);
            down.selector->setValue(2);
            up.logicalName->setValue(scriptTable);
            down.logicalName->setValue(scriptTable);
            if (attribute->isEqual(&before))
                set->setTouched(false);
            else
                ElementAccessStrategy::markChanged(set);
            strategyTrace::info(kSetActionScriptSource, __LINE__,
                                "SetActionScript: wrote to ScriptSelector, ScriptLogicalName");
            return true;
        }
    }
    strategyTrace::error(kSetActionScriptSource, __LINE__,
                         "SetActionScript: couldn't get access to ScriptSelector, ScriptLogicalName");
    return false;
}
