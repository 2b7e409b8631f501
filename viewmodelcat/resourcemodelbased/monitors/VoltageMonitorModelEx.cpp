#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModelEx.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::fieldAt;
using monitorParts::valueOf;

namespace {

// "Activation Delay".
constexpr unsigned kDelayTextId = 14889;
constexpr int kHysteresis = 3;

// Built in this order; added for the view in the order of kRangeOrder.
constexpr const char* kRangeTexts[] = {"REAL=1.0;100.0", "REAL=50.0;100.0", "REAL=10.0;70.0", "REAL=100.0;1000.0",
                                       "INT=2;3600"};
constexpr int kRangeOrder[] = {4, 3, 0, 1, 2};

bool isValueHint(const Hint* hint)
{
    return !hint || hint->getId() == HINT_VALUE_CHANGED || hint->getId() == HINT_VALUE_CHANGED_AFTER;
}

CString oneDigit(float value)
{
    CString text;
    text.Format("%.1f", static_cast<double>(value));
    return text;
}

class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = m_before; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

VoltageMonitorModelEx::VoltageMonitorModelEx(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    DD_Helper* helper = getDDHelper();
    m_extPowerQuality = helper && helper->designation().hasExtPowerQuality();
    for (const char* text : kRangeTexts)
        m_ranges.push_back(std::make_unique<RangeSpec>(text, false, true));
    const ModelInfo* info = getModelInfo();
    if (info) {
        m_group.bind(*info, false);
        m_nominal = monitorParts::numberPart(info, 0);
        ModelInfo configuration(info->getDeviceDescription());
        if (configuration.setReferences("CFG01.SoftwareVersion.0!CFG01.MeterConfiguration.0", false, false)) {
            m_softwareVersion = monitorParts::text(configuration.getPart(0));
            m_meterConfiguration = monitorParts::text(configuration.getPart(1));
        }
    }
    watchMeterConfiguration(1);
    if (helper && helper->isClassicFamily() && m_group.instantaneousScaler)
        addWatchedSubject(m_group.instantaneousScaler, true);
    addGroupSpec(&m_logDestinations);
    for (int i : kRangeOrder)
        addRangeSpec(m_ranges[static_cast<size_t>(i)].get());
    getPrintShape().labelColumnCount = 1;
}

VoltageMonitorModelEx::~VoltageMonitorModelEx() = default;

std::int64_t VoltageMonitorModelEx::delayOf(size_t monitor) const
{
    const VoltageMonitorGroup::Monitor* m = m_group.monitor(monitor);
    return m ? valueOf(m->delay) : 0;
}

std::int64_t VoltageMonitorModelEx::logOf(size_t monitor) const
{
    const VoltageMonitorGroup::Monitor* m = m_group.monitor(monitor);
    return m ? valueOf(m->logDestination) : 0;
}

std::int64_t VoltageMonitorModelEx::thresholdOf(size_t monitor) const
{
    const VoltageMonitorGroup::Monitor* m = m_group.monitor(monitor);
    return m ? valueOf(m->threshold) : 0;
}

bool VoltageMonitorModelEx::hasFirmwareB33() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionB33Plus();
}

CString VoltageMonitorModelEx::getMonitorNameList() const
{
    std::vector<CString> names;
    for (const VoltageMonitorGroup::Monitor& m : m_group.monitors) {
        const int index = DD_Helper::getObjectIndex(m.name);
        if (index >= 1 && index <= 6)
            names.push_back(m.name);
    }
    return valueText::join(names, ',');
}

// --- thresholds

std::uint32_t VoltageMonitorModelEx::getThresholdBase() const
{
    const auto nominal = static_cast<std::uint32_t>(valueOf(m_nominal));
    if (!m_group.unitScaler || !m_group.postPointDigits)
        return nominal;
    // The powers as doubles: a negative unit scaler gives a fraction, not 0.
    const double digits = std::trunc(std::pow(10.0, static_cast<double>(m_group.postPointDigits->getValue64())));
    const double unit = std::pow(1000.0, static_cast<double>(m_group.unitScaler->getValue64()));
    const auto base = static_cast<float>(digits * nominal / unit / std::sqrt(3.0));
    return static_cast<std::uint32_t>(monitorThreshold::truncatedUnsigned(base + 0.5));
}

