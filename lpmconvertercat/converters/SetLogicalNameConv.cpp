#include "lpmconvertercat/converters/SetLogicalNameConv.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kSetLogicalNameSource = "lpmconvertercat\\setlogicalnameconv";
constexpr const char* kUnusedMonitorName = "SetMonitorRegisterValueToFFFFFFFFFFFF";
const ByteArray kUnusedLogicalName(6, 0xFF);
} // namespace

DeviceDescription* SetLogicalNameConv::logicalDescription() const
{
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    return set != nullptr ? set->getLogicalDescription() : nullptr;
}

bool SetLogicalNameConv::updatePhysicalPart()
{
    if (m_left.getCount() == 0 || m_right.getCount() == 0)
        return false;
    bool result = false;
    const CString name = m_left.getAt(0)->getString(result);
    ElementAccessStrategy& physical = *m_right.getAt(0);
    if (name != kUnusedMonitorName) {
        DeviceDescription* logical = logicalDescription();
        auto* octets =
            logical != nullptr ? dynamic_cast<MorivaOctetString*>(logical->findPartByIndex(name, "LogicalName", 0)) : nullptr;
        if (octets == nullptr) {
            strategyTrace::error(kSetLogicalNameSource, __LINE__,
                                 "SetLogicalNameConv: couldn't get LogicalName attribute from object %s", name.GetString());
            return false;
        }
        return physical.setString(byteArrayToHexString(octets->getValue())) && result;
    }
    auto* target = dynamic_cast<MorivaOctetString*>(physical.getPartAt(0));
    if (target == nullptr)
        return result;
    if (target->getValue() != kUnusedLogicalName) {
        ElementAccessStrategy::markChanged(target);
        target->setValue(kUnusedLogicalName);
        strategyTrace::info(kSetLogicalNameSource, __LINE__,
                            "SetLogicalNameConv: wrote \"FFFFFFFFFFFF\" to octet string (not used)");
    }
    return true;
}

bool SetLogicalNameConv::updateLogicalPart()
{
    bool ok = false;
    const CString hex = m_right.getCount() > 0 ? m_right.getAt(0)->getString(ok) : CString();
    DeviceDescription* logical = logicalDescription();
    if (logical == nullptr || !ok || m_left.getCount() == 0) {
        strategyTrace::error(kSetLogicalNameSource, __LINE__, "SetLogicalNameConv: couldn't access logical or physical DD");
        return false;
    }
    for (int i = 0; i < logical->getObjectCount(); ++i) {
        MorivaObject* object = logical->getObject(i);
        MorivaAttribute* attribute = object != nullptr ? object->findAttribute("LogicalName") : nullptr;
        auto* octets = attribute != nullptr ? dynamic_cast<MorivaOctetString*>(attribute->getValuePart()) : nullptr;
        if (octets == nullptr || byteArrayToHexString(octets->getValue()) != hex)
            continue;
        strategyTrace::info(kSetLogicalNameSource, __LINE__, "SetLogicalNameConv: found object with logical name \"%s\"",
                            hex.GetString());
        strategyTrace::info(kSetLogicalNameSource, __LINE__, "SetLogicalNameConv: object name: \"%s\"",
                            object->getName().GetString());
        m_left.getAt(0)->setString(object->getName());
    }
    return true;
}
