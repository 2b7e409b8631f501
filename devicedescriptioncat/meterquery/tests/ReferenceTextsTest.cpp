#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"
#include "dlms/types/LogicalNameAnalyser.h"

namespace {

class ReferenceTextsTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        MeterTypeTest::SetUp();
        loadProgramStrings();
    }
    // A measured quantity +A and an energy register on it.
    void activeEnergyOn(const char* name, const char* idString)
    {
        setNumber("MQT01.State.0", 1);
        setNumber("MQT01.Processing.0", 1);
        setNumber("MQT01.Phase.0", 4);
        setNumber("MQT01.Quadrants.0", 9);
        const std::string n(name);
        setText((n + ".DynamicName.0").c_str(), "0100010801FF");
        setText((n + ".IdString.0").c_str(), idString);
        setText((n + ".MeasuredQuantity1.0").c_str(), "MQT01");
    }
};

TEST_F(ReferenceTextsTest, KindTextsByGroupAndIndex)
{
    struct Case {
        Identity meter;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {classic(), "CFG01", "Configuration"},
        {classic(), "$PRV01", "Primary Values"},
        {classic(), "TRF01", "Terminal Functionality"},
        {pair(), "IVV01", "Secondary Voltage L1 ()"},
        // Unavailable: the kind text alone.
        {classic(), "IVF01", "Mains Frequency"},
        {pair(), "IVF01", "Network Frequency ()"},
        {classic(), "IVC01", "Phase Current L1"},
        {classic(), "IMC02", "Over Voltage Counter L2"},
        {classic(), "IDN02", "Identification Number 1.2 ()"},
        {classic(), "GDO48", "Output Pulse Constant 1"},
        {classic(), "MISSING01", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meter(c.meter).texts().getReferenceText(c.name), c.expected) << c.name;
}

TEST_F(ReferenceTextsTest, RegistersLeadWithTheirDisplayListText)
{
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.texts().getReferenceText("ERG02"), "ER2 Energy");
    activeEnergyOn("ERG01", " 1.8.1");
    EXPECT_EQ(h.texts().getReferenceText("ERG01"), "ER1 (1.8.1 ; ME1 +A) Energy");
    EXPECT_EQ(h.texts().getObjectReferenceText(dd->findObjectByName("ERT01")), "ET1 Energy Total");
    EXPECT_EQ(h.texts().getObjectReferenceText(nullptr), "");
}

TEST_F(ReferenceTextsTest, ObisReferenceTexts)
{
    DD_Helper& h = meter(classic());
    activeEnergyOn("ERG01", "1.8.1");
    EXPECT_EQ(h.texts().getObisReferenceText("ERG01"), "[1-0:1.8.1*255] Energy 1 +A");
    // Without a logical name the analyser's default one leads.
    LogicalNameAnalyser analyser;
    EXPECT_EQ(h.texts().getObisReferenceText("CFG01"), "[" + analyser.getObisText(-1, false, true) + "] Configuration");
    EXPECT_EQ(h.texts().getObisReferenceText("NONE01"), "");
}

} // namespace
