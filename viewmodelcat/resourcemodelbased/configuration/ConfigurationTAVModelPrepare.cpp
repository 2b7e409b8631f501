// The Tav configuration outside its value text: preparation, the derived
// parts, the consistency check and the services of the view.
#include <cmath>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigDefault_TAV.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVTables.h"

using namespace tavTables;

namespace {

// 2^32 / 3 600 000: watts to the meter's power unit.
constexpr double kPowerUnit = 1193.046471111111;
// 1 / 58.75: profile memory pages to a share in percent.
constexpr double kShareOfPages = 0.01702127659574468;

// Start current base in mA by base-current code.
double startCurrentBase(std::int64_t code)
{
    // Codes 0 and 3 share 1000 mA. Code 4 and any unlisted code take the default, which equals the
    // base of code 2.
    switch (code) {
    case 0:
    case 3: return 1000;
    case 1: return 1500;
    case 2: return 5000;
    case 5: return 10000;
    case 6: return 20000;
    case 7: return 40000;
    case 8: return 2000;
    default: return 5000;
    }
}

// Maximum current in amperes by code, for the maximum power.
double maximumCurrentAmperes(std::int64_t code)
{
    // Codes without a case, among them 0, 12 and 15, count as 1 A, so the maximum power then
    // equals the voltage part times the unit factor.
    switch (code) {
    case 1: return 1.2;
    case 2: return 2;
    case 3: return 2.4;
    case 4: return 4;
    case 5: return 6;
    case 6: return 10;
    case 7: return 40;
    case 8: return 60;
    case 9: return 80;
    case 10: return 100;
    case 11: return 120;
    case 13: return 125;
    case 14: return 1.5;
    case 16: return 160;
    default: return 1.0;
    }
}

} // namespace

// --- derived values

CString ConfigurationTAVModel::computeStartCurrentText() const
{
    // The result is base current times a class factor. Without primary values, class 1 and
    // base-current code 2 give 5000 * 0.004 = 20, so the text is "20".
    const DD_Helper* helper = getDDHelper();
    const bool transformer = helper && helper->hasPrimaryValues();
    const std::int64_t accuracy = number(Class);
    double factor = 0.0;
    // Class codes 5 and 6 come from the designation letters B and C. Here 5 counts like class 1
    // and 6 like class 0.
    if (transformer)
        factor = accuracy == 0 || accuracy == 6 ? 0.001 : accuracy == 1 || accuracy == 5 ? 0.002 : 0.003;
    else
        factor = accuracy == 1 || accuracy == 5 ? 0.004 : 0.005;
    const auto value = static_cast<float>(startCurrentBase(number(BasicCurrent)) * factor);
    // This combination gives 1500 * 0.001 = 1.5 mA and keeps one decimal, since whole-number
    // rounding would turn it into 2.
    if (transformer && (accuracy == 0 || accuracy == 6) && number(BasicCurrent) == 1)
        return doubleToStringWithDecimals(value, 1);
    // Adding one half before the cut rounds halves up: 1500 * 0.003 = 4.5 becomes "5".
    return int32ToString(static_cast<std::int32_t>(value + 0.5f));
}

// Decides whether the start current follows the computed value or was set by hand. It has to run
// before updateDerivedParts, which overwrites StartCurrentStr in automatic mode, and after Class
// is written, because the computed text depends on it.
void ConfigurationTAVModel::updateStartCurrentMode()
{
    const DD_Helper* helper = getDDHelper();
    // Both texts are compared as float numbers, so a different spelling such as "20" and "20.0"
    // still counts as the same value.
    const bool same = static_cast<float>(stringToDouble(text(StartCurrentStr))) ==
                      static_cast<float>(stringToDouble(computeStartCurrentText()));
    // With reactive calculation the mode is 0 even when the values agree, so updateDerivedParts
    // then leaves the entered text alone.
    m_startCurrentAutomatic = same && !(helper && helper->designation().hasReactiveCalculation()) ? 1 : 0;
    if (getToolKind() == ToolKind::DatabaseEdition)
        setNumber(StartCurrentAutomaticCopy, m_startCurrentAutomatic);
}

