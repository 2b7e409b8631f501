/*
 * Ties one configuration object's option parts to a type designation string in both directions.
 * The constructor resolves the parts and registers the option tables by index. Preparation reads
 * the designation character by character into the parts, while an applied value text is checked in
 * full, written to the parts and then turned back into a designation from them. The positions
 * written by the two rebuild methods and those read in onPrepare must therefore stay in step, as
 * must the field order of getValueString and applyValueString. A refused value text is remembered
 * in m_valueTextRefused and fails checkRules.
 */
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTexts.h"

namespace {

using Belmora = ConfigurationBelmoraModel;

// Runs parallel to the Part enum from SoftwareVersion to AlertFunctions, because the constructor
// uses one index for both. A new part needs its suffix at the same place, before ControlSignal.
constexpr const char* kConfigurationSuffixes[] = {
    ".SoftwareVersion.0", ".MeterConfiguration.0", ".Control.0", ".SoftwareVersionAsNumber.0", ".ModuleType.0",
    ".RemoteComunicationInterface.0", ".NumOfInputs.0", ".NumOfOutputs.0", ".MeterType.0",
    ".LocalCommunicationInterface.0", ".OutputControl.0", ".Buzzer.0", ".PowerQualityModul.0", ".DigitalInput.0",
    ".AlertFunctions.0",
};
// Full paths outside the configuration object, in Part order starting at ControlSignal: entry 0
// belongs to ControlSignal and entry 4 to CapturePeriod4. hasRequiredParts does not ask for these.
constexpr const char* kOtherPaths[] = {"SOT02.ControlSignal.0", "SVP01.CapturePeriod.0", "SVP02.CapturePeriod.0",
                                       "SVP03.CapturePeriod.0", "SVP04.CapturePeriod.0"};

// Addressed by position from kLookups and the groupText calls, so inserting a row shifts the later
// ones. The place of a text in the first string is the number stored in the part: in row 0, "C" is
// 2 and "M" is 4. "F" stands there twice, and onPrepare stores 0 for it in the short layout and 3
// in the long one.
constexpr const char* kTables[][2] = {
    {"F~G~C~F~M~0", "0~2|4~4~2|4~2|3|4"},
    {"0~1~2~3", "0~1~2~1|2"},
    {"P~G", "0~1"},
    {"T00~T01~T04~T20~T21~T22~T23~T24~T25~T05", "0|1|2|9|3|4|5|6|7|8"},
    {"0~A~B~D~P~R", "1~0|2~3"},
    {"0~1", "0|1~0"},
    {"0~1~2~3~4", "0~0|1|2~1~0|1|2|3|4"},
    {"0~1~2~3", "0~1|2~3~1"},
    {"0~1~2", "0|1|2~0"},
    {"0~s~S", "0|1|2~0"},
};
// The option table of each looked-up field, and the part it sets.
constexpr struct {
    // Position in the value text as getValueString joins it. Fields 2, 3, 8 and 9 are written
    // separately in applyValueString; 12 and 13 must be present but are not read, since the
    // designation and the type name are derived again.
    int field;
    // Index into kTables and, in the same order, m_groupSpecs.
    int table;
    Belmora::Part part;
} kLookups[] = {
    {0, 0, Belmora::ModuleType},   {1, 2, Belmora::RemoteComunicationInterface},
    {4, 4, Belmora::LocalCommunicationInterface},
    {5, 5, Belmora::NumOfInputs},  {6, 6, Belmora::NumOfOutputs},
    {7, 7, Belmora::OutputControl}, {10, 8, Belmora::DigitalInput},
    {11, 9, Belmora::AlertFunctions},
};

// Print texts.
enum : unsigned {
    // Resource ids for getResourceText. 0 is not among them because idOf and printLineFromText use
    // it for "no text".
    kFirmwareVersion = 14682, kTariffControl = 14709, kRs485 = 14856, kNone = 14701, kThreeWire = 29503,
    kFourWire = 29504, kModuleF = 14983, kModuleG = 14984,
    kTypeOfModule = 29615, kStandalone = 29616, kTwoWireC = 29617, kRemoteInterface = 29618, kPlc = 29619,
    kGsmGprs = 29620, kNoRateControl = 29621, kControlInput = 29622, kTimeOfUse = 29623,
    kControlInputAndTou = 29624, kLocalInterface = 29625, kNoLocalInterface = 29626, kCsInterface = 29627,
    kMbusInterface = 29628, kPlcHome = 29629, kRfHome = 29630, kInputs = 29631, kNoInput = 29632,
    kPulseInput = 29633, kOutputs = 29634, kNoOutput = 29635, kControlOutput = 29636, kPulseOutput = 29637,
    kOneRelay = 29638, kTwoRelays = 29639, kOutputControl = 29640, kViaTou = 29641, kViaCommunication = 29642,
    kViaControlTable = 29643, kViaControlInput = 29644, kDisconnector = 29645, kWithDisconnector = 29646,
    kWithoutDisconnector = 29647, kPowerQuality = 29648, kEnhanced = 29649, kStandard = 29650,
    kDigitalInput = 29651, kDigitalSignal = 29652, kS0Pulse = 29653, kAlertFunctions = 29654, kNoAlerts = 29655,
    kAlertSms = 29656, kAlertSmsPowerDown = 29657,
};

// Uses an option code as an index into its texts. A code outside the list gives 0, which prints as
// an empty value: with three ids, code 2 gives the last one and code 3 gives 0.
unsigned idOf(std::int64_t code, std::initializer_list<unsigned> ids)
{
    return code >= 0 && static_cast<std::size_t>(code) < ids.size() ? ids.begin()[code] : 0u;
}

} // namespace

