// The print-out of the base family's configuration: the hardware block and
// the software block, tab-separated lines of string-table labels.
#include <cstdint>

#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTexts.h"

namespace {

char cfgDesignationChar(const CString& designation, int position)
{
    return position < designation.GetLength() ? designation[position] : '\0';
}

// The text of the code's entry; empty for a code outside the table.
template <typename T, std::size_t N>
T cfgEntryFor(const T (&table)[N], std::int64_t code, T none)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? table[code] : none;
}

} // namespace

namespace {

class cfgPrintLines {
public:
    explicit cfgPrintLines(const ConfigurationModel& model) : m_model(model) {}

    CString text(unsigned id) const { return m_model.getResourceText(id); }
    CString enabled(bool on) const { return text(on ? configText::Enabled : configText::Disabled); }

    void line(const char* pattern, const CString& first, const CString& second)
    {
        CString out;
        textFormat::format(out, pattern, {first, second});
        m_out += out;
    }
    void item(unsigned label, const CString& value) { line("\t\t%s\t\t%s\n", text(label), value); }
    void itemText(unsigned label, unsigned value) { item(label, value ? text(value) : CString()); }
    void itemEnabled(unsigned label, bool on) { item(label, enabled(on)); }
    void subItem(unsigned label, bool on) { line("\t\t\t%s\t%s\n", text(label), enabled(on)); }
    void raw(const CString& text) { m_out += text; }

    const CString& result() const { return m_out; }

private:
    const ConfigurationModel& m_model;
    CString m_out;
};

} // namespace