// The result indexes m_rangeSpecs, and checkRules uses it without a bounds check of its own. A new
// return value therefore needs a matching entry in that vector.
int ConfigurationTAVModel::getStartCurrentRangeIndex() const
{
    const DD_Helper* helper = getDDHelper();
    const std::int64_t accuracy = number(Class);
    const std::int64_t basic = number(BasicCurrent);
    if (helper && helper->designation().isVariantLetterT()) {
        if (!helper->hasPrimaryValues())
            return 1;
        const std::int64_t range = number(NominalVoltageRange);
        // Only these two nominal voltage ranges single out class 0 with base-current codes 0 and
        // 1. Class code 6 is not treated like class 0 here, and the other combinations end at 2.
        if (range == 3 || range == 8) {
            if (accuracy == 0 && basic == 0)
                return 4;
            if (accuracy == 0 && basic == 1)
                return 5;
        }
        return 2;
    }
    // The connection decides before the base current does: text "3" gives range 1 whatever the
    // base-current code is.
    if (groupText(kConnectionTable, ConnectionType) == "3")
        return 1;
    switch (basic) {
    case 0: return 6;
    case 2: return 3;
    // Base-current code 3 shares range 6 with code 0 only for class codes 0 and 6; with any other
    // class it uses the general range 0.
    case 3: return accuracy == 0 || accuracy == 6 ? 6 : 0;
    default: return 0;
    }
}

// Writes both texts from the integer parts. onPrepare calls this as soon as one of the two is
// empty, so both are rewritten together.
void ConfigurationTAVModel::syncPulseNumberTexts()
{
    setText(ActivePulseNbrReal, doubleToStringWithDecimals(static_cast<double>(number(ActivePulseNbr)), 6));
    setText(ReactivePulseNbrReal, doubleToStringWithDecimals(static_cast<double>(number(ReactivePulseNbr)), 6));
}

// Recomputes the parts that depend on other parts or on the designation. Both preparation paths
// call it last, because it reads ExtensionBoard, ElectricalInterface and the start current mode
// that they set before.
void ConfigurationTAVModel::updateDerivedParts()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (m_parts[InterfaceText]) {
        CString interface;
        // Communication board "5" settles the text alone; the extension board numbers 11 and 12
        // are looked at only for other boards.
        if (helper->fields().getComBoardCode() == "5") {
            interface = "04rs232Vrs485p";
        } else if (number(ExtensionBoard) == 11) {
            interface = "24rs485rs232p";
        } else if (number(ExtensionBoard) == 12) {
            interface = "06rs485rs232p";
        } else {
            const CString board = groupText(kExtensionBoardTable, ExtensionBoard);
            // The text starts with the first two characters of the board code, so "020" gives
            // "02". Only "041" stays whole.
            interface = board == "041" ? board : board.Left(2);
            const CString letter = helper->fields().getDesignationChar20();
            static const char* const kInterfaces[][2] = {
                {"C", "cs"}, {"M", "mbus"}, {"4", "rs485"}, {"T", "rs485Twin"}, {"6", "rs422"}};
            // The codes in the table differ from each other, so at most one name is appended.
            for (const auto& [code, name] : kInterfaces)
                if (letter == code)
                    interface += name;
            // The check for "no" comes after the name was appended, so it holds only if nothing
            // was added to "00". The other branch adds a suffix: board "041" with letter M and
            // ElectricalInterface 4 ends as "041mbusrs232p".
            if (interface == "00" && letter == "0")
                interface = "no";
            else if ((board == "041" || board == "020") && number(ElectricalInterface) == 4)
                interface += "rs232p";
        }
        setText(InterfaceText, interface);
    }
    setNumber(AnyCoverDetection,
              helper->designation().hasLetterF26() || helper->designation().hasDesignationT27() ? 1 : 0);
    // A start current set by hand must survive, so the computed text is written in automatic mode
    // only.
    if (m_startCurrentAutomatic == 1)
        setText(StartCurrentStr, computeStartCurrentText());
    setNumber(FrontCoverLetter, helper->designation().hasLetterF26() ? 1 : 0);
    setNumber(TerminalCoverLetter, helper->designation().hasDesignationT27() ? 1 : 0);
    setNumber(StrongFieldLetter, helper->designation().hasLetterS25() ? 1 : 0);
    // Version 5 has kind 2. For other versions a 0 or 1 already stored is kept and anything else,
    // such as a 2 left from version 5, becomes 1.
    if (isVersion5()) {
        setNumber(VersionKind, 2);
        setNumber(ExtensionBoardPresent, number(ExtensionBoard) != 0 ? 1 : 0);
    } else if (number(VersionKind) != 0 && number(VersionKind) != 1) {
        setNumber(VersionKind, 1);
    }
    // The first matching variant from 0 to 5 wins. If none matches, the stored index stays as it
    // was.
    for (int kind = 0; kind <= 5; ++kind) {
        if (helper->designation().isHardwareVariant(kind)) {
            setNumber(HardwareVariantIndex, kind);
            break;
        }
    }
}

