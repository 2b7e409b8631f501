// The general monitor's defaults, check, corrections, print and the
// capture lists of the phase-loss monitors' dedicated logs.
#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorGroup.h"

using monitorParts::valueOf;

namespace {

// Resource text ids for the labels and fixed phrases that printText looks up through
// getResourceText.
constexpr unsigned kEventLogTextId = 14730;
constexpr unsigned kDisabledTextId = 14781;
constexpr unsigned kMinimumCurrentTextId = 14865;
constexpr unsigned kRegisteredTextId = 14884;
constexpr unsigned kDedicatedTextId = 14885;
constexpr unsigned kDurationTextId = 14886;
constexpr unsigned kOvercurrentTextId = 14887;
constexpr unsigned kUvThresholdTextId = 14888;
constexpr unsigned kDelayTextId = 14889;
constexpr unsigned kUnbalanceTextId = 14890;
constexpr unsigned kOvervoltageTextId = 14891;
constexpr unsigned kUndervoltageTextId = 14892;
constexpr unsigned kWindowTextId = 14893;
constexpr unsigned kQuantityTextId = 14968;
constexpr unsigned kMonitoredTextId = 14969;
constexpr unsigned kLastAverageTextId = 14970;
constexpr unsigned kNormalModeTextId = 14973;
constexpr unsigned kBatteryModeTextId = 14974;

// The digit count matters beyond print: checkRules hands this text to the range specifications, so
// a value is judged after rounding to the given number of decimals.
CString fixed(double value, int digits)
{
    CString text;
    text.Format("%.*f", digits, value);
    return text;
}

// The cast to long long makes the argument match %lld on platforms where int64_t is a plain long.
CString number(std::int64_t value)
{
    CString text;
    text.Format("%lld", static_cast<long long>(value));
    return text;
}

// The percentage of the nominal voltage; 0 without one.
std::int64_t percentOf(double value, int un)
{
    // Callers scale the value first: thresholds in volts come times 100, thresholds in tenths of a
    // volt times 10. With 230 V nominal, 2760 tenths give 27600 / 230 = 120, and 0.5 is added so
    // that the result is rounded to the nearest percent.
    return un == 0 ? 0 : monitorThreshold::truncated(value / un + 0.5);
}

} // namespace

// --- defaults

void GeneralMonitorModel::writeMonitorDefaults(bool force, const CString& delay, const CString& threshold,
                                               const CString& threshold2, const CString& thresholdOff,
                                               const CString& threshold2Off)
{
    // Shared by the kinds that keep their settings in the monitor objects. The plain arguments are
    // the values for a monitor that is switched on, those ending in Off the values for one that is
    // switched off. The off value of the delay is fixed at 0.
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const bool fourWire = helper->network().getNetworkType(false) == "F";
    for (const Monitor& m : m_monitors) {
        // Support is asked for only with network type F; with other types the force flag alone
        // decides. With type F an unsupported monitor gets the off values even when force is true.
        const bool on = force && (!fourWire || helper->objects().isObjectSupported(m.name));
        if (on)
            helper->activation().setObjectsActive(m.name);
        else
            helper->activation().setObjectsInactive(m.name);
        writeDefaultValue(m.name + ".ActivationDelay.0", "NUM", delay, "0", on, CString());
        writeDefaultValue(m.name + ".Threshold.0", "NUM", threshold, thresholdOff, on, CString());
        writeDefaultValue(m.name + ".Threshold2.0", "NUM", threshold2, threshold2Off, on, CString());
        // The undervoltage monitor has a second current limit in Threshold3, and it starts with
        // the same value as Threshold2. The other kinds get 0 there.
        if (m_kind == UndervoltageWithCurrent)
            writeDefaultValue(m.name + ".Threshold3.0", "NUM", threshold2, threshold2Off, on, CString());
        else
            writeDefaultValue(m.name + ".Threshold3.0", "NUM", "0", "0", on, CString());
    }
}

// Touches just the monitors whose name starts with IMC. Their log destination becomes 0 whether
// force is set or not, so this has to run after writeDefaultValues has given the monitors their
// common destination.
void GeneralMonitorModel::switchImcMonitors(bool force)
{
    const DD_Helper* helper = getDDHelper();
    for (const Monitor& m : m_monitors) {
        if (m.name.Left(3) != "IMC")
            continue;
        setObjectsState(m.name, force && helper && helper->objects().isObjectSupported(m.name));
        writeDefaultValue(m.name + ".LogDestination.0", "NUM", "0", "0", force, CString());
    }
}

