/*
 * Translates between a repeating schedule, given as mode, interval and offset, and the six time
 * patterns a scheduler object stores. Edits run through timesFromSchedule into the meter values;
 * reading and printing go back through scheduleFromTimes, which infers the interval from how many
 * times are in use. The rhythm tables and the count tables therefore have to match. The
 * constructor binds the values and then calls onPrepare, which marks empty times as unused,
 * because the decoding compares against that mark.
 */
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

// Every N minutes or hours as the prefixes of the times, by interval.
struct Rhythm {
    // Minutes or hours between two runs, depending on the table. No table may hold two rhythms
    // with equally many prefixes, since the count is all that tells them apart on reading, and
    // none may exceed the six stored times.
    int interval;
    std::vector<const char*> prefixes;
};

// Each prefix is an open hour, FF, and a minute in hex: every 15 minutes gives 00, 0F, 1E and 2D
// for minutes 0, 15, 30 and 45. FFFF leaves the minute open as well.
const std::vector<Rhythm>& minuteRhythms()
{
    static const std::vector<Rhythm> rhythms = {
        {1, {"FFFF"}},
        {10, {"FF00", "FF0A", "FF14", "FF1E", "FF28", "FF32"}},
        {12, {"FF00", "FF0C", "FF18", "FF24", "FF30"}},
        {15, {"FF00", "FF0F", "FF1E", "FF2D"}},
        {20, {"FF00", "FF14", "FF28"}},
        {30, {"FF00", "FF1E"}},
    };
    return rhythms;
}

// Here the prefix is the hour alone, so every 6 hours gives 00, 06, 0C and 12 for 0, 6, 12 and 18
// o'clock.
const std::vector<Rhythm>& hourRhythms()
{
    static const std::vector<Rhythm> rhythms = {
        {1, {"FF"}},
        {4, {"00", "04", "08", "0C", "10", "14"}},
        {6, {"00", "06", "0C", "12"}},
        {8, {"00", "08", "10"}},
        {12, {"00", "0C"}},
    };
    return rhythms;
}

// Reads two hex digits as a number: "0A" gives 10.
int hexPair(const CString& text, int at)
{
    return stringToUInt16("0x" + text.Mid(at, 2)) & 0xFFFF;
}

} // namespace

MultiActionSchedulerModel::MultiActionSchedulerModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    // One spec for minutes and one for hours. The value lists repeat the intervals of the rhythm
    // tables, so a new interval has to be added in both places and in the counts of
    // scheduleFromTimes.
    for (const auto& [values, groups] :
         {std::pair {"1~10~12~15~20~30", "0|1|3|4|5"}, std::pair {"1~4~6~8~12", "0|1|2|3|4"}}) {
        m_groupSpecs.push_back(std::make_unique<GroupSpec>(values, groups));
        addGroupSpec(m_groupSpecs.back().get());
    }
    const ModelInfo* info = getModelInfo();
    // With no object or several, nothing is resolved and the object name stays empty.
    if (info && info->getObjectCount() == 1) {
        m_objectName = info->getObject(0)->getName();
        DeviceDescriptionBase* description = info->getDeviceDescription();
        m_script = timeParts::resolveNumber(description, m_objectName + ".Script.0");
        for (size_t i = 0; i < m_times.size(); ++i) {
            CString path;
            path.Format("%s.Time%u.0", m_objectName.GetString(), static_cast<unsigned>(i + 1));
            m_times[i] = timeParts::resolveText(description, path);
        }
    }
    onPrepare(false);
    getPrintShape().labelColumnCount = 1;
}

MultiActionSchedulerModel::~MultiActionSchedulerModel() = default;

std::array<CString, 6> MultiActionSchedulerModel::storedTimes() const
{
    std::array<CString, 6> times;
    for (size_t i = 0; i < times.size(); ++i)
        times[i] = timeParts::text(m_times[i]);
    return times;
}

// Modes 1, 2 and 3 are minutes, hours and once a day. An offset that is not eight digits gives an
// empty list, while an unknown mode or interval gives six unused times.
std::vector<CString> MultiActionSchedulerModel::timesFromSchedule(int mode, int interval, const CString& offset)
{
    if (offset.GetLength() != 8)
        return {};
    std::vector<CString> times(6, kUnused);
    // The tail is the part of the offset the prefix does not cover. Mode 1, interval 30 and offset
    // 00000500 give FF000500 and FF1E0500, second 5 of minutes 0 and 30.
    const auto fill = [&times](const std::vector<Rhythm>& rhythms, int n, const CString& tail) {
        for (const Rhythm& rhythm : rhythms)
            if (rhythm.interval == n)
                for (size_t i = 0; i < rhythm.prefixes.size(); ++i)
                    times[i] = CString(rhythm.prefixes[i]) + tail;
    };
    if (mode == 1)
        fill(minuteRhythms(), interval, offset.Mid(4));
    else if (mode == 2)
        fill(hourRhythms(), interval, offset.Mid(2));
    else if (mode == 3)
        times[0] = offset;
    return times;
}

