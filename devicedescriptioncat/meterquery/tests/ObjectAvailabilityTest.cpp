#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

using ObjectAvailabilityTest = MeterTypeTest;

struct AvailabilityRow {
    const char* what;
    Identity meter;
    const char* name;
    bool expected;
};

// The catalogue meter's empty description: no object has a logical name or
// an active state, so every answer below comes from the rule alone.
TEST_F(ObjectAvailabilityTest, RulesByFamily)
{
    const AvailabilityRow rows[] = {
        // the code lists
        {"excluded in the pair", pair(), "LAV01", false},
        {"excluded in P/Q/R", familyPQR(), "LAV01", false},
        {"excluded in P/Q/R letter T (Q)", familyPQR({}, "P03", 'Q'), "CDR01", false},
        {"excluded in I", familyI(), "MQE01", false},
        {"free", classic(), "CLK01", true},
        {"free: ARW up to 7 in I", familyI(), "ARW07", true},
        {"free: ARW 8 in I", familyI(), "ARW08", false},
        {"free: ARW 13 in P/Q/R", familyPQR({}, "P03", 'Q'), "ARW13", true},
        {"free: ARW 14 in P/Q/R", familyPQR({}, "P03", 'Q'), "ARW14", false},
        {"free: ARW 13 in P/Q/R letter F", familyPQR(), "ARW13", false},
        {"free in classic, limited in P/Q/R", classic(), "PFC01", true},
        {"limited in P/Q/R without logical name", familyPQR(), "PFC01", false},
        {"FIT free in P/Q/R only", familyPQR(), "FIT01", true},
        {"in no list: state", classic(), "FIT01", false},
        {"EVT free outside I", classic(), "EVT01", true},
        {"EVT ruled without rule in I", familyI(), "EVT01", false},
        {"LDT never", classic(), "LDT01", false},
        {"invalid name", classic(), "CLK1", false},
        {"pair of names: the first", classic(), "CLK01+LDT01", true},
        // ruled
        {"TOU with tariff table", classic({{7, 'T'}}), "TOU01", true},
        {"TOU without", classic(), "TOU01", false},
        {"CAD pair demand", pair(), "CAD01", true},
        {"CAD pair R17", pair({{17, 'R'}}), "CAD03", true},
        {"CAD pair other index", pair(), "CAD05", false},
        {"GDO 45", classic(), "GDO45", false},
        {"GDO 63 in T", familyT(), "GDO63", true},
        {"GDO 63 elsewhere", classic(), "GDO63", false},
        {"GDO 12 in P/Q/R", familyPQR(), "GDO12", false},
        {"GDO 26 reactive", familyPQR({{5, 'C'}}), "GDO26", true},
        {"GDO 33 pair", pair(), "GDO33", true},
        {"GDO 33 classic", classic(), "GDO33", false},
        {"GDO 86 P06", familyPQR({}, "P06"), "GDO86", true},
        {"GDO 86 P05", familyPQR(), "GDO86", false},
        {"GDO without rule", classic(), "GDO01", true},
        {"DPL 17 classic", classic(), "DPL17", true},
        {"DPL 17 pair", pair(), "DPL17", false},
        {"DPL 18 P/Q/R", familyPQR(), "DPL18", false},
        {"IVV 2 four-wire", familyPQR({{2, 'M'}}), "IVV02", true},
        {"IVV 2 three-wire", familyPQR({{2, 'F'}}), "IVV02", false},
        {"IVV 7 pair", pair(), "IVV07", true},
        {"IVV 7 classic", classic(), "IVV07", false},
        {"THD 1 pair", pair({{15, 'H'}}), "THD01", false},
        {"THD 4 pair", pair({{15, 'H'}}), "THD04", true},
        {"THD in I", familyI(), "THD04", false},
        {"TRF in I", familyI(), "TRF01", true},
        {"TRF classic", classic(), "TRF01", false},
        {"CUC in P/Q/R", familyPQR(), "CUC01", true},
        {"CUP in P/Q/R", familyPQR(), "CUP01", false},
        {"RCS with RCR", classic({{16, '3'}}), "RCS01", true},
        {"ERL 1 demand", classic({{6, 'P'}}), "ERL01", true},
        {"ERL 2", classic({{6, 'P'}}), "ERL02", false},
        {"IDN 15", classic(), "IDN15", false},
        {"IDN 17 pair", pair(), "IDN17", true},
        {"IDN 7 P/Q/R", familyPQR(), "IDN07", true},
        {"IDN 7 classic", classic(), "IDN07", false},
        {"CMA H01", pair({}, "H01"), "CMA01", true},
        {"CMA classic", classic(), "CMA01", false},
        {"SIS 7 pair", pair(), "SIS07", true},
        {"SIS 5 pair", pair(), "SIS05", false},
        {"SIS 3 P/Q/R", familyPQR(), "SIS03", false},
        {"CHR 1 tamper monitoring", familyPQR({{24, 'T'}}), "CHR01", true},
        {"CHR 7", familyPQR({{24, 'T'}}), "CHR07", false},
        {"IVP 1 pair power factor", pair({{17, 'P'}}), "IVP01", true},
        {"IVP 3 pair", pair(), "IVP03", false},
        {"IEV 2 P/Q/R four-wire", familyPQR({{2, 'M'}}), "IEV02", true},
        {"MQT I up to 9 without state", familyI(), "MQT05", true},
        {"MQT I 10", familyI(), "MQT10", false},
        {"MQT pair 19", pair(), "MQT19", true},
        {"MQT pair through its register", pair(), "MQT01", false},
        {"MQT P/Q/R without state", familyPQR(), "MQT01", false},
        {"ERT without logical name", classic(), "ERT01", false},
        {"ERT pair 19", pair(), "ERT19", false},
        {"STV 1 stored values", classic({{8, 'S'}}), "STV01", true},
        {"PRV classic", classic(), "PRV01", true},
        {"PRV T without primary values", familyT(), "PRV01", false},
        {"IMC T", familyT(), "IMC01", true},
        {"IMC classic activation delay absent", classic(), "IMC01", true},
        {"IMC P/Q/R unsupported index", familyPQR(), "IMC11", false},
        {"SOT in T", familyT(), "SOT01", true},
        {"any other ruled code", classic(), "LDT02", false},
    };
    for (const AvailabilityRow& row : rows)
        EXPECT_EQ(meter(row.meter).objects().isObjectAvailable(row.name), row.expected) << row.what;
}

