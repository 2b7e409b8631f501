/*
 * Holds one date-time as separate fields, each possibly a wildcard, and converts it to and from
 * hex digits, date texts, OLE dates and seconds. The range-checking setters replace bad values
 * with the wildcard, while fromHexString() and fromDateText() store what they read.
 * toOleDateTime() and toTime64() first fill the wildcards with defaults through completed(), then
 * follow m_gregorian either to the platform's calendar functions or to JalaliCalendar. Changing
 * the calendar goes through reset(), which also clears the fields, because the same numbers mean
 * different days in the two calendars.
 */
#include "base/UTCConvert.h"

#include "base/JalaliCalendar.h"
#include "base/PTime.h"

namespace {

constexpr int kJalaliDefaultYear = 1416;

BYTE orWildcard(bool keep, BYTE value)
{
    return keep ? value : UTCConvert::kNotSpecified;
}

struct Fields {
    int year, month, day, hour, minute, second;
};

// The weekday (0 = Sunday) of a Gregorian date, taken at 01:00; -1 when the
// date is not valid.
int platformWeekday(int year, int month, int day)
{
    const COleDateTime time(year, month, day, 1, 0, 0);
    SYSTEMTIME st;
    if (time.GetStatus() != COleDateTime::valid || !VariantTimeToSystemTime(time.m_dt, &st))
        return -1;
    return st.wDayOfWeek;
}

} // namespace

void UTCConvert::clear()
{
    m_year = kYearNotSpecified;
    m_month = m_dayOfMonth = m_dayOfWeek = kNotSpecified;
    m_hour = m_minute = m_second = m_hundredths = kNotSpecified;
    m_clockStatus = kNotSpecified;
    m_deviation = kDeviationNotSpecified;
}

void UTCConvert::reset(bool gregorian)
{
    m_gregorian = gregorian;
    clear();
}

void UTCConvert::setMonth(BYTE month)
{
    // 253 and above are the daylight saving markers 0xFD and 0xFE and the wildcard 0xFF itself; 0
    // and 13 to 252 become the wildcard.
    m_month = orWildcard((month >= 1 && month <= 12) || month >= 253, month);
}

void UTCConvert::setDayOfMonth(BYTE day)
{
    m_dayOfMonth = orWildcard((day >= 1 && day <= 31) || day >= 253, day);
}

void UTCConvert::setDayOfWeek(BYTE day)
{
    m_dayOfWeek = orWildcard(day >= 1 && day <= 7, day);
}

void UTCConvert::setHour(BYTE hour)
{
    m_hour = orWildcard(hour <= 23, hour);
}

void UTCConvert::setMinute(BYTE minute)
{
    m_minute = orWildcard(minute <= 59, minute);
}

void UTCConvert::setSecond(BYTE second)
{
    m_second = orWildcard(second <= 59, second);
}

void UTCConvert::setHundredths(BYTE hundredths)
{
    m_hundredths = orWildcard(hundredths <= 99, hundredths);
}

bool UTCConvert::isNotSpecified() const
{
    return !isYearSpecified() && !isMonthSpecified() && !isDayOfMonthSpecified() && !isDayOfWeekSpecified()
        && !isHourSpecified() && !isMinuteSpecified() && !isSecondSpecified() && !isHundredthsSpecified()
        && !isClockStatusSpecified();
}

CString UTCConvert::toHexString() const
{
    CString text;
    // The deviation is made unsigned first, because a negative one would otherwise print eight
    // digits: -120 gives FF88 and not FFFFFF88. Four digits each for year and deviation and two
    // for every other field add up to the 24 that fromHexString() demands.
    text.Format("%04X%02X%02X%02X%02X%02X%02X%02X%04X%02X", m_year, m_month, m_dayOfMonth, m_dayOfWeek, m_hour,
                m_minute, m_second, m_hundredths, static_cast<unsigned>(static_cast<std::uint16_t>(m_deviation)),
                m_clockStatus);
    return text;
}

