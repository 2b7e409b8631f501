/*
 * Checks reading and writing of lengths that remember their unit, and the number formatter.
 * Lengths are held in twips, 1440 to the inch, with the unit beside them, so a text can be read
 * and written back unchanged.
 */
#include <gtest/gtest.h>

#include "app/printing/Measurement.h"

#include <string>

using namespace printing;

TEST(Measurement, ParsesUnitsAndRejectsTrailingText)
{
    // Results are rounded to whole twips: 3 cm is 3 / 2.54 * 1440 = 1700.8, hence 1701, and 18pt
    // is 18 * 20 = 360. A number without a unit counts as twips, so "1.2" becomes 1. An empty text
    // is accepted as 0, but a blank after the unit is not.
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t unit;
        std::uint32_t twips;
    } cases[] = {
        {"1.2in", true, 2, 1728},   {"1.2IN", true, 2, 1728}, {"1.2\"", true, 2, 1728},
        {"1.2", true, 1, 1},        {"3 cm", true, 4, 1701},  {"  10mm", true, 3, 567},
        {"18pt", true, 5, 360},     {"", true, 1, 0},         {"3 cm ", false, 0, 0},
        {"3cmx", false, 0, 0},      {"1.2.3in", false, 0, 0}, {"-1in", false, 0, 0},
        {".", false, 0, 0},         {"99999in", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts from 7, a value no case yields, so a failed parse that touched the result would
        // show.
        Measurement m = Measurement::make(LengthUnit::Point, 7);
        const std::size_t n = parseMeasurement(c.text, m);
        EXPECT_EQ(n != 0, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m.unit(), c.unit) << c.text;
            EXPECT_EQ(m.twips(), c.twips) << c.text;
        } else {
            EXPECT_EQ(m.twips(), 7u) << c.text << ": a failure keeps the value";
        }
    }
    Measurement m;
    // Blanks count as read characters: 60 + 3 = 63 is the longest text accepted.
    EXPECT_EQ(parseMeasurement(std::string(60, ' ') + "1in", m), 63u);
    EXPECT_EQ(parseMeasurement(std::string(61, ' ') + "1in", m), 0u) << "64 characters";
}

TEST(Measurement, FormatsInTheStoredUnit)
{
    struct Case {
        LengthUnit unit;
        std::uint32_t twips;
        const char* text;
    } cases[] = {
        {LengthUnit::Inch, 720, "0.5in"},       {LengthUnit::Inch, 1440, "1in"},
        {LengthUnit::Point, 360, "18pt"},       {LengthUnit::Millimetre, 720, "12.7mm"},
        {LengthUnit::Centimetre, 1440, "2.54cm"}, {LengthUnit::Twips, 1, "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMeasurement(Measurement::make(c.unit, c.twips)), c.text);
    // The unit sits in the top byte and the twips in the lower 24 bits. Unit 6 does not exist and
    // writes nothing.
    EXPECT_EQ(formatMeasurement(Measurement{(6u << 24) | 5u}), "");
    EXPECT_EQ(formatMeasurement(Measurement{5u}), "5") << "unit 0 writes like twips";

    for (const char* text : {"0.25in", "3cm", "12.7mm", "18pt"}) {
        Measurement m;
        ASSERT_NE(parseMeasurement(text, m), 0u);
        EXPECT_EQ(formatMeasurement(m), text);
    }
}

TEST(Measurement, FormatNumberFlags)
{
    // A shift of 3 divides by 1000, and a maximum of 0 sets no limit. "123456.789" has 10
    // characters, over its limit of 8, so the result is empty; GeneralWhenLong instead turns the
    // too long "1234567.50" into the shorter "1234567.5". A value that rounds to zero loses its
    // minus.
    struct Case {
        double value;
        unsigned flags;
        int digits;
        int shift;
        std::size_t max;
        const char* text;
    } cases[] = {
        {1234.5, 0, 2, 0, 0, "1234.50"},
        {-0.5, 0, 2, 0, 0, "-0.50"},
        {-0.5, NoSign, 2, 0, 0, "0.50"},
        {3.0, PlusSign, 1, 0, 0, "+3.0"},
        {1234567.0, GroupDigits, 0, 0, 0, "1,234,567"},
        {0.0, ZeroEmpty, 2, 0, 0, ""},
        {0.125, Percent, 1, 0, 0, "12.5%"},
        {2.500, StripZeros, 3, 0, 0, "2.5"},
        {2.0, StripZeros, 2, 0, 0, "2"},
        {123456.0, NoFraction, 2, 3, 0, "123"},
        {0.1, General, 2, 0, 0, "0.1"},
        {1234567.5, GeneralWhenLong, 2, 0, 9, "1234567.5"},
        {123456.789, 0, 3, 0, 8, ""},
        {-0.001, 0, 2, 0, 0, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.flags, c.digits, c.shift, '.', ',', c.max), c.text)
            << c.value << " flags " << c.flags;
    EXPECT_EQ(formatNumber(1.5, 0, 1, 0, ','), "1,5");
}
