/*
 * Keeps the percentages, voltages and delays of a set of monitor objects in step with each other
 * and with the connected meter. The constructor binds the objects by name, and everything else
 * works on those bound parts through indices. A value text or the defaults fill in percentages,
 * thresholdsFromPercent turns the first group's percentages into voltages for the groups, and
 * applyCorrections finishes by switching dependent objects. That last step can itself write
 * defaults and apply the value text again, so a flag guards it against re-entry. Percentages must
 * therefore be in place before voltages are computed.
 */
#include "viewmodelcat/resourcemodelbased/monitors/VoltageQualityMonitorModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::fieldAt;
using monitorParts::number;
using monitorParts::valueOf;

namespace {

// "Lower Voltage Limit", "Minimum Qualification Voltage", "Maximum
// Qualification Voltage", "Upper Voltage Limit", "Integrated occurence
// duration", "Registered in", "dedicated Event Log with Snapshot".
constexpr unsigned kLimitTextIds[] = {14894, 14895, 14896, 14897};
constexpr unsigned kDurationTextId = 14886;
constexpr unsigned kRegisteredTextId = 14884;
constexpr unsigned kDedicatedLogTextId = 14885;

// By range index: lower limit, upper limit, minimum and maximum
// qualification, duration.
constexpr const char* kRangeTexts[] = {"INT=25;90", "INT=100;130", "INT=80;100", "INT=100;120", "INT=2;1000"};
// Has to agree with the second entry of kRangeTexts, because upperLimitRange returns this text
// whenever no narrowing is needed and applyCorrections parses it into that entry's range.
constexpr const char* kUpperLimitRange = "INT=100;130";
// Monitor 4 * g + k is limit k of group g, so the code depends on the monitors being listed group
// by group in the order lower, minimum, maximum, upper.
constexpr size_t kLimits = 4;
constexpr size_t kGroups = 3;

} // namespace

VoltageQualityMonitorModel::VoltageQualityMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    m_objectNames = monitorParts::objectNames(info);
    // Names containing "VQM" become monitors in the order met, and one containing "DEL" becomes
    // the log. Other names stay only in m_objectNames, where the state switching and the parameter
    // list still reach them.
    for (const CString& name : m_objectNames) {
        if (name.Find("VQM") >= 0) {
            Monitor monitor{name};
            const auto one = [&](const char* attribute) {
                const std::vector<MorivaPart*> parts = monitorParts::resolve(description, name, {attribute});
                return parts.empty() ? nullptr : number(parts[0]);
            };
            monitor.threshold = one("Threshold");
            monitor.percent = one("ThresholdPercent");
            monitor.duration = one("ActivationDelay");
            m_monitors.push_back(monitor);
        } else if (name.Find("DEL") >= 0) {
            m_logObject = name;
            // Both attributes are resolved in one call, and parts[1] is read after testing only
            // for an empty result, so this relies on getting either no parts or both.
            const std::vector<MorivaPart*> parts = monitorParts::resolve(description, name, {"LogDestination", "LogEnabled"});
            m_logDestination = parts.empty() ? nullptr : number(parts[0]);
            m_logEnabled = parts.empty() ? nullptr : number(parts[1]);
        }
    }
    // The ranges are looked up by the index constants of the class, so the order of kRangeTexts
    // must match those constants.
    for (const char* text : kRangeTexts)
        addRangeSpec(m_ranges.emplace_back(std::make_unique<RangeSpec>(text, false, true)).get());
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 1;
    // Remembered as the starting point from which writeDefaultValues detects a change of network
    // type.
    if (const DD_Helper* helper = getDDHelper())
        m_networkType = helper->network().getNetworkType(false);
}

VoltageQualityMonitorModel::~VoltageQualityMonitorModel() = default;

// The remainder makes each group of four repeat the same defaults: number 6 gives 6 % 4 = 2 and so
// 90, while 4, 8 and 12 give 0 and fall to 115.
int VoltageQualityMonitorModel::defaultPercent(const CString& name)
{
    switch (DD_Helper::getObjectIndex(name) % 4) {
    case 1: return 55;
    case 2: return 90;
    case 3: return 110;
    default: return 115;
    }
}

