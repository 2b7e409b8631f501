#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"

#include <cstdint>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTexts.h"

namespace {

using OKA = ConfigurationOKAModel;

constexpr const char* kOkaCodes[] = {"CFG", "PRV", "EVL", "STV", "LDP", "DMM", "MMS"};

constexpr const char* kOkaCfgSuffixes[] = {
    ".Class.0",          ".NetworkType.0",          ".ConnectionType.0",      ".SoftwareVersion.0",
    ".ActivePulseNbr.0", ".NominalVoltageRange.0",  ".NominalVoltage.0",      ".BasicCurrent.0",
    ".LEDPulseLength.0", ".MeterConfiguration.0",   ".Measurement.0",         ".ElectricalInterface.0",
    ".Registration.0",   ".StoredValues.0",         ".Control.0",             ".ControlLogic.0",
    ".SoftwareVersionAsNumber.0", ".NumOfEnergyRegisters.0", ".String.0.4",   ".Frequency.0",
    ".MeterType.0",      ".Num.0.5",                ".Num.0.6",               ".ExtensionBoard.0",
    ".AntiTampering.0",  ".AlertLED.0",
};

CString okaNumber(std::int64_t value)
{
    CString out;
    textFormat::format(out, "%i", {static_cast<int>(static_cast<std::int32_t>(value))});
    return out;
}

CString okaFourDigits(std::int64_t value)
{
    CString out;
    textFormat::format(out, "%04i", {static_cast<int>(static_cast<std::int32_t>(value))});
    return out;
}

} // namespace

ConfigurationOKAModel::ConfigurationOKAModel(const ModelInfo& references, const CString& specification,
                                             RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root)
{
    static const char* const kGroups[][2] = {
        {"I01~I02~I03~I04~I05~I06", "0|1|2|3|4|5~0~1~2~0|1"},
        {"40~02~11~00", "0|1|3~0|1|2|3"},
        {"1~2~3~4~8", "0|1|2|3|4~1|3~1~3~1~1|3|4"},
        {"E~P", "0|1~0~1"},
        {"0~1~2", "0|1|2~0"},
        {"M~F", "0|1~0"},
        {"1~2", "0|1~0"},
        {"2~1~0~H~A~B~C", "0|1|4|5"},
        {"0~1~2~3~4~5~6~7", "0|1|2|6~3|4|5|7~2"},
        {"0~1~2~3~4~5~6~7", "0|1|2|3~4|5|6|7"},
        {"1~2~3~4~5~6~7~8~9~12~10~11", "0~0|1~1~2~2|3~3~4~4|5~5~6|7|8|9|10|11~6|7|8|9|10"},
        {"0~1~2~3~6~4~5", "0|1|2|3|4|5|6~3|4|5|6~3~4~5|6"},
        {"500~1000~2000~5000~10000", "0|1|2|3|4~0|1|2|3"},
        {"0~1", "0~0|1"},
        {"0~1", "0|1"},
        {"I~Z~T", "0|1|2~0~1~0|2"},
        {"s~S", "0|1"},
        {"l~L", "0|1~0~1"},
    };
    for (const auto& group : kGroups)
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(group[0], group[1]));
    if (ModelInfo* info = getModelInfo()) {
        for (int i = 0; i < info->getObjectCount(); ++i) {
            MorivaObject* object = info->getObject(i);
            if (!object)
                continue;
            const CString name = object->getName();
            for (int code = 0; code < 7; ++code) {
                if (name.Find(kOkaCodes[code]) >= 0) {
                    m_names[code] = name;
                    break;
                }
            }
        }
    }
    DeviceDescription* description = getDescription();
    const auto bind = [this, description](Part which, const CString& path) {
        m_parts[which] = resolveConfigurationPart(description, path);
    };
    if (!m_names[0].IsEmpty())
        for (int i = 0; i <= AlertLED; ++i)
            bind(static_cast<Part>(i), m_names[0] + kOkaCfgSuffixes[i]);
    if (!m_names[1].IsEmpty())
        bind(MaximumCurrent, m_names[1] + ".MaximumCurrent.0");
    if (!m_names[3].IsEmpty()) {
        bind(StoredValuesPages, m_names[3] + ".Pages.0");
        bind(StoredValuesStart, m_names[3] + ".MemoryStartAddress.0");
        bind(StoredValuesEntries, m_names[3] + ".MaxNumberOfEntries.0");
    }
    if (!m_names[6].IsEmpty())
        bind(MmsFrequency, m_names[6] + ".Frequency.0");
    if (!m_names[2].IsEmpty()) {
        bind(EventLogPages, m_names[2] + ".Pages.0");
        bind(EventLogStart, m_names[2] + ".MemoryStartAddress.0");
        bind(EventLogEntries, m_names[2] + ".MaxNumberOfEntries.0");
    }
    Res2ndGenModel::prepare(false);
    for (auto& group : m_groupSpecs)
        addGroupSpec(group.get());
    getPrintShape().labelColumnCount = 1;
}

