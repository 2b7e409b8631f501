/*
 * Pins down the results of a byte-based text class and its array companion, mostly at the edges:
 * null, empty, negative and oversized arguments. Each test builds its own objects, so tests share
 * no state, but within a test later checks often rely on the text earlier calls left behind.
 * Groups of similar cases sit in tables that one loop compares with the expected text or sign. Two
 * protocols depend on call order: a buffer is written between its Get and Release calls, and
 * tokenizing carries its position from call to call until it turns negative.
 */
#include <gtest/gtest.h>

#include "platform/CString.h"

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

TEST(CString, ConstructsFromBytesLengthsAndWideTexts)
{
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString("abc", -1), "");
    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString('x', 0), "");
    const unsigned char bytes[] = {0xC4, 'b', 0};
    // The literal is split because a hex escape takes in every hex digit that follows, and 'b' is
    // one.
    EXPECT_EQ(CString(bytes), "\xC4" "b");
    // Zero bytes inside a counted text are kept.
    EXPECT_EQ(CString("a\0b", 3).GetLength(), 3);
    // The euro sign becomes 0x80, its Windows-1252 byte, while the Cyrillic letter has no byte
    // there and turns into '?'.
    EXPECT_EQ(CString(L"\u00C4\u20AC\u0416"), "\xC4\x80?");
}

TEST(CString, ExtractionClampsOutOfRangeArguments)
{
    const CString s("Hello");
    // A negative start is moved to 0 without shortening the count, so Mid(-2, 3) yields "Hel" and
    // not just "H".
    struct Case {
        CString got;
        const char* want;
    } cases[] = {
        {s.Mid(1), "ello"},        {s.Mid(-3), "Hello"},    {s.Mid(9), ""},
        {s.Mid(1, 3), "ell"},      {s.Mid(3, 99), "lo"},    {s.Mid(-2, 3), "Hel"},
        {s.Mid(2, -1), ""},        {s.Left(2), "He"},       {s.Left(-1), ""},
        {s.Left(99), "Hello"},     {s.Right(3), "llo"},     {s.Right(99), "Hello"},
        {s.Right(-1), ""},         {s.SpanIncluding("leH"), "Hell"},
        {s.SpanExcluding("lo"), "He"}, {s.SpanExcluding(""), "Hello"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CString, GetAtAndSetAtThrowOutsideTheText)
{
    CString s("ab");
    EXPECT_EQ(s[1], 'b');
    s.SetAt(0, 'z');
    EXPECT_EQ(s, "zb");
    // An index equal to the length is already outside, so the terminator cannot be read this way.
    EXPECT_THROW(s.GetAt(2), std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
    EXPECT_THROW(s.SetAt(2, 'x'), std::out_of_range);
}

TEST(CString, FindsCharactersAndTexts)
{
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 4), -1);
    // Unlike Mid, Find does not clamp a negative start; it reports no match.
    EXPECT_EQ(s.Find('.', -1), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("b", 3), -1);
    // Empty text matches at the start position as long as that is at most the length, here 5.
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find("", 6), -1);
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The lowest position in the text wins, not the order of the set: 'b' at 2 comes before 'c' at
    // 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, ComparesByUnsignedByteValue)
{
    EXPECT_LT(CString("a"), CString("b"));
    EXPECT_LT(CString("a"), CString("ab"));
    // 0xE4 sorts after every ASCII character, as in the code page's byte order.
    EXPECT_LT(CString("z"), CString("\xE4"));
    // Compare must return exactly -1, 0 or 1 here, not just a value of the right sign. With signed
    // bytes 0xE4 would be negative and the result would flip.
    EXPECT_EQ(CString("z").Compare("\xE4"), -1);
    EXPECT_EQ(CString("b").Compare("a"), 1);
    EXPECT_EQ(CString("a").Compare(nullptr), 1);
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("x" == CString("x"));
    EXPECT_TRUE(CString("x") != "y");
    EXPECT_TRUE(CString("a") < "b");
    EXPECT_TRUE("a" < CString("b"));
    EXPECT_TRUE(CString("b") >= "b");
}

TEST(CString, CompareNoCaseFollowsTheCodePage)
{
    struct Case {
        const char* a;
        const char* b;
        int want;
    } cases[] = {
        {"M\xE4rz", "M\xC4RZ", 0},       // ä / Ä
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F", 0}, // š œ ž ÿ / Š Œ Ž Ÿ
        {"Stra\xDF" "e", "STRA\xDF" "E", 0}, // ß has no capital here
        {"\xF7", "\xD7", 1},             // ÷ and × are signs, not a pair
        {"abc", "ABD", -1},
        {"abc", "AB", 1},
        {"", "", 0},
        // Upper-cased before comparing: '_' (0x5F) sorts after 'B' (0x42).
        {"a_", "AB", 1},
    };
    // Folding to lower case would compare '_' with 'b' (0x62) and turn the last row into -1.
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.want) << c.a << " / " << c.b;
}

