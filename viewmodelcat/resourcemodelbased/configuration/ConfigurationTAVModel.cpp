// The Tav configuration model: its objects and parts, option tables and
// ranges, and the routines that write the type designation.
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigDefault_TAV.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVTables.h"

using namespace tavTables;

namespace {

using TAV = ConfigurationTAVModel;

// Object roles: CFG, PRV, DMM, MMS, CLK, load profile 1 and 2.
enum Role { Cfg, Prv, Dmm, Mms, Clk, Profile1, Profile2 };

struct Binding {
    TAV::Part part;
    Role role;
    const char* suffix;
    bool required;
};

constexpr Binding kBindings[] = {
    {TAV::Class, Cfg, ".Class.0", true},
    {TAV::NetworkType, Cfg, ".NetworkType.0", true},
    {TAV::ConnectionType, Cfg, ".ConnectionType.0", true},
    {TAV::SoftwareVersion, Cfg, ".SoftwareVersion.0", true},
    {TAV::ActivePulseNbr, Cfg, ".ActivePulseNbr.0", true},
    {TAV::ReactivePulseNbr, Cfg, ".ReactivePulseNbr.0", true},
    {TAV::NominalVoltageRange, Cfg, ".NominalVoltageRange.0", true},
    {TAV::NominalVoltage, Cfg, ".NominalVoltage.0", true},
    {TAV::BasicCurrent, Cfg, ".BasicCurrent.0", true},
    {TAV::LEDPulseLength, Cfg, ".LEDPulseLength.0", true},
    {TAV::MeterConfiguration, Cfg, ".MeterConfiguration.0", true},
    {TAV::Measurement, Cfg, ".Measurement.0", true},
    {TAV::ElectricalInterface, Cfg, ".ElectricalInterface.0", true},
    {TAV::PowerFactor, Cfg, ".PowerFactor.0", true},
    {TAV::Registration, Cfg, ".Registration.0", true},
    {TAV::DemandMonitors, Cfg, ".DemandMonitors.0", true},
    {TAV::StoredValues, Cfg, ".StoredValues.0", true},
    {TAV::ExtensionBoard, Cfg, ".ExtensionBoard.0", true},
    {TAV::Control, Cfg, ".Control.0", true},
    {TAV::Diagnostics, Cfg, ".Diagnostics.0", true},
    {TAV::ControlLogic, Cfg, ".ControlLogic.0", true},
    {TAV::DisplayBacklight, Cfg, ".DisplayBacklight.0", true},
    {TAV::SoftwareVersionAsNumber, Cfg, ".SoftwareVersionAsNumber.0", true},
    {TAV::ShortMessageSystem, Cfg, ".ShortMessageSystem.0", true},
    {TAV::MeterType, Cfg, ".MeterType.0", true},
    {TAV::VoltageQualityMonitors, Cfg, ".VoltageQualityMonitors.0", true},
    {TAV::TamperMonitors, Cfg, ".TamperMonitors.0", true},
    {TAV::StrongFieldDetection, Cfg, ".StrongFieldDetection.0", true},
    {TAV::FrontCoverRemove, Cfg, ".FrontCoverRemove.0", true},
    {TAV::TerminalCoverRemove, Cfg, ".TerminalCoverRemove.0", true},
    {TAV::StartCurrent, Cfg, ".StartCurrent.0", true},
    {TAV::HasAnElectricalInterface, Cfg, ".HasAnElectricalInterface.0", true},
    {TAV::InterfaceText, Cfg, ".String.0.12", false},
    {TAV::AnyCoverDetection, Cfg, ".Num.0.2", false},
    {TAV::ClassReactive, Cfg, ".ClassReactive.0", true},
    {TAV::InitialProtocols, Cfg, ".InitialProtocols.0", true},
    {TAV::ExtElectricalInterface, Cfg, ".ExtElectricalInterface.0", true},
    {TAV::AlertLED, Cfg, ".AlertLED.0", true},
    {TAV::ActivePulseNbrReal, Cfg, ".ActivePulseNbrReal.0", true},
    {TAV::ReactivePulseNbrReal, Cfg, ".ReactivePulseNbrReal.0", true},
    {TAV::NetworkTypeAndDiagnostics, Cfg, ".NetworkTypeAndDiagnostics.0", true},
    {TAV::Buzzer, Cfg, ".Buzzer.0", true},
    {TAV::FrontCoverLetter, Cfg, ".Num.0.0", true},
    {TAV::TerminalCoverLetter, Cfg, ".Num.0.3", true},
    {TAV::StrongFieldLetter, Cfg, ".Num.0.7", true},
    {TAV::StartCurrentStr, Cfg, ".StartCurrentStr.0", true},
    {TAV::THD, Cfg, ".THD.0", true},
    {TAV::CTVTCorrection, Cfg, ".CTVTCorrection.0", true},
    {TAV::SwitchableNetworkType, Cfg, ".SwitchableNetworkType.0", true},
    {TAV::MaximumPower, Cfg, ".MaximumPower.0", false},
    {TAV::HardwareVariantIndex, Cfg, ".Num.0.9", true},
    {TAV::LetterC36, Cfg, ".Num.0.12", true},
    {TAV::VersionKind, Cfg, ".Num.0.6", true},
    {TAV::MaximumCurrentAmps, Cfg, ".Num.0.13", true},
    {TAV::ExtensionBoardPresent, Cfg, ".Num.0.14", false},
    {TAV::StartCurrentAutomaticCopy, Cfg, ".Num.0.39", false},
    {TAV::ExtendedReactiveCalculationEnabled, Cfg, ".ExtendedReactiveCalculationEnabled.0", true},
    {TAV::MaximumCurrent, Prv, ".MaximumCurrent.0", true},
    {TAV::VoltageRatio, Prv, ".VoltageRatio.0", true},
    {TAV::CurrentRatio, Prv, ".CurrentRatio.0", true},
    {TAV::PrimaryVoltage, Prv, ".PrimaryVoltage.0", true},
    {TAV::PrimaryCurrent, Prv, ".PrimaryCurrent.0", true},
    {TAV::TotalRatio, Prv, ".TotalRatio.0", true},
    {TAV::Frequency, Mms, ".Frequency.0", true},
    {TAV::ArticleDefinition, Dmm, ".ArticleDefinition.0", false},
    {TAV::CalendarBase, Clk, ".CalendarBase.0", true},
    // Needed from version 5 on.
    {TAV::Profile1Usage, Profile1, ".MemoryUsage.0", false},
    {TAV::Profile1Days, Profile1, ".NumberOfDays.0", false},
    {TAV::Profile1Start, Profile1, ".MemoryStartAddress.0", false},
    {TAV::Profile2Usage, Profile2, ".MemoryUsage.0", false},
    {TAV::Profile2Days, Profile2, ".NumberOfDays.0", false},
    {TAV::Profile2Start, Profile2, ".MemoryStartAddress.0", false},
};

// The role of an object name; -1 for none.
int roleOf(const CString& name)
{
    static const char* const kCodes[] = {"CFG", "PRV", "DMM", "MMS", "CLK"};
    for (int role = Cfg; role <= Clk; ++role)
        if (name.Find(kCodes[role]) >= 0)
            return role;
    if (name.Find("LDP") >= 0) {
        if (name == "LDP01")
            return Profile1;
        if (name == "LDP03")
            return Profile2;
    }
    return -1;
}

} // namespace

