#include <gtest/gtest.h>

#include "platform/Time.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace {

// Sets TZ for one test and puts the previous zone back afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

SYSTEMTIME makeSt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

struct KnownDate {
    DATE date;
    int y, mo, d, h, mi, s;
    int weekday; // 0 = Sunday
};

const KnownDate kKnownDates[] = {
    {0.0, 1899, 12, 30, 0, 0, 0, 6},
    {1.0, 1899, 12, 31, 0, 0, 0, 0},
    {2.5, 1900, 1, 1, 12, 0, 0, 1},
    {-1.25, 1899, 12, 29, 6, 0, 0, 5},
    {-1.75, 1899, 12, 29, 18, 0, 0, 5},
    {60.0, 1900, 2, 28, 0, 0, 0, 3},
    {61.0, 1900, 3, 1, 0, 0, 0, 4},
    {35144.0, 1996, 3, 20, 0, 0, 0, 3},
    {36526.0, 2000, 1, 1, 0, 0, 0, 6},
    {43831.75, 2020, 1, 1, 18, 0, 0, 3},
    {2958465.0, 9999, 12, 31, 0, 0, 0, 5},
    {-657434.0, 100, 1, 1, 0, 0, 0, 5},
};

} // namespace

TEST(OleDate, KnownDatesConvertBothWays)
{
    for (const auto& k : kKnownDates) {
        SCOPED_TRACE(k.date);
        SYSTEMTIME st;
        ASSERT_TRUE(VariantTimeToSystemTime(k.date, &st));
        EXPECT_EQ(st.wYear, k.y);
        EXPECT_EQ(st.wMonth, k.mo);
        EXPECT_EQ(st.wDay, k.d);
        EXPECT_EQ(st.wHour, k.h);
        EXPECT_EQ(st.wMinute, k.mi);
        EXPECT_EQ(st.wSecond, k.s);
        EXPECT_EQ(st.wDayOfWeek, k.weekday);
        EXPECT_EQ(st.wMilliseconds, 0);

        DATE back = 1234.0;
        ASSERT_TRUE(SystemTimeToVariantTime(&st, &back));
        EXPECT_DOUBLE_EQ(back, k.date);

        COleDateTime dt(k.y, k.mo, k.d, k.h, k.mi, k.s);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(dt.m_dt, k.date);
        EXPECT_EQ(dt.GetDayOfWeek(), k.weekday + 1);
    }
}

TEST(OleDate, BreakdownRoundsToTheNearestSecond)
{
    const double sec = 1.0 / 86400.0;
    struct Case {
        DATE date;
        int y, mo, d, h, mi, s;
    } cases[] = {
        {2.5 + 0.4 * sec, 1900, 1, 1, 12, 0, 0},
        {2.5 + 0.6 * sec, 1900, 1, 1, 12, 0, 1},
        {2.5 - 0.4 * sec, 1900, 1, 1, 12, 0, 0},
        // The last half second of a year belongs to the next one.
        {36526.0 - 0.4 * sec, 2000, 1, 1, 0, 0, 0},
        // Before day 0 the fraction still counts forward from the day.
        {-1.25 - 0.6 * sec, 1899, 12, 29, 6, 0, 1},
        {-1.999999999, 1899, 12, 30, 0, 0, 0},
        {2958465.99999, 9999, 12, 31, 23, 59, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        SYSTEMTIME st;
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &st));
        EXPECT_EQ(st.wYear, c.y);
        EXPECT_EQ(st.wMonth, c.mo);
        EXPECT_EQ(st.wDay, c.d);
        EXPECT_EQ(st.wHour, c.h);
        EXPECT_EQ(st.wMinute, c.mi);
        EXPECT_EQ(st.wSecond, c.s);
        COleDateTime dt(c.date);
        EXPECT_EQ(dt.GetSecond(), c.s);
        EXPECT_EQ(dt.GetDay(), c.d);
    }
}

TEST(OleDate, OutsideTheRangeFails)
{
    SYSTEMTIME st;
    for (DATE d : {-657435.0, 2958466.0, 2958465.999995, 1e300, std::nan("")}) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(VariantTimeToSystemTime(d, &st));
        UDATE u;
        EXPECT_EQ(VarUdateFromDate(d, 0, &u), E_INVALIDARG);
        EXPECT_EQ(COleDateTime(d).GetStatus(), COleDateTime::invalid);
    }
    EXPECT_FALSE(VariantTimeToSystemTime(0.0, nullptr));
}

