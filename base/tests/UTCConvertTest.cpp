/*
 * Checks how UTCConvert turns a date and time of twelve octets into hex, display text, week
 * numbers, COleDateTime and seconds since 1970, and back, in both the Gregorian and the Jalali
 * calendar. Many tests load a value from 24 hex digits, run one conversion and compare the result
 * as hex, so a field changed by mistake shows up as well as a wrong one. Raw hex takes any octet
 * while the setters filter theirs, which is why special and impossible dates come in through hex.
 * Tests that depend on local time fix the zone first. The last test covers PTime, its Jalali
 * read-outs and the SYSTEMTIME conversion.
 */
#include <gtest/gtest.h>

#include "base/UTCConvert.h"

#include <cstdlib>
#include <ctime>

#include "base/PTime.h"
#include "base/tests/TimeZoneGuard.h"

namespace {

// Two hex digits per octet: year (2 octets), month, day, weekday, hour, minute, second,
// hundredths, deviation (2 octets), status. Unset is FF in the one-octet fields and FFFF for the
// year, but 8000 for the deviation, which is signed: FFFF there would be a real deviation of -1.
constexpr const char* kUnspecified = "FFFFFFFFFFFFFFFFFF8000FF";

// The check does not stop the test: after a failed parse the value is still returned, and the hex
// text in the message tells which input was refused.
UTCConvert fromHex(const char* hex, bool gregorian = true)
{
    UTCConvert value(gregorian);
    EXPECT_TRUE(value.fromHexString(hex)) << hex;
    return value;
}

// Goes through the setters, so an out-of-range part ends up as not specified instead of failing.
// Weekday, hundredths, deviation and status stay unset.
UTCConvert utcDateTime(int year, int month, int day, int hour, int minute, int second, bool gregorian = true)
{
    UTCConvert value(gregorian);
    value.setYear(static_cast<WORD>(year));
    value.setMonth(static_cast<BYTE>(month));
    value.setDayOfMonth(static_cast<BYTE>(day));
    value.setHour(static_cast<BYTE>(hour));
    value.setMinute(static_cast<BYTE>(minute));
    value.setSecond(static_cast<BYTE>(second));
    return value;
}

TEST(UTCConvert, NewAndClearedValuesAreNotSpecified)
{
    UTCConvert value;
    EXPECT_EQ(value.toHexString(), kUnspecified);
    EXPECT_TRUE(value.isNotSpecified());
    EXPECT_TRUE(value.isGregorian());

    value = fromHex("07E8031F0517002D0AFFC400");
    EXPECT_FALSE(value.isNotSpecified());
    value.clear();
    EXPECT_EQ(value.toHexString(), kUnspecified);

    // The deviation takes no part in the test.
    value.setDeviation(60);
    EXPECT_TRUE(value.isNotSpecified());

    // reset also drops the deviation of 60 set above; otherwise the text would hold 003C where
    // 8000 is expected.
    value.reset(false);
    EXPECT_FALSE(value.isGregorian());
    EXPECT_EQ(value.toHexString(), kUnspecified);
}

TEST(UTCConvert, HexTextRoundTrips)
{
    struct Case {
        const char* hex;
        WORD year;
        BYTE month, day, weekday, hour, minute, second, hundredths;
        int deviation;
        BYTE status;
    };
    const Case cases[] = {
        {"07E8031F0717002D0AFFC400", 2024, 3, 31, 7, 23, 0, 45, 10, -60, 0x00},
        {"07E8FEFDFFFFFFFFFF003C80", 2024, 0xFE, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 60, 0x80},
        {"FFFFFDFE01000000008000FF", 0xFFFF, 0xFD, 0xFE, 1, 0, 0, 0, 0, -32768, 0xFF},
        // No setter checks: any octet survives.
        {"00000D2009183C3C647FFF01", 0, 13, 32, 9, 24, 60, 60, 100, 32767, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const UTCConvert value = fromHex(c.hex);
        EXPECT_EQ(value.getYear(), c.year);
        EXPECT_EQ(value.getMonth(), c.month);
        EXPECT_EQ(value.getDayOfMonth(), c.day);
        EXPECT_EQ(value.getDayOfWeek(), c.weekday);
        EXPECT_EQ(value.getHour(), c.hour);
        EXPECT_EQ(value.getMinute(), c.minute);
        EXPECT_EQ(value.getSecond(), c.second);
        EXPECT_EQ(value.getHundredths(), c.hundredths);
        EXPECT_EQ(value.getDeviation(), c.deviation);
        EXPECT_EQ(value.getClockStatus(), c.status);
        EXPECT_EQ(value.toHexString(), c.hex);
    }

    // Lower-case digits are accepted, but output is upper case, so compare hex texts only after a
    // round trip.
    EXPECT_EQ(fromHex("07e8031f0717002d0affc400").toHexString(), "07E8031F0717002D0AFFC400");

    UTCConvert value;
    value.setDeviation(-60);
    // The deviation fills octets 9 and 10 counting from 0, hence characters 18 to 21. As a 16-bit
    // two's complement number, -60 is 65536 - 60 = 65476, or FFC4.
    EXPECT_EQ(value.toHexString().Mid(18, 4), "FFC4");
}

TEST(UTCConvert, HexTextOfWrongLengthChangesNothing)
{
    UTCConvert value = fromHex("07E8031F0717002D0AFFC400");
    // Lengths 23, 25 and 0 around the required 24. A refused text must leave the earlier value
    // whole, so callers may go on using it after false.
    for (const char* bad : {"07E8031F0717002D0AFFC40", "07E8031F0717002D0AFFC4000", ""}) {
        EXPECT_FALSE(value.fromHexString(bad)) << bad;
        EXPECT_EQ(value.toHexString(), "07E8031F0717002D0AFFC400");
    }
}

TEST(UTCConvert, OctetsAreTheHexTextMostSignificantFirst)
{
    // Starts with a stray octet to show that toOctets replaces the array's content; appending
    // would give 13 octets.
    ByteArray octets{0x55};
    fromHex("07E8031F0717002D0AFFC400").toOctets(octets);
    const ByteArray expected{0x07, 0xE8, 0x03, 0x1F, 0x07, 0x17, 0x00, 0x2D, 0x0A, 0xFF, 0xC4, 0x00};
    EXPECT_EQ(octets, expected);
}

TEST(UTCConvert, SettersStoreOutOfRangeAsNotSpecified)
{
    using Setter = void (UTCConvert::*)(BYTE);
    using Getter = BYTE (UTCConvert::*)() const;
    struct Case {
        Setter set;
        Getter get;
        BYTE value;
        BYTE stored;
    };
    // The rows sit on both sides of each limit. Month keeps the special values 0xFD and 0xFE, and
    // day of month keeps 0xFD, while 252 is refused as a month. Weekday has no special values, so
    // 0xFE becomes 0xFF there.
    const Case cases[] = {
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 0, 0xFF},
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 1, 1},
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 12, 12},
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 13, 0xFF},
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 252, 0xFF},
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 0xFD, 0xFD},
        {&UTCConvert::setMonth, &UTCConvert::getMonth, 0xFE, 0xFE},
        {&UTCConvert::setDayOfMonth, &UTCConvert::getDayOfMonth, 0, 0xFF},
        {&UTCConvert::setDayOfMonth, &UTCConvert::getDayOfMonth, 31, 31},
        {&UTCConvert::setDayOfMonth, &UTCConvert::getDayOfMonth, 32, 0xFF},
        {&UTCConvert::setDayOfMonth, &UTCConvert::getDayOfMonth, 0xFD, 0xFD},
        {&UTCConvert::setDayOfWeek, &UTCConvert::getDayOfWeek, 0, 0xFF},
        {&UTCConvert::setDayOfWeek, &UTCConvert::getDayOfWeek, 7, 7},
        {&UTCConvert::setDayOfWeek, &UTCConvert::getDayOfWeek, 8, 0xFF},
        {&UTCConvert::setDayOfWeek, &UTCConvert::getDayOfWeek, 0xFE, 0xFF},
        {&UTCConvert::setHour, &UTCConvert::getHour, 0, 0},
        {&UTCConvert::setHour, &UTCConvert::getHour, 23, 23},
        {&UTCConvert::setHour, &UTCConvert::getHour, 24, 0xFF},
        {&UTCConvert::setMinute, &UTCConvert::getMinute, 59, 59},
        {&UTCConvert::setMinute, &UTCConvert::getMinute, 60, 0xFF},
        {&UTCConvert::setSecond, &UTCConvert::getSecond, 60, 0xFF},
        {&UTCConvert::setHundredths, &UTCConvert::getHundredths, 99, 99},
        {&UTCConvert::setHundredths, &UTCConvert::getHundredths, 100, 0xFF},
    };
    for (const Case& c : cases) {
        // 5 is valid for all these setters. Storing it first shows that a bad value overwrites the
        // field with 0xFF and does not leave the old content. The message casts to int because a
        // BYTE would print as a character.
        UTCConvert value;
        (value.*c.set)(5);
        (value.*c.set)(c.value);
        EXPECT_EQ((value.*c.get)(), c.stored) << int(c.value);
    }
}

