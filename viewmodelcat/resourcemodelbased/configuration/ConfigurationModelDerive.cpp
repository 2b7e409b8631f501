// What preparing the configuration derives from the type designation: the
// numeric configuration parameters, the start current and the power-factor
// registers.
#include <cmath>
#include <cstdint>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"

namespace {

// Standard (S) and default (D) start currents in mA by basic-current code
// (rows) and accuracy class (columns 0.5, 1, 2, 0.2, A, B, C).
constexpr double kCfgStartCurrentS[11][7] = {
    {1, 2, 3, 1, 3, 2, 1},           {2, 4, 6, 2, 6, 4, 2},         {5, 10, 15, 5, 15, 10, 5},
    {1, 2, 3, 1, 3, 2, 1},           {20, 20, 25, 20, 25, 20, 20},  {40, 40, 50, 40, 50, 40, 40},
    {80, 80, 100, 80, 100, 80, 80},  {160, 160, 200, 160, 200, 160, 160}, {1, 2, 3, 1, 3, 2, 1},
    {0.3, 0.6, 0.3, 0.3, 1, 0.6, 0.3}, {5, 10, 15, 5, 15, 10, 5},
};
// Has the same rows and columns as kCfgStartCurrentS, and getStandardStartCurrent applies one
// index check to both, so their sizes must stay equal. A 0 here is returned as the default like
// other entries, and onPrepare then shows "0.0".
constexpr double kCfgStartCurrentD[11][7] = {
    {1, 1, 0, 1, 0, 1, 1},    {2, 2, 0, 2, 0, 2, 2},     {2, 2, 0, 2, 0, 2, 2},
    {1, 2, 0, 1, 0, 2, 1},    {0, 20, 0, 0, 0, 20, 0},   {0, 40, 0, 0, 0, 40, 0},
    {0, 80, 0, 0, 0, 80, 0},  {0, 160, 0, 0, 0, 160, 0}, {1, 1, 0, 1, 0, 1, 1},
    {0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, {2, 2, 0, 2, 0, 2, 2},
};

// The energy increment per second of one watt, as the meter counts it.
constexpr double kCfgEnergyUnit = 17179869.0;
// Enters the conversion from milliamperes in applyStartCurrent and the way back in onPrepare, so
// both must use the same value.
constexpr double kCfgStartPowerFactor = 0.7;

// One decimal is enough to reproduce the table entries, such as 0.3, which matters because the
// text is parsed again and compared with them.
CString cfgOneDecimal(double value)
{
    CString out;
    textFormat::format(out, "%.1f", {value});
    return out;
}

// Lets a designation that is too short read as "letter not set". Only the upper bound is checked,
// so the position must not be negative.
char cfgCharAtOrNul(const CString& text, int position)
{
    return position < text.GetLength() ? text[position] : '\0';
}

// The position of a letter in the list is the stored code, so reordering a list changes the
// parameter values. NUL is never found and gives -1.
int cfgIndexIn(const char* letters, char c)
{
    for (int i = 0; letters[i] != '\0'; ++i)
        if (c != '\0' && letters[i] == c)
            return i;
    return -1;
}

} // namespace

// Returns volts for a range code. An unknown code gives 0, which makes the derived active start
// current 0 and which onPrepare tests before it divides.
double ConfigurationModel::phaseVoltage(std::int64_t range)
{
    switch (range) {
    case 0:
    case 6: return 58;
    case 1: return 110;
    case 3:
    case 7: return 64;
    case 4: return 127;
    case 2:
    case 5:
    case 8:
    case 9: return 220;
    default: return 0;
    }
}

// True selects the standard table, false the default table. Codes outside the tables give 0,
// including class 7, which onPrepare stores for an unknown accuracy letter.
double ConfigurationModel::getStandardStartCurrent(bool which) const
{
    const std::int64_t current = numValue(BasicCurrent);
    const std::int64_t accuracy = numValue(Class);
    if (current < 0 || current > 10 || accuracy < 0 || accuracy > 6)
        return 0;
    return (which ? kCfgStartCurrentS : kCfgStartCurrentD)[current][accuracy];
}

// Converts the start current from milliamperes to the meter's counting unit and then records how
// it was chosen. With onlyMode the numeric values stay as they are.
void ConfigurationModel::applyStartCurrent(bool onlyMode)
{
    const DD_Helper* helper = getDDHelper();
    const double voltage = phaseVoltage(numValue(NominalVoltageRange));
    const double networkFactor = isThreeWireOnly() ? 3 : 1;
    if (!onlyMode) {
        double amperes = 0;
        // Mode 0 keeps the value in the text. Other modes, including the initial -1, replace the
        // text with the standard value and become mode 1.
        if (m_startCurrentMode != 0) {
            amperes = getStandardStartCurrent(true);
            setText(StartCurrentStr, cfgOneDecimal(amperes));
            m_startCurrentMode = 1;
        } else {
            amperes = stringToDouble(textValue(StartCurrentStr));
        }
        // The table value is in milliamperes, hence the division by 1000; 3600 turns hours into
        // seconds. 10 mA at 220 V gives 10 * 0.7 * 220 / 1000 * 17179869 / 3600, about 7349.2,
        // stored as 7349. A three-wire network triples it before rounding.
        const double raw = amperes * kCfgStartPowerFactor * voltage / 1000 * kCfgEnergyUnit / 3600 * networkFactor;
        setNum(StartCurrent, static_cast<std::int64_t>(raw + 0.5));
        // With reactive calculation the reactive value comes from the rated basic current instead
        // of the start current.
        if (helper && helper->designation().hasReactiveCalculation()) {
            float basic = 0;
            CString basicText;
            helper->ratings().getBasicCurrentText(basic, basicText);
            const double reactive =
                (basic * 3 * kCfgStartPowerFactor * voltage / 1000 * kCfgEnergyUnit / 3600 + 0.5) * networkFactor;
            setNum(StartCurrentReactive, static_cast<std::int64_t>(static_cast<std::uint64_t>(reactive)));
        } else {
            // Copies the number just written above, so StartCurrent has to be set first.
            setNum(StartCurrentReactive, numValue(StartCurrent));
        }
        // Comes last so that a meter without reactive measurement ends with 0 whichever branch ran
        // before.
        if (!helper || !helper->hasReactive())
            setNum(StartCurrentReactive, 0);
    }
    if (m_editMode == 1) {
        if (helper && helper->versions().isVersionB23Plus()) {
            // The stored code differs from the member: mode 0 is stored as 1, mode 1 as 2, and an
            // undecided mode as 0.
            setNum(StartCurrentModePart, m_startCurrentMode == 0 ? 1 : m_startCurrentMode == 1 ? 2 : 0);
        } else {
            // Firmware before B23 gets no mode and no text, so a text written earlier in this call
            // is cleared again.
            setNum(StartCurrentModePart, 0);
            setText(StartCurrentStr, CString());
        }
    }
}

// Writes all eight entries in both states, so switching the feature off also replaces what was
// written while it was on.
void ConfigurationModel::writePowerFactorRegisterDefaults()
{
    const DD_Helper* helper = getDDHelper();
    const bool on = helper && helper->hasPowerFactor();
    struct Entry {
        const char* path;
        const char* withFeature;
        const char* without;
    };
    static constexpr Entry kEntries[] = {
        {"PFR01.DynamicName.0", "01010D0000FF", "00007F000000"},
        {"PFR01.IdString.0", "1-1: 13.0.0", ""},
        {"PFR01.Numerator.0", "ERG23", ""},
        {"PFR01.Denominator.0", "ERG24", ""},
        {"PFR02.DynamicName.0", "01010D0500FF", "00007F000000"},
        {"PFR02.IdString.0", "1-1: 13.5.0", ""},
        {"PFR02.Numerator.0", "CAD07", ""},
        {"PFR02.Denominator.0", "CAD08", ""},
    };
    for (const Entry& entry : kEntries)
        writeDefaultValue(entry.path, "STRING", CString(), on ? entry.withFeature : entry.without, false, CString());
}

// Runs in a fixed order: designation and simple parameters first, then memory layout and start
// current, which depend on them, and finally object activation and the flags of the later
// designation positions. Without a helper nothing is changed.
void ConfigurationModel::onPrepare(bool afterLoad)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    CString designation = textValue(MeterConfiguration);
    // Edits are made on the local copy and take effect only when this writes them back to the
    // parameter.
    const auto storeDesignation = [this, &designation] { setText(MeterConfiguration, designation); };

