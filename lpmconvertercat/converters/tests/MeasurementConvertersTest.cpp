#include <gtest/gtest.h>

#include <limits>

#include "lpmconvertercat/converters/CreepThresholds.h"
#include "lpmconvertercat/converters/CurrentValueConv.h"
#include "lpmconvertercat/converters/MeasFactConv.h"
#include "lpmconvertercat/converters/PhaseFailDet.h"
#include "lpmconvertercat/converters/PrimaryValueConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"

namespace {

using MeasurementConvertersTest = ConverterTest;

TEST_F(MeasurementConvertersTest, CreepScalesAndClampsToTheMetersInteger)
{
    WithStrategies<CreepThresholds> creep;
    FakeStrategy* x0 = creep.left(new FakeStrategy(1));
    creep.left(new FakeStrategy(1));
    creep.left(new FakeStrategy(1));
    FakeStrategy* x3 = creep.left(new FakeStrategy(0));
    FakeStrategy* first = creep.right(new FakeStrategy);
    FakeStrategy* second = creep.right(new FakeStrategy);
    EXPECT_TRUE(creep.updatePhysicalPart());
    EXPECT_EQ(first->number, 417566);
    EXPECT_EQ(second->number, 417566);
    EXPECT_TRUE(lines->has("Creep: update of physical part successfull"));
    EXPECT_FALSE(creep.updateLogicalPart());

    x3->number = -10; // far beyond 32 bits
    EXPECT_TRUE(creep.updatePhysicalPart());
    EXPECT_EQ(first->number, std::numeric_limits<std::uint32_t>::max());
    x3->number = 0;
    x0->number = -5;
    EXPECT_TRUE(creep.updatePhysicalPart());
    EXPECT_EQ(first->number, 0);

    x0->readable = false;
    first->writes = 0;
    EXPECT_FALSE(creep.updatePhysicalPart());
    EXPECT_EQ(first->writes, 0);
    EXPECT_EQ(x3->reads, 4); // every input read before any is tested
    EXPECT_TRUE(lines->has("Creep: update of physical part faild"));

    WithStrategies<CreepThresholds> three;
    for (int i = 0; i < 3; ++i)
        three.left(new FakeStrategy(1));
    three.right(new FakeStrategy);
    EXPECT_FALSE(three.updatePhysicalPart());
    EXPECT_TRUE(lines->has("Creep: 4 logical parts expected"));
}

TEST_F(MeasurementConvertersTest, PhaseFailBothWaysAndClamped)
{
    WithStrategies<PhaseFailDet> phase;
    FakeStrategy* x0 = phase.left(new FakeStrategy(230));
    phase.left(new FakeStrategy(0));
    phase.left(new FakeStrategy(1));
    FakeStrategy* y = phase.right(new FakeStrategy);
    EXPECT_TRUE(phase.updatePhysicalPart());
    EXPECT_EQ(y->number, 15073280);
    x0->number = 0;
    EXPECT_TRUE(phase.updateLogicalPart());
    EXPECT_DOUBLE_EQ(static_cast<double>(x0->number), 230);
    EXPECT_TRUE(lines->has("PhaseFail: update of logical part successful"));

    x0->number = 1e300;
    EXPECT_TRUE(phase.updatePhysicalPart());
    EXPECT_EQ(static_cast<double>(y->number), static_cast<double>(std::numeric_limits<std::int64_t>::max()));

    y->readable = false;
    x0->writes = 0;
    EXPECT_FALSE(phase.updateLogicalPart());
    EXPECT_EQ(x0->writes, 0);
    EXPECT_TRUE(lines->has("PhaseFail: update of logical part failed"));
}

TEST_F(MeasurementConvertersTest, MeasFactPacksMantissaAndExponentAndWritesNothingOnAnInputError)
{
    WithStrategies<MeasFactConv> fact;
    std::vector<FakeStrategy*> in;
    for (int i = 0; i < 9; ++i)
        in.push_back(fact.left(new FakeStrategy(1)));
    FakeStrategy* first = fact.right(new FakeStrategy);
    FakeStrategy* second = fact.right(new FakeStrategy);
    // Inputs 0 to 6 are bound to no part: their defaults count, not their values.
    in[0]->number = 0;
    in[3]->number = 5;
    EXPECT_TRUE(fact.updatePhysicalPart());
    EXPECT_EQ(first->number, 15826944); // mantissa 32768, exponent -15
    EXPECT_EQ(second->number, 15826944);
    EXPECT_EQ(in[0]->reads, 0);
    in[8]->number = 3 * 65536.0 * 4;
    EXPECT_TRUE(fact.updatePhysicalPart());
    EXPECT_EQ(first->number, 49152 + 65536 * 4);

    first->writes = second->writes = 0;
    for (long double bad : {-1.0L, std::numeric_limits<long double>::infinity()}) {
        in[8]->number = bad;
        EXPECT_FALSE(fact.updatePhysicalPart());
    }
    EXPECT_TRUE(lines->has("MeasFact: couldn't calculate mantissa and exponent"));
    in[8]->number = 1;
    in[7]->readable = false;
    EXPECT_FALSE(fact.updatePhysicalPart());
    EXPECT_TRUE(lines->has("MeasFact: getting of at least one logical part failed"));
    EXPECT_EQ(first->writes + second->writes, 0);
    EXPECT_EQ(first->number, 49152 + 65536 * 4);

    EXPECT_FALSE(fact.updateLogicalPart());
    EXPECT_TRUE(lines->has("MeasFact: update logical part not implemented"));
}

// A text part: it answers no number.
class TextOnlyStrategy : public FakeStrategy {
public:
    explicit TextOnlyStrategy(const char* value) : FakeStrategy(0, false) { text = value; }
    long double getNumber(bool& ok) override
    {
        ok = false;
        return 0;
    }
};

struct CurrentValueCase {
    const char* logical;
    const char* physical;
};

TEST_F(MeasurementConvertersTest, CurrentValueDateTimeTextBothWays)
{
    // The weekday octet is the date's own (31/12/2009 was a Thursday); no
    // date, no weekday.
    const CurrentValueCase cases[] = {
        {"31/12/2009 23:59:00", "07D90C1F04173B00FF8000FF"},
        {"01/03/2024 10:00:05", "07E80301050A0005FF8000FF"},
        {"31/02/2024 10:00:05", "07E8021FFF0A0005FF8000FF"},
        {"1/12/2009 23:59:00", "1/12/2009 23:59:00"},
        {"07C50C1F01173B00FF8000FF", "07C50C1F01173B00FF8000FF"}, // 1989: no date
    };
    for (const auto& c : cases) {
        WithStrategies<CurrentValueConv> conv;
        FakeStrategy* logical = conv.left(FakeStrategy::ofText(c.logical));
        FakeStrategy* physical = conv.right(new TextOnlyStrategy(""));
        EXPECT_TRUE(conv.updatePhysicalPart()) << c.logical;
        EXPECT_EQ(physical->text, c.physical);
        logical->text = "";
        EXPECT_TRUE(conv.updateLogicalPart());
        EXPECT_EQ(logical->text, c.logical);
    }
    WithStrategies<CurrentValueConv> stored;
    FakeStrategy* logical = stored.left(FakeStrategy::ofText(""));
    stored.right(new TextOnlyStrategy("07D90C1F01173B00FF8000FF"));
    EXPECT_TRUE(stored.updateLogicalPart());
    EXPECT_EQ(logical->text, "31/12/2009 23:59:00");
}

TEST_F(MeasurementConvertersTest, CurrentValueNumberBothWays)
{
    WithStrategies<CurrentValueConv> conv;
    FakeStrategy* logical = conv.left(FakeStrategy::ofText("123456"));
    FakeStrategy* physical = conv.right(new FakeStrategy(0));
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->number, 123456);
    physical->number = -42.9;
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(logical->text, "-42");
    logical->text = "12a";
    physical->writes = 0;
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->writes, 0);
    EXPECT_TRUE(lines->has("CurrentValueConv: physical part is a NumValue, but couldn't convert \"12a\" to a number"));
    physical->readable = false;
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(lines->has("CurrentValueConv: Couldn't get a NumValue or a String out of the Any type"));
}