void VoltageMonitorModelEx::writeThresholds(const Percentages& percentages, int delay, int logDestination)
{
    m_percentages = percentages;
    // The base is what 1 % stands for here.
    const double onePercent = static_cast<float>(getThresholdBase());
    const auto at = [onePercent](float percent) { return monitorThreshold::fromPercent(percent, 100.0 * onePercent); };
    const std::int64_t t0 = at(percentages.over);
    const std::int64_t c0 = at(percentages.over - kHysteresis);
    const std::int64_t t1 = at(percentages.under1);
    const std::int64_t c1 = at(percentages.under1 + kHysteresis);
    const std::int64_t t2 = at(percentages.under2);
    const std::int64_t c2 = at(percentages.under2 + kHysteresis);
    const std::int64_t t3 = at(percentages.under3);
    const std::int64_t c3 = at(percentages.under3 + kHysteresis);
    for (size_t i = 0; i < 3; ++i) {
        writeMonitor(kOver + i, t0, c0, delay, logDestination);
        writeMonitor(kUnder1 + i, t1, c1, delay, logDestination);
        writeMonitor(kUnder2 + i, t2, c2, delay, logDestination);
        writeMonitor(kUnder3 + i, t3, c3, delay, logDestination);
        writeMonitor(kOverExchanged + i, c0, t0, delay, logDestination);
        writeMonitor(kUnder1Exchanged + i, c1, t1, delay, logDestination);
        writeMonitor(kUnder2Exchanged + i, c2, t2, delay, logDestination);
        writeMonitor(kUnder3Exchanged + i, c3, t3, delay, logDestination);
    }
}

void VoltageMonitorModelEx::writeMonitor(size_t position, std::int64_t threshold, std::int64_t clear, int delay,
                                         int logDestination)
{
    // Cleared on every way out, so that no early return leaves the model deaf.
    const BusyFlag busy(m_busy);
    DD_Helper* helper = getDDHelper();
    const VoltageMonitorGroup::Monitor* m = m_group.monitor(position);
    if (!m || !helper)
        return;
    const bool available = helper->objects().isObjectAvailable(m->name);
    const std::int64_t plain = available ? threshold : 0;
    const std::int64_t plainClear = available ? clear : 0;
    monitorParts::set(m->threshold, static_cast<std::int32_t>(plain));
    monitorParts::set(m->clearThreshold, static_cast<std::int32_t>(plainClear));
    if (helper->versions().isVersionB40Plus()) {
        const int exponent = helper->parameters().getVoltageScalerDefault();
        monitorParts::set(m->thresholdScaled,
                          static_cast<std::int64_t>(monitorThreshold::toScaled(plain, exponent, true)));
        monitorParts::set(m->clearThresholdScaled,
                          static_cast<std::int64_t>(monitorThreshold::toScaled(plainClear, exponent, true)));
    }
    if ((delay >= 0 || !available) &&
        (!helper->versions().isVersionB40() || helper->objects().isObjectSupported(m->name)))
        monitorParts::set(m->delay, available ? delay : 0);
    if (logDestination >= 0 || !available)
        monitorParts::set(m->logDestination, available ? logDestination : 0);
}

bool VoltageMonitorModelEx::readPercentages(Percentages& percentages) const
{
    const auto base = static_cast<float>(getThresholdBase());
    if (!(base > 0))
        return false;
    // A level without its monitor keeps its percentage.
    const auto level = [this, base](int position, float current) {
        return m_group.monitor(static_cast<size_t>(position))
                   ? static_cast<float>(thresholdOf(static_cast<size_t>(position))) / base
                   : current;
    };
    const Percentages read{level(kOver, percentages.over), level(kUnder1, percentages.under1),
                           level(kUnder2, percentages.under2), level(kUnder3, percentages.under3)};
    if (read == percentages)
        return false;
    percentages = read;
    return true;
}

// --- value text

