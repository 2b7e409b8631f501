#include <gtest/gtest.h>

#include "base/JalaliCalendar.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/tests/TimeZoneGuard.h"

namespace {

struct JDate {
    int year, month, day;
};

std::string text(const JalaliCalendar& c)
{
    return std::to_string(c.getYear()) + "/" + std::to_string(c.getMonth()) + "/" + std::to_string(c.getDay());
}

std::string text(const JDate& d)
{
    return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

JalaliCalendar at(const JDate& d, int hour = 0, int minute = 0, int second = 0)
{
    return JalaliCalendar(d.year, d.month, d.day, hour, minute, second, -1);
}

TEST(JalaliCalendar, DatesMatchTheGregorianCalendar)
{
    struct Case {
        JDate jalali;
        int year, month, day;
    };
    const Case cases[] = {
        {{1375, 1, 2}, 1996, 3, 21},   {{1375, 12, 30}, 1997, 3, 20}, {{1376, 1, 1}, 1997, 3, 21},
        {{1376, 6, 31}, 1997, 9, 22},  {{1376, 7, 1}, 1997, 9, 23},   {{1379, 1, 1}, 2000, 3, 20},
        {{1380, 1, 1}, 2001, 3, 21},   {{1402, 7, 1}, 2023, 9, 23},   {{1403, 1, 1}, 2024, 3, 20},
        {{1404, 1, 1}, 2025, 3, 21},   {{1416, 1, 1}, 2037, 3, 20},   {{1503, 12, 29}, 2125, 3, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.jalali));
        EXPECT_EQ(at(c.jalali, 6, 30, 15).toOleDateTime(), COleDateTime(c.year, c.month, c.day, 6, 30, 15));

        JalaliCalendar read;
        const COleDateTime noon(c.year, c.month, c.day, 12, 0, 0);
        ASSERT_TRUE(read.setFromOleDate(noon.m_dt, noon.GetStatus()));
        EXPECT_EQ(text(read), text(c.jalali));
        EXPECT_EQ(read.getHour(), 12);
    }
}

TEST(JalaliCalendar, WeekdayCountsFromShanbe)
{
    // 1 Farvardin 1375 was a Wednesday.
    JalaliCalendar epoch;
    EXPECT_EQ(epoch.dayOfWeek(), 5);
    EXPECT_EQ(epoch.dayName(), "ChaharShanbe'");
    EXPECT_EQ(at({1377, 1, 1}).dayName(), "Shanbe'");  // Saturday 21 March 1998
    EXPECT_EQ(at({1404, 1, 1}).dayName(), "Jom'e");    // Friday 21 March 2025
    EXPECT_EQ(at({1404, 1, 1}).paddedDayName(), "    Jom'e    ");

    JalaliCalendar day;
    for (int i = 0; i < 3000; ++i, day.nextDay()) {
        const int sundayFirst = day.toOleDateTime().GetDayOfWeek(); // 1 = Sunday ... 7 = Saturday
        ASSERT_EQ(day.dayOfWeek(), sundayFirst % 7 + 1) << text(day);
    }
}

TEST(JalaliCalendar, LeapYearsAndMonthLengths)
{
    const std::pair<int, bool> years[] = {{1375, true},  {1376, false}, {1378, false}, {1379, true}, {1383, true},
                                          {1399, true},  {1403, true},  {1407, false}, {1408, true}, {1503, false}};
    for (const auto& [year, leap] : years) {
        EXPECT_EQ(JalaliCalendar::isLeapYear(year), leap) << year;
        EXPECT_EQ(at({year, 12, 1}).daysInMonth(), leap ? 30 : 29) << year;
    }
    EXPECT_EQ(at({1376, 6, 1}).daysInMonth(), 31);
    EXPECT_EQ(at({1376, 7, 1}).daysInMonth(), 30);
    EXPECT_EQ(at({1379, 1, 1}).dayNumber(), 1461);
}

TEST(JalaliCalendar, SettersRefuseImpossibleValues)
{
    struct Case {
        JDate start;
        char field;
        int value;
        bool applied;
        JDate result;
    };
    const Case cases[] = {
        {{1376, 12, 1}, 'd', 30, false, {1376, 12, 1}},  {{1375, 12, 1}, 'd', 30, true, {1375, 12, 30}},
        {{1379, 12, 1}, 'd', 30, true, {1379, 12, 30}},  {{1376, 7, 1}, 'd', 31, false, {1376, 7, 1}},
        {{1376, 6, 1}, 'd', 31, true, {1376, 6, 31}},    {{1376, 1, 5}, 'd', 0, false, {1376, 1, 5}},
        {{1376, 1, 5}, 'd', 32, false, {1376, 1, 5}},    {{1376, 1, 5}, 'y', 1374, false, {1376, 1, 5}},
        {{1376, 1, 5}, 'y', 1504, false, {1376, 1, 5}},  {{1376, 1, 5}, 'y', 1503, true, {1503, 1, 5}},
        {{1376, 1, 5}, 'm', 0, false, {1376, 1, 5}},     {{1376, 1, 5}, 'm', 13, false, {1376, 1, 5}},
        {{1376, 1, 31}, 'm', 7, true, {1376, 7, 30}},    {{1376, 1, 31}, 'm', 12, true, {1376, 12, 29}},
        {{1379, 12, 30}, 'y', 1380, true, {1380, 12, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.start) + " " + c.field + "=" + std::to_string(c.value));
        JalaliCalendar cal = at(c.start);
        const bool applied = c.field == 'd' ? cal.setDay(c.value) : c.field == 'm' ? cal.setMonth(c.value)
                                                                                   : cal.setYear(c.value);
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(text(cal), text(c.result));
    }
}

TEST(JalaliCalendar, SteppingCarriesAndStopsAtTheLimits)
{
    struct Case {
        JDate start;
        bool (JalaliCalendar::*step)();
        bool applied;
        JDate result;
    };
    const Case cases[] = {
        {{1376, 12, 29}, &JalaliCalendar::nextDay, true, {1377, 1, 1}},
        {{1379, 12, 29}, &JalaliCalendar::nextDay, true, {1379, 12, 30}},
        {{1379, 12, 30}, &JalaliCalendar::nextDay, true, {1380, 1, 1}},
        {{1376, 6, 31}, &JalaliCalendar::nextDay, true, {1376, 7, 1}},
        {{1503, 12, 29}, &JalaliCalendar::nextDay, false, {1503, 12, 29}},
        {{1375, 1, 1}, &JalaliCalendar::previousDay, false, {1375, 1, 1}},
        {{1376, 1, 1}, &JalaliCalendar::previousDay, true, {1375, 12, 30}},
        {{1377, 1, 1}, &JalaliCalendar::previousDay, true, {1376, 12, 29}},
        {{1376, 7, 1}, &JalaliCalendar::previousDay, true, {1376, 6, 31}},
        {{1376, 8, 1}, &JalaliCalendar::previousDay, true, {1376, 7, 30}},
        {{1376, 6, 31}, &JalaliCalendar::nextMonth, true, {1376, 7, 30}},
        {{1376, 11, 30}, &JalaliCalendar::nextMonth, true, {1376, 12, 29}},
        {{1376, 12, 10}, &JalaliCalendar::nextMonth, true, {1377, 1, 10}},
        {{1503, 12, 1}, &JalaliCalendar::nextMonth, false, {1503, 12, 1}},
        {{1375, 1, 9}, &JalaliCalendar::previousMonth, false, {1375, 1, 9}},
        {{1377, 1, 30}, &JalaliCalendar::previousMonth, true, {1376, 12, 29}},
        {{1379, 12, 30}, &JalaliCalendar::nextYear, true, {1380, 12, 29}},
        {{1503, 1, 1}, &JalaliCalendar::nextYear, false, {1503, 1, 1}},
        {{1380, 12, 29}, &JalaliCalendar::previousYear, true, {1379, 12, 29}},
        {{1375, 5, 5}, &JalaliCalendar::previousYear, false, {1375, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.start));
        JalaliCalendar cal = at(c.start);
        EXPECT_EQ((cal.*c.step)(), c.applied);
        EXPECT_EQ(text(cal), text(c.result));
    }

    JalaliCalendar cal = at({1375, 1, 3});
    cal.addDays(-5);
    EXPECT_EQ(text(cal), "1375/1/1");
    cal.addDays(1461);
    EXPECT_EQ(text(cal), "1379/1/1");
    cal.addDays(100000);
    EXPECT_EQ(text(cal), "1503/12/29");
}

TEST(JalaliCalendar, SetFromOleDateRange)
{
    const DATE epoch = COleDateTime(1996, 3, 20, 0, 0, 0).m_dt;
    const double second = 1.0 / 86400.0;
    JalaliCalendar cal = at({1400, 2, 3});

    EXPECT_FALSE(cal.setFromOleDate(epoch, COleDateTime::valid));
    EXPECT_FALSE(cal.setFromOleDate(epoch + 0.4 * second, COleDateTime::valid));
    EXPECT_FALSE(cal.setFromOleDate(COleDateTime(9999, 1, 18, 0, 0, 0).m_dt, COleDateTime::valid));
    EXPECT_EQ(text(cal), "1400/2/3");

    ASSERT_TRUE(cal.setFromOleDate(epoch + second, COleDateTime::valid));
    EXPECT_EQ(text(cal), "1375/1/1");
    EXPECT_EQ(cal.getSecond(), 1);

    // Half a second before midnight is the next day in both date and time.
    ASSERT_TRUE(cal.setFromOleDate(COleDateTime(2000, 3, 19, 23, 59, 59).m_dt + 0.6 * second, COleDateTime::valid));
    EXPECT_EQ(text(cal), "1379/1/1");
    EXPECT_EQ(cal.getHour(), 0);

    // Far beyond the last year the date stops at its last day.
    ASSERT_TRUE(cal.setFromOleDate(COleDateTime(9000, 1, 1, 0, 0, 0).m_dt, COleDateTime::valid));
    EXPECT_EQ(text(cal), "1503/12/29");

    // Another status skips the range tests and leaves the time unknown.
    ASSERT_TRUE(cal.setFromOleDate(COleDateTime(2000, 3, 20, 8, 0, 0).m_dt, COleDateTime::invalid));
    EXPECT_EQ(text(cal), "1379/1/1");
    EXPECT_EQ(cal.getHour(), -1);
    EXPECT_EQ(cal.getMinute(), -1);
    ASSERT_TRUE(cal.setFromOleDate(-5000.0, COleDateTime::null));
    EXPECT_EQ(text(cal), "1375/1/1");
    ASSERT_TRUE(cal.setFromOleDate(std::nan(""), COleDateTime::invalid));
    EXPECT_EQ(text(cal), "1375/1/1");
}

TEST(JalaliCalendar, LocalSecondsFollowDaylightSaving)
{
    TimeZoneGuard zone(kCentralEuropeZone);
    struct Case {
        JDate jalali;
        int hour, minute;
        int year, month, day;
    };
    const Case cases[] = {
        {{1375, 1, 2}, 0, 0, 1996, 3, 21},  {{1403, 4, 1}, 0, 30, 2024, 6, 21},  // summer time
        {{1403, 10, 1}, 12, 0, 2024, 12, 21}, {{1416, 10, 28}, 23, 59, 2038, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.jalali));
        const __time64_t expected = CTime(c.year, c.month, c.day, c.hour, c.minute, 0).GetTime();
        EXPECT_EQ(at(c.jalali, c.hour, c.minute).toSeconds(), expected);

        JalaliCalendar back;
        ASSERT_TRUE(back.setFromTime64(expected));
        EXPECT_EQ(text(back), text(c.jalali));
        EXPECT_EQ(back.getHour(), c.hour);
        EXPECT_EQ(back.getMinute(), c.minute);
    }