TEST_F(MeasurementConvertersTest, PrimaryValueRoundsOnlyWhenOneFlagIsSet)
{
    struct Case {
        long double p0, p1, p2, p3;
        long double flag, v, w;
    } cases[] = {
        {100, 0, 1, 65536, 1, 173, 173},         // sqrt(3) * 100 = 173.2
        {100, 1, 0, 65536, 0, 58, 58},           // 100 / sqrt(3) = 57.7
        {100, 0, 0, 3, 0, 100, 100 * 65536.0 / 3}, // unrounded
        {100, 1, 1, 3, 1, 100, 100 * 65536.0 / 3},
    };
    for (const auto& c : cases) {
        WithStrategies<PrimaryValueConv> conv;
        std::vector<FakeStrategy*> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(conv.left(new FakeStrategy(-1)));
        for (long double p : {c.p0, c.p1, c.p2, c.p3})
            conv.right(new FakeStrategy(p));
        EXPECT_TRUE(conv.updateLogicalPart());
        EXPECT_EQ(out[0]->number, c.flag);
        EXPECT_EQ(out[1]->number, c.flag);
        EXPECT_EQ(out[2]->number, c.v);
        EXPECT_EQ(out[3]->number, c.p3);
        EXPECT_DOUBLE_EQ(static_cast<double>(out[4]->number), static_cast<double>(c.w));
        EXPECT_FALSE(conv.updatePhysicalPart());
    }
    WithStrategies<PrimaryValueConv> zero;
    for (int i = 0; i < 5; ++i)
        zero.left(new FakeStrategy(-1));
    for (long double p : {100.0L, 0.0L, 0.0L, 0.0L})
        zero.right(new FakeStrategy(p));
    EXPECT_FALSE(zero.updateLogicalPart());
    bool ok = false;
    EXPECT_EQ(zero.getLeftList().getAt(2)->getNumber(ok), -1);
}

} // namespace
