/*
 * Tests the missing-voltage, missing-current and QJ current monitor models, which all drive the
 * three monitor objects IMC83 to IMC85. A model turns a percentage into raw thresholds, writes
 * them with delay and control signal into the monitors, and returns its settings as a
 * bar-separated text. The meter identity, the monitors' State and the CFG01 detection flag decide
 * which percentages apply and which monitors are written, so the tests set them before the step
 * that depends on them. Several models may be bound to the same monitors within one test and then
 * share their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Conversion.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

// Class 7, instantaneous values, four-wire (meter configuration 'M').
const Identity kClass7 = pair({{0, '7'}, {5, 'D'}}, "H03");
// Lacks the '7' at position 0 that kClass7 has, which is enough for the ABT variant to refuse the
// meter; the firmware is the same.
const Identity kPairClass4 = pair({{5, 'D'}}, "H03");
const Identity kClassicB20 = classic({{2, 'M'}}, "B20");

// The nominal voltage at the end is a required part: a list without it leaves the missing-current
// model disabled.
const char* const kMissing = "IMC83!IMC84!IMC85!IVG01!CFG01.NominalVoltage.0";
const char* const kMonitors[] = {"IMC83", "IMC84", "IMC85"};

// Starts every test with the monitors on the control signal NTU01, the text they also carry when a
// group is switched off, so a change to ALW01 shows that a model has written.
class MissingMonitorTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        setNumber("CFG01.NominalVoltage.0", 230);
        setNumber("IVG01.UnitScaler.0", 0);
        setNumber("IVG01.PostPointDigits.0", 2);
        for (const char* name : kMonitors)
            setText(std::string(name) + ".ControlSignal.0", "NTU01");
    }
    // Returns the field at a zero-based index by dropping one field and its bar per step. An index
    // past the end yields the last field again, not an empty text: find returns npos, and npos + 1
    // wraps to 0.
    static std::string field(const CString& text, int index)
    {
        std::string s = text.GetString();
        for (int i = 0; i < index; ++i)
            s = s.substr(s.find('|') + 1);
        return s.substr(0, s.find('|'));
    }
};

TEST_F(MissingMonitorTest, PercentagesBecomeThresholdsOfThePhaseVoltage)
{
    meter(kClass7);
    const auto model = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage");
    EXPECT_EQ(model->viewTypeCode(), 335);
    // The base is the phase voltage scaled by the two decimal digits: 230 / sqrt(3) = 132.7906,
    // times 100.
    EXPECT_NEAR(model->getThresholdBase(), 13279.06, 0.01);

    setNumber("IMC83.Threshold.0", 1300);
    model->recomputeThresholdPercent();
    // The way back truncates: 1300 is 9.79 percent of the base and is reported as 9.
    EXPECT_EQ(model->getThresholdPercent(), 9);

    // The clear threshold lies two percentage points higher: 47 percent of 13279.06 is 6241.16,
    // written as 6241. It is above the threshold because the alarm is for a voltage that is too
    // low.
    model->setThresholdPercent(45);
    model->writeDefaultValues(true);
    // Threshold, delay and signal are the same for the three phases; only the control table input
    // differs from monitor to monitor.
    for (const auto& [name, input] : {std::pair{"IMC83", 207}, {"IMC84", 215}, {"IMC85", 231}}) {
        const std::string n = name;
        EXPECT_EQ(valueOf(n + ".ControlTableInput.0"), input) << n;
        EXPECT_EQ(valueOf(n + ".Threshold.0"), 5976) << n; // 45 % of 13279.06, rounded
        EXPECT_EQ(valueOf(n + ".ClearThreshold.0"), 6241) << n;
        EXPECT_EQ(valueOf(n + ".ActivationDelay.0"), 10) << n;
        EXPECT_EQ(textOf(n + ".ControlSignal.0"), "ALW01") << n;
    }

    // Switched off: everything back to its off value.
    model->writeDefaultValues(false);
    // Switching off has to undo the control signal and input as well as the threshold.
    for (const char* name : kMonitors) {
        const std::string n = name;
        EXPECT_EQ(valueOf(n + ".Threshold.0"), 0) << n;
        EXPECT_EQ(valueOf(n + ".ControlTableInput.0"), 0) << n;
        EXPECT_EQ(textOf(n + ".ControlSignal.0"), "NTU01") << n;
    }
}

TEST_F(MissingMonitorTest, ANegativeUnitScalerGivesAFiniteBase)
{
    meter(kClass7);
    setNumber("IVG01.UnitScaler.0", -1);
    const auto model = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage");
    const float base = model->getThresholdBase();
    EXPECT_TRUE(std::isfinite(base));
    // The tolerance is wider than above because a float of this size has a step of 1 between
    // neighbouring values.
    EXPECT_NEAR(base, 13279063.0, 10.0);
    model->writeDefaultValues(true);
    EXPECT_GT(valueOf("IMC83.Threshold.0"), 0);
}

TEST_F(MissingMonitorTest, WithoutItsOwnPartsTheModelIsDisabledAndWritesNothing)
{
    meter(kClass7);
    // A marker value: neither the defaults nor the value text may replace the 7 while the model is
    // disabled.
    setNumber("IMC83.ActivationDelay.0", 7);
    const auto model = make<MissingCurrentModel>("IMC83!IMC84!IMC85!IVG01", "TITLE=Missing Current");
    EXPECT_FALSE(model->isEnabled());
    EXPECT_EQ(model->getValueString(), "");
    model->writeDefaultValues(false);
    model->applyValueString("1|1|1|20");
    EXPECT_EQ(valueOf("IMC83.ActivationDelay.0"), 7);
    EXPECT_EQ(textOf("IMC83.ControlSignal.0"), "NTU01");
}

TEST_F(MissingMonitorTest, TheMissingCurrentStartsLowerOnTheNewerFirmware)
{
    // Both H02 and the classic meter start at 3 percent, H03 at 2. The clear percentage is two
    // points above in each case.
    struct Case {
        const char* what;
        Identity meter;
        int threshold;
        int clear;
    } const cases[] = {{"H03", kPairClass4, 2, 4}, {"H02", pair({{5, 'D'}}, "H02"), 3, 5}, {"classic", kClassicB20, 3, 5}};
    for (const Case& c : cases) {
        meter(c.meter);
        const auto model = make<MissingCurrentModel>(kMissing, "TITLE=Missing Current");
        EXPECT_EQ(model->viewTypeCode(), 334);
        EXPECT_EQ(model->getThresholdPercent(), c.threshold) << c.what;
        EXPECT_EQ(model->getClearPercent(), c.clear) << c.what;
    }
}

TEST_F(MissingMonitorTest, TheDelayOfTheTextGoesIntoEveryMonitorTheMeterHas)
{
    meter(kClass7);
    const auto model = make<MissingCurrentModel>(kMissing, "TITLE=Missing Current");
    // Available monitors: state 1 (IMC83 to IMC85 of firmware H03).
    for (const char* name : {"IMC83", "IMC85"})
        setNumber(std::string(name) + ".State.0", 1);
    // The fourth field is the delay. IMC84 has not been given state 1, so it keeps 0 while its
    // neighbours take 25; the empty second field does no harm to the position of the later ones.
    model->applyValueString("230||2|25");
    EXPECT_EQ(valueOf("IMC83.ActivationDelay.0"), 25);
    EXPECT_EQ(valueOf("IMC84.ActivationDelay.0"), 0) << "not on the meter";
    EXPECT_EQ(valueOf("IMC85.ActivationDelay.0"), 25);
    EXPECT_EQ(field(model->getValueString(), 3), "25");
    EXPECT_EQ(field(model->getValueString(), 2), "2") << "the base takes no percentage from the text";
}

// --- missing voltage

class MissingVoltageTest : public MissingMonitorTest {
protected:
    // Lists the whole CFG01 object beside its nominal voltage, unlike kMissing. Tests that switch
    // ThresholdVoltageDetection build their model here.
    std::unique_ptr<MissingVoltageModel> detection()
    {
        return make<MissingVoltageModel>("IMC83!IMC84!IMC85!IVG01!CFG01!CFG01.NominalVoltage.0",
                                         "TITLE=Missing Voltage");
    }
};

TEST_F(MissingVoltageTest, EachWayOfWorkingKeepsItsValueText)
{
    for (const char* name : kMonitors)
        setNumber(std::string(name) + ".State.0", 1);

    // Plain: only the delay.
    meter(kClass7);
    auto plain = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage");
    plain->applyValueString("230|0|60|12");
    // The 60 in the text is ignored in the plain variant, which stays at its fixed 45.
    EXPECT_EQ(plain->getThresholdPercent(), 45);
    EXPECT_EQ(field(plain->getValueString(), 3), "12");

    // ABT: the percentage, the delay shown as 1.
    meter(kClass7);
    auto abt = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage|TYPE=ABT");
    EXPECT_TRUE(abt->evaluateAvailable());
    abt->applyValueString("230|0|60|12");
    EXPECT_EQ(abt->getThresholdPercent(), 60);
    EXPECT_EQ(abt->getClearPercent(), 62);
    EXPECT_EQ(field(abt->getValueString(), 2), "60");
    // The text brought a delay of 12, but this variant reports 1.
    EXPECT_EQ(field(abt->getValueString(), 3), "1");
    // Applying a model's own text must change nothing, or saving and reloading would shift the
    // percentage.
    abt->applyValueString(abt->getValueString());
    EXPECT_EQ(abt->getThresholdPercent(), 60);
    // The model already exists when the meter changes, so availability has to be worked out from
    // the current identity and not remembered from construction.
    meter(kPairClass4);
    EXPECT_FALSE(abt->evaluateAvailable()) << "ABT needs class 7";

    // Detection: a tenth of the nominal voltage is 100 %.
    meter(kClass7);
    // The flag is set before the model is built, so detection is active from the start.
    setNumber("CFG01.ThresholdVoltageDetection.0", 1);
    auto detect = detection();
    EXPECT_TRUE(detect->isThresholdDetectionActive());
    detect->applyValueString("230|0|20|12");
    EXPECT_EQ(detect->getThresholdPercent(), 20);
    EXPECT_EQ(field(detect->getValueString(), 2), "20");
    detect->applyValueString(detect->getValueString());
    EXPECT_EQ(detect->getThresholdPercent(), 20);
    // Rounds half up by adding 0.5 before the cast. The base is read from the model, so this
    // checks how percentage and base combine, not the base itself.
    const std::int64_t expected =
        static_cast<std::int64_t>(20 * static_cast<double>(detect->getThresholdBase()) / 100 + 0.5);
    EXPECT_EQ(valueOf("IMC83.Threshold.0"), expected);
}

TEST_F(MissingVoltageTest, ThePercentageRangesOfABTAndDetection)
{
    for (const char* name : kMonitors)
        setNumber(std::string(name) + ".State.0", 1);
    meter(kClass7);
    setNumber("IMC83.ActivationDelay.0", 1);
    auto abt = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage|TYPE=ABT");
    setNumber("CFG01.ThresholdVoltageDetection.0", 2);
    auto detect = detection();
    EXPECT_TRUE(detect->isThresholdDetectionActive()) << "any value but 0 is on";
    detect->prepare(true);
    setNumber("CFG01.ThresholdVoltageDetection.0", 1);
    detect->applyCorrections();

    // Both ranges include their limits: 55 to 90 for ABT and 5 to 45 for detection. Each limit is
    // paired with the neighbour that fails. The pointers are borrowed from abt and detect, which
    // outlive the table.
    struct Case {
        MissingVoltageModel* model;
        int percent;
        bool passes;
    } const cases[] = {{abt.get(), 54, false}, {abt.get(), 55, true},    {abt.get(), 90, true},
                       {abt.get(), 91, false}, {detect.get(), 4, false}, {detect.get(), 5, true},
                       {detect.get(), 45, true}, {detect.get(), 46, false}};
    for (const Case& c : cases) {
        // Check directly after setting, because both models are bound to the same monitors.
        c.model->setThresholdPercent(c.percent);
        EXPECT_EQ(c.model->checkRules(), c.passes) << c.percent;
    }
}

TEST_F(MissingVoltageTest, OnlyADetectionSwitchedToOneBringsFiveAndSevenPercent)
{
    for (const char* name : kMonitors)
        setNumber(std::string(name) + ".State.0", 1);
    meter(kClass7);
    auto model = detection();
    model->prepare(true);
    // A percentage that is no default of any variant, so that keeping it and replacing it can be
    // told apart.
    model->setThresholdPercent(30);

    setNumber("CFG01.ThresholdVoltageDetection.0", 2);
    model->applyCorrections();
    EXPECT_EQ(model->getThresholdPercent(), 30) << "2 keeps the percentages";

    setNumber("CFG01.ThresholdVoltageDetection.0", 1);
    model->applyCorrections();
    // Although 2 also counts as on, it is the value 1 that brings the starting pair of 5 and 7.
    EXPECT_EQ(model->getThresholdPercent(), 5);
    EXPECT_EQ(model->getClearPercent(), 7);

    // Switched off, the notification brings back the fixed percentages.
    setNumber("CFG01.ThresholdVoltageDetection.0", 0);
    // No applyCorrections call this time: the change of the flag alone must reach the model.
    EXPECT_EQ(model->getThresholdPercent(), 45);
    // The fixed pair is 45 and 50, not the two-point distance that setting a percentage of 45
    // gives.
    EXPECT_EQ(model->getClearPercent(), 50);
}

TEST_F(MissingVoltageTest, PrintsTheGroupAndItsMonitors)
{
    for (const char* name : kMonitors)
        setNumber(std::string(name) + ".State.0", 1);
    meter(kClass7);
    setText("IMC83.IdString.0", "C.51.1");
    const auto model = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage|IDSTRING=1");
    expectGolden(model->printText(), "missing_voltage.txt");
    const auto abt = make<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage|TYPE=ABT");
    expectGolden(abt->printText(), "missing_voltage_abt.txt");
    const auto current = make<MissingCurrentModel>(kMissing, "TITLE=Missing Current");
    expectGolden(current->printText(), "missing_current.txt");
}

// --- QJ current monitor

class CurrentMonitorQJTest : public MissingMonitorTest {
protected:
    // The type is appended as it stands, so a caller has to include the leading bar, as in
    // "|TYPE=UNBALANCED".
    std::unique_ptr<CurrentMonitorQJModel> qj(const char* type = "")
    {
        return make<CurrentMonitorQJModel>("IMC83!IMC84!IMC85!PRV01.PrimaryCurrent.0",
                                           (std::string("TITLE=Current Monitor") + type).c_str());
    }
};

TEST_F(CurrentMonitorQJTest, AFreshGroupGetsItsVariantsDefault)
{
    for (const char* name : kMonitors)
        setNumber(std::string(name) + ".State.0", 1);
    meter(kClass7);
    setNumber("PRV01.PrimaryCurrent.0", 100);

    auto over = qj();
    // Deliberately too early: before prepare has run, the defaults must not reach the monitors.
    over->writeDefaultValues(true);
    EXPECT_EQ(valueOf("IMC83.Threshold.0"), 0) << "nothing before the preparation";
    over->prepare(true);
    over->writeDefaultValues(true);
    EXPECT_EQ(over->getThresholdPercent(), 120);
    // This alarm is for a current that is too high, so the clear value lies below the threshold,
    // here by three points: 120 and 117.
    EXPECT_EQ(over->getClearPercent(), 117);
    EXPECT_EQ(valueOf("IMC83.Threshold.0"), 120);
    EXPECT_EQ(valueOf("IMC83.ClearThreshold.0"), 117);

    // Cleared so that the monitors look fresh to the unbalance variant, which keeps its percentage
    // in Threshold2 where the plain one uses Threshold.
    setNumber("IMC83.Threshold2.0", 0);
    auto unbalance = make<CurrentMonitorQJModel>("IMC83!IMC84!IMC85!PRV01.PrimaryCurrent.0",
                                                 "TITLE=Current Unbalance|TYPE=UNBALANCED");
    unbalance->prepare(true);
    unbalance->writeDefaultValues(true);
    EXPECT_EQ(unbalance->getThresholdPercent(), 30);
    EXPECT_EQ(unbalance->getClearPercent(), 27);
    EXPECT_EQ(valueOf("IMC84.Threshold2.0"), 30) << "the percentage as typed";

    unbalance->writeDefaultValues(false);
    EXPECT_EQ(unbalance->getThresholdPercent(), 0);
    EXPECT_EQ(textOf("IMC83.ControlSignal.0"), "NTU01");
}

TEST_F(CurrentMonitorQJTest, ChecksTheDelayAndTheUnbalancePercentage)
{
    for (const char* name : kMonitors)
        setNumber(std::string(name) + ".State.0", 1);
    meter(kClass7);
    setNumber("PRV01.PrimaryCurrent.0", 100);
    auto over = qj();
    auto unbalance = qj("|TYPE=UNBALANCED");
    struct Case {
        CurrentMonitorQJModel* model;
        const char* text;
        bool passes;
    } const cases[] = {
        {over.get(), "100|100|120|0", false},     {over.get(), "100|100|120|1", true},
        {over.get(), "100|100|120|3600", true},   {over.get(), "100|100|120|3601", false},
        {unbalance.get(), "100|100|4|10", false}, {unbalance.get(), "100|100|5|10", true},
        {unbalance.get(), "100|100|100|10", true}, {unbalance.get(), "100|100|101|10", false},
    };
    for (const Case& c : cases) {
        c.model->applyValueString(c.text);
        EXPECT_EQ(c.model->checkRules(), c.passes) << c.text;
    }
    // Printed in the state the cases above leave behind, so changing their order or adding one can
    // change the golden texts.
    expectGolden(over->printText(), "current_monitor_qj.txt");
    expectGolden(unbalance->printText(), "current_monitor_qj_unbalanced.txt");
}

} // namespace
