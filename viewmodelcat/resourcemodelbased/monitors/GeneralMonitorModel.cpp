/*
 * Handles many kinds of monitor in one class: the type keyword fixes the kind at construction, and
 * binding, value text, preparation and conversions branch on it. The kind must be known before
 * bindObjects, which sorts the node's objects by name and binds different parts for different
 * kinds. Reading uses the first monitor as spokesman for all, while applying a text writes to each
 * supported monitor and to the log. For the voltage kinds a percentage of the nominal voltage is
 * stored beside the threshold and recomputed from it, both when a text is applied and when the
 * model is prepared.
 */
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorGroup.h"

using monitorParts::fieldAt;
using monitorParts::valueOf;

namespace {

// The kinds in the order their keywords are tested.
constexpr const char* kKindKeywords[] = {"DC_FIELD",      "ERG_FLOW",         "UV_CURRENT",     "UNBALANCED_CURRENT",
                                         "PHASE_LOSSES",  "PHASE_LOSSES_SIMPLE", "WRONG_PWD",   "OVERERCURRENT_N",
                                         "OVERCURRENT",   "UNDERCURRENT",     "OVERVOLTAGE",    "UNDERVOLTAGE",
                                         "PHASE_SEQUENCE", "HIGH_MAX",        "IDSTRING",       "TERMINAL_COVER"};

// An entry's position is its range index, the one that constants such as kPhaseLossRange use, so
// entries cannot be moved or inserted in between. The table needs exactly kRangeCount texts: with
// fewer, the remaining pointers would be null and reach the RangeSpec constructor.
constexpr const char* kInitialRanges[GeneralMonitorModel::kRangeCount] = {
    "INT=40;100",   "REAL=25.0;5000.0", "INT=250;5000",     "INT=10;1000", "INT=200;1000",  "INT=2;1000",
    "REAL=0.1;5.0", "INT=10;1000",      "REAL=0.1;5.0",     "INT=20;100",  "INT=10;1000",   "INT=0;24",
    "INT=10;1000",  "REAL=0.1;5.0",     "INT=100;130",      "INT=2;1000",  "INT=40;100",    "INT=2;1000",
    "INT=10;1000",  "REAL=5.000;6.000", "INT=10;1000",      "REAL=0.01;5.0", "INT=10;1000", "INT=0;4",
    "INT=20;50"};

CString fixed(double value, int digits)
{
    CString text;
    text.Format("%.*f", digits, value);
    return text;
}

MorivaNumValue* numberAt(const std::vector<MorivaPart*>& parts, size_t i)
{
    return i < parts.size() ? monitorParts::number(parts[i]) : nullptr;
}

// Each path alone, so that a missing one leaves only its own entry empty.
std::vector<MorivaPart*> resolveEach(DeviceDescriptionBase* description, const CString& name,
                                     std::initializer_list<const char*> attributes)
{
    // The result has one entry for each attribute, in the order asked for, with null for a missing
    // one. Callers rely on this when they index it directly, as bindObjects does with parts[1].
    std::vector<MorivaPart*> parts;
    for (const char* attribute : attributes) {
        const std::vector<MorivaPart*> one = monitorParts::resolve(description, name, {attribute});
        parts.push_back(one.empty() ? nullptr : one[0]);
    }
    return parts;
}

} // namespace

GeneralMonitorModel::GeneralMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const char* text : kInitialRanges)
        m_ranges.push_back(std::make_unique<RangeSpec>(text, false, true));
    m_kind = kindOfType(getTypeKeyword());
    bindObjects();
    registerRanges();
    watchMeterConfiguration(1);
    watchElement("PRV01", false);
    getPrintShape().labelColumnCount = 1;
    if (m_kind == UndervoltageWithCurrent)
        adjustUndervoltageCurrentRanges();
    if (m_kind == UnbalancedCurrent)
        adjustUnbalanceRanges();
    // bindObjects leaves m_logDestination unbound for this kind, because it only collects the
    // logs' names, so the first monitor's own destination stands in for it.
    if (m_kind == PhaseLossesSimple && !m_monitors.empty())
        m_logDestination = m_monitors[0].logDestination;
    if (const DD_Helper* helper = getDDHelper())
        m_networkType = helper->network().getNetworkType(false);
}

