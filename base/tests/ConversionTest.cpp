#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "base/Conversion.h"

namespace {

constexpr std::uint8_t DEC = ConversionResult::kDecimal;
constexpr std::uint8_t HEX = ConversionResult::kHexadecimal;
constexpr std::uint8_t NAN_ = ConversionResult::kNotANumber;
constexpr std::uint8_t BAD = ConversionResult::kInvalid;

template <class T>
struct CheckedCase {
    const char* text;
    T value;
    std::uint8_t code;
};

template <class T>
void expectChecked(T (*convert)(const CString&, bool&, std::uint8_t&), T (*convertNoCode)(const CString&, bool&),
                   std::initializer_list<CheckedCase<T>> cases)
{
    for (const CheckedCase<T>& c : cases) {
        bool ok = !true;
        std::uint8_t code = 0x55;
        const T value = convert(c.text, ok, code);
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.code == DEC || c.code == HEX) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        bool ok2 = !ok;
        EXPECT_EQ(convertNoCode(c.text, ok2), c.value);
        EXPECT_EQ(ok2, ok);
    }
}

TEST(CheckedConversion, UInt8)
{
    expectChecked<std::uint8_t>(convertToUInt8, convertToUInt8,
                                {{"255", 255, DEC}, {"256", 0, BAD},   {"0xFF", 255, HEX}, {"0x1FF", 0, BAD},
                                 {"x", 0, NAN_},    {"0012", 12, DEC}, {"007", 7, DEC},    {"", 0, DEC},
                                 {"0", 0, DEC},     {"000", 0, DEC},   {"-5", 0, BAD},     {" 12", 0, BAD},
                                 {"+12", 0, BAD},   {"-0", 0, BAD},    {"12abc", 0, BAD},  {"abc", 0, NAN_},
                                 {"0X0a", 10, HEX}, {"0x", 0, NAN_},   {"0xFG", 0, BAD},   {"0x 1", 0, BAD},
                                 {"00x1", 0, NAN_}, {"300", 0, BAD},   {"0x0F", 15, HEX}});
}

TEST(CheckedConversion, Int8)
{
    expectChecked<std::int8_t>(convertToInt8, convertToInt8,
                               {{"0xFF", -1, HEX},
                                {"-128", -128, DEC},
                                {"-129", 0, BAD},
                                {"127", 127, DEC},
                                {"128", 0, BAD},
                                {"-5", -5, DEC},
                                {"-05", 0, BAD},
                                {"0x80", -128, HEX}});
}

TEST(CheckedConversion, SixteenBits)
{
    expectChecked<std::uint16_t>(convertToUInt16, convertToUInt16,
                                 {{"65535", 65535, DEC},
                                  {"65536", 0, BAD},
                                  {"0xFFFF", 65535, HEX},
                                  {"0x10000", 0, BAD},
                                  {"0x00FF", 255, HEX},
                                  {"0x000FF", 0, BAD}});
    expectChecked<std::int16_t>(convertToInt16, convertToInt16,
                                {{"-32768", -32768, DEC}, {"32767", 32767, DEC}, {"32768", 0, BAD}, {"0x8000", -32768, HEX}});
}

TEST(CheckedConversion, ThirtyTwoBits)
{
    expectChecked<std::uint32_t>(convertToUInt32, convertToUInt32,
                                 {{"4294967295", 4294967295u, DEC},
                                  {"4294967296", 0, BAD},
                                  {"99999999999", 0, BAD},
                                  {"0xFFFFFFFF", 4294967295u, HEX},
                                  {"0x100000000", 0, BAD},
                                  {"-1", 0, BAD}});
    expectChecked<std::int32_t>(convertToInt32, convertToInt32,
                                {{"-2147483648", std::numeric_limits<std::int32_t>::min(), DEC},
                                 {"2147483647", 2147483647, DEC},
                                 {"2147483648", 0, BAD},
                                 {"0x80000000", std::numeric_limits<std::int32_t>::min(), HEX},
                                 {"0x7fffffff", 2147483647, HEX}});
}