ConfigurationOKAModel::~ConfigurationOKAModel() = default;

CString ConfigurationOKAModel::groupText(int spec, Part which) const
{
    return m_groupSpecs[spec]->getValueText(static_cast<int>(number(which)));
}

void ConfigurationOKAModel::setFromGroup(Part which, int spec, const CString& value)
{
    const int index = m_groupSpecs[spec]->indexOfValue(value);
    if (index >= 0)
        setNumber(which, index);
}

CString ConfigurationOKAModel::getClassText() const
{
    static const char* const kClasses[] = {"0", "1", "2", "H", "A", "B", "C"};
    const std::int64_t accuracy = number(Class);
    return accuracy >= 0 && accuracy < 7 ? CString(kClasses[accuracy]) : CString("2");
}

int ConfigurationOKAModel::getAccessMode() const
{
    CString type = getTypeKeyword();
    type.MakeUpper();
    return type == "READONLY" ? 0 : type == "PARATREE" ? 2 : 1;
}

bool ConfigurationOKAModel::isOutputsOnlyExtension(const CString& board) const
{
    return board.Left(2) == "02" || board.Left(2) == "00";
}

bool ConfigurationOKAModel::isTariffControlGroup2(const CString& terminals) const
{
    return terminals == "02" || terminals == "00";
}

bool ConfigurationOKAModel::isTariffControlGroup3(const CString& terminals) const
{
    const DD_Helper* helper = getDDHelper();
    return terminals == "40" || (terminals == "11" && helper && helper->versions().isVersionI03Plus());
}

bool ConfigurationOKAModel::isInputsExtension(const CString& board) const
{
    const DD_Helper* helper = getDDHelper();
    return board.Left(2) == "40" || (board.Left(2) == "11" && helper && helper->versions().isVersionI03Plus());
}

CString ConfigurationOKAModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = {
        groupText(4, Measurement),       groupText(5, NetworkType),          text(SoftwareVersion),
        groupText(6, ConnectionType),    getClassText(),                     okaNumber(number(NominalVoltageRange)),
        okaNumber(number(BasicCurrent)), okaNumber(number(MaximumCurrent)),  groupText(3, Registration),
        okaFourDigits(number(ExtensionBoard)), groupText(15, Control),       okaNumber(number(ElectricalInterface)),
        okaNumber(number(NumOfEnergyRegisters)), okaNumber(number(NominalVoltage)), okaNumber(number(Frequency)),
        okaNumber(number(LEDPulseLength)), okaNumber(number(ActivePulseNbr)), okaNumber(number(StoredValues)),
        okaNumber(number(AlertLED)),     text(MeterConfiguration),
        helper ? helper->fields().getMeterTypeName() : CString(),
    };
    CString out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '|';
        out += fields[i];
    }
    return out;
}

CString ConfigurationOKAModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->getTypeDesignation() : CString();
}

CString ConfigurationOKAModel::primaryCurrentText() const
{
    static const char* const kCurrents[] = {"1", "2", "5", "5", "5", "10", "20", "40"};
    const std::int64_t code = number(BasicCurrent);
    return code >= 0 && code < 8 ? CString(kCurrents[code]) : CString();
}

