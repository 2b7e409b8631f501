#include <gtest/gtest.h>

#include "base/CosemTimeText.h"

namespace {

using cosemTime::Fault;
using cosemTime::Calendar;
using cosemTime::Kind;

ByteArray hexOctets(const char* hex)
{
    ByteArray bytes;
    hexStringToByteArray(hex, bytes);
    return bytes;
}

const char* kindName(Kind kind)
{
    return kind == Kind::DateTime ? "date-time" : kind == Kind::Date ? "date" : "time";
}

// What the octets show as, and that the text reads back as those octets.
TEST(CosemTimeText, ShowsEachFieldAndReadsItBack)
{
    const struct {
        Kind kind;
        const char* hex;
        const char* text;
    } cases[] = {
        {Kind::DateTime, "07EA0C1F0404112B34003C00",
         "2026-12-31 04:17:43.52 (Thursday), deviation +60 min, status 0x00"},
        {Kind::DateTime, "FFFFFFFFFFFFFFFFFF8000FF", "*-*-* *:*:*, deviation *, status *"},
        // Last Sunday of March at two, every year.
        {Kind::DateTime, "FFFF03FE0702000000800000", "*-03-last 02:00:00.00 (Sunday), deviation *, status 0x00"},
        {Kind::DateTime, "FFFFFEFDFFFFFFFFFF8000FF", "*-dstbegin-secondlast *:*:*, deviation *, status *"},
        {Kind::DateTime, "FFFFFDFFFFFFFFFFFF8000FF", "*-dstend-* *:*:*, deviation *, status *"},
        {Kind::DateTime, "07E80601060C0000FFFFC481",
         "2024-06-01 12:00:00 (Saturday), deviation -60 min, status 0x81 (invalid value, daylight saving active)"},
        {Kind::DateTime, "07E8060106000000000000FF", "2024-06-01 00:00:00.00 (Saturday), deviation +0 min, status *"},
        {Kind::DateTime, "07E8060106000000FFFD3000", "2024-06-01 00:00:00 (Saturday), deviation -720 min, status 0x00"},
        // Values the standard gives no meaning show as they are.
        {Kind::DateTime, "07E80D200818003C64123470",
         "2024-0x0D-0x20 0x18:00:0x3C.0x64 (0x08), deviation 0x1234, status 0x70"},
        {Kind::DateTime, "07E80001000000000002D1FF", "2024-0x00-01 00:00:00.00 (0x00), deviation 0x02D1, status *"},
        {Kind::Date, "07E8060106", "2024-06-01 (Saturday)"},
        {Kind::Date, "FFFF0C19FF", "*-12-25"},
        {Kind::Time, "061E0000", "06:30:00.00"},
        {Kind::Time, "061EFFFF", "06:30:*"},
        {Kind::Time, "FFFFFFFF", "*:*:*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + c.hex);
        EXPECT_EQ(cosemTime::toText(c.kind, hexOctets(c.hex)), std::string(c.text));
        ByteArray back;
        EXPECT_EQ(cosemTime::fromText(c.kind, c.text, back, Calendar::Gregorian), Fault::None);
        EXPECT_EQ(byteArrayToHexString(back), std::string(c.hex));
    }
    // Octets of another length are no value of the kind.
    EXPECT_EQ(cosemTime::toText(Kind::DateTime, hexOctets("07E806")), "07E806");
    EXPECT_EQ(cosemTime::toText(Kind::Time, ByteArray()), "");
}

// Every octet value of every field, the others those of a real date-time
// of the calendar, reads back as it was in that calendar, apart from a day
// or day of the week that the calendar denies.
TEST(CosemTimeText, EveryOctetReadsBackAsItWas)
{
    for (const Calendar calendar : {Calendar::Gregorian, Calendar::Jalali})
        for (Kind kind : {Kind::DateTime, Kind::Date, Kind::Time}) {
            // 1 June 2024 and 31 Shahrivar 1403, Saturdays both.
            const bool jalali = calendar == Calendar::Jalali;
            const char* dateTime = jalali ? "057B061F060C0000FFFFC400" : "07E80601060C0000FFFFC400";
            const char* date = jalali ? "057B061F06" : "07E8060106";
            const ByteArray base = hexOctets(kind == Kind::DateTime ? dateTime : kind == Kind::Date ? date : "0C000000");
            ByteArray same;
            ASSERT_EQ(cosemTime::fromText(kind, cosemTime::toText(kind, base), same, calendar), Fault::None);
            for (size_t at = 0; at < base.size(); ++at)
                for (int value = 0; value < 256; ++value) {
                    ByteArray o = base;
                    o[at] = static_cast<BYTE>(value);
                    const CString text = cosemTime::toText(kind, o);
                    ByteArray back;
                    const Fault fault = cosemTime::fromText(kind, text, back, calendar);
                    if (fault == Fault::NoSuchDay || fault == Fault::WrongWeekday)
                        continue;
                    ASSERT_EQ(fault, Fault::None) << kindName(kind) << " " << text.GetString();
                    ASSERT_EQ(back, o) << kindName(kind) << " " << text.GetString();
                }
        }
}

// A user's way of typing the same values.
TEST(CosemTimeText, ReadsWhatAUserTypes)
{
    const struct {
        Kind kind;
        const char* text;
        const char* hex;
    } cases[] = {
        {Kind::DateTime, "  2024-6-1   12:00:00.00  (saturday) ,deviation  -60 , STATUS 0x80  ",
         "07E80601060C000000FFC480"},
        // Deviation and status left out are not specified; so are the
        // hundredths and the day of the week.
        {Kind::DateTime, "2024-06-01 12:00:00", "07E80601FF0C0000FF8000FF"},
        {Kind::DateTime, "2024-06-01 12:00:00.* (*), status 128", "07E80601FF0C0000FF800080"},
        {Kind::DateTime, "2024-06-01 12:00:00, deviation +60 min", "07E80601FF0C0000FF003CFF"},
        // The status's words are its reading only.
        {Kind::DateTime, "2024-06-01 12:00:00, status 0x00 (daylight saving active)", "07E80601FF0C0000FF800000"},
        {Kind::DateTime, "*-*-LAST 2:3:4", "FFFFFFFEFF020304FF8000FF"},
        // The octets' hex digits, as the field showed them before.
        {Kind::DateTime, "07e80601060c000000800000", "07E80601060C000000800000"},
        {Kind::Date, "*-02-29", "FFFF021DFF"},
        {Kind::Date, "2024-02-29 (Thursday)", "07E8021D04"},
        {Kind::Time, "23:59:59.99", "173B3B63"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ByteArray back;
        EXPECT_EQ(cosemTime::fromText(c.kind, c.text, back, Calendar::Gregorian), Fault::None);
        EXPECT_EQ(byteArrayToHexString(back), std::string(c.hex));
    }
}

// A text that is no value of the kind names the field at fault and leaves
// the octets alone.
TEST(CosemTimeText, RefusesATextWithTheFieldAtFault)
{
    const struct {
        Kind kind;
        const char* text;
        Fault fault;
    } cases[] = {
        {Kind::DateTime, "", Fault::Form},
        {Kind::DateTime, "2024-06-01", Fault::Form},
        {Kind::DateTime, "2024/06/01 12:00:00", Fault::Form},
        {Kind::DateTime, "2024-06-01 12:00", Fault::Form},
        {Kind::DateTime, "2024-06-01 12:00:00 and more", Fault::Form},
        {Kind::DateTime, "2024-06-01 12:00:00 (Saturday", Fault::Form},
        {Kind::DateTime, "2024-06-01 12:00:00, deviation +60,", Fault::Form},
        {Kind::DateTime, "2024-06-01 12:00:00, status 0 (open", Fault::Form},
        {Kind::DateTime, "65535-06-01 12:00:00", Fault::Year},
        {Kind::DateTime, "2024-13-01 12:00:00", Fault::Month},
        {Kind::DateTime, "2024-jun-01 12:00:00", Fault::Month},
        {Kind::DateTime, "2024-06-32 12:00:00", Fault::Day},
        {Kind::DateTime, "2024-04-31 12:00:00", Fault::NoSuchDay},
        {Kind::DateTime, "2024-06-01 12:00:00 (Funday)", Fault::Weekday},
        {Kind::DateTime, "2024-06-01 24:00:00", Fault::Hour},
        {Kind::DateTime, "2024-06-01 12:60:00", Fault::Minute},
        {Kind::DateTime, "2024-06-01 12:00:60", Fault::Second},
        {Kind::DateTime, "2024-06-01 12:00:00.100", Fault::Hundredths},
        {Kind::DateTime, "2024-06-01 12:00:00, deviation +721", Fault::Deviation},
        {Kind::DateTime, "2024-06-01 12:00:00, deviation -*", Fault::Deviation},
        {Kind::DateTime, "2024-06-01 12:00:00, status 0x100", Fault::Status},
        {Kind::DateTime, "07E80601060C0000008000", Fault::Form},
        {Kind::Date, "2023-02-29", Fault::NoSuchDay},
        {Kind::Date, "2024-06-01 12:00:00", Fault::Form},
        {Kind::Time, "12:00:00 (Monday)", Fault::Form},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ByteArray kept = hexOctets("0102");
        EXPECT_EQ(cosemTime::fromText(c.kind, c.text, kept, Calendar::Gregorian), c.fault);
        EXPECT_EQ(kept, hexOctets("0102"));
    }
    // A day of the week that is not the date's is told with the date's own.
    int own = 0;
    ByteArray kept;
    EXPECT_EQ(cosemTime::fromText(Kind::DateTime, "2024-06-02 12:00:00 (Saturday)", kept, Calendar::Gregorian, &own),
              Fault::WrongWeekday);
    EXPECT_EQ(own, 7);
    EXPECT_EQ(cosemTime::weekdayName(own), "Sunday");
}

TEST(CosemTimeText, WeekdaysOfTheCalendar)
{
    EXPECT_EQ(cosemTime::weekdayOf(2000, 1, 1), 6);
    EXPECT_EQ(cosemTime::weekdayOf(2024, 2, 29), 4);
    EXPECT_EQ(cosemTime::weekdayOf(2026, 12, 31), 4);
    EXPECT_EQ(cosemTime::weekdayOf(1900, 3, 1), 4);
    EXPECT_EQ(cosemTime::weekdayOf(2023, 2, 29), 0);
    EXPECT_EQ(cosemTime::weekdayName(0), "");
    // 1 Farvardin 1375 was 20 March 1996, 1 Farvardin 1403 20 March 2024,
    // both Wednesdays; 30 Esfand 1403 was 20 March 2025, a Thursday.
    EXPECT_EQ(cosemTime::weekdayOf(1375, 1, 1, Calendar::Jalali), 3);
    EXPECT_EQ(cosemTime::weekdayOf(1403, 1, 1, Calendar::Jalali), 3);
    EXPECT_EQ(cosemTime::weekdayOf(1403, 12, 30, Calendar::Jalali), 4);
    EXPECT_EQ(cosemTime::weekdayOf(1402, 12, 30, Calendar::Jalali), 0);
    EXPECT_EQ(cosemTime::weekdayOf(1402, 7, 31, Calendar::Jalali), 0);
}

// The days of a Jalali meter's dates are those of the Jalali months: the
// first six have 31, the next five 30, Esfand 30 in a leap year and else
// 29, and 30 where the year is not specified. What reads in one calendar
// may be a day the other does not have.
TEST(CosemTimeText, DaysAndWeekdaysAreThoseOfTheDocumentsCalendar)
{
    const struct {
        Kind kind;
        const char* text;
        const char* hex; // empty: refused
        Fault jalali;
        Fault gregorian;
    } cases[] = {
        // The daylight saving end a Jalali meter keeps.
        {Kind::DateTime, "*-06-31 00:00:*, deviation *, status *", "FFFF061FFF0000FFFF8000FF", Fault::None,
         Fault::NoSuchDay},
        {Kind::DateTime, "*-06-31 00:00:*", "FFFF061FFF0000FFFF8000FF", Fault::None, Fault::NoSuchDay},
        {Kind::Date, "1402-06-31", "057A061FFF", Fault::None, Fault::NoSuchDay},
        {Kind::Date, "1402-02-31", "057A021FFF", Fault::None, Fault::NoSuchDay},
        {Kind::Date, "1402-07-31", "", Fault::NoSuchDay, Fault::None},
        {Kind::Date, "1402-11-30", "057A0B1EFF", Fault::None, Fault::None},
        {Kind::Date, "1402-02-30", "057A021EFF", Fault::None, Fault::NoSuchDay},
        {Kind::Date, "1402-12-29", "057A0C1DFF", Fault::None, Fault::None},
        {Kind::Date, "1402-12-30", "", Fault::NoSuchDay, Fault::None},
        {Kind::Date, "1403-12-30", "057B0C1EFF", Fault::None, Fault::None},
        {Kind::Date, "*-12-30", "FFFF0C1EFF", Fault::None, Fault::None},
        {Kind::Date, "*-12-31", "", Fault::NoSuchDay, Fault::None},
        {Kind::Date, "2023-02-29", "07E7021DFF", Fault::None, Fault::NoSuchDay},
        {Kind::Date, "1403-01-01 (Wednesday)", "057B010103", Fault::None, Fault::WrongWeekday},
        {Kind::Date, "1403-01-01 (Thursday)", "", Fault::WrongWeekday, Fault::WrongWeekday},
        {Kind::DateTime, "1403-06-31 12:00:00 (Saturday)", "057B061F060C0000FF8000FF", Fault::None,
         Fault::NoSuchDay},
        // Outside the years the program counts the day of the week is not
        // checked.
        {Kind::Date, "1300-01-01 (Monday)", "05140101 01", Fault::None, Fault::WrongWeekday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const Calendar calendar : {Calendar::Jalali, Calendar::Gregorian}) {
            const Fault expected = calendar == Calendar::Jalali ? c.jalali : c.gregorian;
            ByteArray read = hexOctets("0102");
            EXPECT_EQ(cosemTime::fromText(c.kind, c.text, read, calendar), expected);
            if (calendar == Calendar::Jalali && expected == Fault::None) {
                CString hex = c.hex;
                hex.Remove(' ');
                EXPECT_EQ(byteArrayToHexString(read), std::string(hex.GetString()));
                // What shows for it reads back the same.
                ByteArray back;
                EXPECT_EQ(cosemTime::fromText(c.kind, cosemTime::toText(c.kind, read), back, calendar), Fault::None);
                EXPECT_EQ(back, read);
            }
        }
    }
    int own = 0;
    ByteArray kept;
    EXPECT_EQ(cosemTime::fromText(Kind::Date, "1403-01-01 (Thursday)", kept, Calendar::Jalali, &own),
              Fault::WrongWeekday);
    EXPECT_EQ(own, 3);
}

} // namespace
