/*
 * Checks three kinds of monitor models: overcurrent, voltage quality and unbalance. Each takes one
 * value text with fields split by bars, spreads it over several monitor objects and converts the
 * numbers into the units the meter stores: scaled amperes, tenths of a volt, or 16.16 fixed point
 * next to thousandths of a percent. The tests set the meter identity and the scaling values first,
 * then build the model, apply a text and read the stored values back. Rule checks run after
 * applying, so a text that breaks a rule is judged from what the model took over.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/UnbalanceMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageQualityMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Four-wire with neutral, instantaneous values, primary values.
const Identity kClassicB40 = classic({{2, 'M'}, {11, 'D'}, {32, 'P'}}, "B40");

// A monitor with an activation delay of zero is treated as not on the meter, and applying a value
// then leaves it alone. The fixture therefore gives all six monitors a delay of 1, and a test sets
// 0 to take one out.
class CurrentMonitorTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        for (const char* name : {"IMC04", "IMC05", "IMC06", "IMC07", "IMC08", "IMC09"})
            setNumber(std::string(name) + ".ActivationDelay.0", 1);
    }
};

TEST_F(CurrentMonitorTest, ThePhaseAndNeutralThresholdsAndTheirScaledForm)
{
    meter(kClassicB40);
    setNumber("PRV01.InstantaneousScaler.0", -2);
    setNumber("IMC09.ActivationDelay.0", 0); // not on the meter
    const auto model = make<CurrentMonitorModel>("IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!PRV01", "TITLE=Overcurrent");
    EXPECT_EQ(model->viewTypeCode(), 315);
    // The exponent is one below the scaler: -2 gives -3, and -1 further down gives -2.
    EXPECT_EQ(model->getCurrentExponent(), -3);
    // The fields are phase threshold, neutral threshold, delay and log destination. The first goes
    // to IMC04 to IMC06, the second to IMC07. With scaler -2 the 150 amperes are stored a second
    // time as 1500.
    model->applyValueString("150|0|5|1");
    for (const char* phase : {"IMC04", "IMC05", "IMC06"}) {
        EXPECT_EQ(valueOf(std::string(phase) + ".Threshold.0"), 150) << phase;
        EXPECT_EQ(valueOf(std::string(phase) + ".ThresholdScaled.0"), 1500) << phase;
    }
    EXPECT_EQ(valueOf("IMC07.Threshold.0"), 0);
    // Delay and log destination are shared, so IMC08 gets them as well as the phases and the
    // neutral.
    for (const char* name : {"IMC04", "IMC07", "IMC08"}) {
        EXPECT_EQ(valueOf(std::string(name) + ".ActivationDelay.0"), 5) << name;
        EXPECT_EQ(valueOf(std::string(name) + ".LogDestination.0"), 1) << name;
    }
    EXPECT_EQ(valueOf("IMC09.ActivationDelay.0"), 0) << "left untouched";
    EXPECT_EQ(model->getValueString(), "150|0|5|1");

    // A new scaler keeps the amperes and rescales their scaled form.
    setNumber("PRV01.InstantaneousScaler.0", -1);
    // Passing the scaler as the hint makes the model recompute: one step up in the scaler divides
    // the scaled form by ten, from 1500 to 150, while Threshold stays at 150.
    model->updateWithHint(number("PRV01.InstantaneousScaler.0"), nullptr);
    EXPECT_EQ(model->getCurrentExponent(), -2);
    EXPECT_EQ(valueOf("IMC04.ThresholdScaled.0"), 150);
    EXPECT_EQ(model->getValueString(), "150|0|5|1");
}

TEST_F(CurrentMonitorTest, AMonitorThatDoesNotResolveShiftsNoOther)
{
    meter(kClassicB40);
    setText("IMC04.DynamicName.0", "0100200A00FF");
    setText("IMC05.DynamicName.0", "0100340A00FF");
    setNumber("IMC05.ActivationDelay.0", 0);
    // IMC01 lacks the monitor parts: it is left out, the others keep theirs.
    const auto model =
        make<CurrentMonitorModel>("IMC01!IMC04!IMC05!IMC06!IMC07!IMC08!IMC09", "TITLE=Overcurrent|IDSTRING=1");
    // Seven names are given and one is dropped. Roles follow the order of those left, so IMC04 is
    // the first phase and IMC07, now fourth, still takes the neutral threshold of 20.
    ASSERT_EQ(model->getMonitors().size(), 6u);
    EXPECT_EQ(model->getMonitors()[0].name, "IMC04");
    model->applyValueString("150|20|5|1");
    EXPECT_EQ(valueOf("IMC04.Threshold.0"), 150);
    EXPECT_EQ(valueOf("IMC05.Threshold.0"), 0) << "IMC05 is not on the meter";
    EXPECT_EQ(valueOf("IMC06.Threshold.0"), 150);
    EXPECT_EQ(valueOf("IMC07.Threshold.0"), 20);

    // Fresh defaults: every monitor its own identification string.
    for (const char* name : {"IMC04", "IMC05", "IMC06", "IMC07", "IMC08", "IMC09"})
        setNumber(std::string(name) + ".ActivationDelay.0", 0);
    // Defaults also reach IMC05, which applying a value had skipped.
    model->writeDefaultValues(true);
    EXPECT_EQ(valueOf("IMC04.ActivationDelay.0"), 10);
    EXPECT_EQ(valueOf("IMC04.Threshold.0"), 100);
    EXPECT_EQ(textOf("IMC04.IdString.0"),
              model->getDDHelper()->objects().lookupIdString(dd->findObjectByName("IMC04"), ""));
    EXPECT_EQ(textOf("IMC05.IdString.0"),
              model->getDDHelper()->objects().lookupIdString(dd->findObjectByName("IMC05"), ""));
    EXPECT_NE(textOf("IMC04.IdString.0"), textOf("IMC05.IdString.0"));
    setNumber("PRV01.CurrentRatio.0", 2 * 65536); // 16.16: the primary side carries twice the amperes
    expectGolden(model->printText(), "current_monitor.txt");

    // With fewer than four monitors there is no group.
    const auto three = make<CurrentMonitorModel>("IMC01!IMC04!IMC05!IMC06", "TITLE=Overcurrent");
    // Four names are given, but IMC01 drops out and three are left. The value text is then empty
    // and applying does nothing, so the threshold keeps its default of 100.
    EXPECT_EQ(three->getValueString(), "");
    three->applyValueString("300|0|5|1");
    EXPECT_EQ(valueOf("IMC04.Threshold.0"), 100);
}

TEST_F(CurrentMonitorTest, ChecksTheDelayAndTheThresholds)
{
    meter(classic({{2, 'M'}, {11, 'D'}}, "B32"));
    const auto model = make<CurrentMonitorModel>("IMC04!IMC05!IMC06!IMC07!IMC08!IMC09", "TITLE=Overcurrent");
    // 20000 is the highest threshold that passes, for phases and neutral alike; 20001 fails in
    // either field. Delays of 1 and 65535 both pass.
    struct Case {
        const char* text;
        bool passes;
    } const cases[] = {{"150|0|1|1", true},      {"150|0|65535|1", true}, {"20000|20000|5|1", true},
                       {"20001|0|5|1", false},   {"150|20001|5|1", false}};
    for (const Case& c : cases) {
        model->applyValueString(c.text);
        EXPECT_EQ(model->checkRules(), c.passes) << c.text;
    }
}

// --- voltage quality

// Power-quality monitoring ('V' at 23); the network letter decides the rest.
const Identity kQuality = familyPQR({{2, 'M'}, {23, 'V'}}, "P05");

// The twelve monitors VQM05 to VQM16 form three groups of four, each holding the limits in rising
// order. Limit k of group g is therefore number 5 + 4 * g + k, with k and g counted from 0.
class VoltageQualityTest : public MonitorModelTest {
protected:
    std::unique_ptr<VoltageQualityMonitorModel> quality()
    {
        std::string references;
        // Names have two digits, so numbers below 10 need the leading zero to match an object.
        for (int i = 5; i <= 16; ++i)
            references += "VQM" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "!";
        references += "DEL09";
        return make<VoltageQualityMonitorModel>(references.c_str(), "TITLE=Voltage Quality");
    }
    std::int64_t threshold(int number)
    {
        return valueOf("VQM" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".Threshold.0");
    }
};

TEST_F(VoltageQualityTest, PercentagesBecomeTenthsOfAVoltInEveryGroup)
{
    meter(kQuality);
    setNumber("CFG01.NominalVoltage.0", 230);
    const auto model = quality();
    EXPECT_EQ(model->viewTypeCode(), 366);
    EXPECT_TRUE(model->evaluateAvailable());
    // Switched on: the log and the monitors with their default limits.
    model->writeDefaultValues(true);
    EXPECT_TRUE(model->isAvailable());
    EXPECT_EQ(model->getValueString(), "55|90|110|115|10|1");
    model->applyValueString("55|90|110|115|10|1");
    // Each limit is a percentage of 230 V in tenths of a volt: 55 % is 126.5 V, stored as 1265,
    // and 115 % is 264.5 V, stored as 2645.
    for (int group = 0; group < 3; ++group) {
        EXPECT_EQ(threshold(5 + 4 * group), 1265) << group;
        EXPECT_EQ(threshold(6 + 4 * group), 2070) << group;
        EXPECT_EQ(threshold(7 + 4 * group), 2530) << group;
        EXPECT_EQ(threshold(8 + 4 * group), 2645) << group;
    }
    EXPECT_TRUE(model->checkRules());
    // The display text is in whole volts, so 126.5 is rounded up to 127. A text that is not
    // entirely a number gives an empty result.
    EXPECT_EQ(model->percentToVoltsText("55"), "127");
    EXPECT_EQ(model->percentToVoltsText("5x"), "");
    expectGolden(model->printText(), "voltage_quality.txt");

    // Not strictly rising: fails, without a message.
    model->applyValueString("85|80|110|115|10|1");
    EXPECT_FALSE(model->checkRules());
}

TEST_F(VoltageQualityTest, TheUpperLimitStaysWithin300Volts)
{
    meter(kQuality);
    setNumber("CFG01.NominalVoltage.0", 277);
    const auto model = quality();
    model->writeDefaultValues(true);
    model->applyValueString("55|90|110|115|10|1");
    // 300 / 277 is about 1.083, so 108 is the last whole percentage that stays below 300 V. The
    // applied 110 would be 304.7 V and fails the check.
    EXPECT_EQ(model->getRangeSpec(VoltageQualityMonitorModel::upperLimitRangeIndex)->toSpecText(), "INT=100;108");
    EXPECT_FALSE(model->checkRules());
}

TEST_F(VoltageQualityTest, ANominalVoltageOfZeroKeepsTheThresholds)
{
    meter(kQuality);
    setNumber("CFG01.NominalVoltage.0", 0);
    setNumber("PRV01.VoltageRatio.0", 0);
    // With a nominal voltage of zero, 60 % would come out as 0 and wipe this threshold. Neither
    // applying nor prepare may overwrite it.
    setNumber("VQM05.Threshold.0", 1265);
    const auto model = quality();
    model->applyValueString("60|90|110|115|10|1");
    EXPECT_EQ(threshold(5), 1265);
    model->prepare(true);
    EXPECT_EQ(threshold(5), 1265);
    EXPECT_EQ(model->percentToVoltsText("55"), "0");
}

// --- unbalance

// Designation 33 'N'; instantaneous values at 11.
const Identity kUnbalance = classic({{11, 'D'}, {33, 'N'}}, "B40");

class UnbalanceTest : public MonitorModelTest {
protected:
    // The argument is appended directly to the title, so a caller has to bring the separating bar
    // along.
    std::unique_ptr<UnbalanceMonitorModel> unbalance(const char* type = "")
    {
        return make<UnbalanceMonitorModel>("IMC40!IMC41", (std::string("TITLE=Unbalance") + type).c_str());
    }
};

TEST_F(UnbalanceTest, ThresholdsInHalfSteps)
{
    // Values go to the nearest half: 2.2 doubled is 4.4, rounded to 4 and halved to 2. 9.75 lies
    // midway between two steps and goes up to 10. Whole numbers are written without a decimal
    // part.
    struct Case {
        float percent;
        const char* text;
    } const cases[] = {{2.5f, "2.5"}, {2.2f, "2"}, {2.3f, "2.5"}, {2.8f, "3"}, {0.0f, "0"}, {9.75f, "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(UnbalanceMonitorModel::formatHalfStep(c.percent), c.text) << c.percent;

    meter(kUnbalance);
    // Threshold is 16.16 fixed point: 163840 / 65536 = 2.5 % and 65536 / 65536 = 1 %.
    // Threshold1000 holds the same percentages times 1000, so 2500 and 1000.
    setNumber("IMC40.Threshold.0", 163840);
    setNumber("IMC41.Threshold.0", 65536);
    for (const char* name : {"IMC40", "IMC41"})
        setNumber(std::string(name) + ".ActivationDelay.0", 2);
    const auto model = unbalance();
    EXPECT_EQ(model->viewTypeCode(), 396);
    EXPECT_EQ(model->getValueString(), "2.5|1|2");
    model->applyValueString("2.5|1|2");
    EXPECT_TRUE(model->checkRules());
    EXPECT_EQ(valueOf("IMC40.Threshold1000.0"), 2500);
    EXPECT_EQ(valueOf("IMC41.Threshold1000.0"), 1000);
    expectGolden(model->printText(), "unbalance_monitor.txt");

    // 12 % is out of range, whereas the 999 % written by the defaults passes as the value for
    // switched off.
    model->applyValueString("12|1|2");
    EXPECT_FALSE(model->checkRules());
}

TEST_F(UnbalanceTest, FreshDefaultsSwitchTheMonitorsOff)
{
    meter(kUnbalance);
    const auto model = unbalance();
    model->writeDefaultValues(true);
    // 999 * 65536 = 65470464, the fixed-point form of 999 %.
    EXPECT_EQ(valueOf("IMC40.Threshold.0"), 65470464);
    EXPECT_EQ(valueOf("IMC40.Threshold1000.0"), 999000);
    EXPECT_EQ(valueOf("IMC41.Threshold.0"), 65470464);
    EXPECT_EQ(valueOf("IMC40.ActivationDelay.0"), 2);
    EXPECT_FALSE(model->isAvailable()) << "999 % is switched off";
    EXPECT_TRUE(model->checkRules());

    // The fine thresholds bring back lost plain ones.
    setNumber("IMC40.Threshold.0", 0);
    setNumber("IMC41.Threshold.0", 0);
    setNumber("IMC40.Threshold1000.0", 2500);
    setNumber("IMC41.Threshold1000.0", 1000);
    // Prepare rebuilds a plain threshold of zero from the fine one: 2500 / 1000 * 65536 = 163840.
    model->prepare(true);
    EXPECT_EQ(valueOf("IMC40.Threshold.0"), 163840);
    EXPECT_EQ(valueOf("IMC41.Threshold.0"), 65536);
}

} // namespace