std::int64_t VoltageQualityMonitorModel::percentOf(size_t monitor) const
{
    return monitor < m_monitors.size() ? valueOf(m_monitors[monitor].percent) : 0;
}

std::int64_t VoltageQualityMonitorModel::durationOf(size_t monitor) const
{
    return monitor < m_monitors.size() ? valueOf(m_monitors[monitor].duration) : 0;
}

int VoltageQualityMonitorModel::nominalVoltage() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->ratings().getNominalVoltage() : 0;
}

// The position counts in m_objectNames, which also holds the log and other objects, not in
// m_monitors. A position past the end reads as unsupported.
bool VoltageQualityMonitorModel::isSupportedAt(size_t position) const
{
    const DD_Helper* helper = getDDHelper();
    return helper && position < m_objectNames.size() && helper->objects().isObjectSupported(m_objectNames[position]);
}

// --- value text

CString VoltageQualityMonitorModel::getValueString() const
{
    // With fewer than four monitors there is no complete set of limits, so the text is empty.
    // Otherwise the defaults with a delay of 10 read "55|90|110|115|10|1", the last field being a
    // constant.
    if (m_monitors.size() < kLimits)
        return CString();
    CString text;
    text.Format("%i|%i|%i|%i|%i|1", static_cast<int>(percentOf(0)), static_cast<int>(percentOf(1)),
                static_cast<int>(percentOf(2)), static_cast<int>(percentOf(3)), static_cast<int>(durationOf(0)));
    return text;
}

void VoltageQualityMonitorModel::applyValueString(const CString& text)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    // Each monitor picks its percentage by its number, not by its place in the list: number 5
    // gives 5 % 4 = 1, hence field 0, and number 8 gives 0, hence field 3. Field 4, the duration,
    // goes to all supported monitors alike.
    const std::vector<CString> fields = valueText::split(text);
    // The field of each kind of limit, by the monitor's number modulo 4.
    const size_t byKind[] = {3, 0, 1, 2};
    for (const Monitor& monitor : m_monitors) {
        if (monitor.name.Left(3) != "VQM")
            continue;
        if (helper->objects().isObjectSupported(monitor.name)) {
            const size_t kind = static_cast<size_t>(DD_Helper::getObjectIndex(monitor.name) % 4);
            monitorParts::set(monitor.percent, stringToInt(fieldAt(fields, byKind[kind])));
            monitorParts::set(monitor.duration, stringToInt(fieldAt(fields, 4)));
        } else {
            writeObjectDefaults(monitor.name, false);
        }
    }
    // Must follow the loop, since the voltages are computed from the percentages just stored.
    thresholdsFromPercent(false);
    applyCorrections();
}

// --- conversions

void VoltageQualityMonitorModel::thresholdsFromPercent(bool force)
{
    const DD_Helper* helper = getDDHelper();
    const int nominal = nominalVoltage();
    if (!helper || nominal == 0 || m_monitors.size() < kLimits)
        return;
    // Tenths of a volt.
    std::int64_t limits[kLimits];
    // All four limits are taken from the first group before anything is written. With a nominal
    // voltage of 230, 110 per cent of 2300 tenths is 2530, or 253 V.
    for (size_t k = 0; k < kLimits; ++k)
        limits[k] = monitorThreshold::fromPercent(static_cast<double>(percentOf(k)), nominal * 10.0);
    // Decides whether an unsupported group's voltages are set to 0 or left untouched. Without
    // force only the listed firmware versions clear them.
    const bool clearUnsupported = force || helper->versions().isVersionP04Plus() ||
                                  helper->versions().isVersionP50Plus() || helper->versions().isVersionQ03Plus();
    for (size_t g = 0; g < kGroups; ++g) {
        const bool supported = isSupportedAt(4 * g + 1);
        if (!supported && !clearUnsupported)
            continue;
        for (size_t k = 0; k < kLimits && 4 * g + k < m_monitors.size(); ++k)
            monitorParts::set(m_monitors[4 * g + k].threshold, supported ? limits[k] : 0);
    }
}

