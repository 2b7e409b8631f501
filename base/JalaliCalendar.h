#pragma once
// A date and time of the Jalali (Persian solar) calendar for the years 1375 to
// 1503. Day number 0 is 1 Farvardin 1375 = 20 March 1996, a Wednesday.
//
// Month and day are kept as indices from 0 and answered from 1. Weekdays count
// 1 = Shanbe' (Saturday) ... 7 = Jom'e (Friday), the order of the name list.
//
// Setters and steps report a refused value by their result and leave the date
// unchanged; stepping stops at 1 Farvardin 1375 and 29 Esfand 1503.
#include <cstdint>

#include "platform/CString.h"
#include "platform/Time.h"

class JalaliCalendar {
public:
    static constexpr int kFirstYear = 1375;
    static constexpr int kLastYear = 1503;

    // 1 Farvardin 1375 00:00:00.
    JalaliCalendar();
    // Month and day counted from 1; no checks, so any numbers may be carried
    // (and formatted). Callers pass -1 as extra.
    JalaliCalendar(int year, int month, int day, int hour, int minute, int second, int extra);
    virtual ~JalaliCalendar() = default;

    int getYear() const { return m_year; }
    int getMonth() const { return m_month + 1; }
    int getDay() const { return m_day + 1; }
    // -1 when a conversion could not break the time down.
    int getHour() const { return m_hour; }
    int getMinute() const { return m_minute; }
    int getSecond() const { return m_second; }
    int getExtra() const { return m_extra; }

    static bool isLeapYear(int year);
    int daysInMonth() const;
    // Days since 1 Farvardin 1375.
    std::int64_t dayNumber() const;
    int dayOfWeek() const;

    CString monthName() const;
    CString paddedMonthName() const;
    CString monthName(int month) const; // 1-12, else empty
    CString dayName() const;
    CString paddedDayName() const;
    CString dayName(int dayOfWeek) const; // 1-7, else empty
    CString toText() const;               // 13790101
    // strftime over the Jalali numbers; empty when it produces nothing.
    CString format(const char* pattern) const;

    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);
    // Refused unless the time lies strictly between the local midnights of
    // 20 March 1996 and 18 January 2038.
    bool setFromTime64(__time64_t time);
    // With a valid status, refused at or before 20 March 1996 and at or after
    // 18 January 9999 (within half a second). Any other status is not refused:
    // the day comes from the stored value and the time of day is -1.
    bool setFromOleDate(DATE date, COleDateTime::DateTimeStatus status);

    bool nextDay();
    bool previousDay();
    bool nextMonth();
    bool previousMonth();
    bool nextYear();
    bool previousYear();
    // Stops silently at a limit.
    void addDays(std::int64_t days);

    // Local time of the date; daylight saving decided by the platform.
    __time64_t toSeconds() const;
    COleDateTime toOleDateTime() const;
    static COleDateTime minOleDate();
    static COleDateTime maxOleDate();

    // Days of a month (0-based) of a year.
    static int monthLength(int monthIndex, int year);

private:
    void clampDay();
    void resetToEpoch();

    int m_year = kFirstYear;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_extra = -1;
    CStringArray m_monthNames; // 12 plain, then 12 padded to 11 characters
    CStringArray m_dayNames;   // 7 plain, then 7 padded to 13 characters
    DATE m_epochOle = 0.0;
    DATE m_maxOle = 0.0;
    __time64_t m_epochSeconds = 0;
    __time64_t m_maxSeconds = 0;
};
