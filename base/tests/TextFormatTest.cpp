/*
 * Checks a printf-like formatter that knows the type of each argument and refuses a pattern that
 * does not fit them. A table runs accepted and refused patterns through formatArgs; the later
 * tests call format for long outputs and for texts with zero bytes inside. A refused call returns
 * false and leaves the output empty.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/TextFormat.h"

namespace {

using textFormat::Arg;

struct Case {
    const char* pattern;
    std::vector<Arg> args;
    bool ok;
    const char* result;
};

TEST(TextFormat, FillsAndRefusesByTable)
{
    const CString name = "meter";
    // The type of the argument, not the length in the pattern, sets the size of a number: %x shows
    // -1 as eight digits for an int and sixteen for a long long. Integers are taken for %g, but
    // 1.5 is refused for %x. A negative star width aligns left in its absolute width, and a
    // negative star precision means the default of six decimals. INT_MIN has no positive
    // counterpart in an int, so it must be refused and not negated.
    const Case cases[] = {
        // What the program's texts use.
        {"%s=%d", {name, 5}, true, "meter=5"},
        {"%i of %s read", {3, "ten"}, true, "3 of ten read"},
        {"100%%", {}, true, "100%"},
        {"no inserts", {}, true, "no inserts"},
        {"", {}, true, ""},
        // Flags, widths and precisions, as printf shows them.
        {"%02X", {10}, true, "0A"},
        {"%-5s|", {"ab"}, true, "ab   |"},
        {"%5s|", {"ab"}, true, "   ab|"},
        {"%.2s", {"abcdef"}, true, "ab"},
        {"%*d", {4, 7}, true, "   7"},
        {"%*d", {-4, 7}, true, "7   "},
        {"%.*f", {2, 3.14159}, true, "3.14"},
        {"%.*f", {-1, 0.5}, true, "0.500000"},
        {"%+d % d", {5, 5}, true, "+5  5"},
        {"%#x %#o", {255, 8}, true, "0xff 010"},
        {"%08.3f", {-3.14159}, true, "-003.142"},
        {"%e", {1234.5}, true, "1.234500e+03"},
        {"%g", {3}, true, "3"},
        {"%.3d", {7}, true, "007"},
        {"%c%c", {'o', 'k'}, true, "ok"},
        {"%ld %lld %hu %lu", {1L, 2LL, 3, 4UL}, true, "1 2 3 4"},
        // Negative values through unsigned conversions as their own type shows them.
        {"%X", {-1}, true, "FFFFFFFF"},
        {"%x", {-1LL}, true, "ffffffffffffffff"},
        {"%u", {4294967295u}, true, "4294967295"},
        {"%d", {ULLONG_MAX}, true, "18446744073709551615"},
        {"%d", {LLONG_MIN}, true, "-9223372036854775808"},
        // Flags with no defined meaning for the conversion are left out.
        {"%#d %05s", {1, "a"}, true, "1     a"},
        // Mismatched kinds.
        {"%s", {5}, false, ""},
        {"%d", {"five"}, false, ""},
        {"%x", {1.5}, false, ""},
        {"%f", {"1.5"}, false, ""},
        {"%c", {"c"}, false, ""},
        {"%*d", {"4", 7}, false, ""},
        {"%.*f", {1.0, 2.0}, false, ""},
        // Argument counts.
        {"%s and %s", {"one"}, false, ""},
        {"%s", {"one", "two"}, false, ""},
        {"plain", {1}, false, ""},
        {"%*d", {4}, false, ""},
        // Malformed or refused patterns.
        {"%n", {5}, false, ""},
        {"count %n", {}, false, ""},
        {"%p", {5}, false, ""},
        {"%a", {1.0}, false, ""},
        {"%", {}, false, ""},
        {"50%", {}, false, ""},
        {"%-", {"x"}, false, ""},
        {"%5.", {1}, false, ""},
        {"%lld", {1}, true, "1"},
        {"%Ld", {1}, false, ""},
        {"%zu", {1u}, false, ""},
        {"%lllx", {1}, false, ""},
        {"%1!s!", {"x"}, false, ""},
        // Widths that would make huge outputs.
        {"%1025d", {1}, false, ""},
        {"%.99999999999f", {1.0}, false, ""},
        {"%*d", {100000, 1}, false, ""},
        {"%*d", {INT_MIN, 1}, false, ""},
    };
    for (const Case& c : cases) {
        // Starts with text in it, so a refused call that fails to clear the output is noticed.
        CString out = "stale";
        // For a row without arguments data() may be null, so a count of 0 must keep it from being
        // read.
        EXPECT_EQ(textFormat::formatArgs(out, c.pattern, c.args.data(), c.args.size()), c.ok) << c.pattern;
        EXPECT_EQ(out, c.result) << c.pattern;
    }
}

TEST(TextFormat, LongTextsAndWideNumbersAreWhole)
{
    const std::string longText(5000, 'x');
    CString out;
    ASSERT_TRUE(textFormat::format(out, "[%s]", {longText}));
    EXPECT_EQ(out.str(), "[" + longText + "]");
    ASSERT_TRUE(textFormat::format(out, "%.1024f", {1e300}));
    // 1e300 has 301 digits before the point; with the point and 1024 decimals that makes 1326
    // characters. 1024 is the largest size accepted, as the table refuses 1025.
    EXPECT_EQ(out.GetLength(), 301 + 1 + 1024);
    ASSERT_TRUE(textFormat::format(out, "%1024d", {1}));
    EXPECT_EQ(out.GetLength(), 1024);
}

TEST(TextFormat, PatternAndTextsMayHoldZeroBytes)
{
    // The length is given because a plain literal would end at the zero byte; the 4 covers a, the
    // zero, % and s.
    const CString pattern(std::string("a\0%s", 4));
    const CString text(std::string("b\0c", 3));
    CString out;
    ASSERT_TRUE(textFormat::format(out, pattern, {text}));
    EXPECT_EQ(out.str(), std::string("a\0b\0c", 5));
}

} // namespace