// Acts when the requested state differs from the state of the log, or when force is set and the
// network type has changed since the last call. Otherwise values the user has set stay as they
// are.
void GeneralMonitorModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    // Phase losses of the simple kind, and models without a LogEnabled object, count as switched
    // on, so for them only force = false is a change. The state is taken here because LogEnabled
    // itself is written further down.
    const bool logOn = m_kind == PhaseLossesSimple || !m_logEnabled || m_logEnabled->getValue64() != 0;
    const bool switched = logOn != force;
    if (switched) {
        // The simple kind counts as on, so this branch is reached with force = false: it switches
        // its event logs and IMC monitors off and leaves thresholds and delays alone.
        if (m_kind == PhaseLossesSimple) {
            for (const CString& log : m_eventLogs)
                setObjectsState(log, force && helper->objects().isObjectSupported(log));
            switchImcMonitors(force);
            return;
        }
        CString destination = "1";
        // With the CLASSIC item the default destination is 0, which printText shows as the event
        // log; any other value is shown as the dedicated one.
        if (hasTypeItem("CLASSIC"))
            destination = "0";
        // For these three kinds firmware P50 keeps destination 1 in the log object even in the off
        // state; applyCorrections sets the same value for them.
        const bool p50Log = isP50() && (m_kind == EnergyFlow || m_kind == PhaseSequence || m_kind == PhaseLosses);
        setObjectsState(m_logName, force && helper->objects().isObjectSupported(m_logName));
        writeDefaultValue(m_logName + ".LogDestination.0", "NUM", destination, p50Log ? "1" : "0", force, CString());
        writeDefaultValue(m_logName + ".LogEnabled.0", "NUM", "1", "0", force, CString());
        for (const Monitor& m : m_monitors)
            writeDefaultValue(m.name + ".LogDestination.0", "NUM", destination, "0", force, CString());
    } else if (m_kind == PhaseLossesSimple) {
        return;
    }
    const CString network = helper->network().getNetworkType(false);
    // The old type must be compared before it is replaced. Defaults such as the voltage thresholds
    // depend on the nominal voltage, so a changed network makes them due again although the log
    // was already on.
    const bool netChanged = m_networkType != network;
    m_networkType = network;
    if (switched || (force && netChanged))
        writeKindDefaults(force, netChanged);
}

