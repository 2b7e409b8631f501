#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

using RatesAndListsTest = MeterTypeTest;

TEST_F(RatesAndListsTest, SourceQuantitiesAndUnits)
{
    DD_Helper& h = meter(classic());
    setText("ERT01.MeasuredQuantity1.0", "MQT01");
    setText("MDR01.ObservedRegister.0", "ERT01");
    setText("DMC01.MonitoredValue.0", "$ERT01");
    EXPECT_EQ(h.activation().getSourceQuantityName("CDR01"), "MQT01");
    EXPECT_EQ(h.activation().getSourceQuantityName("DMT01"), "MQT01");
    // An observed register that names itself ends there.
    setText("MDR02.ObservedRegister.0", "MDR02");
    EXPECT_EQ(h.activation().getSourceQuantityName("MDR02"), "");

    setNumber("MQT01.Processing.0", 1);
    EXPECT_EQ(h.activation().getUnitText("ERT01"), "Wh");
    EXPECT_EQ(h.activation().getScaledUnitText("ERT01"), "kWh"); // MMS01 scaler 0: kilo
    setNumber("MMS01.MeasurementScaler.0", 2);
    EXPECT_EQ(h.activation().getScaledUnitText("ERT01"), "Wh");
    setNumber("DMC01.PrimaryScaler.0", 2);
    EXPECT_EQ(h.activation().getScaledUnitText("DMC01"), "kW");
    setNumber("MQE01.Scale.0", 2);
    setNumber("MQE01.Processing.0", 2);
    EXPECT_EQ(h.activation().getScaledUnitText("MQE01"), "Mvar");
}

TEST_F(RatesAndListsTest, RatesOfSiblings)
{
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.activation().getRateList("ERT01"), "0");
    EXPECT_EQ(h.activation().getRateList("XYZ01"), "");
    EXPECT_EQ(h.activation().getRateList("DMC01").Left(4), "1|2|");

    // MDR02 on the same quantity uses rate 3.
    setText("ERT01.MeasuredQuantity1.0", "MQT01");
    setText("MDR01.ObservedRegister.0", "ERT01");
    setText("MDR02.ObservedRegister.0", "ERT01");
    setText("MDR02.DynamicName.0", "0101010603FF");
    EXPECT_EQ(h.activation().getRateList("MDR01").Left(12), "0|1|2|4|5|6|");
    EXPECT_EQ(h.activation().getRateList("MDR01").Right(3), "|99");
    EXPECT_EQ(h.activation().getDynamicNameEField("MDR02"), 3);
    EXPECT_EQ(h.activation().getDynamicNameEField("MDR01"), 0); // not available: the first free rate

    h.activation().setDynamicNameEField("MDR02", 10);
    EXPECT_EQ(text("MDR02.DynamicName.0"), "010101060AFF");
    EXPECT_EQ(h.activation().getDynamicNameEField("MDR02"), 10);
    setText("MDR02.DynamicName.0", "0101");
    h.activation().setDynamicNameEField("MDR02", 5);
    EXPECT_EQ(text("MDR02.DynamicName.0"), "0101");

    EXPECT_EQ(h.activation().getMaximumPages("STV01"), 78);
    EXPECT_EQ(h.activation().getMaximumPages("evt01"), 0);
    EXPECT_EQ(h.activation().getMaximumPages("EVT01"), 84);
    EXPECT_EQ(meter(classic({}, "B22")).activation().getMaximumPages("EVT01"), 74);
    EXPECT_EQ(meter(classic({}, "B40")).activation().getMaximumPages("EVT01"), 148);
}

// Registers available without a logical name, on one quantity: the rate of
// each depends on the other's. The one being worked out counts as having
// none, so both answers end.
TEST_F(RatesAndListsTest, RatesThatDependOnEachOtherEnd)
{
    DD_Helper& h = meter(familyM({{4, '4'}}));
    setText("ERG02.MeasuredQuantity1.0", "MQT01");
    setText("ERG05.MeasuredQuantity1.0", "MQT01");
    ASSERT_TRUE(h.objects().isObjectAvailable("ERG02"));
    ASSERT_TRUE(h.objects().isObjectAvailable("ERG05"));
    EXPECT_EQ(h.activation().getRateList("ERG02").Left(4), "2|3|");
    EXPECT_EQ(h.activation().getRateList("ERG05").Left(4), "2|3|");
    EXPECT_EQ(h.activation().getDynamicNameEField("ERG02"), 2);
    EXPECT_EQ(h.objects().getObisCode("ERG05", true, true).GetLength(), 12);
}

