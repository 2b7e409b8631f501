/*
 * Turns one percentage of the primary current into a threshold and a clear threshold and writes
 * both to the monitors of the group. The percentages are the state the methods share: onPrepare
 * loads them, writeDefaultValues resets or fills them, and applyValueString takes them from the
 * edited text. They are stored through setPercentages before a threshold text is asked for. A
 * change of the second or third part leads back into writeDefaultValues.
 */
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

CurrentMonitorQJModel::CurrentMonitorQJModel(const ModelInfo& references, const CString& specification)
    : MissingBaseModel(references, specification, -1, -1, kPrintId, 1.0f)
{
    // A node with fewer than three parts leaves both pointers null; from H01 the threshold base
    // then comes from the base class and the digits multiplier is 1000.
    if (const ModelInfo* info = getModelInfo(); info && info->getPartCount() > 2) {
        m_secondReference = monitorParts::numberPart(info, 1);
        m_thirdReference = monitorParts::numberPart(info, 2);
    }
    addRangeSpec(&m_delayRange);
    if (isUnbalanced())
        addRangeSpec(&m_unbalanceRange);
}

CurrentMonitorQJModel::~CurrentMonitorQJModel() = default;

bool CurrentMonitorQJModel::isVersionH01Plus() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionH01Plus();
}

double CurrentMonitorQJModel::getUnitMultiplier() const
{
    return isVersionH01Plus() ? 1.0 : MissingBaseModel::getUnitMultiplier();
}

double CurrentMonitorQJModel::getDigitsMultiplier() const
{
    if (!isVersionH01Plus())
        return MissingBaseModel::getDigitsMultiplier();
    // Code 7 selects two digits after the point, any other three.
    return m_thirdReference && m_thirdReference->getValue64() == 7 ? 100.0 : 1000.0;
}

float CurrentMonitorQJModel::getThresholdBase() const
{
    if (!isVersionH01Plus() || !m_secondReference)
        return MissingBaseModel::getThresholdBase();
    // The part holds hundredths: 500 gives 5, and with code 7 the result is 5 * 100 / 1 = 500,
    // with another code 5000.
    const auto hundredths = static_cast<float>(static_cast<float>(m_secondReference->getValue64()) / 100.0f);
    return static_cast<float>(hundredths * getDigitsMultiplier() / getUnitMultiplier());
}

bool CurrentMonitorQJModel::evaluateAvailable() const
{
    if (!MissingBaseModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    // Unbalance also needs the object to be supported; without a helper it counts as unavailable.
    return !isUnbalanced() || (helper && helper->objects().isObjectSupported(getResourceName()));
}

void CurrentMonitorQJModel::onPrepare(bool /*flag*/)
{
    if (isUnbalanced()) {
        std::int64_t stored = 0;
        // The unbalance percentage is stored as such, so nothing is recomputed from amperes: a
        // stored 30 gives 30 and 27.
        if (getResourceName().Find("IMC") >= 0 && getModelInfo()) {
            const std::vector<MorivaPart*> parts =
                monitorParts::resolve(getModelInfo()->getDeviceDescription(), getResourceName(), {"Threshold2"});
            if (!parts.empty())
                stored = monitorParts::valueOf(monitorParts::number(parts[0]));
        }
        setPercentages(static_cast<int>(stored), static_cast<int>(stored) - kHysteresis);
    } else {
        recomputeThresholdPercent();
        setPercentages(getThresholdPercent(), getThresholdPercent() - kHysteresis);
    }
}

void CurrentMonitorQJModel::writeDefaultValues(bool force)
{
    if (!isPrepared() || !isBound())
        return;
    // The present percentage decides: 0 takes the default (120 and 117, or 30 and 27), -1 is
    // recomputed, another value stays. Without force both become 0.
    if (!force) {
        setPercentages(0, 0);
    } else if (getThresholdPercent() == 0) {
        const int percent = isUnbalanced() ? kUnbalanceDefault : kOvercurrentDefault;
        setPercentages(percent, percent - kHysteresis);
    } else if (getThresholdPercent() == -1) {
        recomputeThresholdPercent();
        setPercentages(getThresholdPercent(), getThresholdPercent() - kHysteresis);
    }
    if (isUnbalanced())
        for (const CString& name : monitorParts::objectNames(getModelInfo()))
            if (name.Find("IMC") >= 0)
                setObjectsState(name, force);
    MissingBaseModel::writeDefaultValues(force);
    // Runs last, so that the percentage set above also reaches the monitors' second thresholds,
    // which applyValueString writes.
    if (isUnbalanced())
        applyValueString(getValueString());
}

void CurrentMonitorQJModel::applyValueString(const CString& text)
{
    const DD_Helper* helper = getDDHelper();
    if (!isBound() || !helper)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const CString typed = monitorParts::fieldAt(fields, 2);
    const int percent = stringToInt(typed);
    // Must come before the threshold texts below, which read the stored percentages back. A typed
    // 120 gives a clear percentage of 117.
    setPercentages(percent, percent - kHysteresis);
    MonitorSettings settings;
    settings.delay = monitorParts::fieldAt(fields, 3);
    settings.threshold = thresholdText(getThresholdPercent());
    settings.clearThreshold = thresholdText(getClearPercent());
    settings.controlTableInput = "0";
    for (const CString& name : monitorParts::objectNames(getModelInfo())) {
        if (name.Find("IVG") >= 0)
            continue;
        const bool on = helper->objects().isObjectAvailable(name) && helper->objects().isObjectSupported(name);
        writeMonitor(name, on, settings);
        if (isUnbalanced()) {
            // A monitor that is unavailable or unsupported gets 0 instead of the typed percentage.
            const CString value = on ? typed : CString("0");
            writeDefaultValue(name + ".Threshold2.0", "NUM", value, value, false, CString());
        }
    }
}

bool CurrentMonitorQJModel::checkRules() const
{
    // A group that is unavailable or unbound has nothing to check and passes.
    if (!isAvailable() || !isBound())
        return true;
    const std::vector<CString> fields = valueText::split(getValueString());
    bool passes = m_delayRange.isValidText(monitorParts::fieldAt(fields, 3));
    if (isUnbalanced())
        passes = m_unbalanceRange.isValidText(monitorParts::fieldAt(fields, 2)) && passes;
    return passes;
}

void CurrentMonitorQJModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (modelRunHold::defer(this, source, hint))
        return;
    MissingBaseModel::updateWithHint(source, hint);
    const bool reference = source && (source == m_secondReference || source == m_thirdReference);
    // Both parts enter the threshold base, so the group is written again. A null hint counts as a
    // change, and an unavailable group goes to zero percent.
    if (reference && (!hint || hint->getId() == HINT_VALUE_CHANGED_AFTER))
        writeDefaultValues(isAvailable());
}
