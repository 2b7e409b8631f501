#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTexts.h"

namespace {

using Plyma = ConfigurationPlymaModel;

constexpr const char* kConfigurationAttributes[] = {
    "SoftwareVersion", "MeterConfiguration", "ConnectionType", "Class", "BasicCurrent", "NominalVoltageRange",
    "ControlLogic", "Control", "Registration", "Measurement", "ReverseFlowDetection", "MeterType", "Frequency",
    "NominalVoltage", "SoftwareVersionAsNumber", "ActivePulseNbr", "AntiTampering", "Buzzer",
};

constexpr const char* kTables[][2] = {
    {"M12~M13~M40~M14", "0|1|2|3"}, {"0~1~2~3~4~5~6~7~8", "0|1|2~3|4|5~6|7|8"}, {"0~1~2", "0|1~2"},
    {"1000~500", "0|1~0"},          {"0~1~2", "0|1|2~0|1"},                     {"0~1~2", "0|1|2~1|2~0"},
    {"1000~500", "0|1~0"},          {"0~1~2", "0|1~0|1|2"},                     {"0~1", "0|1~1~0"},
};
constexpr int kMaximumCurrentTable = 4;

// The parts of value-text fields 2 to 15, in field order.
constexpr Plyma::Part kNumberFields[] = {
    Plyma::ConnectionType, Plyma::Class,          Plyma::NominalVoltageRange, Plyma::BasicCurrent,
    Plyma::ControlLogic,   Plyma::Control,        Plyma::Registration,        Plyma::Measurement,
    Plyma::MaximumCurrent, Plyma::NominalVoltage, Plyma::ActivePulseNbr,      Plyma::Buzzer,
    Plyma::AntiTampering,  Plyma::PulseConstant,
};

// The fixed logical names and identification texts the family's objects
// carry.
constexpr const char* kFixedNames[][3] = {
    {"ERG05", "0101000803FF", "  1.8.3"}, {"ERG06", "0101000804FF", "  1.8.4"},
    {"ERG07", "0101020803FF", "  2.8.3"}, {"ERG08", "0101020804FF", "  2.8.4"},
    {"GDO13", "0101330700FF", "  51.7"},  {"GDO14", "0101470700FF", "  71.7"},
};

// Print texts.
enum : unsigned {
    kFirmwareVersion = 14682, kNetworkType = 14594, kAccuracy = 14598, kNominalVoltage = 14756,
    kBaseCurrent = 14676, kFrequency = 14610, kMeterConstant = 14809, kDisconnector = 29645,
    kConfigurationType = 14629, kMeterType = 14703, kEnabled = 14780, kDisabled = 14781, kYes = 14757, kNo = 14758,
    kMaximumCurrent = 29658, kRateSelection = 29659, kTariffSwitching = 29660, kInvertRateSignal = 29661,
    kMeasuringMethod = 29662, kPulseOutputConstant = 29663, kAntitampering = 29664, kTwoWireC = 29665,
    kFirstVoltageRange = 29666, kSingleRate = 29675, kDoubleRate = 29676, kMultiRate = 29677,
    kByCommand = 29678, kByRateInput = 29679, kFirstMode = 29680,
};

CString amperes(std::int64_t code, std::initializer_list<int> values)
{
    const int value = code >= 0 && static_cast<std::size_t>(code) < values.size() ? values.begin()[code] : 0;
    return int32ToString(value) + " A";
}

} // namespace

ConfigurationPlymaModel::ConfigurationPlymaModel(const ModelInfo& references, const CString& specification,
                                                 RootViewModel* /*root*/)
    : Res2ndGenModel(references, specification, false)
{
    ModelInfo* info = getModelInfo();
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        if (name.Find("CFG") >= 0)
            m_configurationName = name;
        else if (name.Find("PRV") >= 0)
            m_primaryValuesName = name;
    }
    DeviceDescription* description = getDescription();
    if (!m_configurationName.IsEmpty()) {
        for (int i = 0; i < PulseConstant; ++i)
            m_parts[i] = resolveConfigurationPart(description,
                                                  m_configurationName + "." + kConfigurationAttributes[i] + ".0");
        m_parts[PulseConstant] = resolveConfigurationPart(description, m_pulseName + ".PulseConstant.0");
    }
    if (!m_primaryValuesName.IsEmpty())
        m_parts[MaximumCurrent] = resolveConfigurationPart(description, m_primaryValuesName + ".MaximumCurrent.0");
    for (const auto& table : kTables) {
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(table[0], table[1]));
        addGroupSpec(m_groupSpecs.back().get());
    }
    getPrintShape().labelColumnCount = 1;
}

