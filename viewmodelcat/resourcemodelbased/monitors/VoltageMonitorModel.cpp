#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::fieldAt;
using monitorParts::valueOf;

namespace {

constexpr const char* kRangeTexts[] = {"INT=1;3600",  "INT=1;100",   "INT=100;1000", "INT=2;1000",
                                       "INT=40;100",  "INT=100;200", "INT=1;100",    "INT=2;3600"};

class Flag {
public:
    explicit Flag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Flag() { m_flag = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& m_flag;
};

bool isDerivedHint(const Hint* hint)
{
    return !hint || hint->getId() == HINT_VALUE_CHANGED_AFTER;
}

} // namespace

VoltageMonitorModel::VoltageMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const char* text : kRangeTexts)
        m_ranges.push_back(std::make_unique<RangeSpec>(text, false, true));
    m_abt = getTypeKeyword().Find("ABT") >= 0;
    m_unbalanced = getTypeKeyword().Find("UNBALANCED") >= 0;
    const ModelInfo* info = getModelInfo();
    if (info)
        m_group.bind(*info, m_abt || m_unbalanced);
    m_nominal = monitorParts::numberPart(info, 0);
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasUserConfiguration()) {
        m_secondReference = monitorParts::numberPart(info, 1);
        watchUserConfiguration();
    } else {
        watchMeterConfiguration(1);
    }
    if (helper && helper->isFamilyPQR()) {
        for (int i : {3, 4, 5})
            addRangeSpec(m_ranges[static_cast<size_t>(i)].get());
    } else {
        for (int i : {helper && helper->versions().isVersionB31Plus() ? 7 : 0, 1, 2, 6})
            addRangeSpec(m_ranges[static_cast<size_t>(i)].get());
        if (m_unbalanced && delayOf(0) != 0)
            m_over = m_under = static_cast<int>(valueOf(m_group.monitors[0].threshold));
        if (helper && helper->isClassicFamily() && m_group.instantaneousScaler)
            addWatchedSubject(m_group.instantaneousScaler, true);
    }
    addGroupSpec(&m_logDestinations);
    getPrintShape().labelColumnCount = 1;
}

VoltageMonitorModel::~VoltageMonitorModel() = default;

std::int64_t VoltageMonitorModel::delayOf(size_t monitor) const
{
    const VoltageMonitorGroup::Monitor* m = m_group.monitor(monitor);
    return m ? valueOf(m->delay) : 0;
}

std::int64_t VoltageMonitorModel::logOf(size_t monitor) const
{
    const VoltageMonitorGroup::Monitor* m = m_group.monitor(monitor);
    return m ? valueOf(m->logDestination) : 0;
}

bool VoltageMonitorModel::isLineToLine() const
{
    return getTypeKeyword().Find("LINE_TO_LINE") >= 0;
}

bool VoltageMonitorModel::isVersionB33Plus() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionB33Plus();
}

// --- nominal voltage, threshold base, thresholds

int VoltageMonitorModel::getNominalVoltage() const
{
    const DD_Helper* helper = getDDHelper();
    if (isLineToLine())
        return helper ? helper->ratings().getLineVoltage() : 0;
    return static_cast<int>(valueOf(m_nominal));
}

std::uint32_t VoltageMonitorModel::getThresholdBase() const
{
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isVersionH01Plus() && m_secondReference) {
        const auto value = static_cast<float>(static_cast<std::uint32_t>(m_secondReference->getValue64()));
        return static_cast<std::uint32_t>(monitorThreshold::truncatedUnsigned(value * 10.0f / 100.0f + 0.5f));
    }
    if (m_group.unitScaler && m_group.postPointDigits) {
        // The powers as doubles: a negative unit scaler gives a fraction, not 0.
        const double digits = std::trunc(std::pow(10.0, static_cast<double>(m_group.postPointDigits->getValue64())));
        const double unit = std::pow(1000.0, static_cast<double>(m_group.unitScaler->getValue64()));
        const auto base = static_cast<float>(getNominalVoltage() * digits / unit / std::sqrt(3.0));
        return static_cast<std::uint32_t>(monitorThreshold::truncatedUnsigned(base + 0.5));
    }
    return m_nominal ? static_cast<std::uint32_t>(getNominalVoltage() * 100) : 0;
}