// The number scales differ by kind: energy flow, unbalance and undercurrent hold amperes times
// kScale, so 163840 is 2.5 A; overcurrent and neutral current hold hundredths of an ampere, so 300
// is 3 A. checkRules and printText divide by the same factors, and a changed scale has to be
// changed in all three.
void GeneralMonitorModel::writeKindDefaults(bool force, bool netChanged)
{
    DD_Helper* helper = getDDHelper();
    const int un = nominalVoltage();
    switch (m_kind) {
    case DcField:
        writeMonitorDefaults(force, "0", "0", "0", "0", "0");
        // Runs after the general defaults so that for IMC monitors its own decision, which asks
        // for support with any network type, is the one that stays.
        switchImcMonitors(force);
        break;
    case EnergyFlow:
        writeMonitorDefaults(force, "10", "163840", "0", "655360000", "0");
        break;
    case UndervoltageWithCurrent: {
        // This threshold is in whole volts, unlike the tenths used by the plain over- and
        // undervoltage kinds. A nominal 230 V gives 172.500000, and the percentage stored next is
        // the matching 75.
        writeMonitorDefaults(force, "10", fixed(static_cast<double>(static_cast<float>(un) * 0.75f), 6), "163840",
                             "65535", "0");
        monitorParts::set(m_percentage, 75);
        DeviceDescription* description = getDescription();
        for (const CString& name : m_characteristics) {
            // Activation follows availability, while the unit and identification string below
            // follow support. Without force the object's state is not touched here; unit and
            // string just go to their off values.
            if (force && helper->objects().isObjectAvailable(name))
                helper->activation().setObjectsActive(name);
            const bool on = force && helper->objects().isObjectSupported(name);
            writeDefaultValue(name + ".Unit.0", "NUM", "57", "0", on, CString());
            const CString id = description
                                   ? helper->objects().lookupIdString(description->findObjectByName(name), CString())
                                   : CString();
            writeDefaultValue(name + ".IdString.0", "IDSTRING", id, CString(), on, CString());
        }
        break;
    }
    case UnbalancedCurrent:
        writeMonitorDefaults(force, "10", "163840", "50", "655360000", "255");
        break;
    case PhaseLosses:
        writeMonitorDefaults(force, "2", getPhaseLossDefaultThreshold(), "0", "10000", "0");
        break;
    case WrongPassword:
        writeMonitorDefaults(force, "1", "0", "0", "0", "0");
        break;
    case OvercurrentNeutral:
        writeMonitorDefaults(force, "10", "300", "0", "1000000", "0");
        break;
    case Overcurrent: {
        const double maximum = std::trunc(static_cast<double>(helper->ratings().getMaximumCurrent()));
        // The default lies halfway between the maximum and the basic current, in hundredths of an
        // ampere: 60 A and 5 A give 65 * 100 * 0.5 = 3250, which is 32.50 A. Decimals of the
        // maximum current are dropped first.
        const CString v = number(monitorThreshold::truncated((maximum + basicCurrent()) * 100 * 0.5));
        writeMonitorDefaults(force, "10", v, "0", isP05() || isP50() ? "3276750" : "6553500", "0");
        break;
    }
    case Undercurrent:
        writeMonitorDefaults(force, "10", "163840", "0", "0", "0");
        break;
    case Overvoltage:
    case Undervoltage:
        // In tenths of a volt: 230 V gives 2760 for overvoltage and 1840 for undervoltage.
        writeMonitorDefaults(force, "10",
                             number(monitorThreshold::truncated(un * (m_kind == Overvoltage ? 1.2 : 0.8) * 10)), "0",
                             "0", "0");
        // After a network change the percentage keeps its value. The threshold just written may
        // then not match it, and applyCorrections recomputes the threshold from the percentage, so
        // a chosen 115 % survives the change.
        if (!netChanged)
            monitorParts::set(m_percentage, m_kind == Overvoltage ? 120 : 80);
        break;
    case PhaseSequence:
        if (isP50()) {
            writeMonitorDefaults(force, "120", "1", "0", "0", "0");
            setLogDestination(1);
        } else {
            writeMonitorDefaults(force, "10", "1", "0", "0", "0");
        }
        break;
    case HighestMaxDemand:
        // This kind keeps its defaults in the log object itself, so the monitor list is not used.
        writeDefaultValue(m_logName + ".ActivationDelay.0", "NUM", "4", "0", force, CString());
        writeDefaultValue(m_logName + ".MonitoredValue.0", "STRING", "CAD01-3", CString(), force, CString());
        writeDefaultValue(m_logName + ".AdditionalMonitoredValue.0", "STRING",
                          hasPowerFactorFirmware() ? "PFR02-2" : "", CString(), force, CString());
        break;
    case IdentificationString:
        writeMonitorDefaults(force, "0", "0", "0", "0", "0");
        break;
    case TerminalCover:
        switchImcMonitors(force);
        break;
    default:
        break;
    }
}

// --- check and corrections

CString GeneralMonitorModel::rangeText(int index) const
{
    const DD_Helper* helper = getDDHelper();
    switch (index) {
    case kUvNormalCurrentRange:
        // Only the undervoltage kind computes its current ranges; with other kinds the stored
        // specification is returned.
        return m_kind == UndervoltageWithCurrent ? normalCurrentRange() : m_ranges[static_cast<size_t>(index)]->toSpecText();
    case kUvBatteryCurrentRange:
        return m_kind == UndervoltageWithCurrent ? batteryCurrentRange() : m_ranges[static_cast<size_t>(index)]->toSpecText();
    case kNeutralCurrentRange:
        // The editor works in tenths with primary values and in whole amperes otherwise. The
        // neutral current case of checkRules has to format the value to match.
        return helper && helper->hasPrimaryValues() ? "REAL=0.1;5.0" : "INT=1;50";
    case kOvervoltageRange:
        return overvoltageRange();
    case kOvercurrentRange:
        return overcurrentRange();
    case kUndercurrentRange:
        return undercurrentRange();
    case kPhaseLossRange: {
        const CString d = getPhaseLossDefaultThreshold();
        // Both limits are the default threshold, so it is the one value accepted. Any other makes
        // applyCorrections write the defaults again.
        return "INT=" + d + ";" + d;
    }
    default:
        return m_ranges[static_cast<size_t>(index)]->toSpecText();
    }
}