// Computes voltage times current in the meter's power unit, for the version groups tested here
// only; others keep their stored value. NominalVoltage 230 with current code 10 gives 230 * 100 *
// 1193.0465, stored as 27440069.
void ConfigurationTAVModel::updateMaximumPower(const CString& version)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_parts[MaximumPower] ||
        !(helper->versions().isVersionP05Plus(version) || helper->versions().isVersionP50Plus(version)))
        return;
    const double power =
        static_cast<double>(number(NominalVoltage)) * maximumCurrentAmperes(number(MaximumCurrent)) * kPowerUnit;
    setNumber(MaximumPower, static_cast<std::int64_t>(power + 0.5));
}

// Turns the share of profile 1 into start addresses, so Profile1Usage must be written before the
// call. deriveFromDesignation does the reverse and reads the share from Profile2Start; the
// constants in both places have to change together.
void ConfigurationTAVModel::updateProfileStartAddresses()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !m_parts[Profile1Start] ||
        !(helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()))
        return;
    // The page count is negative, so subtracting 254 * k below moves the address up. A share of
    // 100 gives k = -5875, while 50 gives -2937, as the cast cuts towards zero.
    const auto k = static_cast<std::int64_t>(static_cast<double>(number(Profile1Usage)) * -58.75);
    setNumber(Profile1Start, 371364);
    // The integer division plus one moves to the next 254-byte step. For k = -5875 the quotient is
    // 6362, so the address becomes 254 * 6363 + 262144 = 1878346.
    setNumber(Profile2Start, 254 * ((123760 - 254 * k) / 254 + 1) + 262144);
}

void ConfigurationTAVModel::refreshIdnObjects()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const StringList names(helper->objects().expandObjectList("IDN"), ",", true);
    for (int i = 0; i < names.getCount(); ++i)
        helper->texts().setObjectActiveByAvailability(names.getAt(i));
}

// Creates the object once. Later calls keep the first one, so it goes on representing the state in
// which it was made.
void ConfigurationTAVModel::ensureConfigDefault()
{
    if (!m_configDefault)
        m_configDefault = std::make_unique<ConfigDefault_TAV>(getDDHelper());
}

// --- preparation

void ConfigurationTAVModel::onPrepare(bool flag)
{
    DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return;
    // This step and the next one run even without the flag; everything that edits the designation
    // or the derived parts waits for it.
    if (text(ActivePulseNbrReal).IsEmpty() || text(ReactivePulseNbrReal).IsEmpty())
        syncPulseNumberTexts();
    // Made before the first edit, so that leaving variant K is noticed.
    if (isVersion5())
        ensureConfigDefault();
    if (!flag)
        return;
    // The text has to be filled before either path below runs, because updateStartCurrentMode
    // compares it with the computed value.
    if (text(StartCurrentStr).IsEmpty())
        setText(StartCurrentStr, uint64ToString(static_cast<std::uint64_t>(number(StartCurrent))));
    if (helper->configuration().isOpDescription())
        prepareOpDescription();
    else
        deriveFromDesignation();
    // The corrections come last: they rewrite the designation from the finished state and store
    // the start current mode that the path above has decided.
    applyCorrections();
}