// Binds the parts once. Without a CFG object they all stay null, hasRequiredParts fails, and the
// methods that read or write the options return early.
ConfigurationBelmoraModel::ConfigurationBelmoraModel(const ModelInfo& references, const CString& specification,
                                                     RootViewModel* root)
    : Res2ndGenModel(references, specification, false), m_root(root)
{
    ModelInfo* info = getModelInfo();
    // The loop does not stop at the first hit, so with several names containing "CFG" the last one
    // is taken.
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const MorivaObject* object = info->getObject(i);
        if (object && object->getName().Find("CFG") >= 0)
            m_objectName = object->getName();
    }
    if (!m_objectName.IsEmpty()) {
        DeviceDescription* description = getDescription();
        for (int i = 0; i < ControlSignal; ++i)
            m_parts[i] = resolveConfigurationPart(description, m_objectName + kConfigurationSuffixes[i]);
        // These paths are absolute, yet they too are resolved only when a configuration object was
        // found.
        for (int i = ControlSignal; i < PartCount; ++i)
            m_parts[i] = resolveConfigurationPart(description, kOtherPaths[i - ControlSignal]);
    }
    // The push order gives each table its index. addGroupSpec receives a plain pointer, and
    // ownership stays with m_groupSpecs.
    for (const auto& table : kTables) {
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(table[0], table[1]));
        addGroupSpec(m_groupSpecs.back().get());
    }
    getPrintShape().labelColumnCount = 1;
}

// Defined here because the header only forward-declares GroupSpec, and destroying the unique_ptr
// elements needs the complete type.
ConfigurationBelmoraModel::~ConfigurationBelmoraModel() = default;

// Counts the parts before ControlSignal. The control signal and the capture periods may be missing
// without disabling the model.
bool ConfigurationBelmoraModel::hasRequiredParts() const
{
    for (int i = 0; i < ControlSignal; ++i)
        if (!m_parts[i])
            return false;
    return true;
}

bool ConfigurationBelmoraModel::evaluateAvailable() const
{
    return hasRequiredParts() && Res2ndGenModel::evaluateAvailable();
}

// The keyword is compared in upper case, so "ReadOnly" also gives 0. An empty or unknown keyword
// gives 1, editable.
int ConfigurationBelmoraModel::getEditMode() const
{
    CString type = getTypeKeyword();
    type.MakeUpper();
    return type == "READONLY" ? 0 : type == "PARATREE" ? 2 : 1;
}

// Turns the stored number into its table text, the reverse of indexOfValue in applyValueString.
// The range is checked before the cast so that a large 64-bit number can't wrap into a valid
// index; such numbers and negative ones give an empty text.
CString ConfigurationBelmoraModel::groupText(int table, Part which) const
{
    const std::int64_t value = number(which);
    return value < 0 || value > 0x7FFFFFFF ? CString() : m_groupSpecs[table]->getValueText(static_cast<int>(value));
}

// --- the value text

