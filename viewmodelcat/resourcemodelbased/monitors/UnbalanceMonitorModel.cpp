#include "viewmodelcat/resourcemodelbased/monitors/UnbalanceMonitorModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::fieldAt;
using monitorParts::number;
using monitorParts::valueOf;

namespace {

// "Unbalance Voltage Threshold", "Unbalance Current Threshold", "Activation Delay".
constexpr unsigned kVoltageTextId = 15145;
constexpr unsigned kCurrentTextId = 15306;
constexpr unsigned kDelayTextId = 15284;
constexpr std::int64_t kOffThreshold = 999LL * UnbalanceMonitorModel::kScale;
constexpr std::int64_t kOffFineThreshold = 999000;

} // namespace

UnbalanceMonitorModel::UnbalanceMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    for (const CString& name : monitorParts::objectNames(info)) {
        if (name.Left(3) != "IMC")
            continue;
        const std::vector<MorivaPart*> parts =
            monitorParts::resolve(description, name, {"IdString", "Threshold", "ActivationDelay", "Threshold1000"});
        if (!parts.empty())
            m_monitors.push_back({name, monitorParts::text(parts[0]), number(parts[1]), number(parts[2]),
                                  number(parts[3])});
    }
    readThresholds();
    watchMeterConfiguration(1);
    addRangeSpec(&m_delayRange);
    addRangeSpec(&m_thresholdRange);
    addGroupSpec(&m_steps);
    getPrintShape().labelColumnCount = 1;
}

UnbalanceMonitorModel::~UnbalanceMonitorModel() = default;

bool UnbalanceMonitorModel::isUnbalanced() const
{
    return getTypeKeyword().Find("UNBALANCED") >= 0;
}

bool UnbalanceMonitorModel::hasInstantaneousValues() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->hasInstantaneousValues();
}

std::int64_t UnbalanceMonitorModel::thresholdOf(size_t monitor) const
{
    return monitor < m_monitors.size() ? valueOf(m_monitors[monitor].threshold) : 0;
}

void UnbalanceMonitorModel::readThresholds()
{
    if (m_monitors.size() < 2)
        return;
    m_voltageThreshold = static_cast<float>(thresholdOf(0) / monitorThreshold::kFixedPointOne);
    m_currentThreshold = static_cast<float>(thresholdOf(1) / monitorThreshold::kFixedPointOne);
}

CString UnbalanceMonitorModel::formatHalfStep(float percent)
{
    const double whole = std::trunc(static_cast<double>(percent));
    const double fraction = static_cast<double>(percent) - whole;
    CString text;
    if (fraction < 0.25)
        text.Format("%.0f", whole);
    else if (fraction < 0.75)
        text.Format("%.0f.5", whole);
    else
        text.Format("%.0f", whole + 1);
    return text;
}

// --- value text

CString UnbalanceMonitorModel::getValueString() const
{
    if (m_monitors.size() < 2)
        return CString();
    CString text;
    text.Format("%s|%s|%i", formatHalfStep(m_voltageThreshold).GetString(),
                formatHalfStep(m_currentThreshold).GetString(), static_cast<int>(valueOf(m_monitors[0].delay)));
    return text;
}

void UnbalanceMonitorModel::applyValueString(const CString& text)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || m_monitors.size() < 2)
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_voltageThreshold = static_cast<float>(stringToDouble(fieldAt(fields, 0)));
    m_currentThreshold = static_cast<float>(stringToDouble(fieldAt(fields, 1)));
    const auto scaled = [](float percent) {
        return monitorThreshold::truncated(static_cast<double>(kScale * percent));
    };
    for (size_t i = 0; i + 1 < m_monitors.size(); i += 2) {
        if (helper->objects().isObjectAvailable(m_monitors[i].name))
            monitorParts::set(m_monitors[i].threshold, scaled(m_voltageThreshold));
        if (helper->objects().isObjectAvailable(m_monitors[i + 1].name))
            monitorParts::set(m_monitors[i + 1].threshold, scaled(m_currentThreshold));
    }
    const std::int32_t delay = stringToLong(fieldAt(fields, 2));
    for (const Monitor& m : m_monitors)
        if (helper->objects().isObjectAvailable(m.name))
            monitorParts::set(m.delay, delay);
    applyCorrections();
}

// --- defaults

