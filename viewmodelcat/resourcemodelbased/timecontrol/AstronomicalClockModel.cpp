#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

// The ranges by index: the first seven are registered for the view, the
// last two check the stored coordinates.
enum Range : int {
    LatitudeDegrees,
    LongitudeDegrees,
    TimeZone,
    RandomTime,
    Offset,
    TimeoutOn,
    TimeoutOff,
    Latitude,
    Longitude
};
constexpr const char* kRanges[] = {
    "REAL=-90.000;90.000", "REAL=-180.000;180.000", "INT=-720;720", "INT=0;10", "INT=-480;480", "INT=1;1440", "INT=0;0",
    "INT=-90000;90000",    "INT=-180000;180000"};
constexpr int kRegisteredRanges = 7;

std::int64_t minutesOf(const MorivaNumValue* seconds)
{
    return timeParts::number(seconds) / 60;
}

} // namespace

AstronomicalClockModel::AstronomicalClockModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    for (const char* spec : kRanges)
        m_ranges.push_back(std::make_unique<RangeSpec>(spec));
    if (const ModelInfo* info = getModelInfo())
        for (int i = 0; i < info->getObjectCount(); ++i)
            bind(info->getObject(i)->getName());
    m_returnToNormalEnabled = timeParts::number(m_controls[0].timeout) != 0;
    for (int i = 0; i < kRegisteredRanges; ++i)
        addRangeSpec(m_ranges[static_cast<size_t>(i)].get());
    watchMeterConfiguration(1);
    getPrintShape().labelColumnCount = 2;
}

AstronomicalClockModel::~AstronomicalClockModel() = default;

void AstronomicalClockModel::bind(const CString& name)
{
    DeviceDescriptionBase* description = getModelInfo()->getDeviceDescription();
    const auto number = [description, &name](const char* attribute) {
        return timeParts::resolveNumber(description, name + "." + attribute + ".0");
    };
    const int index = DD_Helper::getObjectIndex(name);
    if (name.Find("ASC") >= 0) {
        m_locationName = name;
        m_latitude = number("Latitude");
        m_longitude = number("Longitude");
    } else if (name.Find("ASS") >= 0 && (index == 1 || index == 2)) {
        Signal& signal = m_signals[static_cast<size_t>(index - 1)];
        signal = {name, number("AstroSignalEnabled"), number("MaxRandomTime"), number("OffsetSunrise"),
                  number("OffsetSunset")};
    } else if (name.Find("CSC") >= 0 && (index == 1 || index == 2)) {
        m_controls[static_cast<size_t>(index - 1)] = {name, number("ReturnToNormalTimeout")};
    } else if (name.Find("CLK") >= 0) {
        m_clockName = name;
        m_timeZone = number("Deviation");
    }
}

CString AstronomicalClockModel::getValueString() const
{
    std::vector<CString> fields;
    const auto add = [&fields](std::int64_t value) {
        fields.push_back(int32ToString(static_cast<std::int32_t>(value)));
    };
    add(timeParts::number(m_latitude));
    add(timeParts::number(m_longitude));
    add(timeParts::number(m_timeZone));
    for (const Signal& signal : m_signals) {
        add(timeParts::number(signal.enabled));
        add(minutesOf(signal.randomTime));
        add(timeParts::number(signal.sunrise));
        add(timeParts::number(signal.sunset));
    }
    add(minutesOf(m_controls[0].timeout));
    add(m_returnToNormalEnabled ? 1 : 0);
    return valueText::join(fields);
}

void AstronomicalClockModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) -> std::int64_t { return i < fields.size() ? stringToInt(fields[i]) : 0; };
    timeParts::setNumber(m_latitude, field(0));
    timeParts::setNumber(m_longitude, field(1));
    timeParts::setNumber(m_timeZone, field(2));
    DD_Helper* helper = getDDHelper();
    for (size_t i = 0; i < m_signals.size(); ++i) {
        const Signal& signal = m_signals[i];
        const size_t at = 3 + 4 * i;
        const bool on = field(at) != 0;
        if (helper && !signal.name.IsEmpty()) {
            if (on)
                helper->activation().setObjectsActive(signal.name);
            else
                helper->activation().setObjectsInactive(signal.name);
        }
        timeParts::setNumber(signal.enabled, on ? 1 : 0);
        timeParts::setNumber(signal.randomTime, field(at + 1) * 60);
        timeParts::setNumber(signal.sunrise, field(at + 2));
        timeParts::setNumber(signal.sunset, field(at + 3));
    }
    for (const ControlSignal& control : m_controls)
        timeParts::setNumber(control.timeout, field(11) * 60);
    m_returnToNormalEnabled = field(12) != 0;
    alignObjects();
}

void AstronomicalClockModel::alignObjects()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    for (const Signal& signal : m_signals)
        if (timeParts::number(signal.enabled) == 0 && !signal.name.IsEmpty() &&
            helper->objects().isObjectAvailable(signal.name))
            helper->activation().setObjectsInactive(signal.name);
    timeParts::setNumber(m_controls[1].timeout, timeParts::number(m_controls[0].timeout));
}