TEST(UTCConvert, SpecialDayPredicates)
{
    // Month FE marks the start of daylight saving and day FE the last day of the month; FD in the
    // same places means the end and the second last day. A special month still counts as
    // specified.
    const UTCConvert begin = fromHex("FFFFFEFEFFFFFFFFFF8000FF");
    EXPECT_TRUE(begin.isDaylightSavingBegin());
    EXPECT_FALSE(begin.isDaylightSavingEnd());
    EXPECT_TRUE(begin.isLastDayOfMonth());
    EXPECT_FALSE(begin.isSecondLastDayOfMonth());
    EXPECT_TRUE(begin.isMonthSpecified());

    const UTCConvert end = fromHex("FFFFFDFDFFFFFFFFFF8000FF");
    EXPECT_TRUE(end.isDaylightSavingEnd());
    EXPECT_TRUE(end.isSecondLastDayOfMonth());
    EXPECT_FALSE(end.isYearSpecified());
    EXPECT_FALSE(end.isDeviationSpecified());
}

TEST(UTCConvert, DisplayText)
{
    // Unset parts print as nothing but their separators stay, so hour 12 and minute 30 alone give
    // "12:30:: ". If date or time is wholly unset, its separators go too. A special month appears
    // both as its number, such as 254, and as a SpecialDay note; a special day appears only as the
    // note. Status 0 is printed, since only FF counts as unset.
    const std::pair<const char*, const char*> cases[] = {
        {kUnspecified, ""},
        {"FFFFFFFFFF0C1EFFFF8000FF", "12:30:: "},
        {"07E8031F0717002D0AFFC400", "2024-03-31 23:00:45:10  DayNumber=07 Deviation=-60 Status=0"},
        {"07E8FFFFFFFFFFFFFF8000FF", "2024"},
        {"FFFF0305FF0C1EFFFF8000FF", "-03-05 12:30:: "},
        {"07E8FEFFFFFFFFFFFF8000FF", "2024-254-  SpecialDay=Daylight_savings_begin"},
        {"FFFFFDFEFFFFFFFFFF8000FF", "-253-  SpecialDay=Daylight_savings_end SpecialDay=last_day_of_month"},
        {"FFFF01FDFFFFFFFFFF800080", "-01-  Status=128 SpecialDay=2nd_last_of_month"},
        {"FFFFFFFFFFFFFFFF05800011", ":::05  Status=17"},
    };
    for (const auto& [hex, display] : cases)
        EXPECT_EQ(fromHex(hex).toDisplayString(), display) << hex;
}