void UnbalanceMonitorModel::writeDefaultValues(bool force)
{
    DD_Helper* helper = getDDHelper();
    if (!helper || m_monitors.empty())
        return;
    const bool instantaneous = helper->hasInstantaneousValues();
    setNumberDefault(m_monitors[0].delay, 2, 0, force);
    for (size_t i = 1; i < m_monitors.size(); ++i)
        setNumberDefault(m_monitors[i].delay, valueOf(m_monitors[0].delay), 0, force);
    for (size_t i = 0; i + 1 < m_monitors.size(); i += 2) {
        setNumberDefault(m_monitors[i].threshold, kOffThreshold, 0, force);
        setNumberDefault(m_monitors[i + 1].threshold, kOffThreshold, 0, force && instantaneous);
        setNumberDefault(m_monitors[i].fineThreshold, kOffFineThreshold, 0, force);
        setNumberDefault(m_monitors[i + 1].fineThreshold, kOffFineThreshold, 0, force && instantaneous);
    }
    DeviceDescription* description = getDescription();
    for (size_t i = 0; i < m_monitors.size(); ++i) {
        const Monitor& m = m_monitors[i];
        if (!force) {
            helper->activation().setObjectsInactive(m.name);
            continue;
        }
        const bool current = i % 2 == 1;
        if (!current || instantaneous)
            helper->activation().setObjectsActive(m.name);
        else
            helper->activation().setObjectsInactive(m.name);
        if (description)
            setTextDefault(m.idString, CString(),
                           helper->objects().lookupIdString(description->findObjectByName(m.name), CString()), false);
    }
    readThresholds();
}

// --- availability and check

bool UnbalanceMonitorModel::isAvailable() const
{
    return Res2ndGenModel::isAvailable() && static_cast<int>(m_voltageThreshold) != kOffMark;
}

bool UnbalanceMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->designation().isDesignationChar33N();
}

bool UnbalanceMonitorModel::checkRules() const
{
    if (!isAvailable())
        return m_voltageThreshold == static_cast<float>(kOffMark);
    bool passes = m_thresholdRange.isInRealRange(static_cast<double>(m_voltageThreshold));
    if (hasInstantaneousValues())
        passes = passes && m_thresholdRange.isInRealRange(static_cast<double>(m_currentThreshold));
    return passes;
}

void UnbalanceMonitorModel::applyCorrections()
{
    if (!isAvailable() || m_monitors.size() < 2)
        return;
    for (size_t i = 0; i < 2; ++i)
        monitorParts::set(m_monitors[i].fineThreshold, thresholdOf(i) * 1000 / kScale);
}

void UnbalanceMonitorModel::onPrepare(bool flag)
{
    DD_Helper* helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    if (flag && helper && helper->designation().isDesignationChar33N() && info && info->getObjectCount() >= 2 &&
        m_monitors.size() >= 2) {
        const auto fine = [this](size_t i) { return valueOf(m_monitors[i].fineThreshold); };
        if (helper->versions().isVersionB40Plus() && fine(0) / 1000 == kOffMark && fine(1) / 1000 == kOffMark) {
            writeDefaultValues(false);
            return;
        }
        const std::int64_t voltage = thresholdOf(0) / kScale;
        const std::int64_t current = thresholdOf(1) / kScale;
        if (voltage == 0 && current == 0) {
            monitorParts::set(m_monitors[0].threshold, fine(0) * kScale / 1000);
            monitorParts::set(m_monitors[1].threshold, fine(1) * kScale / 1000);
        }
        if (voltage == kOffMark)
            helper->activation().setObjectsInactive(m_monitors[0].name);
        else
            helper->activation().setObjectsActive(m_monitors[0].name);
        if (helper->hasInstantaneousValues()) {
            if (current == kOffMark)
                helper->activation().setObjectsInactive(m_monitors[1].name);
            else
                helper->activation().setObjectsActive(m_monitors[1].name);
        }
    }
    readThresholds();
    applyCorrections();
}

// --- texts

CString UnbalanceMonitorModel::getParameterList() const
{
    return valueText::join(monitorParts::objectNames(getModelInfo()));
}

CString UnbalanceMonitorModel::getOneLineText() const
{
    if (!getTitleText().IsEmpty())
        return getTitleText();
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->texts().getReferenceText(getResourceName()) : CString();
}

CString UnbalanceMonitorModel::printText() const
{
    CString text = getOneLineText() + "\n";
    text.AppendFormat("\t%s\t%s %%\n", getResourceText(kVoltageTextId).GetString(),
                      formatHalfStep(m_voltageThreshold).GetString());
    if (hasInstantaneousValues())
        text.AppendFormat("\t%s\t%s %%\n", getResourceText(kCurrentTextId).GetString(),
                          formatHalfStep(m_currentThreshold).GetString());
    if (!isUnbalanced())
        text.AppendFormat("\t%s\t%i s\n", getResourceText(kDelayTextId).GetString(),
                          m_monitors.empty() ? 0 : static_cast<int>(valueOf(m_monitors[0].delay)));
    return text;
}
