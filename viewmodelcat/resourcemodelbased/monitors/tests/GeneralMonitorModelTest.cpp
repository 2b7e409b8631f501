/*
 * Exercises GeneralMonitorModel against a catalogue meter, from the TYPE keyword that selects its
 * kind to the values it writes into the monitor and log objects. Most tests put raw numbers into
 * the parts, build a model, push a bar-separated value text or the defaults through it and read
 * the parts back. The parts are shared state: what a test writes before building or preparing a
 * model is that model's input, and later models in the same test see what earlier ones left.
 * Static helpers of the model are checked with tables of cases, and printed output with golden
 * files.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using GM = GeneralMonitorModel;

// Demand, power-quality and tamper monitoring: the logs DEL10, DEL14 and
// DEL15 are supported.
const Identity kMeter = familyPQR({{10, 'M'}, {23, 'V'}, {24, 'T'}}, "P05");

// Gives the tests a 230 V meter on which the two monitors and three logs have state 1 and the
// DEL10 log is switched on. Tests that need another situation overwrite single parts afterwards.
class GeneralMonitorTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        meter(kMeter);
        setNumber("CFG01.NominalVoltage.0", 230);
        for (const char* name : {"GMM01", "GMM02", "DEL10", "DEL14", "DEL15"})
            setNumber(std::string(name) + ".State.0", 1);
        setNumber("DEL10.LogEnabled.0", 1);
    }
    // Appends the type to the specification text and hands a new model to the caller. The object
    // list is separated by "!"; the default suits the kinds that log to DEL10, while the
    // phase-loss logs and their own monitors have to be passed explicitly.
    std::unique_ptr<GM> monitor(const char* type, const char* objects = "GMM01!GMM02!DEL10")
    {
        return make<GM>(objects, (std::string("TITLE=General Monitor|TYPE=") + type).c_str());
    }
};

TEST_F(GeneralMonitorTest, TheKindIsTheFirstTableKeywordAmongTheTypeItems)
{
    // OVERVOLTAGE,DC_FIELD yields DcField, so the order of the model's table decides and not the
    // order in the text. Unknown items such as SNAPSHOT are skipped, case is ignored, and
    // PHASE_LOSSES_SIMPLE must not be taken for its prefix PHASE_LOSSES. CLASSIC alone selects no
    // kind.
    const struct {
        const char* type;
        int kind;
    } cases[] = {{"SNAPSHOT,undervoltage", GM::Undervoltage},
                 {"OVERVOLTAGE,DC_FIELD", GM::DcField},
                 {"PHASE_LOSSES_SIMPLE", GM::PhaseLossesSimple},
                 {"phase_losses", GM::PhaseLosses},
                 {"HIGH_MAX", GM::HighestMaxDemand},
                 {"TERMINAL_COVER,CLASSIC", GM::TerminalCover},
                 {"CLASSIC", GM::KindNone},
                 {"", GM::KindNone}};
    for (const auto& c : cases)
        EXPECT_EQ(GM::kindOfType(c.type), c.kind) << c.type;
}

TEST_F(GeneralMonitorTest, TheEditorsFindEveryRangeAtItsPublishedIndex)
{
    const auto model = monitor("WRONG_PWD");
    EXPECT_EQ(model->viewTypeCode(), 364);
    EXPECT_TRUE(model->isAvailable());
    // The indexes are a contract with the editors: a range that moves to another index would show
    // up here as a wrong text.
    const struct {
        int index;
        const char* text;
    } ranges[] = {{GM::kUvThresholdRange, "INT=40;100"},      {GM::kUvBatteryCurrentRange, "INT=250;5000"},
                  {GM::kUvDelayRange, "INT=10;1000"},         {GM::kReservedRange4, "INT=200;1000"},
                  {GM::kReservedRange5, "INT=2;1000"},        {GM::kFlowDelayRange, "INT=10;1000"},
                  {GM::kUnbalancePercentRange, "INT=20;100"}, {GM::kUnbalanceDelayRange, "INT=10;1000"},
                  {GM::kReservedRange11, "INT=0;24"},         {GM::kNeutralDelayRange, "INT=10;1000"},
                  {GM::kOvervoltageRange, "INT=100;130"},     {GM::kOvervoltageDelayRange, "INT=2;1000"},
                  {GM::kUndervoltageRange, "INT=40;100"},     {GM::kUndervoltageDelayRange, "INT=2;1000"},
                  {GM::kSequenceDelayRange, "INT=10;1000"},   {GM::kOvercurrentDelayRange, "INT=10;1000"},
                  {GM::kUndercurrentDelayRange, "INT=10;1000"}, {GM::kWindowRange, "INT=0;4"},
                  {GM::kPhaseLossRange, "INT=20;50"}};
    for (const auto& r : ranges) {
        // A missing range has to stop the test here, because the next line dereferences the
        // pointer.
        ASSERT_NE(model->getRangeSpec(r.index), nullptr) << r.index;
        EXPECT_EQ(model->getRangeSpec(r.index)->toSpecText(), r.text) << r.index;
    }
    // For the current ranges only the kind is compared, not the limits.
    for (int index : {GM::kUvNormalCurrentRange, GM::kFlowCurrentRange, GM::kUnbalanceCurrentRange,
                      GM::kNeutralCurrentRange, GM::kOvercurrentRange, GM::kUndercurrentRange})
        EXPECT_EQ(model->getRangeSpec(index)->getKindText(), "REAL") << index;
    // The first index past the table gives null rather than a range.
    EXPECT_EQ(model->getRangeSpec(GM::kRangeCount), nullptr);

    // The extra 'F' at position 2 makes the meter three-wire, which lowers the phase-loss range
    // from 20;50 to 10;30. The assertion confirms that precondition before a new model is built
    // for the changed meter.
    meter(familyPQR({{2, 'F'}, {10, 'M'}, {23, 'V'}, {24, 'T'}}, "P05"));
    ASSERT_TRUE(dd->getHelper()->network().isThreeWire());
    EXPECT_EQ(monitor("WRONG_PWD")->getRangeSpec(GM::kPhaseLossRange)->toSpecText(), "INT=10;30");
}

TEST_F(GeneralMonitorTest, OvervoltageThresholdsAndTheirPercentage)
{
    setNumber("GMM01.Threshold.0", 2530);
    const auto model = monitor("SNAPSHOT,OVERVOLTAGE");
    model->prepare(true);
    // Thresholds here count in tenths of the nominal voltage's unit: 2530 * 100 / (230 * 10) = 110
    // percent. The value text below gives 2760, hence 120.
    EXPECT_EQ(valueOf("DEL10.Num.0.0"), 110);
    model->applyValueString("2760|30|0|1");
    EXPECT_EQ(valueOf("DEL10.Num.0.0"), 120);
    // The threshold of the text reaches the second monitor object too, not just GMM01.
    EXPECT_EQ(valueOf("GMM02.Threshold.0"), 2760);
    EXPECT_EQ(model->getValueString(), "2760|30|0|1");

    // Without a nominal voltage nothing is converted.
    setNumber("CFG01.NominalVoltage.0", 0);
    setNumber("PRV01.PrimaryVoltage.0", 0);
    model->applyValueString("2300|30|0|1");
    model->prepare(true);
    // The 120 is left over from 2760. With a nominal voltage of 230, the 2300 would have become
    // 100; the threshold itself is still written.
    EXPECT_EQ(valueOf("DEL10.Num.0.0"), 120);
    EXPECT_EQ(valueOf("GMM01.Threshold.0"), 2300);
}

TEST_F(GeneralMonitorTest, TheOvervoltageDefaults)
{
    const auto model = monitor("OVERVOLTAGE");
    // Switched off first, so that the 1 expected below can only come from writing the defaults.
    setNumber("DEL10.LogEnabled.0", 0);
    model->writeDefaultValues(true);
    // The default is 120 percent of 230, in tenths: 230 * 10 * 120 / 100 = 2760.
    EXPECT_EQ(valueOf("GMM01.Threshold.0"), 2760);
    EXPECT_EQ(valueOf("GMM01.ActivationDelay.0"), 10);
    EXPECT_EQ(valueOf("DEL10.Num.0.0"), 120);
    EXPECT_EQ(valueOf("DEL10.LogEnabled.0"), 1);
    model->writeDefaultValues(false);
    EXPECT_EQ(valueOf("GMM01.Threshold.0"), 0);
    EXPECT_EQ(valueOf("GMM01.ActivationDelay.0"), 0);
    // Switching off clears threshold and delay but leaves the percentage in the log object as it
    // was.
    EXPECT_EQ(valueOf("DEL10.Num.0.0"), 120);
}

TEST_F(GeneralMonitorTest, TheUndervoltageWithCurrentPercentage)
{
    const auto model = monitor("UV_CURRENT");
    // This kind has a fifth field, which lands in Threshold3. Its voltage is not in tenths: 172 *
    // 100 / 230 = 74.78, rounded to 75.
    model->applyValueString("172|10|163840|1|655360");
    EXPECT_EQ(valueOf("DEL10.Num.0.0"), 75);
    EXPECT_EQ(valueOf("GMM01.Threshold3.0"), 655360);
    EXPECT_EQ(model->getValueString(), "172|10|163840|1|655360");
}

TEST_F(GeneralMonitorTest, ThePhaseLossDefaultFollowsTheNominalVoltageLimits)
{
    // Both limits and the flag matter. 120/240 and 220/240 share the upper limit, yet give 16 and
    // 50 with the flag set; 58/69 changes from 20 to 16 when the flag is cleared.
    const struct {
        int lower;
        int upper;
        bool p04;
        const char* threshold;
    } cases[] = {{58, 69, true, "20"},   {58, 69, false, "16"},  {100, 120, true, "20"}, {100, 120, false, "28"},
                 {120, 240, true, "16"}, {120, 240, false, "16"}, {220, 240, true, "50"}};
    for (const auto& c : cases)
        EXPECT_EQ(GM::phaseLossDefault(c.lower, c.upper, c.p04), c.threshold) << c.lower << "/" << c.upper;
}

TEST_F(GeneralMonitorTest, TheMonitoredValueGivesItsUnit)
{
    // The mapping is a lookup, not an offset: 2 gives 29 and 3 gives 28. Values outside 1 to 3
    // fall back to 255.
    const struct {
        std::int64_t processing;
        int unit;
    } cases[] = {{1, 27}, {2, 29}, {3, 28}, {0, 255}, {7, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(GM::unitOfProcessing(c.processing), c.unit) << c.processing;

    // Set before the text is applied, since the unit written with CAD01-3 follows from it: 2 gives
    // 29. The delay of this kind goes into DEL10 itself.
    setNumber("MQT01.Processing.0", 2);
    const auto model = monitor("HIGH_MAX");
    model->applyValueString("0|3|0|1|CAD01-3");
    EXPECT_EQ(textOf("DEL10.MonitoredValue.0"), "CAD01-3");
    EXPECT_EQ(valueOf("DEL10.ActivationDelay.0"), 3);
    EXPECT_EQ(valueOf("DEL10.MonitoredValueUnit.0"), 29);
    EXPECT_EQ(model->getValueString(), "0|3|0|1|CAD01-3");
}

TEST_F(GeneralMonitorTest, AnEmptyMonitoredValueRoundTripsByPosition)
{
    const auto model = monitor("HIGH_MAX");
    model->applyValueString("0|2|0|1|");
    // The closing bar must survive, because fields are found by position and the fifth one is
    // merely empty.
    EXPECT_EQ(model->getValueString(), "0|2|0|1|");
}

TEST_F(GeneralMonitorTest, TheChecksOfTheThresholdKinds)
{
    // Voltages are judged by percentage: 1840 is 80 and passes the range 40;100, while 460 is 20
    // and fails. The other failures come from the delay, 1 below the minimum of 2 and 5 below the
    // minimum of 10. WRONG_PWD accepts a delay of 0.
    const struct {
        const char* type;
        const char* text;
        bool passes;
    } cases[] = {{"OVERVOLTAGE", "2760|30|0|1", true},   {"OVERVOLTAGE", "2760|1|0|1", false},
                 {"UNDERVOLTAGE", "1840|10|0|1", true},  {"UNDERVOLTAGE", "460|10|0|1", false},
                 {"PHASE_SEQUENCE", "1|10|0|1", true},   {"PHASE_SEQUENCE", "1|5|0|1", false},
                 {"WRONG_PWD", "0|0|0|1", true}};
    for (const auto& c : cases) {
        const auto model = monitor(c.type);
        model->applyValueString(c.text);
        EXPECT_EQ(model->checkRules(), c.passes) << c.type << " " << c.text;
    }
    // This kind passes with zeros above, so the failure below can come only from the flag.
    const auto model = monitor("WRONG_PWD");
    model->setEditorValid(false);
    EXPECT_FALSE(model->checkRules()) << "the editor's report counts";
}

TEST_F(GeneralMonitorTest, ThePrintTexts)
{
    setNumber("GMM01.Threshold.0", 2530);
    setNumber("GMM01.ActivationDelay.0", 30);
    setNumber("GMM01.LogDestination.0", 1);
    expectGolden(monitor("OVERVOLTAGE")->printText(), "general_monitor_overvoltage.txt");
    setText("DEL10.MonitoredValue.0", "CAD01-3");
    setNumber("DEL10.ActivationDelay.0", 0);
    expectGolden(monitor("HIGH_MAX")->printText(), "general_monitor_highest_max.txt");

    setNumber("DEL10.LogEnabled.0", 0);
    EXPECT_EQ(monitor("OVERVOLTAGE")->printText(), "") << "a group that is switched off prints nothing";
}

TEST_F(GeneralMonitorTest, ThePhaseLossLogsGetTheirCaptureListsOnce)
{
    meter(familyPQR({{10, 'M'}, {23, 'V'}, {24, 'T'}}, "B40"));
    for (const char* name : {"IMC04", "IMC06"}) {
        setNumber(std::string(name) + ".ActivationDelay.0", 1);
        setNumber(std::string(name) + ".LogDestination.0", 1);
    }
    const auto model = monitor("PHASE_LOSSES_SIMPLE", "IMC04!IMC06!DEL14!DEL15!EVL01");
    std::string first;
    // The lists are compared and their notifications counted, because a rewrite with equal content
    // would not show in the text.
    const int written = notificationsDuring({listOf("DEL14"), listOf("DEL15")}, [&] {
        model->applyValueString("0|0|0|1");
        first = entriesOf("DEL14");
        model->applyValueString("0|0|0|1");
    });
    EXPECT_EQ(entriesOf("DEL14"), first);
    EXPECT_NE(first.find("DEL14-29,DEL14-30"), std::string::npos) << first;
    // Proves that the counter really sees writes to these lists; without it the zero below would
    // mean little.
    EXPECT_GT(written, 0);
    const int again = notificationsDuring({listOf("DEL14"), listOf("DEL15")}, [&] { model->applyValueString("0|0|0|1"); });
    EXPECT_EQ(again, 0) << "an equal list is not written again";

    // The last field switches the group, and with 0 both logs become unavailable.
    model->applyValueString("0|0|0|0");
    EXPECT_FALSE(dd->getHelper()->objects().isObjectAvailable("DEL14"));
    EXPECT_FALSE(dd->getHelper()->objects().isObjectAvailable("DEL15"));
}

TEST_F(GeneralMonitorTest, AClassicGroupRegistersInTheEventLog)
{
    for (const char* type : {"ERG_FLOW,CLASSIC", "ERG_FLOW"}) {
        // Reset in each round, otherwise the second type could pass on values the first one wrote.
        setNumber("DEL10.LogEnabled.0", 0);
        setNumber("DEL10.LogDestination.0", 0);
        setNumber("GMM01.LogDestination.0", 0);
        setNumber("GMM01.Threshold.0", 655360000); // the switched-off threshold
        setNumber("GMM01.ActivationDelay.0", 0);
        monitor(type)->writeDefaultValues(true);
        // Without CLASSIC both destinations become 1; with it they stay 0. Threshold and delay get
        // the same defaults either way.
        const int expected = std::string(type) == "ERG_FLOW" ? 1 : 0;
        EXPECT_EQ(valueOf("DEL10.LogDestination.0"), expected) << type;
        EXPECT_EQ(valueOf("GMM01.LogDestination.0"), expected) << type;
        EXPECT_EQ(valueOf("GMM01.Threshold.0"), 163840) << type;
        EXPECT_EQ(valueOf("GMM01.ActivationDelay.0"), 10) << type;
    }
}

TEST_F(GeneralMonitorTest, APhaseLossThresholdOutsideItsDefaultIsRewrittenOnPreparation)
{
    setNumber("GMM01.Threshold.0", 33);
    setNumber("GMM02.Threshold.0", 33);
    const auto model = monitor("PHASE_LOSSES");
    const CString expected = model->getPhaseLossDefaultThreshold();
    EXPECT_TRUE(model->checkRules()) << "the check answers the editor's report";
    model->prepare(true);
    // Preparation narrows the range to the single default value, so minimum and maximum are equal,
    // and replaces the 33 in both monitors.
    EXPECT_EQ(model->getRangeSpec(GM::kPhaseLossRange)->toSpecText(), "INT=" + expected + ";" + expected);
    EXPECT_EQ(std::to_string(valueOf("GMM01.Threshold.0")), expected.GetString());
    EXPECT_EQ(std::to_string(valueOf("GMM02.Threshold.0")), expected.GetString());
    EXPECT_EQ(valueOf("GMM02.ActivationDelay.0"), 2);
}

} // namespace
