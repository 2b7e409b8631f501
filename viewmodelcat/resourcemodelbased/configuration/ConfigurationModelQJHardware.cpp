#include <cstdint>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationDefaults.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTexts.h"

namespace {

constexpr const char* kQjHardwareAttributes[] = {
    "MeterConfiguration", "SoftwareVersion", "SoftwareVersionAsNumber", "Case", "NetworkType",
    "Class", "DisplayType", "PowerQualityModul", "TransmittingContacts", "Frequency",
    "AdditionalPower", "AdditionalPowerType", "LEDPulseLength",
};

char qjCharAt(const CString& text, int position)
{
    return position >= 0 && position < text.GetLength() ? text[position] : '\0';
}

} // namespace

HardwareConfigQJModel::HardwareConfigQJModel(const ModelInfo& references, const CString& specification,
                                             RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root)
{
    static const char* const kGroups[][2] = {
        {"H00~H01~H90~H02~H03~H04~H80", "0|1|2|3~0|1|2|3|4~0|1|2|3|4|5|6"},
        {"0~1~2", "0|1|2~1|2~0"},
        {"0~1~2", "0|1|2~0|1~0"},
        {"0~1~2~3~4~5", "0|1|2|3|4|5~0|1|2|4|5"},
        {"0~1~2", "0|1~2"},
        {"0~1", "0~0|1"},
        {"0~1~2", "0|1~2"},
        {"0~1~2", "0|1|2~0"},
    };
    for (const auto& group : kGroups)
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(group[0], group[1]));
    const CString object = configurationObjectName(*this);
    for (int i = 0; i < PartCount; ++i)
        m_parts[i] = resolveConfigurationPart(getDescription(), object + "." + kQjHardwareAttributes[i] + ".0");
    onPrepare(false);
    Res2ndGenModel::prepare(false);
    for (auto& group : m_groupSpecs)
        addGroupSpec(group.get());
    getPrintShape().labelColumnCount = 2;
}

HardwareConfigQJModel::~HardwareConfigQJModel() = default;

CString HardwareConfigQJModel::getValueString() const
{
    CString out;
    textFormat::format(out, "%s|%s|%i|%i|%i",
                       {text(MeterConfiguration), text(SoftwareVersion),
                        static_cast<long long>(number(TransmittingContacts)),
                        static_cast<long long>(number(Frequency)), static_cast<long long>(number(NetworkType))});
    return out;
}

CString HardwareConfigQJModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return getTitleText() + " = " + (helper ? helper->getTypeDesignation() : CString());
}

void HardwareConfigQJModel::applyValueString(const CString& value)
{
    ConfigurationChangeScope change(m_root, false);
    const std::vector<CString> fields = splitKeepingEmpty(value, '|');
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const std::int64_t oldNetwork = number(NetworkType);
    setText(MeterConfiguration, field(0));
    setText(SoftwareVersion, field(1));
    setNumber(TransmittingContacts, stringToInt(field(2)));
    setNumber(Frequency, stringToInt(field(3)));
    setNumber(NetworkType, stringToInt(field(4)));
    const bool networkChanged = number(NetworkType) != oldNetwork;
    onPrepare(false);
    DD_Helper* helper = getDDHelper();
    if (helper && helper->configuration().isConfigClass7() && networkChanged)
        applyFamilyDefaults(*helper, helper->families().getConfigDefaultsFileName());
}

