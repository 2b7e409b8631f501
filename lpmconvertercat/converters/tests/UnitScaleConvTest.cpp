#include <gtest/gtest.h>

#include "lpmconvertercat/converters/UnitScaleConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"

namespace {

using UnitScaleConvTest = ConverterTest;

struct UnitScaleCase {
    int unit;
    std::int64_t scale;
    const char* text;
};

// Every text made reads back to the unit and scale it came from.
TEST_F(UnitScaleConvTest, FormattedTextsReadBackUnchanged)
{
    const UnitScaleCase cases[] = {
        {30, 3, "kWh"},     {30, 0, "Wh"},          {30, 6, "MWh"},
        {35, -1, "10^-1 V"}, {255, 2, "10^2 no unit"}, {254, 0, "other unit"},
        {20, 0, "kg"},      {20, 3, "kkg"},         {32, 6, "MVarh"},
        {6, 0, "min"},      {9, 3, "kdegree centigrade"}, {11, 6, "Mm"},
        {255, 3, "kno unit"}, {44, -12, "10^-12 Hz"}, {255, 0, "no unit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitScaleConv::formatUnitScale(c.unit, c.scale), c.text);
        int unit = 0;
        std::int64_t scale = 99;
        UnitScaleConv::parseUnitScale(c.text, unit, scale);
        EXPECT_EQ(unit, c.unit) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
    }
}

// The converter's ASCII spellings, where other users of the unit list spell
// differently, and some where they agree; each reads back to its code.
TEST_F(UnitScaleConvTest, UnitSpellings)
{
    const struct {
        int unit;
        const char* text;
    } cases[] = {
        {1, "yr"},      {9, "degree centigrade"}, {10, "amount"},   {13, "m^3"},       {14, "m^3N"},
        {16, "m^3N/h"}, {18, "m^3N/d"},           {19, "L"},        {29, "Var"},       {32, "Varh"},
        {38, "Ohm"},    {39, "rho"},              {45, "imp/kWh"},  {46, "imp/kVarh"}, {47, "imp/kVAh"},
        {48, "V^2h"},   {49, "A^2h"},             {2, "mo"},        {27, "W"},         {44, "Hz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitScaleConv::formatUnitScale(c.unit, 0), c.text);
        int unit = 0;
        std::int64_t scale = 99;
        UnitScaleConv::parseUnitScale(c.text, unit, scale);
        EXPECT_EQ(unit, c.unit) << c.text;
    }
    // The shared list goes on past 49; the converter does not.
    EXPECT_EQ(UnitScaleConv::formatUnitScale(57, 0), "");
}

TEST_F(UnitScaleConvTest, TextsOutsideTheTable)
{
    EXPECT_EQ(UnitScaleConv::formatUnitScale(0, 0), "");
    EXPECT_EQ(UnitScaleConv::formatUnitScale(50, 3), "k");
    const UnitScaleCase cases[] = {
        {255, 3, "k"},       {255, 0, ""},     {255, 3, "kWh "}, {255, 3, "kwh"},
        {255, 0, "10^x V"}, {255, 0, "10^300 V"},  {255, 0, "10^1V"}, {255, 0, "a much too long unit text"},
    };
    for (const auto& c : cases) {
        int unit = 0;
        std::int64_t scale = 99;
        UnitScaleConv::parseUnitScale(c.text, unit, scale);
        EXPECT_EQ(unit, c.unit) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
    }
}

TEST_F(UnitScaleConvTest, APhysicalSideWithoutStructureIsRefused)
{
    WithStrategies<UnitScaleConv> conv;
    FakeStrategy* logical = conv.left(FakeStrategy::ofText("kWh"));
    conv.right(new FakeStrategy);
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_EQ(logical->writes, 0);
    EXPECT_TRUE(lines->has("UnitScaleConverter: physical part isn't a MorivaStructure"));
}

} // namespace
