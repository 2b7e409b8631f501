#include <gtest/gtest.h>

#include <string>

#include "dlms/types/DLMS_BitString.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;

std::string stringTrace(DLMS_Object& object)
{
    return object.getTraceText(CString(), 0, CString(), false, 0).str();
}

DLMS_BitString twelveBits()
{
    DLMS_BitString bits(12);
    bits.setBit(0);
    bits.setBit(11);
    return bits;
}

TEST(BitString, AxdrAndBerForms)
{
    DLMS_BitString bits = twelveBits();
    EXPECT_EQ(hexOf(bits.getOctets()), "80 10");
    EXPECT_EQ(encode(bits), "0C 80 10");
    EXPECT_EQ(bits.getSize(), 3);
    EXPECT_EQ(bits.getBitText(), "0000100000000001");
    bits.setEncoding(DLMS_ENCODING_BER);
    EXPECT_EQ(encode(bits), "03 04 80 10");
    EXPECT_EQ(bits.getSize(), 4);

    DLMS_BitString empty;
    EXPECT_EQ(encode(empty), "00");
    EXPECT_EQ(empty.getSize(), 1);
    empty.setEncoding(DLMS_ENCODING_BER);
    EXPECT_EQ(encode(empty), "02 08 00");
    EXPECT_EQ(empty.getSize(), 3);

    valuetest::expectRoundTrip([] { return new DLMS_BitString; }, "0C 80 10");
    valuetest::expectEveryPrefixIncomplete([] { return new DLMS_BitString; }, "0C 80 10");
}

TEST(BitString, BerDecoding)
{
    DLMS_BitString bits;
    bits.setEncoding(DLMS_ENCODING_BER);
    EXPECT_EQ(decodeInto(bits, bytesOf("03 04 80 10")).result, 0);
    EXPECT_EQ(bits.getBitCount(), 12);
    EXPECT_EQ(hexOf(bits.getOctets()), "80 10");
    EXPECT_EQ(decodeInto(bits, bytesOf("02 07 80")).result, 0);
    EXPECT_EQ(bits.getBitCount(), 1);
    EXPECT_EQ(decodeInto(bits, bytesOf("05 00 80")).result, 19);
}

TEST(BitString, ShortFixedStringsStopAtTheFirstMissingOctet)
{
    DLMS_BitString_Fixed sixteen(16);
    EXPECT_EQ(decodeInto(sixteen, bytesOf("FF")).result, 19);
    EXPECT_EQ(hexOf(sixteen.getOctets()), "FF 00");
    DLMS_BitString_Fixed twentyFour(24);
    EXPECT_EQ(decodeInto(twentyFour, bytesOf("FF")).result, 19);
    EXPECT_EQ(hexOf(twentyFour.getOctets()), "FF 00");
    EXPECT_FALSE(twentyFour.getBit(20)); // no octet behind it: reads clear
    twentyFour.setBit(20);
    EXPECT_FALSE(twentyFour.getBit(20));
}

TEST(BitString, CountBeyondTheMessageIsRefusedBeforeAllocating)
{
    DLMS_BitString bits;
    EXPECT_EQ(decodeInto(bits, bytesOf("82 FF FF 01 02")).result, 19);
    EXPECT_TRUE(bits.getOctets().empty());
    EXPECT_FALSE(bits.getBit(3));
}

TEST(BitString, BitAccessAndText)
{
    DLMS_BitString_Fixed fixed(12);
    fixed.setBit(0);
    fixed.setBit(11);
    fixed.setBit(12); // beyond the count: ignored
    EXPECT_EQ(fixed.getOctets().size(), 2u);
    EXPECT_EQ(stringTrace(fixed), "BitString_Fixed[12] = 100000000001\n");
    fixed.setBitText("1111111111111111"); // not its bit count: nothing changes
    EXPECT_EQ(hexOf(fixed.getOctets()), "80 10");
    fixed.clearBit(0);
    EXPECT_FALSE(fixed.getBit(0));

    DLMS_BitString variable = twelveBits();
    variable.setBitText("1000000000000000");
    EXPECT_EQ(hexOf(variable.getOctets()), "00 01");
    EXPECT_EQ(variable.getBitCount(), 12);
    EXPECT_EQ(stringTrace(variable), "BitString[12] = 1000000000000000\n");

    DLMS_BitString_Fixed three(3);
    three.setBit(1);
    DLMS_BitString_Fixed eight(8);
    eight.setBit(0);
    eight.setBit(7);
    EXPECT_EQ(eight.copyBitsFrom(three), 3);
    EXPECT_EQ(hexOf(eight.getOctets()), "41");

    DLMS_BitString grown(3);
    grown.setBitCount(20);
    EXPECT_EQ(grown.getOctets().size(), 3u);
    grown.setBitCount(4);
    EXPECT_EQ(grown.getOctets().size(), 3u);
}

