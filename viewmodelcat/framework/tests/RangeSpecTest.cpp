/*
 * Checks how a range specification such as INT=0;10 is parsed into a kind and bounds, written back
 * as text, and used to accept, refuse, clamp and describe input. Most tests walk a local table and
 * build a fresh RangeSpec for the row, so no row depends on the one before it. The tests share no
 * fixture; the hint texts alone need a ProgramStrings object alive while they are read. The last
 * test looks at ranges handed out by the startupRanges functions instead of building its own.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/framework/RangeSpec.h"

#include <memory>

#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/resourcemodelbased/configuration/StartupRanges.h"
#include "viewmodelcat/tests/ViewModelTestSupport.h"

namespace {

TEST(RangeSpec, ParsesEachKindIntoItsBoundsAndWritesItBack)
{
    // The bounds are doubles so that one table serves the whole-number, text and real kinds alike.
    struct Case {
        const char* spec;
        RangeSpecKind kind;
        double low;
        double high;
        const char* specText;
    };
    // Sorting touches the two bounds alone: "REAL=1.5;0.5;2" swaps 1.5 and 0.5 but keeps 2 in
    // third place, as the count of fraction digits. In an INTRANGE the ends of one interval are
    // sorted, so 7..3 becomes 3..7, while the intervals keep their order. A PASSWD range has one
    // length for both bounds and writes it once.
    const Case cases[] = {
        {"INT=0;10", RANGE_INT, 0, 10, "INT=0;10"},
        {"INT=10;0", RANGE_INT, 0, 10, "INT=0;10"}, // stored in ascending order
        {"INT=5", RANGE_INT, 5, 5, "INT=5;5"},
        {"INT=1;2;3", RANGE_INT, 1, 1, "INT=1;1"}, // not two arguments: the first is both
        {"int=3;4", RANGE_INT, 3, 4, "INT=3;4"},   // keyword stored upper-cased
        {"INT=x;7", RANGE_INT, 0, 7, "INT=0;7"},   // no number reads as 0
        {"TEXT=0;18", RANGE_TEXT, 0, 18, "TEXT=0;18"},
        {"TEXT=5;5", RANGE_TEXT, 5, 5, "TEXT=5;5"},
        {"TEXT=7", RANGE_TEXT, 0, 7, "TEXT=0;7"}, // missing maximum 0, then swapped
        {"PASSWD=8", RANGE_PASSWD, 8, 8, "PASSWD=8"},
        {"PASSWD", RANGE_PASSWD, 0, 0, "PASSWD=0"},
        {"REAL=1.5;0.5;2", RANGE_REAL, 0.5, 1.5, "REAL=0.500000;1.500000;2"},
        {"REAL=0;200", RANGE_REAL, 0, 200, "REAL=0.000000;200.000000;0"},
        {"INTRANGE=0..2;4..5;8", RANGE_INTRANGE, 0, 0, "INTRANGE=0..2;4..5;8"},
        {"INTRANGE=7..3;1", RANGE_INTRANGE, 0, 0, "INTRANGE=3..7;1"},
        {"FOO=1;2", RANGE_NONE, 0, 0, ""},
        {"", RANGE_NONE, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        const RangeSpec range(c.spec, false, true);
        EXPECT_EQ(range.getKind(), c.kind);
        EXPECT_EQ(range.toSpecText(), c.specText);
        switch (c.kind) {
        case RANGE_INT:
            EXPECT_EQ(range.getIntMin(), c.low);
            EXPECT_EQ(range.getIntMax(), c.high);
            break;
        case RANGE_TEXT:
        case RANGE_PASSWD:
            EXPECT_EQ(range.getTextMin(), c.low);
            EXPECT_EQ(range.getTextMax(), c.high);
            break;
        case RANGE_REAL:
            EXPECT_DOUBLE_EQ(range.getRealMin(), c.low);
            EXPECT_DOUBLE_EQ(range.getRealMax(), c.high);
            break;
        // INTRANGE and RANGE_NONE have no single pair of bounds, so the zeros in their rows are
        // never compared.
        default: break;
        }
    }
    EXPECT_EQ(RangeSpec("REAL=1.5;0.5;2").getFractionDigits(), 2);
    EXPECT_EQ(RangeSpec("REAL=1.5;0.5").getFractionDigits(), 0);
}

TEST(RangeSpec, JudgesTextsByKind)
{
    struct Case {
        const char* spec;
        const char* text;
        bool valid;
    };
    // A number must use up the whole text: "5x" and "3.0" fail for INT although they begin with a
    // value in range. An empty text is no number, but as a text it has length 0 and passes when
    // the minimum is 0. PASSWD=8 takes exactly 8 characters or none at all. The two long words
    // have 18 and 19 characters, one on each side of the TEXT=0;18 limit.
    const Case cases[] = {
        {"INT=0;10", "0", true},
        {"INT=0;10", "10", true},
        {"INT=0;10", "11", false},
        {"INT=0;10", "-1", false},
        {"INT=0;10", "abc", false},
        {"INT=0;10", "5x", false},
        {"INT=0;10", "3.0", false},
        {"INT=0;10", "", false},
        {"TEXT=0;18", "", true},
        {"TEXT=0;18", "eighteen-character", true},
        {"TEXT=0;18", "nineteen-characters", false},
        {"TEXT=5;5", "abcde", true},
        {"TEXT=5;5", "abcd", false},
        {"TEXT=5;5", "abcdef", false},
        {"TEXT=3", "", true},
        {"TEXT=3", "abcd", false},
        {"PASSWD=8", "12345678", true},
        {"PASSWD=8", "", true},
        {"PASSWD=8", "1234567", false},
        {"PASSWD=8", "123456789", false},
        {"REAL=0.5;1.5;2", "1.25", true},
        {"REAL=0.5;1.5;2", "1.5", true},
        {"REAL=0.5;1.5;2", "2", false},
        {"REAL=0.5;1.5;2", "x", false},
        {"REAL=0;1", "", false},
        {"INTRANGE=0..2;4..5;8", "4", true},
        {"INTRANGE=0..2;4..5;8", "3", false},
        {"INTRANGE=0..2;4..5;8", "4.0", false},
        {"FOO=0;10", "5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeSpec(c.spec).isValidText(c.text), c.valid) << c.spec << " [" << c.text << "]";
}

// A typed number is judged as the number entry judges it, and the words
// that refuse it name the range; a hex text taken reads as its decimal.
TEST(RangeSpec, TypedNumbersAndTheirRefusals)
{
    // The samples sit on the edges: "-0010" is the minimum -10 and 0x12C is the maximum 300, while
    // 0x12D is 301 and fails by its value, not by its notation.
    const RangeSpec whole("INT=-10;300");
    for (const char* taken : {"-0010", "0x12C", "+5", " 7 "})
        EXPECT_TRUE(whole.isValidText(taken)) << taken;
    for (const char* refused : {"--5", "1e3", "0x12D", "12x"})
        EXPECT_FALSE(whole.isValidText(refused)) << refused;
    // An empty refusal means that the text is taken, so callers can test the result for emptiness.
    EXPECT_EQ(whole.refusalOf("301"), "\"301\" is not taken: enter a whole number from -10 to 300.");
    EXPECT_EQ(whole.refusalOf("300"), "");
    EXPECT_EQ(whole.takenText("0x12C"), "300");
    EXPECT_EQ(whole.takenText("-0010"), "-0010") << "digits read alike by every reader";
    EXPECT_EQ(RangeSpec("INTRANGE=0..2;8").refusalOf("5"), "\"5\" is not taken: enter a whole number of 0 to 2, 8.");
    // The bounds appear here in short form, 0 and 1.5, not with the six decimals that toSpecText()
    // writes.
    EXPECT_EQ(RangeSpec("REAL=0;1.5;2").refusalOf("2"), "\"2\" is not taken: enter a number from 0 to 1.5.");
    EXPECT_EQ(RangeSpec("TEXT=0;4").refusalOf("abcdef"), "") << "a text is no number";
    EXPECT_FALSE(RangeSpec("TEXT=0;4").holdsNumbers());
}

TEST(RangeSpec, NumbersInRange)
{
    // Three intervals, the last holding the single value 8; 3, 6 and 7 fall into the gaps, -1 and
    // 9 outside.
    const RangeSpec intervals("INTRANGE=0..2;4..5;8", false, true);
    ASSERT_EQ(intervals.getSubRangeCount(), 3);
    for (int v : {0, 1, 2, 4, 5, 8})
        EXPECT_TRUE(intervals.isInRange(v)) << v;
    for (int v : {-1, 3, 6, 7, 9})
        EXPECT_FALSE(intervals.isInRange(v)) << v;

    EXPECT_TRUE(RangeSpec("INT=-5;5").isInRange(-5));
    EXPECT_FALSE(RangeSpec("INT=-5;5").isInRange(6));
    EXPECT_FALSE(RangeSpec("TEXT=0;10").isInRange(5)); // only INT and INTRANGE hold numbers
    EXPECT_FALSE(RangeSpec("REAL=0;10").isInRange(5));
    EXPECT_TRUE(RangeSpec("REAL=0;10").isInRealRange(9.99));
    EXPECT_FALSE(RangeSpec("REAL=0;10").isInRealRange(10.01));
    // The real check answers for REAL alone: 5 lies between 0 and 10, yet an INT range refuses it.
    EXPECT_FALSE(RangeSpec("INT=0;10").isInRealRange(5));

    EXPECT_TRUE(RangeSpec::isIntInRange("INTRANGE=1..3;9", 9));
    EXPECT_FALSE(RangeSpec::isIntInRange("INT=1;3", 4));
}

TEST(RangeSpec, ChecksPartsByTheirValues)
{
    std::unique_ptr<MorivaPart> number(MorivaInt16::create());
    static_cast<MorivaInt16*>(number.get())->setValue(-3);
    std::unique_ptr<MorivaPart> text(MorivaVisibleString::create());
    static_cast<MorivaVisibleString*>(text.get())->setValue("abcde");

    // A number part is judged by its value, here -3, and a text part by its length, here the 5
    // characters of "abcde".
    EXPECT_TRUE(RangeSpec("INT=-3;0").isValidPart(*static_cast<MorivaNumValue*>(number.get())));
    EXPECT_FALSE(RangeSpec("INT=0;3").isValidPart(*static_cast<MorivaNumValue*>(number.get())));
    EXPECT_TRUE(RangeSpec("TEXT=5;5").isValidTextPart(*static_cast<MorivaVisibleString*>(text.get())));
    EXPECT_FALSE(RangeSpec("TEXT=0;4").isValidTextPart(*static_cast<MorivaVisibleString*>(text.get())));
}

TEST(RangeSpec, NormalisesAnIntegerTextToTheBoundItPassed)
{
    // A text without a number, the empty one included, becomes the upper bound, not the lower one.
    // A number outside the range moves to the nearer bound: -1 gives 0 and 11 gives 10. Other
    // kinds hand the text back unchanged, even one that is too long.
    const RangeSpec range("INT=0;10");
    EXPECT_EQ(range.normalise("abc"), "10");
    EXPECT_EQ(range.normalise("-1"), "0");
    EXPECT_EQ(range.normalise("11"), "10");
    EXPECT_EQ(range.normalise("7"), "7");
    EXPECT_EQ(range.normalise(""), "10");
    EXPECT_EQ(RangeSpec("TEXT=0;2").normalise("toolong"), "toolong");
}

TEST(RangeSpec, NewBoundsKeepTheKind)
{
    // The constructor sorts its bounds, setBounds() does not. A refused call still stores what it
    // read, so the range then shows keyword X and the bounds 9 and 3 while the kind stays INT. The
    // next valid call replaces them.
    RangeSpec range("INT=0;10");
    EXPECT_FALSE(range.setBounds("x=9;3")); // not swapped, and refused
    EXPECT_EQ(range.getKind(), RANGE_INT);
    EXPECT_EQ(range.getKindText(), "X");
    EXPECT_EQ(range.getIntMin(), 9);
    EXPECT_EQ(range.getIntMax(), 3);
    EXPECT_TRUE(range.setBounds("INT=1;4"));
    EXPECT_TRUE(range.isInRange(4));

    RangeSpec real("REAL=0;1");
    EXPECT_TRUE(real.setBounds("REAL=0.5;2.5;3"));
    EXPECT_EQ(real.getFractionDigits(), 3);
    EXPECT_TRUE(RangeSpec("PASSWD=4").setBounds("PASSWD=6"));
    // INTRANGE and an unknown kind refuse new bounds even when the specification itself is well
    // formed.
    EXPECT_FALSE(RangeSpec("INTRANGE=1..2").setBounds("INTRANGE=3..4"));
    EXPECT_FALSE(RangeSpec("NONE").setBounds("INT=1;2"));
}

TEST(RangeSpec, BoundTexts)
{
    // The argument is the number of decimals; -1 gives the six-decimal form, as does leaving it
    // out. It has no effect on an INT bound, and kinds without one pair of bounds give an empty
    // text.
    const RangeSpec real("REAL=0.5;1.5;2");
    EXPECT_EQ(real.getMinText(-1), "0.500000");
    EXPECT_EQ(real.getMinText(2), "0.50");
    EXPECT_EQ(real.getMaxText(), "1.500000");
    EXPECT_EQ(RangeSpec("INT=-4;9").getMinText(-1), "-4");
    EXPECT_EQ(RangeSpec("INT=-4;9").getMinText(0), "-4");
    EXPECT_EQ(RangeSpec("PASSWD=6").getMaxText(), "6");
    EXPECT_EQ(RangeSpec("INTRANGE=1..2").getMinText(-1), "");
    EXPECT_EQ(RangeSpec("FOO").getMaxText(), "");
}

TEST(RangeSpec, HintTextsComeFromTheStringTable)
{
    ProgramStrings strings;
    ASSERT_TRUE(strings.isLoaded());
    struct Case {
        const char* spec;
        bool shortWording;
        int digits;
        const char* hint;
    };
    // The long wording names a minimum when there is one above 0, so 0;18 and 2;18 read
    // differently. INT has the same hint in both wordings, and PASSWD and unknown kinds have none.
    const Case cases[] = {
        {"TEXT=0;18", false, -1, "Enter a text with maximum 18 characters."},
        {"TEXT=2;18", false, -1, "Enter a text with minimum 2 and maximum 18 characters."},
        {"TEXT=0;18", true, -1, "Range: 0...18"},
        {"INT=1;10", true, -1, "Range: 1...10"},
        {"INT=1;10", false, -1, "Range: 1...10"},
        {"REAL=0.5;1.5;3", true, 1, "Range: 0.5...1.5"}, // the digits asked for, not the stored ones
        {"INTRANGE=0..2;4..5;8", true, -1, "Range: 0..2;4..5;8"},
        {"PASSWD=8", true, -1, ""},
        {"FOO", true, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeSpec(c.spec, false, c.shortWording).getRangeText(c.digits), c.hint) << c.spec;
}

TEST(RangeSpec, SharedConfigurationRanges)
{
    // The row refers to the shared range itself and makes no copy.
    struct Case {
        const RangeSpec& range;
        const char* spec;
    };
    const Case cases[] = {
        {startupRanges::configurationReal10To200(), "REAL=10.000000;200.000000;0"},
        {startupRanges::configurationReal0To200(), "REAL=0.000000;200.000000;0"},
        {startupRanges::configurationReal1To15(), "REAL=1.000000;15.000000;0"},
        {startupRanges::tavInt0To1000(), "INT=0;1000"},
        {startupRanges::tavInt1To15(), "INT=1;15"},
        {startupRanges::tavInt4To15(), "INT=4;15"},
        {startupRanges::tavInt15To200(), "INT=15;200"},
        {startupRanges::tavReal1To20(), "REAL=1.000000;20.000000;0"},
        {startupRanges::tavInt1To20(), "INT=1;20"},
        {startupRanges::tavInt2To20(), "INT=2;20"},
        {startupRanges::tavInt2To15(), "INT=2;15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.range.toSpecText(), c.spec);
        EXPECT_FALSE(c.range.isFirst());
        EXPECT_TRUE(c.range.isShortRangeWording());
    }
    // Equal addresses show that repeated calls hand out one object, so a reference to it can be
    // kept.
    EXPECT_EQ(&startupRanges::tavInt2To15(), &startupRanges::tavInt2To15());
}

} // namespace
