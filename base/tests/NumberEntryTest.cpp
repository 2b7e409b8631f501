// What a user may type for a value of each integer kind, and the words
// that refuse the rest: never a number cut to the kind's width.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/NumberEntry.h"

namespace {

using numberEntry::Range;

struct NumberCase {
    int bytes;
    bool isSigned;
    const char* text;
    std::optional<std::int64_t> value; // none: refused
};

} // namespace

TEST(NumberEntryTest, EachKindTakesItsNumbersAndNoOthers)
{
    constexpr auto no = std::nullopt;
    const NumberCase cases[] = {
        // The ends of every kind, and one past them.
        {1, true, "-128", -128}, {1, true, "127", 127}, {1, true, "128", no}, {1, true, "-129", no},
        {1, false, "0", 0}, {1, false, "255", 255}, {1, false, "256", no}, {1, false, "-1", no},
        {1, false, "300", no},
        {2, true, "-32768", -32768}, {2, true, "32767", 32767}, {2, true, "32768", no}, {2, true, "-32769", no},
        {2, true, "70000", no}, {2, true, "99999", no},
        {2, false, "65535", 65535}, {2, false, "65536", no},
        {4, true, "-2147483648", INT32_MIN}, {4, true, "2147483647", INT32_MAX}, {4, true, "2147483648", no},
        {4, false, "4294967295", 4294967295}, {4, false, "4294967296", no},
        {8, true, "-9223372036854775808", INT64_MIN}, {8, true, "9223372036854775807", INT64_MAX},
        {8, true, "9223372036854775808", no}, {8, true, "-9223372036854775809", no},
        {8, false, "18446744073709551615", -1}, {8, false, "18446744073709551616", no}, {8, false, "-3", no},
        {8, false, "99999999999999999999999", no},
        // What is no number at all.
        {2, true, "12x", no}, {2, true, "1e3", no}, {2, true, "--5", no}, {2, true, "-", no}, {2, true, "", no},
        {2, true, "   ", no}, {2, true, "1 2", no}, {2, true, "+-1", no}, {2, true, "1.0", no}, {2, true, "0x", no},
        {2, true, "-0x10", no}, {2, true, "0x12345", no}, {2, true, "0xG1", no},
        // Texts the fields have always taken.
        {2, true, "-0012", -12}, {2, true, "007", 7}, {2, true, " -60 ", -60}, {2, true, "+5", 5}, {2, true, "-0", 0},
        {1, false, "0x1F", 31}, {1, false, "0XfF", 255}, {4, false, "0x7FFFFFFF", 2147483647},
        // Hex digits are the kind's bits.
        {2, true, "0xFFFF", -1}, {2, true, "0x8000", -32768}, {1, true, "0x80", -128},
        {8, true, "0xFFFFFFFFFFFFFFFF", -1}, {8, false, "0xFFFFFFFFFFFFFFFF", -1}, {8, true, "0x10", 16},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + (c.isSigned ? " signed \"" : " unsigned \"") + c.text + "\"");
        const Range range = Range::ofKind(c.bytes, c.isSigned);
        EXPECT_EQ(numberEntry::read(c.text, range), c.value);
        EXPECT_EQ(numberEntry::refusal(c.text, range).IsEmpty(), c.value.has_value());
    }
}

TEST(NumberEntryTest, TheRefusalNamesWhatWasTypedAndTheRange)
{
    const Range shortKind = Range::ofKind(2, true);
    EXPECT_EQ(numberEntry::refusal("70000", shortKind),
              "\"70000\" is not taken: enter a whole number from -32768 to 32767.");
    EXPECT_EQ(numberEntry::refusal("  ", shortKind), "A number is needed: enter a whole number from -32768 to 32767.");
    EXPECT_EQ(numberEntry::refusal("-1", Range::ofKind(8, false)),
              "\"-1\" is not taken: enter a whole number from 0 to 18446744073709551615.");
    // A long text is named by its start.
    EXPECT_EQ(numberEntry::refusal("123456789012345678901234567890", Range::ofKind(8, true)),
              "\"123456789012345678901234...\" is not taken: enter a whole number from -9223372036854775808 to "
              "9223372036854775807.");
}

