#include "lpmconvertercat/converters/DisplayListConverter.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "lpmconvertercat/converters/DispObjectConv.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {
constexpr const char* kDisplayListSource = "lpmconvertercat\\displaylistconverter";
constexpr std::uint16_t kStoredValueOffset = 0x3000;
constexpr std::uint16_t kResetStoredValueCode = 0x37E4;
constexpr std::uint16_t kEndOfListCode = 919;

MorivaObject* firstObject(const TByValueList<ElementAccessStrategy>& side, int position)
{
    return side.getCount() > position ? side.getAt(position)->getObjectAt(0) : nullptr;
}

// The text of an octet string (or, in models that keep it so, a visible
// string); empty for any other part.
CString partText(MorivaPart* part)
{
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part))
        return byteArrayToText(octets->getValue());
    if (auto* text = dynamic_cast<MorivaVisibleString*>(part))
        return text->getValue();
    return CString();
}
} // namespace

DeviceDescription* DisplayListConverter::logicalDescription() const
{
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    return set != nullptr ? set->getLogicalDescription() : nullptr;
}

bool DisplayListConverter::updateLogicalPart()
{
    return false;
}

bool DisplayListConverter::loadStoredRegisters()
{
    MorivaObject* object = m_left.getCount() > 7 ? firstObject(m_left, 3) : nullptr;
    if (object == nullptr) {
        strategyTrace::info(kDisplayListSource, __LINE__,
                            "DisplayList: LogicalObject (StoredRegisters) not found or notvalid or NULL");
        return true;
    }
    for (int i = 0; i < object->getAttributeCount(); ++i) {
        MorivaAttribute* attribute = object->getAttribute(i);
        auto* entry = attribute != nullptr ? dynamic_cast<MorivaStructure*>(attribute->getValuePart()) : nullptr;
        if (entry == nullptr || entry->getElementCount() < 2)
            continue;
        auto* stored = dynamic_cast<MorivaEnum*>(entry->getElement(0));
        auto* name = dynamic_cast<MorivaOctetString*>(entry->getElement(1));
        if (stored == nullptr || name == nullptr || stored->getValue() != 1)
            continue;
        const CString text = byteArrayToText(name->getValue());
        if (text.IsEmpty())
            continue;
        storedRegisters[text] = 1;
        strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: LogicalObject %s entered in the stored registers map",
                            text.GetString());
    }
    return true;
}

bool DisplayListConverter::buildLinkMaps(bool both)
{
    if (both) {
        virtualNames.clear();
        logicalObjectNames.clear();
    }
    bool result = true;
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    if (set == nullptr)
        return result;
    DeviceDescription* logical = set->getLogicalDescription();
    for (int i = 0; i < set->getConverterCount(); ++i) {
        auto* link = dynamic_cast<DispObjectConv*>(set->getConverter(i));
        if (link == nullptr)
            continue;
        MorivaObject* physical = firstObject(link->getRightList(), 0);
        MorivaObject* object = firstObject(link->getLeftList(), 0);
        if (MorivaObject* availability = firstObject(link->getLeftList(), 1)) {
            DD_Helper* helper = logical != nullptr ? logical->getHelper() : nullptr;
            if (helper == nullptr || !helper->objects().isObjectAvailable(availability->getName()))
                continue;
        }
        if (physical == nullptr || object == nullptr)
            continue;
        const CString name = object->getName();
        const std::uint16_t number = physical->getObjectNumber();
        if (name.IsEmpty())
            continue;
        if (virtualNames.count(name) != 0) {
            strategyTrace::error(kDisplayListSource, __LINE__, "DisplayList: LogicalObject %s already mapped", name.GetString());
            result = false;
        } else {
            virtualNames[name] = number;
            strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: LogicalObject %s mapped with physical object ID %d",
                                name.GetString(), number);
        }
        if (!both)
            continue;
        if (logicalObjectNames.count(number) != 0) {
            strategyTrace::error(kDisplayListSource, __LINE__, "DisplayList: LogicalObject %s already mapped", name.GetString());
            result = false;
        } else {
            logicalObjectNames[number] = name;
            strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: LogicalObject %s mapped with physical object ID %d",
                                name.GetString(), number);
        }
    }
    return result;
}

void DisplayListConverter::appendVirtualName(ByteArray& list, std::uint16_t code)
{
    list.push_back(static_cast<BYTE>(code & 0xFF));
    list.push_back(static_cast<BYTE>(code >> 8));
    strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: logical Id %d enterd in the virtual name list", code);
}

