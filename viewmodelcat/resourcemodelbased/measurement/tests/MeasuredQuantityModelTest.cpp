/*
 * Drives a measured quantity through its value text and checks what lands in the MQT01 nodes, what
 * reads back, and how the ERT01, CAD01 and LAD01 registers react. A text has five fields that go
 * to separate nodes, and storing may adjust them, so the tests compare both sides. What the rule
 * check accepts depends on the meter identity in force. Models built in one test share its nodes,
 * so earlier writes carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementTestFixture.h"

namespace {

// Reactive measurement, demand and power factor; four-wire. Value-text
// fields count from 0: processing, quadrants, operation, phase, reverse
// stop.
Identity fullMeter(const char* version = "B33")
{
    // {5, 'C'} is the entry that the meters without reactive measurement lack. The version is a
    // parameter because B30 and B31 offer different choices.
    return classic({{5, 'C'}, {6, 'P'}, {12, 'O'}}, version);
}

class MeasuredQuantityModelTest : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        meter(fullMeter());
        // A usable logical name keeps ERT01 available. With 00007F000000 there, checkRules passes
        // whatever MQT01 holds, so an expected failure could not show.
        setText("ERT01.DynamicName.0", "0101010800FF");
        setText("MQT01.DynamicName.0", "0101018000FF");
    }
    std::unique_ptr<MeasuredQuantityModel> model(const char* specification = "TITLE=Active import",
                                                 const char* references = "MQT01!ERT01!CAD01!LAD01")
    {
        return make<MeasuredQuantityModel>(references, specification);
    }
    // Reads the nodes directly and not through getValueString, since the two can differ: text
    // 1|9|0|4|1 is stored with phase 5 yet reads back with phase 4.
    std::string parts()
    {
        return std::to_string(valueOf("MQT01.Processing.0")) + "|" + std::to_string(valueOf("MQT01.Quadrants.0")) +
               "|" + std::to_string(valueOf("MQT01.QuadrantOperation.0")) + "|" +
               std::to_string(valueOf("MQT01.Phase.0")) + "|" + std::to_string(valueOf("MQT01.ReverseStop.0"));
    }
};

TEST_F(MeasuredQuantityModelTest, ValueTextsStoreThePhaseAndReverseStopTheyMean)
{
    const auto mq = model();
    EXPECT_EQ(mq->viewTypeCode(), 309);
    const struct {
        const char* text;
        const char* stored;
        const char* readBack;
    } cases[] = {
        {"1|9|0|4|1", "1|9|0|5|1", "1|9|0|4|1"},
        {"1|9|0|4|0", "1|9|0|4|0", "1|9|0|4|0"},
        // The per-phase sum always stops per phase; the phase follows the
        // text's own reverse stop.
        {"1|15|4|4|0", "1|15|4|4|1", "1|15|4|4|1"},
        {"1|15|4|4|1", "1|15|4|5|1", "1|15|4|4|1"},
        {"2|3|0|1|2", "2|3|0|1|2", "2|3|0|1|2"},
    };
    for (const auto& c : cases) {
        mq->setValueString(c.text);
        EXPECT_EQ(parts(), c.stored) << c.text;
        EXPECT_EQ(mq->getValueString(), c.readBack) << c.text;
        EXPECT_FALSE(mq->isValueTextRefused());
    }
    // Written past the model, straight into the node: a stored 8 reads as processing 4, while 7
    // reads as 0.
    setNumber("MQT01.Processing.0", 8);
    EXPECT_EQ(mq->getProcessingCode(), 4) << "a loss value reads as losses";
    setNumber("MQT01.Processing.0", 7);
    EXPECT_EQ(mq->getProcessingCode(), 0);
}

TEST_F(MeasuredQuantityModelTest, ADifferenceQuantityTurnsTheDemandRegistersOffAndAnotherOnAgain)
{
    setText("CAD01.MeasuredQuantity1.0", "MQT01");
    setText("LAD01.MeasuredQuantity1.0", "MQT01");
    const auto mq = model();
    ASSERT_TRUE(mq->hasDemandRegisters());
    EXPECT_EQ(mq->getParameterList(), "ERT01|CAD01|LAD01");

    // Operation 1 makes this a difference. Both demand inputs are emptied and both names become
    // 00007F000000, the name of a switched-off register.
    mq->setValueString("1|15|1|4|0");
    EXPECT_EQ(textOf("CAD01.MeasuredQuantity1.0"), "");
    EXPECT_EQ(textOf("LAD01.MeasuredQuantity1.0"), "");
    EXPECT_EQ(textOf("CAD01.DynamicName.0"), "00007F000000");
    EXPECT_EQ(textOf("LAD01.DynamicName.0"), "00007F000000");

    // Operation 0 brings the registers back. The model has to write MQT01 into the inputs itself,
    // because the step above emptied them.
    mq->setValueString("1|9|0|4|0");
    EXPECT_EQ(textOf("CAD01.MeasuredQuantity1.0"), "MQT01");
    EXPECT_EQ(textOf("LAD01.MeasuredQuantity1.0"), "MQT01");
    EXPECT_NE(textOf("CAD01.DynamicName.0"), "00007F000000");
}

TEST_F(MeasuredQuantityModelTest, LossesAndShortTextsAreRefusedUnlessTheNodeIsALossQuantity)
{
    setNumber("MQT01.Processing.0", 1);
    setNumber("MQT01.Quadrants.0", 9);
    setNumber("MQT01.Phase.0", 4);
    const auto plain = model();
    for (const char* text : {"4|15|0|4|2", "1|9|0", ""}) {
        // Taken anew for each text, before the write, so a refused text must leave the nodes as
        // they were. The refusal itself must make checkRules fail, since the nodes keep the
        // definition set above.
        const std::string before = snapshot();
        plain->setValueString(text);
        EXPECT_EQ(changesSince(before), "") << text;
        EXPECT_TRUE(plain->isValueTextRefused()) << text;
        EXPECT_FALSE(plain->checkRules()) << text;
    }
    plain->setValueString("1|9|0|4|0");
    EXPECT_TRUE(plain->checkRules());

    // Iron losses from a meter with extended power quality on.
    meter(classic({{5, 'C'}, {6, 'P'}, {29, 'H'}, {3, '4'}}, "B33"));
    const auto iron = model("TYPE=FE");
    iron->setValueString("4|15|0|4|2");
    EXPECT_FALSE(iron->isValueTextRefused());
    // Here the text's processing 4 is stored as 11 and read back as 4; the plain model above
    // refused the same text.
    EXPECT_EQ(valueOf("MQT01.Processing.0"), 11);
    EXPECT_EQ(iron->getValueString(), "4|15|0|4|2");
}

TEST_F(MeasuredQuantityModelTest, TheCheckOffersWhatTheFormOffers)
{
    const struct {
        Identity meter;
        const char* text;
        bool passes;
    } cases[] = {
        {fullMeter(), "1|9|0|4|0", true},
        {fullMeter(), "1|1|0|4|2", false},
        {fullMeter(), "1|1|0|4|0", true},
        // A three-wire meter offers no single phase.
        {fullMeter(), "1|1|0|1|2", false},
        // Without reactive measurement only the sums of quadrants are offered.
        {classic({{6, 'P'}}, "B33"), "1|1|0|4|0", false},
        {classic({{6, 'P'}}, "B33"), "1|9|0|4|0", true},
        // The per-phase sum is offered from B31 on.
        {fullMeter("B31"), "1|15|4|4|1", true},
        {fullMeter("B30"), "1|15|4|4|1", false},
        {fullMeter(), "2|3|0|4|0", true},
        {fullMeter(), "2|9|0|4|0", true},
        {fullMeter(), "2|5|0|4|0", true},
        // The wider reactive choice comes with B31.
        {fullMeter("B30"), "2|5|0|4|0", false},
    };
    for (const auto& c : cases) {
        // The identity goes in before the model is built, and the model is new for each row, so a
        // refusal from an earlier row cannot carry over.
        meter(c.meter);
        const auto mq = model();
        mq->setValueString(c.text);
        EXPECT_EQ(mq->checkRules(), c.passes) << c.text << " " << c.meter.version;
    }
    // An unavailable node passes whatever it holds.
    setText("ERT01.DynamicName.0", "00007F000000");
    const auto gone = model();
    gone->setValueString("3|1|0|4|0");
    EXPECT_TRUE(gone->checkRules());
}

TEST_F(MeasuredQuantityModelTest, APowerFactorQuantityIsPulledBackToItsDirection)
{
    setNumber("PFC01.PFEnergyDirection.0", 1);
    const auto pf = model("TYPE=POWERFACTORACTIVE", "MQT01!ERT01!CAD01!LAD01!PFC01.PFEnergyDirection.0");
    ASSERT_TRUE(pf->isPowerFactorQuantity());
    pf->setValueString("1|9|0|4|0");
    EXPECT_EQ(pf->getRawValueString(), "1|6|0|4|0") << "export side";
    // No text is set after this write. Direction 1 had replaced mask 9 by 6; the mask turns back
    // to 9 because the model follows the direction node given in its references.
    setNumber("PFC01.PFEnergyDirection.0", 0);
    EXPECT_EQ(pf->getRawValueString(), "1|9|0|4|0") << "the direction's change reaches it";
    pf->setValueString("1|9|0|5|1");
    EXPECT_EQ(pf->getRawValueString(), "1|9|0|5|1") << "the other allowed definition stays";

    // Without the feature the direction is export.
    meter(classic({{5, 'C'}, {6, 'P'}}, "B33"));
    // The model is still alive here. The written 2 ends as 1 because this identity lacks the {12,
    // 'O'} of fullMeter.
    setNumber("PFC01.PFEnergyDirection.0", 2);
    EXPECT_EQ(valueOf("PFC01.PFEnergyDirection.0"), 1);
}

TEST_F(MeasuredQuantityModelTest, DefaultsSwitchTheQuantityAndItsRegisters)
{
    // CAD01 starts out with another quantity, MQT02. Switching off must leave that input alone and
    // still turn the register's name off; switching on then takes the input over for MQT01.
    setText("CAD01.MeasuredQuantity1.0", "MQT02");
    setText("ERT01.IdString.0", "1.8.0");
    const auto mq = model();
    mq->writeDefaultValues(false);
    EXPECT_EQ(parts(), "0|0|0|0|0");
    EXPECT_EQ(textOf("ERT01.MeasuredQuantity1.0"), "");
    EXPECT_EQ(textOf("ERT01.IdString.0"), "");
    EXPECT_EQ(textOf("CAD01.MeasuredQuantity1.0"), "MQT02") << "the demand inputs stay";
    for (const char* name : {"ERT01", "CAD01", "LAD01"})
        EXPECT_EQ(textOf(std::string(name) + ".DynamicName.0"), "00007F000000") << name;

    mq->writeDefaultValues(true);
    EXPECT_EQ(parts(), "1|1|0|4|0");
    EXPECT_EQ(textOf("ERT01.MeasuredQuantity1.0"), "MQT01");
    EXPECT_EQ(textOf("CAD01.MeasuredQuantity1.0"), "MQT01");
    EXPECT_EQ(textOf("LAD01.MeasuredQuantity1.0"), "MQT01");
}

TEST_F(MeasuredQuantityModelTest, ReadingChangesNothingAndThePrintNamesItsRegisters)
{
    setNumber("PFC01.PFEnergyDirection.0", 1);
    const auto mq = model("TYPE=POWERFACTORACTIVE", "MQT01!ERT01!CAD01!LAD01!PFC01.PFEnergyDirection.0");
    mq->setValueString("1|6|0|4|1");
    // Done before the comparison so that what preparing writes does not count as a change made by
    // reading.
    mq->prepare(true);
    EXPECT_EQ(changesOfReading(*mq), "");
    expectGolden(mq->printText(), "measured_quantity.txt");
}

} // namespace
