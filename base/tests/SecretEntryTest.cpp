// What a user may type as an association's secret in each form, the words
// that refuse the rest without ever naming it, the octets the meter gets and
// the same secret typed in another form.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/SecretEntry.h"

namespace {

using secretEntry::Form;

struct SecretCase {
    const char* name;
    std::string typed; // UTF-8, as the field holds it
    Form form;
    int digits;
    const char* refusal; // the start of the words, or null: taken
};

} // namespace

TEST(SecretEntryTest, EachFormTakesItsSecretsAndRefusesTheRestWithoutNamingThem)
{
    const std::string longest(secretEntry::kMaxOctets, 'x');
    const SecretCase cases[] = {
        {"no secret", "", Form::MakerDigits, 8, nullptr},
        {"the maker's eight digits", "59172648", Form::MakerDigits, 8, nullptr},
        {"small hex digits", "c0ffee12", Form::MakerDigits, 8, nullptr},
        {"a coded seven", "8093615", Form::MakerDigits, 7, nullptr},
        {"a text among the digits", "secret12", Form::MakerDigits, 8, "Only hex digits"},
        {"five digits", "ABCDE", Form::MakerDigits, 8, "The maker's meters take this password as exactly 8"},
        {"seven where eight", "1234567", Form::MakerDigits, 8, "The maker's meters take this password as exactly 8"},
        {"five characters", "Qz7#k", Form::Text, 8, nullptr},
        {"blanks are characters", " a b ", Form::Text, 8, nullptr},
        {"a letter of the code page", "p\xC3\xA4ss", Form::Text, 8, nullptr},
        {"the longest text", longest, Form::Text, 8, nullptr},
        {"one too long", longest + "x", Form::Text, 8, "A secret takes at most 64 octets"},
        {"beyond the code page", "\xE2\x82\xAC\xE2\x98\x83", Form::Text, 8, "A secret typed as text takes only"},
        {"octets", "00ff1A", Form::Hex, 8, nullptr},
        {"an odd digit count", "00F", Form::Hex, 8, "A secret typed as hex takes two hex digits"},
        {"no hex digit", "0G", Form::Hex, 8, "A secret typed as hex takes two hex digits"},
        {"the longest octets", std::string(2 * secretEntry::kMaxOctets, 'A'), Form::Hex, 8, nullptr},
        {"one octet too many", std::string(2 * secretEntry::kMaxOctets + 2, 'A'), Form::Hex, 8, "A secret takes"},
    };
    for (const SecretCase& c : cases) {
        const CString why = secretEntry::refusal(c.typed, c.form, c.digits, false);
        if (!c.refusal) {
            EXPECT_TRUE(why.IsEmpty()) << c.name << ": " << why.str();
            continue;
        }
        EXPECT_EQ(why.str().rfind(c.refusal, 0), 0u) << c.name << ": " << why.str();
        EXPECT_EQ(why.Find(c.typed.c_str()), -1) << c.name << ": the words name the secret";
    }
    // A field with the form beside it says to choose another.
    EXPECT_NE(secretEntry::refusal("Qz7#k", Form::MakerDigits, 8, true).Find("choose its form \"Text\" or \"Hex\""),
              -1);
    EXPECT_EQ(secretEntry::refusal("Qz7#k", Form::MakerDigits, 7, false).Find("Text"), -1);
    // Where a password is needed, none is refused in every form.
    EXPECT_EQ(secretEntry::refusal("", Form::MakerDigits, 8, false, true).Find("exactly 8"), 41);
    EXPECT_EQ(secretEntry::refusal("", Form::Text, 8, false, true).Find("A password is needed"), 0);
    EXPECT_EQ(secretEntry::refusal("", Form::Hex, 8, false, true).Find("A password is needed"), 0);
}