ConfigurationTAVModel::ConfigurationTAVModel(const ModelInfo& references, const CString& specification,
                                             RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root)
{
    const DD_Helper* helper = getDDHelper();
    for (const OptionTable& table : kOptionTables)
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(table.values, table.groups));
    // Table 3 takes the groups of the letter-T variant or the others'.
    auto alternative = std::make_unique<GroupSpec>(kTable3Values, kTable3GroupsOther);
    if (!(helper && helper->designation().isVariantLetterT()))
        m_groupSpecs[3].swap(alternative);
    m_groupSpecs.push_back(std::move(alternative));

    if (ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            const MorivaObject* object = info->getObject(i);
            const int role = object ? roleOf(object->getName()) : -1;
            if (role >= 0)
                m_names[role] = object->getName();
        }
    }
    DeviceDescription* description = getDescription();
    const bool profiles = !m_names[Profile1].IsEmpty() && !m_names[Profile2].IsEmpty();
    for (const Binding& binding : kBindings) {
        const bool profile = binding.role == Profile1 || binding.role == Profile2;
        if (m_names[binding.role].IsEmpty() || (profile && !profiles))
            continue;
        m_parts[binding.part] = resolveConfigurationPart(description, m_names[binding.role] + binding.suffix);
    }

    for (int i = 0; i < kRegisteredTables; ++i)
        addGroupSpec(m_groupSpecs[i].get());
    for (const char* range : kRanges) {
        m_rangeSpecs.push_back(std::make_unique<RangeSpec>(range, false, true));
        addRangeSpec(m_rangeSpecs.back().get());
    }
    getPrintShape().labelColumnCount = 3;
    setLastMaskElementReserved(true);
    m_initialConfigurationLength = text(MeterConfiguration).GetLength();
}

ConfigurationTAVModel::~ConfigurationTAVModel() = default;