TEST(CheckedConversion, SixtyFourBits)
{
    expectChecked<std::uint64_t>(convertToUInt64, convertToUInt64,
                                 {{"18446744073709551615", 18446744073709551615u, DEC},
                                  {"18446744073709551616", 0, BAD},
                                  {"0xFFFFFFFFFFFFFFFF", 18446744073709551615u, HEX},
                                  {"0x1FFFFFFFFFFFFFFFF", 0, BAD},
                                  {"4294967296", 4294967296u, DEC}});
    expectChecked<std::int64_t>(convertToInt64, convertToInt64,
                                {{"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), DEC},
                                 {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), DEC},
                                 {"9223372036854775808", 0, BAD},
                                 {"0x8000000000000000", std::numeric_limits<std::int64_t>::min(), HEX}});
}

TEST(CheckedConversion, DoubleAcceptsWholeFiniteNumbersOnly)
{
    struct {
        const char* text;
        double value;
        std::uint8_t code;
    } const cases[] = {
        {"0", 0.0, DEC},        {"0.0", 0.0, DEC},     {"1.5", 1.5, DEC},      {"-2.25e1", -22.5, DEC},
        {".5", 0.5, DEC},       {"-3", -3.0, DEC},     {"0x10", 16.0, HEX},    {"12abc", 0, BAD},
        {"1.5 ", 0, BAD},       {" 1.5", 0, BAD},      {"abc", 0, NAN_},       {"1e999", 0, BAD},
        {"inf", 0, BAD},        {"nan", 0, BAD},       {"-0x10", 0, BAD},      {"0x1.8p1", 0, BAD},
        {"18446744073709551615", 18446744073709551615.0, DEC},
    };
    for (const auto& c : cases) {
        bool ok = false;
        std::uint8_t code = 0x55;
        const double value = convertToDouble(c.text, ok, code);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(ok, c.code == DEC || c.code == HEX) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        bool ok2 = !ok;
        EXPECT_DOUBLE_EQ(convertToDouble(c.text, ok2), c.value) << c.text;
        EXPECT_EQ(ok2, ok) << c.text;
    }
}

TEST(UncheckedConversion, StringToLongTrimsSignsAndZeros)
{
    struct {
        const char* text;
        std::int32_t value;
    } const cases[] = {
        {"010", 10}, {"0x1F", 31}, {"0X1f", 31}, {"-007", -7}, {"--5", -5}, {"-0x10", 0}, {"", 0},
        {"abc", 0},  {"12abc", 12}, {" 010", 8}, {"-", 0},     {"0", 0},    {"0xFFFFFFFF", -1},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringToLong(c.text), c.value) << c.text;
        EXPECT_EQ(stringToInt(c.text), c.value) << c.text;
    }
    // The narrow entry points give the same 32-bit result.
    EXPECT_EQ(stringToUInt8("300"), 300);
    EXPECT_EQ(stringToInt16("-40000"), -40000);
    EXPECT_EQ(stringToInt8("0x1FF"), 0x1FF);
    EXPECT_EQ(stringToUInt16("65536"), 65536);
}

