/*
 * Checks software parity, which keeps the parity of a seven-bit character in the top bit of its
 * byte. applyToSend sets that bit and checkReceived tests and strips it, both in the caller's
 * buffer; a wrong byte raises an error that stays until resetError. The tests take each direction
 * alone and then one after the other.
 */
#include <gtest/gtest.h>

#include "comm/layer/SerialParity.h"

#include <vector>

namespace {

std::vector<BYTE> sent(int type, std::vector<BYTE> bytes)
{
    SerialParity parity;
    parity.setType(type);
    parity.applyToSend(bytes.data(), bytes.size());
    return bytes;
}

TEST(SerialParityTest, SendTable)
{
    // 0x43 has three one bits, so even parity adds 0x80 and gives 0xC3, while odd parity leaves it
    // as it is. An unknown type such as 7 changes nothing, like NONE.
    const struct {
        int type;
        BYTE in;
        BYTE out;
    } cases[] = {
        {SerialParity::EVEN, 0x43, 0xC3}, {SerialParity::EVEN, 0x41, 0x41}, {SerialParity::EVEN, 0x00, 0x00},
        {SerialParity::EVEN, 0x7F, 0xFF}, {SerialParity::EVEN, 0xC1, 0xC1}, {SerialParity::EVEN, 0x80, 0x80},
        {SerialParity::ODD, 0x41, 0xC1},  {SerialParity::ODD, 0x43, 0x43},  {SerialParity::ODD, 0x00, 0x80},
        {SerialParity::ODD, 0xC1, 0x41},  {SerialParity::ODD, 0x81, 0x81},  {SerialParity::NONE, 0x43, 0x43},
        {7, 0x43, 0x43},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sent(c.type, {c.in}), std::vector<BYTE>{c.out}) << c.type << " " << int(c.in);
}

TEST(SerialParityTest, ReceiveTableStripsRightParityAndNotesTheFirstWrongByte)
{
    // 0xC3 has four one bits, right for even parity, and becomes 0x43. A bare 0x43 has three and
    // counts as wrong, yet the bytes after it are still stripped. NONE keeps all eight bits.
    const struct {
        int type;
        std::vector<BYTE> in;
        std::vector<BYTE> out;
        bool noError;
    } cases[] = {
        {SerialParity::EVEN, {0xC3, 0x41}, {0x43, 0x41}, true},
        {SerialParity::EVEN, {0x43}, {0x43}, false},
        {SerialParity::EVEN, {0x43, 0xC3, 0x43}, {0x43, 0x43, 0x43}, false},
        {SerialParity::ODD, {0xC1, 0x43}, {0x41, 0x43}, true},
        {SerialParity::ODD, {0x41}, {0x41}, false},
        {SerialParity::NONE, {0xC3, 0x43}, {0xC3, 0x43}, true},
    };
    for (const auto& c : cases) {
        SerialParity parity;
        parity.setType(c.type);
        std::vector<BYTE> bytes = c.in;
        parity.checkReceived(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, c.out);
        EXPECT_EQ(parity.hasNoParityError(), c.noError);
    }
}

TEST(SerialParityTest, EverySevenBitCharacterSurvivesTheLine)
{
    for (const int type : {SerialParity::EVEN, SerialParity::ODD}) {
        std::vector<BYTE> bytes;
        // These 128 values are the characters that leave the top bit free for parity.
        for (int b = 0; b < 0x80; ++b)
            bytes.push_back(static_cast<BYTE>(b));
        const std::vector<BYTE> original = bytes;
        SerialParity parity;
        parity.setType(type);
        parity.applyToSend(bytes.data(), bytes.size());
        parity.checkReceived(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, original) << type;
        EXPECT_TRUE(parity.hasNoParityError()) << type;
    }
}

TEST(SerialParityTest, ErrorStaysUntilReset)
{
    SerialParity parity;
    parity.setType(SerialParity::EVEN);
    BYTE wrong = 0x43;
    parity.checkReceived(&wrong, 1);
    BYTE right = 0xC3;
    // A right byte doesn't clear the earlier error, so one question after a whole transfer is
    // enough.
    parity.checkReceived(&right, 1);
    EXPECT_FALSE(parity.hasNoParityError());
    parity.resetError();
    EXPECT_TRUE(parity.hasNoParityError());
    // A null buffer is skipped even with a count of 4, and raises no error.
    parity.checkReceived(nullptr, 4);
    EXPECT_TRUE(parity.hasNoParityError());
}

} // namespace