void AstronomicalClockModel::onPrepare(bool /*flag*/)
{
    if (!isAvailable())
        m_returnToNormalEnabled = false;
    alignObjects();
}

void AstronomicalClockModel::writeDefaultValues(bool enabled)
{
    DD_Helper* helper = getDDHelper();
    if (enabled) {
        if (helper && !m_locationName.IsEmpty())
            helper->activation().setObjectsActive(m_locationName);
        return;
    }
    if (helper)
        for (const CString& name :
             {m_locationName, m_signals[0].name, m_signals[1].name, m_controls[0].name, m_controls[1].name})
            if (!name.IsEmpty())
                helper->activation().setObjectsInactive(name);
    for (MorivaNumValue* part : {m_latitude, m_longitude})
        timeParts::setNumber(part, 0);
    for (const Signal& signal : m_signals)
        for (MorivaNumValue* part : {signal.enabled, signal.randomTime, signal.sunrise, signal.sunset})
            timeParts::setNumber(part, 0);
    for (const ControlSignal& control : m_controls)
        timeParts::setNumber(control.timeout, 0);
    m_returnToNormalEnabled = false;
}

bool AstronomicalClockModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->designation().isDesignationChar36L();
}

bool AstronomicalClockModel::inRange(int spec, std::int64_t value) const
{
    return m_ranges[static_cast<size_t>(spec)]->isInRange(static_cast<std::int32_t>(value)) && value >= INT32_MIN &&
           value <= INT32_MAX;
}

bool AstronomicalClockModel::checkRules() const
{
    if (!isAvailable())
        return true;
    bool valid = Res2ndGenModel::checkRules() && inRange(Latitude, timeParts::number(m_latitude)) &&
                 inRange(Longitude, timeParts::number(m_longitude)) && inRange(TimeZone, timeParts::number(m_timeZone));
    for (const Signal& signal : m_signals)
        if (timeParts::number(signal.enabled) != 0)
            valid = valid && inRange(RandomTime, minutesOf(signal.randomTime)) &&
                    inRange(Offset, timeParts::number(signal.sunrise)) &&
                    inRange(Offset, timeParts::number(signal.sunset));
    // Both control signals keep the first one's timeout.
    const std::int64_t timeout = minutesOf(m_controls[0].timeout);
    return valid && inRange(m_returnToNormalEnabled ? TimeoutOn : TimeoutOff, timeout);
}

void AstronomicalClockModel::detailLine(CString& text, int level, unsigned label, const CString& value,
                                        const CString& unit) const
{
    text += CString('\t', level) + getResourceText(label) + CString('\t', 3 - level) + value;
    if (!unit.IsEmpty())
        text += " " + unit;
    text += "\n";
}

CString AstronomicalClockModel::signalLines(int number) const
{
    const Signal& signal = m_signals[static_cast<size_t>(number - 1)];
    CString text;
    CString suffix;
    if (timeParts::number(signal.enabled) == 0) {
        suffix.Format(" %i \t\t", number);
        return "\t" + getResourceText(15293) + suffix + getResourceText(14781) + "\n";
    }
    suffix.Format(" %i\n", number);
    text = "\t" + getResourceText(15293) + suffix;
    const CString minutes = getResourceText(15292);
    const auto value = [](std::int64_t v) { return int32ToString(static_cast<std::int32_t>(v)); };
    detailLine(text, 2, 15294, value(minutesOf(signal.randomTime)), minutes);
    detailLine(text, 2, 15295, value(timeParts::number(signal.sunrise)), minutes);
    detailLine(text, 2, 15296, value(timeParts::number(signal.sunset)), minutes);
    return text;
}

CString AstronomicalClockModel::printText() const
{
    CString text = getTitleText() + "\n";
    const auto degrees = [](const MorivaNumValue* part) {
        CString out;
        out.Format("%.3f", static_cast<double>(timeParts::number(part)) / 1000.0);
        return out;
    };
    detailLine(text, 1, 15299, CString(), CString());
    detailLine(text, 2, 15289, degrees(m_latitude), "\xB0");
    detailLine(text, 2, 15290, degrees(m_longitude), "\xB0");
    const CString zone = int32ToString(static_cast<std::int32_t>(timeParts::number(m_timeZone)));
    detailLine(text, 2, 15291, zone, getResourceText(15292));
    text += signalLines(1) + signalLines(2);
    const std::int64_t timeout = timeParts::number(m_controls[0].timeout);
    if (timeout != 0) {
        text += "\t" + getResourceText(15297) + "\n";
        const CString minutes = int32ToString(static_cast<std::int32_t>(timeout / 60));
        detailLine(text, 2, 15298, minutes, getResourceText(15292));
    } else {
        text += "\t" + getResourceText(15297) + "\t\t" + getResourceText(14781) + "\n";
    }
    return text;
}