CString ConfigurationBelmoraModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return CString();
    // The fourteen fields match kFieldCount, and applyValueString reads them by these positions.
    // Control, Buzzer and PowerQualityModul travel as plain numbers, the other options as table
    // texts.
    return valueText::join({
        groupText(0, ModuleType), groupText(2, RemoteComunicationInterface),
        uint64ToString(static_cast<std::uint64_t>(number(Control))), text(SoftwareVersion),
        groupText(4, LocalCommunicationInterface), groupText(5, NumOfInputs), groupText(6, NumOfOutputs),
        groupText(7, OutputControl), int64ToString(number(Buzzer)), int64ToString(number(PowerQualityModul)),
        groupText(8, DigitalInput), groupText(9, AlertFunctions), text(MeterConfiguration),
        helper->fields().getMeterTypeName(),
    });
}

// The output control matters only with exactly one output in the long layout: outputs 1 with
// control 2 gives CIS01, while outputs 3 gives NTU01 whatever the control. An output control
// outside 0 to 2 gives an empty text, and both callers then leave the part unchanged.
CString ConfigurationBelmoraModel::controlSignalOf(std::int64_t outputs, std::int64_t outputControl) const
{
    const DD_Helper* helper = getDDHelper();
    if (outputs != 1)
        return "NTU01";
    if (helper && helper->versions().isVersionTx0())
        return "TOO13";
    switch (outputControl) {
    case 0: return "NTU01";
    case 1: return "TOO13";
    case 2: return "CIS01";
    default: return CString();
    }
}

// Works in two passes, first checking all looked-up fields and then writing, so that a refused
// text can't leave the options half changed. An empty text or a missing part returns before the
// check and keeps the earlier refusal state.
void ConfigurationBelmoraModel::applyValueString(const CString& value)
{
    DD_Helper* helper = getDDHelper();
    if (value.IsEmpty() || !helper || !hasRequiredParts())
        return;
    const std::vector<CString> f = valueText::split(value);
    // More than fourteen fields are accepted and the surplus is ignored. With fewer, the flag set
    // here also keeps the loop below from indexing past the end of f.
    m_valueTextRefused = static_cast<int>(f.size()) < kFieldCount;
    for (const auto& lookup : kLookups)
        if (!m_valueTextRefused && m_groupSpecs[lookup.table]->indexOfValue(f[lookup.field]) < 0)
            m_valueTextRefused = true;
    if (m_valueTextRefused)
        return;

    ConfigurationChangeScope change(m_root, false);
    // The place in the table is what gets stored: "B" in field 4 is the third text of table 4, so
    // LocalCommunicationInterface becomes 2, the same number onPrepare gives for that letter.
    for (const auto& lookup : kLookups)
        setNumber(lookup.part, m_groupSpecs[lookup.table]->indexOfValue(f[lookup.field]));
    setNumber(Control, stringToInt(f[2]));
    setNumber(Buzzer, stringToInt(f[8]));
    setNumber(PowerQualityModul, stringToInt(f[9]));
    setText(SoftwareVersion, f[3]);
    // The helper is asked only now that the new SoftwareVersion has been written. The version
    // number and the choice of layout below both come from it.
    setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    // The rebuild reads the parts, not the fields of the text, so every option must have been
    // written before this point.
    if (helper->versions().isVersionTx0())
        rebuildShortDesignation();
    else
        rebuildLongDesignation();
    setText(MeterType, helper->fields().getMeterTypeName());
    const CString signal = controlSignalOf(number(NumOfOutputs), number(OutputControl));
    if (!signal.IsEmpty())
        setText(ControlSignal, signal);
}

// Reads the designation, changes it and writes it back on each call, so calls build on one
// another. An empty value changes nothing, which leaves the blank a rebuild has put there.
void ConfigurationBelmoraModel::setTypeDesignationChars(int position, const CString& value, bool singleCharacter)
{
    if (position < 0 || value.IsEmpty())
        return;
    CString designation = text(MeterConfiguration);
    if (singleCharacter) {
        // Pads up to and including the position, because SetAt needs an existing character: "T.F"
        // with position 5 and "A" becomes "T.F  A".
        while (designation.GetLength() <= position)
            designation += ' ';
        designation.SetAt(position, value[0]);
    } else {
        // Overlays as many characters as the value has: "ABCDE" with position 1 and "xy" becomes
        // "AxyDE".
        designation = designation.Left(position) + value + designation.Mid(position + value.GetLength());
    }
    setText(MeterConfiguration, designation);
}