// Rules that read the object's own parts.
TEST_F(ObjectAvailabilityTest, RulesOnTheObjectsParts)
{
    DD_Helper& h = meter(classic());
    setText("SIT01.InputSignal.0", "$NTU01");
    EXPECT_FALSE(h.objects().isObjectAvailable("SIT01"));
    setText("SIT01.InputSignal.0", "SIS01");
    EXPECT_TRUE(h.objects().isObjectAvailable("SIT01"));
    setText("SOT01.ControlSignal.0", "NTU01");
    EXPECT_FALSE(h.objects().isObjectAvailable("SOT01"));
    setText("SOT01.ControlSignal.0", "SIS02");
    EXPECT_TRUE(h.objects().isObjectAvailable("SOT01"));

    // A logical name with 7F in value group C marks an unused object.
    setText("ERT01.DynamicName.0", "01007F0800FF");
    EXPECT_FALSE(h.objects().isObjectAvailable("ERT01"));
    setText("ERT01.DynamicName.0", "0100010800FF");
    EXPECT_TRUE(h.objects().isObjectAvailable("ERT01"));
    // An attribute of it, as capture lists name them, is asked by its object;
    // a secondary-value object needs the stored-values capture list too.
    EXPECT_TRUE(h.objects().isObjectAvailable("ERT01-2"));
    EXPECT_EQ(h.objects().expandObjectList("CLK01-2,ERT01-2,ERT02-2", true), "CLK01-2,ERT01-2");
    EXPECT_FALSE(h.objects().isObjectAvailable("ERT01-SV"));
    setText("STV01.CaptureObjectList.0.0", "ERT01-2");
    EXPECT_TRUE(h.objects().isObjectAvailable("ERT01-SV"));

    // Measured quantities by their state.
    setNumber("MQT01.State.0", 1);
    EXPECT_TRUE(h.objects().isObjectAvailable("MQT01"));
    EXPECT_TRUE(meter(familyPQR()).objects().isObjectAvailable("MQT01"));
    EXPECT_FALSE(meter(familyPQR()).objects().isObjectAvailable("MQT09")); // no such object, no state

    // Limits of the limited groups in I and P/Q/R.
    setText("CAD01.DynamicName.0", "0101010400FF");
    setText("CAD02.DynamicName.0", "0101010401FF");
    EXPECT_TRUE(meter(familyI()).objects().isObjectAvailable("CAD01"));
    EXPECT_FALSE(meter(familyI()).objects().isObjectAvailable("CAD02"));
    setText("MDR02.DynamicName.0", "0101010601FF");
    EXPECT_TRUE(meter(familyPQR()).objects().isObjectAvailable("MDR02"));
    setText("OTR01.DynamicName.0", "0000600801FF");
    EXPECT_TRUE(meter(familyPQR()).objects().isObjectAvailable("OTR01"));

    // In the pair a quantity follows its energy register.
    setText("ERT02.DynamicName.0", "0100020800FF");
    EXPECT_TRUE(meter(pair()).objects().isObjectAvailable("MQT02"));
}

