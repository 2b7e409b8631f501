#include "devicedescriptioncat/DD_ServiceTool.h"

#include <memory>

#include "base/RealError.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_LoopVisitor.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr WORD kDataClass = 1;
constexpr WORD kAssociationSnClass = 12;
constexpr int kValueIndex = 1; // attribute 2
const ByteArray kLogicalDeviceName{0x00, 0x00, 0x2A, 0x00, 0x00, 0xFF};

const MorivaPart* heldValue(const MorivaPart* part)
{
    if (const auto* any = dynamic_cast<const MorivaAny*>(part))
        return any->getValuePart();
    return part;
}

bool readsByShortNames(const DeviceDescription& description)
{
    for (int i = 0; i < description.getObjectCount(); ++i)
        if (const MorivaObject* object = description.getObject(i);
            object != nullptr && (object->getShortName() != 0 || object->getKeyClassId() == kAssociationSnClass))
            return true;
    return false;
}

// The meter's logical device name, read into an object of the probe's
// (at its listed short name by short names, 0 without one by logical
// names); empty where the meter refuses it. False when the read failed.
bool readDeviceName(DeviceDescription& probe, DLMS_Interface& interface, WORD base, CString& name)
{
    std::unique_ptr<MorivaObject> object(MorivaFactory::createObjectAt(base, kDataClass, 0, 0, false, 0));
    MorivaAttribute* logicalName = object->getAttribute(0);
    auto* octets = logicalName != nullptr ? dynamic_cast<MorivaOctetString*>(logicalName->getValuePart()) : nullptr;
    MorivaAttribute* value = object->getAttribute(kValueIndex);
    if (object->hasError() || octets == nullptr || value == nullptr)
        return true;
    octets->setValue(kLogicalDeviceName);
    MorivaByRefList members;
    members.getList().add(value);
    probe.sendCommandQueue(&interface, &members, true);
    interface.clearCommands();
    if (interface.hasError())
        return false;
    if (value->hasFlagsDeep(MorivaPartFlags::P_READ_DONE))
        name = DD_ServiceTool::stringText(value->getValuePart());
    return true;
}

CString mismatchText(MorivaAttribute* own, MorivaAttribute* read)
{
    CString text;
    ResourceMgmt::loadString(text, DDError::kTextBase + DDError::kLogicalNameMismatch);
    text += "  ";
    const auto* ownName = dynamic_cast<const MorivaOctetString*>(own->getValuePart());
    const auto* readName = dynamic_cast<const MorivaOctetString*>(read->getValuePart());
    if (ownName != nullptr && readName != nullptr)
        text += LogicalNameAnalyser(ownName->getValue()).getObisText() + "  <--> " +
                LogicalNameAnalyser(readName->getValue()).getObisText();
    return text;
}

} // namespace

void DD_ServiceTool::verifyLogicalNames(DeviceDescription* description, DLMS_Interface* interface)
{
    if (description == nullptr)
        return;
    DD_VCopy copier;
    description->accept(&copier);
    std::unique_ptr<DeviceDescription> copy(copier.getCopy());
    if (!copy)
        return;
    DD_VMarkLN_CV marker;
    marker.setLogicalNamesOnly(true);
    copy->accept(&marker);

    std::unique_ptr<MorivaByRefList> queue(copy->collectMembers(0, MorivaPartFlags::P_FLAG, 0));
    if (queue && queue->getList().getCount() > 0)
        copy->sendCommandQueue(interface, queue.get(), true);
    queue.reset();

    if (copy->hasError()) {
        const RealError* error = copy->getError();
        description->setError(copy->getErrorCode(), copy->getSeverity(), copy->getDetailText(),
                              error != nullptr ? error->getInner() : nullptr);
        return;
    }
    const int count = std::min(description->getObjectCount(), copy->getObjectCount());
    for (int i = 0; i < count; ++i) {
        MorivaAttribute* own = description->getObject(i)->getAttribute(0);
        MorivaAttribute* read = copy->getObject(i)->getAttribute(0);
        if (own == nullptr || read == nullptr || !read->isFlagged())
            continue;
        if (own->isEqual(read)) {
            own->clearStatusText();
            continue;
        }
        const CString text = mismatchText(own, read);
        own->setStatusText(text);
        description->setError(DDError::kLogicalNameMismatch, SEVERITY_ERROR, text);
    }
}

ByteArray DD_ServiceTool::logicalNameOf(const MorivaObject& object)
{
    const MorivaAttribute* name = object.findAttribute("LogicalName");
    const auto* octets = name != nullptr ? dynamic_cast<const MorivaOctetString*>(heldValue(name->getValuePart()))
                                         : nullptr;
    return octets != nullptr ? octets->getValue() : ByteArray();
}