void VoltageMonitorModel::writeThresholds(int over, int under)
{
    const Flag writing(m_writing);
    m_over = over;
    m_under = under;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    if (m_unbalanced) {
        for (const VoltageMonitorGroup::Monitor& m : m_group.monitors) {
            const bool available = helper->objects().isObjectAvailable(m.name);
            monitorParts::set(m.threshold, available ? under : 0);
            monitorParts::set(m.clearThreshold, available ? under + kHysteresis : 0);
        }
        return;
    }
    const double base = getThresholdBase();
    std::int64_t ov = monitorThreshold::fromPercent(over, base);
    std::int64_t ovc = monitorThreshold::fromPercent(over - kHysteresis, base);
    std::int64_t un = monitorThreshold::fromPercent(under, base);
    std::int64_t unc = monitorThreshold::fromPercent(under + kHysteresis, base);
    if (m_abt) {
        // 16.16 fixed point of the threshold voltage in hundreds of volts.
        const float nominal = static_cast<float>(helper->ratings().getNominalVoltage());
        const auto fixed = [nominal](double percent) {
            const float volts = static_cast<float>(percent) * nominal / 100.0f;
            return monitorThreshold::rounded(volts / 100.0 * monitorThreshold::kFixedPointOne);
        };
        ov = fixed(over);
        ovc = fixed(over - 0.2);
        un = fixed(under);
        unc = fixed(under + 0.2);
    }
    const int exponent = helper->parameters().getVoltageScalerDefault();
    const bool scaled = helper->versions().isVersionB40Plus();
    const size_t half = m_group.monitors.size() / 2;
    for (size_t i = 0; i < m_group.monitors.size(); ++i) {
        const VoltageMonitorGroup::Monitor& m = m_group.monitors[i];
        const bool available = helper->objects().isObjectAvailable(m.name);
        const std::int64_t threshold = available ? (i < half ? ov : un) : 0;
        const std::int64_t clear = available ? (i < half ? ovc : unc) : 0;
        monitorParts::set(m.threshold, static_cast<std::int32_t>(threshold));
        monitorParts::set(m.clearThreshold, static_cast<std::int32_t>(clear));
        if (scaled) {
            monitorParts::set(m.thresholdScaled,
                              static_cast<std::int64_t>(monitorThreshold::toScaled(threshold, exponent, true)));
            monitorParts::set(m.clearThresholdScaled,
                              static_cast<std::int64_t>(monitorThreshold::toScaled(clear, exponent, true)));
        }
    }
}

bool VoltageMonitorModel::readPercentages(int& over, int& under) const
{
    const double base = getThresholdBase();
    const std::vector<VoltageMonitorGroup::Monitor>& monitors = m_group.monitors;
    if (base == 0 || monitors.empty())
        return false;
    const auto threshold = [&monitors](size_t i) { return valueOf(monitors[i].threshold); };
    std::int64_t newOver = 0;
    std::int64_t newUnder = 0;
    if (m_abt) {
        if (monitors.size() < 2)
            return false;
        newOver = monitorThreshold::rounded(static_cast<double>(threshold(0) / 65536) * 100.0 / base);
        newUnder = monitorThreshold::rounded(static_cast<double>(threshold(1) / 65536) * 100.0 / base);
    } else if (m_unbalanced) {
        // The writer stores the plain percentage; a 16.16 one is read too.
        const std::int64_t value = threshold(0);
        newOver = newUnder = value >= 65536 ? monitorThreshold::rounded(value / monitorThreshold::kFixedPointOne) : value;
    } else {
        if (monitors.size() < 4)
            return false;
        newOver = monitorThreshold::toPercent(static_cast<double>(threshold(0)), base);
        newUnder = monitorThreshold::toPercent(static_cast<double>(threshold(3)), base);
    }
    if (newOver == over && newUnder == under)
        return false;
    over = static_cast<int>(newOver);
    under = static_cast<int>(newUnder);
    return true;
}