TEST(OleDate, UdateCarriesTheDayOfTheYear)
{
    UDATE u;
    ASSERT_EQ(VarUdateFromDate(COleDateTime(2024, 12, 31, 23, 0, 0), 0, &u), S_OK);
    EXPECT_EQ(u.wDayOfYear, 366);
    EXPECT_EQ(u.st.wDayOfWeek, 2);
    ASSERT_EQ(VarUdateFromDate(COleDateTime(2023, 3, 1, 0, 0, 0), 0, &u), S_OK);
    EXPECT_EQ(u.wDayOfYear, 60);
    ASSERT_EQ(VarUdateFromDate(1.0, 0, &u), S_OK);
    EXPECT_EQ(u.wDayOfYear, 365);
}

TEST(OleDate, ImpossibleFieldsAreRefused)
{
    struct Case {
        int y, mo, d, h, mi, s;
    } cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
        {2024, 1, 1, 0, 0, 60}, {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_EQ(dt.GetDayOfWeek(), -1);
        EXPECT_EQ(dt.Format("%Y"), "Invalid DateTime");
        if (c.h >= 0) {
            DATE out = 7.0;
            SYSTEMTIME st = makeSt(c.y, c.mo, c.d, c.h, c.mi, c.s);
            EXPECT_FALSE(SystemTimeToVariantTime(&st, &out));
            EXPECT_EQ(COleDateTime(st).GetStatus(), COleDateTime::invalid);
        }
    }
    COleDateTime leap;
    EXPECT_EQ(leap.SetDateTime(2024, 2, 29, 23, 59, 59), COleDateTime::valid);
    EXPECT_EQ(leap.GetDayOfYear(), 60);
}

TEST(OleDate, SetDateAndSetTime)
{
    COleDateTime dt;
    EXPECT_EQ(dt.SetTime(6, 30, 0), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(dt.m_dt, 0.2708333333333333);
    EXPECT_EQ(dt.SetDate(2000, 3, 20), COleDateTime::valid);
    EXPECT_EQ(dt.GetHour(), 0);
    EXPECT_EQ(dt.GetDayOfWeek(), 2); // Monday
}

TEST(OleDate, FormatUsesTheFieldsAndTheStatus)
{
    COleDateTime dt(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(dt.Format("%Y-%m-%d %H:%M:%S %A %B %j"), "2024-03-05 07:08:09 Tuesday March 065");
    EXPECT_EQ(COleDateTime(-1.75).Format("%d.%m.%Y %H:%M"), "29.12.1899 18:00");
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ(none.Format("%Y"), "");
    // A result that does not fit the buffer gives an empty text.
    EXPECT_EQ(dt.Format(std::string(300, 'x').c_str()), "");
}

TEST(OleDate, ArithmeticAndOrderFollowTimeAcrossDayZero)
{
    const COleDateTime early(-1.25); // 29 Dec 1899 06:00
    const COleDateTime late(-1.75);  // 29 Dec 1899 18:00
    EXPECT_LT(early, late);
    EXPECT_GT(late, early);
    EXPECT_NE(early, late);
    EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5));

    EXPECT_DOUBLE_EQ((late - early).GetTotalDays(), 0.5);
    EXPECT_DOUBLE_EQ((COleDateTime(0.25) - early).GetTotalDays(), 1.0);

    COleDateTime t = COleDateTime(1899, 12, 30, 0, 0, 0) - COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_DOUBLE_EQ(t.m_dt, -1.75);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 18);
    t += COleDateTimeSpan(1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(t.m_dt, 1.25);

    COleDateTime mar(2024, 2, 28, 23, 30, 0);
    mar += COleDateTimeSpan(0, 0, 45, 0);
    EXPECT_EQ(mar.Format("%Y-%m-%d %H:%M"), "2024-02-29 00:15");
    mar -= COleDateTimeSpan(-2L, 0, 0, 0);
    EXPECT_EQ(mar.Format("%Y-%m-%d %H:%M"), "2024-03-02 00:15");
}