CString VoltageMonitorModelEx::getValueString() const
{
    CString text;
    text.Format("%i|%i|%i|%s|%s|%s|%s", static_cast<int>(valueOf(m_nominal)), static_cast<int>(delayOf(0)),
                static_cast<int>(logOf(0)), oneDigit(m_percentages.over).GetString(),
                oneDigit(m_percentages.under1).GetString(), oneDigit(m_percentages.under2).GetString(),
                oneDigit(m_percentages.under3).GetString());
    return text;
}

void VoltageMonitorModelEx::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const Percentages percentages{static_cast<float>(stringToDouble(fieldAt(fields, 3))),
                                  static_cast<float>(stringToDouble(fieldAt(fields, 4))),
                                  static_cast<float>(stringToDouble(fieldAt(fields, 5))),
                                  static_cast<float>(stringToDouble(fieldAt(fields, 6)))};
    writeThresholds(percentages, stringToInt(fieldAt(fields, 1)), stringToInt(fieldAt(fields, 2)));
    applyCorrections();
}

// --- availability

bool VoltageMonitorModelEx::evaluateAvailable() const
{
    return Res2ndGenModel::evaluateAvailable() && hasFirmwareB33();
}

bool VoltageMonitorModelEx::isVisibleInTree(bool nodeOnly) const
{
    return Res2ndGenModel::isVisibleInTree(nodeOnly) && hasFirmwareB33();
}

CString VoltageMonitorModelEx::getParameterList() const
{
    return valueText::join(monitorParts::objectNames(getModelInfo()));
}

// --- defaults

void VoltageMonitorModelEx::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    const bool fourWire = helper->network().isFourWire();
    const bool fill = force && (delayOf(0) == 0 || (fourWire && delayOf(1) == 0));
    const auto present = [fourWire](size_t i) { return fourWire || (i != 1 && i != 4); };
    for (const CString& name : splitSkippingEmpty(getParameterList(), '|'))
        if (name.Left(3) == "IMC")
            setObjectsState(name, force && helper->objects().isObjectSupported(name));
    for (size_t i = 0; i < m_group.monitors.size(); ++i) {
        setNumberDefault(m_group.monitors[i].delay, 10, 0, force && present(i));
        setNumberDefault(m_group.monitors[i].logDestination, 0, 0, force);
    }
    const CString extremes = getSpecValue("EXTREMA");
    if (helper->designation().hasExtPowerQuality())
        helper->activation().setObjectsActive(extremes);
    else
        helper->activation().setObjectsInactive(extremes);
    if (fill) {
        writeThresholds({110.0f, 90.0f, 80.0f, 70.0f}, 10, 0);
        for (size_t i = 0; i < m_group.monitors.size(); ++i) {
            const VoltageMonitorGroup::Monitor& m = m_group.monitors[i];
            if (present(i)) {
                monitorParts::set(m.controlTableInput, 0);
                setTextDefault(m.controlSignal, "NTU01", "ALW01", false);
            }
            monitorParts::set(m.idString, helper->objects().getIdStringByName(m.name, CString()));
        }
    }
    readPercentages(m_percentages);
}

// --- check and corrections

bool VoltageMonitorModelEx::checkRules() const
{
    if (!hasFirmwareB33())
        return true;
    if (!isAvailable())
        return delayOf(0) == 0;
    CString log;
    log.Format("%d", static_cast<int>(logOf(0)));
    const auto real = [](const char* range, float value) {
        return RangeSpec(range, false, true).isInRealRange(static_cast<double>(value));
    };
    return m_logDestinations.isInGroup(1, log, true) &&
           RangeSpec::isIntInRange("INT=2;3600", static_cast<std::int32_t>(delayOf(0))) &&
           real("REAL=100.0;1000.0", m_percentages.over) && real("REAL=1.0;100.0", m_percentages.under1) &&
           real("REAL=50.0;100.0", m_percentages.under2) && real("REAL=10.0;70.0", m_percentages.under3);
}

void VoltageMonitorModelEx::followExtPowerQuality()
{
    const DD_Helper* helper = getDDHelper();
    const bool now = helper && helper->designation().hasExtPowerQuality();
    if (now != m_extPowerQuality && !now) {
        std::vector<CString> fields = valueText::split(getValueString());
        fields[2] = "0";
        m_extPowerQuality = now;
        applyValueString(valueText::join(fields));
    }
    m_extPowerQuality = now;
}