    // A '0' at position 7 is rewritten only after a load in edit mode 1. The length check covers
    // both positions changed, 7 and 9.
    if (cfgCharAtOrNul(designation, 7) == '0' && afterLoad && m_editMode == 1 && designation.GetLength() > 9) {
        designation.SetAt(7, 'T');
        designation.SetAt(9, 'C');
        storeDesignation();
    }
    setNum(ExtensionBoard, helper->fields().getDesignationCodeIndex(false));
    setNum(NetworkType, isThreeWireOnly() ? 1 : 0);
    // '3', '4' and '5' become 0, 1 and 2. Another digit leaves ConnectionType unchanged, whereas
    // the lookups below write a fallback code.
    const int connection = cfgIndexIn("345", cfgCharAtOrNul(helper->fields().getVariantDigit(), 0));
    if (connection >= 0)
        setNum(ConnectionType, connection);
    setNum(Measurement, helper->hasReactive() ? 1 : 0);
    setNum(Registration, helper->hasDemand() ? 1 : 0);
    // The letter order equals the column order of the start-current tables, so 'H' gives 3, the
    // column of class 0.2. An unknown letter becomes 7, for which the start-current lookup returns
    // 0.
    const int accuracy = cfgIndexIn("012HABC", cfgCharAtOrNul(helper->fields().getCurrentRangeCode(), 0));
    setNum(Class, accuracy >= 0 ? accuracy : 7);
    const int control = cfgIndexIn("0ITX", cfgCharAtOrNul(helper->fields().getDesignationChar7(), 0));
    setNum(Control, control >= 0 ? control : 4);
    setNum(DemandMonitors, helper->hasDemandMonitoring() ? 1 : 0);
    setNum(Diagnostics, helper->hasInstantaneousValues() ? 1 : 0);
    setNum(StoredValues, helper->hasStoredValues() ? 1 : 0);
    setNum(ControlLogic, helper->hasControlTable() ? 1 : 0);
    setNum(PowerFactor, helper->hasPowerFactor() ? 1 : 0);
    // Shifted by one to leave 0 for a missing or unknown letter: 'l' is 1, 'C' is 2 and 'A' is 3.
    const int backlight = cfgIndexIn("lCA", cfgCharAtOrNul(designation, 19));
    setNum(DisplayBacklight, backlight >= 0 ? backlight + 1 : 0);
    // Shifted in the same way, so board '0' is stored as 1 and 0 means that no known board code
    // was found.
    const int board = cfgIndexIn("0123456", cfgCharAtOrNul(helper->fields().getComBoardCode(), 0));
    setNum(ElectricalInterface, board >= 0 ? board + 1 : 0);
    setNum(SoftwareVersionAsNumber, helper->versions().getSoftwareVersionNumber());
    setText(MeterType, helper->fields().getMeterTypeName());
    setNum(ShortMessageSystem, helper->designation().hasShortMessageSystem() ? 1 : 0);