void HardwareConfigQJModel::onPrepare(bool)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    CString type = getTypeKeyword();
    type.MakeUpper();
    CString designation = helper->getTypeDesignation();
    if (text(SoftwareVersion) == "H00" && type != "READONLY" && m_parts[MeterConfiguration]) {
        while (designation.GetLength() < 12)
            designation += ' ';
        designation.SetAt(11, 'p');
        setText(MeterConfiguration, designation);
    }
    setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    setNumber(Case, qjCharAt(text(MeterConfiguration), 2) == 'R' ? 1 : 0);
    setNumber(NetworkType, helper->network().isFourWire()    ? 0
                           : helper->network().isThreeWire() ? 1
                           : helper->network().isTwoWire()   ? 2
                                                             : 0);
    setNumber(Class, helper->fields().getCurrentRangeIndex());
    setNumber(DisplayType, qjCharAt(designation, 8) == 'A' ? 1 : 0);
    const char module = qjCharAt(designation, 11);
    setNumber(PowerQualityModul, module == '4' ? 1 : module == '2' ? 2 : 0);
    setNumber(AdditionalPower, helper->hasPrimaryValues() ? (qjCharAt(designation, 9) == 'L' ? 1 : 0) : 2);
    const char supply = qjCharAt(designation, 10);
    setNumber(AdditionalPowerType, supply == 'S' ? 1 : supply == 'E' ? 2 : 0);
    setNumber(LEDPulseLength, 1);
}

bool HardwareConfigQJModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    if (number(Class) == 3)
        return false;
    if (!helper->versions().isVersionH01Plus() && (number(Frequency) != 0 || number(NetworkType) != 0))
        return false;
    if (helper->versions().isVersionH03To89() && helper->configuration().isConfigClass7() && number(Frequency) != 0)
        return false;
    return true;
}

CString HardwareConfigQJModel::printText() const
{
    using namespace configText;
    CString out;
    const auto line = [this, &out](unsigned label, unsigned valueId, const CString& valueText) {
        out += getResourceText(label);
        const CString value = valueId ? getResourceText(valueId) : valueText;
        if (!value.IsEmpty())
            out += "\t\t" + value;
        out += "\n\t";
    };
    line(HardwareConfiguration, 0, CString());
    line(FirmwareVersion, 0, text(SoftwareVersion));
    line(QjHardwareConfigId, 0, text(MeterConfiguration));
    line(QjHousing, number(Case) != 0 ? QjRackHousing : QjWallHousing, CString());
    static constexpr unsigned kNetworks[] = {FourWireM, ThreeWireF, QjTwoWireC};
    if (const std::int64_t network = number(NetworkType); network >= 0 && network < 3)
        line(NetworkTypeLabel, kNetworks[network], CString());
    static constexpr unsigned kClasses[] = {QjClass02S05, QjClass02S1, QjClass02S2,
                                            QjClass05S05, QjClass05S1, QjClass05S2};
    if (const std::int64_t accuracy = number(Class); accuracy >= 0 && accuracy < 6)
        line(Accuracy, kClasses[accuracy], CString());
    out += "\n\t";
    line(QjDisplayType, number(DisplayType) != 0 ? QjDotMatrix : QjEightSegment, CString());
    static constexpr unsigned kModules[] = {QjNotAvailable, QjRs485, QjRs232};
    if (const std::int64_t module = number(PowerQualityModul); module >= 0 && module < 3)
        line(QjPowerQualityModul, kModules[module], CString());
    static constexpr unsigned kContacts[] = {QjNotAvailable, QjContactsR3R4, QjContactsR4aa, QjContactsR4a};
    if (const std::int64_t contacts = number(TransmittingContacts); contacts >= 0 && contacts < 4)
        line(QjTransmittingContacts, kContacts[contacts], CString());
    static constexpr unsigned kFrequencies[] = {QjFrequency50, Frequency60, Frequency16};
    if (const std::int64_t frequency = number(Frequency); frequency >= 0 && frequency < 3)
        line(FrequencyLabel, kFrequencies[frequency], CString());
    line(QjSupplyVoltage, number(AdditionalPower) == 1 ? QjSupply24 : QjSupply100, CString());
    const std::int64_t supplyType = number(AdditionalPowerType);
    line(QjSupplyType, supplyType == 0 ? QjSupplyStandard : supplyType == 1 ? QjSupplySpecial : QjSupplyExclusive,
         CString());
    return out;
}
