#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/tests/MeterTypeSupport.h"

namespace {

class CompositeTextsTest : public MeterTypeTest {
protected:
    void SetUp() override
    {
        MeterTypeTest::SetUp();
        loadProgramStrings();
    }
    void quantity(const char* name, int processing, int phase, int quadrants, int operation)
    {
        const CString n(name);
        setNumber((n + ".Processing.0").GetString(), processing);
        setNumber((n + ".Phase.0").GetString(), phase);
        setNumber((n + ".Quadrants.0").GetString(), quadrants);
        setNumber((n + ".QuadrantOperation.0").GetString(), operation);
    }
};

TEST_F(CompositeTextsTest, PhasesAndQuadrants)
{
    DD_Helper& c = meter(classic());
    EXPECT_EQ(c.texts().getPhaseText(2, true), "Phase L2");
    EXPECT_EQ(c.texts().getPhaseText(2, false), "L2");
    EXPECT_EQ(c.texts().getPhaseText(5, true), "");
    EXPECT_EQ(c.texts().getPhaseText(5, false), "");
    EXPECT_EQ(c.texts().getPhaseText(0, false), "Neutral wire");
    EXPECT_EQ(c.texts().getPhaseText(4, true), "all phases");
    EXPECT_EQ(c.texts().getPhaseText(4, false), "");

    struct Case {
        const char* what;
        Identity meter;
        int p, q, o, h;
        bool longForm;
        const char* expected;
        bool outFlag;
    };
    const Case cases[] = {
        {"import, long", classic(), 1, 9, 0, 4, true, "+A (QI + QIV)", true},
        {"import, short", classic(), 1, 9, 0, 4, false, "+A", true},
        {"import on P/Q/R always short", familyPQR(), 1, 9, 0, 4, true, "+A", true},
        {"absolute sum on I", familyI(), 1, 9, 4, 4, false, "|AL1|+|AL2|+|AL3| ", true},
        {"reactive difference, short", classic(), 2, 15, 1, 4, false, "|+R|-|-R|", true},
        {"reactive difference, long", classic(), 2, 15, 1, 4, true, "|+R|-|-R| (|QI + QII|-|QIII + QIV|)", true},
        {"reactive difference on I", familyI(), 2, 15, 1, 4, true, "|+R|-|-R|", true},
        {"active sum, long", familyT(), 1, 15, 0, 4, true, "|+A|+|-A| (|QI + QIV|+|QII + QIII|)", true},
        {"line losses per phase, short", pair(), 6, 15, 0, 2, false, "CUA2", false},
        {"line losses per phase, long", pair(), 6, 15, 0, 2, true, "Active Line losses (CUA2)", true},
        {"line losses all phases", pair(), 6, 15, 0, 4, false, "OLA", true},
        {"pair QI reactive, long", pair(), 2, 1, 0, 4, true, "+Ri (QI)", true},
        {"pair total losses", pair(), 0, 0, 1, 4, true, "Total Losses Reactive", true},
        {"pair compensated, gross", pair(), 0, 0, 2, 4, false, "+CA", true},
        {"P/Q/R apparent QI", familyPQR(), 3, 1, 0, 4, false, "+VA (QI)", true},
        {"classic Q5", classic(), 2, 5, 0, 4, false, "R (QI+QIII)", true},
        {"Q5 with letter-T hardware", familyPQR({{39, 'T'}}), 2, 5, 0, 4, false, "Ri (Sorvik)", true},
        {"Q7", classic(), 1, 7, 0, 4, true, "", true},
        {"iron losses of all phases", classic(), 8, 15, 0, 4, true, "Total Active Iron Losses (NLA)", true},
        {"square of current", classic(), 10, 15, 0, 4, false, "I\xB2", true},
    };
    for (const Case& k : cases) {
        bool outFlag = true;
        EXPECT_EQ(meter(k.meter).texts().getQuadrantText(k.p, k.q, k.o, k.h, k.longForm, outFlag, "MQT01"), k.expected)
            << k.what;
        EXPECT_EQ(outFlag, k.outFlag) << k.what;
    }
}

TEST_F(CompositeTextsTest, MeasuredQuantities)
{
    quantity("MQT01", 1, 4, 9, 0);
    quantity("MQT05", 1, 1, 9, 0);
    DD_Helper& c = meter(classic());
    EXPECT_EQ(c.texts().getMeasuredQuantityText("MQT01", 3, true), "active energy; +A (QI + QIV); all phases");
    EXPECT_EQ(c.texts().getMeasuredQuantityText("$MQT01", 3, false), "+A");
    EXPECT_EQ(c.texts().getMeasuredQuantityText("MQT05", 3, false), "+A - L1");
    EXPECT_EQ(c.texts().getMeasuredQuantityText("MQT05", 2, true), "active energy; Phase L1");
    EXPECT_EQ(c.texts().getMeasuredQuantityText("ERT01", 3, true), "");
    // No unit whatever the flags.
    EXPECT_EQ(c.texts().getMeasuredQuantityText("MQT02", 7, true), "no unit");

    // The loss text carries the phase: no second phase in the short form.
    quantity("MQT16", 6, 2, 15, 0);
    EXPECT_EQ(meter(pair()).texts().getMeasuredQuantityText("MQT16", 3, false), "CUA2");
    EXPECT_EQ(meter(pair()).texts().getMeasuredQuantityText("MQT16", 3, true), "Active Line losses (CUA2); Phase L2");

    quantity("MQT03", 15, 1, 0, 0);
    EXPECT_EQ(meter(familyPQR()).texts().getMeasuredQuantityText("MQT03", 1, false), "Ah - L1");
    EXPECT_EQ(meter(familyI()).texts().getMeasuredQuantityText("MQT05", 5, false),
              "+A\n\treverse stop over all phases (as Ferraris)");
}

TEST_F(CompositeTextsTest, ExternalInputsMonitorsAndSecondaryValues)
{
    DD_Helper& c = meter(classic());
    setText("MQE01.DynamicNameERT.0", "010152000000");
    EXPECT_EQ(c.texts().getExternalInputText("MQE01", 1 | 2), "Pulses; channel 1");
    setText("MQE01.DynamicNameERT.0", "070200000000");
    EXPECT_EQ(c.texts().getExternalInputText("MQE01", 1 | 2 | 8), "gas; channel 2");
    setText("MQE01.DynamicNameERT.0", "0100010800FF");
    EXPECT_EQ(c.texts().getExternalInputText("MQE01", 1 | 8),
              "electricity; active energy; \n\t+A (QI + QIV); all phases");
    EXPECT_EQ(c.texts().getExternalInputText("MQT01", 1), "");

    setText("ERT01.MeasuredQuantity1.0", "MQT01");
    setNumber("MQT01.Processing.0", 1);
    setText("DMC01.MonitoredValue.0", "ERT01");
    setNumber("DMC01.PrimaryValue.0", 2000);
    setNumber("DMC01.PrimaryScaler.0", 1);
    MorivaObject* dmc01 = dd->findObjectByName("DMC01");
    EXPECT_EQ(c.texts().getMonitorPrimaryValueText(dmc01), "Threshold 200.0 Wh\n\tLast Average Demand");
    setNumber("DMC01.PrimaryScaler.0", 2);
    setNumber("PRV01.MeasurementScaler.0", 1);
    DD_Helper& one = meter(classic());
    EXPECT_EQ(one.texts().getMonitorPrimaryValueText(dmc01), "Threshold 200.0 kWh\n\tLast Average Demand");
    setNumber("DMC01.PrimaryScaler.0", 7);
    EXPECT_EQ(one.texts().getMonitorPrimaryValueText(dmc01), "Threshold\n\tLast Average Demand");
    EXPECT_EQ(one.texts().getMonitorPrimaryValueText(dd->findObjectByName("ERT01")), "");

    MorivaObject* erg01 = dd->findObjectByName("ERG01");
    EXPECT_EQ(c.texts().getSecondaryValuesText(erg01), "(primary)");
    setNumber("ERG01.SecondaryValues.0", 1);
    EXPECT_EQ(c.texts().getSecondaryValuesText(erg01), "(secondary)");
    EXPECT_EQ(meter(familyI()).texts().getSecondaryValuesText(erg01), "");
    EXPECT_EQ(c.texts().getSecondaryValuesText(dd->findObjectByName("CLK01")), "");

    EXPECT_EQ(c.texts().fillLogicalNamePlaceholders("m.8.t", "0100150801FF", "acmdtFF"), "21.8.1");
    EXPECT_EQ(c.texts().fillLogicalNamePlaceholders("C.8.0", "0100150801FF", "acmdtFF"), "C.8.0");
}

} // namespace
