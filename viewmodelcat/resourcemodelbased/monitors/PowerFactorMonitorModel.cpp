#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"

#include <cinttypes>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorThresholds.h"

using monitorParts::valueOf;

namespace {

// "Power Factor Monitor", "Registered in", "dedicated Event Log with
// Snapshot", "Event Log".
constexpr unsigned kTitleTextId = 2633;
constexpr unsigned kRegisteredTextId = 14884;
constexpr unsigned kDedicatedTextId = 14885;
constexpr unsigned kEventLogTextId = 14730;

CString replacePrefix(const CString& text, const char* prefix, const CString& replacement)
{
    const int length = static_cast<int>(std::char_traits<char>::length(prefix));
    return text.Left(length) == prefix ? replacement + " " + text.Mid(length) : text;
}

} // namespace

PowerFactorMonitorModel::PowerFactorMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const CString& name : monitorParts::objectNames(getModelInfo())) {
        if (name.Find("PMC") >= 0)
            m_monitor = name;
        else if (name.Find("PMT") >= 0)
            m_trigger = name;
        else if (name.Find("PFC") >= 0)
            m_configuration = name;
    }
    if (!m_trigger.IsEmpty())
        setResourceName(m_trigger);
    DeviceDescriptionBase* description = getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr;
    const std::vector<MorivaPart*> parts =
        monitorParts::resolve(description, m_monitor, {"ControlSignal", "PrimaryValue", "PrimaryValue1000"});
    if (!parts.empty()) {
        m_controlSignal = monitorParts::text(parts[0]);
        m_primaryValue = monitorParts::number(parts[1]);
        m_thousandths = monitorParts::number(parts[2]);
    }
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyPQR()) {
        const std::vector<MorivaPart*> log = monitorParts::resolve(description, m_trigger, {"LogDestination"});
        if (!log.empty())
            m_logDestination = monitorParts::number(log[0]);
    }
    if (m_controlSignal)
        addVisibleString(m_controlSignal, false);
    watchDynamicName(m_trigger);
    watchMeterConfiguration(1);
}

PowerFactorMonitorModel::~PowerFactorMonitorModel() = default;

CString PowerFactorMonitorModel::getValueString() const
{
    const DD_Helper* helper = getDDHelper();
    if (!m_primaryValue || !helper)
        return CString();
    CString text;
    text.Format("%s|%i|%i|%" PRIu64, monitorParts::textOf(m_controlSignal).GetString(),
                static_cast<std::int32_t>(m_primaryValue->getValue64()),
                helper->activation().getDynamicNameEField(m_trigger),
                m_logDestination ? static_cast<std::uint64_t>(m_logDestination->getValue64()) : 0);
    return text;
}

void PowerFactorMonitorModel::applyValueString(const CString& text)
{
    DD_Helper* helper = getDDHelper();
    if (!m_primaryValue || !helper)
        return;
    const std::vector<CString> fields = valueText::split(text);
    monitorParts::set(m_controlSignal, monitorParts::fieldAt(fields, 0));
    const std::uint64_t primary = stringToUInt64(monitorParts::fieldAt(fields, 1));
    monitorParts::set(m_primaryValue, static_cast<std::int64_t>(primary));
    const int rate = stringToInt(monitorParts::fieldAt(fields, 2));
    if (m_logDestination)
        monitorParts::set(m_logDestination, stringToInt(monitorParts::fieldAt(fields, 3)));
    monitorParts::set(m_thousandths, monitorThreshold::rounded(static_cast<double>(primary) / kThousandth));
    helper->activation().setDynamicNameEField(m_monitor, rate);
    helper->activation().setDynamicNameEField(m_trigger, rate);
}

void PowerFactorMonitorModel::writeDefaultValues(bool force)
{
    if (m_monitor.IsEmpty())
        return;
    const DD_Helper* helper = getDDHelper();
    writeDefaultValue(m_monitor + ".MonitoredValue.0", "REFERENCE", "PFR02-2", "", force, CString());
    writeDefaultValue(m_monitor + ".ControlSignal.0", "REFERENCE", "ALW01", "NTU01", force, CString());
    writeDefaultValue(m_monitor + ".PrimaryValue.0", "NUM", "65537", "0", force, CString());
    writeDefaultValue(m_monitor + ".PrimaryScaler.0", "NUM", "0", "0", force, CString());
    writeDefaultValue(m_monitor + ".ControlTableInput.0", "NUM", "0", "0", force, CString());
    setObjectsState(m_trigger, force);
    setObjectsState(m_monitor, force);
    writeDefaultValue(m_trigger + ".IdString.0", "IDSTRING", "", "", force, CString());
    if (helper && helper->isFamilyPQR())
        writeDefaultValue(m_trigger + ".LogDestination.0", "NUM", "0", "0", force, CString());
    writeDefaultValue(m_monitor + ".IdString.0", "IDSTRING", "", "", force, CString());
}

bool PowerFactorMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return Res2ndGenModel::evaluateAvailable() && helper && helper->hasPowerFactor() &&
           !helper->designation().isVariantLetterT() &&
           (m_configuration.IsEmpty() || helper->objects().isObjectAvailable(m_configuration));
}

bool PowerFactorMonitorModel::isAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return evaluateAvailable() && helper->objects().isObjectAvailable(m_trigger);
}

bool PowerFactorMonitorModel::isValid() const
{
    return !isAvailable() || Res2ndGenModel::isValid();
}

CString PowerFactorMonitorModel::printText() const
{
    CString text = replacePrefix(Res2ndGenModel::printText(), "PF", getResourceText(kTitleTextId));
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyPQR() && m_logDestination)
        text.AppendFormat("\n\t%s: %s", getResourceText(kRegisteredTextId).GetString(),
                          getResourceText(m_logDestination->getValue64() != 0 ? kDedicatedTextId : kEventLogTextId)
                              .GetString());
    return text;
}

CString PowerFactorMonitorModel::getOneLineText() const
{
    return replacePrefix(Res2ndGenModel::getOneLineText(), "PFM", getResourceText(kTitleTextId));
}

void PowerFactorMonitorModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->isClassicFamily() || !m_primaryValue || !m_thousandths)
        return;
    const std::int64_t thousandths = m_thousandths->getValue64();
    if (thousandths != 0)
        monitorParts::set(m_primaryValue, monitorThreshold::rounded(static_cast<double>(thousandths) * kThousandth));
    else
        monitorParts::set(m_thousandths,
                          monitorThreshold::rounded(static_cast<double>(
                                                        static_cast<std::uint64_t>(m_primaryValue->getValue64())) /
                                                    kThousandth));
}
