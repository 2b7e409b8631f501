#include "platform/Time.h"

#include <cerrno>
#include <chrono>
#include <cmath>

#include "platform/Clock.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Day 0 of OLE dates is 30 December 1899.
constexpr std::chrono::sys_days kOleEpoch{std::chrono::year{1899} / std::chrono::December / 30};

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// The stored double of an OLE date as a day count that grows with time.
double toLinear(DATE d)
{
    if (d >= 0.0)
        return d;
    double day = std::ceil(d); // toward zero
    return day + (day - d);
}

DATE fromLinear(double x)
{
    if (x >= 0.0)
        return x;
    double day = std::floor(x);
    double frac = x - day;
    if (frac == 0.0)
        return day;
    return day - frac;
}

bool inOleRange(DATE d)
{
    return std::isfinite(d) && std::trunc(d) >= MIN_OLE_DATE && d < 2958466.0;
}

bool fieldsValid(int year, int month, int day, int hour, int minute, int second)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59
        && second >= 0 && second <= 59;
}

DATE fieldsToDate(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const auto ymd = std::chrono::year{year} / month / day;
    const double days = static_cast<double>((sys_days{ymd} - kOleEpoch).count());
    const double frac = (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
    return fromLinear(days + frac);
}

bool dateToUdate(DATE date, UDATE& u)
{
    if (!inOleRange(date))
        return false;
    using namespace std::chrono;
    const double linear = toLinear(date);
    const auto totalSeconds = static_cast<long long>(std::floor(linear * kSecondsPerDay + 0.5));
    long long dayCount = totalSeconds / 86400;
    long long secOfDay = totalSeconds % 86400;
    if (secOfDay < 0) {
        secOfDay += 86400;
        --dayCount;
    }
    const sys_days day = kOleEpoch + days{dayCount};
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    if (y < 100 || y > 9999)
        return false;
    u.st.wYear = static_cast<WORD>(y);
    u.st.wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
    u.st.wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
    u.st.wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
    u.st.wHour = static_cast<WORD>(secOfDay / 3600);
    u.st.wMinute = static_cast<WORD>(secOfDay / 60 % 60);
    u.st.wSecond = static_cast<WORD>(secOfDay % 60);
    u.st.wMilliseconds = 0;
    const sys_days jan1{ymd.year() / January / 1};
    u.wDayOfYear = static_cast<USHORT>((day - jan1).count() + 1);
    return true;
}

void invalidTm(std::tm& t)
{
    t.tm_sec = t.tm_min = t.tm_hour = t.tm_mday = t.tm_mon = t.tm_year = -1;
    t.tm_wday = t.tm_yday = t.tm_isdst = -1;
}

} // namespace

const char* CHResultException::what() const noexcept
{
    if (m_hr == E_INVALIDARG)
        return "invalid argument";
    if (m_hr == E_FAIL)
        return "unspecified failure";
    return "failure";
}