ConfigurationPlymaModel::~ConfigurationPlymaModel() = default;

bool ConfigurationPlymaModel::hasRequiredParts() const
{
    for (MorivaPart* part : m_parts)
        if (!part)
            return false;
    return true;
}

bool ConfigurationPlymaModel::evaluateAvailable() const
{
    return hasRequiredParts() && Res2ndGenModel::evaluateAvailable();
}

int ConfigurationPlymaModel::getEditMode() const
{
    CString type = getTypeKeyword();
    type.MakeUpper();
    return type == "READONLY" ? 0 : type == "PARATREE" ? 2 : 1;
}

// --- the value text

CString ConfigurationPlymaModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return CString();
    std::vector<CString> fields = {text(SoftwareVersion), text(MeterConfiguration)};
    for (Part which : kNumberFields)
        fields.push_back(uint64ToString(static_cast<std::uint64_t>(number(which))));
    fields.push_back(helper->fields().getMeterTypeName());
    return valueText::join(fields);
}

void ConfigurationPlymaModel::applyValueString(const CString& value)
{
    DD_Helper* helper = getDDHelper();
    if (value.IsEmpty() || !helper || !hasRequiredParts())
        return;
    const std::vector<CString> f = valueText::split(value);
    // Fields are read by position; an empty firmware would blank the
    // meter's identity.
    if (static_cast<int>(f.size()) < kFieldCount || f[0].IsEmpty())
        return;
    setText(SoftwareVersion, f[0]);
    for (std::size_t i = 0; i < std::size(kNumberFields); ++i)
        setNumber(kNumberFields[i], stringToInt(f[i + 2]));
    normaliseTariffSwitching();
    setNumber(Frequency, 0);
    setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    rebuildTypeDesignation();
    setText(MeterType, helper->fields().getMeterTypeName());
}

void ConfigurationPlymaModel::normaliseTariffSwitching()
{
    if (number(ControlLogic) == 0 && number(Control) == 1)
        setNumber(Control, 0);
}

void ConfigurationPlymaModel::setTypeDesignationChars(int position, const CString& value, bool singleCharacter)
{
    if (position < 0 || value.IsEmpty())
        return;
    CString designation = text(MeterConfiguration);
    while (designation.GetLength() <= position)
        designation += ' ';
    if (singleCharacter)
        designation.SetAt(position, value[0]);
    else
        designation = designation.Left(position) + value + designation.Mid(position + value.GetLength());
    setText(MeterConfiguration, designation);
}

void ConfigurationPlymaModel::rebuildTypeDesignation()
{
    static const char* const kNetworks = "FMC";
    static const char* const kClasses = "12BA";
    const std::int64_t network = number(ConnectionType);
    const std::int64_t accuracy = number(Class);
    const std::int64_t rate = number(ControlLogic);
    setText(MeterConfiguration, CString(' ', 8));
    setTypeDesignationChars(0, "M", true);
    setTypeDesignationChars(1, ".", true);
    setTypeDesignationChars(2, network >= 0 && network < 3 ? CString(kNetworks[network]) : CString(" "), true);
    setTypeDesignationChars(3, accuracy >= 0 && accuracy < 4 ? CString(kClasses[accuracy]) : CString(" "), true);
    setTypeDesignationChars(4, rate == 1 ? "2" : rate == 2 ? "4" : "1", true);
    setTypeDesignationChars(5, number(Control) != 0 ? "C" : "I", true);
    setTypeDesignationChars(6, number(Buzzer) != 0 ? "B" : "C", true);
    setTypeDesignationChars(7, number(AntiTampering) != 0 ? "A" : "a", true);
}

// --- preparation and the check

