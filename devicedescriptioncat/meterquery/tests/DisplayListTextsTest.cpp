#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "dlms/types/LogicalNameAnalyser.h"

namespace {

class DisplayListTextsTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        MeterTypeTest::SetUp();
        loadProgramStrings();
    }
    // An energy register with its logical name, identification string and
    // quantity.
    void registerOn(const char* name, const char* idString, const char* quantity)
    {
        const CString n(name);
        setText((n + ".DynamicName.0").GetString(), "0100010801FF");
        setText((n + ".IdString.0").GetString(), idString);
        setText((n + ".MeasuredQuantity1.0").GetString(), quantity);
    }
};

TEST_F(DisplayListTextsTest, ShortCodesAndNames)
{
    struct Case {
        Identity meter;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {classic(), "ERG01", "ER1"},
        {classic(), "$ERG10", "ER10"},
        {classic(), "ERT01-SV", "ET1-SV"},
        {classic({}, "B31"), "MQT11", "SUM1 (ME11)"},
        {classic({}, "B31"), "MQT13", "ME13"},
        {classic(), "MQT11", "ME11"},
        {classic(), "MQE02", "EX2"},
        {classic(), "DMC01", "DM1"},
        {classic(), "DMT01", "DT1"},
        {classic(), "CHR01", "AHR1"},
        {classic(), "CDM02", "MCD2"},
        {classic(), "MDR01", "MDR1"},
        {familyPQR(), "OTR07", "OTR0"},
        {classic(), "PMT01", "PFM1"},
        {classic(), "ERG", ""},
        {classic(), "", ""},
        {classic(), "TOU01", "Time of Use"},
        {classic(), "MRT01", "Billing Period Reset"},
        {classic(), "IMC05", "Power Quality"},
        {classic(), "IMC30", "Power Quality"},
        {classic({}, "B32"), "IMC30", "Over Voltage Counter L1L2"},
        {classic(), "IMC55", "Current with Undervoltage L2"},
        {pair(), "DPL11", "Daily Snapshot"},
        {familyPQR(), "DPL11", "Antenna Field Strength"},
        {classic(), "DPL11", "Load Profile 2"},
        {familyT(), "LDP01", "Energy Values Profile"},
        {pair({}, "H01"), "STV01", "Energy Profile"},
        {familyPQR(), "EVL02", "Dedicated Logs"},
        {classic(), "DEL11", "Under Voltage L2L3"},
        {familyPQR(), "DEL12", "Power Down"},
        {classic(), "MAS06", "Triggers the capturing of the monthly billing values profile"},
        {classic(), "MIV02", "Missing Voltage L2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meter(c.meter).texts().getDisplayListText(c.name), c.expected) << c.name;
    EXPECT_EQ(meter(classic()).texts().getDisplayListText("XYZ01"),
              LogicalNameAnalyser(CString()).getDefaultDescription());
}

TEST_F(DisplayListTextsTest, AvailableRegistersShowTheirQuantity)
{
    setNumber("MQT01.State.0", 1);
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT01.Phase.0", 4);
    setNumber("MQT01.Quadrants.0", 9);
    setNumber("MQT05.State.0", 1);
    setNumber("MQT05.Processing.0", 1);
    setNumber("MQT05.Phase.0", 1);
    setNumber("MQT05.Quadrants.0", 9);
    registerOn("ERG01", " 1.8.1", "MQT01");
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.texts().getDisplayListText("ERG01"), "ER1 (1.8.1 ; ME1 +A)");
    EXPECT_EQ(h.texts().getObjectDisplayListText(dd->findObjectByName("ERG01")), "ER1 (1.8.1 ; ME1 +A)");
    EXPECT_EQ(h.texts().getDisplayListText("MQT01+MQT05"), "ME1+ME5 |+A|+|+A - L1|");
    EXPECT_EQ(h.texts().getDynamicNameTextByName("ERG01"), "0100010801FF");
}

// A register that names itself, or two that name each other, as their
// quantity: the text ends with the register's short code in place of the
// quantity.
TEST_F(DisplayListTextsTest, SelfReferencingSourcesEnd)
{
    registerOn("ERG02", "1.8.2", "ERG02");
    registerOn("ERG03", "1.8.3", "ERG04");
    registerOn("ERG04", "1.8.4", "ERG03");
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.texts().getDisplayListText("ERG02"), "ER2 (1.8.2 ; ER2)");
    EXPECT_EQ(h.texts().getDisplayListText("ERG03"), "ER3 (1.8.3 ; ER4 (1.8.4 ; ER3))");
}

} // namespace