CString ConfigurationModel::printText() const
{
    using namespace configText;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    cfgPrintLines out(*this);
    const CString designation = helper->getTypeDesignation();
    out.raw(getOneLineText() + "\n");
    out.raw("\t" + out.text(HardwareConfiguration) + "\n");
    out.item(ConfigurationIdLabel, designation);
    out.item(FirmwareVersion, textValue(SoftwareVersion));
    out.itemText(MeasurementBase, numValue(Measurement) != 0 ? ActiveAndReactive : ActiveEnergy);
    out.itemText(NetworkTypeLabel, cfgDesignationChar(designation, 2) == 'P' ? ThreeWireTwoPhases
                                   : numValue(NetworkType) != 0         ? ThreeWire
                                                                        : FourWire);
    const CString connection = helper->fields().getVariantDigit();
    out.itemText(ConnectionTypeLabel, connection == "3"   ? DirectConnected
                                      : connection == "4" ? TransformerOperated
                                      : connection == "5" ? RogowskiCoil
                                                          : 0u);
    static constexpr unsigned kClasses[] = {Class05, Class1, Class2, Class02, ClassA, ClassB, ClassC};
    out.itemText(Accuracy, cfgEntryFor(kClasses, numValue(Class), 0u));
    if (const std::int64_t coil = numValue(EmbeddedCoil); coil != 0)
        out.line("\t\t%s\t\t%s\n", out.text(CurrentSensor) + " " + helper->fields().getMeterTypeShortName(),
                 coil == 1 ? out.text(ShuntVtr) : coil == 2 ? out.text(EmbeddedCoilText) : CString());
    static constexpr const char* kVoltageRanges[] = {
        "3 x 58/100...69/120 V", "3 x 110/190...133/230 V", "3 x 220/380...240/415 V",
        "3 x 100...120 V",       "3 x 220...240 V",         "3 x 380...415 V",
        "3 x 58/100..240/415 V", "3 x 100..415 V",          "3 x 220/380...240/415 V (800V Peak China)",
    };
    const std::int64_t range = numValue(NominalVoltageRange);
    out.item(NominalVoltageRangeLabel,
             range == 9 ? CString("2 x 220/440..240/480V (") + helper->fields().getMeterTypeShortName() + ")"
                        : CString(cfgEntryFor(kVoltageRanges, range, "")));
    static constexpr const char* kBaseCurrents[] = {"1 A",  "2 A (200%)", "5 A (200%)", "1 A (1000%)",
                                                    "5 A",  "10 A",       "20 A",       "40 A",
                                                    "",     "0.3 A",      "5 A (400%)"};
    out.item(BaseCurrent, cfgEntryFor(kBaseCurrents, numValue(BasicCurrent), ""));
    static constexpr const char* kMaximumCurrents[] = {"",      "1.2 A", "2 A",   "2.4 A", "4 A", "6 A",
                                                       "10 A",  "40 A",  "60 A",  "80 A",  "100 A",
                                                       "120 A", "",      "",      "15 A",  "20 A"};
    out.item(MaximumCurrentLabel, cfgEntryFor(kMaximumCurrents, numValue(MaximumCurrent), ""));
    if (helper->versions().isVersionB23Plus()) {
        CString start = textValue(StartCurrentStr) + " mA";
        if (m_startCurrentMode == 1)
            start += "  (" + out.text(AccordingToIec) + ")";
        out.item(StartCurrentLabel, start);
    }
    static constexpr unsigned kFrequencies[] = {Frequency50, Frequency60, Frequency16};
    out.itemText(FrequencyLabel, cfgEntryFor(kFrequencies, numValue(Frequency), 0u));
    static constexpr const char* kInterfaces[] = {"not available",
                                                  "none",
                                                  "RS232 (AR/CR)",
                                                  "RS485 (AR/CR)",
                                                  "CS (AR/CR)",
                                                  "p1: RS232 and RS485 for Power-Grid",
                                                  "RS422 (AR/CR)",
                                                  "Interface for chinese applications"};
    out.item(ElectricalInterfaceLabel, cfgEntryFor(kInterfaces, numValue(ElectricalInterface), ""));
    static constexpr unsigned kDisplays[] = {Backlight, NoBacklight, ChineseDisplay, AlertLedBacklight};
    out.itemText(Display, cfgEntryFor(kDisplays, numValue(DisplayBacklight), 0u));
    out.itemEnabled(SymmetricalTerminalsLabel,
                    helper->versions().isVersionB23Plus() && cfgDesignationChar(designation, 26) == 'S');
    const bool integrated = helper->designation().hasIntegratedCom();
    if (!integrated)
        out.itemEnabled(AntitamperingDc, helper->designation().hasAntiTampering());
    if (helper->versions().isVersionB31Plus() && !integrated)
        out.itemEnabled(TerminalCoverRemoval, helper->designation().hasDesignationT27());
    if (helper->versions().isVersionB31Plus())
        out.itemEnabled(AlertLed, helper->designation().hasAlertLed());
    out.item(MeterTypeLabel, helper->fields().getMeterTypeShortName());
    if (helper->versions().isVersionB32Plus()) {
        const bool smartGrid = cfgDesignationChar(designation, 35) == 'G';
        out.line("\t%s\t\t\t%s\n", out.text(SmartGridFeaturesLabel), out.enabled(smartGrid));
        if (smartGrid) {
            const bool network = cfgDesignationChar(designation, 33) == 'N';
            out.itemEnabled(ExtendedNetworkMeasurementsLabel, network);
            out.subItem(DisplacementPowerFactorLabel, network);
            out.subItem(VoltageCurrentUnbalance, network);
            out.subItem(LineToLineMonitoring, network);
            if (helper->versions().isVersionB33Plus())
                out.subItem(MinMaxVoltages, network);
            const bool alarms = helper->designation().hasExtendedAlarms();
            out.itemEnabled(ExtendedAlarms, alarms);
            out.subItem(ExtendedDigitalInputAlarms, alarms);
            out.subItem(SmsEventIdentification, alarms);
            out.itemEnabled(SmartStreetLighting, cfgDesignationChar(designation, 36) == 'L');
        }
    }
    return out.result();
}

CString ConfigurationModel::printSoftwareMemoryLines() const
{
    using namespace configText;
    const DD_Helper* helper = getDDHelper();
    cfgPrintLines out(*this);
    const auto store = [this, &out](unsigned name, bool on, Num pages, Num entries, unsigned unit) {
        if (!on) {
            out.line("\t\t\t%s\t%s\n", out.text(name), out.text(Disabled));
            return;
        }
        CString text;
        textFormat::format(text, "\t\t\t%s\t%i %s\n\t\t\t\t%i %s\n",
                           {out.text(name), static_cast<long long>(numValue(pages)), out.text(Pages),
                            static_cast<long long>(numValue(entries)), out.text(unit)});
        out.raw(text);
    };
    store(EventLog, true, EventLogPages, EventLogEntries, Events);
    store(StoredValuesLabel, numValue(StoredValues) == 1, StoredValuesPages, StoredValuesEntries, Entries);
    store(LoadProfile, helper && helper->designation().hasLoadProfile(), LoadProfilePages, LoadProfileDays, Days);
    if (helper && helper->versions().isVersionB31Plus())
        store(LoadProfile2, cfgDesignationChar(helper->getTypeDesignation(), 31) == 'P', LoadProfile2Pages,
              LoadProfile2Days, Days);
    return out.result();
}