// Builds the eight characters checkRules expects in this layout. Module 1, remote interface 0,
// control 2, one input and one output give "T.GP2A11".
void ConfigurationBelmoraModel::rebuildShortDesignation()
{
    ConfigurationChangeScope change(m_root, false);
    // Starting from blanks fixes the length at eight and removes the old characters, even where an
    // option has no text and its call below does nothing.
    setText(MeterConfiguration, CString(' ', 8));
    setTypeDesignationChars(0, "T", true);
    setTypeDesignationChars(1, ".", true);
    setTypeDesignationChars(2, groupText(0, ModuleType), true);
    setTypeDesignationChars(3, groupText(2, RemoteComunicationInterface), true);
    setTypeDesignationChars(4, groupText(1, Control), true);
    setTypeDesignationChars(5, "A", true);
    setTypeDesignationChars(6, int64ToString(number(NumOfInputs)), true);
    setTypeDesignationChars(7, int64ToString(number(NumOfOutputs)), true);
}

// Builds fourteen characters, one for each entry of letters. Module 4 on a later version, remote
// interface 1, control 2, local interface 1, no input, one output, output control 1, buzzer on and
// the rest 0 give "06.MG2A011Bp00". onPrepare reads positions 6, 11, 12 and 13 of this layout
// directly.
void ConfigurationBelmoraModel::rebuildLongDesignation()
{
    ConfigurationChangeScope change(m_root, false);
    const DD_Helper* helper = getDDHelper();
    const bool later = helper && helper->versions().isVersionT04T05OrT23Plus();
    CString variant = "X";
    // The second character depends on the module and, for modules 2 and 4, also on the version:
    // module 2 gives "7" on later versions and "3" otherwise. Modules 1 and 5 and unknown numbers
    // keep "X".
    switch (number(ModuleType)) {
    case 0:
    case 3: variant = "8"; break;
    case 2: variant = later ? "7" : "3"; break;
    case 4: variant = later ? "6" : "2"; break;
    default: break;
    }
    // A code outside 0 to 2 is written as an explicit blank. An empty text would be skipped, and
    // the designation would end after position 12 with thirteen characters.
    const std::int64_t alerts = number(AlertFunctions);
    // Twelve blanks are only the start; setting positions 12 and 13 lengthens the text to
    // fourteen.
    setText(MeterConfiguration, CString(' ', 12));
    const CString letters[] = {
        "0", variant, ".", groupText(0, ModuleType), groupText(2, RemoteComunicationInterface),
        int64ToString(number(Control)), groupText(4, LocalCommunicationInterface), int64ToString(number(NumOfInputs)),
        int64ToString(number(NumOfOutputs)), int64ToString(number(OutputControl)),
        number(Buzzer) != 0 ? "B" : "b", number(PowerQualityModul) != 0 ? "P" : "p",
        int64ToString(number(DigitalInput)),
        alerts >= 0 && alerts <= 2 ? groupText(9, AlertFunctions) : CString(" "),
    };
    // Only the first character of each entry is used, so one option can't shift the positions
    // after it.
    for (int i = 0; i < 14; ++i)
        setTypeDesignationChars(i, letters[i], true);
}

// --- preparation

void ConfigurationBelmoraModel::writeFixedSettings()
{
    DD_Helper* helper = getDDHelper();
    // This array and the next two are read with one index: MQT03 gets processing 1 and quadrants
    // 15. kTotals follows the same order, so ERT08 measures MQT08.
    static const char* const kQuantities[] = {"MQT01", "MQT02", "MQT03", "MQT08", "MQT09"};
    static const char* const kProcessing[] = {"1", "1", "1", "2", "2"};
    static const char* const kQuadrants[] = {"9", "6", "15", "3", "12"};
    static const char* const kTotals[] = {"ERT01", "ERT02", "ERT03", "ERT08", "ERT09"};
    // Builds paths such as "MQT01.State.0". The helper is used without a check here, because
    // onPrepare has already tested it.
    const auto set = [helper](const CString& object, const char* attribute, const CString& value) {
        helper->objects().setPartFromText(object + "." + attribute + ".0", value);
    };
    for (int i = 0; i < 5; ++i) {
        set(kQuantities[i], "State", "1");
        set(kQuantities[i], "Processing", kProcessing[i]);
        set(kQuantities[i], "Phase", "4");
        set(kQuantities[i], "Quadrants", kQuadrants[i]);
        for (const char* zero : {"QuadrantOperation", "ReverseStop", "TypeOfSummation"})
            set(kQuantities[i], zero, "0");
    }
    for (int i = 0; i < 5; ++i)
        set(kTotals[i], "MeasuredQuantity1", kQuantities[i]);
    for (int rate = 1; rate <= 12; ++rate) {
        CString name;
        name.Format("ERG%02d", rate);
        // Rates 1, 2, 5 and 6 measure MQT01, rates 3, 4, 7 and 8 measure MQT02, and rates 9 to 12
        // measure MQT03.
        const int quantity = rate <= 2 || rate == 5 || rate == 6 ? 0 : rate <= 8 ? 1 : 2;
        set(name, "MeasuredQuantity1", kQuantities[quantity]);
    }
    // Only a period of 0 is replaced by 60; a period already set is kept. The periods are optional
    // parts, hence the null test.
    for (int i = CapturePeriod1; i <= CapturePeriod4; ++i)
        if (m_parts[i] && number(static_cast<Part>(i)) == 0)
            setNumber(static_cast<Part>(i), 60);
    if (!helper->versions().isVersionT23())
        helper->objects().setPartFromText("HDL04.CommunicationSpeed.0", "2");
}

