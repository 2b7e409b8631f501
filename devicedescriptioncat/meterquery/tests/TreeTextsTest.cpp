#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "dlms/types/LogicalNameAnalyser.h"

namespace {

// A meter, a name and its tree text.
struct Case {
    Identity meter;
    const char* name;
    const char* expected;
};

class TreeTextsTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        MeterTypeTest::SetUp();
        loadProgramStrings();
    }
    std::string tree(DD_Helper& h, const char* name) { return h.texts().getTreeText(name, false, false).GetString(); }
    template <size_t N>
    void check(const Case (&cases)[N])
    {
        for (const Case& c : cases)
            EXPECT_EQ(tree(meter(c.meter), c.name), c.expected) << c.name;
    }
};

TEST_F(TreeTextsTest, GroupNodesShowTheirCaption)
{
    const Case cases[] = {
        {classic(), "ERG", "\tEnergy"},
        {classic(), "CAD", "\tCurrent Average Demand"},
        {classic(), "CAD-3", "\tLast Average Demand"},
        {classic(), "PFR", "\tAverage Power Factors"},
        {pair(), "PFR", "\tLast Average Power Factor"},
        {classic(), "THD", "\tHarmonics"},
        {familyPQR(), "THD", "\tTotal Distortion Level"},
        {classic(), "$IVB", "\tVoltages"},
        {classic(), "LOS", "\tLosses"},
        {classic(), "XYZ", "\t"},
    };
    check(cases);
}

TEST_F(TreeTextsTest, KindTextsByGroupIndexAndColumn)
{
    const Case cases[] = {
        {classic(), "EVT01", "\tEvent Register"},
        {classic(), "EVT01-12", "\tEvent Status"},
        {classic(), "EVT01-2", "\tEvent Number"},
        {familyT(), "EVT01-2", "\tProfile Status"},
        {classic(), "EVT01-19", "\tEDIS Status"},
        // The column no longer counts: no kind text and no time stamp.
        {classic(), "EVT01-5", "\t"},
        {classic(), "CLK01", "\tTime and Date"},
        {classic(), "CLK01-2", "\tTime and Date"},
        {classic(), "CLK01-5", "\tTime and Date (two entries) [Timestamp]"},
        {classic(), "OTR01", "\tOperating Time OTR1"},
        {classic(), "IDN01", "\tIdentification Number 1.1"},
        {familyM(), "IDN01", "\tMeter ID"},
        {familyM(), "IDN03", "\tManufacturer ID"},
        {classic(), "PFR01", "\tBilling Period Average Power Factor"},
        {pair(), "PFR01", "\tLast Average Power Factor +PF"},
        {classic(), "GDO48", "\tOutput Pulse Constant 1"},
        {classic(), "DPL01", "\tOperating Display List"},
        {classic(), "DPL02", "\tIEC Readout List"},
        {classic(), "IVV01", "\tVoltage L1"},
        {pair(), "IVV01", "\tSecondary Voltage L1"},
        {classic(), "IVF01", "\tMains Frequency"},
        {classic(), "IVC01", "\tPhase Current L1"},
        {classic(), "CDM01", "\tCoincidental Maximum Demand CDM1"},
        {classic(), "CCM01", "\tCumulative Coincidental Maximum Demand 1"},
        {classic(), "CHR01", "\tAHR1"},
        {familyPQR(), "CHR01", "\tAmpere Hour Total L1 AHR1"},
        {familyPQR(), "CHR04", "\tAmpere Hour L1 AHR4"},
        {classic(), "DEL16", "\tAccess with wrong Password"},
        {classic(), "VQM02", "\t"},
        // Groups the rules leave without text still give the tab.
        {classic(), "TOU01", "\t"},
        {classic(), "CFG01", "\t"},
    };
    check(cases);
}

