#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessNumDenom.h"
#include "lpmconvertercat/strategies/FromFormatted64.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

namespace {

using FractionStrategiesTest = StrategyTest;

struct FractionCase {
    double value;
    std::int32_t limit;
    std::int32_t numerator;
    std::int32_t denominator;
};

TEST(RealToFraction, BestFractionsWithinTheLimits)
{
    const FractionCase cases[] = {
        {2.5, 65536, 5, 2},         {0.1, 65536, 1, 10},           {1.0 / 3.0, 65536, 1, 3},
        {0.0, 65536, 0, 1},         {-0.75, 65536, -3, 4},         {3.14159265, 2147483647, 355, 113},
        {1e-9, 65536, 0, 1},        {0.999999, 2147483647, 999999, 1000000}, {0.999999, 65536, 1, 1},
        {100000.0, 65536, 65536, 1},
    };
    for (const FractionCase& c : cases) {
        std::int32_t n = -7;
        std::int32_t d = -7;
        AccessNumDenom::realToFraction(c.value, c.limit, c.limit, 1e-7, 5e-7, n, d);
        EXPECT_EQ(n, c.numerator) << c.value;
        EXPECT_EQ(d, c.denominator) << c.value;
    }
    std::int32_t n = 0;
    std::int32_t d = 0;
    EXPECT_EQ(AccessNumDenom::realToFraction(2.5, 65536, 65536, 1e-7, 5e-7, n, d), 0);
    EXPECT_NE(AccessNumDenom::realToFraction(1e-9, 65536, 65536, 1e-7, 5e-7, n, d), 0);
}

TEST_F(FractionStrategiesTest, NumDenReadsAndWritesBothPartsOrNeither)
{
    auto wide = make("NUM_DEN:PRV01.PrimaryVoltage.0:PRV01.PrimaryCurrent.0");
    MorivaNumValue* numerator = number("PRV01.PrimaryVoltage.0");
    MorivaNumValue* denominator = number("PRV01.PrimaryCurrent.0");
    numerator->setValue64(7);
    denominator->setValue64(2);
    bool ok = false;
    EXPECT_EQ(wide->getNumber(ok), 3.5);
    EXPECT_TRUE(ok);
    denominator->setValue64(0);
    EXPECT_EQ(wide->getNumber(ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("Division by zero is not allowed"));

    EXPECT_TRUE(wide->setNumber(3.14159265));
    EXPECT_EQ(numerator->getValue64(), 355);
    EXPECT_EQ(denominator->getValue64(), 113);
    EXPECT_TRUE(marked(numerator) && marked(denominator));
    EXPECT_TRUE(wide->setNumber(0.999999));
    EXPECT_EQ(numerator->getValue64(), 999999);

    // 16-bit parts: 100000 becomes 65536/1, which the numerator cannot hold.
    auto narrow = make("NUM_DEN:CFG02.CommunicationProtocols.0:DMM01.CountryCode.0");
    MorivaNumValue* n16 = number("CFG02.CommunicationProtocols.0");
    MorivaNumValue* d16 = number("DMM01.CountryCode.0");
    EXPECT_TRUE(narrow->setNumber(0.333333333));
    EXPECT_EQ(n16->getValue64(), 1);
    EXPECT_EQ(d16->getValue64(), 3);
    EXPECT_FALSE(narrow->setNumber(100000.0));
    EXPECT_EQ(n16->getValue64(), 1);
    EXPECT_EQ(d16->getValue64(), 3);
    EXPECT_TRUE(trace->has("NUM_DEN set function: Update of numerator value failed (data out of range)"));

    // A numerator that fits with a denominator that does not: neither is written.
    auto mixed = make("NUM_DEN:PRV01.PrimaryVoltage.0:CFG01.Control.0");
    numerator->setValue64(5);
    number("CFG01.Control.0")->setValue64(9);
    EXPECT_FALSE(mixed->setNumber(0.999999));
    EXPECT_EQ(numerator->getValue64(), 5);
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 9);

    trace->clear();
    EXPECT_TRUE(narrow->setNumber(1e-9));
    EXPECT_TRUE(trace->has("outside the tolerance")) << trace->all();
}

TEST_F(FractionStrategiesTest, Formatted64ShowsIntegerAndFraction)
{
    std::unique_ptr<MorivaPart> part(MorivaUInt64::create());
    FromFormatted64 formatted;
    formatted.addPart(part.get());
    auto* value = static_cast<MorivaNumValue*>(part.get());
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0x0000000000010005ull, "1.5"}, {0x0000000000010032ull, "1.50"}, {0x0000FFFFFFFF0001ull, "-1.1"},
        {0xABCD000000020000ull, "2.0"}};
    for (const auto& [raw, text] : cases) {
        value->setValue64(static_cast<std::int64_t>(raw));
        bool ok = false;
        EXPECT_EQ(std::string(formatted.getString(ok)), text);
        EXPECT_TRUE(ok);
    }
    auto wrongType = make("FORMATTED64:PRV01.PrimaryVoltage.0");
    bool ok = true;
    EXPECT_EQ(std::string(wrongType->getString(ok)), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("FORMATTED64, getString: accessed value isn't a MorivaUInt64"));
}

} // namespace