void ConfigurationTAVModel::prepareOpDescription()
{
    DD_Helper* helper = getDDHelper();
    writeDefaultValue("CFG01.Num.0.11", "NUM", CString(), helper->designation().isVariantLetterT() ? "1" : "0", false,
                      CString());
    // Must precede updateDerivedParts at the end, which acts on the mode set here.
    updateStartCurrentMode();
    if (helper->versions().isVersionQ01Plus()) {
        writeDefaultValue("PIS01.Num.0.46", "NUM", CString(), "3", false, CString());
        writeDefaultValue("CFG01.ElectricalInterface.0", "NUM", CString(), "0", false, CString());
    }
    setNumber(TerminalCoverRemove, helper->designation().hasDesignationT27() ? 1 : 0);
    setNumber(FrontCoverRemove, helper->designation().hasLetterF26() ? 1 : 0);
    setNumber(Buzzer, helper->designation().hasBreaker() ? 1 : 0);
    if (helper->fields().getFamilyLetter() == "R")
        setText(MeterType, helper->fields().getMeterTypeName());
    if (isVersion5()) {
        // Positions 40 and 41, counted from zero, hold the share of profile 1 as two hexadecimal
        // digits. A text of up to 40 characters lacks both, so it gets the full share for profile
        // 1; a longer one keeps its digits.
        if (text(MeterConfiguration).GetLength() <= 40) {
            setNumber(Profile1Usage, 100);
            setNumber(Profile2Usage, 0);
            // The addresses are computed from the usage written just above, so this call cannot
            // move up.
            updateProfileStartAddresses();
            CString designation = text(MeterConfiguration);
            // 100 is 64 in hexadecimal, so "6" goes to position 40 and "4" to position 41.
            const CString hex = formatHexNumber(100, 1, false);
            setConfigurationCharacters(designation, 40, hex.Mid(0, 1), true);
            setConfigurationCharacters(designation, 41, hex.Mid(1, 1), true);
            setText(MeterConfiguration, designation);
        }
        updateMaximumPower(CString());
        ensureConfigDefault();
    }
    updateDerivedParts();
}