bool UTCConvert::fromHexString(const CString& text)
{
    if (text.GetLength() != 24)
        return false;
    // Positions count hex digits, not octets: the month is the two digits from position 4, the
    // deviation the four from 18. In a text starting 07D20219 the year is 0x07D2 = 2002, the month
    // 2 and the day 0x19 = 25.
    auto octet = [&text](int position) {
        return static_cast<BYTE>(stringToUInt8("0x" + text.Mid(position, 2)));
    };
    m_year = static_cast<WORD>(stringToUInt16("0x" + text.Mid(0, 4)));
    m_month = octet(4);
    m_dayOfMonth = octet(6);
    m_dayOfWeek = octet(8);
    m_hour = octet(10);
    m_minute = octet(12);
    m_second = octet(14);
    m_hundredths = octet(16);
    m_deviation = static_cast<std::int16_t>(static_cast<std::uint16_t>(stringToInt16("0x" + text.Mid(18, 4))));
    m_clockStatus = octet(22);
    return true;
}

void UTCConvert::toOctets(ByteArray& octets) const
{
    hexStringToByteArray(toHexString(), octets);
}

CString UTCConvert::toDisplayString() const
{
    CString text;
    if (isYearSpecified())
        text.AppendFormat("%04u", m_year);
    text += "-";
    if (isMonthSpecified())
        text.AppendFormat("%02u", m_month);
    text += "-";
    // The day markers are named as SpecialDay further down instead of being printed as a number.
    if (isDayOfMonthSpecified() && !isLastDayOfMonth() && !isSecondLastDayOfMonth())
        text.AppendFormat("%02u", m_dayOfMonth);
    text += " ";
    // A date with neither month nor day vanishes together with its blank.
    text.Replace("-- ", "");

    // One specified part is enough to print all the colons, so the position tells which part is
    // missing: hour 13 and minute 5 alone give 13:05:: and a blank.
    if (isHourSpecified() || isMinuteSpecified() || isSecondSpecified() || isHundredthsSpecified()) {
        if (isHourSpecified())
            text.AppendFormat("%02u", m_hour);
        text += ":";
        if (isMinuteSpecified())
            text.AppendFormat("%02u", m_minute);
        text += ":";
        if (isSecondSpecified())
            text.AppendFormat("%02u", m_second);
        text += ":";
        if (isHundredthsSpecified())
            text.AppendFormat("%02u", m_hundredths);
        text += " ";
    }

    if (isDayOfWeekSpecified())
        text.AppendFormat(" DayNumber=%02u", m_dayOfWeek);
    if (isDeviationSpecified())
        text.AppendFormat(" Deviation=%i", m_deviation);
    if (isClockStatusSpecified())
        text.AppendFormat(" Status=%u", m_clockStatus);

    if (isDaylightSavingBegin())
        text += " SpecialDay=Daylight_savings_begin";
    if (isDaylightSavingEnd())
        text += " SpecialDay=Daylight_savings_end";
    if (isSecondLastDayOfMonth())
        text += " SpecialDay=2nd_last_of_month";
    if (isLastDayOfMonth())
        text += " SpecialDay=last_day_of_month";
    return text;
}

CString UTCConvert::toDateText() const
{
    CString text;
    text.Format("%02u.%02u.", m_dayOfMonth, m_month);
    if (isYearSpecified())
        text.AppendFormat("%04u", m_year);
    return text;
}

void UTCConvert::fromDateText(const CString& text)
{
    clear();
    // Fixed positions as in 25.02.2002: day at 0, month at 3, year at 6; the separators are
    // stepped over unread.
    m_dayOfMonth = static_cast<BYTE>(stringToUInt8(text.Mid(0, 2)));
    m_month = static_cast<BYTE>(stringToUInt8(text.Mid(3, 2)));
    if (text.GetLength() >= 10)
        m_year = static_cast<WORD>(stringToUInt16(text.Mid(6, 4)));
}

