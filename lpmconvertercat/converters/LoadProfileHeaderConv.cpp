#include "lpmconvertercat/converters/LoadProfileHeaderConv.h"

#include <cctype>
#include <memory>
#include <string>

#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kLoadProfileHeaderSource = "lpmconvertercat\\loadprofileheaderconv";
constexpr WORD kCurrentValueObject = 0xFD00;
// What every column's data type is recorded as.
constexpr std::int64_t kColumnDatatype = 10;

// The leading digits of the text as a base-10 number; 0 without any.
int leadingNumber(const std::string& text)
{
    int number = 0;
    for (std::size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && number < 100000; ++i)
        number = number * 10 + (text[i] - '0');
    return number;
}

bool isLoadProfile(const CString& profile)
{
    // The analyser numbers the load profiles ("Load Profile 1", "Load
    // Profile 2"); the bare name is kept as well.
    return profile == "Load Profile" || profile == "Load Profile 1" || profile == "Load Profile 2";
}

} // namespace

void LoadProfileHeaderConv::markPhysicalParts()
{
    ConversionPartStrategy::markPhysicalParts();
    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    DeviceDescription* physical = set != nullptr ? set->getPhysicalDescription() : nullptr;
    MorivaObject* object = physical != nullptr ? physical->findObjectByShortName(kCurrentValueObject) : nullptr;
    MorivaAttribute* attribute = object != nullptr ? object->findAttribute("CurrentValue") : nullptr;
    if (auto* any = attribute != nullptr ? dynamic_cast<MorivaAny*>(attribute->getValuePart()) : nullptr)
        any->setTouched(true);
}

void LoadProfileHeaderConv::detectDeviceId()
{
    ElementAccessStrategy* physicalSide = getFirstRight();
    MorivaAttribute* attribute = physicalSide != nullptr ? physicalSide->getAttributeAt(0) : nullptr;
    MorivaObject* object = attribute != nullptr ? attribute->getObject() : nullptr;
    MorivaAttribute* nameAttribute = object != nullptr ? object->findAttribute("LogicalName") : nullptr;
    auto* octets = nameAttribute != nullptr ? dynamic_cast<MorivaOctetString*>(nameAttribute->getValuePart()) : nullptr;
    LogicalNameAnalyser analyser(octets != nullptr ? octets->getValue() : ByteArray());
    const CString profile = analyser.getDefaultDescription();

    auto* set = dynamic_cast<DDConverterBase*>(getInfo().getOwner());
    DeviceDescription* physical = set != nullptr ? set->getPhysicalDescription() : nullptr;
    const CString version = physical != nullptr ? physical->readFirmwareVersion(nullptr) : CString();

    CString kind = "BR & PR";
    const std::string& text = version.str();
    const char letter = text.empty() ? '\0' : text[0];
    const int number = text.empty() ? 0 : leadingNumber(text.substr(1));
    if ((letter == 'C' && number < 7) || (letter == 'B' && number < 9)) {
        if (profile == "Event Log" || profile == "Stored Values")
            kind = "BR";
        else if (isLoadProfile(profile))
            kind = "PR";
    }
    strategyTrace::info(kLoadProfileHeaderSource, __LINE__, "LoadProfileHeaderConv: detected software version: %s",
                        version.Mid(1).GetString());
    strategyTrace::info(kLoadProfileHeaderSource, __LINE__, "LoadProfileHeaderConv: detected profile: %s", profile.GetString());

    MorivaPart* structure = attributeValue(getLeftList(), 0);
    if (auto* id = structure != nullptr ? dynamic_cast<MorivaVisibleString*>(structure->findByPath("DLMSDeviceID")) : nullptr)
        id->setValue(kind);
}

bool LoadProfileHeaderConv::updateLogicalPart()
{
    detectDeviceId();
    bool ok = true;
    for (int i = 0;; ++i) {
        auto* captured = dynamic_cast<MorivaOctetString*>(getCaptureObjectElement(i, ok, "LogicalName", 0));
        if (captured == nullptr)
            break;
        auto* name = dynamic_cast<MorivaOctetString*>(getHeaderElement("LogicalName", i, ok, true));
        if (name == nullptr)
            return false;
        name->setValue(captured->getValue());
        auto* attributeIndex = dynamic_cast<MorivaNumValue*>(getCaptureObjectElement(i, ok, "attribute_Index", 0));
        auto* headerIndex = attributeIndex != nullptr ? dynamic_cast<MorivaNumValue*>(getHeaderElement("AttributeIndex", i, ok, false))
                                                      : nullptr;
        if (attributeIndex == nullptr || headerIndex == nullptr)
            return false;
        headerIndex->setValue64(attributeIndex->getValue64() & 0xFF);
    }
    if (!ok)
        return false;

    auto* logicalList = dynamic_cast<MorivaArray*>(attributeValue(getLeftList(), 1));
    auto* physicalList = dynamic_cast<MorivaArray*>(attributeValue(getRightList(), 0));
    if (logicalList == nullptr || physicalList == nullptr) {
        strategyTrace::error(kLoadProfileHeaderSource, __LINE__,
                             "LoadProfileHeaderConv: couldn't access logical and/or physical capture objects array");
        return false;
    }
    logicalList->copyValueFrom(physicalList);

    for (int j = 0;; ++j) {
        if (getCaptureObjectElement(j, ok, "LogicalName", 0) == nullptr)
            break;
        MorivaPart* datatype = getHeaderElement("Datatype", j, ok, false);
        if (datatype == nullptr)
            return false;
        std::unique_ptr<DLMS_Data> data(createInteger64Data(kColumnDatatype));
        datatype->setFromDlmsData(data.get());
    }
    if (!ok)
        return false;
    strategyTrace::info(kLoadProfileHeaderSource, __LINE__, "LoadProfileHeaderConv: completed successfully");
    return true;
}
