#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorGroup.h"

#include <algorithm>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::number;
using monitorParts::text;
using monitorParts::valueOf;

namespace {

// The "Primary" word of the threshold lines.
constexpr unsigned kPrimaryTextId = 15334;

MorivaAttribute* resolveAttribute(DeviceDescriptionBase* description, const CString& reference)
{
    ModelInfo info(description);
    return info.setReferences(reference, false, false) && info.getAttributeCount() > 0 ? info.getAttribute(0)
                                                                                         : nullptr;
}

} // namespace

void VoltageMonitorGroup::bind(const ModelInfo& info, bool monitorsOnly)
{
    DeviceDescriptionBase* description = info.getDeviceDescription();
    for (const CString& name : monitorParts::objectNames(&info)) {
        const CString code = name.Left(3);
        if (code == "IMC") {
            const std::vector<MorivaPart*> parts = monitorParts::resolve(
                description, name,
                {"IdString", "Threshold", "ActivationDelay", "ControlTableInput", "ControlSignal", "LogDestination",
                 "ClearThreshold", "ThresholdScaled", "ClearThresholdScaled"});
            if (parts.empty())
                continue;
            monitors.push_back({name, text(parts[0]), number(parts[1]), number(parts[2]), number(parts[3]),
                                text(parts[4]), number(parts[5]), number(parts[6]), number(parts[7]),
                                number(parts[8])});
        } else if (monitorsOnly) {
            continue;
        } else if (code == "DEL") {
            eventLogs.push_back({name, resolveAttribute(description, name + ".CaptureObjectList")});
        } else if (code == "EVL") {
            ModelInfo log(description);
            if (log.setReferences(name + ".SnapshotFormat.0!" + name + ".CaptureObjectList", false, false) &&
                log.getPartCount() > 0 && log.getAttributeCount() > 0) {
                snapshotFormat = number(log.getPart(0));
                eventLogCaptureList = log.getAttribute(0);
            }
        } else if (code == "PRV") {
            const std::vector<MorivaPart*> parts = monitorParts::resolve(description, name, {"InstantaneousScaler"});
            if (!parts.empty())
                instantaneousScaler = number(parts[0]);
        } else {
            const std::vector<MorivaPart*> parts =
                monitorParts::resolve(description, name, {"UnitScaler", "PostPointDigits"});
            if (!parts.empty()) {
                unitScaler = number(parts[0]);
                postPointDigits = number(parts[1]);
            }
        }
    }
}

void VoltageMonitorGroup::reconcileScaledThresholds(const DD_Helper& helper, int exponent) const
{
    for (const Monitor& m : monitors) {
        const bool available = helper.objects().isObjectAvailable(m.name);
        const std::int64_t plain = valueOf(m.threshold);
        const auto scaledOf = [&](const MorivaNumValue* part) {
            return available ? monitorThreshold::toScaled(static_cast<double>(valueOf(part)), exponent, true) : 0;
        };
        const auto plainOf = [&](const MorivaNumValue* part) {
            return available ? monitorThreshold::fromScaled(static_cast<double>(valueOf(part)), exponent) : 0;
        };
        if (plain == 0) {
            monitorParts::set(m.threshold, static_cast<std::int64_t>(plainOf(m.thresholdScaled)));
            monitorParts::set(m.clearThreshold, static_cast<std::int64_t>(plainOf(m.clearThresholdScaled)));
        } else if (valueOf(m.thresholdScaled) == 0) {
            monitorParts::set(m.thresholdScaled, static_cast<std::int64_t>(scaledOf(m.threshold)));
            monitorParts::set(m.clearThresholdScaled, static_cast<std::int64_t>(scaledOf(m.clearThreshold)));
        }
    }
}

CString VoltageMonitorGroup::getSnapshotCaptureText(Res2ndGenModel& model, const CString& suffix) const
{
    DD_Helper* helper = model.getDDHelper();
    if (!snapshotFormat || !helper)
        return CString();
    CString entries;
    if (snapshotFormat->getValue64() == 0)
        for (const CString& name : splitSkippingEmpty(model.getSpecValue("INSTANTANEOUS"), ','))
            if (helper->objects().isObjectSupported(name) && helper->objects().isObjectAvailable(name))
                entries += name + "-2,";
    const CString extremes = "ETR" + suffix;
    if (model.getSpecValue("EXTREMA").Find(extremes) >= 0) {
        if (!helper->objects().isObjectAvailable(extremes))
            helper->activation().setObjectsActive(extremes);
        entries += extremes + "-2,";
    }
    return entries;
}

