#include <gtest/gtest.h>

#include "base/Crc16.h"

TEST(Crc16, PublishedVectors)
{
    EXPECT_EQ(crc16::compute("123456789"), 0x6F91);
    EXPECT_EQ(crc16::compute("ABC"), 0x60D0);
    EXPECT_EQ(crc16::compute("COMMONCAT"), 0xC55E);
    EXPECT_EQ(crc16::compute(""), 0xFFFF);
}

TEST(Crc16, ChainsAcrossPieces)
{
    EXPECT_EQ(crc16::update(crc16::compute("1234"), "56789"), 0x6F91);
}