TEST_F(RatesAndListsTest, ExpandingLists)
{
    DD_Helper& h = meter(classic());
    const CString allErg = "ERG01,ERG02,ERG03,ERG04,ERG05,ERG06,ERG07,ERG08";
    struct Case {
        const char* list;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC[ERG,ERT01]", nullptr}, // all ERG, then ERT01
        {"[ERG]", ""},
        {"AB[ERG]", ""},
        {"XYZ", ""},
        {"ERG0", ""},
        {"", ""},
        {"ERT05", ""},
        {"$ERT01-SV", "ERT01-SV"},
        {"ERT01-A-B", "ERT01"},
        {"MQT01+MQT99", "MQT01+MQT99"},
        {"ERT01,,ERT02,", "ERT01,ERT02"},
        {"ERT01,ERT", "ERT01,ERT01,ERT02,ERT03,ERT04,ERT15,ERT16,ERT09,ERT10"},
    };
    for (const Case& c : cases) {
        const CString expected = c.expected != nullptr ? CString(c.expected) : allErg + ",ERT01";
        EXPECT_EQ(h.objects().expandObjectList(c.list), expected) << c.list;
    }

    setText("ERT01.DynamicName.0", "0100010800FF");
    EXPECT_EQ(h.objects().expandObjectList("ERT01,ERT02", true), "ERT01");

    setNumber("ERG01.ResetSourceSelection.0", 5);
    setNumber("ERG02.ResetSourceSelection.0", 1);
    EXPECT_EQ(h.objects().expandObjectList("ERG01,ERG02,ERT01", false, true, false), "ERG01,ERT01");
    EXPECT_EQ(h.objects().expandObjectList("ERG01,ERG02,ERT01", false, false, true), "ERG02,ERT01");
    EXPECT_EQ(h.objects().expandObjectList("ERG01,ERG02,ERT01", false, true, true), "ERT01");

    setText("ERG01.DynamicName.0", "0101010801FF");
    setText("ERG02.DynamicName.0", "0101010901FF");
    EXPECT_EQ(h.objects().expandObjectList("ERG01,ERG02,ERT01", false, false, false, "EPC_D$08|XYZ$09"), "ERG02,ERT01");

    setNumber("MQT02.Quadrants.0", 15);
    setNumber("MQT02.QuadrantOperation.0", 2);
    EXPECT_EQ(h.objects().expandObjectList("MQT01,MQT02+MQT03", false, false, false, CString(), true), "MQT01");

    CString list = "ERG01,ERT01";
    h.objects().keepRegistersResetSourceBelow4(list);
    EXPECT_EQ(list, "ERT01,");
    list = "ERT01,ERT02";
    h.objects().keepRegistersResetSourceAbove3(list);
    EXPECT_EQ(list, "ERT01,ERT02");
}

TEST_F(RatesAndListsTest, SelectingObjectsOfGroupsByTheElementsList)
{
    DD_Helper& h = meter(classic());
    // By group code or by object name, in the order of the groups.
    EXPECT_EQ(h.objects().selectElementObjects("IVV,IVC,CHR", "CHR04,IVV,ERT01", false), "IVV01,CHR04");
    EXPECT_EQ(h.objects().selectElementObjects("CHR", "CHR[CHR01,CHR04]", false), "CHR01,CHR04");
    EXPECT_EQ(h.objects().selectElementObjects("IVV,CHR", "", false), "");
    EXPECT_EQ(h.objects().selectElementObjects("IVV", ",,", false), "");
    setText("ERT01.DynamicName.0", "0100010800FF");
    EXPECT_EQ(h.objects().selectElementObjects("ERT", "ERT", true), "ERT01");
}

TEST_F(RatesAndListsTest, PowerQualityGroupsLeaveTheGeneralObjectsToTheH03SecondProfile)
{
    const CString all = "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,GDO,IMV";
    EXPECT_EQ(meter(pair()).objects().getPowerQualityGroups(true), "IVV,IVC,IVF,IVQ,IVA,IPQ,LAV,THD,IMV");
    EXPECT_EQ(meter(pair()).objects().getPowerQualityGroups(false), all);
    EXPECT_EQ(meter(pair({}, "H04")).objects().getPowerQualityGroups(true), all);
}

TEST_F(RatesAndListsTest, RestrictingAndHiding)
{
    DD_Helper& h = meter(classic());
    EXPECT_EQ(h.objects().restrictObjectList("ERG01-SV,ERG02,ERT01", "MQT[MQT01],ERG", false, false, false), "ERG02");
    EXPECT_EQ(h.objects().restrictObjectList("ERG01-SV,ERG02,ERT01", "MQT[MQT01],ERG", false, true, false),
              "ERG01-SV,ERG02");
    EXPECT_EQ(h.objects().restrictObjectList("DPL[ERT01,MQT01]", "MQT01", false, true, true), "MQT01");
    // A zero byte before a "[" in file data ends the bracket removal too.
    EXPECT_EQ(h.objects().restrictObjectList(CString(std::string("\0[MQT01]", 8)), "MQT01", false, true, true),
              "MQT01");

    setText("ERT01.DynamicName.0", "0100010800FF");
    EXPECT_EQ(h.objects().expandObjectListForGroups("ERT01,ERT02", ""), "ERT02");
    EXPECT_EQ(h.objects().expandObjectListForGroups("ERT01,ERT02", "ERT01"), "ERT01,ERT02");
    for (const char* name : {"ERT01", "ERT02", "ERT03", "ERT04", "ERT15", "ERT16", "ERT09", "ERT10"})
        setText((CString(name) + ".DynamicName.0").GetString(), "0100010800FF");
    EXPECT_EQ(h.objects().expandObjectListForGroups("ERT", ""), "");
}

TEST_F(RatesAndListsTest, CaptureRegisters)
{
    DD_Helper& h = meter(classic());
    setText("LDP01.CaptureObjectList.0.0", "ERT01");
    setText("LDP01.CaptureObjectList.0.1", "ERG01-2");
    setText("LDP01.CaptureObjectList.0.2", "CLK01");
    setText("LDP01.CaptureObjectList.0.3", "ERG02");
    setNumber("ERG02.ResetSourceSelection.0", 1);
    EXPECT_EQ(h.objects().getCaptureRegisterList("LDP01", true), "ERT01,ERG01-2");
    EXPECT_EQ(h.objects().getCaptureRegisterList("LDP01", false), "ERT01,ERG01-2,ERG02");
    EXPECT_EQ(h.objects().getCaptureRegisterList("CLK01", false), "");
}

} // namespace