void ConfigurationOKAModel::applyValueString(const CString& value)
{
    ConfigurationChangeScope change(m_root, false);
    DD_Helper* helper = getDDHelper();
    // Fields by position: an empty field is a field.
    const std::vector<CString> fields = value.IsEmpty() ? std::vector<CString>() : splitKeepingEmpty(value, '|');
    if (fields.size() >= 19) {
        setNumber(Measurement, stringToInt(fields[0]));
        setFromGroup(NetworkType, 5, fields[1]);
        setText(SoftwareVersion, fields[2]);
        setFromGroup(ConnectionType, 6, fields[3]);
        static const char* const kClasses = "012HABC";
        const int accuracy = fields[4].GetLength() == 1 ? CString(kClasses).Find(fields[4][0]) : -1;
        setNumber(Class, accuracy >= 0 ? accuracy : 2);
        setNumber(NominalVoltageRange, stringToInt(fields[5]));
        setNumber(BasicCurrent, stringToInt(fields[6]));
        setNumber(MaximumCurrent, stringToInt(fields[7]));
        setFromGroup(Registration, 3, fields[8]);
        setNumber(ExtensionBoard, stringToInt(fields[9]));
        setFromGroup(Control, 15, fields[10]);
        setNumber(ElectricalInterface, stringToInt(fields[11]));
        std::int64_t registers = stringToInt(fields[12]);
        if (registers > 4 && !(helper && helper->versions().isVersionI05Plus()))
            registers = 4;
        setNumber(NumOfEnergyRegisters, registers);
        setNumber(NominalVoltage, stringToInt(fields[13]));
        setNumber(MmsFrequency, stringToInt(fields[14]));
        setNumber(Frequency, stringToInt(fields[14]));
        setNumber(LEDPulseLength, stringToInt(fields[15]));
        setNumber(ActivePulseNbr, stringToInt(fields[16]));
        setNumber(StoredValues, stringToInt(fields[17]));
        setNumber(AlertLED, stringToInt(fields[18]));
        if (helper)
            setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
        CString board = fields[9];
        if (board.GetLength() != 4)
            board = okaFourDigits(number(ExtensionBoard));
        const auto digit = [&board](int i) { return i < board.GetLength() ? board[i] - '0' : 0; };
        setNumber(Num5, board.IsEmpty() ? 0 : digit(0));
        setNumber(Num6, board.GetLength() < 4 ? 0 : digit(1));
        setNumber(AntiTampering, board.GetLength() == 4 && board[3] == '2' ? 1 : 0);
        if (helper)
            setText(MeterType, helper->fields().getMeterTypeName());
        writeMeterConfiguration();
    }
    if (helper && !helper->hasPrimaryValues()) {
        writeDefaultValue("PRV01.TotalRatio.0", "NUM", CString(), "1", false, CString());
        writeDefaultValue("PRV01.VoltageRatio.0", "NUM", CString(), "65536", false, CString());
        writeDefaultValue("PRV01.CurrentRatio.0", "NUM", CString(), "65536", false, CString());
        writeDefaultValue("PRV01.String.0.0", "STRING", CString(), CString(), false, CString());
        writeDefaultValue("PRV01.String.0.1", "STRING", CString(), CString(), false, CString());
        writeDefaultValue("PRV01.PrimaryVoltage.0", "NUM", CString(), okaNumber(number(NominalVoltage)), false,
                          CString());
        writeDefaultValue("PRV01.PrimaryCurrent.0", "NUM", CString(), primaryCurrentText(), false, CString());
    }
    writeDefaultValue("CFG01.TestMeterConstant.0", "NUM", CString(), "10000", false, CString());
}

void ConfigurationOKAModel::setDesignationText(int position, const CString& value, bool singleCharacter)
{
    if (position < 0 || value.IsEmpty() || !m_parts[MeterConfiguration])
        return;
    CString designation = text(MeterConfiguration);
    while (designation.GetLength() < position + 1)
        designation += ' ';
    if (singleCharacter) {
        designation.SetAt(position, value[0]);
    } else {
        for (int i = 0; i < value.GetLength(); ++i) {
            if (position + i < designation.GetLength())
                designation.SetAt(position + i, value[i]);
            else
                designation += value[i];
        }
    }
    setText(MeterConfiguration, designation);
}