void VoltageMonitorModelEx::applyCorrections()
{
    if (m_correcting || !hasFirmwareB33())
        return;
    m_correcting = true;
    if (isAvailable())
        followExtPowerQuality();
    for (size_t i = 6; i < m_group.monitors.size(); ++i)
        monitorParts::set(m_group.monitors[i].logDestination, 0);
    if (!m_group.eventLogs.empty())
        m_group.syncEventLogCaptureLists(*this, false);
    m_correcting = false;
}

void VoltageMonitorModelEx::onPrepare(bool flag)
{
    m_logDestinations.setReporter(NodeModel::getTracer(), "Voltage Monitor [%i] ", static_cast<int>(getNodeKey()));
    DD_Helper* helper = getDDHelper();
    if (flag && helper && helper->versions().isVersionB40Plus()) {
        for (const VoltageMonitorGroup::EventLog& log : m_group.eventLogs) {
            MorivaArray* array = VoltageMonitorGroup::arrayOf(log.captureList);
            if (log.name.GetLength() == 5 && array && helper->designation().hasExtPowerQuality() &&
                VoltageMonitorGroup::getArrayText(array).IsEmpty())
                VoltageMonitorGroup::setCaptureListText(array, "CLK01-2");
        }
        m_group.reconcileScaledThresholds(*helper, helper->parameters().getVoltageScalerDefault());
    }
    readPercentages(m_percentages);
    applyCorrections();
}

// --- notifications

void VoltageMonitorModelEx::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Its own writes, and a meter before B33, say nothing to the group.
    if (m_busy || !hasFirmwareB33() || modelRunHold::defer(this, source, hint))
        return;
    if (source && isValueHint(hint)) {
        const VoltageMonitorGroup::Monitor* first = m_group.monitor(kOver);
        const VoltageMonitorGroup::Monitor* under = m_group.monitor(kUnder1);
        if (source == m_nominal) {
            Percentages copy = m_percentages;
            if (readPercentages(copy))
                writeThresholds(m_percentages, -1, -1);
        } else if (source == m_group.instantaneousScaler) {
            applyValueString(getValueString());
        } else if (source == m_group.unitScaler || source == m_group.postPointDigits || source == m_softwareVersion ||
                   source == m_meterConfiguration) {
            writeThresholds(m_percentages, -1, -1);
        } else if ((first && source == first->threshold) || (under && source == under->threshold)) {
            readPercentages(m_percentages);
        }
    }
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- texts

CString VoltageMonitorModelEx::getOneLineText() const
{
    if (!getTitleText().IsEmpty())
        return getTitleText();
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getReferenceText(getResourceName()) : CString();
}

CString VoltageMonitorModelEx::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const double nominal = static_cast<double>(valueOf(m_nominal));
    const CString under = getResourceText(VoltageMonitorGroup::kUnderTextId);
    CString text = getTitleText() + "\n";
    text += VoltageMonitorGroup::formatThresholdLine(*this, getResourceText(VoltageMonitorGroup::kOverTextId),
                                                     m_percentages.over, nominal);
    text += VoltageMonitorGroup::formatThresholdLine(*this, under + " 1", m_percentages.under1, nominal);
    text += VoltageMonitorGroup::formatThresholdLine(*this, under + " 2", m_percentages.under2, nominal);
    text += VoltageMonitorGroup::formatThresholdLine(*this, under + " 3", m_percentages.under3, nominal);
    CString line;
    line.Format("\t%s\t%d %s\n", getResourceText(kDelayTextId).GetString(), static_cast<int>(delayOf(0)), "s");
    text += line;
    text += VoltageMonitorGroup::formatLogLine(*this, logOf(0));
    if (hasIdString()) {
        int shown = 0;
        for (const CString& name : splitSkippingEmpty(getParameterList(), '|')) {
            if (shown == 6 || name.Left(3) != "IMC" || !helper->objects().isObjectAvailable(name))
                continue;
            text += "\n\t\t" + helper->texts().getObjectDetailText(name);
            ++shown;
        }
    }
    return text;
}
