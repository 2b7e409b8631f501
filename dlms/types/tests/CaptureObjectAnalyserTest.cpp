// Capture objects of a load profile: what kind of column each one is, and its
// OBIS text and description for the captured attribute.
#include <gtest/gtest.h>

#include <string>

#include "dlms/types/CaptureObjectAnalyser.h"
#include "platform/StringTable.h"

namespace {

TEST(CaptureObjectAnalyser, ColumnKinds)
{
    const struct {
        const char* name;
        int attribute;
        int column;
        int event;
        int status;
    } cases[] = {
        {"0-0:1.0.0", 2, 1, 1, 1},
        {"0-0:98.1.0", 2, 1, 1, 1},
        {"0-0:97.97.0", 2, 2, 2, 2},
        {"1-0:1.8.0", 2, 3, 0, 0},
        {"1-0:1.8.0", 5, 3, 0, 0},
        {"1-0:83.8.0", 2, 3, 0, 0},
        {"1-0:1.4.0", 2, 3, 0, 0},
        {"1-0:1.6.0", 5, 4, 0, 0},
        {"1-0:1.6.0", 2, 3, 0, 0},
        {"1-0:33.5.0", 5, 4, 0, 0},
        {"1-0:13.7.0", 5, 3, 0, 0}, // instantaneous before power factor
        {"1-0:0.1.0", 2, 3, 0, 0},
        {"0-0:96.240.12", 2, 3, 0, 0},
        {"0-0:96.240.12", 12, 2, 2, 3},
        {"0-0:96.240.12", 19, 3, 2, 4},
        {"0-0:96.240.12", 3, 0, 0, 0},
        {"0-0:42.0.0", 2, 0, 0, 0},
        {"1-0:31.5.0", 2, 0, 0, 0}, // C 31 is no demand quantity
    };
    for (const auto& c : cases) {
        const CaptureObjectAnalyser analyser(c.name, c.attribute);
        EXPECT_EQ(analyser.getColumnKind(), c.column) << c.name << " attribute " << c.attribute;
        EXPECT_EQ(analyser.getEventColumnKind(), c.event) << c.name << " attribute " << c.attribute;
        EXPECT_EQ(analyser.getStatusColumnKind(), c.status) << c.name << " attribute " << c.attribute;
    }
}

TEST(CaptureObjectAnalyser, DemandPredicates)
{
    const CaptureObjectAnalyser average("1-0:21.5.0", 2);
    EXPECT_TRUE(average.isDemandQuantity());
    EXPECT_TRUE(average.isAverageDemand());
    EXPECT_FALSE(average.isMaximumDemand());

    const CaptureObjectAnalyser maximum("1-0:130.6.0", 5);
    EXPECT_TRUE(maximum.isMaximumDemand());
    EXPECT_TRUE(maximum.isMaximumCaptureTime());
    EXPECT_FALSE(CaptureObjectAnalyser("1-0:130.6.0", 2).isMaximumCaptureTime());
    EXPECT_TRUE(CaptureObjectAnalyser("1-0:84.3.0", 5).isMaximumCaptureTime());
    EXPECT_FALSE(CaptureObjectAnalyser("0-0:1.6.0", 5).isDemandQuantity());
    EXPECT_FALSE(CaptureObjectAnalyser("1-0:254.6.0", 5).isDemandQuantity());

    EXPECT_TRUE(CaptureObjectAnalyser("1-0:200.29.0", 2).isEnergy());
    EXPECT_FALSE(CaptureObjectAnalyser("1-0:84.8.0", 2).isEnergy());
}

TEST(CaptureObjectAnalyser, ShortOrMalformedNamesAnswerNo)
{
    for (const char* text : {"", "00", "0001", "000100", "0100010", "0x00", "zz"}) {
        const CaptureObjectAnalyser analyser(text, 2);
        EXPECT_FALSE(analyser.isClock()) << text;
        EXPECT_FALSE(analyser.isAlarmRegister()) << text;
        EXPECT_FALSE(analyser.isEventCode()) << text;
        EXPECT_FALSE(analyser.isBillingPeriodCounter()) << text;
        EXPECT_FALSE(analyser.isInstantaneous()) << text;
        EXPECT_FALSE(analyser.isPowerFactor()) << text;
        EXPECT_FALSE(analyser.isDemandQuantity()) << text;
        EXPECT_FALSE(analyser.isEnergy()) << text;
        EXPECT_FALSE(analyser.isMaximumCaptureTime()) << text;
        EXPECT_EQ(analyser.getColumnKind(), 0) << text;
        EXPECT_EQ(analyser.getColumnObisText(), "") << text;
    }
}

TEST(CaptureObjectAnalyser, ColumnTexts)
{
    StringTable texts;
    CString error;
    ASSERT_TRUE(texts.load((std::string(QUORLA_SOURCE_DIR) + "/resources/quorla/strings.txt").c_str(), &error))
        << error.GetString();

    CaptureObjectAnalyser analyser("0-0:96.1.0*255", 2);
    EXPECT_EQ(analyser.getColumnObisText(), "0-0:C.1.0*255");

    analyser.setCaptureObject("0100010400FF", 3);
    analyser.setResourceModule(&texts);
    EXPECT_EQ(analyser.getAttributeIndex(), 3);
    EXPECT_EQ(analyser.getColumnObisText(), "1-0:1.5.0*255");
    EXPECT_EQ(analyser.getColumnDescription(), "Last Average Demand +A");

    CaptureObjectAnalyser energy("1-0:1.8.1", 2);
    energy.setResourceModule(&texts);
    EXPECT_EQ(energy.getColumnDescription(), "Energy +A rate 1");

    const CaptureObjectAnalyser copy(energy);
    EXPECT_EQ(copy.getLogicalName(), "0100010801FF");
    EXPECT_EQ(copy.getAttributeIndex(), 2);

    const CaptureObjectAnalyser byDefault;
    EXPECT_EQ(byDefault.getLogicalName(), "0101010800FF");
    EXPECT_EQ(byDefault.getAttributeIndex(), 1);
    EXPECT_EQ(byDefault.getColumnKind(), 3);
}

} // namespace
