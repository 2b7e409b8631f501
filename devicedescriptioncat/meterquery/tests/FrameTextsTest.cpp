/*
 * Checks the texts shown for meter objects by driving the helper's texts() against a fake device
 * description. Each test picks a meter identity with meter(), writes object parts with setText and
 * setNumber, then compares what texts() returns. The tests range from fixed texts per name and
 * index, through texts built from an object's logical name or linked quantity, to control signals
 * and list filtering. Parts written after meter() are still seen through the same helper, so a
 * test can change the description step by step.
 */
#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

class FrameTextsTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the program strings are loaded; the expected literals
        // below are compared with texts produced after both steps.
        MeterTypeTest::SetUp();
        loadProgramStrings();
    }
};

TEST_F(FrameTextsTest, ByNameAndIndex)
{
    struct Case {
        Identity meter;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {classic(), "DMC03", "Demand Monitor 3"},
        {classic(), "$PMC12", "PF Threshold 12"},
        {classic(), "IMC17", "Frequency Too High"},
        {classic(), "IMC25", ""},
        {familyI(), "TOO05", "TOU-P1"},
        {classic(), "TOO05", "TOU-E5"},
        {classic(), "TOO07", "TOU-P1"},
        {classic(), "TOO16", "TOU-S"},
        {classic(), "TOO17", ""},
        {familyPQR({}, "P50"), "TOO07", "TOU-E7"},
        {familyPQR({}, "P50"), "TOO05", "TOU-E5"},
        {classic(), "LDP01", "Load Profile"},
        {classic(), "LDP02", ""},
        {classic(), "EVL01", "Event Log"},
        {classic(), "EVL02", ""},
        {classic(), "SIS09", "TI-KA"},
        {classic({}, "B32"), "SIS09", "Alarm Input 2 /TI-KA"},
        {classic(), "SIS16", "Strong DC Field Detection"},
        {classic({}, "B23"), "CIS03", "Communication Input 3"},
        {classic(), "CIS01", "communication input 1"},
        {classic(), "CIS03", ""},
        {familyI(), "CIS06", "Communication Input 2"},
        {pair(), "STV01", "Energy Profile"},
        {classic(), "STV01", "Stored Values"},
        {classic(), "STV02", ""},
        {classic(), "RCR10", "RCR1"},
        {classic(), "NTU01", "not used"},
        {familyPQR(), "CUC01", "communication active"},
        {classic(), "CUC01", "communication unit running"},
        {pair(), "ERL01", "Capture period output"},
        {classic(), "ERL01", "integration period output"},
        {classic(), "IEV03", "Meter Type indication"},
        {classic(), "BCC02", "single reset function active"},
        {classic(), "STM03", "Wrong Energy Direction"},
        {classic(), "CMC02", "Temperature Monitor 2"},
        {classic(), "MDR01", "MDR1"},
        {classic(), "AB", ""},
        {classic(), "", ""},
        // No object to name it by.
        {classic(), "XYZ01", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meter(c.meter).texts().getFrameText(c.name), c.expected) << c.name;
}

// Event counters read their quantity from the value groups C, D and E of
// their logical name; some indexes override it.
TEST_F(FrameTextsTest, EventCountersByLogicalName)
{
    struct Case {
        const char* name;
        const char* dynamicName;
        const char* expected;
    };
    // A logical name has two hex digits per value group, A to F, so C is the third pair and D the
    // fourth. In 0100332300FF the pair 33 gives the current of L2 and 23 the "over"; with 1F in
    // its place the text becomes Undercurrent L2.
    const Case cases[] = {
        {"IMC01", "0100202300FF", "Overvoltage L1"},
        {"IMC01", "0100332300FF", "Overcurrent L2"},
        {"IMC01", "01005B2300FF", "Overcurrent Neutral"},
        {"IMC01", "0100481F81FF", "Current with Undervoltage L3"},
        {"IMC01", "01001F1F81FF", "Undervoltage"},
        {"IMC02", "0100331F00FF", "Undercurrent L2"},
        {"IMC02", "0100342700FF", "Missing Voltage L2"},
        {"IMC02", "0100472700FF", "Missing Current L3"},
        {"IMC02", "0100209900FF", ""},
        // Only the index rules apply to a name of another length.
        {"IMC01", "0100202300", ""},
    };
    for (const Case& c : cases) {
        // Rows share IMC01 and IMC02, so the name must be overwritten before each query or the
        // previous row's quantity would be read.
        setText((std::string(c.name) + ".DynamicName.0").c_str(), c.dynamicName);
        EXPECT_EQ(meter(classic()).texts().getFrameText(c.name), c.expected) << c.name << " " << c.dynamicName;
    }
}

TEST_F(FrameTextsTest, OtherObjectsByDynamicNameOrName)
{
    DD_Helper& h = meter(classic());
    // The object's own name is the fallback as long as it has no logical name; once DynamicName is
    // filled, that is returned instead.
    EXPECT_EQ(h.texts().getFrameText("SOT01"), "SOT01");
    setText("SOT01.DynamicName.0", "0000600300FF");
    EXPECT_EQ(h.texts().getObjectFrameText(dd->findObjectByName("SOT01")), "0000600300FF");
    EXPECT_EQ(h.texts().getObjectFrameText(nullptr), "");
}

// Groups framed by what their object holds: a quantity and the demand on
// it by the quantity's own text, a control signal by its code and logical
// name, a power-factor monitor by its display-list text.
TEST_F(FrameTextsTest, ObjectsAreFramedByWhatTheyHold)
{
    DD_Helper& h = meter(classic());
    // Processing 1, phase 4 and quadrants 9 together yield the "+A" in the text of MQT01. CAD01
    // gets the identical text only through its MeasuredQuantity1 link.
    setNumber("MQT01.State.0", 1);
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT01.Phase.0", 4);
    setNumber("MQT01.Quadrants.0", 9);
    setText("CAD01.MeasuredQuantity1.0", "MQT01");
    setText("CTS01.DynamicName.0", "0000600331FF");
    setText("PMF01.DynamicName.0", "01000D0701FF");
    const std::pair<const char*, const char*> cases[] = {
        {"MQT01", "ME1 +A"},
        {"MQE01", "EX1"},
        {"CAD01", "ME1 +A"},
        // A demand without a quantity has nothing to be framed by.
        {"CAD02", ""},
        {"$CTS01", "CS1 0000600331FF"},
        {"PMF01", "Total Power Factor"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(h.texts().getFrameText(name), expected) << name;
    EXPECT_EQ(h.texts().getObjectFrameText(dd->findObjectByName("PMF01")), "Total Power Factor");
}

TEST_F(FrameTextsTest, CaptureEntryIsTheObjectsFrameTextAndItsAttribute)
{
    DD_Helper& h = meter(classic());
    // The entry is split at the dash and rejoined with a tab. The tab stays even when one side is
    // empty: SOT01 has no attribute after it, and XYZ01-3 has no text before it.
    EXPECT_EQ(h.texts().getCaptureObjectText("LDP01-2"), "Load Profile\t2");
    EXPECT_EQ(h.texts().getCaptureObjectText("SOT01"), "SOT01\t");
    EXPECT_EQ(h.texts().getCaptureObjectText("XYZ01-3"), "\t3");
}

TEST_F(FrameTextsTest, ControlSignalNamesItsSource)
{
    DD_Helper& h = meter(classic());
    MorivaObject* monitor = dd->findObjectByName("DMC01");
    // A null monitor yields an empty text, so going on without the object would only produce
    // misleading failures below.
    ASSERT_NE(monitor, nullptr);
    setText("DMC01.ControlSignal.0", "$SIS03");
    EXPECT_EQ(h.texts().getControlSignalText(monitor, false), "TI-E3");
    // With the flag set, value group E of the monitor's own logical name is appended as the rate:
    // the fifth pair, 03, becomes "rate number 3".
    setText("DMC01.DynamicName.0", "0100010803FF");
    EXPECT_EQ(h.texts().getControlSignalText(monitor, true), "TI-E3; rate number 3");
    // A source missing from the description still gets its short code.
    setText("DMC01.ControlSignal.0", "CTS05");
    EXPECT_EQ(h.texts().getControlSignalText(monitor, false), "CS5");
    // A monitor naming itself ends with its own frame text.
    setText("DMC01.ControlSignal.0", "DMC01");
    EXPECT_EQ(h.texts().getControlSignalText(monitor, false), "Demand Monitor 1");
    EXPECT_EQ(h.texts().getControlSignalText(nullptr, true), "");
}

TEST_F(FrameTextsTest, LossesFilterAndUserConfigurationCharacter)
{
    EXPECT_EQ(meter(classic()).texts().filterLossesQuantities("ERG01,END01"), "ERG01,END01");
    EXPECT_EQ(meter(classic()).texts().getUserConfigurationChar17(), '\0');

    setText("ERG01.MeasuredQuantity1.0", "MQT01");
    setText("ERG02.MeasuredQuantity1.0", "MQT02");
    setNumber("MQT01.Processing.0", 8);
    setNumber("MQT02.Processing.0", 14);
    DD_Helper& h = meter(pair());
    // On the pair, ERG02 goes because its quantity has processing 14, and ERG03 because no
    // quantity is linked to it here. ERG01 with processing 8 stays, as does END01, and the
    // survivors keep their input order.
    EXPECT_EQ(h.texts().filterLossesQuantities("ERG02,END01,ERG01,ERG03"), "END01,ERG01");
    EXPECT_EQ(h.texts().filterLossesQuantities("END01"), "END01");
    EXPECT_EQ(h.texts().filterLossesQuantities(""), "");

    // The position counts from zero, so 'H' is the eighteenth character. A text of seventeen
    // characters has nothing there and gives the null character.
    setText("CFG01.UserConfiguration.0", "0123456789ABCDEFGH");
    EXPECT_EQ(h.texts().getUserConfigurationChar17(), 'H');
    setText("CFG01.UserConfiguration.0", "0123456789ABCDEFG");
    EXPECT_EQ(h.texts().getUserConfigurationChar17(), '\0');
}

} // namespace