    if (!helper->hasPrimaryValues()) {
        setNum(VoltageRatio, 0x10000);
        setNum(CurrentRatio, 0x10000);
        // Both sides receive the same line voltage, so primary and secondary agree.
        if (helper->versions().isVersionB40Plus()) {
            setNum(PrimaryVoltage, helper->ratings().getLineVoltage());
            setNum(SecondaryVoltage, helper->ratings().getLineVoltage());
        }
        // Has to happen before the start current is worked out, because BasicCurrent selects the
        // table row.
        if (numValue(BasicCurrent) == 10)
            setNum(BasicCurrent, 5);
    }
    // Resolved by path because this parameter has no entry in Num. The cast gives null for a
    // missing part or one of another type, and the write is then skipped. The value is 0 only with
    // RCR and an unbound NominalVoltageRange.
    if (auto* voltageRangeMode = dynamic_cast<MorivaNumValue*>(resolvePath("CFG01.Num.0.4")))
        voltageRangeMode->setValue64(helper->hasRcr() && !num(NominalVoltageRange) ? 0 : 1);
    setNum(NetworkTypeAndDiagnostics,
           helper->hasInstantaneousValues() && helper->network().getNetworkType(false) != "F" ? 1 : 0);
    setNum(CTVTCorrection, helper->configuration().hasVoltageQuality() ? 1 : 0);
    setNum(CalendarBase, helper->designation().isCalendarBaseG() ? 0 : 1);

    // Only a blank at position 26 is filled, so another letter there is kept. The length check
    // makes sure the position exists.
    if (m_editMode == 1 && helper->versions().isVersionB23Plus() && designation.GetLength() > 26 &&
        designation[26] == ' ') {
        designation.SetAt(26, 's');
        storeDesignation();
    }
    updateMemoryLayout();
    writePowerFactorRegisterDefaults();
    // Placed before the block below, which then finds a text and does not derive one from the
    // stored number.
    if (helper->versions().isVersionB40Plus() && helper->fields().getVariantDigit() == "5")
        setText(StartCurrentStr, "5");