bool ConfigurationTAVModel::hasRequiredParts() const
{
    for (const Binding& binding : kBindings)
        if (binding.required && !m_parts[binding.part])
            return false;
    if (isVersion5()) {
        for (Part profile : {Profile1Usage, Profile1Days, Profile1Start, Profile2Usage, Profile2Days, Profile2Start})
            if (!m_parts[profile])
                return false;
    }
    return true;
}

bool ConfigurationTAVModel::evaluateAvailable() const
{
    return hasRequiredParts() && Res2ndGenModel::evaluateAvailable();
}

void ConfigurationTAVModel::setIndex(Part which, int index)
{
    if (index >= 0)
        setNumber(which, index);
}

CString ConfigurationTAVModel::groupText(int table, Part which) const
{
    const std::int64_t value = number(which);
    return value < 0 || value > 0x7FFFFFFF ? CString() : m_groupSpecs[table]->getValueText(static_cast<int>(value));
}

int ConfigurationTAVModel::groupIndex(int table, const CString& value) const
{
    return m_groupSpecs[table]->indexOfValue(value);
}

bool ConfigurationTAVModel::isVersion5(const CString& version) const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP05Plus(version) || helper->versions().isVersionR05Plus(version) ||
                      helper->versions().isVersionP50Plus(version));
}

bool ConfigurationTAVModel::isVersion6(const CString& version) const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP06Plus(version) || helper->versions().isVersionR06Plus(version));
}

int ConfigurationTAVModel::getExpectedConfigurationLength() const
{
    const DD_Helper* helper = getDDHelper();
    const CString version = text(SoftwareVersion);
    if (isVersion6(version))
        return kVersion6Length;
    if (isVersion5(version))
        return kVersion5Length;
    if (helper && helper->versions().isVersionP04Plus(version))
        return m_initialConfigurationLength == kShortLength + 1 || number(MaximumCurrentAmps) != 0 ? kShortLength + 1
                                                                                                 : kShortLength;
    return kShortLength;
}

void ConfigurationTAVModel::setConfigurationCharacters(CString& designation, int position, const CString& value,
                                                       bool singleCharacter) const
{
    const int expected = getExpectedConfigurationLength();
    if (designation.GetLength() > expected)
        designation = designation.Left(expected);
    else if (designation.GetLength() == kShortLength && expected > kShortLength)
        // The "off" letters of positions 34 to 38, the variant S and room
        // for the share of the first load profile.
        designation += CString("hlcvaS  ").Left(expected - kShortLength);
    while (designation.GetLength() < expected)
        designation += ' ';
    // Nothing is written past the expected length, so the text never grows
    // beyond it.
    if (position < 0 || value.IsEmpty())
        return;
    const int count = singleCharacter ? 1 : value.GetLength();
    for (int i = 0; i < count && position + i < designation.GetLength(); ++i)
        designation.SetAt(position + i, value[i]);
}

void ConfigurationTAVModel::composeMeterConfiguration(CString& designation) const
{
    const CString version = text(SoftwareVersion);
    const auto put = [this, &designation](int position, const CString& value) {
        setConfigurationCharacters(designation, position, value, true);
    };
    put(5, groupText(0, Measurement));
    put(0, version.Left(1));
    put(2, groupText(1, NetworkType).Left(1));
    put(3, groupText(2, ConnectionType));
    const std::int64_t accuracy = number(Class);
    put(4, accuracy == 5 ? CString("B") : accuracy == 6 ? CString("C") : int32ToString(static_cast<std::int32_t>(accuracy)));
    put(21, int32ToString(static_cast<std::int32_t>(number(ElectricalInterface))));
    put(6, groupText(9, Registration));
    put(19, "L");
    put(7, groupText(15, Control));
    put(11, "D");
    put(12, letterOf(kLettersO, number(PowerFactor)));
    put(8, letterOf(kLettersS, number(StoredValues)));
    put(9, "C");
    put(10, letterOf(kLettersM, number(DemandMonitors)));
    setConfigurationCharacters(designation, 14, groupText(10, ExtensionBoard), false);
    put(22, letterOf(kLettersS, number(ShortMessageSystem)));
    put(24, letterOf(kLettersT, number(TamperMonitors)));
    put(23, letterOf(kLettersV, number(VoltageQualityMonitors)));
    put(25, letterOf(kLettersS, number(StrongFieldDetection)));
    put(27, letterOf(kLettersT, number(TerminalCoverRemove)));
    put(26, letterOf(kLettersF, number(FrontCoverRemove)));
    put(29, letterOf(kLettersL, number(AlertLED)));
}

CString ConfigurationTAVModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->getTypeDesignation() : CString();
}
