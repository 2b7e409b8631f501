#pragma once
// One COSEM date-time: the twelve octets year (2), month, day of month, day of
// week, hour, minute, second, hundredths, deviation (2, minutes, signed) and
// clock status. Models, views and converters pass it around as 24 upper-case
// hex digits of those octets.
//
// A field that is not specified holds 0xFF, 0xFFFF (year) or 0x8000
// (deviation). Month 0xFE / 0xFD mark the begin / end of daylight saving, day
// 0xFE / 0xFD the last / second last day of the month. In Gregorian mode the
// day of week counts 1 = Monday ... 7 = Sunday; in Jalali mode year, month,
// day and day of week are Jalali values (1 = Shanbe' ... 7 = Jom'e).
#include <cstdint>

#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Time.h"

class UTCConvert {
public:
    static constexpr WORD kYearNotSpecified = 0xFFFF;
    static constexpr BYTE kNotSpecified = 0xFF;
    static constexpr std::int16_t kDeviationNotSpecified = -32768; // 0x8000
    static constexpr BYTE kDaylightSavingBegin = 0xFE; // month
    static constexpr BYTE kDaylightSavingEnd = 0xFD;   // month
    static constexpr BYTE kLastDayOfMonth = 0xFE;       // day of month
    static constexpr BYTE kSecondLastDayOfMonth = 0xFD; // day of month

    // gregorian false: the date fields are Jalali.
    explicit UTCConvert(bool gregorian = true) : m_gregorian(gregorian) {}
    virtual ~UTCConvert() = default;

    void clear();
    void reset(bool gregorian);
    bool isGregorian() const { return m_gregorian; }

    WORD getYear() const { return m_year; }
    BYTE getMonth() const { return m_month; }
    BYTE getDayOfMonth() const { return m_dayOfMonth; }
    BYTE getDayOfWeek() const { return m_dayOfWeek; }
    BYTE getHour() const { return m_hour; }
    BYTE getMinute() const { return m_minute; }
    BYTE getSecond() const { return m_second; }
    BYTE getHundredths() const { return m_hundredths; }
    std::int16_t getDeviation() const { return m_deviation; }
    BYTE getClockStatus() const { return m_clockStatus; }

    // Out-of-range values are stored as not specified.
    void setYear(WORD year) { m_year = year; }
    void setMonth(BYTE month);
    void setDayOfMonth(BYTE day);
    void setDayOfWeek(BYTE day);
    void setHour(BYTE hour);
    void setMinute(BYTE minute);
    void setSecond(BYTE second);
    void setHundredths(BYTE hundredths);
    void setDeviation(std::int16_t deviation) { m_deviation = deviation; }
    void setClockStatus(BYTE status) { m_clockStatus = status; }

    bool isYearSpecified() const { return m_year != kYearNotSpecified; }
    bool isMonthSpecified() const { return m_month != kNotSpecified; }
    bool isDayOfMonthSpecified() const { return m_dayOfMonth != kNotSpecified; }
    bool isDayOfWeekSpecified() const { return m_dayOfWeek != kNotSpecified; }
    bool isHourSpecified() const { return m_hour != kNotSpecified; }
    bool isMinuteSpecified() const { return m_minute != kNotSpecified; }
    bool isSecondSpecified() const { return m_second != kNotSpecified; }
    bool isHundredthsSpecified() const { return m_hundredths != kNotSpecified; }
    bool isDeviationSpecified() const { return m_deviation != kDeviationNotSpecified; }
    bool isClockStatusSpecified() const { return m_clockStatus != kNotSpecified; }
    bool isDaylightSavingBegin() const { return m_month == kDaylightSavingBegin; }
    bool isDaylightSavingEnd() const { return m_month == kDaylightSavingEnd; }
    bool isLastDayOfMonth() const { return m_dayOfMonth == kLastDayOfMonth; }
    bool isSecondLastDayOfMonth() const { return m_dayOfMonth == kSecondLastDayOfMonth; }
    // Every field but the deviation holds its wildcard.
    bool isNotSpecified() const;

    CString toHexString() const;
    // Only a text of exactly 24 characters is read (false otherwise, nothing
    // changed). The octets are stored as they come, special values included.
    bool fromHexString(const CString& text);
    void toOctets(ByteArray& octets) const;
    CString toDisplayString() const;
    // "dd.mm.yyyy", the year only when specified.
    CString toDateText() const;
    // Clears first; the year is read only from a text of 10 characters or more.
    void fromDateText(const CString& text);
    CString format(const char* pattern) const;
    CString dayOfWeekName() const;
    CString monthName() const;

    // Local time. What cannot be broken down stays not specified; hundredths,
    // deviation and clock status are never set (setToCurrentTime sets the
    // hundredths to 0).
    void setToCurrentTime();
    void setFromTime64(__time64_t time);
    void setFromOleDateTime(const COleDateTime& value);

    // Unspecified fields count as the first month or day, hour 0 and so on;
    // an unspecified year as 9999 (Gregorian) or 1416 (Jalali). An impossible
    // Gregorian date gives an invalid value.
    COleDateTime toOleDateTime() const;
    // As toOleDateTime, with 2037 for an unspecified Gregorian year. Throws
    // CHResultException: E_FAIL for a Gregorian year below 1970 or a field out
    // of range, E_INVALIDARG when the local time cannot be represented.
    __time64_t toTime64() const;

    // 0 when the date is not a valid Gregorian date.
    static int isoWeekNumber(int year, int month, int day);
    // Gregorian: 1 = Monday ... 7 = Sunday, 0xFE for an impossible date.
    // Jalali: the Jalali weekday. The object's fields take no part.
    int dayOfWeekFor(int year, int month, int day) const;

private:
    WORD m_year = kYearNotSpecified;
    BYTE m_month = kNotSpecified;
    BYTE m_dayOfMonth = kNotSpecified;
    BYTE m_dayOfWeek = kNotSpecified;
    BYTE m_hour = kNotSpecified;
    BYTE m_minute = kNotSpecified;
    BYTE m_second = kNotSpecified;
    BYTE m_hundredths = kNotSpecified;
    BYTE m_clockStatus = kNotSpecified;
    std::int16_t m_deviation = kDeviationNotSpecified;
    bool m_gregorian = true;
};