// --- value text

CString VoltageMonitorModel::getValueString() const
{
    const int nominal = getNominalVoltage();
    CString text;
    text.Format("%i|%i|%i|%i|%i|%i", nominal, nominal, m_over, m_under, static_cast<int>(delayOf(0)),
                static_cast<int>(logOf(0)));
    return text;
}

void VoltageMonitorModel::applyValueString(const CString& text)
{
    if (m_configurationPair) {
        applyPairValueString(text);
        return;
    }
    const std::vector<CString> fields = valueText::split(text);
    const int over = stringToInt(fieldAt(fields, 2));
    const int under = stringToInt(fieldAt(fields, 3));
    const DD_Helper* helper = getDDHelper();
    if (m_group.monitors.size() == 6 && helper) {
        writeThresholds(over, under);
        for (const VoltageMonitorGroup::Monitor& m : m_group.monitors) {
            if (!helper->objects().isObjectAvailable(m.name))
                continue;
            monitorParts::set(m.delay, stringToLong(fieldAt(fields, 4)));
            monitorParts::set(m.logDestination, stringToLong(fieldAt(fields, 5)));
        }
    } else {
        m_over = over;
        m_under = under;
    }
    applyCorrections();
}

void VoltageMonitorModel::applyPairValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const int over = stringToInt(fieldAt(fields, 2));
    const int under = stringToInt(fieldAt(fields, 3));
    const int delay = stringToInt(fieldAt(fields, 4));
    if (const DD_Helper* helper = getDDHelper())
        for (const VoltageMonitorGroup::Monitor& m : m_group.monitors)
            if (helper->objects().isObjectAvailable(m.name) && helper->objects().isObjectSupported(m.name))
                monitorParts::set(m.delay, delay);
    writeThresholds(over, under);
}

// --- availability and visibility

bool VoltageMonitorModel::isAvailable() const
{
    return delayOf(0) != 0;
}

bool VoltageMonitorModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    if (helper->isFamilyPQR())
        return helper->designation().hasPowerQualityMonitoring();
    if (helper->hasUserConfiguration()) {
        if (m_abt)
            return helper->configuration().isConfigClass7();
        if (m_unbalanced)
            return helper->objects().isObjectSupported(getResourceName());
        return true;
    }
    if (helper->isClassicFamily())
        return !isLineToLine() || helper->designation().isDesignationChar33N();
    return true;
}

bool VoltageMonitorModel::isVisibleInTree(bool nodeOnly) const
{
    if (!Res2ndGenModel::isVisibleInTree(nodeOnly))
        return false;
    const DD_Helper* helper = getDDHelper();
    return !isVersionB33Plus() || (isLineToLine() && helper && helper->designation().isDesignationChar33N());
}

CString VoltageMonitorModel::getParameterList() const
{
    std::vector<CString> names = monitorParts::objectNames(getModelInfo());
    return valueText::join(names);
}

// --- notifications

void VoltageMonitorModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    if (source && source == m_group.instantaneousScaler && isDerivedHint(hint) && isAvailable())
        applyValueString(getValueString());
    // From B33 the extended group serves these monitors.
    if (isVersionB33Plus() && !isLineToLine())
        return;
    if (source && !m_writing && isDerivedHint(hint)) {
        const VoltageMonitorGroup::Monitor* first = m_group.monitor(0);
        const VoltageMonitorGroup::Monitor* followed = m_group.monitor(m_abt ? 1 : m_unbalanced ? 0 : 3);
        if (source == m_nominal || source == m_secondReference) {
            int over = m_over;
            int under = m_under;
            if (readPercentages(over, under))
                writeThresholds(m_over, m_under);
        } else if (source == m_group.unitScaler || source == m_group.postPointDigits) {
            writeThresholds(m_over, m_under);
        } else if ((first && source == first->threshold) || (followed && source == followed->threshold)) {
            if (m_abt)
                writeThresholds(kAbtOver, kAbtUnder);
            else if (!m_unbalanced)
                readPercentages(m_over, m_under);
        }
    }
    Res2ndGenModel::updateWithHint(source, hint);
}