TEST(UTCConvert, DateText)
{
    UTCConvert value;
    value.setDayOfMonth(5);
    value.setMonth(3);
    EXPECT_EQ(value.toDateText(), "05.03.");
    value.setYear(2024);
    EXPECT_EQ(value.toDateText(), "05.03.2024");
    // This text prints an unset day or month as 255, unlike the display text, and leaves out an
    // unset year after the last dot.
    EXPECT_EQ(UTCConvert().toDateText(), "255.255.");

    struct Case {
        const char* text;
        const char* hex;
    };
    // A missing day or month is read as 0, not FF, so "7" gives day 07 and month 00. A year that
    // is absent or has only three digits becomes FFFF.
    const Case cases[] = {
        {"05.03.2024", "07E80305FFFFFFFFFF8000FF"},
        {"31.12.", "FFFF0C1FFFFFFFFFFF8000FF"},
        {"31.12.202", "FFFF0C1FFFFFFFFFFF8000FF"},
        {"7", "FFFF0007FFFFFFFFFF8000FF"},
        {"", "FFFF0000FFFFFFFFFF8000FF"},
    };
    for (const Case& c : cases) {
        // Starting from a full value shows that reading a date text also clears the weekday, time,
        // deviation and status.
        UTCConvert read = fromHex("07E8031F0717002D0AFFC400");
        read.fromDateText(c.text);
        EXPECT_EQ(read.toHexString(), c.hex) << c.text;
    }
}

