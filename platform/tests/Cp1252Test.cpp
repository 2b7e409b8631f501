/*
 * Pins down the Windows-1252 helpers: case mapping, letter tests, comparison without case, and
 * conversion to and from UTF-8 and wide text. The tests share no state, so their order is free.
 * Bytes are written as numbers or hex escapes and cast to char only at the call, which keeps the
 * tests independent of the source file's encoding. Most are small tables run through a loop, and
 * two sweep the whole range of 256 bytes.
 */
#include <gtest/gtest.h>

#include "platform/Cp1252.h"

#include <string>

namespace {

// Builds a one-byte string by count and character, so a table row can start from a number such as
// 0x80.
std::string byte(unsigned b)
{
    return std::string(1, static_cast<char>(b));
}

TEST(Cp1252, CasePairs)
{
    struct Pair {
        // Held as unsigned so that a failure message prints 228 for 0xE4 and not a raw byte.
        unsigned lower;
        unsigned upper;
    } pairs[] = {
        {'a', 'A'}, {'z', 'Z'},
        {0xE4, 0xC4}, // ä Ä
        {0xE0, 0xC0}, {0xFE, 0xDE}, // à À, þ Þ (ends of the Latin-1 range)
        {0x9A, 0x8A}, // š Š
        {0x9C, 0x8C}, // œ Œ
        {0x9E, 0x8E}, // ž Ž
        {0xFF, 0x9F}, // ÿ Ÿ
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(cp1252::toUpper(static_cast<char>(p.lower)), static_cast<char>(p.upper)) << p.lower;
        EXPECT_EQ(cp1252::toLower(static_cast<char>(p.upper)), static_cast<char>(p.lower)) << p.upper;
        // Mapping a letter to the case it already has must change nothing.
        EXPECT_EQ(cp1252::toUpper(static_cast<char>(p.upper)), static_cast<char>(p.upper)) << p.upper;
        EXPECT_EQ(cp1252::toLower(static_cast<char>(p.lower)), static_cast<char>(p.lower)) << p.lower;
        EXPECT_TRUE(cp1252::isAlpha(static_cast<char>(p.lower)));
        EXPECT_TRUE(cp1252::isAlpha(static_cast<char>(p.upper)));
    }
}

TEST(Cp1252, CharactersWithoutAPartnerStay)
{
    // ß, ÷, ×, µ, the ordinals, €, digits, signs and the C1 gaps.
    for (unsigned b : {0xDFu, 0xF7u, 0xD7u, 0xB5u, 0xAAu, 0xBAu, 0x80u, 0x81u, 0x8Du, 0x30u, 0x5Fu, 0x40u, 0x5Bu, 0xA0u}) {
        EXPECT_EQ(cp1252::toUpper(static_cast<char>(b)), static_cast<char>(b)) << b;
        EXPECT_EQ(cp1252::toLower(static_cast<char>(b)), static_cast<char>(b)) << b;
    }
    // Having no partner does not mean being no letter: ß and µ stay unchanged above, yet count as
    // letters.
    EXPECT_TRUE(cp1252::isAlpha('\xDF'));
    EXPECT_TRUE(cp1252::isAlpha('\xB5'));
    EXPECT_FALSE(cp1252::isAlpha('\xF7'));
    EXPECT_FALSE(cp1252::isAlpha('\xD7'));
    EXPECT_FALSE(cp1252::isAlpha('1'));
    EXPECT_FALSE(cp1252::isAlpha('\x80'));
}

TEST(Cp1252, CaseMappingIsAnInvolutionOverAllPairs)
{
    for (unsigned b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char u = cp1252::toUpper(c);
        // Bytes without a partner are skipped. For 'a' the trip is 'a' to 'A' and back to 'a'; two
        // letters sharing one partner would fail here.
        if (u != c) {
            EXPECT_EQ(cp1252::toLower(u), c) << b;
        }
        const char l = cp1252::toLower(c);
        if (l != c) {
            EXPECT_EQ(cp1252::toUpper(l), c) << b;
        }
    }
}

TEST(Cp1252, CompareNoCase)
{
    // The literals are split because a hex escape takes in every hex digit that follows, and b and
    // c are hex digits.
    EXPECT_EQ(cp1252::compareNoCase("\xE4" "bc", "\xC4" "BC"), 0);
    // Order goes by unsigned byte value: as a signed char 0xE4 would be -28 and sort before 'a'.
    EXPECT_LT(cp1252::compareNoCase("a", "\xE4"), 0);
    EXPECT_GT(cp1252::compareNoCase("ab", "A"), 0);
    EXPECT_TRUE(cp1252::equalNoCase("\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"));
    EXPECT_FALSE(cp1252::equalNoCase("\xDF", "SS"));
    // ÷ and × lie 0x20 apart just like the letter pairs, so folding by offset alone would make
    // them equal.
    EXPECT_FALSE(cp1252::equalNoCase("\xF7", "\xD7"));
    EXPECT_FALSE(cp1252::equalNoCase("a", "ab"));
}

TEST(Cp1252, Utf8RoundTripsEveryByte)
{
    // The first byte is zero, so the conversions must go by the string's length and not stop at a
    // terminator.
    std::string all;
    for (unsigned b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp1252::toUtf8(all);
    EXPECT_EQ(cp1252::fromUtf8(utf8), all);
    EXPECT_EQ(cp1252::fromWide(cp1252::toWide(all)), all);
}

TEST(Cp1252, Utf8OfTheSpecialCharacters)
{
    struct Case {
        std::string cp;
        const char* utf8;
    } cases[] = {
        {byte(0xE4), "\xC3\xA4"},      // ä
        {byte(0x80), "\xE2\x82\xAC"},  // €
        {byte(0x8A), "\xC5\xA0"},      // Š
        {byte(0x9F), "\xC5\xB8"},      // Ÿ
        {byte(0x81), "\xC2\x81"},      // unassigned: the C1 control of that number
        {"abc", "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252::toUtf8(c.cp), c.utf8);
        EXPECT_EQ(cp1252::fromUtf8(c.utf8), c.cp);
    }
}

TEST(Cp1252, MalformedOrForeignUtf8BecomesOneQuestionMarkEach)
{
    // A well-formed character that the code page lacks gives one mark whatever its length.
    // Malformed input gives one mark for each piece that cannot begin a valid sequence: E0 may not
    // be followed by 80, so E0 80 AF gives three, while E2 82 is a valid start and gives one.
    struct Case {
        const char* utf8;
        const char* want;
    } cases[] = {
        {"\xD0\x96", "?"},             // Cyrillic: not in the code page
        {"\xF0\x9F\x98\x80", "?"},     // beyond the basic plane
        {"\xC0\xAF", "??"},            // overlong '/': never a slash
        {"\xE0\x80\xAF", "???"},       // overlong, three bytes
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"a\xE2\x82" "b", "a?b"},      // truncated sequence
        {"\xE2\x82", "?"},             // truncated at the end
        {"\x80" "a", "?a"},            // stray continuation byte
        {"\xFF\xFE", "??"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1252::fromUtf8(c.utf8), c.want) << c.utf8;
}

TEST(Cp1252, WideTexts)
{
    // Both characters change number on the way: byte 0xE4 keeps its value as U+00E4, but 0x80
    // becomes U+20AC. Backwards, U+0416 has no byte and turns into a question mark.
    EXPECT_EQ(cp1252::toWide("\xE4\x80"), L"\u00E4\u20AC");
    EXPECT_EQ(cp1252::fromWide(L"\u00C4\u0416\u0161"), "\xC4?\x9A");
}

} // namespace
