#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

MissingVoltageModel::MissingVoltageModel(const ModelInfo& references, const CString& specification)
    : MissingBaseModel(references, specification, kOffThreshold, kOffClear, kPrintId, 0.57735026f)
{
    const ModelInfo* info = getModelInfo();
    for (const CString& name : monitorParts::objectNames(info)) {
        if (name.Left(3) != "CFG")
            continue;
        const std::vector<MorivaPart*> parts =
            monitorParts::resolve(info->getDeviceDescription(), name, {"ThresholdVoltageDetection"});
        if (!parts.empty())
            m_detection = monitorParts::number(parts[0]);
    }
    if (m_detection) {
        addWatchedSubject(m_detection, true);
        watchMeterConfiguration(1);
        m_lastDetection = m_detection->getValue64();
    }
    if (isAbt())
        recomputeThresholdPercent();
    addRangeSpec(&m_abtRange);
    addRangeSpec(&m_detectionRange);
}

MissingVoltageModel::~MissingVoltageModel() = default;

std::int64_t MissingVoltageModel::detectionValue() const
{
    return monitorParts::valueOf(m_detection);
}

bool MissingVoltageModel::isThresholdDetectionActive() const
{
    const DD_Helper* helper = getDDHelper();
    return m_detection && helper && helper->versions().isVersionH03To89() && helper->network().isFourWire() &&
           detectionValue() != 0;
}

bool MissingVoltageModel::isDetectionSwitchedOn() const
{
    return m_detection && detectionValue() == 1 && detectionValue() != m_lastDetection;
}

float MissingVoltageModel::getThresholdBase() const
{
    float base = MissingBaseModel::getThresholdBase();
    if (const DD_Helper* helper = getDDHelper(); helper && isThresholdDetectionActive())
        base = static_cast<float>(helper->ratings().getNominalVoltage() / 10.0);
    return base == 0 ? 1.0f : base;
}

bool MissingVoltageModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    if (!MissingBaseModel::isReadWrite(nodeOnly, first, last, force))
        return false;
    const DD_Helper* helper = getDDHelper();
    return !(helper && helper->hasUserConfiguration()) || isThresholdDetectionActive();
}

bool MissingVoltageModel::evaluateAvailable() const
{
    if (!MissingBaseModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return !isAbt() || (helper && helper->configuration().isConfigClass7());
}

// --- value text

void MissingVoltageModel::applyValueString(const CString& text)
{
    MissingBaseModel::applyValueString(text);
    const DD_Helper* helper = getDDHelper();
    if (!isBound() || !helper)
        return;
    const bool special = (helper->configuration().isConfigClass7() && isAbt()) ||
                         (helper->versions().isVersionH03To89() && helper->network().isFourWire() && m_detection);
    if (special) {
        const std::vector<CString> fields = valueText::split(text);
        if (isAbt() || isThresholdDetectionActive())
            setThresholdPercent(stringToLong(monitorParts::fieldAt(fields, 2)));
        MonitorSettings settings;
        settings.delay = monitorParts::fieldAt(fields, 3);
        settings.threshold = thresholdText(getThresholdPercent());
        settings.clearThreshold = thresholdText(getClearPercent());
        settings.controlTableInput = "0";
        for (const CString& name : monitorParts::objectNames(getModelInfo()))
            if (name.Find("IMC") >= 0)
                writeMonitor(name,
                             helper->objects().isObjectAvailable(name) && helper->objects().isObjectSupported(name),
                             settings);
    }
    applyCorrections();
}

// --- defaults, check and corrections

void MissingVoltageModel::writeDefaultValues(bool force)
{
    const DD_Helper* helper = getDDHelper();
    if (isAbt() && helper && isBound()) {
        bool missing = false;
        for (const CString& name : monitorParts::objectNames(getModelInfo())) {
            if (force && helper->objects().isObjectSupported(name)) {
                missing = missing || !helper->objects().isObjectAvailable(name);
                setObjectsState(name, true);
            } else {
                setObjectsState(name, false);
            }
        }
        // A monitor that the group switches on for the first time starts high.
        if (force && missing)
            setThresholdPercent(70);
    }
    MissingBaseModel::writeDefaultValues(force);
}

bool MissingVoltageModel::checkRules() const
{
    if (!isAvailable())
        return true;
    bool passes = true;
    if (isAbt())
        passes = m_abtRange.isInRange(getThresholdPercent());
    if (m_detection && detectionValue() == 1)
        passes = m_detectionRange.isInRange(isDetectionSwitchedOn() ? kOnThreshold : getThresholdPercent()) && passes;
    return passes;
}

void MissingVoltageModel::applyCorrections()
{
    if (m_correcting || !isBound() || !isAvailable())
        return;
    m_correcting = true;
    if (isAbt())
        writeActivationDelays("1");
    if (m_detection) {
        if (isDetectionSwitchedOn()) {
            setPercentages(kOnThreshold, kOnClear);
            applyValueString(getValueString());
        }
        m_lastDetection = detectionValue();
    }
    m_correcting = false;
}

void MissingVoltageModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    MorivaNumValue* threshold = getThresholdPart();
    if (helper && threshold && m_detection && helper->versions().isVersionH03To89() && helper->network().isFourWire()) {
        if (threshold->getValue64() == 0) {
            ModelInfo stored(helper->getDeviceDescription());
            if (stored.setReferences("PRV01.MissingVoltageThreshold.0", false, false))
                monitorParts::set(threshold, monitorParts::valueOf(monitorParts::number(stored.getPart(0))));
        }
        if (isThresholdDetectionActive() && threshold->getValue64() != 0) {
            const auto percent = static_cast<int>(
                monitorThreshold::toPercent(static_cast<double>(threshold->getValue64()), getThresholdBase()));
            setThresholdPercent(percent);
        }
    }
    if (helper && helper->configuration().isConfigClass7() && isAbt())
        applyValueString(getValueString());
    applyCorrections();
}

void MissingVoltageModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint) || !isPrepared())
        return;
    if (!source || source != m_detection) {
        MissingBaseModel::updateWithHint(source, hint);
        return;
    }
    Res2ndGenModel::updateWithHint(source, hint);
    if (hint && hint->getId() != HINT_VALUE_CHANGED_AFTER)
        return;
    if (!isThresholdDetectionActive() && !isAbt())
        setPercentages(kOffThreshold, kOffClear);
    writeDefaultValues(isAvailable());
    applyCorrections();
}