    JalaliCalendar cal;
    EXPECT_FALSE(cal.setFromTime64(CTime(1996, 3, 20, 0, 0, 0).GetTime()));
    EXPECT_FALSE(cal.setFromTime64(CTime(2038, 1, 18, 0, 0, 0).GetTime()));
    EXPECT_TRUE(cal.setFromTime64(CTime(1996, 3, 20, 0, 0, 1).GetTime()));
}

TEST(JalaliCalendar, NamesAndTexts)
{
    const JalaliCalendar cal = at({1379, 1, 1}, 7, 5, 9);
    const std::pair<int, const char*> months[] = {{0, ""},           {1, "Farvardin"}, {2, "Ordibehesht"},
                                                  {7, "Mehr"},       {12, "Esfand"},   {13, ""}};
    for (const auto& [n, name] : months)
        EXPECT_EQ(cal.monthName(n), name) << n;
    const std::pair<int, const char*> days[] = {{0, ""}, {1, "Shanbe'"}, {2, "YekShanbe'"}, {7, "Jom'e"}, {8, ""}};
    for (const auto& [n, name] : days)
        EXPECT_EQ(cal.dayName(n), name) << n;

    EXPECT_EQ(cal.monthName(), "Farvardin");
    EXPECT_EQ(cal.paddedMonthName(), " Farvardin ");
    EXPECT_EQ(at({1379, 10, 1}).paddedMonthName(), "   Dey     ");
    EXPECT_EQ(cal.toText(), "13790101");
    EXPECT_EQ(cal.format("%Y/%m/%d %H:%M:%S"), "1379/01/01 07:05:09");
    EXPECT_EQ(cal.format(""), "");
}

TEST(JalaliCalendar, RangeOfOleDates)
{
    EXPECT_EQ(JalaliCalendar::minOleDate(), COleDateTime(1996, 3, 20, 0, 0, 0));
    // 30 Esfand 1503 does not exist; its day number runs on into the next day.
    EXPECT_EQ(JalaliCalendar::maxOleDate(), COleDateTime(2125, 3, 21, 23, 59, 59));
}

TEST(JalaliCalendar, CarriesWildFieldsSafely)
{
    // Unchecked construction carries the wildcard octets of a date-time value.
    const JalaliCalendar wild(0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, -1);
    EXPECT_EQ(wild.monthName(), "");
    EXPECT_EQ(wild.paddedMonthName(), "");
    EXPECT_GT(wild.dayNumber(), 0);
    EXPECT_FALSE(wild.format("%Y %B %A %d").IsEmpty());
    (void)wild.toSeconds();
    EXPECT_EQ(wild.toOleDateTime().GetStatus(), COleDateTime::invalid);
}

} // namespace