bool GeneralMonitorModel::rangeAccepts(int index, std::int64_t value) const
{
    const RangeSpec range(rangeText(index), false, true);
    // The limits are tested before the cast. Without that, 4294967297 would be cut to 1 and could
    // pass a range it is far outside of.
    return value >= INT32_MIN && value <= INT32_MAX && range.isInRange(static_cast<std::int32_t>(value));
}

bool GeneralMonitorModel::rangeAcceptsText(int index, const CString& text) const
{
    // Used where the editor shows decimals. The text must carry the same unit as the range, for
    // example mA for the undervoltage currents and A for the energy flow.
    return RangeSpec(rangeText(index), false, true).isValidText(text);
}

// Since nothing may be stored here, the delay and threshold that applyCorrections would write are
// worked out in local variables and judged instead of the stored ones. A monitor that is not
// available passes, whatever its values are.
bool GeneralMonitorModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !isAvailable())
        return true;
    bool r = m_editorValid;
    const int un = nominalVoltage();
    const std::int64_t t2 = m_monitors.empty() ? 0 : valueOf(m_monitors[0].threshold2);
    // The delay that the corrections give from firmware P50.
    const std::int64_t delay =
        isP50() && (m_kind == EnergyFlow || m_kind == PhaseSequence || m_kind == PhaseLosses) ? 120 : d0();
    // The threshold that the percentage gives where the two differ.
    std::int64_t t = t0();
    const std::int64_t q = valueOf(m_percentage);
    // A threshold that still matches its percentage is kept unrounded; otherwise the percentage
    // wins. For 230 V and 80 % the undervoltage kind with current gets 184 V and the plain one
    // 1840 tenths. Without a nominal voltage no comparison is possible and the stored threshold is
    // used. The comparisons, float cast included, are repeated in applyCorrections and must stay
    // the same in both places.
    if (m_percentage && un != 0) {
        if (m_kind == UndervoltageWithCurrent && percentOf(static_cast<double>(t) * 100.0, un) != q)
            t = monitorThreshold::truncated(un / 100.0 * static_cast<double>(q) + 0.5);
        if ((m_kind == Overvoltage || m_kind == Undervoltage) &&
            percentOf(static_cast<double>(static_cast<float>(t)) * 10, un) != q)
            t = monitorThreshold::truncated(un / 10.0 * static_cast<double>(q) + 0.5);
    }
    switch (m_kind) {
    case HighestMaxDemand: {
        // On firmware that registers the power factor along with the maximum, the meter must also
        // be able to measure it.
        if (hasPowerFactorFirmware())
            r = r && helper->hasPowerFactor();
        r = r && rangeAccepts(kWindowRange, valueOf(m_window));
        CString monitored = monitorParts::textOf(m_monitoredValue);
        // The stored quantity is named CAD, while the list of measured quantities is searched for
        // the MQT name, so the prefix is exchanged before the lookup. An empty quantity fails.
        monitored.Replace("CAD", "MQT");
        const CString available = helper->objects().expandObjectList(getMeasuredText(), true);
        r = r && !monitored.IsEmpty() && available.Find(DD_ObjectName(monitored).getBaseName()) >= 0;
        break;
    }
    case UndervoltageWithCurrent: {
        // The threshold is checked as a percentage, the two currents in mA. A stored 163840
        // becomes 163840 / 65536 * 1000 = 2500.0 mA.
        r = r && rangeAccepts(kUvThresholdRange, percentOf(static_cast<double>(t) * 100.0, un)) &&
            rangeAcceptsText(kUvNormalCurrentRange, fixed(static_cast<double>(t2) / kScale * 1000, 1)) &&
            rangeAccepts(kUvDelayRange, d0()) &&
            rangeAcceptsText(kUvBatteryCurrentRange,
                             fixed(static_cast<double>(m_monitors.empty() ? 0 : valueOf(m_monitors[0].threshold3)) /
                                       kScale * 1000,
                                   0));
        // The phase test of the quantities names a part that never resolves:
        // every quantity counts, and each must be available.
        for (const CString& name : m_measured)
            r = r && helper->objects().isObjectAvailable(name);
        break;
    }
    case EnergyFlow:
        r = r && rangeAcceptsText(kFlowCurrentRange, fixed(static_cast<double>(t) / kScale, 1)) &&
            rangeAccepts(kFlowDelayRange, delay);
        break;
    case UnbalancedCurrent:
        r = r && rangeAcceptsText(kUnbalanceCurrentRange, fixed(static_cast<double>(t) / kScale, 1)) &&
            rangeAccepts(kUnbalancePercentRange, t2) && rangeAccepts(kUnbalanceDelayRange, d0());
        break;
    case OvercurrentNeutral: {
        // Mirrors the two forms of the neutral current range: a stored 300 is checked as 3.0 with
        // primary values and as 3 without, where 0.5 is added to round to whole amperes.
        const CString s = helper->hasPrimaryValues()
                              ? fixed(static_cast<double>(t) / 100, 1)
                              : number(monitorThreshold::truncated(static_cast<double>(t) / 100 + 0.5));
        r = r && rangeAcceptsText(kNeutralCurrentRange, s) && rangeAccepts(kNeutralDelayRange, d0());
        break;
    }
    case Overvoltage:
        r = r && rangeAccepts(kOvervoltageRange, percentOf(static_cast<double>(static_cast<float>(t)) * 10, un)) &&
            rangeAccepts(kOvervoltageDelayRange, d0());
        break;
    case Undervoltage:
        r = r && rangeAccepts(kUndervoltageRange, percentOf(static_cast<double>(static_cast<float>(t)) * 10, un)) &&
            rangeAccepts(kUndervoltageDelayRange, d0());
        break;
    case PhaseSequence:
        r = r && rangeAccepts(kSequenceDelayRange, delay);
        break;
    case Undercurrent:
        r = r && rangeAcceptsText(kUndercurrentRange, fixed(static_cast<double>(t) / kScale, 3)) &&
            rangeAccepts(kUndercurrentDelayRange, d0());
        break;
    case Overcurrent:
        r = r && rangeAcceptsText(kOvercurrentRange, fixed(static_cast<double>(t) / 100, 2)) &&
            rangeAccepts(kOvercurrentDelayRange, d0());
        break;
    default:
        break;
    }
    return r;
}