TEST(OctetString, LengthForms)
{
    DLMS_OctetString long300(ByteArray(300, 0xAB));
    EXPECT_EQ(encode(long300).substr(0, 8), "82 01 2C");
    EXPECT_EQ(long300.getSize(), 303);
    DLMS_OctetString long200(ByteArray(200, 0xAB));
    EXPECT_EQ(encode(long200).substr(0, 5), "81 C8");
    EXPECT_EQ(long200.getSize(), 202);

    const std::string hex300 = encode(long300);
    valuetest::expectRoundTrip([] { return new DLMS_OctetString; }, hex300);
    valuetest::expectEveryPrefixIncomplete([] { return new DLMS_OctetString; },
                                           encode(DLMS_OctetString(ByteArray(130, 1))));
}

TEST(OctetString, ShortInputKeepsThePreviousOctets)
{
    DLMS_OctetString octets(bytesOf("01 02"));
    EXPECT_EQ(decodeInto(octets, bytesOf("05 01 02")).result, 19);
    EXPECT_EQ(hexOf(octets.getBytes()), "01 02");
}

TEST(OctetString, BerForm)
{
    DLMS_OctetString octets(bytesOf("01 02"));
    octets.setEncoding(DLMS_ENCODING_BER);
    EXPECT_EQ(encode(octets), "04 02 01 02");
    EXPECT_EQ(octets.getSize(), 4);
    DLMS_OctetString decoded;
    decoded.setEncoding(DLMS_ENCODING_BER);
    EXPECT_EQ(decodeInto(decoded, bytesOf("99 02 01 02")).result, 0);
    EXPECT_EQ(hexOf(decoded.getBytes()), "01 02");
    EXPECT_EQ(decoded.getTraceText(CString(), 0, CString(), true, 0).str(),
              "0,2|2,2|4,4$OctetString[2] = 0102\n");
}

TEST(OctetString, TraceInterpretsDateTimesAndCharacters)
{
    struct Case {
        const char* hex;
        const char* trace;
    };
    const Case cases[] = {
        {"07 E6 03 0F FF 0A 1E 00 FF 80 00 00",
         "OctetString[12] = 07E6030FFF0A1E00FF800000      (15.03.2022 10:30:00)\n"},
        {"FF FF FF FF FF FF FF FF FF 80 00 FF",
         "OctetString[12] = FFFFFFFFFFFFFFFFFF8000FF      (xx.xx.xxxx xx:xx:xx)\n"},
        {"07 C5 03 0F FF 0A 1E 00 FF 80 00 00", "OctetString[12] = 07C5030FFF0A1E00FF800000\n"},
        {"41 42 43 44 45 46 47 48 49 4A 4B 4C", "OctetString[12] = 4142434445464748494A4B4C\n"},
        {"41 42 43 00", "OctetString[4] = 41424300      (ABC)\n"},
        {"01 02", "OctetString[2] = 0102\n"},
        {"00 41", "OctetString[2] = 0041\n"},
        {"", "OctetString[0] = \n"},
    };
    for (const Case& c : cases) {
        DLMS_OctetString octets(bytesOf(c.hex));
        EXPECT_EQ(stringTrace(octets), c.trace);
    }
    DLMS_VisibleString visible(bytesOf("41 42 00 43"));
    EXPECT_EQ(stringTrace(visible), "VisibleString[4] = AB\n");
    EXPECT_EQ(visible.getTraceText(CString(), 0, CString(), true, 6).str(),
              "0,0|6,2|8,8$VisibleString[4] = AB\n");
    DLMS_GeneralizedTime time;
    EXPECT_EQ(time.getTypeName(), "GeneralizedTime");
}

TEST(OctetStringFixed, AlwaysItsLength)
{
    DLMS_OctetString_Fixed fixed(6);
    fixed.setBytes(bytesOf("01 02 03"));
    EXPECT_EQ(hexOf(fixed.getBytes()), "01 02 03 00 00 00");
    fixed.setBytes(ByteArray());
    EXPECT_TRUE(fixed.getBytes().empty());
    EXPECT_EQ(encode(fixed), "00 00 00 00 00 00");
    EXPECT_EQ(fixed.getSize(), 6);
    fixed.appendBytes(bytesOf("01 02 03 04 05 06 07"));
    EXPECT_EQ(hexOf(fixed.getBytes()), "01 02 03 04 05 06");
    EXPECT_EQ(stringTrace(fixed), "OctetString_Fixed[6] = 010203040506\n");

    DLMS_OctetString_Fixed cut(4);
    EXPECT_EQ(decodeInto(cut, bytesOf("0A 1E")).result, 19);
    EXPECT_EQ(hexOf(cut.getBytes()), "0A 1E 00 00");
}

} // namespace