TEST_F(ObjectAvailabilityTest, SupportedIndices)
{
    const AvailabilityRow rows[] = {
        {"IMC 10 never in the pair", pair({{5, 'D'}}), "IMC10", false},
        {"IMC 11 pair instantaneous", pair({{5, 'D'}}), "IMC11", true},
        {"IMC 21 pair without H01", pair({{5, 'D'}}, "H00"), "IMC21", false},
        {"IMC 11 P/Q/R no row", familyPQR(), "IMC11", false},
        {"IMC 11 classic no row", classic(), "IMC11", true},
        {"IMC 36 classic", classic(), "IMC36", false},
        {"IMC 2 I three-wire", familyI({{2, 'F'}}), "IMC02", false},
        {"GTR never", classic(), "GTR01", false},
        {"no rule", classic(), "XYZ01", true},
        {"four characters", classic(), "IMC1", false},
        {"ERG I", familyI(), "ERG09", false},
        {"ERG P05 below 25", familyPQR(), "ERG24", true},
        {"ERG P05 25", familyPQR(), "ERG25", false},
        {"ERG T 3 on T?0", familyT({}, "T20"), "ERG03", false},
        {"ERG T 5 on T23", familyT(), "ERG05", true},
        {"MQT pair 37", pair(), "MQT37", false},
        {"MQT pair 47", pair(), "MQT47", false},
        {"MQT I 10", familyI(), "MQT10", false},
        {"MQT P/Q/R without reactive 10", familyPQR(), "MQT10", false},
        {"MQT P/Q/R without reactive 8", familyPQR(), "MQT08", true},
        {"DMT 7", classic(), "DMT07", false},
        {"MDR P05 9", familyPQR(), "MDR09", false},
        {"MDR P06 24", familyPQR({}, "P06"), "MDR24", true},
        {"OTR P/Q/R 8", familyPQR(), "OTR08", false},
        {"EVM T22", familyT({}, "T22"), "EVM01", true},
        {"EVM T23", familyT(), "EVM01", false},
        {"IVQ without B32", classic(), "IVQ03", false},
        {"IVQ B33", classic({}, "B33"), "IVQ24", true},
        {"IVQ B32 10", classic({}, "B32"), "IVQ10", false},
        {"EVL I03", familyI({}, "I03"), "EVL01", true},
        {"EVL I02", familyI({}, "I02"), "EVL01", false},
        {"DEL classic 16", classic(), "DEL16", false},
        {"DEL P/Q/R 16", familyPQR(), "DEL16", false},
        {"DEL P/Q/R 22", familyPQR(), "DEL22", true},
        {"SSP 2", classic(), "SSP02", false},
    };
    for (const AvailabilityRow& row : rows)
        EXPECT_EQ(meter(row.meter).objects().isObjectSupported(row.name), row.expected) << row.what;
}

} // namespace