    // Settles text and mode from whichever of the stored number and the text is present;
    // applyStartCurrent then recalculates the numbers from them.
    if (helper->versions().isVersionB23Plus()) {
        const CString shown = textValue(StartCurrentStr);
        const double standard = getStandardStartCurrent(true);
        // An exact comparison works because the table values have at most one decimal, like the
        // text they are compared with.
        const auto modeOf = [standard](double value) { return value == standard ? 1 : 0; };
        const std::int64_t raw = numValue(StartCurrent);
        // Only the number is stored, so the text is recovered by reversing the formula of
        // applyStartCurrent. 7349 at 220 V gives about 9.9998, shown as "10.0", which matches a
        // standard of 10 and selects mode 1.
        if (raw != 0 && shown.IsEmpty()) {
            double amperes = static_cast<double>(raw);
            // Takes out the factor 3 that applyStartCurrent applies to three-wire networks.
            if (isThreeWireOnly())
                amperes /= 3;
            const double voltage = phaseVoltage(numValue(NominalVoltageRange));
            const double milliamperes =
                voltage == 0 ? 0 : amperes * 3600 * 1000 / kCfgStartPowerFactor / voltage / kCfgEnergyUnit;
            const CString text = cfgOneDecimal(milliamperes);
            setText(StartCurrentStr, text);
            m_startCurrentMode = modeOf(stringToDouble(text));
        } else if (raw != 0) {
            // Both are present. The mode is derived again only after a load, so one set through
            // setStartCurrentMode survives later preparations.
            if (afterLoad)
                m_startCurrentMode = modeOf(stringToDouble(shown));
        } else if (shown.IsEmpty()) {
            // Neither is present, so the default is shown. With basic code 0 and class code 1 the
            // default is 1 and the standard 2, giving "1.0" and mode 0; with class code 0 both are
            // 1, giving mode 1.
            m_startCurrentMode = getStandardStartCurrent(false) == standard ? 1 : 0;
            setText(StartCurrentStr, cfgOneDecimal(getStandardStartCurrent(false)));
        } else if (m_startCurrentMode == -1) {
            // Only the text is present. The mode is derived once, while it still has its initial
            // -1.
            m_startCurrentMode = modeOf(stringToDouble(shown));
        }
        // Must follow the choice of mode: mode 1 writes the standard value over the text, mode 0
        // calculates from the text.
        applyStartCurrent(false);
    } else {
        // Older firmware keeps its stored start-current numbers; in edit mode 1 only the mode part
        // and the text are reset.
        applyStartCurrent(true);
    }

    // Street lighting: a meter loaded with the letter gets its scheduler,
    // as an edit that sets the letter does.
    if (cfgCharAtOrNul(textValue(MeterConfiguration), 36) == 'L')
        helper->activation().setObjectsActive("CSC02");
    if (afterLoad) {
        helper->activation().setObjectsActive("GDO01,GDO02,GDO04,GDO27,GDO16");
        for (const char* name : {"GDO42", "GDO43", "GDO44", "GDO09"})
            helper->texts().setObjectActiveByAvailability(name);
    }
    static const char* const kAvailabilityList[] = {
        "IPQ01", "IPQ02", "IVV04", "IVV05", "IVV06", "IVV10", "IVV11", "IVV12", "IVV13", "IVV14", "IVV15",
        "LAV01", "LAV02", "LAV03", "LAV04", "LAV05", "LAV06", "LAV07", "LAV08", "LAV09", "LAV10", "IVP05",
        "IVP06", "IVP07", "IVP08", "IVC05", "IVC06", "IVC07", "IVC11", "IVQ04", "IVQ05", "IVQ06", "IVQ07",
        "IVQ08", "IVQ09", "IVQ13", "IVQ14", "IVQ15", "IVQ16", "IVQ17", "IVQ18", "IVQ19", "IVQ20",
    };
    // Unlike the objects above, these are evaluated at every preparation, so they follow edits as
    // well as loads.
    for (const char* name : kAvailabilityList)
        helper->texts().setObjectActiveByAvailability(name);

    setNum(ExtendedReactiveCalculationEnabled, helper->designation().hasReactiveCalculation() ? 1 : 0);
    const bool extended = helper->designation().hasExtPowerQuality();
    const bool instantaneous = helper->hasInstantaneousValues();
    setNum(ExtendedPowerQualityEnabled, extended && instantaneous ? 1 : 0);
    // Reads the stored text again, so that the write below does not bring back an outdated local
    // copy.
    designation = textValue(MeterConfiguration);
    // Extended power quality without instantaneous values is marked by 'h' at position 29. A
    // designation of exactly 29 characters is first padded with one blank so that this position
    // exists; shorter ones are left alone.
    if (extended && !instantaneous && designation.GetLength() > 28) {
        while (designation.GetLength() < 30)
            designation += ' ';
        designation.SetAt(29, 'h');
        storeDesignation();
    }
    setNum(DisplacementPowerFactor, extended && instantaneous ? 1 : 0);
    designation = textValue(MeterConfiguration);
    // A designation that ends before one of these positions reads as NUL there, so its flag
    // becomes 0.
    setNum(PrimaryInstantaneousValues, cfgCharAtOrNul(designation, 32) == 'P' ? 1 : 0);
    setNum(SmartGridFeatures, cfgCharAtOrNul(designation, 35) == 'G' ? 1 : 0);
    setNum(ExtendedNetworkMeasurements, cfgCharAtOrNul(designation, 33) == 'N' ? 1 : 0);
}