GeneralMonitorModel::~GeneralMonitorModel() = default;

int GeneralMonitorModel::kindOfType(const CString& type)
{
    // The keyword table is the outer loop, so its order decides, not the order in the text:
    // "OVERCURRENT,UV_CURRENT" gives the kind of UV_CURRENT, 3. Whole items are compared without
    // regard to case, so PHASE_LOSSES does not match PHASE_LOSSES_SIMPLE. The result is the table
    // position plus one, which ties the table's order to the values of the kind constants.
    const std::vector<CString> items = splitKeepingEmpty(type, ',');
    for (size_t k = 0; k < std::size(kKindKeywords); ++k)
        for (CString item : items) {
            item.Trim();
            if (item.CompareNoCase(kKindKeywords[k]) == 0)
                return static_cast<int>(k) + 1;
        }
    return KindNone;
}

bool GeneralMonitorModel::hasTypeItem(const char* keyword) const
{
    for (CString item : splitKeepingEmpty(getTypeKeyword(), ',')) {
        item.Trim();
        if (item.CompareNoCase(keyword) == 0)
            return true;
    }
    return false;
}

void GeneralMonitorModel::bindObjects()
{
    DeviceDescriptionBase* description = getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr;
    // The name tests form a chain in which the first match wins; a name with none of the four
    // marks is taken as a monitor.
    for (const CString& name : monitorParts::objectNames(getModelInfo())) {
        if (name.Find("DEL") >= 0) {
            if (m_kind == PhaseLossesSimple) {
                // Name and capture array are added together, the array as null where it cannot be
                // had, so that the same index means the same log in both lists. onPrepare depends
                // on this. m_logName stays empty for this kind.
                m_eventLogs.push_back(name);
                const DeviceDescription* dd = getDescription();
                m_captureArrays.push_back(
                    dd ? VoltageMonitorGroup::arrayOf(dd->findAttribute(name, "CaptureObjectList")) : nullptr);
                continue;
            }
            m_logName = name;
            std::vector<MorivaPart*> parts = resolveEach(description, name, {"LogDestination", "LogEnabled"});
            m_logDestination = numberAt(parts, 0);
            m_logEnabled = numberAt(parts, 1);
            if (m_kind == HighestMaxDemand) {
                parts = resolveEach(description, name, {"ActivationDelay", "MonitoredValue", "MonitoredValueUnit"});
                m_window = numberAt(parts, 0);
                m_monitoredValue = monitorParts::text(parts[1]);
                m_monitoredUnit = numberAt(parts, 2);
            } else if (m_kind == UndervoltageWithCurrent || m_kind == Overvoltage || m_kind == Undervoltage) {
                // The percentage is bound only if the path yields exactly one part; onPrepare
                // tests for it before it computes anything.
                ModelInfo info(description);
                if (info.setReferences(name + ".Num.0.0", false, false) && info.getPartCount() == 1)
                    m_percentage = monitorParts::number(info.getPart(0));
            }
        } else if (name.Find("MQT") >= 0) {
            m_measured.push_back(name);
        } else if (name.Find("CHR") >= 0) {
            m_characteristics.push_back(name);
        } else if (name.Find("EVL") >= 0) {
            const std::vector<MorivaPart*> format = monitorParts::resolve(description, name, {"SnapshotFormat"});
            m_snapshotFormat = format.empty() ? nullptr : monitorParts::number(format[0]);
            if (const DeviceDescription* dd = getDescription())
                m_eventListCapture = dd->findAttribute(name, "CaptureObjectList");
        } else {
            // The attributes are resolved one by one, since a monitor without Threshold2 or
            // Threshold3 must still get its first threshold and delay. The braces below fill
            // Monitor by position, so this list, the indices and the order of the struct's members
            // have to change together.
            const std::vector<MorivaPart*> parts =
                resolveEach(description, name, {"Threshold", "ActivationDelay", "Threshold2", "LogDestination", "Threshold3"});
            m_monitors.push_back(
                {name, numberAt(parts, 0), numberAt(parts, 1), numberAt(parts, 2), numberAt(parts, 3), numberAt(parts, 4)});
        }
    }
}