TEST(CString, ChangesCaseInTheCodePage)
{
    // No single offset maps these pairs: 0xE4 to 0xC4 differs by 0x20, 0x9A to 0x8A by 0x10 and
    // 0xFF to 0x9F by 0x60. 0xDF and 0xF7 must survive both directions unchanged.
    CString s("\xE4\x9A\x9C\x9E\xFF\xDF\xF7" "abc");
    s.MakeUpper();
    EXPECT_EQ(s, "\xC4\x8A\x8C\x8E\x9F\xDF\xF7" "ABC");
    s.MakeLower();
    EXPECT_EQ(s, "\xE4\x9A\x9C\x9E\xFF\xDF\xF7" "abc");
    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
}

TEST(CString, Trims)
{
    // A text argument is a set of characters, not a prefix or suffix, so "xy" also strips the
    // trailing "yx". Trimming stops at the first character outside the set, which keeps the inner
    // space of "ab c".
    struct Case {
        CString got;
        const char* want;
    } cases[] = {
        {CString(" \t\r\nab c \r\n").Trim(), "ab c"},
        {CString("  ab  ").TrimLeft(), "ab  "},
        {CString("  ab  ").TrimRight(), "  ab"},
        {CString("xxabxx").Trim('x'), "ab"},
        {CString("xyabyx").Trim("xy"), "ab"},
        {CString("xxab").TrimLeft('x'), "ab"},
        {CString("abxx").TrimRight("x"), "ab"},
        {CString("xxxx").Trim('x'), ""},
        {CString("   ").Trim(), ""},
        {CString("ab").Trim('\0'), "ab"},
        // A no-break space (0xA0) is not white space.
        {CString("\xA0" "a ").Trim(), "\xA0" "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CString, ReplacesRemovesInsertsDeletes)
{
    CString s("a.b.c");
    EXPECT_EQ(s.Replace('.', '|'), 2);
    EXPECT_EQ(s, "a|b|c");

    CString t("aaa");
    // Inserted text is not searched again, so this ends.
    EXPECT_EQ(t.Replace("a", "aa"), 3);
    EXPECT_EQ(t, "aaaaaa");
    // An empty search text matches nowhere and leaves the string alone.
    EXPECT_EQ(t.Replace("", "x"), 0);
    // A null replacement deletes the matches: six letters hold three pairs, so nothing remains.
    EXPECT_EQ(t.Replace("aa", nullptr), 3);
    EXPECT_EQ(t, "");

    CString u("a\\.\\b");
    EXPECT_EQ(u.Replace("\\.\\", "\\"), 1);
    EXPECT_EQ(u, "a\\b");

    CString r("banana");
    EXPECT_EQ(r.Remove('a'), 3);
    EXPECT_EQ(r, "bnn");

    CString i("ac");
    // Insert and Delete both return the resulting length. Insert clamps its index to the ends, so
    // 99 appends and -5 prepends.
    EXPECT_EQ(i.Insert(1, 'b'), 3);
    EXPECT_EQ(i.Insert(99, "d"), 4);
    EXPECT_EQ(i.Insert(-5, "_"), 5);
    EXPECT_EQ(i, "_abcd");
    EXPECT_EQ(i.Delete(1, 2), 3);
    EXPECT_EQ(i, "_cd");
    // The count is cut to what is left, so only 'd' goes; a start past the end removes nothing.
    EXPECT_EQ(i.Delete(2, 99), 2);
    EXPECT_EQ(i.Delete(9), 2);
    EXPECT_EQ(i, "_c");
}

// Collects tokens until the position turns negative. That position, not an empty token, marks the
// end.
std::vector<std::string> tokens(const CString& s, const char* delims)
{
    std::vector<std::string> out;
    int pos = 0;
    // The position must stay non-negative when the last token is returned, or "c" in "a|b|c" would
    // be dropped; only the following call sets it to -1.
    for (CString t = s.Tokenize(delims, pos); pos >= 0; t = s.Tokenize(delims, pos))
        out.push_back(t.str());
    return out;
}

TEST(CString, TokenizeSkipsRunsOfDelimiters)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(tokens("a|b|c", "|"), (V{"a", "b", "c"}));
    EXPECT_EQ(tokens("||a||b|", "|"), (V{"a", "b"}));
    EXPECT_EQ(tokens("a, b;c", ",; "), (V{"a", "b", "c"}));
    EXPECT_EQ(tokens("", "|"), V{});
    EXPECT_EQ(tokens("|||", "|"), V{});
    EXPECT_EQ(tokens("abc", "|"), (V{"abc"}));
    // No delimiters: the rest of the text once, then the end (no endless loop).
    EXPECT_EQ(tokens("abc", ""), (V{"abc"}));

    // A position outside the text, on either side, ends the scan at once.
    int pos = 7;
    EXPECT_EQ(CString("abc").Tokenize("|", pos), "");
    EXPECT_EQ(pos, -1);
    pos = -3;
    EXPECT_EQ(CString("abc").Tokenize("|", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAccess)
{
    CString s("ab");
    char* p = s.GetBuffer(10);
    EXPECT_EQ(std::string(p, 2), "ab");
    std::strcpy(p, "hello");
    // Without a length, the new text runs to the first zero byte, so the terminator copied by
    // strcpy sets the length to 5.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);

    p = s.GetBuffer();
    p[1] = 'E';
    // An explicit length cuts "hEllo" to three characters.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "hEl");

    p = s.GetBufferSetLength(2);
    p[0] = 'x';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "xE");

    // A length beyond the buffer keeps what the buffer holds.
    s.GetBuffer(1);
    s.ReleaseBuffer(50);
    EXPECT_EQ(s, "xE");

    // Zero bytes cut the text at release.
    p = s.GetBuffer(4);
    p[1] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "x");
}

TEST(CString, Formats)
{
    CString s;
    s.Format("%7u ms - %-8s  %s", 42u, "HDLC", "text");
    EXPECT_EQ(s, "     42 ms - HDLC      text");
    s.AppendFormat("|%04X", 0xABu);
    EXPECT_EQ(s, "     42 ms - HDLC      text|00AB");
    // Longer than any small internal buffer.
    s.Format("%s", std::string(5000, 'y').c_str());
    EXPECT_EQ(s.GetLength(), 5000);
}

TEST(CString, FormatMessageInsertsNumberedArguments)
{
    CString s;
    // An insert may carry a printf-style conversion between exclamation marks; without one the
    // argument is taken as text.
    s.FormatMessage("TAPI error %1!#08X! (%2):\n\t%3", 0x80000048u, "Dialing", "Invalid line");
    EXPECT_EQ(s, "TAPI error 0X80000048 (Dialing):\n\tInvalid line");

    s.FormatMessage("%2 before %1", "one", "two");
    EXPECT_EQ(s, "two before one");

    // %% gives a percent sign and %n a carriage return plus line feed. An argument may be used
    // repeatedly, and the second one needs more than 32 bits.
    s.FormatMessage("%1!d!%% %1!d! %2!lu!%n", 7, 123456789012ul);
    EXPECT_EQ(s, "7% 7 123456789012\r\n");

    s.FormatMessage("%1!I64d!|%1!x!", 5ll);
    EXPECT_EQ(s, "5|5");

    // %0 ends the message, so the 'b' is dropped.
    s.FormatMessage("a%0b");
    EXPECT_EQ(s, "a");

    s.FormatMessage("%1!-5s!|%1", "ab");
    EXPECT_EQ(s, "ab   |ab");

    // Conversions that could write memory or read the wrong width are
    // refused and stay as written; the other inserts still work.
    s.FormatMessage("%1!n! %2!f! %3!*d! %4", "a", "b", "c", "d");
    EXPECT_EQ(s, "%1!n! %2!f! %3!*d! d");

    s.FormatMessage(nullptr);
    EXPECT_EQ(s, "");
}

TEST(CString, ConcatenatesAndHashes)
{
    CString s = CString("a") + "b" + 'c';
    s += CString("d");
    s += 'e';
    s.Append("fgh", 2);
    // Null adds nothing, whatever the count says.
    s.Append(nullptr, 5);
    EXPECT_EQ(s, "abcdefg");
    EXPECT_EQ('x' + CString("y"), "xy");
    EXPECT_EQ("x" + CString("y"), "xy");

    // The duplicate is dropped only if equal texts also hash equally.
    std::unordered_set<CString> set{"a", "b", "a"};
    EXPECT_EQ(set.size(), 2u);
    std::map<CString, int> m{{"b", 2}, {"a", 1}};
    EXPECT_EQ(m.begin()->first, "a");
}

TEST(CStringArray, IndexingGrowingAndRemoving)
{
    CStringArray a;
    EXPECT_EQ(a.Add("x"), 0);
    EXPECT_EQ(a.Add("z"), 1);
    a.InsertAt(1, "y");
    // An index past the end appends without filling the gap, whereas SetAtGrow below pads with
    // empty strings up to its index.
    a.InsertAt(99, "end");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[1], "y");
    EXPECT_EQ(a.GetUpperBound(), 3);
    EXPECT_THROW(a.GetAt(4), std::out_of_range);
    EXPECT_THROW(a.ElementAt(-1), std::out_of_range);

    a.SetAtGrow(6, "far");
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[5], "");
    EXPECT_THROW(a.SetAtGrow(-1, "x"), std::out_of_range);

    a.RemoveAt(4, 3);
    EXPECT_EQ(a.GetSize(), 4);
    // Removal does not clamp: 3 + 2 exceeds the size of 4, so it throws.
    EXPECT_THROW(a.RemoveAt(3, 2), std::out_of_range);
    // Adding 1 to this count would overflow a 32-bit int, so the range check must not rely on that
    // sum.
    EXPECT_THROW(a.RemoveAt(1, 0x7FFFFFFF), std::out_of_range);

    CStringArray b;
    b.Add("q");
    // Append returns the index of the first element it added.
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(b.GetSize(), 5);
    std::string joined;
    for (const CString& s : b)
        joined += s.str();
    EXPECT_EQ(joined, "qxyzend");
    // Copy replaces the old contents, so the size drops from 5 to 4.
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 4);
}

} // namespace
