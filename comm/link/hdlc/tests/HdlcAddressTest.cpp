/*
 * Checks the building blocks of an HDLC frame without a line: addresses and their octets, the
 * check sequence, and the bounds of the data reader. A table sends each address through composing,
 * writing, reading and splitting, so that the directions must agree; the other tests take the
 * edges. An address octet carries seven bits of the value, high part first, and its lowest bit is
 * set on the last octet alone.
 */
#include <gtest/gtest.h>

#include "comm/link/hdlc/HDLC_Address.h"
#include "comm/link/hdlc/HDLC_AddressHandler.h"
#include "comm/link/hdlc/HDLC_DataReader.h"
#include "comm/link/hdlc/HDLC_FCSHandler.h"

namespace {

ByteArray written(DWORD value)
{
    ByteArray field;
    HDLC_AddressHandler::writeAddress(value, field);
    return field;
}

// One address in its three forms: the parts, the combined number and the octets on the line. The
// upper part is shifted by 7 in the short form, so 1 and 17 give 145, and by 14 in the four-octet
// form; without a lower address the number is the upper part itself.
struct AddressCase {
    WORD upper;
    WORD lower;
    bool lowerUsed;
    bool fourOctets;
    DWORD combined;
    ByteArray field;
};

class HdlcAddressForms : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HdlcAddressForms, ComposeWriteReadAndSplitAgree)
{
    const AddressCase& c = GetParam();
    HDLC_Address address(c.upper, c.lower, c.lowerUsed);
    address.setFourOctetForm(c.fourOctets);
    ASSERT_EQ(address.compose(), c.combined);
    EXPECT_EQ(written(c.combined), c.field);

    HDLC_DataReader reader(&c.field, 0);
    EXPECT_EQ(HDLC_AddressHandler::readAddress(reader), c.combined);
    EXPECT_EQ(reader.getPosition(), static_cast<int>(c.field.size()));

    // Split from the number alone. An unused lower address, such as the 99 beside 5, is not in
    // that number, so it is compared only where it was used.
    HDLC_Address back(c.combined);
    EXPECT_EQ(back.getUpper(), c.upper);
    if (c.lowerUsed) {
        EXPECT_TRUE(back.isLowerUsed());
        EXPECT_EQ(back.getLower(), c.lower);
    }
}

// For the row with 300, which is 2 * 128 + 44, the seven-bit groups are 0, 1, 2 and 44. Each is
// doubled, and the last gets the end bit: 00 02 04 59. The last row fills all 28 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, HdlcAddressForms,
    ::testing::Values(AddressCase{1, 0, false, false, 1, {0x03}},          // server, upper only
                      AddressCase{16, 0, false, false, 16, {0x21}},        // client
                      AddressCase{5, 99, false, false, 5, {0x0B}},         // lower ignored when unused
                      AddressCase{1, 17, true, false, 145, {0x02, 0x23}},  // two octets
                      AddressCase{1, 300, true, true, (1u << 14) | 300, {0x00, 0x02, 0x04, 0x59}},
                      AddressCase{1, 17, true, true, (1u << 14) | 17, {0x00, 0x02, 0x00, 0x23}},
                      AddressCase{0x3FFF, 0x3FFF, true, true, 0x0FFFFFFF, {0xFE, 0xFE, 0xFE, 0xFF}}));

// 200 does not fit into seven bits, so the shift is 14 although the flag is off and 17 would fit.
TEST(HdlcAddress, LargeAddressesTakeTheFourOctetFormWithoutTheFlag)
{
    HDLC_Address address(200, 17, true);
    address.setFourOctetForm(false);
    EXPECT_EQ(address.compose(), (200u << 14) | 17);
}

// A value below 128 has no second part, so the lower address and its flag keep what the
// constructor gave them.
TEST(HdlcAddress, SplitBelow128SetsOnlyTheUpperAddress)
{
    HDLC_Address address(9, 44, true);
    EXPECT_EQ(address.split(0x10000000u | 7), 7); // bits above 28 are dropped
    EXPECT_EQ(address.getUpper(), 7);
    EXPECT_EQ(address.getLower(), 44);
    EXPECT_TRUE(address.isLowerUsed());
    EXPECT_TRUE(address.isFourOctetForm());
}

TEST(HdlcAddressHandler, ReadStopsAtTheEndOfTheData)
{
    // Neither octet has the end bit, so the data runs out first; the groups 1 and 2 read so far
    // give 1 * 128 + 2 = 130.
    const ByteArray cut{0x02, 0x04};
    HDLC_DataReader reader(&cut, 0);
    EXPECT_EQ(HDLC_AddressHandler::readAddress(reader), (1u << 7) | 2);
    EXPECT_FALSE(reader.hasMore());

    // Endless continuation octets stop once the value passes 28 bits.
    const ByteArray run(40, 0xFE);
    HDLC_DataReader longReader(&run, 0);
    HDLC_AddressHandler::readAddress(longReader);
    EXPECT_LT(longReader.getPosition(), 10);
}