TEST(NumberEntryTest, ANarrowedRangeKeepsWhatBothTake)
{
    const Range byte = Range::ofKind(1, false);
    const Range wider = byte.narrowedTo(-50, 1000);
    EXPECT_EQ(numberEntry::refusal("300", wider), "\"300\" is not taken: enter a whole number from 0 to 255.");
    const Range within = Range::ofKind(2, true).narrowedTo(-10, 100);
    EXPECT_EQ(numberEntry::read("-10", within), -10);
    EXPECT_EQ(numberEntry::read("101", within), std::nullopt);
    EXPECT_EQ(numberEntry::read("0xFFFF", within), -1);
    EXPECT_EQ(numberEntry::refusal("-11", within), "\"-11\" is not taken: enter a whole number from -10 to 100.");
}

TEST(NumberEntryTest, AListOfRangesTakesWhatAnyOfThemTakes)
{
    const Range kind = Range::ofKind(4, true);
    const std::vector<Range> list = {kind.narrowedTo(1, 3), kind.narrowedTo(7, 7)};
    EXPECT_EQ(numberEntry::read("7", list), 7);
    EXPECT_EQ(numberEntry::read("0x2", list), 2);
    EXPECT_EQ(numberEntry::read("5", list), std::nullopt);
    EXPECT_EQ(numberEntry::refusal("5", list), "\"5\" is not taken: enter a whole number of 1 to 3, 7.");
    EXPECT_EQ(numberEntry::refusal("", list), "A number is needed: enter a whole number of 1 to 3, 7.");
}

TEST(NumberEntryTest, RealNumbersAndOctets)
{
    EXPECT_EQ(numberEntry::readReal(" 2.5 ", 0, 10), 2.5);
    EXPECT_EQ(numberEntry::readReal("1e1", 0, 10), 10.0);
    for (const char* bad : {"10.5", "-0.1", "x", "", "nan", "inf", "0x1p3", "1,5"})
            EXPECT_EQ(numberEntry::readReal(bad, 0, 10), std::nullopt) << bad;
    EXPECT_EQ(numberEntry::realRefusal("12", 0, 10.5), "\"12\" is not taken: enter a number from 0 to 10.5.");
    // Places the value holds: more are refused, not rounded; a decimal
    // text whose binary number lies just beside them is taken.
    EXPECT_EQ(numberEntry::readReal("0.29", 0, 10, 2), 0.29);
    EXPECT_EQ(numberEntry::readReal("6553.5", 0, 6553.5, 1), 6553.5);
    EXPECT_EQ(numberEntry::readReal("1.5e-1", 0, 10, 2), 0.15);
    for (const char* whole : {"12.0", "1200e-2", "0.12e2", "0x0C", "-0.0"})
        EXPECT_NE(numberEntry::readReal(whole, -100, 100, 0), std::nullopt) << whole;
    // A place too many is refused however small it is beside the number.
    for (const char* bad : {"12.55", "0.001", "1e-3", "99.5000000001", "1e-400"})
        EXPECT_EQ(numberEntry::readReal(bad, 0, 100, 1), std::nullopt) << bad;
    EXPECT_EQ(numberEntry::realRefusal("12.55", 0, 6553.5, 1),
              "\"12.55\" is not taken: enter a number from 0 to 6553.5 in steps of 0.1.");
    EXPECT_EQ(numberEntry::realRefusal("7000", 0, 6553.5, 1), "\"7000\" is not taken: enter a number from 0 to 6553.5.");
    // Small bounds and steps read as decimals.
    EXPECT_EQ(numberEntry::realRefusal("1e-8", 1e-7, 65.5359999, 7),
              "\"1e-8\" is not taken: enter a number from 0.0000001 to 65.5359999.");
    EXPECT_EQ(numberEntry::realRefusal("0.00001", 0.0001, 1, 4),
              "\"0.00001\" is not taken: enter a number from 0.0001 to 1.");
    EXPECT_EQ(numberEntry::realRefusal("0.00015", 0.0001, 1, 4),
              "\"0.00015\" is not taken: enter a number from 0.0001 to 1 in steps of 0.0001.");

    EXPECT_EQ(numberEntry::readOctets("00ff1A"), (ByteArray{0x00, 0xFF, 0x1A}));
    EXPECT_EQ(numberEntry::readOctets(""), ByteArray{});
    for (const char* bad : {"0", "0G", "0x00", "00 11"})
        EXPECT_EQ(numberEntry::readOctets(bad), std::nullopt) << bad;
    EXPECT_EQ(numberEntry::octetsRefusal("0000010000FG"),
              "\"0000010000FG\" is not taken: enter the octets as hex digits, two for each octet.");
}

