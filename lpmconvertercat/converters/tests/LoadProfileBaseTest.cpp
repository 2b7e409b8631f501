#include <gtest/gtest.h>

#include "lpmconvertercat/converters/LoadProfileBase.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

class ProfileConverter : public LoadProfileBase {
public:
    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override { return false; }
};

class LoadProfileBaseTest : public StrategyTest {};

TEST_F(LoadProfileBaseTest, HeaderReadStopsAtTheEndAndFailuresAreTraced)
{
    ProfileConverter converter;
    converter.getInfo().setOwner(sides.get());
    ASSERT_TRUE(converter.parseCommand("ATTRIBUTE:LDP01.ProfileData vs. ATTRIBUTE:LDP01.ProfileData", converter.getInfo()))
        << trace->all();
    bool ok = false;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(converter.getHeaderElement("VisibleName", i, ok, true), nullptr) << trace->all();
    trace->clear();
    EXPECT_EQ(converter.getHeaderElement("VisibleName", 3, ok, false), nullptr);
    EXPECT_TRUE(ok) << "the end of the list";
    EXPECT_EQ(trace->errors(), 0);
    EXPECT_EQ(converter.getHeaderElement("Nope", 1, ok, false), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("LoadProfileBase: couldn't access the header element <Nope> at Index <1>"));
    EXPECT_NE(converter.getHeaderElement("Scaler", 2, ok, false), nullptr);
    EXPECT_NE(converter.getBufferElement("DateTimeFrom"), nullptr);
    EXPECT_EQ(converter.getBufferElement("Nope"), nullptr);
    EXPECT_TRUE(trace->has("LoadProfileBase: couldn't access the LPProfileBuffer element Nope"));
    EXPECT_NE(converter.getPhysicalBuffer(), nullptr);
    EXPECT_EQ(converter.getCaptureObjectElement(0, ok, "x", 0), nullptr);
    EXPECT_TRUE(trace->has("LoadProfileBase: couldn't access the CaptureObjects element <x> at Index <0>"));
}

} // namespace
