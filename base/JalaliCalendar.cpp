/*
 * Converts between Jalali dates and the platform's time types by counting days from a common
 * epoch. Incoming times become a day count, and addDays() walks that many days from the epoch;
 * outgoing ones take dayNumber() and add it to the epoch in the target type. Leap years come from
 * one counting formula, which both month lengths and day numbers use, so the two directions agree.
 * The setters and steps keep the day within its month through clampDay() or their own checks,
 * while the constructor takes its numbers unchecked.
 */
#include "base/JalaliCalendar.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

const char* const kMonthNames[24] = {
    "Farvardin",   "Ordibehesht", "Khordad",     "Tir",         "Amordad",     "Shahrivar",
    "Mehr",        "Aban",        "Azar",        "Dey",         "Bahman",      "Esfand",
    " Farvardin ", "Ordibehesht", "  Khordad  ", "    Tir    ", "  Amordad  ", " Shahrivar ",
    "   Mehr    ", "   Aban    ", "   Azar    ", "   Dey     ", "  Bahman   ", "  Esfand   ",
};

const char* const kDayNames[14] = {
    "Shanbe'",       "YekShanbe'",    "DoShanbe'",     "SeShanbe'",     "ChaharShanbe'",
    "PanjShanbe'",   "Jom'e",         "   Shanbe'   ", " YekShanbe'  ", "  DoShanbe'  ",
    "  SeShanbe'  ", "ChaharShanbe'", " PanjShanbe' ", "    Jom'e    ",
};

// Two OLE dates this close count as the same instant.
constexpr double kHalfSecond = 1.0 / 172800.0;

// Beyond every date the calendar can step to; keeps casts of wild doubles
// defined.
constexpr double kMaxDaySteps = 1.0e7;

// The epoch as a plain calendar day, with no time zone, for subtracting from another calendar day.
constexpr std::chrono::sys_days kEpochDay{std::chrono::year{1996} / std::chrono::March / 20};

// Integer division in C++ rounds toward zero, but leapCount needs rounding down. For year 1209 the
// dividend is -1, which must give -1 and not 0; otherwise the step to 0 at leap year 1210 would be
// lost.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Leap years are the years where this count steps up.
std::int64_t leapCount(std::int64_t year)
{
    // The count rises by 8 in every 33 years. For 1374 it is 1319 / 33 = 39 and for 1375 it is
    // 1327 / 33 = 40, so 1375 is a leap year; 1376 gives 1335 / 33 = 40 again and is not.
    return floorDiv(8 * year - 9673, 33);
}

DATE oleDateOf(int year, int month, int day)
{
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    DATE date = 0.0;
    SystemTimeToVariantTime(&st, &date);
    return date;
}

// Throws when the platform cannot convert the date, and so does each constructor, which calls this
// for both limits. The -1 for daylight saving lets the platform decide whether it applies on that
// day.
__time64_t localMidnight(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_isdst = -1;
    const __time64_t seconds = _mktime64(&t);
    if (seconds == -1)
        throw CHResultException(E_INVALIDARG);
    return seconds;
}

} // namespace

JalaliCalendar::JalaliCalendar() : JalaliCalendar(kFirstYear, 1, 1, 0, 0, 0, -1) {}

JalaliCalendar::JalaliCalendar(int year, int month, int day, int hour, int minute, int second, int extra)
    : m_year(year), m_month(month - 1), m_day(day - 1), m_hour(hour), m_minute(minute), m_second(second),
      m_extra(extra)
{
    for (const char* name : kMonthNames)
        m_monthNames.Add(name);
    for (const char* name : kDayNames)
        m_dayNames.Add(name);
    m_epochOle = oleDateOf(1996, 3, 20);
    m_maxOle = oleDateOf(9999, 1, 18);
    m_epochSeconds = localMidnight(1996, 3, 20);
    m_maxSeconds = localMidnight(2038, 1, 18);
}

bool JalaliCalendar::isLeapYear(int year)
{
    return leapCount(year) != leapCount(static_cast<std::int64_t>(year) - 1);
}

// Months 0 to 5 have 31 days, 6 to 10 have 30, and the last has 29 or 30.
int JalaliCalendar::monthLength(int monthIndex, int year)
{
    if (monthIndex < 6)
        return 31;
    if (monthIndex < 11)
        return 30;
    return isLeapYear(year) ? 30 : 29;
}

int JalaliCalendar::daysInMonth() const
{
    return monthLength(m_month, m_year);
}

std::int64_t JalaliCalendar::dayNumber() const
{
    std::int64_t days = m_day;
    // For 1 Aban the index is 7: 31 * 6 + 30 * 1 = 216 days come before it.
    if (m_month > 0)
        days += 31LL * std::min(m_month, 6) + 30LL * std::max(m_month - 6, 0);
    if (m_year > kFirstYear) {
        const std::int64_t years = static_cast<std::int64_t>(m_year) - kFirstYear;
        // Counts the leap days of the finished years only; a leap day of the current year is its
        // last day and needs no correction. For 1 Farvardin 1376: 365 * 1 + 40 - 39 = 366, as 1375
        // was a leap year.
        days += 365 * years + leapCount(m_year - 1) - leapCount(kFirstYear - 1);
    }
    return days;
}