TEST(UncheckedConversion, SixtyFourBits)
{
    EXPECT_EQ(stringToInt64("-0009223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(stringToInt64("0x7FFFFFFFFFFFFFFF"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(stringToInt64("--12"), -12);
    EXPECT_EQ(stringToUInt64("0018446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(stringToUInt64("0xFFFFFFFFFFFFFFFF"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(stringToUInt64("010"), 10u);
    EXPECT_EQ(stringToUInt64("x"), 0u);
}

TEST(UncheckedConversion, FloatingPoint)
{
    EXPECT_DOUBLE_EQ(stringToDouble("1.5abc"), 1.5);
    EXPECT_DOUBLE_EQ(stringToDouble(" -2e3"), -2000.0);
    EXPECT_DOUBLE_EQ(stringToDouble("abc"), 0.0);
    EXPECT_FLOAT_EQ(stringToFloat("0.1"), 0.1f);
}

TEST(NumberToText, Decimal)
{
    EXPECT_EQ(doubleToString(1.5), "1.500000");
    EXPECT_EQ(doubleToString(-0.5), "-0.500000");
    EXPECT_EQ(doubleToStringWithDecimals(3.14159, 2), "3.14");
    EXPECT_EQ(doubleToStringWithDecimals(2.5, 0), "2");
    EXPECT_EQ(doubleToStringWithDecimals(1.0, -1), "1.000000");
    EXPECT_EQ(doubleToStringWithDecimals(0.1, 20), "0.10000000000000000555");
    const CString many = doubleToStringWithDecimals(0.5, 1200);
    EXPECT_EQ(many.GetLength(), 1202);
    EXPECT_EQ(many.Left(4), "0.50");
    EXPECT_EQ(many.Right(1), "0");
    EXPECT_EQ(uint8ToString(255), "255");
    EXPECT_EQ(uint16ToString(65535), "65535");
    EXPECT_EQ(uint32ToString(4294967295u), "4294967295");
    EXPECT_EQ(int32ToString(-5), "-5");
    EXPECT_EQ(uint64ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(int64ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(boolToString(true), "true");
    EXPECT_EQ(boolToString(false), "false");
}

TEST(NumberToText, HexAndBinaryDigits)
{
    struct {
        std::uint64_t value;
        int bytes;
        bool reverse;
        const char* hex;
        const char* binary;
    } const cases[] = {
        {0xAB, 2, false, "00AB", "0000000010101011"},
        {0xAB, 2, true, "BA00", "1101010100000000"},
        {0x123, 1, false, "123", "100100011"},
        {0xAB, 0, true, "AB", "10101011"},
        {0, 0, false, "0", "0"},
        {0, 1, false, "00", "00000000"},
        {0xFFFFFFFFFFFFFFFF, 0, false, "FFFFFFFFFFFFFFFF",
         "1111111111111111111111111111111111111111111111111111111111111111"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatHexNumber(c.value, c.bytes, c.reverse), c.hex) << c.value;
        EXPECT_EQ(formatBinaryNumber(c.value, c.bytes, c.reverse), c.binary) << c.value;
    }
}

TEST(ByteArrays, TextAndHex)
{
    ByteArray bytes{0x01};
    appendTextToByteArray("AB", bytes);
    EXPECT_EQ(bytes, (ByteArray{0x01, 'A', 'B'}));
    EXPECT_EQ(byteArrayToText(ByteArray{'a', 'b', 0, 'c'}), "ab");
    EXPECT_EQ(byteArrayToHexString(ByteArray{0x01, 0xAB, 0x00}), "01AB00");

    struct {
        const char* text;
        ByteArray bytes;
    } const cases[] = {
        {"01aB", {0x01, 0xAB}}, {"", {}}, {"ABC", {}}, {"AG", {}}, {"0x12", {}}, {" 12", {}},
    };
    for (const auto& c : cases) {
        ByteArray out{0xEE, 0xEE};
        hexStringToByteArray(c.text, out);
        EXPECT_EQ(out, c.bytes) << c.text;
    }
}

TEST(ByteArrays, BitStrings)
{
    EXPECT_EQ(byteArrayToBitString(ByteArray{0x01, 0x80}), "0000000110000000");
    EXPECT_EQ(byteArrayToBitString(ByteArray{0x03}), "11000000");
    EXPECT_EQ(byteArrayToBitString(ByteArray{}), "");

    EXPECT_EQ(hexToBinaryString("A"), "1010");
    EXPECT_EQ(hexToBinaryString("1f"), "00011111");
    EXPECT_EQ(hexToBinaryString("1G"), "");
    EXPECT_EQ(hexToBinaryString(""), "");

    EXPECT_EQ(binaryToHexString("101"), "5");
    EXPECT_EQ(binaryToHexString("1"), "1");
    EXPECT_EQ(binaryToHexString("11111010"), "FA");
    EXPECT_EQ(binaryToHexString("100000000"), "100");
    EXPECT_EQ(binaryToHexString("10201"), "");
    EXPECT_EQ(binaryToHexString(""), "");
}

} // namespace