CString DD_ServiceTool::stringText(const MorivaPart* value)
{
    value = heldValue(value);
    if (const auto* text = dynamic_cast<const MorivaVisibleString*>(value))
        return text->getValue();
    if (const auto* octets = dynamic_cast<const MorivaOctetString*>(value))
        return byteArrayToText(octets->getValue());
    return CString();
}

CString DD_ServiceTool::logicalDeviceNameOf(DeviceDescription& description)
{
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaObject* object = description.getObject(i);
        if (object == nullptr || logicalNameOf(*object) != kLogicalDeviceName)
            continue;
        const MorivaAttribute* value = object->getAttribute(kValueIndex);
        const CString name = value != nullptr ? stringText(value->getValuePart()) : CString();
        if (!name.IsEmpty())
            return name;
    }
    return description.getDeviceId();
}

MeterComparison DD_ServiceTool::compareWithMeter(DeviceDescription& description, DLMS_Interface* interface)
{
    MeterComparison result;
    if (interface == nullptr)
        return result;
    result.treeByShortNames = readsByShortNames(description);
    result.treeName = logicalDeviceNameOf(description);
    result.meterByShortNames = !interface->isLogicalNameReferencing();

    DeviceDescription probe;
    const auto failed = [&] {
        if (probe.hasError()) {
            const RealError* error = probe.getError();
            description.setError(probe.getErrorCode(), probe.getSeverity(), probe.getDetailText(),
                                 error != nullptr ? error->getInner() : nullptr);
        } else if (interface->hasError()) {
            description.setError(DDError::kLowerLayer, SEVERITY_ERROR, CString(), interface->getError());
        }
        return result;
    };
    // By short names a name the meter did not list is only a guess: the
    // list comes first, and it tells where the device name lies.
    DD_Object_Element_List listed;
    WORD deviceNameBase = 0;
    bool listsDeviceName = !result.meterByShortNames;
    if (result.meterByShortNames) {
        if (!probe.readCurrentObjectList(interface, listed))
            return failed();
        for (int i = 0; i < listed.getCount(); ++i)
            if (const DD_Object_Element* entry = listed.getAt(i);
                entry->getClassId() == kDataClass && entry->getLogicalNamePart() != nullptr &&
                entry->getLogicalNamePart()->getValue() == kLogicalDeviceName) {
                deviceNameBase = static_cast<WORD>(entry->getBaseName());
                listsDeviceName = true;
                break;
            }
    }
    if (listsDeviceName && !readDeviceName(probe, *interface, deviceNameBase, result.meterName))
        return failed();
    probe.resetError();

    result.outcome = MeterComparison::OtherMeter;
    if (result.treeByShortNames != result.meterByShortNames) {
        result.difference = MeterComparison::Referencing;
        return result;
    }
    // A description that holds no name can only be told by its short names.
    if (!result.treeName.IsEmpty() && result.treeName != result.meterName) {
        result.difference = MeterComparison::DeviceName;
        return result;
    }
    for (int i = 0; result.meterByShortNames && i < description.getObjectCount(); ++i) {
        const MorivaObject* object = description.getObject(i);
        if (object == nullptr)
            continue;
        const ByteArray name = logicalNameOf(*object);
        bool same = false;
        WORD elsewhere = 0;
        for (int k = 0; k < listed.getCount() && !same; ++k) {
            const DD_Object_Element* entry = listed.getAt(k);
            const bool named = entry->getLogicalNamePart() != nullptr && entry->getLogicalNamePart()->getValue() == name;
            if (static_cast<WORD>(entry->getBaseName()) == object->getShortName())
                same = named && entry->getClassId() == object->getKeyClassId();
            else if (named && elsewhere == 0)
                elsewhere = static_cast<WORD>(entry->getBaseName());
        }
        if (same)
            continue;
        result.difference = MeterComparison::ShortNames;
        result.objectName = name;
        result.objectClass = object->getKeyClassId();
        result.treeBase = object->getShortName();
        result.meterBase = elsewhere;
        return result;
    }
    result.outcome = MeterComparison::SameMeter;
    return result;
}

CString DD_ServiceTool::shownMeterText(const CString& text)
{
    constexpr int kLongest = 64;
    bool plain = text.GetLength() <= kLongest;
    for (int i = 0; plain && i < text.GetLength(); ++i)
        plain = static_cast<unsigned char>(text[i]) >= 0x20 && static_cast<unsigned char>(text[i]) < 0x7F;
    if (plain)
        return "\"" + text + "\"";
    ByteArray octets;
    for (int i = 0; i < text.GetLength() && i < kLongest; ++i)
        octets.push_back(static_cast<BYTE>(text[i]));
    return byteArrayToHexString(octets) + (text.GetLength() > kLongest ? "..." : "");
}