int JalaliCalendar::dayOfWeek() const
{
    // Day 0 was a Wednesday, the fifth day of the week counted from Saturday.
    std::int64_t index = (dayNumber() + 4) % 7;
    // The remainder is negative for day numbers below -4, which unchecked constructor values can
    // give. Day -5 yields -1, then 6, and so weekday 7.
    if (index < 0)
        index += 7;
    return static_cast<int>(index) + 1;
}

CString JalaliCalendar::monthName() const
{
    return monthName(m_month + 1);
}

CString JalaliCalendar::paddedMonthName() const
{
    if (m_month < 0 || m_month > 11)
        return CString();
    return m_monthNames.GetAt(m_month + 12);
}

CString JalaliCalendar::monthName(int month) const
{
    if (month < 1 || month > 12)
        return CString();
    return m_monthNames.GetAt(month - 1);
}

CString JalaliCalendar::dayName() const
{
    return m_dayNames.GetAt(dayOfWeek() - 1);
}

CString JalaliCalendar::paddedDayName() const
{
    // Weekdays 1 to 7 map to entries 7 to 13, the padded half of the list.
    return m_dayNames.GetAt(dayOfWeek() + 6);
}

CString JalaliCalendar::dayName(int dayOfWeek) const
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return CString();
    return m_dayNames.GetAt(dayOfWeek - 1);
}

CString JalaliCalendar::toText() const
{
    CString text;
    text.Format("%.4i%.2i%.2i", m_year, m_month + 1, m_day + 1);
    return text;
}

CString JalaliCalendar::format(const char* pattern) const
{
    std::tm t{};
    t.tm_sec = m_second;
    t.tm_min = m_minute;
    t.tm_hour = m_hour;
    t.tm_mday = m_day + 1;
    t.tm_mon = m_month;
    // strftime adds the 1900 back, so %Y prints the Jalali year: 1379 is stored as -521.
    t.tm_year = m_year - 1900;
    t.tm_isdst = 0;
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, pattern ? pattern : "", &t);
    // strftime returns 0 when the text does not fit the buffer and leaves the content undefined,
    // so the length decides and not a terminator.
    return CString(buffer, static_cast<int>(n));
}

// Pulls the day back after a change of month or year. 31 Shahrivar moved on by a month becomes 30
// Mehr, and 30 Esfand 1375 moved on by a year becomes 29 Esfand 1376.
void JalaliCalendar::clampDay()
{
    if (m_month > 5 && m_day >= 30)
        m_day = 29;
    if (m_month == 11 && !isLeapYear(m_year) && m_day > 28)
        m_day = 28;
}

bool JalaliCalendar::setYear(int year)
{
    if (year < kFirstYear || year > kLastYear)
        return false;
    m_year = year;
    clampDay();
    m_extra = -1;
    return true;
}

bool JalaliCalendar::setMonth(int month)
{
    if (month < 1 || month > 12)
        return false;
    m_month = month - 1;
    clampDay();
    m_extra = -1;
    return true;
}

// Checked against the month and year currently held, so a caller setting a whole date must set
// those first: 31 is refused while the month is still Mehr.
bool JalaliCalendar::setDay(int day)
{
    if (day < 1 || day > 31)
        return false;
    if (day == 30 && m_month == 11 && !isLeapYear(m_year))
        return false;
    if (day == 31 && m_month > 5)
        return false;
    m_day = day - 1;
    m_extra = -1;
    return true;
}

// Sets the date only. Both conversions call it before addDays(), which counts from the date
// currently held, and they fill in the time of day themselves.
void JalaliCalendar::resetToEpoch()
{
    m_year = kFirstYear;
    m_month = 0;
    m_day = 0;
    m_extra = -1;
}

bool JalaliCalendar::setFromTime64(__time64_t time)
{
    if (time <= m_epochSeconds || time >= m_maxSeconds)
        return false;
    resetToEpoch();
    std::tm local{};
    std::int64_t days = 0;
    if (_localtime64_s(&local, &time) == 0) {
        m_hour = local.tm_hour;
        m_minute = local.tm_min;
        m_second = local.tm_sec;
        // The local calendar day, not elapsed seconds: a day with a daylight
        // saving change is not 86400 seconds long.
        using namespace std::chrono;
        const sys_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
        days = (day - kEpochDay).count();
    } else {
        m_hour = m_minute = m_second = -1;
        // Without a broken-down local time the day can only come from elapsed seconds.
        days = (time - m_epochSeconds) / 86400;
    }
    addDays(days);
    return true;
}

