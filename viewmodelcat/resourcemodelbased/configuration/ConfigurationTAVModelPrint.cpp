// The Tav configuration's print text: tab-separated lines in three label
// columns.
#include <initializer_list>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"

namespace {

// Ids of the print texts.
enum : unsigned {
    kFirmwareVersion = 14682, kMeasurementBase = 14684, kActiveAndReactive = 14687, kActiveEnergy = 14808,
    kNetworkType = 14594, kFourWireM = 14595, kThreeWireF = 14596, kFourWireY = 15224, kThreeWireY = 15225,
    kConnectionType = 14691, kDirectConnected = 14692, kTransformerOperated = 14693, kAccuracy = 14598,
    kNominalVoltageRange = 14673, kBaseCurrent = 14676, kMaximumCurrent = 14677, kStartCurrent = 14901,
    kAccordingToIec = 14962, kElectricalInterface = 14699, kRs485 = 14856, kUn = 14926, kPhaseToNeutral = 14674,
    kPhaseToPhase = 14675, kFrequency = 14610, kLedPulseLength = 14705, kMeterConstant = 14809,
    kTariffControl = 14709, kTariffication = 14706, kEnergy = 14707, kEnergyAndDemand = 14708,
    kLoadProfile = 14719, kStoredValues = 14714, kDemandMonitoring = 14716, kShortMessageSystem = 14728,
    kAlertLed = 14905, kDistortion = 15231, kLoadProfile2 = 15166, kMemoryManagement = 15208,
    kMemoryUsage1 = 15210, kMemoryUsage2 = 15211, kCapacity = 15212, kDays = 14736, kPowerQuality = 14906,
    kFraud = 14907, kFrontCover = 14908, kTerminalCover = 14909, kStrongField = 14910,
    kMaximumLoad = 15213, kLosses = 14635, kExtendedReactive = 15216, kCalendarBase = 14911, kGregorian = 14912,
    kJalali = 14913, kProtocols = 14920, kProtocolsIec = 14921, kProtocolsDlt = 14922, kPowerFactor = 14718,
    kBuzzer = 14923, kMeterType = 14703, kExtensionBoard = 14720, kEnabled = 14780, kDisabled = 14781,
};

// The id of the code; 0 for a code outside the list.
unsigned idOf(std::int64_t code, std::initializer_list<std::pair<std::int64_t, unsigned>> ids)
{
    for (const auto& [value, id] : ids)
        if (value == code)
            return id;
    return 0;
}

const char* textOf(std::int64_t code, std::initializer_list<std::pair<std::int64_t, const char*>> texts)
{
    for (const auto& [value, text] : texts)
        if (value == code)
            return text;
    return "";
}

} // namespace

CString ConfigurationTAVModel::printedText(unsigned id) const
{
    if (id == 0)
        return CString();
    CString text = getResourceText(id);
    text.Remove('\t');
    return text;
}

CString ConfigurationTAVModel::printLine(unsigned labelId, const CString& value, int indent) const
{
    return CString('\t', indent) + printedText(labelId) + CString('\t', 4 - indent) + value + "\n";
}

CString ConfigurationTAVModel::printLineById(unsigned labelId, unsigned valueId, int indent) const
{
    return printLine(labelId, printedText(valueId), indent);
}

CString ConfigurationTAVModel::printLabelledLine(const CString& label, unsigned valueId, int indent) const
{
    CString shown = label;
    shown.Remove('\t');
    return CString('\t', indent) + shown + CString('\t', 4 - indent) + printedText(valueId) + "\n";
}

CString ConfigurationTAVModel::printEnabledLine(unsigned labelId, std::int64_t flag, int indent) const
{
    return printLineById(labelId, flag == 1 ? kEnabled : flag == 0 ? kDisabled : 0, indent);
}