TEST(UTCConvert, IsoWeekNumbers)
{
    struct Case {
        int year, month, day, week;
    };
    // An ISO week belongs to the year that holds its Thursday. Monday 29 December 2025 has its
    // Thursday on 1 January 2026, so it is week 1, while 1 January 2021, a Friday, still counts in
    // week 53 of 2020. A date that does not exist gives 0.
    const Case cases[] = {
        {2020, 12, 31, 53}, {2021, 1, 1, 53}, {2021, 1, 3, 53},  {2021, 1, 4, 1},  {2025, 12, 29, 1},
        {2024, 1, 29, 5},   {2026, 12, 30, 53}, {2024, 12, 30, 1}, {2023, 1, 1, 52}, {2023, 2, 29, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTCConvert::isoWeekNumber(c.year, c.month, c.day), c.week) << c.year << "-" << c.month << "-" << c.day;

    // Against the C library's own ISO week for every day of many years.
    for (COleDateTime day(1980, 1, 1, 0, 0, 0); day.GetYear() < 2060; day += COleDateTimeSpan(1.0)) {
        const CString iso = day.Format("%V");
        // ASSERT ends the test at the first mismatch, so a systematic error does not report
        // thousands of days.
        ASSERT_EQ(UTCConvert::isoWeekNumber(day.GetYear(), day.GetMonth(), day.GetDay()), std::atoi(iso))
            << day.Format("%Y-%m-%d");
    }
}

TEST(UTCConvert, DayOfWeekForADate)
{
    UTCConvert gregorian;
    gregorian.setDayOfWeek(1); // the object's own fields take no part
    EXPECT_EQ(gregorian.dayOfWeekFor(2024, 4, 1), 1);  // Monday
    EXPECT_EQ(gregorian.dayOfWeekFor(2024, 3, 31), 7); // Sunday
    EXPECT_EQ(gregorian.dayOfWeekFor(2024, 3, 30), 6);
    // An impossible date gives 0xFE, not the 0xFF of an unset weekday. setDayOfWeek would turn
    // that 0xFE into 0xFF.
    EXPECT_EQ(gregorian.dayOfWeekFor(2023, 2, 29), 0xFE);

    // Jalali weekdays count from Saturday as 1, Gregorian ones from Monday as 1, so the same
    // number names different days in the two calendars.
    const UTCConvert jalali(false);
    EXPECT_EQ(jalali.dayOfWeekFor(1403, 1, 1), 5); // Wednesday: ChaharShanbe'
    EXPECT_EQ(jalali.dayOfWeekFor(1377, 1, 1), 1); // Saturday: Shanbe'
}

TEST(UTCConvert, FromOleDateTime)
{
    UTCConvert value = fromHex("07E8031F0717002D0AFFC400");
    value.setFromOleDateTime(COleDateTime(2024, 3, 31, 13, 45, 10));
    // Nothing of the old value survives: hundredths 0A, deviation FFC4 and status 00 all go back
    // to unset. 0D2D0A is 13:45:10.
    EXPECT_EQ(value.toHexString(), "07E8031F070D2D0AFF8000FF");

    value.setFromOleDateTime(COleDateTime(2024, 4, 1, 0, 0, 0));
    // COleDateTime itself numbers Sunday as 1 and Monday as 2, so its weekday has to be shifted to
    // give Monday 1 and Sunday 7.
    EXPECT_EQ(value.getDayOfWeek(), 1);

    COleDateTime invalid(2024, 2, 30, 0, 0, 0);
    ASSERT_EQ(invalid.GetStatus(), COleDateTime::invalid);
    value.setFromOleDateTime(invalid);
    // A source that is invalid or null clears every field, so no part of the previous date is left
    // behind.
    EXPECT_EQ(value.toHexString(), kUnspecified);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    value.setFromOleDateTime(null);
    EXPECT_EQ(value.toHexString(), kUnspecified);

    UTCConvert jalali(false);
    jalali.setFromOleDateTime(COleDateTime(2024, 3, 20, 12, 0, 5));
    EXPECT_EQ(jalali.getYear(), 1403);
    EXPECT_EQ(jalali.getMonth(), 1);
    EXPECT_EQ(jalali.getDayOfMonth(), 1);
    EXPECT_EQ(jalali.getDayOfWeek(), 5);
    EXPECT_EQ(jalali.dayOfWeekName(), "ChaharShanbe'");
    EXPECT_EQ(jalali.getHour(), 12);
    EXPECT_EQ(jalali.getSecond(), 5);

    // Before the Jalali range the date is the calendar's first day; the time
    // still comes from the value.
    jalali.setFromOleDateTime(COleDateTime(1990, 6, 1, 8, 0, 0));
    // 055F is 1375: the result is 1 Farvardin 1375 with that day's weekday, 5, and only hour 08
    // comes from the input.
    EXPECT_EQ(jalali.toHexString(), "055F010105080000FF8000FF");
}

TEST(UTCConvert, ToOleDateTime)
{
    struct Case {
        const char* hex;
        bool gregorian;
        int year, month, day, hour, minute, second; // year 0: invalid
    };
    // Unset parts get defaults: year 9999 (Gregorian) or 1416 (Jalali), month and day 1, time 0.
    // Special months and days get no default and make the result invalid, just like 30 February.
    const Case cases[] = {
        {"07E8031F0717002D0AFFC400", true, 2024, 3, 31, 23, 0, 45},
        {kUnspecified, true, 9999, 1, 1, 0, 0, 0},
        {"07E8021EFFFFFFFFFF8000FF", true, 0, 0, 0, 0, 0, 0},  // 30 February
        {"07E8FE01FFFFFFFFFF8000FF", true, 0, 0, 0, 0, 0, 0},  // special month
        {"07E802FEFFFFFFFFFF8000FF", true, 0, 0, 0, 0, 0, 0},  // special day
        {"057B0101FF0C00FFFF8000FF", false, 2024, 3, 20, 12, 0, 0},
        {kUnspecified, false, 2037, 3, 20, 0, 0, 0},  // 1 Farvardin 1416
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const COleDateTime date = fromHex(c.hex, c.gregorian).toOleDateTime();
        if (c.year == 0) {
            EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        } else {
            EXPECT_EQ(date, COleDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
        }
    }
}

TEST(UTCConvert, Time64InLocalTime)
{
    // The expected seconds hold only in this zone, so the guard comes before the first conversion
    // and lives to the end of the test.
    TimeZoneGuard zone(kCentralEuropeZone);
    // An unset year becomes 2037 here, not the 9999 that toOleDateTime uses.
    EXPECT_EQ(UTCConvert().toTime64(), 2114377200); // 1 January 2037 00:00 CET
    EXPECT_EQ(utcDateTime(2024, 7, 1, 12, 0, 0).toTime64(), 1719828000); // 10:00 UTC in summer time

    // EXPECT_THROW checks only the type, so the exception is caught by hand to read its m_hr as
    // well.
    try {
        (void)utcDateTime(1969, 12, 31, 0, 0, 0).toTime64();
        ADD_FAILURE() << "no exception";
    } catch (const CHResultException& e) {
        EXPECT_EQ(e.m_hr, E_FAIL);
    }
    // Month 0D has to come from hex: setMonth(13) would store FF, meaning unset, and so lose the
    // bad month under test.
    EXPECT_THROW((void)fromHex("07E80D01FFFFFFFFFF8000FF").toTime64(), CHResultException);

    // Jalali 1 Tir 1403 is 21 June 2024.
    EXPECT_EQ(utcDateTime(1403, 4, 1, 0, 30, 0, false).toTime64(), CTime(2024, 6, 21, 0, 30, 0).GetTime());

    struct Case {
        bool gregorian;
        __time64_t time;
        const char* hex;
    };
    const Case cases[] = {
        {true, 1719828000, "07E80701010C0000FF8000FF"},
        {true, 1711846799, "07E8031F07013B3BFF8000FF"},  // 31 March 2024 01:59:59 CET
        {true, 1711846800, "07E8031F07030000FF8000FF"},  // 03:00 CEST: one second later
        {false, 1719828000, "057B040B030C0000FF8000FF"}, // 11 Tir 1403, DoShanbe'
        {true, -1, kUnspecified},
    };
    for (const Case& c : cases) {
        UTCConvert value(c.gregorian);
        value.setFromTime64(c.time);
        EXPECT_EQ(value.toHexString(), c.hex) << c.time;
        // -1 gives an unset value, which toTime64 would turn into a date in 2037, so that row has
        // no way back.
        if (c.time >= 0) {
            EXPECT_EQ(value.toTime64(), c.time);
        }
    }
}

TEST(UTCConvert, CurrentTime)
{
    TimeZoneGuard zone("UTC0");
    // Reading the clock on both sides gives bounds that hold even if a second passes during the
    // call. The zone without summer time keeps the way through local time free of repeated hours.
    const __time64_t before = _time64(nullptr);
    UTCConvert value;
    value.setToCurrentTime();
    const __time64_t after = _time64(nullptr);
    // Hundredths are 0 here, whereas setFromTime64 and setFromOleDateTime leave them unset.
    EXPECT_EQ(value.getHundredths(), 0);
    EXPECT_FALSE(value.isDeviationSpecified());
    EXPECT_FALSE(value.isClockStatusSpecified());
    EXPECT_TRUE(value.isDayOfWeekSpecified());
    const __time64_t now = value.toTime64();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    const PTime current = currentPTime();
    EXPECT_EQ(current.GetStatus(), COleDateTime::valid);
    EXPECT_GE(current.GetYear(), 2024);
}

TEST(UTCConvert, NamesAndFormats)
{
    TimeZoneGuard zone("UTC0");
    struct Case {
        BYTE weekday;
        const char* name;
    };
    for (const Case& c : {Case{1, "Monday"}, Case{3, "Wednesday"}, Case{7, "Sunday"}, Case{0xFF, ""}}) {
        UTCConvert value;
        value.setDayOfWeek(c.weekday);
        EXPECT_EQ(value.dayOfWeekName(), c.name);
    }
    EXPECT_EQ(fromHex("07E803FFFFFFFFFFFF8000FF").monthName(), "March");
    EXPECT_EQ(fromHex("FFFF0CFFFFFFFFFFFF8000FF").monthName(), "December");
    // A special month has no name: the Gregorian side answers "Invalid DateTime", the Jalali side
    // below an empty text.
    EXPECT_EQ(fromHex("07E8FEFFFFFFFFFFFF8000FF").monthName(), "Invalid DateTime");
    EXPECT_EQ(fromHex("07E8031F0717002D0AFFC400").format("%Y-%m-%d %H:%M:%S"), "2024-03-31 23:00:45");
    EXPECT_EQ(fromHex("07E8021EFFFFFFFFFF8000FF").format("%d"), "Invalid DateTime");

    UTCConvert jalali(false);
    jalali.setDayOfWeek(1);
    jalali.setMonth(12);
    EXPECT_EQ(jalali.dayOfWeekName(), "Shanbe'");
    EXPECT_EQ(jalali.monthName(), "Esfand");
    jalali.setMonth(0xFE);
    EXPECT_EQ(jalali.monthName(), "");
    // Jalali formats show the raw fields.
    EXPECT_EQ(fromHex("057B0401070C0000FF8000FF", false).format("%Y/%m/%d %H:%M"), "1403/04/01 12:00");
    // With every field unset only a non-empty text is required; the exact wording is left open.
    EXPECT_FALSE(UTCConvert(false).format("%Y %B %d").IsEmpty());
}

TEST(PTime, ConstructionAndJalaliReadOuts)
{
    const PTime zero;
    EXPECT_EQ(zero.m_dt, 0.0);
    EXPECT_EQ(zero.GetStatus(), COleDateTime::valid);

    EXPECT_EQ(PTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(PTime(2024, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::valid);
    // 67560 cut to 16 bits is 2024 again, and 29 February 2024 is valid, so the range check must
    // come before any narrowing.
    EXPECT_EQ(PTime(2024 + 65536, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(PTime(static_cast<__time64_t>(-1)).GetStatus(), COleDateTime::invalid);

    const PTime nowruz(2025, 3, 21, 9, 0, 0);
    EXPECT_EQ(nowruz.jalaliYear(), 1404);
    EXPECT_EQ(nowruz.jalaliMonth(), 1);
    EXPECT_EQ(nowruz.jalaliDay(), 1);
    EXPECT_EQ(nowruz.jalaliDayOfWeek(), 7); // Friday: Jom'e
    // The cast selects the constructor that takes a COleDateTime instead of PTime's own copy
    // constructor, so the Jalali date must be right on that path too.
    const PTime copy(static_cast<const COleDateTime&>(nowruz));
    EXPECT_EQ(copy.jalaliYear(), 1404);

    DATE date = 1.0;
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 2;
    st.wDay = 30;
    // 30 February is refused, and the output must keep the 1.0 it held before the call.
    EXPECT_FALSE(convertSystemTimeToOleDate(st, date));
    EXPECT_EQ(date, 1.0);
}

} // namespace
