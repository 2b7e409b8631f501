#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

class DetailTextsTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        MeterTypeTest::SetUp();
        loadProgramStrings();
    }
};

TEST_F(DetailTextsTest, EnergyRegisterLines)
{
    setNumber("ERG01.SecondaryValues.0", 1);
    EXPECT_EQ(meter(classic()).texts().getObjectDetailText("$ERG01"),
              "ER1\t (secondary); rate number 0\n\tTime integration period - standard\n\t[] () Energy ");
    // The I family shows neither the secondary mark nor the reset source.
    EXPECT_EQ(meter(familyI()).texts().getObjectDetailText("ERG01"), "ER1\t; rate number 0\n\t[] () Energy ");
}

TEST_F(DetailTextsTest, DemandMonitorEndsAfterItsSignalOnFamilyPQR)
{
    setText("DMC01.ControlSignal.0", "SIS01");
    const char* lines = "DM1\t; Threshold\n\tLast Average Demand\n\tTI-E1; rate number 1";
    EXPECT_EQ(meter(familyPQR()).texts().getObjectDetailText("DMC01"), lines);
    EXPECT_EQ(meter(classic()).texts().getObjectDetailText("DMC01"),
              std::string(lines) + "\n\t[] () Demand Monitor Counter ");
}

TEST_F(DetailTextsTest, KindLabelsAndMissingObjects)
{
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.texts().getObjectDetailText("IMC02"), "[] () Over Voltage Counter L2");
    EXPECT_EQ(h.texts().getObjectDetailText("CAD01"), "[] () Current Average Demand ");
    EXPECT_EQ(h.texts().getObjectDetailText("CFG01"), "");
    EXPECT_EQ(h.texts().getObjectDetailText("NONE01"), "");
    EXPECT_EQ(h.texts().getObjectDetailTextOf(nullptr), "");
}

TEST_F(DetailTextsTest, GroupsOfTheirOwnKind)
{
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.texts().getObjectDetailText("CDM01"), "[] () Coincidental Maximum Demand");
    EXPECT_EQ(h.texts().getObjectDetailText("CCM01"), "[] () Cumulative Coincidental Maximum Demand");
    EXPECT_EQ(h.texts().getObjectDetailText("VQM02"), "[] () Voltage Quality");
    // Event registers show no identification string.
    EXPECT_EQ(h.texts().getObjectDetailText("DEL16"), "[] Access with wrong Password");
    // Ampere hours above index 3 are rated (on a meter without them, by the
    // first rate of the list); the totals are not.
    setText("CHR04.DynamicName.0", "0100010802FF");
    EXPECT_EQ(h.texts().getObjectDetailText("CHR04"), "AHR4\t; rate number 1\n\t[1-0:1.8.2*255] () Ampere Hour ");
    EXPECT_EQ(h.texts().getObjectDetailText("CHR01"), "AHR1\t; \n\t[] () Ampere Hour Total ");
}

TEST_F(DetailTextsTest, SummaryLinesOfPrintedGroupTexts)
{
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.texts().getObjectSummaryText(nullptr), "");
    setText("IMC02.IdString.0", "  C.51.1");
    EXPECT_EQ(h.texts().getObjectSummaryText(dd->findObjectByName("IMC02")),
              h.texts().getDisplayListText("IMC02") + "\tC.51.1");
    setText("IMC02.IdString.0", "");
    EXPECT_EQ(h.texts().getObjectSummaryText(dd->findObjectByName("IMC02")), h.texts().getDisplayListText("IMC02"));
    // A register carries its secondary-values mark.
    setNumber("ERG01.SecondaryValues.0", 1);
    EXPECT_EQ(h.texts().getObjectSummaryText(dd->findObjectByName("ERG01")),
              h.texts().getDisplayListText("ERG01") + " (secondary)");
}

} // namespace