void GeneralMonitorModel::registerRanges()
{
    const DD_Helper* helper = getDDHelper();
    // A three-wire network gets a narrower range for phase losses, 10 to 30, set before the range
    // is registered.
    if (helper && helper->network().isThreeWire())
        m_ranges[kPhaseLossRange]->parse("INT=10;30");
    // Registered first and in index order, so that the published indices
    // hold.
    for (auto& range : m_ranges)
        addRangeSpec(range.get());
}

// --- small reads

int GeneralMonitorModel::nominalVoltage() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->ratings().getNominalVoltage() : 0;
}

// Gives 0 without a helper, and the ranges derived from it then begin at 0.
float GeneralMonitorModel::basicCurrent() const
{
    float amperes = 0;
    CString text;
    if (const DD_Helper* helper = getDDHelper())
        helper->ratings().getBasicCurrentText(amperes, text);
    return amperes;
}

bool GeneralMonitorModel::isP50() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionP50Plus();
}

bool GeneralMonitorModel::isP05() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionP05Plus();
}

bool GeneralMonitorModel::hasPowerFactorFirmware() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && (helper->versions().isVersionP03Plus() || helper->versions().isVersionP50Plus() ||
                      helper->versions().isVersionQ02Plus());
}

// The first monitor speaks for all, as applyValueString gives the same threshold to each supported
// one. The 0 returned without monitors looks the same as a stored 0, so callers for which this
// matters also test m_monitors.
std::int64_t GeneralMonitorModel::t0() const
{
    return m_monitors.empty() ? 0 : valueOf(m_monitors[0].threshold);
}

std::int64_t GeneralMonitorModel::d0() const
{
    return m_monitors.empty() ? 0 : valueOf(m_monitors[0].delay);
}

std::int64_t GeneralMonitorModel::logDestination() const
{
    return valueOf(m_logDestination);
}

void GeneralMonitorModel::setLogDestination(std::int64_t value)
{
    monitorParts::set(m_logDestination, value);
}

// A log without a LogEnabled part counts as active. The simple phase-loss kind has no such part
// bound and is active whenever it is available, or without that test when the caller passes false.
bool GeneralMonitorModel::isActive(bool checkAvailability) const
{
    if (checkAvailability && !evaluateAvailable())
        return false;
    return m_kind == PhaseLossesSimple || !m_logEnabled || m_logEnabled->getValue64() != 0;
}

CString GeneralMonitorModel::getOneLineText() const
{
    return getTitleText().IsEmpty() ? Res2ndGenModel::getOneLineText() : getTitleText();
}

CString GeneralMonitorModel::getParameterList() const
{
    // The log's name comes first and each name ends with a bar. For the simple phase-loss kind the
    // log name is empty, so the list starts with a bar and the monitors keep their positions.
    CString names = m_logName + "|";
    for (const Monitor& m : m_monitors)
        names += m.name + "|";
    return names;
}

// --- value text

CString GeneralMonitorModel::getValueString() const
{
    const auto number = [](const MorivaNumValue* part) { return static_cast<int>(valueOf(part)); };
    // With no monitor bound, the fields are read from this one without parts, so the text keeps
    // its number of fields.
    const Monitor empty;
    const Monitor& m = m_monitors.empty() ? empty : m_monitors[0];
    CString text;
    // In each of the forms the log destination is field 3, counted from 0, with zeros filling
    // unused places. applyValueString reads that field before it looks at the kind, so a new form
    // has to keep the position.
    if (m_kind == HighestMaxDemand)
        text.Format("0|%i|0|%i|%s", number(m_window), number(m_logDestination),
                    monitorParts::textOf(m_monitoredValue).GetString());
    else if (m_kind == UndervoltageWithCurrent)
        text.Format("%i|%i|%i|%i|%i", number(m.threshold), number(m.delay), number(m.threshold2),
                    number(m_logDestination), number(m.threshold3));
    else if (m_kind == PhaseLossesSimple)
        text.Format("0|0|0|%i", number(m_logDestination));
    else
        text.Format("%i|%i|%i|%i", number(m.threshold), number(m.delay), number(m.threshold2),
                    number(m_logDestination));
    return text;
}