CString ConfigurationModel::printValueText() const
{
    using namespace configText;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    cfgPrintLines out(*this);
    const CString designation = helper->getTypeDesignation();
    out.raw("\t" + out.text(SoftwareConfiguration) + "\t\t\n");
    out.item(ConfigurationIdLabel, designation);
    CString voltage;
    textFormat::format(voltage, "\t\tUn\t\t3 * %i%s\n",
                       {helper->ratings().getNominalVoltage(),
                        out.text(helper->network().getNetworkType(false) == "M" ? PhaseToNeutral : PhaseToPhase)});
    out.raw(voltage);
    out.item(LedPulseLength, numValue(LEDPulseLength) != 0 ? "40ms" : "2ms");
    CString constant;
    textFormat::format(constant, out.text(MeterConstantR2), {static_cast<long long>(numValue(ActivePulseNbr))});
    out.raw("\t\t" + constant + "\n");
    out.itemText(Tariffication, numValue(Registration) != 0 ? EnergyAndDemand : EnergyOnly);
    static constexpr unsigned kControls[] = {NoControl, ControlInputs, ControlInputsAndTou, ControlInputsOrTou};
    out.itemText(TariffControl, cfgEntryFor(kControls, numValue(Control), 0u));
    if (!helper->versions().isVersionB21Plus())
        out.itemEnabled(StoredValuesLabel, numValue(StoredValues) == 1);
    out.itemEnabled(ControlTable, helper->hasControlTable());
    out.itemEnabled(DemandMonitoring, numValue(DemandMonitors) == 1);
    out.itemEnabled(InstantaneousCurrents, numValue(Diagnostics) == 1);
    if (helper->versions().isVersionB32Plus())
        out.itemEnabled(PrimaryInstantaneousValuesLabel, cfgDesignationChar(designation, 32) == 'P');
    out.itemEnabled(PowerFactorLabel, numValue(PowerFactor) == 1);
    if (helper->versions().isVersionB20())
        out.itemEnabled(LoadProfile, helper->designation().hasLoadProfile());
    if (helper->versions().isVersionB21Plus()) {
        out.itemEnabled(ShortMessageSystemLabel, numValue(ShortMessageSystem) == 1);
        out.raw("\t\t" + out.text(DynamicMemoryManagement) + "\t\n");
        out.raw(printSoftwareMemoryLines());
    }
    if (helper->versions().isVersionB23Plus()) {
        out.itemEnabled(CtVtInputCorrection, helper->configuration().hasVoltageQuality());
        out.itemEnabled(CustomerMagnitudeAdjustment, helper->designation().hasDesignationA27());
    }
    if (helper->versions().isVersionB31Plus()) {
        out.itemEnabled(ExtendedReactiveEnergyCalculation, helper->designation().hasReactiveCalculation());
        const bool extended = helper->designation().hasExtPowerQuality();
        out.itemEnabled(ExtendedPowerQuality, extended);
        if (helper->versions().isVersionB33Plus() && extended)
            out.itemText(Losses, cfgDesignationChar(designation, 29) == 'S' ? Signed : Unsigned);
        out.itemEnabled(SummationChannels, helper->designation().hasSummationChannel());
    }
    if (helper->versions().isVersionB23Plus())
        out.itemText(CalendarBaseLabel, numValue(CalendarBase) != 0 ? Jalali : Gregorian);
    const int board = helper->fields().getDesignationCodeIndex(helper->versions().isVersionB20Plus());
    const unsigned boardText = cfgEntryFor(kBoardTexts, board, 0u);
    out.line("\t%s\t\t\t%s", out.text(ExtensionBoardLabel),
             boardText ? out.text(boardText) : CString("board not supported"));
    return out.result();
}
