/*
 * Pins down a digit-by-digit XOR of hex text with a key that repeats to cover the text, so a
 * second pass with the same key gives the text back. The one-argument form takes its key from a
 * static setting, which the last test changes and puts back.
 */
#include <gtest/gtest.h>

#include "base/SimpleCrypt.h"

namespace {

TEST(SimpleCrypt, EmptyTextOrKeyGivesEmpty)
{
    EXPECT_EQ(SimpleCrypt::crypt("", "ABC"), "");
    EXPECT_EQ(SimpleCrypt::crypt("ABC", ""), "");
}

TEST(SimpleCrypt, XorsDigitValuesWithTheRepeatedKey)
{
    // 1^F=E, 2^0=2, 3^F=C (key doubled to cover the text)
    EXPECT_EQ(SimpleCrypt::crypt("123", "F0"), "E2C");
    // The two-digit key is used twice over: 0^A=A, 0^5=5, then the same again.
    EXPECT_EQ(SimpleCrypt::crypt("0000", "A5"), "A5A5");
    EXPECT_EQ(SimpleCrypt::crypt("FFFF", "FFFF"), "0000");
    EXPECT_EQ(SimpleCrypt::crypt("A", "0123456789"), "A"); // result has the text's length
}

TEST(SimpleCrypt, TwiceRestoresUpperCaseHexText)
{
    const CString teaKey = "00112233445566778899AABBCCDDEEFF";
    const CString keys[] = {"1", "F0E1", SimpleCrypt::builtInKey()};
    for (const CString& key : keys) {
        const CString scrambled = SimpleCrypt::crypt(teaKey, key);
        EXPECT_EQ(scrambled.GetLength(), teaKey.GetLength());
        EXPECT_EQ(SimpleCrypt::crypt(scrambled, key), teaKey) << key.GetString();
    }
}

TEST(SimpleCrypt, ScramblingKeyIsASettingWithBuiltInDefault)
{
    const CString builtIn = SimpleCrypt::builtInKey();
    EXPECT_EQ(builtIn.GetLength(), 32);
    EXPECT_EQ(builtIn.SpanIncluding("0123456789ABCDEF"), builtIn);
    EXPECT_EQ(SimpleCrypt::getKey(), builtIn);
    EXPECT_EQ(SimpleCrypt::crypt("0123"), SimpleCrypt::crypt("0123", builtIn));

    SimpleCrypt::setKey("F");
    EXPECT_EQ(SimpleCrypt::crypt("0123"), "FEDC");
    // The set key outlives this test; without the reset, later one-argument calls would go on
    // using "F".
    SimpleCrypt::resetKey();
    EXPECT_EQ(SimpleCrypt::getKey(), builtIn);
}

} // namespace