void ConfigurationOKAModel::writeMeterConfiguration()
{
    // Inside a change it shares its preparation; alone it is a change.
    ConfigurationChangeScope change(m_root, false);
    const DD_Helper* helper = getDDHelper();
    setDesignationText(5, "A", true);
    setDesignationText(0, "I", true);
    setDesignationText(2, groupText(5, NetworkType), true);
    setDesignationText(3, groupText(6, ConnectionType), true);
    setDesignationText(4, getClassText(), true);
    setDesignationText(8, groupText(16, StoredValues), true);
    setDesignationText(21, okaNumber(number(ElectricalInterface)).Left(1), true);
    setDesignationText(6, groupText(3, Registration), true);
    setDesignationText(7, groupText(15, Control), true);
    setDesignationText(9, "C", true);
    setDesignationText(19, "l", true);
    setDesignationText(20, "R", true);
    setDesignationText(23, okaNumber(number(NumOfEnergyRegisters)).Left(1), true);
    setDesignationText(14, okaFourDigits(number(ExtensionBoard)), false);
    setDesignationText(22, " ", true);
    if (helper && helper->versions().isVersionI06Plus())
        setDesignationText(24, groupText(17, AlertLED), true);
    else if (text(MeterConfiguration).GetLength() > 24)
        setText(MeterConfiguration, text(MeterConfiguration).Left(24));
}

CString ConfigurationOKAModel::objectName(const char* code) const
{
    for (int i = 0; i < 7; ++i)
        if (CString(kOkaCodes[i]) == code)
            return m_names[i];
    return CString();
}

void ConfigurationOKAModel::onPrepare(bool)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const CString cfg = objectName("CFG");
    const CString prv = objectName("PRV");
    const auto fixed = [this](const CString& object, const char* suffix, const CString& value) {
        if (!object.IsEmpty())
            writeDefaultValue(object + suffix, "NUM", CString(), value, false, CString());
    };
    const bool primary = helper->hasPrimaryValues();
    fixed(cfg, ".Measurement.0", "0");
    fixed(cfg, ".ReactivePulseNbr.0", "0");
    fixed(cfg, ".NetworkType.0", "0");
    fixed(cfg, ".StoredValues.0", "1");
    fixed(cfg, ".ControlLogic.0", "1");
    if (!primary)
        fixed(cfg, ".ConnectionType.0", "0");
    fixed(cfg, ".NominalVoltageRange.0", "2");
    if (!primary) {
        fixed(prv, ".TotalRatio.0", "1");
        fixed(prv, ".VoltageRatio.0", "65536");
        fixed(prv, ".CurrentRatio.0", "65536");
        fixed(prv, ".PrimaryVoltage.0", okaNumber(number(NominalVoltage)));
        fixed(prv, ".PrimaryCurrent.0", primaryCurrentText());
    }
    setText(MeterType, helper->fields().getMeterTypeName());
    setNumber(Num5, helper->getDesignationDigit14());
    setNumber(Num6, helper->getDesignationDigit15());
    setNumber(StoredValuesPages, 17);
    setNumber(EventLogPages, 11);
}

bool ConfigurationOKAModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    const std::vector<CString> fields = splitKeepingEmpty(getValueString(), '|');
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : CString(); };
    const bool version = m_groupSpecs[0]->isInGroup(0, field(2), true);
    const CString board = field(9).Left(2);
    const int group = board == "02" || board == "00"                                     ? 2
                      : board == "40" || (board == "11" && helper && helper->versions().isVersionI03Plus()) ? 3
                                                                                          : 0;
    const bool control = m_groupSpecs[15]->isInGroup(group, field(10), true);
    bool voltage = false;
    if (helper) {
        int lower = 0;
        int upper = 0;
        bool wide = false;
        helper->ratings().getNominalVoltageLimits(lower, upper, wide, field(1) == "M");
        const int nominal = stringToInt(field(13));
        voltage = nominal >= lower && nominal <= upper;
    }
    return version && control && voltage;
}

CString ConfigurationOKAModel::formatPrintLine(unsigned labelId, const CString& value) const
{
    CString label = getResourceText(labelId);
    label.Remove('\t');
    const std::vector<CString> lines = splitKeepingEmpty(label, '\n');
    CString out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += "\t" + lines[i] + "\t" + (i + 1 < lines.size() ? CString() : value) + "\n";
    return out;
}

CString ConfigurationOKAModel::formatPrintLineWithText(unsigned labelId, unsigned valueId) const
{
    CString value = getResourceText(valueId);
    value.Remove('\t');
    return formatPrintLine(labelId, value);
}