// Carries out what checkRules only assumes: fixed delays, thresholds that follow the percentage,
// log destinations, and the ranges shown by the editors.
void GeneralMonitorModel::applyCorrections()
{
    DD_Helper* helper = getDDHelper();
    // Storing a correction can lead to reapply, which applies the value string and so may ask for
    // the corrections again. The flag ends such a nested call at once. It is cleared on the last
    // line, so no return may be added between the two.
    if (!helper || m_correcting)
        return;
    m_correcting = true;
    if (!isAvailable()) {
        // On this hardware variant the listed kinds, and any kind logging to DEL12, get their
        // switched-on defaults although the monitor is not available.
        if (helper->designation().isHardwareVariant(3) &&
            (m_kind == DcField || m_kind == PhaseSequence || m_kind == EnergyFlow || m_kind == PhaseLosses ||
             isLogDel12()))
            writeDefaultValues(true);
    } else {
        const int un = nominalVoltage();
        const bool p50Delay = isP50() && (m_kind == EnergyFlow || m_kind == PhaseSequence || m_kind == PhaseLosses);
        // The first monitor must hold 120 before the propagation runs. checkRules assumes the same
        // delay for these kinds.
        if (p50Delay && !m_monitors.empty()) {
            monitorParts::set(m_monitors[0].delay, 120);
            propagateActivationDelay();
            setLogDestination(1);
        }
        switch (m_kind) {
        case HighestMaxDemand:
            // The flag is false here, so the text to store is passed in the place of the off
            // value: the power factor if firmware and meter both have it, otherwise empty.
            writeDefaultValue(m_logName + ".AdditionalMonitoredValue.0", "STRING", CString(),
                              hasPowerFactorFirmware() && helper->hasPowerFactor() ? "PFR02-2" : "", false, CString());
            break;
        case PhaseLossesSimple:
            // From this version on, the first monitor's destination is the master and the others
            // follow it; an unsupported one gets 0. On earlier versions
            // resetUnavailableLogDestinations clears them afterwards.
            if (helper->versions().isVersionB31Plus())
                for (size_t i = 1; i < m_monitors.size(); ++i)
                    monitorParts::set(m_monitors[i].logDestination,
                                      helper->objects().isObjectSupported(m_monitors[i].name)
                                          ? valueOf(m_monitors[0].logDestination)
                                          : 0);
            break;
        case PhaseLosses:
            // The default threshold depends on the network, so the range has to be parsed again
            // before the stored threshold is compared with it.
            m_ranges[kPhaseLossRange]->parse(rangeText(kPhaseLossRange));
            if (!m_ranges[kPhaseLossRange]->isInRange(static_cast<std::int32_t>(t0()))) {
                writeMonitorDefaults(true, isP50() ? "120" : "2", getPhaseLossDefaultThreshold(), "0", "0", "0");
                setThresholdFromPercent(0);
                propagateActivationDelay();
            }
            break;
        case UndervoltageWithCurrent: {
            adjustUndervoltageCurrentRanges();
            const bool avail = helper->objects().isObjectAvailable("CHR05");
            setObjectsState("CHR05", avail);
            // Read before the identification string is written below. An empty string at this
            // point means that the characteristic was not set up yet, and the threshold is then
            // written again even if it matches the percentage.
            const CString ids = helper->objects().getIdString("CHR05", false);
            DeviceDescription* description = getDescription();
            CString id = description
                             ? helper->objects().lookupIdString(description->findObjectByName("CHR05"), CString())
                             : CString();
            // Stored without this prefix, unlike the string that writeKindDefaults writes for the
            // same sort of object.
            id.Replace("1-1:", "");
            writeDefaultValue("CHR05.Unit.0", "NUM", "57", "0", avail, CString());
            writeDefaultValue("CHR05.IdString.0", "STRING", id, CString(), avail, CString());
            const std::int64_t q = valueOf(m_percentage);
            if (m_percentage && un != 0 &&
                (percentOf(static_cast<double>(t0()) * 100.0, un) != q || (avail && ids.IsEmpty()))) {
                setThresholdFromPercent(static_cast<int>(q));
                propagateActivationDelay();
            }
            // Refreshes the ranges that the editors fetch. They come last, after the currents have
            // been adjusted.
            m_ranges[kUvNormalCurrentRange]->parse(normalCurrentRange());
            m_ranges[kUvBatteryCurrentRange]->parse(batteryCurrentRange());
            break;
        }
        case EnergyFlow:
            // Where P50 has not already set the destination, it is moved from 0 to 1, except on
            // P05. The new value has to be stored before reapply, which reads the value string
            // back from the model.
            if (!p50Delay && !isP05() && logDestination() == 0 && m_logDestination) {
                setLogDestination(1);
                reapply();
            }
            break;
        case UnbalancedCurrent:
        case DcField:
        case TerminalCover:
            if (!isP05() && logDestination() == 0 && m_logDestination) {
                setLogDestination(1);
                reapply();
            }
            if (m_kind == UnbalancedCurrent) {
                adjustUnbalanceRanges();
                propagateActivationDelay();
            }
            break;
        case OvercurrentNeutral:
            m_ranges[kNeutralCurrentRange]->parse(rangeText(kNeutralCurrentRange));
            break;
        case Overvoltage:
        case Undervoltage: {
            const std::int64_t q = valueOf(m_percentage);
            // Same test as in checkRules. It also brings the threshold back in line after a
            // network change that kept the percentage.
            if (m_percentage && un != 0 && percentOf(static_cast<double>(static_cast<float>(t0())) * 10, un) != q) {
                setThresholdFromPercent(static_cast<int>(q));
                propagateActivationDelay();
            }
            if (m_kind == Overvoltage)
                m_ranges[kOvervoltageRange]->parse(overvoltageRange());
            break;
        }
        case Undercurrent:
            m_ranges[kUndercurrentRange]->parse(undercurrentRange());
            break;
        case Overcurrent:
            m_ranges[kOvercurrentRange]->parse(overcurrentRange());
            break;
        default:
            break;
        }
    }
    // Stands outside the availability test on purpose of order: an unavailable monitor must still
    // have its log switched off and its destination cleared.
    if (m_kind == PhaseLossesSimple) {
        updateCaptureLists();
        resetUnavailableLogDestinations();
    }
    m_correcting = false;
}