// The inverse of timesFromSchedule. Used times have to stand at the front, as the first unused one
// ends the reading.
MultiActionSchedulerModel::Schedule MultiActionSchedulerModel::scheduleFromTimes(const std::array<CString, 6>& times)
{
    Schedule schedule;
    const CString& first = times[0];
    if (first == kUnused)
        return schedule;
    // A lone time tells its mode by its open parts: FFFF0500 is every minute at second 5, FF0A0000
    // every hour at minute 10 with offset 000A0000, and 06000000 once a day.
    if (times[1] == kUnused) {
        if (first.Find("FF") < 0) {
            schedule.mode = 3;
            schedule.offset = first;
        } else if (first.Left(4) == "FFFF") {
            schedule = {1, 1, "0000" + first.Mid(4)};
        } else {
            schedule = {2, 1, "00" + first.Mid(2)};
        }
        return schedule;
    }
    int walked = 0;
    bool minuteBased = false;
    bool hourBased = false;
    CString offset;
    // Each time overwrites the offset, which does no harm because the times of one rhythm share
    // their tail.
    for (; walked < 6 && times[static_cast<size_t>(walked)] != kUnused; ++walked) {
        const CString& time = times[static_cast<size_t>(walked)];
        if (time.GetLength() != 8)
            continue;
        if (time.Left(2) == "FF") {
            minuteBased = true;
            offset = "0000" + time.Mid(4);
        } else {
            hourBased = true;
            offset = "00" + time.Mid(2);
        }
    }
    // Indexed by the number of used times. FF000500, FF0F0500, FF1E0500 and FF2D0500 are four, so
    // the interval is 15 minutes; four hour-based times mean 6 hours. Five hour-based times fit no
    // rhythm and give 0.
    if (hourBased) {
        static constexpr int kByCount[] = {0, 1, 12, 8, 6, 0, 4};
        schedule = {2, walked <= 6 ? kByCount[walked] : 0, offset};
    } else if (minuteBased) {
        static constexpr int kByCount[] = {0, 1, 30, 20, 15, 12, 10};
        schedule = {1, kByCount[walked], offset};
    }
    return schedule;
}

CString MultiActionSchedulerModel::getValueString() const
{
    const Schedule schedule = scheduleFromTimes(storedTimes());
    CString text;
    text.Format("%i|%i|%i|%s", static_cast<int>(timeParts::number(m_script)), schedule.mode, schedule.interval,
                schedule.offset.GetString());
    return text;
}

CString MultiActionSchedulerModel::printText() const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    const int mode = stringToUInt16(fields[1]) & 0xFFFF;
    const CString interval = fields[2];
    const CString offset = fields[3];
    CString schedule = mode <= 3 ? getResourceText(15140 + static_cast<unsigned>(mode)) : CString();
    // Only these two texts take the interval; if formatting fails, the schedule is printed empty.
    if (mode == 1 || mode == 2) {
        CString formatted;
        schedule = textFormat::format(formatted, schedule, {interval}) ? formatted : CString();
    }
    CString text = getOneLineText() + "\n";
    text += "\t" + getResourceText(15133) + "\t" + schedule + "\n";
    if (mode > 0) {
        CString clock;
        // The offset holds hour, minute and second as hex pairs, so 000A0000 prints as 00:10:00.
        clock.Format("%.2d:%.2d:%.2d", hexPair(offset, 0), hexPair(offset, 2), hexPair(offset, 4));
        text += "\t" + getResourceText(15144) + "\t" + clock + "\n";
    }
    return text;
}

void MultiActionSchedulerModel::writeDefaultValues(bool enabled)
{
    if (!isBound())
        return;
    CString first = "FF0A0000";
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->versions().isVersionTAbove23()) {
        // Schedulers in pairs, each pair ten seconds after the one before.
        static constexpr const char* kByPair[] = {"FF0A0000", "FF0A0A00", "FF0A1400", "FF0A1E00"};
        // The name's last two characters are the scheduler number. Number 3 gives index (3 - 1) /
        // 2 = 1, ten seconds past minute 10. Outside 1 to 8 no default is written for the first
        // time, but the other five still get theirs.
        const int n = stringToInt(getResourceName().Right(2));
        first = n >= 1 && n <= 8 ? CString(kByPair[(n - 1) / 2]) : CString();
    }
    if (!first.IsEmpty())
        writeDefaultValue("Time1.0", "STRING", first, kUnused, enabled, getResourceName());
    for (int i = 2; i <= 6; ++i) {
        CString path;
        path.Format("Time%i.0", i);
        writeDefaultValue(path, "STRING", kUnused, kUnused, enabled, getResourceName());
    }
    setObjectsState(getResourceName(), enabled);
}

bool MultiActionSchedulerModel::evaluateAvailable() const
{
    if (!Res2ndGenModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->objects().isObjectSupported(m_objectName);
}

// The script number is written even when the offset is malformed; the list of times is then empty
// and the stored times stay as they were.
void MultiActionSchedulerModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    m_script->setValue64(static_cast<std::int64_t>(static_cast<std::uint32_t>(stringToLong(field(0)))));
    const std::vector<CString> times =
        timesFromSchedule(stringToUInt16(field(1)) & 0xFFFF, stringToLong(field(2)), field(3));
    for (size_t i = 0; i < times.size(); ++i)
        timeParts::setText(m_times[i], times[i]);
}

void MultiActionSchedulerModel::onPrepare(bool /*flag*/)
{
    if (!isBound())
        return;
    // An empty text would not match the unused mark and would be counted by scheduleFromTimes as a
    // time in use.
    for (MorivaVisibleString* time : m_times)
        if (time && time->getValue().IsEmpty())
            time->setValue(kUnused);
    // The script always follows from the object's name, so preparing replaces a number set through
    // applyValueString.
    m_script->setValue64(DD_Helper::getObjectIndex(m_objectName));
}
