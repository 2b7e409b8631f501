#include "viewmodelcat/resourcemodelbased/monitors/PowerMonitorModel.h"

#include <algorithm>
#include <cinttypes>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::valueOf;

namespace {

// "%s\tNominal Primary Power %s\n\tActive Power Threshold %i %% (%s)\n..."
constexpr unsigned kPrintTextId = 14561;

std::uint64_t powerOf(std::uint64_t base, std::int64_t exponent)
{
    std::uint64_t result = 1;
    for (std::int64_t i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

} // namespace

PowerMonitorModel::PowerMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    const std::vector<CString> names = monitorParts::objectNames(info);
    m_active = getResourceName();
    m_reactive = names.size() > 1 ? names[1] : CString();
    const std::vector<MorivaPart*> active =
        monitorParts::resolve(description, m_active, {"Threshold", "ClearThreshold", "ActivationDelay"});
    const std::vector<MorivaPart*> reactive =
        monitorParts::resolve(description, m_reactive, {"Threshold", "ClearThreshold", "ActivationDelay"});
    bool enabled = !active.empty() && !reactive.empty();
    for (int i = 0; enabled && i < 3; ++i) {
        m_parts[i] = monitorParts::number(active[static_cast<size_t>(i)]);
        m_parts[i + 3] = monitorParts::number(reactive[static_cast<size_t>(i)]);
        enabled = m_parts[i] && m_parts[i + 3];
    }
    setEnabled(enabled);
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        MorivaObject* object = info->getObject(i);
        const CString name = object ? object->getName() : CString();
        if (name.Left(3) == "IVG") {
            const std::vector<MorivaPart*> scaling = monitorParts::resolve(description, name, {"UnitScaler", "PostPointDigits"});
            if (!scaling.empty()) {
                m_unitScaler = monitorParts::number(scaling[0]);
                m_postPointDigits = monitorParts::number(scaling[1]);
            }
        } else if (name.Left(3) == "PRV") {
            m_primaryValues = object;
        }
    }
    for (MorivaNumValue* part : {m_unitScaler, m_postPointDigits})
        if (part)
            part->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasUserConfiguration())
        watchUserConfiguration();
    else
        watchMeterConfiguration(1);
    addRangeSpec(&m_delayRange);
}

PowerMonitorModel::~PowerMonitorModel() = default;

// --- scale

std::uint64_t PowerMonitorModel::getRatedPower() const
{
    const DD_Helper* helper = getDDHelper();
    return helper ? helper->ratings().getPrimaryPowerLimitCp() : 0;
}

int PowerMonitorModel::getDigits() const
{
    return static_cast<int>(std::clamp<std::int64_t>(valueOf(m_postPointDigits), 0, 9));
}

std::uint64_t PowerMonitorModel::getScale() const
{
    const std::uint64_t power = getRatedPower();
    if (!m_unitScaler || !m_postPointDigits)
        return power;
    // The unit scaler counts powers of 1000 of a watt (0 W, 1 kW, 2 MW).
    const std::int64_t scaler = std::clamp<std::int64_t>(m_unitScaler->getValue64(), 0, 6);
    return power * powerOf(10, getDigits()) / powerOf(1000, scaler);
}

std::int64_t PowerMonitorModel::thresholdOf(int percent, bool round) const
{
    const double value = static_cast<double>(percent) * static_cast<double>(getScale()) / 100.0;
    const std::int64_t threshold = round ? monitorThreshold::rounded(value) : monitorThreshold::truncated(value);
    return std::max<std::int64_t>(threshold, 0);
}

void PowerMonitorModel::readPercentages()
{
    const std::uint64_t scale = getScale();
    if (scale == 0) {
        m_activePercent = m_reactivePercent = kUnknown;
        return;
    }
    const auto percentOf = [scale](const MorivaNumValue* threshold) {
        return static_cast<int>(
            monitorThreshold::rounded(static_cast<double>(valueOf(threshold)) * 100.0 / static_cast<double>(scale)));
    };
    m_activePercent = percentOf(m_parts[ActiveLimit]);
    m_reactivePercent = percentOf(m_parts[ReactiveLimit]);
}

void PowerMonitorModel::storeMaxPrimaryPower() const
{
    if (DD_Helper* helper = getDDHelper()) {
        std::uint64_t nominal = 0;
        helper->parameters().computeMaxPrimaryPowerFromSecondary(nominal);
    }
}

// --- value text

CString PowerMonitorModel::getValueString() const
{
    if (!isEnabled())
        return CString();
    const auto percentText = [](int percent) {
        CString text;
        if (percent != kUnknown)
            text.Format("%i", percent);
        return text;
    };
    const bool known = getScale() != 0;
    CString text;
    text.Format("%" PRIu64 "|%" PRIu64 "|%s|%s|%i|%i|%i", getRatedPower(), getScale(),
                percentText(known ? m_activePercent : kUnknown).GetString(),
                percentText(known ? m_reactivePercent : kUnknown).GetString(),
                static_cast<int>(valueOf(m_parts[ActiveDelay])), static_cast<int>(valueOf(m_postPointDigits)),
                static_cast<int>(valueOf(m_unitScaler)));
    return text;
}