// --- capture lists of the dedicated logs

CString GeneralMonitorModel::captureListText(const MorivaArray* array)
{
    return VoltageMonitorGroup::getArrayText(const_cast<MorivaArray*>(array));
}

CString GeneralMonitorModel::getInstantaneousCaptureText() const
{
    const DD_Helper* helper = getDDHelper();
    // The additional quantities are listed only if the snapshot format exists and is 0.
    if (!helper || !m_snapshotFormat || m_snapshotFormat->getValue64() != 0)
        return CString();
    CString text;
    for (const CString& name : splitKeepingEmpty(getSpecValue("INSTANTANEOUS"), ','))
        if (!name.IsEmpty() && helper->objects().isObjectSupported(name) && helper->objects().isObjectAvailable(name))
            text += name + "-2,";
    return text;
}

void GeneralMonitorModel::updateCaptureLists()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    // Monitor and log belong together by their index, and surplus entries on either side are
    // ignored. The capture arrays use the same index.
    for (size_t i = 0; i < m_monitors.size() && i < m_eventLogs.size(); ++i) {
        const CString& log = m_eventLogs[i];
        // Entries without a five-character name are skipped before anything is written, so their
        // capture list stays as it is.
        if (log.GetLength() != 5)
            continue;
        CString text = helper->designation().hasExtPowerQuality() ? "CLK01-2," : "";
        // The log is active only if the log itself is supported, its monitor is available and that
        // monitor registers in the dedicated log.
        if (helper->objects().isObjectSupported(log) && helper->objects().isObjectAvailable(m_monitors[i].name) &&
            valueOf(m_monitors[i].logDestination) != 0) {
            helper->activation().setObjectsActive(log);
            if (m_eventListCapture)
                text += log + "-29," + log + "-30," +
                        VoltageMonitorGroup::getArrayText(VoltageMonitorGroup::arrayOf(m_eventListCapture)) +
                        getInstantaneousCaptureText();
        } else {
            helper->activation().setObjectsInactive(log);
        }
        // Also done for a log just switched off. Its list then shrinks to the clock, or to nothing
        // without the extended power quality.
        if (i < m_captureArrays.size() && m_captureArrays[i])
            replaceCaptureList(m_captureArrays[i], splitSkippingEmpty(text, ','));
    }
}

