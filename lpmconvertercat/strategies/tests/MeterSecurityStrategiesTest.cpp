/*
 * Checks strategies that translate a logical security byte into a physical word whose bit layout
 * depends on the keyword. The first test writes numbers and compares both the stored word and the
 * value read back; the second starts from physical words and covers texts, which skip the
 * translation.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessMeterSecurity.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using MeterSecurityStrategiesTest = StrategyTest;

struct SecurityCase {
    const char* keyword;
    double written;
    std::int64_t physical;
    long double readBack;
};

TEST_F(MeterSecurityStrategiesTest, LogicalWordsReLaidPerFamily)
{
    // Just the low byte of the number counts: 300 is 0x12C, so 0x2C (44) is stored as 0x4C and
    // reads back as 44, and -1 acts like 255.
    const SecurityCase cases[] = {
        {"NUM_OKA_SEC", 255, 0x80DF, 255}, {"NUM_BELMORA_SEC", 255, 0xC137, 255}, {"NUM_TAV_SEC", 0x20, 0x0400, 0x20},
        {"NUM_OKA_SEC", 300, 0x004C, 44},  {"NUM_OKA_SEC", -1, 0x80DF, 255},      {"NUM_TAV_SEC", 255, 0xC41F, 255},
    };
    MorivaNumValue* part = number("PRV01.TotalRatio.0");
    for (const SecurityCase& c : cases) {
        auto strategy = make((std::string(c.keyword) + ":PRV01.TotalRatio.0").c_str());
        ASSERT_NE(strategy, nullptr) << c.keyword;
        ASSERT_TRUE(strategy->setNumber(c.written)) << c.keyword;
        EXPECT_EQ(part->getValue64(), c.physical) << c.keyword << " " << c.written;
        bool ok = false;
        EXPECT_EQ(strategy->getNumber(ok), c.readBack) << c.keyword;
        EXPECT_TRUE(ok);
    }
}

TEST_F(MeterSecurityStrategiesTest, BitFiveReadsPerFamilyAndTextsPassRaw)
{
    MorivaNumValue* part = number("PRV01.TotalRatio.0");
    // Reading is not a strict inverse of writing: NUM_TAV_SEC writes 0x20 as 0x0400, yet also
    // reads 0x20 from 0x0020.
    part->setValue64(0x0020);
    bool ok = false;
    EXPECT_EQ(make("NUM_OKA_SEC:PRV01.TotalRatio.0")->getNumber(ok), 0x20);
    EXPECT_EQ(make("NUM_TAV_SEC:PRV01.TotalRatio.0")->getNumber(ok), 0x20);
    EXPECT_EQ(make("NUM_BELMORA_SEC:PRV01.TotalRatio.0")->getNumber(ok), 0x10);

    auto oka = make("NUM_OKA_SEC:PRV01.TotalRatio.0");
    EXPECT_TRUE(oka->setString("500"));
    EXPECT_EQ(part->getValue64(), 500);
    EXPECT_EQ(std::string(oka->getString(ok)), "500");
    EXPECT_FALSE(oka->setString("5x"));
    EXPECT_EQ(part->getValue64(), 500);

    unmark(part);
    part->setValue64(0x80DF);
    trace->clear();
    // 255 translates to the word already stored, so no mark is set, although the new value is
    // still traced.
    EXPECT_TRUE(oka->setNumber(255));
    EXPECT_FALSE(marked(part));
    EXPECT_FALSE(trace->has("ASW_Defined flag set"));
    EXPECT_TRUE(trace->has("NUM_OKA_SEC set function: new part NumValue: 32991 (0x80DF)"));

    EXPECT_EQ(make("NUM_OKA_SEC:NULL")->getNumber(ok), 1);
    EXPECT_FALSE(make("NUM_OKA_SEC:CFG01.Control.0")->setNumber(1));
}

} // namespace