TEST_F(TreeTextsTest, IdentificationStringsSecondaryValuesAndSources)
{
    DD_Helper& h = meter(classic());
    setText("IDN02.IdString.0", "C.1.1");
    setText("GDO48.IdString.0", "0.3.0");
    EXPECT_EQ(tree(h, "IDN02"), "C.1.1\tIdentification Number 1.2");
    // Capture column 5 is a time stamp.
    EXPECT_EQ(tree(h, "IDN02-5"), "C.1.1\tIdentification Number 1.2 [Timestamp]");
    setText("CHR01.IdString.0", "AH1");
    EXPECT_EQ(tree(meter(familyPQR()), "CHR01-SV"), "AH1.VV\tAmpere Hour Total L1 AHR1");
    meter(classic());
    // Output pulse constants are no secondary values: no ".VV".
    EXPECT_EQ(tree(h, "GDO48-SV"), "0.3.0\tOutput Pulse Constant 1");

    setNumber("MQT01.State.0", 1);
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT01.Phase.0", 4);
    setNumber("MQT01.Quadrants.0", 9);
    setText("ERG01.DynamicName.0", "0100010801FF");
    setText("ERG01.IdString.0", "1.8.1");
    setText("ERG01.MeasuredQuantity1.0", "MQT01");
    const std::string source(h.texts().getDisplayListText("MQT01").GetString());
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(tree(h, "ERG01"), "1.8.1\tEnergy " + source);
    EXPECT_EQ(tree(h, "$ERG01-SV"), "1.8.1.VV\tEnergy " + source);
    EXPECT_EQ(tree(h, "CAD01-3"), "\tLast Average Demand");
    EXPECT_EQ(tree(h, "CAD01"), "\tCurrent Average Demand");
    EXPECT_EQ(h.texts().getObjectTreeText(nullptr, "ERG01", false, false), "\tEnergy");
    // A register that names itself as its source ends.
    setText("ERG02.MeasuredQuantity1.0", "ERG02");
    EXPECT_EQ(tree(h, "ERG02").rfind("\tEnergy", 0), 0u);
}

// With addresses shown, an energy register is named by its MV number in
// place of its identification string; a register without one keeps it.
TEST_F(TreeTextsTest, TheShownAddressReplacesTheIdentificationString)
{
    DD_Helper& h = meter(classic());
    setText("ERT15.IdString.0", "1.8.0");
    setText("ERT01.IdString.0", "1.8.0");
    const std::string plain = h.texts().getTreeText("ERT15", false, false).GetString();
    ASSERT_EQ(plain.rfind("1.8.0\t", 0), 0u) << plain;
    const std::string rest = plain.substr(plain.find('\t') + 1);
    ASSERT_FALSE(rest.empty());
    setNumber("ERT15.MVAddress.0", 17);
    EXPECT_EQ(h.texts().getTreeText("$ERT15", true, false), ("17\t" + rest).c_str());
    EXPECT_EQ(h.texts()
                  .getObisLine("ERT15", true, false, false)
                  .Mid(h.texts().getObisLine("ERT15", true, false, false).Find('\t') + 1),
              rest.c_str());
    setNumber("ERT15.MVAddress.0", 0);
    EXPECT_EQ(h.texts().getTreeText("ERT15", true, false), ("\t" + rest).c_str());
    EXPECT_EQ(h.texts().getTreeText("ERT15", false, false), plain.c_str());
    EXPECT_EQ(h.texts().getTreeText("ERT01", true, false), h.texts().getTreeText("ERT01", false, false));
}

TEST_F(TreeTextsTest, EventCountersByTheirLogicalName)
{
    DD_Helper& h = meter(classic());
    struct Case {
        const char* logicalName;
        const char* expected;
    };
    const Case cases[] = {
        {"0100202300FF", "\tOvervoltage Counter L1"},
        {"0100472300FF", "\tOvercurrent Counter L3"},
        {"01005B2300FF", "\tOvercurrent Counter Neutral"},
        {"0100341F00FF", "\tUndervoltage Counter L2"},
        {"0100331F00FF", "\tUndercurrent L2"},
        {"0100331F81FF", "\tCurrent with Undervoltage L2"},
        {"0100201F81FF", "\t"},
        {"0100202700FF", "\t"},
        {"01002023", "\t"},
    };
    for (const Case& c : cases) {
        setText("IMC01.DynamicName.0", c.logicalName);
        EXPECT_EQ(tree(h, "IMC01"), c.expected) << c.logicalName;
    }
}

TEST_F(TreeTextsTest, ObisLines)
{
    DD_Helper& h = meter(classic());
    setText("IMC01.DynamicName.0", "0100202300FF");
    const CString obis = LogicalNameAnalyser(CString("0100202300FF")).getObisText(-1, true, false);
    ASSERT_FALSE(obis.IsEmpty());
    EXPECT_EQ(h.texts().getObisLine("$IMC01", false, false, false), obis + "\tOvervoltage Counter L1");
    // No logical name: an empty OBIS text, not the analyser's default one.
    EXPECT_EQ(h.texts().getObisLine("IVV01", false, false, false), "\tVoltage L1");
    setText("IVV01.DynamicName.0", "0100200700FF");
    const CString voltage = LogicalNameAnalyser(CString("0100200700FF")).getObisText(11, false, true);
    EXPECT_EQ(h.texts().getObisLine("IVV01", false, false, true), voltage + "\tVoltage L1");
    EXPECT_EQ(h.texts().getObisLine("NONE01", false, false, false), "\t");
}

} // namespace