void GeneralMonitorModel::applyValueString(const CString& text)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return static_cast<std::int64_t>(stringToInt(fieldAt(fields, i))); };
    const std::int64_t destination = field(3);
    setLogDestination(destination);
    // Any destination other than 0 switches the log object on, and 0 switches it off. The simple
    // phase-loss kind has no single log name; its logs are handled further down.
    if (!m_logName.IsEmpty())
        setObjectsState(m_logName, destination != 0);
    if (m_kind == HighestMaxDemand) {
        monitorParts::set(m_window, field(1));
        monitorParts::set(m_monitoredValue, fieldAt(fields, 4));
        // The unit is looked up from the monitored value's name, so it has to follow the
        // assignment above. This kind then returns early, since the window and the monitored value
        // belong to the log and not to a monitor.
        deriveMonitoredValueUnit();
        applyCorrections();
        return;
    }
    for (const Monitor& m : m_monitors) {
        // Monitors that the meter does not support keep their stored values.
        if (!helper->objects().isObjectSupported(m.name))
            continue;
        monitorParts::set(m.logDestination, destination);
        // The phase-loss editor's text carries only the log destination:
        // its zeros would switch the monitors off.
        if (m_kind == PhaseLossesSimple)
            continue;
        monitorParts::set(m.threshold, field(0));
        monitorParts::set(m.delay, field(1));
        monitorParts::set(m.threshold2, field(2));
        if (m_kind == UndervoltageWithCurrent)
            monitorParts::set(m.threshold3, field(4));
    }
    // Without a nominal voltage the percentage keeps its value.
    const int un = nominalVoltage();
    // Here the threshold is in the unit of the nominal voltage: 184 at 230 gives 80.5, cut to 80.
    // The added 0.5 turns the cut into rounding to the nearest percent.
    if (m_kind == UndervoltageWithCurrent && un != 0)
        monitorParts::set(m_percentage,
                          monitorThreshold::truncated(static_cast<double>(field(0)) * 100.0 / un + 0.5));
    // For these two kinds the threshold counts tenths, hence the factor 10: 2645 at 230 gives
    // 115.5, cut to 115. The value is read back from the first monitor, so this must come after
    // the loop that writes it.
    if ((m_kind == Overvoltage || m_kind == Undervoltage) && un != 0)
        monitorParts::set(m_percentage, monitorThreshold::truncated(
                                            static_cast<double>(static_cast<float>(t0())) * 10.0 / un + 0.5));
    if (m_kind == PhaseLossesSimple) {
        // A log is active only with a destination other than 0 and the meter's support; in all
        // other cases it is switched off. The capture lists are updated after the logs have their
        // new state.
        for (const CString& log : m_eventLogs) {
            if (destination != 0 && helper->objects().isObjectSupported(log))
                helper->activation().setObjectsActive(log);
            else
                helper->activation().setObjectsInactive(log);
        }
        updateCaptureLists();
    }
    applyCorrections();
}

// --- availability and preparation

bool GeneralMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    // This kind has no single log name to ask about, so the firmware version decides.
    if (m_kind == PhaseLossesSimple)
        return helper->versions().isVersionB31Plus();
    const bool supported = helper->objects().isObjectSupported(m_logName);
    // On these firmware versions a supported log is not enough for the highest maximum demand: the
    // meter must have a power factor too.
    if (m_kind == HighestMaxDemand && supported && hasPowerFactorFirmware())
        return helper->hasPowerFactor();
    return supported;
}

