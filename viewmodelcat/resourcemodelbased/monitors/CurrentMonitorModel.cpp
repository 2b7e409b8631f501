#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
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
using monitorParts::number;
using monitorParts::valueOf;

namespace {

// "%s\n\tOvercurrent Phase Threshold\t%s A%s\n\tActivation Delay\t%s s\n" and the
// form with primary values, the neutral line and its primary form.
constexpr unsigned kPrintId = 14577;
constexpr unsigned kPrimaryPrintId = 15300;
constexpr unsigned kNeutralId = 14795;
constexpr unsigned kPrimaryNeutralId = 15301;

// Built in this order: delay, phase, neutral, phase and neutral in
// amperes, the P/Q/R family's delay.
constexpr const char* kRangeTexts[] = {"INT=1;65535",   "INT=0;20000",   "INT=0;20000",
                                       "REAL=0;200.00", "REAL=0;200.00", "INT=10;1000"};

CString hundredthsText(double value)
{
    CString text;
    text.Format("%.2f", value);
    return text;
}

} // namespace

CurrentMonitorModel::CurrentMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const char* text : kRangeTexts)
        m_ranges.push_back(std::make_unique<RangeSpec>(text, false, true));
    const ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    for (const CString& name : monitorParts::objectNames(info)) {
        if (name.Left(3) == "PRV") {
            const std::vector<MorivaPart*> parts = monitorParts::resolve(description, name, {"InstantaneousScaler"});
            if (!parts.empty()) {
                m_scaler = number(parts[0]);
                m_lastScaler = valueOf(m_scaler);
            }
            continue;
        }
        const std::vector<MorivaPart*> parts = monitorParts::resolve(
            description, name,
            {"IdString", "Threshold", "ActivationDelay", "ControlTableInput", "ControlSignal", "LogDestination",
             "ThresholdScaled"});
        if (!parts.empty())
            m_monitors.push_back({name, monitorParts::text(parts[0]), number(parts[1]), number(parts[2]),
                                  number(parts[3]), monitorParts::text(parts[4]), number(parts[5]),
                                  number(parts[6])});
    }
    if (!m_monitors.empty())
        addWatchedSubject(m_monitors[0].delay, true);
    watchMeterConfiguration(1);
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isClassicFamily() && m_scaler)
        addWatchedSubject(m_scaler, true);
    addRangeSpec(m_ranges[helper && helper->isFamilyPQR() ? 5 : 0].get());
    for (size_t i = 1; i <= 4; ++i)
        addRangeSpec(m_ranges[i].get());
    getPrintShape().labelColumnCount = 1;
}

CurrentMonitorModel::~CurrentMonitorModel() = default;

int CurrentMonitorModel::exponentOf(std::int64_t scaler) const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->parameters().getCurrentScalerDefault(static_cast<int>(scaler)) : -2;
}

int CurrentMonitorModel::getCurrentExponent() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? exponentOf(helper->parameters().getInstantaneousScaler()) : -2;
}

std::int64_t CurrentMonitorModel::thresholdOf(size_t monitor) const
{
    if (monitor >= m_monitors.size())
        return 0;
    const Monitor& m = m_monitors[monitor];
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isVersionB40Plus())
        return static_cast<std::int64_t>(
            monitorThreshold::fromScaled(static_cast<double>(valueOf(m.thresholdScaled)), getCurrentExponent()));
    return valueOf(m.threshold);
}

// --- value text

CString CurrentMonitorModel::getValueString() const
{
    if (!isComplete())
        return CString();
    CString text;
    text.Format("%i|%i|%i|%i", static_cast<int>(thresholdOf(0)), static_cast<int>(thresholdOf(kNeutralMonitor)),
                static_cast<int>(valueOf(m_monitors[0].delay)), static_cast<int>(valueOf(m_monitors[0].logDestination)));
    return text;
}

void CurrentMonitorModel::applyValueString(const CString& text)
{
    const DD_Helper* helper = getDDHelper();
    if (!isComplete() || !helper)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const std::int32_t phase = stringToLong(fieldAt(fields, 0));
    const std::int32_t neutral = stringToLong(fieldAt(fields, 1));
    const std::int32_t delay = stringToLong(fieldAt(fields, 2));
    const std::int32_t log = stringToLong(fieldAt(fields, 3));
    const bool scaled = helper->versions().isVersionB40Plus();
    const int exponent = getCurrentExponent();
    for (size_t i = 0; i < m_monitors.size(); ++i) {
        const Monitor& m = m_monitors[i];
        if (!helper->objects().isObjectAvailable(m.name))
            continue;
        if (i <= kNeutralMonitor) {
            const std::int32_t threshold = i < kPhaseMonitors ? phase : neutral;
            monitorParts::set(m.threshold, threshold);
            if (scaled)
                monitorParts::set(m.thresholdScaled,
                                  static_cast<std::int64_t>(monitorThreshold::toScaled(threshold, exponent, false)));
        }
        monitorParts::set(m.delay, delay);
        monitorParts::set(m.logDestination, log);
    }
}

// --- defaults, check, availability

void CurrentMonitorModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!isComplete() || !helper)
        return;
    const bool fourWire = helper->network().isFourWire();
    const bool nWire = helper->network().isNWire();
    const auto delay = [this](size_t i) { return i < m_monitors.size() ? valueOf(m_monitors[i].delay) : 0; };
    const bool fill = force && (delay(0) == 0 || (fourWire && delay(1) == 0));
    for (size_t i = 0; i < m_monitors.size(); ++i) {
        // Positions 1 and 5 exist in a four-wire network, 3 with a neutral wire.
        const bool fourWireOnly = i == 1 || i == 5;
        const bool on = force && ((!fourWireOnly && i != kNeutralMonitor) || (fourWire && fourWireOnly) ||
                                  (nWire && i == kNeutralMonitor));
        setNumberDefault(m_monitors[i].delay, i == 0 ? 10 : delay(0), 0, on);
    }
    if (!fill)
        return;
    for (size_t i = 0; i < m_monitors.size(); ++i) {
        if (i == 1 && !fourWire)
            continue;
        const Monitor& m = m_monitors[i];
        monitorParts::set(m.threshold, 100);
        monitorParts::set(m.controlTableInput, 0);
        monitorParts::set(m.controlSignal, "ALW01");
        monitorParts::set(m.logDestination, 1);
        monitorParts::set(m.idString,
                          helper->objects().lookupIdString(getDescription()->findObjectByName(m.name), CString()));
    }
}

bool CurrentMonitorModel::checkRules() const
{
    if (!isAvailable() || !isComplete())
        return true;
    const std::vector<CString> fields = valueText::split(getValueString());
    const RangeSpec* delay = getRangeSpec(0);
    return delay && delay->isValidPart(*m_monitors[0].delay) && m_ranges[1]->isValidText(fieldAt(fields, 0)) &&
           m_ranges[2]->isValidText(fieldAt(fields, 1));
}

bool CurrentMonitorModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return false;
    if (!helper->isFamilyPQR())
        return helper->hasInstantaneousValues();
    return getTypeKeyword() == "UNDERCURRENT" ? helper->designation().hasTamperMonitoring()
                                              : helper->hasDemandMonitoring();
}

CString CurrentMonitorModel::getParameterList() const
{
    return valueText::join(monitorParts::objectNames(getModelInfo()));
}

// --- preparation and the scaler

void CurrentMonitorModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->versions().isVersionB40Plus())
        return;
    const int exponent = getCurrentExponent();
    for (const Monitor& m : m_monitors) {
        const bool available = helper->objects().isObjectAvailable(m.name);
        const auto plain = static_cast<double>(valueOf(m.threshold));
        const auto scaled = static_cast<double>(valueOf(m.thresholdScaled));
        if (plain == 0)
            monitorParts::set(m.threshold,
                              available ? static_cast<std::int64_t>(monitorThreshold::fromScaled(scaled, exponent)) : 0);
        else if (scaled == 0)
            monitorParts::set(m.thresholdScaled, available ? static_cast<std::int64_t>(
                                                                 monitorThreshold::toScaled(plain, exponent, false))
                                                           : 0);
    }
}

void CurrentMonitorModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    const DD_Helper* helper = getDDHelper();
    if (source && source == m_scaler && helper && helper->versions().isVersionB40Plus() && isComplete() &&
        m_scaler->getValue64() != m_lastScaler) {
        // The physical thresholds stay; their scaled form follows the new
        // exponent.
        const int before = exponentOf(m_lastScaler);
        const int after = exponentOf(m_scaler->getValue64());
        const auto phase = static_cast<double>(
            monitorThreshold::fromScaled(static_cast<double>(valueOf(m_monitors[0].thresholdScaled)), before));
        const auto neutral = static_cast<double>(monitorThreshold::fromScaled(
            static_cast<double>(valueOf(m_monitors[kNeutralMonitor].thresholdScaled)), before));
        m_lastScaler = m_scaler->getValue64();
        for (size_t i = 0; i <= kNeutralMonitor; ++i)
            if (helper->objects().isObjectAvailable(m_monitors[i].name))
                monitorParts::set(m_monitors[i].thresholdScaled,
                                  static_cast<std::int64_t>(
                                      monitorThreshold::toScaled(i < kPhaseMonitors ? phase : neutral, after, false)));
    }
    // The views still hear of the change; the base's defaults do not run.
    NodeModel::updateWithHint(source, hint);
}

// --- texts

CString CurrentMonitorModel::getOneLineText() const
{
    if (!getTitleText().IsEmpty())
        return getTitleText();
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getReferenceText(getResourceName()) : CString();
}

CString CurrentMonitorModel::printText() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const double phase = m_monitors.empty() ? 0 : static_cast<double>(valueOf(m_monitors[0].threshold)) / 100.0;
    const double neutral =
        isComplete() ? static_cast<double>(valueOf(m_monitors[kNeutralMonitor].threshold)) / 100.0 : 0.0;
    const double ratio = helper->parameters().getCurrentRatio();
    CString neutralLine;
    CString primaryNeutralLine;
    if (helper->network().isNWire()) {
        neutralLine = monitorParts::formatResource(kNeutralId, {neutral});
        if (helper->hasPrimaryValues())
            primaryNeutralLine = monitorParts::formatResource(kPrimaryNeutralId, {hundredthsText(ratio * neutral)});
    }
    CString delay;
    delay.Format("%i", m_monitors.empty() ? 0 : static_cast<int>(valueOf(m_monitors[0].delay)));
    CString text;
    if (helper->designation().isDesignationChar32P())
        text = monitorParts::formatResource(kPrimaryPrintId, {getOneLineText(), hundredthsText(phase),
                                                              hundredthsText(ratio * phase), neutralLine,
                                                              primaryNeutralLine, delay});
    else
        text = monitorParts::formatResource(kPrintId, {getOneLineText(), hundredthsText(phase), neutralLine, delay});
    if (hasIdString()) {
        for (const CString& name : splitSkippingEmpty(getParameterList(), '|'))
            if (helper->objects().isObjectAvailable(name))
                text += "\n\t\t" + helper->texts().getObjectDetailText(name);
        text.Replace("\n\n", "\n");
        text.Replace("\n\t\n", "\n");
    }
    return text;
}