void ConfigurationPlymaModel::onPrepare(bool)
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return;
    setNumber(ReverseFlowDetection, 0);
    normaliseTariffSwitching();
    CString paths;
    for (const auto& [object, name, id] : kFixedNames)
        paths += CString(object) + ".DynamicName.0!" + object + ".IdString.0!";
    ModelInfo info(helper->getDeviceDescription());
    if (info.setReferences(paths, false, false) && info.getPartCount() == 2 * static_cast<int>(std::size(kFixedNames))) {
        for (std::size_t i = 0; i < std::size(kFixedNames); ++i) {
            setConfigurationText(info.getPart(static_cast<int>(2 * i)), kFixedNames[i][1]);
            setConfigurationText(info.getPart(static_cast<int>(2 * i + 1)), kFixedNames[i][2]);
        }
    }
    if (helper->versions().isVersionM40Plus() && number(PulseConstant) == 0)
        setNumber(PulseConstant, number(ActivePulseNbr));
}

bool ConfigurationPlymaModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    const int group = helper->designation().hasBreaker() || helper->versions().isVersionM40() ? 1 : 0;
    return m_groupSpecs[kMaximumCurrentTable]->isInGroup(
        group, uint64ToString(static_cast<std::uint64_t>(number(MaximumCurrent))), false);
}

// --- the print text

CString ConfigurationPlymaModel::printLine(unsigned labelId, const CString& value) const
{
    return configText::tabbedLine(getResourceText(labelId), value, 1, 1);
}

CString ConfigurationPlymaModel::printLineFromText(unsigned labelId, unsigned valueId) const
{
    return printLine(labelId, valueId ? getResourceText(valueId) : CString());
}

CString ConfigurationPlymaModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return CString();
    const auto byCode = [](std::int64_t code, std::initializer_list<unsigned> ids) -> unsigned {
        return code >= 0 && static_cast<std::size_t>(code) < ids.size() ? ids.begin()[code] : 0u;
    };
    const CString firmware = text(SoftwareVersion);
    const std::int64_t rate = number(ControlLogic);
    CString out = "\t\t" + text(MeterConfiguration) + "\n";
    out += printLine(kFirmwareVersion, firmware);
    out += printLineFromText(kNetworkType, byCode(number(ConnectionType), {14596, 14595, kTwoWireC}));
    out += printLineFromText(kAccuracy, byCode(number(Class), {14696, 14697, 15022, 15021}));
    const std::int64_t range = number(NominalVoltageRange);
    out += printLineFromText(kNominalVoltage, range >= 0 && range <= 8 ? kFirstVoltageRange + static_cast<unsigned>(range) : 0);
    out += printLine(kBaseCurrent, amperes(number(BasicCurrent), {5, 10, 20, 40}));
    out += printLine(kMaximumCurrent, amperes(number(MaximumCurrent), {60, 80, 100}));
    out += printLine(kFrequency, "50 Hz");
    out += printLineFromText(kRateSelection, rate == 0 ? kSingleRate : rate == 1 ? kDoubleRate : kMultiRate);
    if (rate == 1) {
        out += printLineFromText(kTariffSwitching, number(Control) != 0 ? kByCommand : kByRateInput);
        out += printLineFromText(kInvertRateSignal, number(Registration) != 0 ? kEnabled : kDisabled);
    }
    out += printLineFromText(kMeasuringMethod, byCode(number(Measurement), {kFirstMode, kFirstMode + 1, kFirstMode + 2}));
    out += printLine(kMeterConstant, uint64ToString(static_cast<std::uint64_t>(number(ActivePulseNbr))) + " imp/kWh");
    if (firmware == "M40")
        out += printLine(kPulseOutputConstant,
                         uint64ToString(static_cast<std::uint64_t>(number(PulseConstant))) + " imp/kWh");
    if (firmware == "M40" || firmware == "M13")
        out += printLineFromText(kDisconnector, number(Buzzer) != 0 ? kYes : kNo);
    if (firmware == "M40")
        out += printLineFromText(kAntitampering, number(AntiTampering) != 0 ? kEnabled : kDisabled);
    out += printLine(kConfigurationType, text(MeterConfiguration));
    out += printLine(kMeterType, helper->fields().getMeterTypeName());
    out.TrimRight();
    return out;
}

CString ConfigurationPlymaModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->getTypeDesignation() : CString();
}