void GeneralMonitorModel::onPrepare(bool flag)
{
    DD_Helper* helper = getDDHelper();
    if (!flag || !helper)
        return;
    // An unsupported log that the meter has is switched off here, where a
    // query would have done it.
    if (!evaluateAvailable() && helper->objects().isObjectAvailable(m_logName)) {
        writeDefaultValues(false);
        reapply();
    }
    const int un = nominalVoltage();
    const bool description = helper->configuration().isOpDescription();
    switch (m_kind) {
    case Overvoltage:
    case Undervoltage:
    case UndervoltageWithCurrent:
        // The stored threshold is the source and the percentage follows it, on the same two scales
        // as in applyValueString. A nominal voltage of 0 would divide by zero, so the percentage
        // is then left alone.
        if (un != 0 && m_percentage) {
            const double p = m_kind == UndervoltageWithCurrent
                                 ? static_cast<double>(t0()) * 100.0 / un + 0.5
                                 : static_cast<double>(static_cast<float>(t0())) * 10.0 /
                                           static_cast<double>(static_cast<float>(un)) + 0.5;
            monitorParts::set(m_percentage, monitorThreshold::truncated(p));
        }
        break;
    case PhaseLosses:
        // A threshold of 10000 exempts the monitors from the fixed delay. Without monitors t0()
        // gives 0 and would pass the first test, hence the second. Only the first monitor's delay
        // is compared, but a difference rewrites all of them.
        if (t0() != 10000 && !m_monitors.empty()) {
            const int target = helper->designation().isHardwareVariant(3) ? 120 : 2;
            if (d0() != target)
                for (const Monitor& m : m_monitors)
                    monitorParts::set(m.delay, target);
        }
        break;
    case HighestMaxDemand:
        deriveMonitoredValueUnit();
        break;
    case EnergyFlow:
        if (!description && isActive(true))
            for (const Monitor& m : m_monitors)
                helper->activation().setObjectsActive(m.name);
        break;
    case UnbalancedCurrent:
    case DcField:
    case TerminalCover:
        if (description)
            break;
        // Defaults are written in two cases: the log is present but not active, or its destination
        // is 1 while LogEnabled is 0. The second test reads the parts again, so it sees what the
        // first call wrote.
        if (isP05()) {
            if (!isActive(true) && helper->objects().isObjectAvailable(m_logName))
                writeDefaults();
            if (logDestination() == 1 && m_logEnabled && m_logEnabled->getValue64() == 0)
                writeDefaults();
        }
        // Asked anew because the defaults written above can change whether the log is active.
        // Monitors that are already available are not touched.
        if (m_kind == UnbalancedCurrent && isActive(true))
            for (const Monitor& m : m_monitors)
                if (!helper->objects().isObjectAvailable(m.name))
                    helper->activation().setObjectsActive(m.name);
        break;
    case PhaseSequence:
        if (!description && isActive(true) && !m_monitors.empty())
            monitorParts::set(m_monitors[0].threshold, 1);
        break;
    case Overcurrent:
        // While the log is inactive on these versions, a threshold of exactly 6553500 is replaced
        // by half of it, 3276750; other values stay as they are.
        if (!isActive(true) && (isP05() || isP50()))
            for (const Monitor& m : m_monitors)
                for (MorivaNumValue* part : {m.threshold, m.threshold2, m.threshold3})
                    if (valueOf(part) == 6553500)
                        monitorParts::set(part, 3276750);
        break;
    case OvercurrentNeutral:
        if (isP05() && !isActive(true) && helper->objects().isObjectAvailable(m_logName))
            writeDefaults();
        break;
    case PhaseLossesSimple:
        // Only an empty capture list of a log whose name has five characters gets the single
        // entry; a list with content is kept. The loop is bounded by all three lists, since the
        // numbers of monitors and logs come from the node and can differ.
        if (helper->versions().isVersionB40Plus() && helper->designation().hasExtPowerQuality())
            for (size_t i = 0; i < m_monitors.size() && i < m_eventLogs.size() && i < m_captureArrays.size(); ++i)
                if (m_eventLogs[i].GetLength() == 5 && m_captureArrays[i] &&
                    captureListText(m_captureArrays[i]).IsEmpty())
                    replaceCaptureList(m_captureArrays[i], {"CLK01-2"});
        break;
    default:
        break;
    }
    // Stands after the switch so that it also runs for the kinds whose case leaves early.
    applyCorrections();
}