void VoltageMonitorGroup::syncEventLogCaptureLists(Res2ndGenModel& model, bool lineToLineStart) const
{
    DD_Helper* helper = model.getDDHelper();
    if (!helper)
        return;
    MorivaArray* eventLog = arrayOf(eventLogCaptureList);
    const size_t pairs = std::min(monitors.size(), eventLogs.size());
    for (size_t i = 0; i < pairs; ++i) {
        const CString& log = eventLogs[i].name;
        if (log.GetLength() != 5)
            continue;
        CString extremes = log;
        extremes.Replace("DEL", "ETR");
        const CString snapshot = getSnapshotCaptureText(model, log.Right(2));
        CString entries;
        if ((lineToLineStart && !helper->objects().isObjectAvailable(log)) ||
            helper->designation().hasExtPowerQuality())
            entries = "CLK01-2,";
        const Monitor& m = monitors[i];
        if (helper->objects().isObjectSupported(log) && helper->objects().isObjectAvailable(m.name) &&
            valueOf(m.logDestination) != 0) {
            model.setObjectsState(log + "," + extremes, true);
            if (eventLog)
                entries += log + "-29," + log + "-30," + getArrayText(eventLog) + snapshot;
        } else {
            model.setObjectsState(log + "," + extremes, false);
        }
        if (MorivaArray* array = arrayOf(eventLogs[i].captureList))
            setCaptureListText(array, entries);
    }
}

CString VoltageMonitorGroup::getArrayText(MorivaArray* array)
{
    CString entries;
    for (int i = 0; array && i < array->getValueCount(); ++i)
        if (const auto* element = dynamic_cast<const MorivaVisibleString*>(array->getElement(i)))
            entries += element->getValue() + ",";
    return entries;
}

MorivaArray* VoltageMonitorGroup::arrayOf(const MorivaAttribute* attribute)
{
    return attribute ? dynamic_cast<MorivaArray*>(attribute->getValuePart()) : nullptr;
}

bool VoltageMonitorGroup::setCaptureListText(MorivaArray* array, const CString& text)
{
    return Res2ndGenModel::replaceCaptureList(array, splitSkippingEmpty(text, ','));
}

CString VoltageMonitorGroup::formatLogLine(const Res2ndGenModel& model, std::int64_t logDestination)
{
    constexpr unsigned kRegisteredTextId = 14884;
    constexpr unsigned kEventLogTextId = 14730;
    constexpr unsigned kDedicatedLogTextId = 14885;
    CString line;
    line.Format("\t%s\t%s\n", model.getResourceText(kRegisteredTextId).GetString(),
                model.getResourceText(logDestination == 0 ? kEventLogTextId : kDedicatedLogTextId).GetString());
    return line;
}

CString VoltageMonitorGroup::formatThresholdLine(const Res2ndGenModel& model, const CString& label, double percent,
                                                 double nominal)
{
    const DD_Helper* helper = model.getDDHelper();
    const double secondary = nominal * percent / 100.0;
    CString percentText;
    CString secondaryText;
    percentText.Format("%.1f", percent);
    secondaryText.Format("%.2f", secondary);
    CString line;
    if (helper && helper->designation().isDesignationChar32P()) {
        CString primaryText;
        primaryText.Format("%.2f", helper->parameters().getVoltageRatio() * secondary);
        line.Format("\t%s\t%s%s (%sV    %s: %sV)\n", label.GetString(), percentText.GetString(), "%",
                    secondaryText.GetString(), model.getResourceText(kPrimaryTextId).GetString(),
                    primaryText.GetString());
    } else {
        line.Format("\t%s\t%s%s (%sV)\n", label.GetString(), percentText.GetString(), "%", secondaryText.GetString());
    }
    return line;
}