TEST(HdlcFcs, AppendedSequenceChecksAndAnyFlippedBitFails)
{
    // The length octet 0x07 already counts the two check octets that are appended next.
    ByteArray frame{0xA0, 0x07, 0x03, 0x21, 0x93};
    HDLC_FCSHandler::appendFCS(frame, 0);
    EXPECT_EQ(frame, (ByteArray{0xA0, 0x07, 0x03, 0x21, 0x93, 0x0F, 0x01})); // the SNRM on the line
    EXPECT_TRUE(HDLC_FCSHandler::checkFCS(frame, 0, 7));
    // Computed over the data together with its own check octets, an intact frame leaves a
    // constant, so a reader need not separate the two.
    EXPECT_EQ(HDLC_FCSHandler::computeFCS(frame, 0, 7), HDLC_FCSHandler::kGoodResidue);

    // All 56 single-bit errors are tried, those in the check octets included.
    for (size_t i = 0; i < frame.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            ByteArray broken = frame;
            broken[i] ^= static_cast<BYTE>(1 << bit);
            EXPECT_FALSE(HDLC_FCSHandler::checkFCS(broken, 0, 7)) << "octet " << i << " bit " << bit;
        }
    }
}

// The range is a start and an end that is not included. Here it starts at 1, behind the flag
// octet; with the check octets the array has 8 octets, so an end of 9 is one too far.
TEST(HdlcFcs, RangesOutsideTheArrayOrEmptyAreNeverIntact)
{
    ByteArray frame{0x7E, 0xA0, 0x07, 0x03, 0x21, 0x93};
    HDLC_FCSHandler::appendFCS(frame, 1);
    EXPECT_TRUE(HDLC_FCSHandler::checkFCS(frame, 1, 8));
    EXPECT_FALSE(HDLC_FCSHandler::checkFCS(frame, 1, 9));
    EXPECT_FALSE(HDLC_FCSHandler::checkFCS(frame, -1, 8));
    EXPECT_FALSE(HDLC_FCSHandler::checkFCS(frame, 3, 3));
    EXPECT_FALSE(HDLC_FCSHandler::checkFCS(ByteArray{}, 0, 0));
}

TEST(HdlcDataReader, ReadsNothingPastTheEnd)
{
    const ByteArray data{0x01, 0x2C, 0x05};
    HDLC_DataReader reader(&data, 0);
    // The high octet comes first: 0x01 0x2C is 300.
    EXPECT_EQ(reader.readUInt(2), 300u);
    EXPECT_EQ(reader.readUInt(2), 0x0500u); // the missing octet counts as 0
    EXPECT_EQ(reader.getPosition(), 3);
    EXPECT_EQ(reader.readByte(), 0);
    EXPECT_EQ(reader.readUInt(0), 0u);
    EXPECT_EQ(reader.getPosition(), 3);

    // A position before the start, and below a null array, read like the end of the data.
    reader.setPosition(-2);
    EXPECT_EQ(reader.readByte(), 0);

    HDLC_DataReader none(nullptr, 0);
    EXPECT_FALSE(none.hasMore());
    EXPECT_EQ(none.readByte(), 0);
}

TEST(HdlcDataReader, ReadTakesWhatIsLeftAndRereadRepeatsTheBlock)
{
    const ByteArray data{0, 1, 2, 3, 4, 5, 6, 7};
    HDLC_DataReader reader(&data, 4);
    ByteArray block;
    reader.read(block, 10);
    EXPECT_EQ(block, (ByteArray{4, 5, 6, 7}));
    // The position moves by the ten octets asked for, not by the four delivered: 4 + 10 = 14,
    // beyond the size of 8.
    EXPECT_EQ(reader.getPosition(), 14);
    EXPECT_FALSE(reader.hasMore());

    // With nothing left to read, the target is not even cleared.
    ByteArray untouched{9};
    reader.read(untouched, 2);
    EXPECT_EQ(untouched, ByteArray{9});

    ByteArray again;
    reader.setPosition(4);
    reader.read(again, 10);
    // The result is the count asked for, although four octets came.
    EXPECT_EQ(reader.reread(again, 10), 10);
    EXPECT_EQ(again, (ByteArray{4, 5, 6, 7}));

    HDLC_DataReader copy(reader);
    EXPECT_EQ(copy.getPosition(), reader.getPosition());
}

} // namespace
