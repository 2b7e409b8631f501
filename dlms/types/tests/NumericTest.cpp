/*
 * Pins the octets, sizes and trace text of the scalar DLMS values, and what they do with short or
 * odd input. A table runs one or more values of a type through encoding, size, trace, round trip
 * and truncated input. The tests after it take what a table row cannot show: the BER form, failed
 * decodes, digit editing, a default that is left out, the enumeration template and copying.
 * Decoding goes through decodeInto, whose result is 0 on success and 19 where octets are missing
 * or a length does not fit. Expected octets are written as spaced upper-case hex, so a mismatch
 * reads like a wire dump.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dlms/types/DLMS_BcdString.h"
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_Float.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;

// The value's trace line at level 0 without positions, from " = " on.
std::string valueText(DLMS_Object& object)
{
    // Level 0, no prefix, no comment and no positions leave just the type name, " = " and the
    // value on the line.
    const std::string line = object.getTraceText(CString(), 0, CString(), false, 0).str();
    const std::size_t at = line.find(" = ");
    // A line without " = " comes back whole, so the failing comparison shows what was really
    // printed. The 3 is the length of the separator.
    return at == std::string::npos ? line : line.substr(at + 3);
}

struct Case {
    // A factory and not an object, because the round-trip and prefix checks are handed the means
    // to make their own instances.
    std::function<DLMS_Object*()> make;
    const char* hex;
    const char* typeName;
    const char* value;
};

TEST(NumericValues, EncodingSizeAndTrace)
{
    // Negative numbers carry " !!" after the hex form, which shows the two's complement at the
    // type's full width: -70000 is 2^32 - 70000, so 0xFFFEEE90. The BCD string starts with its
    // digit count, not its octet count: "12345" gives 05, then 12 34 50 with the odd last digit
    // padded by a zero nibble.
    const Case cases[] = {
        {[] { return new DLMS_Integer16(-2); }, "FF FE", "Integer16", "-2   (0xFFFE) !!\n"},
        {[] { return new DLMS_Unsigned16(4660); }, "12 34", "Unsigned16", "4660   (0x1234)\n"},
        {[] { return new DLMS_Integer8(-128); }, "80", "Integer8", "-128   (0x80) !!\n"},
        {[] { return new DLMS_Integer8(0); }, "00", "Integer8", "0   (0x00)\n"},
        {[] { return DLMS_Unsigned8::create(); }, "00", "Unsigned8", "0   (0x00)\n"},
        {[] { return new DLMS_Integer64(-1); }, "FF FF FF FF FF FF FF FF", "Integer64",
         "-1   (0xFFFFFFFFFFFFFFFF) !!\n"},
        {[] { return new DLMS_Unsigned64(0x0102030405060708ull); }, "01 02 03 04 05 06 07 08", "Unsigned64",
         "72623859790382856   (0x0102030405060708)\n"},
        {[] { return new DLMS_Integer32(-70000); }, "FF FE EE 90", "Integer32", "-70000   (0xFFFEEE90) !!\n"},
        {[] { return new DLMS_Unsigned32(10000); }, "00 00 27 10", "Unsigned32", "10000   (0x00002710)\n"},
        {[] { return new DLMS_Boolean(true); }, "01", "Boolean", "true\n"},
        {[] { return new DLMS_Enumerated(30); }, "1E", "Enumerated", "30\n"},
        {[] { return new DLMS_FLOAT64(1.0); }, "3F F0 00 00 00 00 00 00", "FLOAT64", "1.000000\n"},
        {[] { return new DLMS_FLOAT32(1.0f); }, "3F 80 00 00", "FLOAT32", "1.000000\n"},
        {[] { return new DLMS_BcdString("12345"); }, "05 12 34 50", "BcdString", "12345\n"},
        {[] { return new DLMS_BcdString(""); }, "00", "BcdString", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // The factory returns a bare new object, so the row has to own it here.
        std::unique_ptr<DLMS_Object> object(c.make());
        EXPECT_EQ(encode(*object), c.hex);
        EXPECT_EQ(object->getSize(), static_cast<int>(bytesOf(c.hex).size()));
        EXPECT_EQ(object->getTypeName(), c.typeName);
        EXPECT_EQ(valueText(*object), c.value);
        valuetest::expectRoundTrip(c.make, c.hex);
        valuetest::expectEveryPrefixIncomplete(c.make, c.hex);
    }
}

TEST(NumericValues, TraceLineCarriesIndentPositionsAndComment)
{
    DLMS_Unsigned16 value(8);
    // Each level indents by three spaces after the prefix: level 2 puts six behind "> ".
    EXPECT_EQ(value.getTraceText("> ", 2, "class-id", false, 0).str(),
              ">       Unsigned16 = 8   (0x0008)    {** class-id ** }\n");
    // The three pairs before the $ are start and length of tag, length field and value, counted in
    // hex characters. Here just the value has a place: it starts at 10 and its two octets take 4
    // characters.
    EXPECT_EQ(value.getTraceText(CString(), 0, CString(), true, 10).str(),
              "0,0|0,0|10,4$Unsigned16 = 8   (0x0008)\n");
    // A value position set by an earlier dump stays.
    EXPECT_EQ(value.getTraceText(CString(), 0, CString(), true, 20).str(),
              "0,0|0,0|10,4$Unsigned16 = 8   (0x0008)\n");
}

TEST(NumericValues, BerFormKeepsTheFullWidth)
{
    DLMS_Integer16 value(-2);
    value.setEncoding(DLMS_ENCODING_BER);
    // Tag 02, a length, then the content at the type's own width. -2 keeps both octets although
    // one could hold it, and 200 below goes out as the single octet C8 with no sign octet in
    // front.
    EXPECT_EQ(encode(value), "02 02 FF FE");
    EXPECT_EQ(value.getSize(), 4);
    DLMS_Unsigned8 small(200);
    small.setEncoding(DLMS_ENCODING_BER);
    EXPECT_EQ(encode(small), "02 01 C8");

    DLMS_Unsigned8 wrongLength;
    wrongLength.setEncoding(DLMS_ENCODING_BER);
    // The length octet claims 2 for a type one octet wide, which gives 19. The value octet is
    // stored all the same, so a caller must look at the result and not at the value to know
    // whether decoding worked.
    EXPECT_EQ(decodeInto(wrongLength, bytesOf("02 02 05")).result, 19);
    EXPECT_EQ(wrongLength.getValue(), 5);
    // Starting from position 4, tag, length and value follow each other at 4, 6 and 8, two
    // characters each.
    EXPECT_EQ(wrongLength.getTraceText(CString(), 0, CString(), true, 4).str(),
              "4,2|6,2|8,2$Unsigned8 = 5   (0x05)\n");
}

TEST(NumericValues, ShortAndOddInput)
{
    DLMS_Unsigned32 u32(7);
    // A failed decode does not keep the old value: 7 becomes 0, and the three octets that were
    // there are not used either.
    EXPECT_EQ(decodeInto(u32, bytesOf("00 00 01")).result, 19);
    EXPECT_EQ(u32.getValue(), 0u);

    DLMS_Boolean boolean;
    // Any non-zero octet counts as true, but encoding writes 01, so 05 does not come back as 05.
    EXPECT_EQ(decodeInto(boolean, bytesOf("05")).result, 0);
    EXPECT_TRUE(boolean.getValue());
    EXPECT_EQ(encode(boolean), "01");

    DLMS_Null null;
    EXPECT_EQ(encode(null), "");
    EXPECT_EQ(null.getSize(), 0);
    // A null has no octets of its own. It succeeds without consuming the 01, which stays for
    // whatever is decoded next.
    const valuetest::Decoded decoded = decodeInto(null, bytesOf("01"));
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.consumed, 0u);
    EXPECT_EQ(null.getTraceText(CString(), 1, "x", false, 0).str(), "   Null       {** x ** }\n");
}

TEST(BcdString, DigitsOnly)
{
    DLMS_BcdString decoded;
    EXPECT_EQ(decodeInto(decoded, bytesOf("05 12 34 50")).result, 0);
    EXPECT_EQ(decoded.getDigits(), "12345");
    // Nibbles are turned into characters by adding '0' with no check for 9: A is 10, and '0' + 10
    // is ':'.
    EXPECT_EQ(decodeInto(decoded, bytesOf("02 1A")).result, 0);
    EXPECT_EQ(decoded.getDigits(), "1:");

    // One bad character refuses the whole string, so the count is 0 and not 2.
    DLMS_BcdString refused("12a");
    EXPECT_EQ(refused.getDigitCount(), 0);
    refused.setDigitsIfEmpty("x1");
    EXPECT_EQ(refused.getDigitCount(), 0);
    // Filling works on an empty string. Once "000" is there, fillZeros(5) and
    // setDigitsIfEmpty("99") leave it alone.
    refused.fillZeros(3);
    EXPECT_EQ(refused.getDigits(), "000");
    refused.fillZeros(5);
    refused.setDigitsIfEmpty("99");
    // Positions count from 0, so the 7 lands in the middle. The letter and the position past the
    // end are ignored without an error, and reading past the end gives a zero character.
    refused.setDigit(1, '7');
    refused.setDigit(2, 'a');
    refused.setDigit(9, '1');
    EXPECT_EQ(refused.getDigits(), "070");
    EXPECT_EQ(refused.getDigit(1), '7');
    EXPECT_EQ(refused.getDigit(3), '\0');
}

TEST(BooleanDefault, WritesTheFlagOnlyWhenTheValueDiffers)
{
    // The constructor argument is the default, not the value. The value starts as false, differs
    // from the default true, and is written as flag 01 plus 00; once it is set to true the flag 00
    // alone is enough.
    DLMS_BooleanDefault value(true);
    EXPECT_EQ(encode(value), "01 00");
    EXPECT_EQ(value.getSize(), 2);
    value.setValue(true);
    EXPECT_EQ(encode(value), "00");
    EXPECT_EQ(value.getSize(), 1);

    struct Case {
        const char* hex;
        bool value;
    };
    // A flag of 00 brings the default back. After flag 01 the value 02 reads as false, unlike
    // DLMS_Boolean, where 05 is true.
    for (const Case& c : {Case{"00", true}, Case{"01 01", true}, Case{"01 02", false}}) {
        DLMS_BooleanDefault decoded(true);
        EXPECT_EQ(decodeInto(decoded, bytesOf(c.hex)).result, 0);
        EXPECT_EQ(decoded.getValue(), c.value) << c.hex;
    }
    // Flag 01 promises a value octet that does not follow.
    DLMS_BooleanDefault cut(true);
    EXPECT_EQ(decodeInto(cut, bytesOf("01")).result, 19);
}

// The underlying type is BYTE, which matches the single octet on the wire.
enum class Colour : BYTE { Red = 0, Green = 3 };
class ColourField : public DLMS_Enumerated_T<Colour> {
public:
    DLMS_CLASS_NAME(ColourField)
};

TEST(EnumeratedTemplate, BehavesAsItsMember)
{
    ColourField field;
    field.setValue(Colour::Green);
    EXPECT_EQ(encode(field), "03");
    EXPECT_EQ(field.getSize(), 1);
    // The trace names the enumerated member and not ColourField, in spite of the class name
    // declared above.
    EXPECT_EQ(field.getTraceText(CString(), 0, CString(), false, 0).str(), "Enumerated = 3\n");
    ColourField copy(field);
    EXPECT_EQ(copy.getValue(), Colour::Green);
    EXPECT_EQ(decodeInto(field, bytesOf("00")).result, 0);
    EXPECT_EQ(field.getValue(), Colour::Red);
}

TEST(NumericValues, CopiesTakeTheValueOnly)
{
    DLMS_Unsigned16 original(5);
    original.setEncoding(DLMS_ENCODING_BER);
    DLMS_Unsigned16 copy(original);
    EXPECT_EQ(copy.getValue(), 5);
    // A copy starts out in the default A-XDR form even when its source was set to BER.
    EXPECT_EQ(copy.getEncoding(), DLMS_ENCODING_AXDR);
    DLMS_Unsigned16 target;
    target.setEncoding(DLMS_ENCODING_BER);
    target = copy;
    EXPECT_EQ(target.getValue(), 5);
    // Assignment replaces the value and leaves the target's own encoding in place, so an object
    // prepared for BER stays so.
    EXPECT_EQ(target.getEncoding(), DLMS_ENCODING_BER);
}

} // namespace