void VoltageQualityMonitorModel::percentFromThresholds()
{
    const int nominal = nominalVoltage();
    if (nominal == 0 || m_monitors.size() < kLimits)
        return;
    // The reverse of thresholdsFromPercent, again read completely from the first group before
    // writing. Here an unsupported group is skipped and never cleared.
    std::int64_t percents[kLimits];
    for (size_t k = 0; k < kLimits; ++k)
        percents[k] = monitorThreshold::toPercent(static_cast<double>(valueOf(m_monitors[k].threshold)), nominal * 10.0);
    for (size_t g = 0; g < kGroups; ++g)
        if (isSupportedAt(4 * g))
            for (size_t k = 0; k < kLimits && 4 * g + k < m_monitors.size(); ++k)
                monitorParts::set(m_monitors[4 * g + k].percent, percents[k]);
}

CString VoltageQualityMonitorModel::percentToVoltsText(const CString& text) const
{
    bool ok = false;
    const std::int32_t percent = convertToInt32(text, ok);
    if (!ok)
        return CString();
    // Multiplies before dividing, so 110 per cent of 230 V becomes 25300 / 100 and the text "253".
    // The product is formed in float and only then widened.
    const float product = static_cast<float>(percent) * static_cast<float>(nominalVoltage());
    return int64ToString(monitorThreshold::rounded(static_cast<double>(product) / 100.0));
}

// --- defaults

void VoltageQualityMonitorModel::writeObjectDefaults(const CString& name, bool force)
{
    if (name.Find("VQM") < 0)
        return;
    // The voltage is not written here; both callers run thresholdsFromPercent once their loop is
    // done.
    setObjectsState(name, force);
    writeDefaultValue("ThresholdPercent.0", "NUM", int32ToString(defaultPercent(name)), "0", force, name);
    writeDefaultValue("ActivationDelay.0", "NUM", "10", "0", force, name);
}

void VoltageQualityMonitorModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const bool logActive = !m_logObject.IsEmpty() && helper->objects().isObjectAvailable(m_logObject);
    // The log's availability stands for the state of the whole group: if it already equals force,
    // the log has nothing to switch.
    const bool logChanged = logActive != force;
    if (logChanged) {
        setObjectsState(m_logObject, force);
        writeDefaultValue("LogDestination.0", "NUM", "1", "0", force, m_logObject);
        writeDefaultValue("LogEnabled.0", "NUM", "1", "0", force, m_logObject);
    }
    const CString network = helper->network().getNetworkType(false);
    // With the log already in the wanted state, only a forced call after a change of network type
    // goes on. A repeated call thus leaves percentages entered since then alone.
    if (!logChanged && !(force && network != m_networkType))
        return;
    m_networkType = network;
    for (const CString& name : m_objectNames) {
        const bool supported = force && helper->objects().isObjectSupported(name);
        setObjectsState(name, supported);
        writeObjectDefaults(name, supported);
    }
    // Forced, so that the voltages of unsupported groups are cleared whatever the firmware
    // version.
    thresholdsFromPercent(true);
}

// --- availability, check and corrections

bool VoltageQualityMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->isFamilyPQR() && helper->designation().hasPowerQualityMonitoring();
}

CString VoltageQualityMonitorModel::upperLimitRange() const
{
    const int nominal = nominalVoltage();
    // The full range stays as long as the current upper percentage is within 300 V: at 230 V
    // nominal, 130 per cent is 299 V.
    if (nominal == 0 ||
        monitorThreshold::fromPercent(static_cast<double>(percentOf(3)), static_cast<double>(nominal)) <= kHighestVolts)
        return kUpperLimitRange;
    CString range;
    // The cast cuts off the fraction, which keeps the bound below the limit. At 277 V nominal, 115
    // per cent would be about 319 V, so the range ends at 100 / 277 * 300 = 108.3, that is 108.
    range.Format("INT=100;%i", static_cast<int>(100.0 / nominal * kHighestVolts));
    return range;
}