// The flag is ignored, so each preparation overwrites the options derived below, including ones
// changed by hand without a matching designation.
void ConfigurationBelmoraModel::onPrepare(bool)
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return;
    writeFixedSettings();
    setText(MeterType, helper->fields().getMeterTypeName());
    const bool shortLayout = helper->versions().isVersionTx0();
    if (shortLayout) {
        setNumber(ModuleType, helper->designation().isDesignationChar2F() ? 0 : 1);
    } else {
        // The numbers are places in table 0, where "C" is 2, "F" 3, "M" 4 and "0" 5. Any other
        // letter, or none, counts as 4.
        const CString variant = helper->fields().getVariantDigit().Left(1);
        setNumber(ModuleType, variant == "0" ? 5 : variant == "C" ? 2 : variant == "F" ? 3 : 4);
    }
    setNumber(RemoteComunicationInterface, helper->versions().isVersionT0x() ? 0 : 1);
    // A designation too short for the tariff digit leaves the control as it is.
    if (const int control = helper->fields().getDesignationDigit4(); control != 666)
        setNumber(Control, control);
    setNumber(NumOfInputs, helper->fields().getDesignationDigitT6());
    setNumber(NumOfOutputs, helper->fields().getTariffDigit());
    const CString designation = text(MeterConfiguration);
    if (shortLayout) {
        // The short layout has no character for the local interface; 1 is the "A" that
        // rebuildShortDesignation writes at position 5. DigitalInput and AlertFunctions have no
        // place there either and keep their values.
        setNumber(LocalCommunicationInterface, 1);
    } else {
        // Both "4" and "B" mean 2. A designation that ends earlier gives an empty text here and
        // falls through to 1.
        const CString local = designation.Mid(6, 1);
        setNumber(LocalCommunicationInterface, local == "0"                 ? 0
                                               : local == "4" || local == "B" ? 2
                                               : local == "D"                 ? 3
                                               : local == "P"                 ? 4
                                               : local == "R"                 ? 5
                                                                              : 1);
        // The length is tested first because a missing character must mean 0. Without the test,
        // the empty text would fall through to 1.
        const CString digital = designation.Mid(12, 1);
        setNumber(DigitalInput, designation.GetLength() < 13 || digital == "0" ? 0 : digital == "2" ? 2 : 1);
        // Again a missing character means 0; "S" gives 2 and any other character 1.
        const CString alert = designation.Mid(13, 1);
        setNumber(AlertFunctions, designation.GetLength() < 14 || alert == "0" ? 0 : alert == "S" ? 2 : 1);
    }
    setNumber(OutputControl, helper->fields().getTDesignationDigit9());
    setNumber(Buzzer, helper->designation().hasLetterB() ? 1 : 0);
    // The case counts: rebuildLongDesignation writes "P" for the option and "p" for its absence.
    setNumber(PowerQualityModul, !shortLayout && designation.Mid(11, 1) == "P" ? 1 : 0);
    setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    for (const char* name : {"EVT01", "EVT02", "EVT03", "EVT04", "PSV01", "PSV02", "PSV03", "PSV04", "ERT01", "ERT02",
                             "ERT03", "ERT08", "ERT09"})
        helper->activation().setObjectsActive(name);
    for (int rate = 1; rate <= 12; ++rate) {
        CString name;
        name.Format("ERG%02d", rate);
        helper->activation().setObjectsActive(name);
    }
    // Takes both digits straight from the designation, whereas applyValueString passes the numbers
    // it has just stored in the parts.
    const CString signal = controlSignalOf(helper->fields().getTariffDigit(), helper->fields().getTDesignationDigit9());
    if (!signal.IsEmpty())
        setText(ControlSignal, signal);
}