// Fills the numeric parts from what the helper reads out of the type designation. The order
// matters: Class comes before ClassReactive and the start current mode, and the two interface
// parts come before the derived texts.
void ConfigurationTAVModel::deriveFromDesignation()
{
    DD_Helper* helper = getDDHelper();
    helper->classifyFamily(true);
    const CString designation = helper->getTypeDesignation();

    static const char* const kControlLetters = "0ITXZ";
    const CString tariff = helper->fields().getDesignationChar7();
    // The position in the letter list is the option number: T gives 2. An unknown letter or a
    // field that is not one character long gives -1, and setIndex then leaves Control unchanged.
    const int control = tariff.GetLength() == 1 ? CString(kControlLetters).Find(tariff[0]) : -1;
    setIndex(Control, control);

    // The length test guards the access to the third character. Y there selects 2 or 3; otherwise
    // 1 means three-wire only, and 0 covers four-wire as well as neither of the two.
    if (designation.GetLength() > 2 && designation[2] == 'Y')
        setNumber(NetworkType, helper->network().getNetworkType(false) == "M" ? 2 : 3);
    else
        setNumber(NetworkType, helper->network().isThreeWire() && !helper->network().isFourWire() ? 1 : 0);

    setNumber(ConnectionType, helper->hasPrimaryValues() ? 1 : 0);
    // This flag runs against its neighbours: 0 means that reactive measurement is present.
    setNumber(Measurement, helper->hasReactive() ? 0 : 1);
    setNumber(Registration, helper->hasDemand() ? 1 : 0);
    setNumber(PowerFactor, helper->hasPowerFactor() ? 1 : 0);
    setNumber(StoredValues, helper->hasStoredValues() ? 1 : 0);
    setNumber(DemandMonitors, helper->hasDemandMonitoring() ? 1 : 0);
    setNumber(ShortMessageSystem, helper->designation().hasShortMessageSystem() ? 1 : 0);
    setNumber(TamperMonitors, helper->designation().hasTamperMonitoring() ? 1 : 0);
    setNumber(VoltageQualityMonitors, helper->designation().hasPowerQualityMonitoring() ? 1 : 0);
    setNumber(StrongFieldDetection, helper->designation().hasLetterS25() ? 1 : 0);
    setNumber(TerminalCoverRemove, helper->designation().hasDesignationT27() ? 1 : 0);
    setNumber(FrontCoverRemove, helper->designation().hasLetterF26() ? 1 : 0);
    setNumber(AlertLED, helper->designation().hasAlertLed() ? 1 : 0);
    setNumber(Buzzer, helper->designation().hasBreaker() ? 1 : 0);

    setNumber(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    for (Part always : {Diagnostics, ControlLogic, DisplayBacklight})
        setNumber(always, 1);

    const CString range = helper->fields().getCurrentRangeCode();
    setNumber(Class, range == "B" ? 5 : range == "C" ? 6 : stringToInt(range));
    const CString comBoard = helper->fields().getComBoardCode();
    setNumber(ElectricalInterface, stringToInt(comBoard));

    setNumber(NetworkTypeAndDiagnostics,
              helper->hasInstantaneousValues() && helper->network().getNetworkType(false) != "F" ? 1 : 0);
    // Without reactive calculation the reactive class repeats Class, which therefore has to be
    // written first.
    setNumber(ClassReactive, helper->designation().hasReactiveCalculation() ? 1 : number(Class));

    // The extension board code takes positions 14 to 16; a shorter designation leaves the stored
    // board alone.
    if (designation.GetLength() > 17) {
        const CString code = designation.Mid(14, 3);
        int board = -1;
        // The communication board can change the meaning of the same code, so these pairs are
        // tested before the table. With board "4", "240" gives 11, while board "5" gives 10
        // whatever the code is.
        if (comBoard == "4" && code == "020")
            board = 9;
        else if (comBoard == "4" && code == "240")
            board = 11;
        else if (comBoard == "4" && code == "060")
            board = 12;
        else if (comBoard == "5")
            board = 10;
        else
            board = groupIndex(kExtensionBoardTable, code);
        setIndex(ExtensionBoard, board);
    }
    const CString interface = helper->fields().getDesignationChar20();
    setIndex(ExtElectricalInterface, groupIndex(kExtInterfaceTable, interface));
    // The result is 0 only if both the built-in interface and the extension interface are absent.
    setNumber(HasAnElectricalInterface, number(ElectricalInterface) == 0 && interface == "0" ? 0 : 1);
    setText(MeterType, helper->fields().getMeterTypeName());

    updateStartCurrentMode();
    if (text(SoftwareVersion) == "P03" && number(NominalVoltageRange) == 0)
        setNumber(NominalVoltageRange, 9);
    if (isVersion5()) {
        setNumber(THD, helper->configuration().hasThd() ? 1 : 0);
        setNumber(CTVTCorrection, helper->configuration().hasVoltageQuality() ? 1 : 0);
        setNumber(LetterC36, helper->designation().hasLetterC36() ? 1 : 0);
    }
    if (helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()) {
        if (helper->designation().hasSecondLoadProfile()) {
            // Reverses updateProfileStartAddresses. Address 1878346 gives 5885 pages; minus 10 and
            // divided by 58.75 that is 100 percent. The next step rounds to a multiple of ten,
            // which absorbs the cut-off fractions: a share of 50 comes back from 2937 pages as
            // 49.99 and becomes 50 again.
            const std::int64_t pages = (number(Profile2Start) - 383364) / 254;
            const auto share =
                10 * static_cast<std::int64_t>(std::floor(static_cast<double>(pages - 10) * kShareOfPages / 10 + 0.5));
            // A start address outside the profile memory gives no share.
            if (share >= 0 && share <= 100) {
                setNumber(Profile1Usage, share);
                setNumber(Profile2Usage, 100 - share);
            }
        } else {
            setNumber(Profile1Usage, 100);
            setNumber(Profile2Usage, 0);
        }
    }
    // Catches a usage still at 0, for example in a version skipped above or after a rejected
    // address. The shares then become 50 and 50 with a second profile and 100 and 0 without, so
    // they add up to 100.
    if (m_parts[Profile1Usage] && number(Profile1Usage) == 0) {
        setNumber(Profile1Usage, helper->designation().hasSecondLoadProfile() ? 50 : 100);
        setNumber(Profile2Usage, 100 - number(Profile1Usage));
    }
    refreshIdnObjects();
    updateDerivedParts();
}

// --- corrections and the check

CString ConfigurationTAVModel::correctedDesignation(std::vector<std::pair<Part, std::int64_t>>* writes) const
{
    // Works on a copy and changes no part itself. That lets applyCorrections carry the result out
    // while checkRules uses the same logic merely to compare.
    const DD_Helper* helper = getDDHelper();
    CString designation = text(MeterConfiguration);
    if (!helper)
        return designation;
    const auto write = [writes](Part which, std::int64_t value) {
        if (writes)
            writes->emplace_back(which, value);
    };
    if (!helper->designation().hasSecondLoadProfile()) {
        write(Profile1Usage, 100);
        write(Profile2Usage, 0);
    }
    // The power factor option has to be on exactly when the meter has reactive measurement without
    // reactive calculation. A mismatch changes both the number and the letter at position 12, so
    // the two stay in step.
    const bool expected = helper->hasReactive() && !helper->designation().hasReactiveCalculation();
    if (helper->hasPowerFactor() != expected) {
        write(PowerFactor, expected ? 1 : 0);
        setConfigurationCharacters(designation, 12, letterOf(kLettersO, expected), true);
    }
    if (!isLossesAllowed() && helper->network().hasLosses())
        setConfigurationCharacters(designation, 42, "l", true);
    if (getToolKind() == ToolKind::DatabaseEdition) {
        const bool version6 = isVersion6();
        // Variants 2 and 4 are affected in every version, variant 0 only outside version 6. The
        // letters are touched only if at least one of the four options is present.
        if ((helper->versions().isVersionP05Plus() || helper->versions().isVersionR05Plus()) &&
            ((!version6 && helper->designation().isHardwareVariant(0)) || helper->designation().isHardwareVariant(2) ||
             helper->designation().isHardwareVariant(4)) &&
            (helper->configuration().hasThd() || helper->configuration().hasVoltageQuality() ||
             helper->designation().hasDesignationA27() || helper->designation().hasLetterC36())) {
            write(CTVTCorrection, 0);
            // Positions 34 to 36 are reset outside version 6 only; positions 37 and 38 below are
            // reset in both cases.
            if (!version6) {
                write(LetterC36, 0);
                setConfigurationCharacters(designation, 34, "h", true);
                setConfigurationCharacters(designation, 36, "c", true);
                setConfigurationCharacters(designation, 35, "l", true);
            }
            setConfigurationCharacters(designation, 37, "v", true);
            setConfigurationCharacters(designation, 38, "a", true);
        }
        write(StartCurrentAutomaticCopy, m_startCurrentAutomatic);
    }
    return designation;
}

void ConfigurationTAVModel::applyCorrections()
{
    std::vector<std::pair<Part, std::int64_t>> writes;
    // All decisions are made before the first part is written, so no write can influence a later
    // correction of the same pass.
    const CString designation = correctedDesignation(&writes);
    for (const auto& [which, value] : writes)
        setNumber(which, value);
    setText(MeterConfiguration, designation);
}

// Each rule can only turn the result to false, never back to true. The outcome is also kept in
// m_valid, although the method is const.
bool ConfigurationTAVModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return false;
    const auto* startCurrent = dynamic_cast<const MorivaVisibleString*>(m_parts[StartCurrentStr]);
    const int startRange = getStartCurrentRangeIndex();
    // A failed set of defaults or a refused value text makes the model invalid whatever the parts
    // hold. Likewise a StartCurrentStr part that is not a visible string fails the cast and the
    // check.
    bool valid = !m_defaultsFailed.get() && !m_valueTextRefused && startCurrent &&
                 m_rangeSpecs[static_cast<std::size_t>(startRange)]->isValidTextPart(*startCurrent);

    const bool four = groupText(kConnectionTable, ConnectionType) == "4";
    const CString network = groupText(kNetworkTable, NetworkType);
    const bool threeF = network == "F";
    const bool y = network.Left(1) == "Y";
    // Group 2 stays in force for versions that none of the branches below name.
    int group = 2;
    if (helper->designation().isVariantLetterT()) {
        if (helper->versions().isVersionQ03Plus()) {
            if (threeF)
                group = 3;
            else if (four)
                group = 0;
        }
    } else {
        // The later test can override this choice, so group 4 remains only for versions that match
        // here but not in the next condition.
        if (four && (helper->versions().isVersionP03Plus() || helper->versions().isVersionR02Plus()))
            group = 4;
        if (helper->versions().isVersionP04Plus() || helper->versions().isVersionR03Plus() ||
            helper->versions().isVersionP50Plus()) {
            if (!isVersion5())
                group = threeF ? 3 : 5;
            else
                group = y ? 11 : four && threeF ? 6 : four ? 7 : 8;
        }
    }
    valid = valid && m_groupSpecs[kNominalVoltageTable]->isInGroup(
                         group, int32ToString(static_cast<std::int32_t>(number(NominalVoltageRange))), false);

    const auto* voltage = dynamic_cast<const MorivaNumValue*>(m_parts[NominalVoltage]);
    const RangeSpec* voltageRange = nominalVoltageRange();
    // The null tests must stand before the call: the part may be of another type, and the range is
    // null without a helper.
    valid = valid && voltage && voltageRange && voltageRange->isValidPart(*voltage);

    const CString variant = helper->fields().getDesignationChar39();
    // The allowed hardware variants depend on the version group. Versions outside both groups pass
    // without a check of this character.
    if (helper->versions().isVersionP05Plus() || helper->versions().isVersionR05Plus())
        valid = valid && m_groupSpecs[kHardwareVariantTable]->isInGroup(isVersion6() ? 0 : 1, variant, false);
    else if (helper->versions().isVersionP50Plus())
        valid = valid && m_groupSpecs[kHardwareVariantTable]->isInGroup(2, variant, false);

    // Reactive calculation needs all of these at once: version 6, network type M, reactive
    // measurement, no THD and no wide voltage range.
    if (helper->designation().hasReactiveCalculation())
        valid = valid && !helper->configuration().hasThd() && isVersion6() &&
                helper->network().getNetworkType(true) == "M" && helper->hasReactive() && !isWideVoltageRange();

    // A designation that its corrections would change is not consistent.
    valid = valid && correctedDesignation(nullptr) == text(MeterConfiguration);
    m_valid = valid;
    return m_valid;
}