// --- conversions

std::int64_t GeneralMonitorModel::setThresholdFromPercent(int percent)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return 0;
    const int un = nominalVoltage();
    // The voltage kinds reverse the percentage formulas of applyValueString: 115 percent of 230
    // gives 23.0 * 115 + 0.5, cut to 2645. Phase losses ignore the percentage and take the default
    // that belongs to the nominal voltage limits. For other kinds, for older firmware in the
    // phase-loss case, or without a nominal voltage in the voltage cases, nothing is written and 0
    // is returned.
    std::int64_t threshold = 0;
    if ((m_kind == Overvoltage || m_kind == Undervoltage) && un != 0)
        threshold = monitorThreshold::truncated(un / 10.0 * percent + 0.5);
    else if (m_kind == UndervoltageWithCurrent && un != 0)
        threshold = monitorThreshold::truncated(un / 100.0 * percent + 0.5);
    else if (m_kind == PhaseLosses &&
             (helper->versions().isVersionQ03Plus() || helper->versions().isVersionP03Plus() || isP50()))
        threshold = stringToInt(getPhaseLossDefaultThreshold());
    else
        return 0;
    for (const Monitor& m : m_monitors)
        if (helper->objects().isObjectSupported(m.name))
            monitorParts::set(m.threshold, threshold);
    return threshold;
}

void GeneralMonitorModel::propagateActivationDelay()
{
    if (!isAvailable() || m_monitors.size() < 2)
        return;
    // Starts at 1 because the first monitor is the source of the delay; with fewer than two there
    // is nothing to copy to.
    for (size_t i = 1; i < m_monitors.size(); ++i)
        monitorParts::set(m_monitors[i].delay, d0());
}

CString GeneralMonitorModel::getPhaseLossDefaultThreshold() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return "50";
    // Firmware before these versions has a fixed default, "1" from B31 on and "50" below it; only
    // the newer versions derive it from the nominal voltage limits.
    if (!helper->versions().isVersionQ03Plus() && !helper->versions().isVersionP03Plus() && !isP50())
        return helper->versions().isVersionB31Plus() ? "1" : "50";
    const bool phase = helper->network().getNetworkType(false) == "M";
    int lower = 0;
    int upper = 0;
    bool wide = false;
    helper->ratings().getNominalVoltageLimits(lower, upper, wide, phase);
    return phaseLossDefault(lower, upper, helper->versions().isVersionP04Plus() || isP50());
}

// Both limits must match a pair exactly: 58 and 69 give "20" with p04 set and "16" without, while
// 100 and 127 match nothing and give "50". The pair 120 and 240 does not depend on p04.
CString GeneralMonitorModel::phaseLossDefault(int lower, int upper, bool p04)
{
    if (lower == 58 && upper == 69)
        return p04 ? "20" : "16";
    if (lower == 100 && upper == 120)
        return p04 ? "20" : "28";
    if (lower == 120 && upper == 240)
        return "16";
    return "50";
}

// The mapping is no plain offset: 2 gives 29 and 3 gives 28. Any other code, 0 included, gives
// 255.
int GeneralMonitorModel::unitOfProcessing(std::int64_t processing)
{
    switch (processing) {
    case 1:
        return 27;
    case 2:
        return 29;
    case 3:
        return 28;
    default:
        return 255;
    }
}

void GeneralMonitorModel::deriveMonitoredValueUnit()
{
    // A monitored name shorter than five characters leaves the unit as it was, and so does a
    // quantity without a Processing part. Otherwise the measured quantity with the same number is
    // consulted: a base name CAD03 or LAD03 becomes MQT03.
    const CString monitored = monitorParts::textOf(m_monitoredValue);
    if (monitored.GetLength() < 5 || !m_monitoredUnit || !getModelInfo())
        return;
    CString quantity = DD_ObjectName(monitored).getBaseName();
    quantity.Replace("CAD", "MQT");
    quantity.Replace("LAD", "MQT");
    const std::vector<MorivaPart*> parts =
        monitorParts::resolve(getModelInfo()->getDeviceDescription(), quantity, {"Processing"});
    if (!parts.empty())
        if (const MorivaNumValue* processing = monitorParts::number(parts[0]))
            monitorParts::set(m_monitoredUnit, unitOfProcessing(processing->getValue64()));
}