void PowerMonitorModel::applyValueString(const CString& text)
{
    if (!isEnabled())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_activePercent = stringToInt(monitorParts::fieldAt(fields, 2));
    m_reactivePercent = stringToInt(monitorParts::fieldAt(fields, 3));
    const int delay = stringToInt(monitorParts::fieldAt(fields, 4));
    storeMaxPrimaryPower();
    if (getScale() != 0) {
        monitorParts::set(m_parts[ActiveLimit], thresholdOf(m_activePercent, true));
        monitorParts::set(m_parts[ActiveClear], thresholdOf(m_activePercent - 5, true));
        monitorParts::set(m_parts[ReactiveLimit], thresholdOf(m_reactivePercent, true));
        monitorParts::set(m_parts[ReactiveClear], thresholdOf(m_reactivePercent - 5, true));
    } else {
        m_activePercent = m_reactivePercent = kUnknown;
    }
    monitorParts::set(m_parts[ActiveDelay], delay);
    monitorParts::set(m_parts[ReactiveDelay], delay);
}

// --- defaults and preparation

void PowerMonitorModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !isEnabled())
        return;
    if (!force)
        m_activePercent = m_reactivePercent = 0;
    else if (m_activePercent == 0)
        m_activePercent = m_reactivePercent = 100;
    else if (m_activePercent == kUnknown)
        readPercentages();
    // Without a rated power the thresholds cannot follow the percentages.
    const bool known = getScale() != 0 && m_activePercent != kUnknown;
    const auto thresholdText = [&](int percent) {
        CString text;
        text.Format("%lld", static_cast<long long>(force ? thresholdOf(percent, false) : 0));
        return text;
    };
    for (const CString& object : {m_active, m_reactive}) {
        const int percent = object == m_active ? m_activePercent : m_reactivePercent;
        writeDefaultValue(object + ".ActivationDelay.0", "NUM", "10", "0", force, CString());
        if (known || !force) {
            writeDefaultValue(object + ".Threshold.0", "NUM", CString(), thresholdText(percent), false, CString());
            writeDefaultValue(object + ".ClearThreshold.0", "NUM", CString(), thresholdText(percent - 5), false,
                              CString());
        }
    }
    for (const CString& object : {m_active, m_reactive}) {
        writeDefaultValue(object + ".DynamicName.0", "STRING", CString(),
                          helper->objects().getObisCode(object, false, true), false, CString());
        writeDefaultValue(object + ".IdString.0", "IDSTRING", CString(), CString(), force, CString());
    }
}

void PowerMonitorModel::onPrepare(bool /*flag*/)
{
    if (!isEnabled())
        return;
    storeMaxPrimaryPower();
    readPercentages();
}

bool PowerMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->configuration().hasPowerMonitoring();
}

void PowerMonitorModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    const bool after = !hint || hint->getId() == HINT_VALUE_CHANGED_AFTER;
    if (after && source &&
        (source == m_unitScaler || source == m_postPointDigits ||
         (m_primaryValues && source == static_cast<AdvSubject*>(m_primaryValues))))
        writeDefaultValues(isAvailable());
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- print

CString PowerMonitorModel::printText() const
{
    const std::int64_t scaler = valueOf(m_unitScaler);
    const char* prefix = scaler == 1 ? "k" : scaler == 2 ? "M" : "";
    const int digits = getDigits();
    const double divisor = static_cast<double>(powerOf(10, digits));
    const auto powerText = [&](double value, const char* unit) {
        CString text;
        text.Format("%.*f %s%s", digits, static_cast<double>(static_cast<float>(value / divisor)), prefix, unit);
        return text;
    };
    const auto percentOf = [](int percent) { return percent == kUnknown ? 0 : percent; };
    const DD_Helper* helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    CString summaries[2];
    for (int i = 0; helper && info && hasIdString() && i < 2 && i < info->getObjectCount(); ++i)
        summaries[i] = helper->texts().getObjectSummaryText(info->getObject(i));
    CString text = monitorParts::formatResource(
        kPrintTextId,
        {getTitleText(), powerText(static_cast<double>(getScale()), "W"), percentOf(m_activePercent),
         powerText(static_cast<double>(valueOf(m_parts[ActiveLimit])), "W"), percentOf(m_reactivePercent),
         powerText(static_cast<double>(valueOf(m_parts[ReactiveLimit])), "Var"),
         static_cast<int>(valueOf(m_parts[ActiveDelay])), summaries[0], summaries[1]});
    text.Replace("\n\t\n\t", "");
    return text;
}
