#include "viewmodelcat/resourcemodelbased/monitors/MissingBaseModel.h"

#include <cmath>
#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::number;

MissingBaseModel::MissingBaseModel(const ModelInfo& references, const CString& specification, int thresholdPercent,
                                   int clearPercent, unsigned printFormatId, float phaseFactor)
    : Res2ndGenModel(references, specification, false),
      m_thresholdPercent(thresholdPercent),
      m_clearPercent(clearPercent),
      m_printFormatId(printFormatId),
      m_phaseFactor(phaseFactor)
{
    const ModelInfo* info = getModelInfo();
    DeviceDescriptionBase* description = info ? info->getDeviceDescription() : nullptr;
    const std::vector<MorivaPart*> own =
        monitorParts::resolve(description, getResourceName(), {"Threshold", "ActivationDelay"});
    if (!own.empty()) {
        m_threshold = number(own[0]);
        m_delay = number(own[1]);
        m_nominal = monitorParts::numberPart(info, 0);
    }
    if (!isBound()) {
        m_threshold = m_delay = m_nominal = nullptr;
    }
    setEnabled(isBound());
    for (const CString& name : monitorParts::objectNames(info)) {
        if (name.Left(3) != "IVG")
            continue;
        const std::vector<MorivaPart*> scaling = monitorParts::resolve(description, name, {"UnitScaler", "PostPointDigits"});
        if (scaling.empty())
            continue;
        m_unitScaler = number(scaling[0]);
        m_postPointDigits = number(scaling[1]);
        if (m_unitScaler && m_postPointDigits) {
            m_unitScaler->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
            m_postPointDigits->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
        }
    }
    watchOwnDynamicName();
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasUserConfiguration())
        watchUserConfiguration();
    else
        watchMeterConfiguration(1);
}

MissingBaseModel::~MissingBaseModel() = default;

// --- percentages and the threshold base

double MissingBaseModel::getUnitMultiplier() const
{
    // A power of 1000 as a double: a negative scaler gives a fraction, not 0.
    return m_unitScaler ? std::pow(1000.0, static_cast<double>(m_unitScaler->getValue64())) : 1.0;
}

double MissingBaseModel::getDigitsMultiplier() const
{
    return m_postPointDigits ? std::pow(10.0, static_cast<double>(m_postPointDigits->getValue64())) : 1.0;
}

bool MissingBaseModel::isAbt() const
{
    return getTypeKeyword() == "ABT";
}

bool MissingBaseModel::isUnbalanced() const
{
    return getTypeKeyword() == "UNBALANCED";
}

float MissingBaseModel::getThresholdBase() const
{
    const DD_Helper* helper = getDDHelper();
    const double factor = helper && helper->network().isFourWire() ? m_phaseFactor : 1.0;
    auto base = static_cast<float>(static_cast<double>(nominalValue()) * factor);
    if (m_unitScaler && m_postPointDigits)
        base = static_cast<float>(getDigitsMultiplier() * base / getUnitMultiplier());
    return base;
}

std::int64_t MissingBaseModel::nominalValue() const
{
    return monitorParts::valueOf(m_nominal);
}

void MissingBaseModel::setThresholdPercent(int percent)
{
    setPercentages(percent, percent + 2);
}

void MissingBaseModel::setPercentages(int threshold, int clear)
{
    m_thresholdPercent = threshold;
    m_clearPercent = clear;
}

void MissingBaseModel::recomputeThresholdPercent()
{
    if (!m_threshold)
        return;
    float base = getThresholdBase();
    if (!(base >= 0.5f))
        base = 0.5f;
    // Whole units, the quotient truncated; the product in 64 bits so that a
    // large threshold does not wrap.
    const std::uint64_t divisor = monitorThreshold::truncatedUnsigned(static_cast<double>(base) + 0.5);
    const auto product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_threshold->getValue64())) * 100u;
    m_thresholdPercent = static_cast<int>(static_cast<std::uint32_t>(product / divisor));
}

CString MissingBaseModel::thresholdText(int percent) const
{
    float base = getThresholdBase();
    if (base == 0)
        base = 1;
    return int32ToString(static_cast<std::int32_t>(monitorThreshold::fromPercent(percent, base)));
}

// --- value text

CString MissingBaseModel::getValueString() const
{
    if (!isBound())
        return CString();
    const std::int64_t nominal = nominalValue();
    CString text;
    if (isAbt())
        text.Format("%i|%f|%i|1", static_cast<int>(nominal == 0 ? 1 : nominal), static_cast<double>(getThresholdBase()),
                    m_thresholdPercent);
    else
        text.Format("%i|%f|%i|%i", static_cast<int>(nominal == 0 ? 1 : nominal), static_cast<double>(getThresholdBase()),
                    m_thresholdPercent, static_cast<int>(m_delay->getValue64()));
    return text;
}

void MissingBaseModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    writeActivationDelays(monitorParts::fieldAt(valueText::split(text), 3));
}

void MissingBaseModel::writeActivationDelays(const CString& delay)
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    for (const CString& name : monitorParts::objectNames(getModelInfo())) {
        const CString path = name + ".ActivationDelay.0";
        writeDefaultValue(path, "NUM", delay, delay, false, CString());
        if (!helper || !helper->objects().isObjectAvailable(name))
            writeDefaultValue(path, "NUM", "0", "0", false, CString());
    }
}

// --- defaults

void MissingBaseModel::writeMonitor(const CString& name, bool on, const MonitorSettings& settings)
{
    const auto written = [this, &name](const char* attribute, const char* kind, const CString& value) {
        writeDefaultValue(name + attribute, kind, value, value, false, CString());
    };
    const auto switched = [this, &name, on](const char* attribute, const char* kind, const CString& onValue,
                                             const CString& offValue) {
        writeDefaultValue(name + attribute, kind, onValue, offValue, on, CString());
    };
    if (settings.delaySwitched)
        switched(".ActivationDelay.0", "NUM", settings.delay, "0");
    else
        written(".ActivationDelay.0", "NUM", on ? settings.delay : CString("0"));
    written(".Threshold.0", "NUM", on ? settings.threshold : CString("0"));
    written(".ClearThreshold.0", "NUM", on ? settings.clearThreshold : CString("0"));
    switched(".ControlTableInput.0", "NUM", settings.controlTableInput, "0");
    switched(".ControlSignal.0", "REFERENCE", "ALW01", "NTU01");
    const DD_Helper* helper = getDDHelper();
    written(".DynamicName.0", "STRING", helper ? helper->objects().getObisCode(name, false, true) : CString());
    switched(".IdString.0", "IDSTRING", CString(), CString());
}

void MissingBaseModel::writeDefaultValues(bool force)
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    MonitorSettings settings;
    settings.delay = isAbt() ? "3" : "10";
    settings.delaySwitched = true;
    settings.threshold = thresholdText(m_thresholdPercent);
    settings.clearThreshold = thresholdText(m_clearPercent);
    for (const CString& name : monitorParts::objectNames(getModelInfo())) {
        if (name.Find("IVG") >= 0 || name.Find("CFG") >= 0)
            continue;
        const bool on = force && helper && helper->objects().isObjectSupported(name);
        // The table inputs of the missing-current monitors.
        settings.controlTableInput = name == "IMC83" ? "207" : name == "IMC84" ? "215" : name == "IMC85" ? "231" : "0";
        writeMonitor(name, on, settings);
    }
}

void MissingBaseModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    Res2ndGenModel::updateWithHint(source, hint);
    // A new nominal value rewrites every threshold at once.
    if (source && source == m_nominal && (!hint || hint->getId() == HINT_VALUE_CHANGED_AFTER))
        writeDefaultValues(isAvailable());
}

// --- texts

CString MissingBaseModel::summaryTexts() const
{
    const DD_Helper* helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    if (!helper || !info || !hasIdString())
        return CString();
    std::vector<MorivaObject*> monitors;
    for (int i = 0; i < info->getObjectCount(); ++i) {
        MorivaObject* object = info->getObject(i);
        if (object && object->getName().Left(3) == "IMC" && helper->objects().isObjectAvailable(object->getName()))
            monitors.push_back(object);
    }
    return monitorParts::summaryLines(*helper, monitors);
}

CString MissingBaseModel::printText() const
{
    if (!isBound())
        return CString();
    const DD_Helper* helper = getDDHelper();
    const auto nominal = static_cast<int>(nominalValue());
    const auto delay = static_cast<int>(m_delay->getValue64());
    const double factor = helper && helper->fields().getVariantDigit() == "F" ? 1.0 : m_phaseFactor;
    const auto amount = static_cast<float>(m_thresholdPercent * static_cast<double>(nominal) / 100.0 * factor);
    CString text;
    if (isUnbalanced())
        text = monitorParts::formatResource(kUnbalancedPrintId, {getTitleText(), nominal, m_thresholdPercent, delay});
    else
        text = monitorParts::formatResource(isAbt() ? kAbtPrintId : m_printFormatId,
                                            {getTitleText(), nominal, m_thresholdPercent,
                                             static_cast<double>(amount), delay});
    return text + summaryTexts();
}
