/*
 * Keeps the seasons of a calendar as text ranges that follow one another without a gap, and edits
 * them so that they still cover the year. Insertion turns the "DD.MM" ends into day numbers of a
 * reference year, counted from 0, and back again. insertSeason gets its limits from
 * getInsertRange, then the callback leaves the chosen start in pendingStart, which is checked
 * against those limits before anything moves.
 */
#include "views/editors/SeasonTableData.h"

#include <algorithm>
#include <cstdlib>

#include "base/JalaliCalendar.h"
#include "base/UTCConvert.h"

namespace {

constexpr int kGregorianYear = 2000;
constexpr int kJalaliYear = 1379;

bool isTwoDigits(const char* s)
{
    return s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

} // namespace

SeasonTableData::SeasonTableData(bool gregorian)
    : m_gregorian(gregorian), m_wholeYear(gregorian ? "01.01 - 31.12" : "01.01 - 30.12")
{
    UTCConvert now(true);
    now.setToCurrentTime();
    activationTime = now.toHexString();
    seasons[0].range = m_wholeYear;
}

// emergencyScript, pendingStart and the calendar kind stay the target's own.
void SeasonTableData::assign(const SeasonTableData& other)
{
    selected = other.selected;
    count = other.count;
    activationTime = other.activationTime;
    calendarName = other.calendarName;
    std::copy(std::begin(other.seasons), std::end(other.seasons), std::begin(seasons));
}

bool SeasonTableData::usesDayTable(int index) const
{
    for (int s = 0; s < std::min(count, kMaxSeasons); ++s)
        for (int day : seasons[s].dayTables)
            if (day == index + 1)
                return true;
    return false;
}

void SeasonTableData::removeSeason(int index)
{
    if (index < 0 || index >= count)
        return;
    // The season before takes over the removed days: 01.01 - 31.03 and 01.04 - 31.12 become 01.01
    // - 31.12.
    if (index > 0)
        seasons[index - 1].range = joinRange(seasons[index - 1].range, seasons[index].range);
    else if (count > 1)
        // The next season takes over the start of the year, so that the
        // seasons still cover it.
        seasons[1].range = joinRange(seasons[0].range, seasons[1].range);
    std::move(seasons + index + 1, seasons + count, seasons + index);
    --count;
    seasons[count] = Season();
    selected = count > 0 ? std::max(index - 1, 0) : -1;
}

bool SeasonTableData::insertSeason(int after, const AskStart& ask)
{
    // An empty table gets one season for the whole year without asking.
    if (count <= 0 || after < 0) {
        seasons[0] = Season();
        seasons[0].range = m_wholeYear;
        count = 1;
        selected = 0;
        return true;
    }
    if (count >= kMaxSeasons || after >= count)
        return false;
    CString earliest, latest, proposal;
    if (!getInsertRange(after, earliest, latest, proposal))
        return false;
    if (!ask || !ask(*this, after))
        return false;
    int start = 0, low = 0, high = 0;
    parseDayMonth(earliest, low);
    parseDayMonth(latest, high);
    // A start outside the season would break the order of the seasons.
    if (!parseDayMonth(pendingStart, start) || start < low || start > high)
        return false;
    // Moving from the back keeps the overlapping slots intact, and the count check above left one
    // slot free. Splitting 01.01 - 31.12 at 01.07 gives 01.01 - 30.06 and 01.07 - 31.12; the new
    // season inherits the day tables of the old one.
    std::move_backward(seasons + after + 1, seasons + count, seasons + count + 1);
    Season& old = seasons[after];
    Season added = old;
    added.range = formatDayMonth(start) + " - " + old.range.Right(5);
    old.range = old.range.Left(5) + " - " + formatDayMonth(start - 1);
    seasons[after + 1] = added;
    ++count;
    selected = after + 1;
    return true;
}

bool SeasonTableData::getInsertRange(int index, CString& earliest, CString& latest, CString& proposal) const
{
    if (index < 0 || index >= count)
        return false;
    const CString& range = seasons[index].range;
    int first = 0, last = 0;
    // A season of one day cannot be split, because the earliest start is its second day.
    if (!parseDayMonth(range.Left(5), first) || !parseDayMonth(range.Right(5), last) || last <= first)
        return false;
    earliest = formatDayMonth(first + 1);
    latest = formatDayMonth(last);
    // A two-day season would halve to its own first day, so its last day is proposed instead. For
    // the whole Gregorian year the proposal is day 182, which is 01.07.
    proposal = first + 1 == last ? latest : formatDayMonth(first + (last - first) / 2);
    return true;
}

// month must be 1 to 12, as it is not checked here.
int SeasonTableData::monthLength(int month) const
{
    if (m_gregorian) {
        static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}; // 2000 is a leap year
        return kDays[month - 1];
    }
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return JalaliCalendar::isLeapYear(kJalaliYear) ? 30 : 29;
}

int SeasonTableData::daysInYear() const
{
    int days = 0;
    for (int m = 1; m <= 12; ++m)
        days += monthLength(m);
    return days;
}

// day is written only on success. The length is tested before any character is read; 01.03 in the
// Gregorian year gives 31 + 29 = 60.
bool SeasonTableData::parseDayMonth(const CString& text, int& day) const
{
    const char* s = text.GetString();
    if (text.GetLength() != 5 || s[2] != '.' || !isTwoDigits(s) || !isTwoDigits(s + 3))
        return false;
    const int d = (s[0] - '0') * 10 + (s[1] - '0');
    const int m = (s[3] - '0') * 10 + (s[4] - '0');
    if (m < 1 || m > 12 || d < 1 || d > monthLength(m))
        return false;
    day = d - 1;
    for (int i = 1; i < m; ++i)
        day += monthLength(i);
    return true;
}

CString SeasonTableData::formatDayMonth(int day) const
{
    // A day outside the year is pulled to its first or last day, which also keeps the loop below
    // within twelve months.
    day = std::clamp(day, 0, daysInYear() - 1);
    int month = 1;
    while (day >= monthLength(month)) {
        day -= monthLength(month);
        ++month;
    }
    CString text;
    text.Format("%02d.%02d", day + 1, month);
    return text;
}

CString SeasonTableData::joinRange(const CString& first, const CString& last)
{
    return first.Left(5) + " - " + last.Right(5);
}

COleDateTime SeasonTableData::referenceDate(int day) const
{
    const CString text = formatDayMonth(day);
    const int d = std::atoi(text.Left(2).GetString()), m = std::atoi(text.Mid(3, 2).GetString());
    return m_gregorian ? COleDateTime(kGregorianYear, m, d, 0, 0, 0) : JalaliCalendar(kJalaliYear, m, d, 0, 0, 0, -1).toOleDateTime();
}

// Going through the text lets parseDayMonth refuse a day the reference year lacks.
bool SeasonTableData::dayOfDate(int month, int dayOfMonth, int& day) const
{
    CString text;
    text.Format("%02d.%02d", dayOfMonth, month);
    return parseDayMonth(text, day);
}