INT SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date)
{
    if (!st || !date)
        return FALSE;
    if (!fieldsValid(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond))
        return FALSE;
    *date = fieldsToDate(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
    return TRUE;
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* st)
{
    UDATE u;
    if (!st || !dateToUdate(date, u))
        return FALSE;
    *st = u.st;
    return TRUE;
}

HRESULT VarUdateFromDate(DATE date, ULONG /*flags*/, UDATE* udate)
{
    if (!udate || !dateToUdate(date, *udate))
        return E_INVALIDARG;
    return S_OK;
}

__time64_t _time64(__time64_t* dest)
{
    const __time64_t now = platform::wallClockSeconds();
    if (dest)
        *dest = now;
    return now;
}

errno_t _localtime64_s(std::tm* out, const __time64_t* time)
{
    if (!out)
        return EINVAL;
    if (!time || *time < 0 || *time > MAX_TIME64) {
        invalidTm(*out);
        return EINVAL;
    }
    // localtime_r need not notice a changed TZ on its own.
    tzset();
    const std::time_t t = static_cast<std::time_t>(*time);
    if (!localtime_r(&t, out)) {
        invalidTm(*out);
        return EINVAL;
    }
    return 0;
}

__time64_t _mktime64(std::tm* tm)
{
    if (!tm)
        return -1;
    std::tm copy = *tm;
    const std::time_t t = std::mktime(&copy);
    if (t < 0 || t > MAX_TIME64)
        return -1;
    *tm = copy;
    return static_cast<__time64_t>(t);
}

// ---------------------------------------------------------------- COleDateTime

COleDateTime::COleDateTime(DATE date) : m_dt(date)
{
    UDATE u;
    if (!dateToUdate(date, u))
        m_status = invalid;
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    if (!SystemTimeToVariantTime(&st, &m_dt)) {
        m_dt = 0.0;
        m_status = invalid;
    }
}

COleDateTime::COleDateTime(__time64_t time)
{
    std::tm t{};
    if (_localtime64_s(&t, &time) != 0) {
        m_status = invalid;
        return;
    }
    SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (!fieldsValid(year, month, day, hour, minute, second)) {
        m_dt = 0.0;
        m_status = invalid;
    } else {
        m_dt = fieldsToDate(year, month, day, hour, minute, second);
        m_status = valid;
    }
    return m_status;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

bool COleDateTime::breakDown(UDATE& u) const
{
    return m_status == valid && dateToUdate(m_dt, u);
}

int COleDateTime::GetYear() const
{
    UDATE u;
    return breakDown(u) ? u.st.wYear : -1;
}

int COleDateTime::GetMonth() const
{
    UDATE u;
    return breakDown(u) ? u.st.wMonth : -1;
}

int COleDateTime::GetDay() const
{
    UDATE u;
    return breakDown(u) ? u.st.wDay : -1;
}

int COleDateTime::GetHour() const
{
    UDATE u;
    return breakDown(u) ? u.st.wHour : -1;
}

int COleDateTime::GetMinute() const
{
    UDATE u;
    return breakDown(u) ? u.st.wMinute : -1;
}

int COleDateTime::GetSecond() const
{
    UDATE u;
    return breakDown(u) ? u.st.wSecond : -1;
}

int COleDateTime::GetDayOfWeek() const
{
    UDATE u;
    return breakDown(u) ? u.st.wDayOfWeek + 1 : -1;
}

int COleDateTime::GetDayOfYear() const
{
    UDATE u;
    return breakDown(u) ? u.wDayOfYear : -1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    UDATE u;
    if (!breakDown(u))
        return false;
    st = u.st;
    return true;
}

CString COleDateTime::Format(const char* pattern) const
{
    if (m_status == null)
        return CString();
    UDATE u;
    if (!breakDown(u))
        return CString("Invalid DateTime");
    std::tm t{};
    t.tm_year = u.st.wYear - 1900;
    t.tm_mon = u.st.wMonth - 1;
    t.tm_mday = u.st.wDay;
    t.tm_hour = u.st.wHour;
    t.tm_min = u.st.wMinute;
    t.tm_sec = u.st.wSecond;
    t.tm_wday = u.st.wDayOfWeek;
    t.tm_yday = u.wDayOfYear - 1;
    t.tm_isdst = 0;
    char buffer[256];
    const size_t n = std::strftime(buffer, sizeof buffer, pattern ? pattern : "", &t);
    return CString(buffer, static_cast<int>(n));
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    if (m_status == invalid || span.GetStatus() == COleDateTimeSpan::invalid) {
        r.m_status = invalid;
    } else if (m_status == null || span.GetStatus() == COleDateTimeSpan::null) {
        r.m_status = null;
    } else {
        r = COleDateTime(fromLinear(toLinear(m_dt) + span.m_span));
    }
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan r;
    if (m_status == invalid || other.m_status == invalid)
        r.SetStatus(COleDateTimeSpan::invalid);
    else if (m_status == null || other.m_status == null)
        r.SetStatus(COleDateTimeSpan::null);
    else
        r.m_span = toLinear(m_dt) - toLinear(other.m_dt);
    return r;
}

bool operator==(const COleDateTime& a, const COleDateTime& b)
{
    if (a.m_status != b.m_status)
        return false;
    return a.m_status != COleDateTime::valid || toLinear(a.m_dt) == toLinear(b.m_dt);
}

bool operator<(const COleDateTime& a, const COleDateTime& b)
{
    return toLinear(a.m_dt) < toLinear(b.m_dt);
}

// ------------------------------------------------------------ COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(static_cast<double>(days) + hours / 24.0 + minutes / 1440.0 + seconds / kSecondsPerDay)
{
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
}

// ----------------------------------------------------------------------- CTime

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23
        || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw CHResultException(E_FAIL);
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst;
    m_time = _mktime64(&t);
    if (m_time == -1)
        throw CHResultException(E_INVALIDARG);
}

CTime CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

std::tm CTime::GetLocalTm() const
{
    std::tm t{};
    if (_localtime64_s(&t, &m_time) != 0)
        throw CHResultException(E_INVALIDARG);
    return t;
}

CString CTime::Format(const char* pattern) const
{
    const std::tm t = GetLocalTm();
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, pattern ? pattern : "", &t);
    return CString(buffer, static_cast<int>(n));
}
