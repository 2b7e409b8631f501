#include "viewmodelcat/resourcemodelbased/monitors/TemperatureMonitorModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

namespace {

// "Threshold", "Registered in", "Event Log".
constexpr unsigned kThresholdTextId = 14863;
constexpr unsigned kRegisteredTextId = 14884;
constexpr unsigned kEventLogTextId = 14730;

// The degree sign stays a code-page byte; the GUI edge converts it.
constexpr const char* kCelsius = "\xB0"
                                 "C";

CString printLine(const CString& label, const CString& value, const char* unit)
{
    CString line;
    line.Format("\t%s\t%s", label.GetString(), value.GetString());
    if (unit && *unit)
        line.AppendFormat(" %s", unit);
    return line + "\n";
}

} // namespace

TemperatureMonitorModel::TemperatureMonitorModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    addRangeSpec(&m_range);
    const std::vector<MorivaPart*> parts =
        monitorParts::resolve(getModelInfo() ? getModelInfo()->getDeviceDescription() : nullptr, getResourceName(),
                              {"PrimaryValue"});
    if (!parts.empty())
        m_primaryValue = monitorParts::number(parts[0]);
    watchElement("PRV01.MaximumCurrent.0", true);
    getPrintShape().labelColumnCount = 1;
}

TemperatureMonitorModel::~TemperatureMonitorModel() = default;

std::int64_t TemperatureMonitorModel::shown() const
{
    return monitorParts::valueOf(m_primaryValue) + kOffset;
}

CString TemperatureMonitorModel::getValueString() const
{
    if (!m_primaryValue)
        return CString();
    CString text;
    text.Format("%lld|0", static_cast<long long>(shown()));
    return text;
}

void TemperatureMonitorModel::applyValueString(const CString& text)
{
    if (!m_primaryValue)
        return;
    const std::vector<CString> fields = valueText::split(text);
    monitorParts::set(m_primaryValue, static_cast<std::int64_t>(stringToInt(monitorParts::fieldAt(fields, 0))) - kOffset);
}

void TemperatureMonitorModel::writeDefaultValues(bool force)
{
    setObjectsState(getResourceName(), force);
    const CString name = getResourceName();
    const char* on = name == "CMC01" ? "86" : name == "CMC02" ? "121" : nullptr;
    if (on)
        writeDefaultValue(name + ".PrimaryValue.0", "NUM", on, "65535", force, CString());
}

bool TemperatureMonitorModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionP08() && helper->configuration().isMaximumCurrentCode16();
}

bool TemperatureMonitorModel::checkRules() const
{
    if (!isAvailable())
        return true;
    return m_primaryValue && m_range.isInRange(static_cast<int>(shown()));
}

CString TemperatureMonitorModel::printText() const
{
    CString value;
    value.Format("%lld", static_cast<long long>(shown()));
    CString text = getTitleText() + "\n";
    if (m_primaryValue)
        text += printLine(getResourceText(kThresholdTextId), value, kCelsius);
    text += printLine(getResourceText(kRegisteredTextId), getResourceText(kEventLogTextId), nullptr);
    return text;
}