int DisplayListConverter::getVirtualName(const CString& name) const
{
    const auto found = name.IsEmpty() ? virtualNames.end() : virtualNames.find(name);
    return found == virtualNames.end() ? -1 : found->second;
}

CString DisplayListConverter::getLogicalObjectName(std::uint16_t number) const
{
    const auto found = logicalObjectNames.find(number);
    return found == logicalObjectNames.end() ? CString() : found->second;
}

CString DisplayListConverter::framedList(const ByteArray& bytes, bool endMark)
{
    ByteArray framed{0xFE, 0xFF};
    framed.insert(framed.end(), bytes.begin(), bytes.end());
    if (endMark) {
        framed.push_back(0xFF);
        framed.push_back(0xFF);
    }
    return byteArrayToHexString(framed);
}

bool DisplayListConverter::updatePhysicalPart()
{
    if (m_left.getCount() < 8) {
        strategyTrace::error(kDisplayListSource, __LINE__,
                             "DisplayList: error: not found 8 logical part strategies (8 parameters)");
        return false;
    }
    bool ok = loadStoredRegisters();
    ok = buildLinkMaps(false) && ok;

    // A switch that cannot be read would give the meter a wrong list:
    // nothing is written then.
    bool readsOk = true;
    auto readSwitch = [&](int position) {
        bool read = false;
        const long double value = m_left.getAt(position)->getNumber(read);
        readsOk = readsOk && read;
        return value != 0;
    };
    const bool endCode = readSwitch(0);
    bool read = false;
    selectAttributeName = m_left.getAt(1)->getString(read);
    readsOk = readsOk && read;
    enableE = readSwitch(4);
    enableTE = readSwitch(5);
    enableR = readSwitch(6);
    enableDR = readSwitch(7);
    if (m_left.getCount() == 9)
        enablePF = readSwitch(8);
    if (!readsOk) {
        strategyTrace::error(kDisplayListSource, __LINE__, "DisplayList: error: a logical part couldn't be read, nothing written");
        storedRegisters.clear();
        virtualNames.clear();
        return false;
    }

    ByteArray bytes;
    MorivaAttribute* listAttribute = m_left.getAt(2)->getAttributeAt(0);
    auto* list = listAttribute != nullptr ? dynamic_cast<MorivaArray*>(listAttribute->getValuePart()) : nullptr;
    DeviceDescription* logical = logicalDescription();
    for (int i = 0; list != nullptr && i < list->getElementCount(); ++i) {
        auto* element = dynamic_cast<MorivaOctetString*>(list->getElement(i));
        const CString name = element != nullptr ? byteArrayToText(element->getValue()) : CString();
        if (name.IsEmpty())
            continue;
        if (logical == nullptr || !logical->hasObject(name)) {
            strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: DisplayObject >%s< does not exist in Logical-DD\n",
                                name.GetString());
            continue;
        }
        MorivaObject* object = logical->findObjectByName(name);
        const int number = getVirtualName(name);
        if (object == nullptr || number < 0)
            continue;
        MorivaAttribute* select = object->findAttribute(selectAttributeName);
        if (select == nullptr) {
            strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: Attribute >%s< not found in DiplayObject\n",
                                selectAttributeName.GetString());
            ok = false;
            continue;
        }
        auto* selected = dynamic_cast<MorivaBool*>(select->getValuePart());
        if (selected == nullptr) {
            ok = false;
            continue;
        }
        if (selected->getValue() != 1)
            continue;
        const auto code = static_cast<std::uint16_t>(number);
        appendVirtualName(bytes, code);
        MorivaAttribute* linked = object->findAttribute("LinkedObject");
        if (linked == nullptr) {
            strategyTrace::info(kDisplayListSource, __LINE__, "DisplayList: Attribute 'LinkedObject' not found in Object %s",
                                name.GetString());
            continue;
        }
        if (storedRegisters.count(name) == 0)
            continue;
        CString kind = partText(linked->getValuePart());
        kind.MakeUpper();
        if ((kind == "TE" && enableTE) || (kind == "E" && enableE) || (kind == "PF" && enablePF) ||
            (kind == "DR" && enableDR))
            appendVirtualName(bytes, static_cast<std::uint16_t>(code + kStoredValueOffset));
        else if (kind == "R" && enableR)
            appendVirtualName(bytes, kResetStoredValueCode);
    }
    if (endCode)
        appendVirtualName(bytes, kEndOfListCode);
    if (ElementAccessStrategy* physical = getFirstRight())
        physical->setString(framedList(bytes, true));
    storedRegisters.clear();
    virtualNames.clear();
    return ok;
}