bool JalaliCalendar::setFromOleDate(DATE date, COleDateTime::DateTimeStatus status)
{
    if (status == COleDateTime::valid) {
        // The finite test comes first because every comparison with NaN is false and would let it
        // through.
        if (!std::isfinite(date) || date < m_epochOle + kHalfSecond || date > m_maxOle - kHalfSecond)
            return false;
    }
    resetToEpoch();
    SYSTEMTIME st;
    if (status == COleDateTime::valid && VariantTimeToSystemTime(date, &st)) {
        m_hour = st.wHour;
        m_minute = st.wMinute;
        m_second = st.wSecond;
    } else {
        m_hour = m_minute = m_second = -1;
    }
    if (std::isfinite(date)) {
        double days = date - m_epochOle;
        // Moves a value just below a whole day, as rounding leaves it, over the edge before
        // truncation: 9.999999 becomes 10.0000048 and counts as day 10.
        days += days < 0 ? -kHalfSecond : kHalfSecond;
        days = std::clamp(std::trunc(days), -kMaxDaySteps, kMaxDaySteps);
        // A negative count changes nothing, since previousDay() refuses to go below the epoch. A
        // date after 1503 ends on the last day of the calendar and is still reported as accepted.
        addDays(static_cast<std::int64_t>(days));
    }
    return true;
}

bool JalaliCalendar::nextDay()
{
    // The comparisons use >= so that values beyond the range, which the constructor lets in, are
    // refused as well. Like the other steps, this one leaves m_extra alone, while the setters put
    // it back to -1.
    if (m_year > kLastYear || (m_year == kLastYear && m_month >= 11 && m_day >= daysInMonth() - 1))
        return false;
    if (++m_day >= daysInMonth()) {
        m_day = 0;
        if (++m_month > 11) {
            m_month = 0;
            ++m_year;
        }
    }
    return true;
}

bool JalaliCalendar::previousDay()
{
    if (m_year < kFirstYear || (m_year == kFirstYear && m_month <= 0 && m_day <= 0))
        return false;
    if (--m_day < 0) {
        if (--m_month < 0) {
            m_month = 11;
            --m_year;
        }
        // Must follow the change of month and year, because daysInMonth() reads both. From 1
        // Farvardin 1376 this gives 30 Esfand, as 1375 has a leap day.
        m_day = daysInMonth() - 1;
    }
    return true;
}

bool JalaliCalendar::nextMonth()
{
    if (m_year > kLastYear || (m_year == kLastYear && m_month >= 11))
        return false;
    if (++m_month > 11) {
        m_month = 0;
        ++m_year;
    }
    clampDay();
    return true;
}

bool JalaliCalendar::previousMonth()
{
    if (m_year < kFirstYear || (m_year == kFirstYear && m_month <= 0))
        return false;
    if (--m_month < 0) {
        m_month = 11;
        --m_year;
    }
    clampDay();
    return true;
}

bool JalaliCalendar::nextYear()
{
    if (m_year >= kLastYear)
        return false;
    ++m_year;
    clampDay();
    return true;
}

bool JalaliCalendar::previousYear()
{
    if (m_year <= kFirstYear)
        return false;
    --m_year;
    clampDay();
    return true;
}

// Goes one day at a time, so month lengths and limits are handled in nextDay() and previousDay()
// alone. A huge count ends at the first refused step, after about 47,000 steps at most from the
// epoch.
void JalaliCalendar::addDays(std::int64_t days)
{
    for (; days > 0; --days)
        if (!nextDay())
            return;
    for (; days < 0; ++days)
        if (!previousDay())
            return;
}

__time64_t JalaliCalendar::toSeconds() const
{
    const std::int64_t days = dayNumber();
    // Through the local calendar so that daylight saving is applied to the
    // date itself rather than to 20 March 1996.
    if (days > -kMaxDaySteps && days < kMaxDaySteps) {
        std::tm t{};
        t.tm_year = 96;
        t.tm_mon = 2;
        // The day of the month may run far past 31, as _mktime64 carries the excess into months
        // and years: day number 1461 is passed as 20 + 1461 = 1481 March 1996. The range test
        // above keeps the cast to int defined.
        t.tm_mday = 20 + static_cast<int>(days);
        t.tm_hour = m_hour;
        t.tm_min = m_minute;
        t.tm_sec = m_second;
        t.tm_isdst = -1;
        const __time64_t seconds = _mktime64(&t);
        if (seconds != -1)
            return seconds;
    }
    // Used when the platform cannot convert the date: every day counts as 86400 seconds here, with
    // no daylight saving change considered.
    return days * 86400 + static_cast<std::int64_t>(m_hour) * 3600 + static_cast<std::int64_t>(m_minute) * 60
        + m_second + m_epochSeconds;
}

COleDateTime JalaliCalendar::toOleDateTime() const
{
    const double days = static_cast<double>(dayNumber()) + m_hour / 24.0 + m_minute / 1440.0 + m_second / 86400.0;
    // The platform's date arithmetic keeps the OLE rule for dates before 1900.
    return COleDateTime(m_epochOle) + COleDateTimeSpan(days);
}

COleDateTime JalaliCalendar::minOleDate()
{
    return JalaliCalendar().toOleDateTime();
}

COleDateTime JalaliCalendar::maxOleDate()
{
    return JalaliCalendar(kLastYear, 12, 30, 23, 59, 59, -1).toOleDateTime();
}
