#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/INT64Range.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

namespace {

TEST(INT64Range, TextForms)
{
    struct Case {
        const char* text;
        std::int64_t lower;
        std::int64_t upper;
    };
    for (const Case& c : {Case{"0..", 0, 0}, Case{"..5", 5, 5}, Case{"00", 1, 0}, Case{"abc", 1, 0},
                          Case{"0x10..0x1F", 16, 31}, Case{"-5..-1", -5, -1}, Case{"1.2.3", 1, 0}, Case{"", 1, 0},
                          Case{"3..4294967295", 3, 4294967295LL}}) {
        INT64Range range;
        range.setText(c.text);
        EXPECT_EQ(range.getLower(), c.lower) << c.text;
        EXPECT_EQ(range.getUpper(), c.upper) << c.text;
        EXPECT_EQ(range.getText(), c.text);
    }
}

TEST(INT64Range, Compare)
{
    INT64Range range;
    range.setText("5");
    EXPECT_EQ(range.compare(5), INT64Range::kEqual);
    range.setText("3..7");
    EXPECT_EQ(range.compare(5), INT64Range::kInside);
    range.setText("6..9");
    EXPECT_EQ(range.compare(5), INT64Range::kBelow);
    range.setText("1..4");
    EXPECT_EQ(range.compare(5), INT64Range::kAbove);
    range.setText("abc");
    EXPECT_EQ(range.compare(0), INT64Range::kBelow);
    EXPECT_EQ(range.compare(1), INT64Range::kAbove);
}

TEST(INT64Range, UnsignedModeOrdersUnsignedValues)
{
    const std::int64_t twoTo63 = static_cast<std::int64_t>(0x8000000000000000ULL);
    INT64Range range;
    range.setText("0..0xFFFFFFFFFFFFFFFF");
    EXPECT_EQ(range.compare(twoTo63), INT64Range::kBelow);
    EXPECT_TRUE(range.setUnsigned(true));
    EXPECT_EQ(range.compare(twoTo63), INT64Range::kInside);
    EXPECT_EQ(range.getLower(), 0);
    EXPECT_EQ(range.getUpper(), -1);
    range.setUnsigned(false);
    EXPECT_EQ(range.getLower(), 0);
    EXPECT_EQ(range.getUpper(), -1);

    INT64Range empty;
    empty.setBounds(1, 0);
    EXPECT_FALSE(empty.setUnsigned(true));
    EXPECT_TRUE(empty.setUnsigned(true));
}

TEST(RangeText, Narrowing)
{
    struct Case {
        const char* current;
        const char* allowed;
        const char* mask;
        const char* result;
    };
    for (const Case& c : {
             Case{"0..20", "5", "3..7", "0..2;5;8..20"},
             Case{"", "2..4", "0..9", "2..4"},
             Case{"0..20", "", "0..20", ""},
             Case{"7", "3", "", "3"},
             // Every range counts, not only the last one of a list.
             Case{"", "10..20;1..2", "10..20;0..2", "1..20"},
             // 64-bit bounds: large and negative values survive.
             Case{"", "0..4294967295", "0..4294967295", "0..4294967295"},
             Case{"-5..5;3000000000", "1", "0..2", "-5..-1;1;3..5;3000000000"},
             Case{"0..9", "abc", "3..4", "0..2;5..9"},
         }) {
        MorivaUInt32 part;
        part.setRangeText(c.current, "");
        part.setRangeText(c.allowed, c.mask);
        EXPECT_EQ(part.getRangeText(), c.result) << c.current << " | " << c.allowed << " | " << c.mask;
    }
}

} // namespace
