#pragma once
// Calendar time as the program was written against it: broken-down system
// times, OLE dates (days since 30 December 1899 as a double), 64-bit C run-time
// times and the class library's date-time values.
//
// OLE dates before 30 December 1899 keep their time of day as a fraction that
// counts forward from the day: -1.25 is 29 December 1899 06:00, not 18:00.
// Arithmetic and comparison therefore go through a linear day count.
//
// Breakdowns round to the nearest second, so 23:59:59.5 is the next midnight.
// Local-time conversions follow the TZ environment variable.
//
// Formatting uses the C library's strftime directly.
#include <cstdint>
#include <ctime>
#include <exception>

#include "platform/CString.h"
#include "platform/Types.h"

using DATE = double;
using USHORT = std::uint16_t;
using HRESULT = LONG;
using errno_t = int;
using __time64_t = std::int64_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0; // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

struct UDATE {
    SYSTEMTIME st;
    USHORT wDayOfYear = 0; // 1 = 1 January
};

// The error the class library raises where a time cannot be made or shown.
class CHResultException : public std::exception {
public:
    explicit CHResultException(HRESULT hr) : m_hr(hr) {}
    const char* what() const noexcept override;
    HRESULT m_hr;
};

// OLE date range: 1 January 100 to 31 December 9999.
constexpr DATE MIN_OLE_DATE = -657434.0;
constexpr DATE MAX_OLE_DATE = 2958465.99999;

// TRUE on success. Years 100-9999; every field must be in range for its
// month (no roll-over); milliseconds are ignored.
INT SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date);
// TRUE on success; rounds to the nearest second, milliseconds are 0.
INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* st);
// S_OK or E_INVALIDARG; the breakdown of VariantTimeToSystemTime plus the day
// of the year. The flags are accepted and ignored.
HRESULT VarUdateFromDate(DATE date, ULONG flags, UDATE* udate);

// 64-bit C run-time time: seconds since 1 January 1970 UTC. The valid range is
// 0 to the end of the year 3000 (UTC); outside it the conversions fail.
constexpr __time64_t MAX_TIME64 = 32535215999LL;

__time64_t _time64(__time64_t* dest);
// 0 on success, EINVAL (with every field -1) otherwise.
errno_t _localtime64_s(std::tm* out, const __time64_t* time);
// Local time to seconds; normalises *tm like mktime. -1 when out of range.
__time64_t _mktime64(std::tm* tm);

class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // Invalid when the date has no breakdown (outside 100-9999, not finite).
    COleDateTime(DATE date);
    explicit COleDateTime(const SYSTEMTIME& st);
    explicit COleDateTime(__time64_t time); // local time
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Each returns 0 (valid) or 1 (invalid); an invalid value holds 0.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second); // on 30 December 1899

    // Fields of a valid value; -1 otherwise.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // strftime over the value's fields into 256 characters: a null value gives
    // an empty text, an invalid one "Invalid DateTime".
    CString Format(const char* pattern) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Compare the points in time (not the stored doubles).
    friend bool operator==(const COleDateTime& a, const COleDateTime& b);
    friend bool operator!=(const COleDateTime& a, const COleDateTime& b) { return !(a == b); }
    friend bool operator<(const COleDateTime& a, const COleDateTime& b);
    friend bool operator>(const COleDateTime& a, const COleDateTime& b) { return b < a; }
    friend bool operator<=(const COleDateTime& a, const COleDateTime& b) { return !(b < a); }
    friend bool operator>=(const COleDateTime& a, const COleDateTime& b) { return !(a < b); }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    bool breakDown(UDATE& u) const;
};

// A signed length of time in days.
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 1440.0; }
    double GetTotalSeconds() const { return m_span * 86400.0; }
    long GetDays() const { return static_cast<long>(m_span); }
    operator double() const { return m_span; }

    COleDateTimeSpan operator-() const;

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

// A point in time in whole seconds; fields and texts in local time.
class CTime {
public:
    CTime() = default;
    CTime(__time64_t time) : m_time(time) {}
    // Local time; dst -1 lets the platform decide. Throws CHResultException:
    // E_FAIL for a year below 1970, a month outside 1-12, a day outside 1-31,
    // an hour above 23 or a minute or second above 59; E_INVALIDARG when the
    // platform cannot represent the time.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    static CTime GetCurrentTime();
    __time64_t GetTime() const { return m_time; }
    // Throws E_INVALIDARG when the time has no local breakdown.
    std::tm GetLocalTm() const;
    // strftime of the local time into 128 characters (throws as GetLocalTm).
    CString Format(const char* pattern) const;

    friend bool operator==(const CTime& a, const CTime& b) { return a.m_time == b.m_time; }
    friend bool operator!=(const CTime& a, const CTime& b) { return a.m_time != b.m_time; }
    friend bool operator<(const CTime& a, const CTime& b) { return a.m_time < b.m_time; }

private:
    __time64_t m_time = 0;
};