TEST(OleDate, ArithmeticCarriesTheStatus)
{
    EXPECT_EQ((COleDateTime(9999, 12, 31, 12, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    COleDateTime bad(2023, 2, 30, 0, 0, 0);
    EXPECT_EQ((bad + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((bad - COleDateTime(1.0)).GetStatus(), COleDateTimeSpan::invalid);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ((none + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
}

TEST(LocalTime, FollowsTheZone)
{
    {
        ZoneGuard zone("UTC");
        std::tm t{};
        __time64_t zero = 0;
        ASSERT_EQ(_localtime64_s(&t, &zero), 0);
        EXPECT_EQ(t.tm_year, 70);
        EXPECT_EQ(t.tm_mday, 1);
        EXPECT_EQ(t.tm_hour, 0);
    }
    ZoneGuard zone(kCentralEurope);
    const __time64_t summerNoon = 1719828000; // 2024-07-01 10:00 UTC
    std::tm t{};
    ASSERT_EQ(_localtime64_s(&t, &summerNoon), 0);
    EXPECT_EQ(t.tm_hour, 12);
    EXPECT_EQ(t.tm_isdst, 1);

    std::tm winter{};
    winter.tm_year = 124;
    winter.tm_mon = 0;
    winter.tm_mday = 15;
    winter.tm_hour = 12;
    winter.tm_isdst = -1;
    EXPECT_EQ(_mktime64(&winter), 1705316400); // 2024-01-15 11:00 UTC
    EXPECT_EQ(winter.tm_wday, 1);

    const COleDateTime local(summerNoon);
    ASSERT_EQ(local.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(local.Format("%Y-%m-%d %H:%M:%S"), "2024-07-01 12:00:00");
}

TEST(LocalTime, OutOfRangeTimesFail)
{
    ZoneGuard zone("UTC");
    for (__time64_t bad : {__time64_t{-1}, MAX_TIME64 + 1}) {
        std::tm t{};
        EXPECT_EQ(_localtime64_s(&t, &bad), EINVAL);
        EXPECT_EQ(t.tm_year, -1);
        EXPECT_EQ(COleDateTime(bad).GetStatus(), COleDateTime::invalid);
    }
    std::tm t{};
    EXPECT_EQ(_localtime64_s(&t, nullptr), EINVAL);
    EXPECT_EQ(_localtime64_s(nullptr, nullptr), EINVAL);

    std::tm before{};
    before.tm_year = 69;
    before.tm_mon = 11;
    before.tm_mday = 31;
    before.tm_hour = 23;
    EXPECT_EQ(_mktime64(&before), -1);
}

TEST(LocalTime, CurrentTimeIsNow)
{
    __time64_t stored = 0;
    const __time64_t now = _time64(&stored);
    EXPECT_EQ(now, stored);
    EXPECT_GT(now, 1700000000);
    EXPECT_LE(CTime::GetCurrentTime().GetTime() - now, 2);
}

TEST(CTimeTest, ConstructsLocalTimes)
{
    ZoneGuard zone(kCentralEurope);
    EXPECT_EQ(CTime(2037, 1, 1, 0, 0, 0).GetTime(), 2114380800 - 3600);
    EXPECT_EQ(CTime(2024, 7, 1, 12, 0, 0).GetTime(), 1719828000);
    // The day is only checked against 31; mktime carries the rest.
    EXPECT_EQ(CTime(2023, 2, 31, 0, 0, 0).Format("%d.%m.%Y"), "03.03.2023");
    EXPECT_EQ(CTime(2024, 7, 1, 12, 0, 0).Format("%d.%m.%Y %H:%M:%S"), "01.07.2024 12:00:00");
    EXPECT_EQ(CTime(1719828000).GetLocalTm().tm_hour, 12);
}

TEST(CTimeTest, RefusesWhatItCannotRepresent)
{
    ZoneGuard zone("UTC");
    struct Case {
        int y, mo, d, h, mi, s;
        HRESULT hr;
    } cases[] = {
        {1969, 12, 31, 0, 0, 0, E_FAIL}, {2024, 0, 1, 0, 0, 0, E_FAIL},   {2024, 13, 1, 0, 0, 0, E_FAIL},
        {2024, 1, 32, 0, 0, 0, E_FAIL},  {2024, 1, 1, 24, 0, 0, E_FAIL},  {2024, 1, 1, 0, 60, 0, E_FAIL},
        {2024, 1, 1, 0, 0, 60, E_FAIL},  {3001, 1, 1, 0, 0, 0, E_INVALIDARG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        try {
            CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
            ADD_FAILURE() << "no exception, got " << t.GetTime();
        } catch (const CHResultException& e) {
            EXPECT_EQ(e.m_hr, c.hr);
        }
    }
    try {
        (void)CTime(-5).Format("%Y");
        ADD_FAILURE() << "no exception";
    } catch (const CHResultException& e) {
        EXPECT_EQ(e.m_hr, E_INVALIDARG);
    }
}

namespace {

TEST(WallClock, NowComesFromTheInstalledClock)
{
    platform::FixedWallClock fixed(1700000000); // 14 Nov 2023 22:13:20 UTC
    platform::setWallClockForTesting(&fixed);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1700000000);
    fixed.set(86400);
    EXPECT_EQ(_time64(nullptr), 86400);
    platform::setWallClockForTesting(nullptr);
    EXPECT_GT(CTime::GetCurrentTime().GetTime(), 1700000000);
}

} // namespace
