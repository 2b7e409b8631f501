/*
 * Checks how a string list is split from a text, read by index, searched, changed and joined back,
 * and how a single field is taken straight from a text. The split has two modes that differ over
 * empty fields: the plain one keeps them, the tokenizing one drops them. Several rows run the same
 * text through both modes to pin that difference. Lists are compared as whole vectors, so a wrong
 * count shows up as well as a wrong text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/StringList.h"

namespace {

std::vector<std::string> items(const StringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.getCount(); ++i)
        out.push_back(list.getAt(i).str());
    return out;
}

struct SplitCase {
    const char* text;
    const char* delimiters;
    bool tokenize;
    std::vector<std::string> fields;
};

TEST(StringList, SplitModes)
{
    // Each character of the delimiters separates by itself, so "a b,c" with " ," gives three
    // fields, and without delimiters the text stays whole. An empty text gives no fields in both
    // modes, but "|||" in plain mode gives four, one more than its delimiters.
    const SplitCase cases[] = {
        {"a||b", "|", false, {"a", "", "b"}},
        {"a||b", "|", true, {"a", "b"}},
        {"a|", "|", false, {"a", ""}},
        {"|a", "|", false, {"", "a"}},
        {"|a|", "|", true, {"a"}},
        {"a", "|", false, {"a"}},
        {"", "|", false, {}},
        {"", "|", true, {}},
        {"|||", "|", true, {}},
        {"|||", "|", false, {"", "", "", ""}},
        {"a b,c", " ,", true, {"a", "b", "c"}},
        {"1;2 3", ";", false, {"1", "2 3"}},
        {"abc", "", true, {"abc"}},
    };
    for (const SplitCase& c : cases) {
        StringList list(c.text, c.delimiters, c.tokenize);
        EXPECT_EQ(items(list), c.fields) << '"' << c.text << "\" tokenize=" << c.tokenize;
        // The count taken from the text must agree with the list built from the same arguments.
        EXPECT_EQ(countFields(c.text, c.delimiters, c.tokenize), static_cast<int>(c.fields.size())) << c.text;
    }
}

TEST(StringList, SplitReplacesTheContent)
{
    StringList list("x|y", "|", false);
    // The fields x and y must be gone afterwards; a split does not append.
    list.split("z", "|", false);
    EXPECT_EQ(items(list), std::vector<std::string>{"z"});
}

TEST(GetField, PlainAndTokenizingIndices)
{
    // In plain mode an index past the end gives the last field (5 gives "b") and -1 gives the
    // whole text. In tokenizing mode both give an empty text.
    struct {
        const char* text;
        int index;
        bool tokenize;
        const char* field;
    } const cases[] = {
        {"a|b", 0, false, "a"},   {"a|b", 1, false, "b"},  {"a|b", 5, false, "b"},
        {"a|b", -1, false, "a|b"}, {"a|b", 5, true, ""},   {"a|b", -1, true, ""},
        {"a||b", 1, false, ""},   {"a||b", 1, true, "b"},  {"|a", 0, false, ""},
        {"a|", 1, false, ""},     {"", 0, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getField(c.text, "|", c.index, c.tokenize), c.field)
            << c.text << " index " << c.index << " tokenize " << c.tokenize;
}

TEST(StringList, OutOfRangeReadsGiveEmptyAndZero)
{
    StringList list("12|0x1F|-007", "|", false);
    EXPECT_EQ(list.getIntAt(0), 12);
    // The 0x prefix selects base 16: 1 * 16 + 15 = 31.
    EXPECT_EQ(list.getIntAt(1), 31);
    EXPECT_EQ(list.getIntAt(2), -7);
    EXPECT_EQ(list.getAt(3), "");
    EXPECT_EQ(list.getAt(-1), "");
    EXPECT_EQ(list.getIntAt(3), 0);
}

TEST(StringList, FindAndContainsAreCaseSensitive)
{
    StringList list("Alpha|beta|alpha", "|", false);
    // The search compares whole entries and passes "Alpha" at 0 to reach index 2.
    EXPECT_EQ(list.find("alpha"), 2);
    EXPECT_EQ(list.find("Alpha"), 0);
    EXPECT_EQ(list.find("BETA"), -1);
    EXPECT_TRUE(list.contains("beta"));
    EXPECT_FALSE(list.contains("Beta"));
}

TEST(StringList, Join)
{
    StringList list;
    EXPECT_EQ(list.join("|"), "");
    list.add("a");
    EXPECT_EQ(list.join("|"), "a");
    list.add("");
    list.add("c");
    // An empty entry keeps the separators on both sides of it.
    EXPECT_EQ(list.join(", "), "a, , c");
    // A plain split and a join give the text back.
    StringList round("|x||y|", "|", false);
    EXPECT_EQ(round.join("|"), "|x||y|");
}

TEST(StringList, ReplaceAndJoin)
{
    StringList list;
    list.add("a");
    list.add("b");
    // Index 4 lies beyond the two entries, so 2 and 3 are filled with empty texts and the count
    // becomes 5.
    EXPECT_EQ(list.replaceAndJoin(4, ",", "x"), "a,b,,,x");
    EXPECT_EQ(list.getCount(), 5);
    EXPECT_EQ(list.replaceAndJoin(1, ",", "B"), "a,B,,,x");
    EXPECT_EQ(list.replaceAndJoin(5, "|", "end"), "a|B|||x|end");
    EXPECT_EQ(list.getCount(), 6);
    // A negative index must throw before the list is touched; the count checked next is still 6.
    EXPECT_THROW(list.replaceAndJoin(-1, ",", "x"), std::invalid_argument);
    EXPECT_EQ(list.getCount(), 6);
}

TEST(StringList, ContainsFieldUsesTokenizingSplit)
{
    EXPECT_TRUE(StringList::containsField("a||b|", "b", "|"));
    // The empty field between the two bars is dropped by the split, so an empty text is not found.
    EXPECT_FALSE(StringList::containsField("a||b|", "", "|"));
    EXPECT_FALSE(StringList::containsField("a|b", "B", "|"));
    EXPECT_FALSE(StringList::containsField("ab", "a", "|"));
    EXPECT_TRUE(StringList::containsField("x y,z", "z", " ,"));
}

} // namespace