// A field that makes fewer of the maker's digits up refuses only a
// character that is none and a count beyond its own, giving the count.
TEST(SecretEntryTest, AFieldOfUpToItsDigitsRefusesOtherCharactersAndMoreDigitsGivingItsCount)
{
    struct Digits {
        const char* name;
        std::string typed;
        int digits;
        const char* refusal; // the words, whole, or null: taken
    } cases[] = {
        {"none typed", "", 8, nullptr},
        {"fewer, made up by the field", "1A", 7, nullptr},
        {"all of them", "ABCDEF09", 8, nullptr},
        {"small hex letters are digits", "abcdef0", 7, nullptr},
        {"one too many", "123456789", 8,
         "\"********\" is not taken: it has 9 characters, and this value holds at most 8."},
        {"the longest count and beyond", std::string(33, 'F'), 32,
         "\"********\" is not taken: it has 33 characters, and this value holds at most 32."},
        {"a letter no digit", "12G4", 8,
         "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 8 of them."},
        {"a blank", "12 4", 7,
         "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password as 7 of them."},
        {"beyond the code page, too long as well", "1234567\xE2\x82\xAC", 7, "Only hex digits"},
        {"a field of no password", "12G456789", 0, nullptr},
    };
    for (const Digits& c : cases) {
        const CString why = secretEntry::digitsRefusal(c.typed, c.digits);
        if (!c.refusal) {
            EXPECT_TRUE(why.IsEmpty()) << c.name << ": " << why.str();
            continue;
        }
        EXPECT_EQ(why.str().rfind(c.refusal, 0), 0u) << c.name << ": " << why.str();
        EXPECT_EQ(why.Find(c.typed.c_str()), -1) << c.name << ": the words name the secret";
    }
    // Small hex letters go as the digits they are; nothing else changes.
    EXPECT_EQ(secretEntry::upperHex("12ab-xf\xE9"), "12AB-xF\xE9");
}

TEST(SecretEntryTest, TheMeterGetsTheOctetsOfTheForm)
{
    EXPECT_EQ(secretEntry::octets("59172648", Form::MakerDigits), "59172648");
    EXPECT_EQ(secretEntry::octets("Qz7#k", Form::Text), "Qz7#k");
    EXPECT_EQ(secretEntry::octets("00FF41", Form::Hex), CString("\x00\xFF" "A", 3));
    // A stored hex text that holds no octets goes as it stands.
    EXPECT_EQ(secretEntry::octets("00F", Form::Hex), "00F");
    // A form number that no form has is what settings without one mean.
    EXPECT_EQ(secretEntry::formOf(0), Form::MakerDigits);
    EXPECT_EQ(secretEntry::formOf(2), Form::Hex);
    EXPECT_EQ(secretEntry::formOf(7), Form::MakerDigits);
    EXPECT_EQ(secretEntry::formOf(-1), Form::MakerDigits);
}

TEST(SecretEntryTest, ASecretIsRetypedInAnotherFormWhereItHasOne)
{
    struct Retyped {
        const char* typed;
        Form from;
        Form to;
        std::optional<CString> result;
    };
    const Retyped cases[] = {
        {"Qz7#k", Form::Text, Form::Hex, CString("517A37236B")},
        {"517A37236B", Form::Hex, Form::Text, CString("Qz7#k")},
        {"c0ffee12", Form::MakerDigits, Form::Hex, CString("6330666665653132")},
        {"12345678", Form::Text, Form::MakerDigits, CString("12345678")},
        {"Qz7#k", Form::Text, Form::MakerDigits, std::nullopt},
        // Octets with no characters of their own, and a text that holds no
        // octets.
        {"00FF", Form::Hex, Form::Text, std::nullopt},
        {"0A41", Form::Hex, Form::Text, std::nullopt},
        {"00F", Form::Hex, Form::Text, std::nullopt},
        {"", Form::Hex, Form::Text, CString()},
    };
    for (const Retyped& c : cases)
        EXPECT_EQ(secretEntry::retype(c.typed, c.from, c.to), c.result) << c.typed;
    EXPECT_EQ(secretEntry::fieldLength(Form::MakerDigits, 7), 7);
    EXPECT_EQ(secretEntry::fieldLength(Form::Text, 8), secretEntry::kMaxOctets);
    EXPECT_EQ(secretEntry::fieldLength(Form::Hex, 8), 2 * secretEntry::kMaxOctets);
}