CString ConfigurationTAVModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !hasRequiredParts())
        return CString();
    const bool version5 = isVersion5();
    const bool version6 = isVersion6();
    const auto enabled = [this](unsigned label, bool flag, int indent = 1) {
        return printEnabledLine(label, flag ? 1 : 0, indent);
    };

    CString out = helper->fields().getMeterTypeName() + "\t\t\t\t" + helper->getTypeDesignation() + "\n";
    out += printLine(kFirmwareVersion, text(SoftwareVersion), 1);
    out += printLineById(kMeasurementBase, number(Measurement) == 0 ? kActiveAndReactive : kActiveEnergy, 1);
    if (version6)
        out += printLineById(kNetworkType,
                             idOf(number(NetworkType), {{0, kFourWireM}, {1, kThreeWireF}, {2, kFourWireY}, {3, kThreeWireY}}),
                             1);
    else
        out += printLineById(kNetworkType, helper->network().isFourWire() ? kFourWireM : kThreeWireF, 1);
    out += printLineById(kConnectionType, helper->hasPrimaryValues() ? kTransformerOperated : kDirectConnected, 1);
    out += printLineById(kAccuracy, idOf(number(Class), {{0, 14695}, {1, 14696}, {5, 15022}, {6, 15023}}), 1);
    out += printLine(kNominalVoltageRange,
                     textOf(number(NominalVoltageRange),
                            {{1, "3 x 110/190...133/230 V"}, {2, "3 x 220/380...240/415 V"}, {3, "3 x 58/100...69/120 V"},
                             {4, "3 x 220...240 V"}, {8, "3 x 100...120 V"}, {10, "3 x 120/208...240/415V"},
                             {12, "3 x 110/190...277/480 V"}, {13, "3 x 58/100...277/480 V"}, {14, "3 x 100...480 V"},
                             {15, "3 x 58/100...133/230V"}}),
                     1);
    out += printLine(kBaseCurrent,
                     textOf(number(BasicCurrent), {{0, "1 A"}, {1, "1.5 A"}, {2, "5 A"}, {3, "1A (600%)"}, {5, "10 A"},
                                                   {6, "20 A"}, {7, "40 A"}}),
                     1);
    out += printLine(kMaximumCurrent,
                     textOf(number(MaximumCurrent), {{1, "1.2 A"}, {2, "2 A"}, {3, "2.4 A"}, {4, "4 A"}, {5, "6 A"},
                                                     {6, "10 A"}, {7, "40 A"}, {8, "60 A"}, {9, "80 A"}, {10, "100 A"},
                                                     {11, "120 A"}, {13, "125 A"}, {14, "1.5 A"}, {16, "160 A"}}),
                     1);
    CString startCurrent = text(StartCurrentStr) + " mA";
    if (static_cast<float>(stringToDouble(text(StartCurrentStr))) ==
        static_cast<float>(stringToDouble(computeStartCurrentText())))
        startCurrent += "  (" + printedText(kAccordingToIec) + ")";
    out += printLine(kStartCurrent, startCurrent, 1);
    const unsigned baseInterface =
        helper->versions().isVersionQ01Plus()
            ? kRs485
            : idOf(number(ElectricalInterface), {{0, 14902}, {1, 14903}, {2, 14904}, {3, kRs485}, {4, 15162}, {5, 15237}});
    out += printLabelledLine(printedText(kElectricalInterface) + (version5 ? " 1" : ""), baseInterface, 1);
    CString nominal;
    textFormat::format(nominal, "3 * %i%s",
                       {helper->ratings().getNominalVoltage(),
                        printedText(helper->network().getNetworkType(false) == "M" ? kPhaseToNeutral : kPhaseToPhase)});
    out += printLine(kUn, nominal, 1);
    out += printLine(kFrequency, textOf(number(Frequency), {{0, "50 Hz"}, {1, "60 Hz"}}), 1);
    out += printLine(kLedPulseLength,
                     textOf(number(LEDPulseLength), {{0, "2 ms"}, {1, "40 ms"}, {2, "80 ms"}, {3, "20 ms"}}), 1);
    out += printLine(kMeterConstant, uint64ToString(static_cast<std::uint64_t>(number(ActivePulseNbr))), 1);
    out += printLineById(kTariffControl,
                         idOf(number(Control), {{0, 14710}, {1, 14711}, {2, 14712}, {3, 14713}, {4, 14753}}), 1);

    if (helper->designation().isVariantLetterF()) {
        out += printLineById(kTariffication, number(Registration) != 0 ? kEnergyAndDemand : kEnergy, 1);
        out += enabled(kLoadProfile, helper->designation().hasLoadProfile());
        out += printEnabledLine(kStoredValues, number(StoredValues), 1);
        out += printEnabledLine(kDemandMonitoring, number(DemandMonitors), 1);
        out += printEnabledLine(kShortMessageSystem, number(ShortMessageSystem), 1);
        out += enabled(kAlertLed, helper->designation().hasAlertLed());
        if (version5) {
            out += enabled(kDistortion, helper->configuration().hasThd());
            out += enabled(kLoadProfile2, helper->designation().hasSecondLoadProfile());
            if (helper->designation().hasSecondLoadProfile()) {
                out += printLine(kMemoryManagement, CString(), 1);
                const auto usage = [this](Part share, const CString& days) {
                    CString line;
                    textFormat::format(line, "%i%s (%s: %s %s)",
                                       {static_cast<int>(static_cast<std::int32_t>(number(share))), "%",
                                        printedText(kCapacity), days, printedText(kDays)});
                    return line;
                };
                out += printLine(kMemoryUsage1, usage(Profile1Usage, getProfile1DaysText()), 2);
                out += printLine(kMemoryUsage2, usage(Profile2Usage, getProfile2DaysText()), 2);
            }
        }
        out += printEnabledLine(kPowerQuality, number(VoltageQualityMonitors), 1);
        out += printEnabledLine(kFraud, number(TamperMonitors), 1);
        if (helper->designation().hasTamperMonitoring()) {
            out += printEnabledLine(kFrontCover, number(FrontCoverRemove), 2);
            out += printEnabledLine(kTerminalCover, number(TerminalCoverRemove), 2);
            out += printEnabledLine(kStrongField, number(StrongFieldDetection), 2);
            const CString designation = helper->getTypeDesignation();
            if (helper->versions().isVersionP04() && designation.GetLength() > 34 &&
                (designation[34] == 'M' || designation[34] == 'm'))
                out += enabled(kMaximumLoad, helper->designation().isHardwareVariantN(), 3);
        }
        if (version6) {
            out += enabled(kLosses, helper->network().hasLosses());
            out += enabled(kExtendedReactive, helper->designation().hasReactiveCalculation());
        }
        out += printLineById(kCalendarBase, number(CalendarBase) == 0 ? kGregorian : kJalali, 1);
    } else {
        out += printLineById(kProtocols, helper->designation().hasDesignationD28() ? kProtocolsDlt : kProtocolsIec, 1);
        out += enabled(kLoadProfile, helper->designation().hasLoadProfile());
        out += printEnabledLine(kPowerFactor, number(PowerFactor), 1);
        out += printEnabledLine(kDemandMonitoring, number(DemandMonitors), 1);
        out += printEnabledLine(kPowerQuality, number(VoltageQualityMonitors), 1);
        out += printEnabledLine(kFraud, number(TamperMonitors), 1);
        if (helper->designation().hasTamperMonitoring()) {
            out += printEnabledLine(kFrontCover, number(FrontCoverRemove), 2);
            if (helper->versions().isVersionQ03Plus())
                out += printEnabledLine(kTerminalCover, number(TerminalCoverRemove), 2);
        }
        out += enabled(kBuzzer, helper->designation().hasBreaker());
        out += enabled(kAlertLed, helper->designation().hasAlertLed());
    }
    out += printLine(kMeterType, helper->fields().getMeterTypeName(), 1);
    out += printLine(kExtensionBoard, CString(), 1);
    const int code = helper->fields().getDesignationCode14();
    unsigned board = 0;
    if (code == 600 || code == 607)
        board = number(ExtensionBoard) == 12 ? 15239 : 14916;
    else
        board = idOf(code, {{0, 14927}, {7, 14927}, {200, 14761}, {207, 14761}, {400, 14914}, {407, 14914},
                            {417, 15168}, {500, 14915}, {507, 14915}, {2400, 14917}, {2407, 14917},
                            {2600, 14918}, {2607, 14918}, {4400, 14919}, {4407, 14919}});
    out += printLineById(kExtensionBoard, board, 2);
    if (number(ExtensionBoard) != 10) {
        static const std::pair<const char*, unsigned> kInterfaces[] = {
            {"0", 14924}, {"C", 14854}, {"M", 14588}, {"4", kRs485}, {"T", 14925}, {"6", 15163}};
        const CString letter = helper->fields().getDesignationChar20();
        unsigned interface = 0;
        for (const auto& [shown, id] : kInterfaces)
            if (letter == shown)
                interface = id;
        out += printLabelledLine(printedText(kElectricalInterface) + (version5 ? " 2" : ""), interface, 2);
        out = out.Left(out.GetLength() - 1);
    }
    return out;
}