void UTCConvert::setFromOleDateTime(const COleDateTime& value)
{
    const PTime time(value);
    // Clearing comes before the validity check, so an invalid value leaves every field not
    // specified.
    clear();
    if (time.GetStatus() != COleDateTime::valid)
        return;
    SYSTEMTIME st;
    const bool broken = VariantTimeToSystemTime(time.m_dt, &st) != FALSE;
    if (m_gregorian) {
        if (broken) {
            setYear(st.wYear);
            setMonth(static_cast<BYTE>(st.wMonth));
            setDayOfMonth(static_cast<BYTE>(st.wDay));
            // Converts from 0 = Sunday to 1 = Monday: Sunday gives (0 + 6) % 7 + 1 = 7, Monday
            // gives (1 + 6) % 7 + 1 = 1.
            setDayOfWeek(static_cast<BYTE>((st.wDayOfWeek + 6) % 7 + 1));
        }
    } else {
        setYear(static_cast<WORD>(time.jalaliYear()));
        setMonth(static_cast<BYTE>(time.jalaliMonth()));
        setDayOfMonth(static_cast<BYTE>(time.jalaliDay()));
        setDayOfWeek(static_cast<BYTE>(time.jalaliDayOfWeek()));
    }
    // The time of day does not depend on the calendar, so both modes take it from the broken-down
    // value.
    if (broken) {
        setHour(static_cast<BYTE>(st.wHour));
        setMinute(static_cast<BYTE>(st.wMinute));
        setSecond(static_cast<BYTE>(st.wSecond));
    }
}

void UTCConvert::setFromTime64(__time64_t time)
{
    setFromOleDateTime(PTime(time));
}

void UTCConvert::setToCurrentTime()
{
    const __time64_t now = _time64(nullptr);
    std::tm local{};
    COleDateTime value;
    // Stays invalid unless both steps below succeed; setFromOleDateTime() then leaves the fields
    // cleared.
    value.SetStatus(COleDateTime::invalid);
    if (_localtime64_s(&local, &now) == 0) {
        SYSTEMTIME st;
        st.wYear = static_cast<WORD>(local.tm_year + 1900);
        st.wMonth = static_cast<WORD>(local.tm_mon + 1);
        st.wDay = static_cast<WORD>(local.tm_mday);
        st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
        st.wHour = static_cast<WORD>(local.tm_hour);
        st.wMinute = static_cast<WORD>(local.tm_min);
        st.wSecond = static_cast<WORD>(local.tm_sec);
        st.wMilliseconds = 0;
        DATE date = 0.0;
        if (convertSystemTimeToOleDate(st, date)) {
            value.m_dt = date;
            value.SetStatus(COleDateTime::valid);
        }
    }
    setFromOleDateTime(value);
    setHundredths(0);
}

namespace {

// Only 0xFF falls back to a default. The markers 0xFE and 0xFD pass through as 254 and 253, which
// no real month or day has.
Fields completed(const UTCConvert& value, int defaultYear)
{
    auto orDefault = [](BYTE field, int fallback) { return field == UTCConvert::kNotSpecified ? fallback : field; };
    return Fields{value.isYearSpecified() ? value.getYear() : defaultYear,
                  orDefault(value.getMonth(), 1),
                  orDefault(value.getDayOfMonth(), 1),
                  orDefault(value.getHour(), 0),
                  orDefault(value.getMinute(), 0),
                  orDefault(value.getSecond(), 0)};
}

JalaliCalendar jalaliOf(const Fields& f)
{
    return JalaliCalendar(f.year, f.month, f.day, f.hour, f.minute, f.second, -1);
}

} // namespace

COleDateTime UTCConvert::toOleDateTime() const
{
    if (!m_gregorian)
        return jalaliOf(completed(*this, kJalaliDefaultYear)).toOleDateTime();
    const Fields f = completed(*this, 9999);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(f.year);
    st.wMonth = static_cast<WORD>(f.month);
    st.wDay = static_cast<WORD>(f.day);
    st.wHour = static_cast<WORD>(f.hour);
    st.wMinute = static_cast<WORD>(f.minute);
    st.wSecond = static_cast<WORD>(f.second);
    COleDateTime result;
    DATE date = 0.0;
    if (convertSystemTimeToOleDate(st, date))
        result.m_dt = date;
    else
        result.SetStatus(COleDateTime::invalid);
    return result;
}