CString ConfigurationOKAModel::printText() const
{
    using namespace configText;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    CString out = helper->fields().getMeterTypeName() + "\t\t" + helper->getTypeDesignation() + "\n";
    const auto byCode = [](std::int64_t code, std::initializer_list<unsigned> ids) -> unsigned {
        return code >= 0 && static_cast<std::size_t>(code) < ids.size() ? ids.begin()[code] : 0u;
    };
    const auto lineWithId = [this, &out](unsigned label, unsigned valueId) {
        out += valueId ? formatPrintLineWithText(label, valueId) : formatPrintLine(label, CString());
    };
    out += formatPrintLine(FirmwareVersion, text(SoftwareVersion));
    lineWithId(MeasurementBase, number(Measurement) != 0 ? ActiveAndReactive : ActiveEnergy);
    lineWithId(NetworkTypeLabel, helper->network().isFourWire() ? FourWireM : ThreeWireF);
    lineWithId(ConnectionTypeLabel, helper->hasPrimaryValues() ? TransformerOperated : DirectConnected);
    lineWithId(Accuracy, byCode(number(Class), {Class05, Class1, Class2, Class02, ClassA, ClassB, ClassC}));
    static const char* const kRanges[] = {"3 x 58/100...69/120 V", "3 x 110/190...133/230 V",
                                          "3 x 220/380...240/415 V", "3 x 100...120 V",
                                          "3 x 220...240 V",         "3 x 380...415 V",
                                          "3 x 58/100..240/415 V",   "3 x 100..415 V"};
    const std::int64_t range = number(NominalVoltageRange);
    out += formatPrintLine(NominalVoltageRangeLabel, range >= 0 && range < 8 ? CString(kRanges[range]) : CString());
    static const char* const kBase[] = {"1 A", "2 A", "5 A", "5//1 A", "5 A", "10 A", "20 A", "40 A"};
    const std::int64_t basic = number(BasicCurrent);
    out += formatPrintLine(BaseCurrent, CString("Ib = ") + (basic >= 0 && basic < 8 ? kBase[basic] : ""));
    static const char* const kMaximum[] = {"1.2 A", "2 A",  "2.4 A", "4 A",   "6 A",   "10 A",
                                           "40 A",  "60 A", "80 A",  "100 A", "120 A", "85 A"};
    const std::int64_t maximum = number(MaximumCurrent);
    out += formatPrintLine(MaximumCurrentLabel,
                           CString("Imax = ") + (maximum >= 0 && maximum < 12 ? kMaximum[maximum] : ""));
    lineWithId(Tariffication, number(Registration) != 0 ? EnergyAndDemand : EnergyOnly);
    const CString board = okaFourDigits(number(ExtensionBoard)).Left(2);
    const unsigned terminals = board == "00"   ? 14763u
                               : board == "11" ? 14762u
                               : board == "02" ? 14761u
                               : board == "40" ? 14760u
                                               : 0u;
    if (terminals)
        lineWithId(14759, terminals);
    lineWithId(TariffControl, byCode(number(Control), {14752, 14753, 14754}));
    static const char* const kInterfaces[] = {nullptr, "RS232", "RS485", "CS", "CS/S0", nullptr, "S0"};
    const std::int64_t interface = number(ElectricalInterface);
    if (interface == 0)
        lineWithId(ElectricalInterfaceLabel, InterfaceNone);
    else if (interface == 5)
        lineWithId(ElectricalInterfaceLabel, 14588);
    else
        out += formatPrintLine(ElectricalInterfaceLabel,
                               interface > 0 && interface < 7 ? CString(kInterfaces[interface]) : CString());
    out += formatPrintLine(14755, okaNumber(number(NumOfEnergyRegisters)));
    CString nominal;
    textFormat::format(nominal, "Un = 3 * %i ", {helper->ratings().getNominalVoltage()});
    CString unit = getResourceText(helper->network().getNetworkType(false) == "M" ? PhaseToNeutral : PhaseToPhase);
    unit.Remove('\t');
    out += formatPrintLine(14756, nominal + unit);
    out += formatPrintLine(FrequencyLabel, number(MmsFrequency) != 0 ? "60 Hz" : "50 Hz");
    out += formatPrintLine(LedPulseLength, number(LEDPulseLength) != 0 ? "40 ms" : "2 ms");
    out += formatPrintLine(14809, okaNumber(number(ActivePulseNbr)) + " imp/kWh");
    lineWithId(StoredValuesLabel, number(StoredValues) != 0 ? 14757u : 14758u);
    if (number(AntiTampering) == 1)
        lineWithId(14949, Enabled);
    if (number(AlertLED) == 1)
        lineWithId(AlertLed, Enabled);
    if (!out.IsEmpty())
        out = out.Left(out.GetLength() - 1);
    return out;
}