// A refused value text keeps this false until a later one is accepted, even though the options
// themselves were not changed. Only the short layout has its designation checked, for the "T."
// start and exactly eight characters.
bool ConfigurationBelmoraModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts() || m_valueTextRefused)
        return false;
    if (!helper->versions().isVersionTx0())
        return true;
    const CString designation = text(MeterConfiguration);
    return designation.Left(2) == "T." && designation.GetLength() == 8;
}

// --- the print text

CString ConfigurationBelmoraModel::printLine(unsigned labelId, const CString& value) const
{
    return configText::tabbedLine(getResourceText(labelId), value, 1, 1);
}

// An id of 0 still prints the label, with an empty value, so an unknown option remains visible as
// a line.
CString ConfigurationBelmoraModel::printLineFromText(unsigned labelId, unsigned valueId) const
{
    return printLine(labelId, valueId ? getResourceText(valueId) : CString());
}

// Module, remote interface and tariff control are read from the helper again, while the remaining
// options come from the parts and so show what was last prepared or applied.
CString ConfigurationBelmoraModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return CString();
    CString out = helper->fields().getMeterTypeName() + "\t\t" + helper->getTypeDesignation() + "\n";
    out += printLine(kFirmwareVersion, text(SoftwareVersion));
    const bool shortLayout = helper->versions().isVersionTx0();
    unsigned module = 0;
    if (shortLayout) {
        module = helper->designation().isDesignationChar2F() ? kModuleF : kModuleG;
    } else {
        // A letter not listed here prints an empty value, although onPrepare stores module 4 for
        // it.
        const CString variant = helper->fields().getVariantDigit().Left(1);
        module = variant == "0"   ? kStandalone
                 : variant == "C" ? kTwoWireC
                 : variant == "F" ? kThreeWire
                 : variant == "M" ? kFourWire
                                  : 0;
    }
    out += printLineFromText(kTypeOfModule, module);
    out += printLineFromText(kRemoteInterface, helper->versions().isVersionT0x() ? kPlc : kGsmGprs);
    // The 666 returned for a designation that is too short lies outside the list and prints an
    // empty value.
    out += printLineFromText(kTariffControl, idOf(helper->fields().getDesignationDigit4(),
                                                  {kNoRateControl, kControlInput, kTimeOfUse, kControlInputAndTou}));
    // The short layout ends with the tariff control line; the options below are printed for the
    // long layout only.
    if (!shortLayout) {
        out += printLineFromText(kLocalInterface, idOf(number(LocalCommunicationInterface),
                                                       {kNoLocalInterface, kCsInterface, kRs485, kMbusInterface,
                                                        kPlcHome, kRfHome}));
        out += printLineFromText(kInputs, idOf(number(NumOfInputs), {kNoInput, kControlInput, kPulseInput}));
        out += printLineFromText(kOutputs, idOf(number(NumOfOutputs), {kNoOutput, kControlOutput, kPulseOutput,
                                                                       kOneRelay, kTwoRelays}));
        out += printLineFromText(kOutputControl, idOf(number(OutputControl), {kNone, kViaTou, kViaCommunication,
                                                                             kViaControlTable, kViaControlInput}));
        // The Buzzer part is printed as the disconnector option, with any number other than 0
        // meaning present.
        out += printLineFromText(kDisconnector, number(Buzzer) != 0 ? kWithDisconnector : kWithoutDisconnector);
        out += printLineFromText(kPowerQuality, number(PowerQualityModul) != 0 ? kEnhanced : kStandard);
        out += printLineFromText(kDigitalInput, idOf(number(DigitalInput), {kNone, kDigitalSignal, kS0Pulse}));
        out += printLineFromText(kAlertFunctions,
                                 idOf(number(AlertFunctions), {kNoAlerts, kAlertSms, kAlertSmsPowerDown}));
    }
    return out;
}

CString ConfigurationBelmoraModel::getOneLineText() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->getTypeDesignation() : CString();
}