__time64_t UTCConvert::toTime64() const
{
    if (!m_gregorian)
        return jalaliOf(completed(*this, kJalaliDefaultYear)).toSeconds();
    const Fields f = completed(*this, 2037);
    // The -1 leaves it to the runtime library to decide whether daylight saving applies to the
    // local time.
    return CTime(f.year, f.month, f.day, f.hour, f.minute, f.second, -1).GetTime();
}

CString UTCConvert::format(const char* pattern) const
{
    if (m_gregorian)
        return toOleDateTime().Format(pattern);
    return JalaliCalendar(m_year, m_month, m_dayOfMonth, m_hour, m_minute, m_second, -1).format(pattern);
}

CString UTCConvert::dayOfWeekName() const
{
    if (!m_gregorian)
        return JalaliCalendar().dayName(m_dayOfWeek);
    if (m_dayOfWeek < 1 || m_dayOfWeek > 7)
        return CString();
    // Monday 25 February 2002 to Sunday 3 March 2002, in the local language.
    std::tm t{};
    t.tm_year = 2002 - 1900;
    t.tm_mon = 1;
    // Day number 1 gives 25 February. Number 5 gives 29 February, which 2002 does not have, and
    // _mktime64 normalises it to Friday 1 March; likewise 7 becomes 3 March.
    t.tm_mday = 24 + m_dayOfWeek;
    t.tm_isdst = -1;
    const __time64_t midnight = _mktime64(&t);
    if (midnight == -1)
        throw CHResultException(E_INVALIDARG);
    return CTime(midnight).Format("%A");
}

CString UTCConvert::monthName() const
{
    if (!m_gregorian)
        return JalaliCalendar().monthName(m_month);
    return toOleDateTime().Format("%B");
}

// ISO 8601 weeks start on Monday and belong to the year that holds their Thursday. The two tests
// below catch the days at the edges of a year that fall into a week of the neighbouring year.
int UTCConvert::isoWeekNumber(int year, int month, int day)
{
    enum { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
    const int weekday = platformWeekday(year, month, day);
    if (weekday < 0)
        return 0;
    // These January days still belong to the last week of the year before. 1 January 2021, a
    // Friday, takes the number of 31 December 2020: (366 + 8) / 7 = 53.
    if (month == 1
        && ((weekday == Friday && day == 1) || (weekday == Saturday && day <= 2) || (weekday == Sunday && day <= 3)))
        return isoWeekNumber(year - 1, 12, 31);
    // The Thursday of these weeks falls in January, so they are week 1 of the next year; Tuesday
    // 31 December 2002 is one such day.
    if (month == 12
        && ((weekday == Monday && day >= 29) || (weekday == Tuesday && day >= 30) || (weekday == Wednesday && day == 31)))
        return 1;
    // Indexed by the weekday of 1 January. The offset shifts the day count so that the division
    // steps up on Mondays: 25 February 2002 is day 56 of a year that began on a Tuesday, so (56 +
    // 7) / 7 = 9.
    static const int offsetByJanuaryFirst[7] = {5, 6, 7, 8, 9, 3, 4};
    const int januaryFirst = platformWeekday(year, 1, 1);
    const int dayOfYear = COleDateTime(year, month, day, 1, 0, 0).GetDayOfYear();
    return (dayOfYear + offsetByJanuaryFirst[januaryFirst]) / 7;
}

int UTCConvert::dayOfWeekFor(int year, int month, int day) const
{
    if (!m_gregorian)
        return PTime(JalaliCalendar(year, month, day, 1, 0, 0, -1).toOleDateTime()).jalaliDayOfWeek();
    const int weekday = platformWeekday(year, month, day);
    if (weekday < 0)
        return 0xFE;
    return weekday == 0 ? 7 : weekday;
}