TEST(NumberEntryTest, AnAddressIsFourBytesJoinedByPoints)
{
    EXPECT_EQ(numberEntry::readAddress("192.168.0.1"), 0xC0A80001u);
    EXPECT_EQ(numberEntry::readAddress(" 10. 0.0.255 "), 0x0A0000FFu);
    EXPECT_EQ(numberEntry::readAddress("255.255.255.255"), 0xFFFFFFFFu);
    // A byte beyond 255 is never cut into one, nor wrapped.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "1.2.3.-4", "1..3.4", "a.b.c.d", "1.2.3.4x",
                            "4294967297.0.0.1"})
        EXPECT_EQ(numberEntry::readAddress(bad), std::nullopt) << bad;
    EXPECT_EQ(numberEntry::addressRefusal("10.0.0.1"), "");
    EXPECT_EQ(numberEntry::addressRefusal("1.2.3.256"),
              "\"1.2.3.256\" is not taken: enter four whole numbers from 0 to 255, joined by points.");
}

// A step of several units in the last place: a number off it is refused as
// one with a place too many is, naming the ends the step reaches.
TEST(NumberEntryTest, ARealOnAStepOfSeveralUnits)
{
    const numberEntry::Step fiveThousandths{3, 5};
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.015", 0.015}, {"0.01", 0.01}, {"5", 5.0}, {"0.005", 0.005}, {"15e-3", 0.015},
        {"0.0126", std::nullopt}, {"0.013", std::nullopt}, {"0.0124", std::nullopt}, {"0.0150001", std::nullopt},
        {"0.002", std::nullopt}, {"5.005", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberEntry::readReal(c.text, 0.002, 5.0, fiveThousandths), c.value) << c.text;
        EXPECT_EQ(numberEntry::realRefusal(c.text, 0.002, 5.0, fiveThousandths).IsEmpty(), c.value.has_value())
            << c.text;
    }
    EXPECT_EQ(numberEntry::realRefusal("0.0126", 0.002, 5.0, fiveThousandths),
              "\"0.0126\" is not taken: enter a number from 0.005 to 5 in steps of 0.005.");
    EXPECT_EQ(numberEntry::realRefusal("4.6", 0.1, 5.0, numberEntry::Step{0, 1}),
              "\"4.6\" is not taken: enter a number from 1 to 5 in steps of 1.");
    EXPECT_EQ(numberEntry::realRefusal("6", 0.1, 5.0, numberEntry::Step{0, 1}),
              "\"6\" is not taken: enter a number from 0.1 to 5.");
}

// A time of day is hours and minutes within the day, never wrapped into it.
TEST(NumberEntryTest, ATimeOfDayIsHoursAndMinutesOfTheDay)
{
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"07:30", 450}, {"7:5", 425}, {" 23:59 ", 1439}, {"0:00", 0},
        {"25:70", std::nullopt}, {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"1230", std::nullopt},
        {"12:", std::nullopt}, {":30", std::nullopt}, {"012:00", std::nullopt}, {"12:300", std::nullopt},
        {"-1:00", std::nullopt}, {"1:2:3", std::nullopt}, {"", std::nullopt}, {"ab:cd", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberEntry::readTimeOfDay(c.text), c.minutes) << c.text;
    // The end of the day only where the field reaches it; bounds hold.
    EXPECT_EQ(numberEntry::readTimeOfDay("24:00", 0, numberEntry::kMinutesPerDay), 1440);
    EXPECT_EQ(numberEntry::readTimeOfDay("24:01", 0, numberEntry::kMinutesPerDay), std::nullopt);
    EXPECT_EQ(numberEntry::readTimeOfDay("06:00", 361, 719), std::nullopt);
    EXPECT_EQ(numberEntry::readTimeOfDay("06:01", 361, 719), 361);
    EXPECT_EQ(numberEntry::timeRefusal("25:70"),
              "\"25:70\" is not taken: enter a time of day from 00:00 to 23:59, as hours and minutes (hh:mm).");
    EXPECT_EQ(numberEntry::timeRefusal(" ", 361, 719),
              "A time is needed: enter a time of day from 06:01 to 11:59, as hours and minutes (hh:mm).");
    EXPECT_EQ(numberEntry::timeOfDayText(425), "07:05");
}
