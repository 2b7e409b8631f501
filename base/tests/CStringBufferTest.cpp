#include <gtest/gtest.h>

#include "base/CStringBuffer.h"

#include <string>

#include "base/BitTextToOctets.h"

TEST(CStringBufferTest, GrowsInWholeStepsIncludingTheTerminator)
{
    struct Case {
        int step;
        int length;
        int capacity;
    };
    const Case cases[] = {
        {256, 255, 256}, // 255 characters and the zero fill one step exactly
        {256, 256, 512}, // the zero needs a second step
        {256, 300, 512},
        {18, 17, 18},
        {18, 40, 54},
    };
    for (const Case& c : cases) {
        CStringBuffer buffer;
        buffer.init(c.step);
        buffer.append(CString('x', c.length));
        EXPECT_EQ(buffer.getCapacity(), c.capacity) << "step " << c.step << " length " << c.length;
        EXPECT_EQ(buffer.getLength(), c.length);
        EXPECT_EQ(buffer.getLastAppendedLength(), c.length);
    }
}

TEST(CStringBufferTest, CollectsManyAppendsAndKeepsEarlierText)
{
    CStringBuffer buffer;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        CString cell;
        cell.Format("%d;", i);
        buffer.append(cell);
        expected += cell.GetString();
    }
    buffer.append("");
    buffer.append(static_cast<const char*>(nullptr));
    EXPECT_EQ(buffer.getLength(), static_cast<int>(expected.size()));
    EXPECT_EQ(buffer.getCapacity() % CStringBuffer::DEFAULT_GROWTH_STEP, 0);
    EXPECT_EQ(buffer.takeText().str(), expected);
}

TEST(CStringBufferTest, TakeTextEmptiesTheBufferButKeepsTheStep)
{
    CStringBuffer buffer;
    buffer.init(18);
    buffer.append("01.02.2024");
    buffer.append(" 10:20:30");
    EXPECT_EQ(buffer.takeText(), "01.02.2024 10:20:30");
    EXPECT_EQ(buffer.takeText(), "");
    EXPECT_EQ(buffer.getCapacity(), 0);
    EXPECT_EQ(buffer.getGrowthStep(), 18);

    buffer.append("ab");
    buffer.init(0); // a step of 0 keeps the old one
    EXPECT_EQ(buffer.getGrowthStep(), 18);
    EXPECT_EQ(buffer.getLength(), 0);
    EXPECT_EQ(buffer.takeText(), "");
}

TEST(BitTextToOctetsTest, FirstGroupIsTheLastOctetAndFirstCharacterBitZero)
{
    struct Case {
        const char* text;
        ByteArray octets;
    };
    const Case cases[] = {
        {"0000000110000000", {0x01, 0x80}},
        {"10000000", {0x01}},
        {"11111111" "0101x1z0" "111", {0x2A, 0xFF}}, // tail ignored, non-'1' is 0
        {"1111111", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ByteArray octets{0x55, 0x55, 0x55};
        bitTextToOctets(c.text, octets);
        EXPECT_EQ(octets, c.octets) << c.text;
    }
}