// --- ranges

CString GeneralMonitorModel::normalCurrentRange() const
{
    // The lower end is 50 times the basic current, or 5 times with primary values or variant
    // letter T: a basic current of 5 gives 250.0 or 25.0.
    const DD_Helper* helper = getDDHelper();
    const bool low = helper && (helper->hasPrimaryValues() || helper->designation().isVariantLetterT());
    return "REAL=" + fixed(static_cast<double>(basicCurrent()) * (low ? 5 : 50), 1) + ";5000.0";
}

CString GeneralMonitorModel::batteryCurrentRange() const
{
    // Only the variant letter T leads to the range with decimals here. A meter with primary values
    // but another letter keeps the factor 50 and whole numbers: a basic current of 5 gives
    // "INT=250;5000".
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->designation().isVariantLetterT())
        return normalCurrentRange();
    CString text;
    text.Format("INT=%lld;5000",
                static_cast<long long>(monitorThreshold::truncated(static_cast<double>(basicCurrent()) * 50 + 0.5)));
    return text;
}

CString GeneralMonitorModel::undercurrentRange() const
{
    // A basic current of 5 gives a lower end of 0.250, or 0.010 with the small factor; three
    // decimals are needed to show the latter.
    const DD_Helper* helper = getDDHelper();
    const bool low = helper && (helper->hasPrimaryValues() || helper->designation().isVariantLetterT());
    return "REAL=" + fixed(static_cast<double>(basicCurrent()) * (low ? 0.002 : 0.05), 3) + ";5.000";
}

CString GeneralMonitorModel::overcurrentRange() const
{
    // Runs from the basic to the maximum current; without a helper both ends are 0.00.
    const DD_Helper* helper = getDDHelper();
    const double maximum = helper ? static_cast<double>(helper->ratings().getMaximumCurrent()) : 0.0;
    return "REAL=" + fixed(static_cast<double>(basicCurrent()), 2) + ";" + fixed(maximum, 2);
}

CString GeneralMonitorModel::overvoltageRange() const
{
    // The upper end is 130 percent unless that would exceed 300 in the unit of the nominal
    // voltage. At 230 it is 299, so 130 stays; at 277 the end drops to 108, as 300 is 108.3
    // percent of it. The test for 0 also guards the division.
    const int un = nominalVoltage();
    if (un == 0 || static_cast<float>(un) * 1.3f <= 300.0f)
        return "INT=100;130";
    CString text;
    text.Format("INT=100;%lld", static_cast<long long>(monitorThreshold::truncated(100.0 / un * 300)));
    return text;
}

void GeneralMonitorModel::adjustUndervoltageCurrentRanges()
{
    // For variant letter T both current ranges take the same text, starting at 5 times the basic
    // current; other meters keep the ranges of the initial table.
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->designation().isVariantLetterT())
        return;
    const CString text = "REAL=" + fixed(static_cast<double>(basicCurrent()) * 5, 1) + ";5000.0";
    m_ranges[kUvNormalCurrentRange]->parse(text);
    m_ranges[kUvBatteryCurrentRange]->parse(text);
}

void GeneralMonitorModel::adjustUnbalanceRanges()
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->designation().isVariantLetterT())
        return;
    // The lower end is 5 percent of the basic current, so 5 gives 0.250. The percentage range
    // below starts at the same 5 percent.
    m_ranges[kUnbalanceCurrentRange]->parse("REAL=" + fixed(static_cast<double>(basicCurrent()) / 100 * 5, 3) + ";5.000");
    m_ranges[kUnbalancePercentRange]->parse("INT=5;100");
}