bool VoltageQualityMonitorModel::checkRules() const
{
    if (!isAvailable() || m_monitors.size() < kLimits)
        return true;
    // Built afresh from the current percentages, because the stored range is only updated by
    // applyCorrections and this check must not store anything.
    const RangeSpec upper(upperLimitRange(), false, true);
    const auto in = [this](int range, std::int64_t value) {
        return m_ranges[static_cast<size_t>(range)]->isInRange(static_cast<std::int32_t>(value));
    };
    // The ranges overlap, so they don't ensure the order by themselves: 90 for the lower limit and
    // 85 for the minimum are both in range but fail the strict comparison.
    return in(lowerLimitRangeIndex, percentOf(0)) && upper.isInRange(static_cast<std::int32_t>(percentOf(3))) &&
           in(minQualificationRangeIndex, percentOf(1)) && in(maxQualificationRangeIndex, percentOf(2)) &&
           in(durationRangeIndex, durationOf(0)) && percentOf(0) < percentOf(1) && percentOf(1) < percentOf(2) &&
           percentOf(2) < percentOf(3);
}

void VoltageQualityMonitorModel::applyCorrections()
{
    DD_Helper* helper = getDDHelper();
    // applyValueString ends by calling this method, and the step below calls applyValueString. The
    // flag ends that circle at the inner call.
    if (m_correcting || !helper)
        return;
    m_correcting = true;
    // A group the meter does not offer leaves its log and monitors off.
    if (!evaluateAvailable() && !m_logObject.IsEmpty() && helper->objects().isObjectAvailable(m_logObject)) {
        writeDefaultValues(false);
        applyValueString(getValueString());
    }
    const bool available = isAvailable();
    if (available) {
        m_ranges[upperLimitRangeIndex]->parse(upperLimitRange());
        thresholdsFromPercent(false);
    }
    // An unavailable model passes checkRules, so its "IMC" objects are switched off here. If an
    // available one breaks a rule, they keep their present state.
    if (checkRules())
        for (const CString& name : m_objectNames)
            if (name.Left(3) == "IMC")
                setObjectsState(name, available && helper->objects().isObjectSupported(name));
    // Needs to be reached on each path after the flag is set; a return added in between would
    // block all later corrections.
    m_correcting = false;
}

void VoltageQualityMonitorModel::onPrepare(bool flag)
{
    if (flag && m_monitors.size() >= kLimits) {
        // Four zeros are taken to mean that only voltages are stored, so the percentages are
        // derived from them first. In the other order the zeros would overwrite those voltages.
        if (percentOf(0) == 0 && percentOf(1) == 0 && percentOf(2) == 0 && percentOf(3) == 0)
            percentFromThresholds();
        thresholdsFromPercent(false);
    }
    applyCorrections();
}

// --- texts

CString VoltageQualityMonitorModel::getParameterList() const
{
    CString names;
    for (const CString& name : m_objectNames)
        names += name + "|";
    return names;
}

CString VoltageQualityMonitorModel::getOneLineText() const
{
    return getTitleText().IsEmpty() ? Res2ndGenModel::getOneLineText() : getTitleText();
}

CString VoltageQualityMonitorModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    CString text;
    text.Format("%s\t\t%s\n", getOneLineText().GetString(),
                (helper ? helper->texts().getObjectDetailText(getResourceName()) : CString()).GetString());
    for (size_t k = 0; k < kLimits; ++k) {
        // Only the first group is printed. A missing monitor prints as 0, and a stored 2530 prints
        // as 253 V.
        const std::int64_t threshold = k < m_monitors.size() ? valueOf(m_monitors[k].threshold) : 0;
        text.AppendFormat("\t%s\t%i%s  (%i V)\n", getResourceText(kLimitTextIds[k]).GetString(),
                          static_cast<int>(percentOf(k)), "%",
                          static_cast<int>(monitorThreshold::rounded(static_cast<double>(threshold) / 10.0)));
    }
    text.AppendFormat("\t%s\t%i s\n", getResourceText(kDurationTextId).GetString(), static_cast<int>(durationOf(0)));
    text.AppendFormat("\t%s\t%s", getResourceText(kRegisteredTextId).GetString(),
                      getResourceText(kDedicatedLogTextId).GetString());
    return text;
}
