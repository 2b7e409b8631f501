#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessOStrNumber2.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using FloatAndMapStrategiesTest = StrategyTest;

struct FloatCase {
    const char* element;
    double value;
    ByteArray bytes;
};

TEST_F(FloatAndMapStrategiesTest, FloatVectorsBothWays)
{
    const FloatCase cases[] = {
        {"FLOAT:2:1:2:IDN01.OctetValue.0", 1.0, {0x00, 0x80, 0xF1}},
        {"FLOAT:2:1:2:IDN01.OctetValue.0", 100000.0, {0x50, 0xC3, 0x01}},
        {"FLOAT:-2:1:2:IDN01.OctetValue.0", -1.0, {0x00, 0xC0, 0xF2}},
        {"FLOAT:2:1:2:IDN01.OctetValue.0", 1.0 / 3.0, {0xAA, 0xAA, 0xEF}},
        {"FLOAT_ROUND:2:1:2:IDN01.OctetValue.0", 1.0 / 3.0, {0xAB, 0xAA, 0xEF}},
    };
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    for (const FloatCase& c : cases) {
        auto strategy = make(c.element);
        ASSERT_NE(strategy, nullptr) << c.element;
        part->setValue({0, 0, 0});
        ASSERT_TRUE(strategy->setNumber(c.value)) << c.element << " " << c.value;
        EXPECT_EQ(part->getValue(), c.bytes) << c.element << " " << c.value;
        bool ok = false;
        EXPECT_NEAR(static_cast<double>(strategy->getNumber(ok)), c.value, 1e-4) << c.element;
        EXPECT_TRUE(ok);
    }
}

TEST_F(FloatAndMapStrategiesTest, FloatRefusesWhatItCannotHold)
{
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({1, 2, 3});
    auto unsignedFloat = make("FLOAT:2:1:2:IDN01.OctetValue.0");
    EXPECT_FALSE(unsignedFloat->setNumber(-1.0)) << "a negative value must not become zeros";
    EXPECT_EQ(part->getValue(), (ByteArray{1, 2, 3}));
    EXPECT_TRUE(trace->has("FLOAT: couldn't calculate mantissa and exponent"));
    EXPECT_FALSE(make("FLOAT:4:1:3:IDN01.OctetValue.0")->setNumber(1.0));
    EXPECT_EQ(part->getValue(), (ByteArray{1, 2, 3}));

    auto far = make("FLOAT:2:1:5:IDN01.OctetValue.0");
    EXPECT_TRUE(far->setNumber(1.0));
    EXPECT_EQ(part->getValue(), (ByteArray{1, 2, 3, 0x00, 0x80, 0xF1}));
    EXPECT_TRUE(marked(part));
    EXPECT_TRUE(far->setString("2"));
    EXPECT_FALSE(far->setString("two"));
}

TEST_F(FloatAndMapStrategiesTest, Real2DefaultsToEightDecimals)
{
    auto real2 = make("REAL2:IDN01.VisibleValue.0");
    ASSERT_NE(dynamic_cast<AccessOStrNumber2*>(real2.get()), nullptr);
    EXPECT_TRUE(real2->setNumber(3.14159));
    EXPECT_EQ(std::string(visible("IDN01.VisibleValue.0")->getValue()), "3.14159000");
    EXPECT_TRUE(make("REAL2:2:IDN01.VisibleValue.0")->setNumber(3.14159));
    EXPECT_EQ(std::string(visible("IDN01.VisibleValue.0")->getValue()), "3.14");
}

TEST_F(FloatAndMapStrategiesTest, MapTranslatesIndexAndNumber)
{
    auto map = make("MAP:10|20|30:ERG01,ScalerUnit,1");
    MorivaNumValue* unit = number("ERG01,ScalerUnit,1");
    unit->setValue64(1);
    bool ok = false;
    EXPECT_EQ(map->getNumber(ok), 20);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(map->setNumber(30));
    EXPECT_EQ(unit->getValue64(), 2);
    EXPECT_TRUE(marked(unit));
    EXPECT_FALSE(map->setNumber(25)) << "a value not in the list fails";
    EXPECT_EQ(unit->getValue64(), 2);
    EXPECT_TRUE(trace->has("MAP: enumeration value 25.000000 not found in converter parameter enumeration list"));
    unit->setValue64(3);
    map->getNumber(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(make("MAP:10|20:NULL")->getNumber(ok), 1);
    EXPECT_TRUE(ok);
}

} // namespace