void GeneralMonitorModel::resetUnavailableLogDestinations()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || m_kind != PhaseLossesSimple)
        return;
    // On older versions or without the extended power quality no monitor keeps a dedicated
    // destination; otherwise just the unavailable ones lose theirs.
    const bool all = !helper->versions().isVersionB31Plus() || !helper->designation().hasExtPowerQuality();
    for (const Monitor& m : m_monitors)
        if (all || !helper->objects().isObjectAvailable(m.name))
            writeDefaultValue(m.name + ".LogDestination.0", "NUM", "0", "0", false, CString());
}

// --- print

CString GeneralMonitorModel::printText() const
{
    // Every value line has the form tab, label, tab, value, newline, while the final line naming
    // the log has no newline. Changes to the tabs shift the columns.
    const DD_Helper* helper = getDDHelper();
    if (!helper || !isAvailable())
        return CString();
    const auto line = [this](unsigned label, const CString& value) {
        return "\t" + getResourceText(label) + "\t" + value + "\n";
    };
    CString text = getOneLineText();
    if (m_kind == PhaseLossesSimple) {
        text += "\n";
    } else {
        text += "\t\t";
        if (helper->objects().isObjectAvailable(getResourceName()))
            text += helper->texts().getObjectDetailText(getResourceName());
        text += "\n";
    }
    const int un = nominalVoltage();
    const double t = static_cast<double>(t0());
    const double t2 = m_monitors.empty() ? 0 : static_cast<double>(valueOf(m_monitors[0].threshold2));
    const double t3 = m_monitors.empty() ? 0 : static_cast<double>(valueOf(m_monitors[0].threshold3));
    const CString delay = number(d0()) + " s";
    // Phase losses are handled before the P50 test, so their stored delay is printed. The other
    // kinds logging to DEL12 on P50 show the fixed 120 s and no threshold.
    if (m_kind == PhaseLosses) {
        text += line(kDurationTextId, delay);
    } else if (m_kind != PhaseLossesSimple && isP50() && isLogDel12()) {
        text += line(kDurationTextId, "120 s");
    } else {
        switch (m_kind) {
        case EnergyFlow:
            text += line(kMinimumCurrentTextId, fixed(t / kScale, 1) + " A") + line(kDurationTextId, delay);
            break;
        case UndervoltageWithCurrent: {
            // The threshold is in volts here: with 230 V nominal, 173 prints as 75 % and 173 V.
            const std::int64_t percent = un == 0 ? 0 : monitorThreshold::truncated(100.0 / un * t + 0.5);
            text += line(kUvThresholdTextId, number(percent) + " %   (" + number(t0()) + " V)");
            text += line(kNormalModeTextId, fixed(t2 / kScale * 1000, 1) + " mA");
            text += line(kBatteryModeTextId,
                         fixed(t3 / kScale * 1000, helper->designation().isVariantLetterT() ? 1 : 0) + " mA");
            text += line(kDelayTextId, delay);
            break;
        }
        case UnbalancedCurrent:
            text += line(kMinimumCurrentTextId, fixed(t / kScale, 1) + " A") +
                    line(kUnbalanceTextId, number(static_cast<std::int64_t>(t2)) + " %") + line(kDurationTextId, delay);
            break;
        case OvercurrentNeutral:
            text += line(kMinimumCurrentTextId, fixed(t / 100, 1) + " A") + line(kDurationTextId, delay);
            break;
        case Overcurrent:
            text += line(kOvercurrentTextId, fixed(t / 100, 2) + " A") + line(kDurationTextId, delay);
            break;
        case Undercurrent:
            text += line(kMinimumCurrentTextId, fixed(t / kScale, 2) + " A") + line(kDurationTextId, delay);
            break;
        case Overvoltage:
        case Undervoltage:
            // The threshold is in tenths of a volt: 2760 with 230 V nominal prints as 120 % and
            // 276 V, the volts rounded to whole numbers.
            text += line(m_kind == Overvoltage ? kOvervoltageTextId : kUndervoltageTextId,
                         number(percentOf(t * 10, un)) + " %   (" +
                             fixed(static_cast<double>(monitorThreshold::truncated(t / 10 + 0.5)), 0) + " V)");
            text += line(kDurationTextId, delay);
            break;
        case PhaseSequence:
            text += line(kDurationTextId, delay);
            break;
        case HighestMaxDemand: {
            CString monitored = DD_ObjectName(monitorParts::textOf(m_monitoredValue)).getBaseName();
            monitored.Replace("CAD", "MQT");
            text += line(kQuantityTextId, helper->texts().getDisplayListText(monitored));
            text += line(kMonitoredTextId, getResourceText(kLastAverageTextId));
            // A window of 0 is printed as disabled, not as 0 h.
            text += valueOf(m_window) != 0 ? line(kWindowTextId, number(valueOf(m_window)) + " h")
                                           : line(kWindowTextId, getResourceText(kDisabledTextId));
            // This kind registers by the model's own log destination, so it ends here and does not
            // reach the common line below, which reads the first monitor.
            text += "\t" + getResourceText(kRegisteredTextId) + "\t" +
                    getResourceText(logDestination() != 0 ? kDedicatedTextId : kEventLogTextId);
            return text;
        }
        default:
            break;
        }
    }
    // Taken from the first monitor as representative of the group; without monitors the event log
    // is printed.
    const std::int64_t monitorLog = m_monitors.empty() ? 0 : valueOf(m_monitors[0].logDestination);
    text += "\t" + getResourceText(kRegisteredTextId) + "\t" +
            getResourceText(monitorLog != 0 ? kDedicatedTextId : kEventLogTextId);
    return text;
}