// --- services of the view

bool ConfigurationTAVModel::isMaximumCurrentConsistent() const
{
    // The keyword is raised to upper case before the comparison, so its spelling in the
    // specification does not matter. Any other model type accepts every maximum current.
    CString type = getTypeKeyword();
    type.MakeUpper();
    const DD_Helper* helper = getDDHelper();
    if (type != "PARATREE" || !helper)
        return true;
    return helper->ratings().isMaximumCurrentAllowed(static_cast<int>(number(MaximumCurrent)));
}

CString ConfigurationTAVModel::getProfile1DaysText() const
{
    // A missing part gives an empty text, which the view can tell from a stored 0 days.
    return m_parts[Profile1Days] ? uint64ToString(static_cast<std::uint64_t>(number(Profile1Days))) : CString();
}

CString ConfigurationTAVModel::getProfile2DaysText() const
{
    return m_parts[Profile2Days] ? uint64ToString(static_cast<std::uint64_t>(number(Profile2Days))) : CString();
}

bool ConfigurationTAVModel::isLossesAllowed() const
{
    const DD_Helper* helper = getDDHelper();
    // Version 6 is needed in any case; below the P07 group, the meter must also have primary
    // values.
    return helper && isVersion6() && (helper->versions().isVersionP07Plus() || helper->hasPrimaryValues());
}

RangeSpec* ConfigurationTAVModel::updateNominalVoltageRangeSpec()
{
    return nominalVoltageRange();
}

RangeSpec* ConfigurationTAVModel::nominalVoltageRange() const
{
    const DD_Helper* helper = getDDHelper();
    // The size test must come before the access to the vector, as the range table may be shorter
    // than this index.
    if (m_rangeSpecs.size() <= kNominalVoltageRange || !helper)
        return nullptr;
    int lower = 0;
    int upper = 0;
    bool wide = false;
    helper->ratings().getNominalVoltageLimits(lower, upper, wide, helper->network().isFourWire());
    RangeSpec* range = m_rangeSpecs[kNominalVoltageRange].get();
    // Parsing replaces the limits in the one shared object, for instance with "INT=100;240" for
    // 100 and 240. The model keeps ownership, and the next call changes what an earlier returned
    // pointer shows.
    range->parse("INT=" + int32ToString(lower) + ";" + int32ToString(upper));
    return range;
}

bool ConfigurationTAVModel::isWideVoltageRange() const
{
    const DD_Helper* helper = getDDHelper();
    int lower = 0;
    int upper = 0;
    bool wide = false;
    // The four-wire argument is always true here, unlike in nominalVoltageRange, which passes the
    // actual network. Without a helper the range counts as not wide.
    if (helper)
        helper->ratings().getNominalVoltageLimits(lower, upper, wide, true);
    return wide;
}

bool ConfigurationTAVModel::isParaTreeComAllowed() const
{
    CString type = getTypeKeyword();
    type.MakeUpper();
    if (type != "PARATREE")
        return true;
    const DD_Helper* helper = getDDHelper();
    // Within a parameter tree a missing helper means not allowed, whereas
    // isMaximumCurrentConsistent answers true in that case.
    return helper && helper->designation().hasIntegratedCom();
}
