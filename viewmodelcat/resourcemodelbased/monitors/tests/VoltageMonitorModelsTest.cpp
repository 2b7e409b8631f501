/*
 * Checks two models that turn percentages of the nominal voltage into stored thresholds, one for a
 * group of six monitors with variants and dedicated logs, one for 24 monitors in four levels. The
 * tests set the meter identity, build and prepare a model, then apply a text or write defaults and
 * compare the thresholds in hundredths of a volt. They also cover the way back from thresholds to
 * percentages and the cases in which a model must leave the meter alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModelEx.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

const Identity kClassicB32 = classic({{2, 'M'}}, "B32");
const Identity kClassicB40N = classic({{2, 'M'}, {33, 'N'}}, "B40");
// Extended power quality: the dedicated logs are on the meter.
const Identity kClassicLogs = classic({{2, 'M'}, {29, 'H'}}, "B32");
const Identity kPairH03 = pair({{5, 'D'}}, "H03");

// The order carries the meaning: the first three are the overvoltage monitors, the last three the
// undervoltage monitors.
const char* const kSix[] = {"IMC04", "IMC05", "IMC06", "IMC07", "IMC08", "IMC09"};
const char* const kGroup = "IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!CFG01.NominalVoltage.0";
const char* const kGroupWithLogs =
    "IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!DEL01!DEL02!DEL03!DEL04!DEL05!DEL06!EVL01!CFG01.NominalVoltage.0";

class VoltageMonitorTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        setNumber("CFG01.NominalVoltage.0", 230);
        // Switched on: a monitor with a delay is on the meter.
        for (const char* name : kSix)
            setNumber(std::string(name) + ".ActivationDelay.0", 1);
    }
    // The model comes back already prepared, so writes made by the preparation have happened
    // before a test goes on. A type is added straight to the title and therefore has to begin with
    // a bar.
    std::unique_ptr<VoltageMonitorModel> group(const char* type = "", const char* references = kGroup)
    {
        auto model = make<VoltageMonitorModel>(references, (std::string("TITLE=Voltage Monitor") + type).c_str());
        model->prepare(true);
        return model;
    }
    // Both indexes are inclusive and refer to kSix.
    void expectMonitors(size_t first, size_t last, std::int64_t threshold, std::int64_t clear)
    {
        for (size_t i = first; i <= last; ++i) {
            const std::string n = kSix[i];
            EXPECT_EQ(valueOf(n + ".Threshold.0"), threshold) << n;
            EXPECT_EQ(valueOf(n + ".ClearThreshold.0"), clear) << n;
        }
    }
};

TEST_F(VoltageMonitorTest, TheTextBecomesOverAndUnderVoltageThresholds)
{
    meter(kClassicB32);
    const auto model = group();
    EXPECT_FALSE(model->isConfigurationPair());
    // The base is 230 V in hundredths, so one percent is 230.
    EXPECT_EQ(model->getThresholdBase(), 23000u);
    model->applyValueString("230|230|110|90|10|0");
    // 110 x 230 is 25300, and the clear threshold lies three points nearer to the nominal voltage,
    // 107 x 230 = 24610. On the lower side 90 % gives 20700 and 93 % gives 21390.
    expectMonitors(0, 2, 25300, 24610);
    expectMonitors(3, 5, 20700, 21390);
    for (const char* name : kSix) {
        EXPECT_EQ(valueOf(std::string(name) + ".ActivationDelay.0"), 10) << name;
        EXPECT_EQ(valueOf(std::string(name) + ".LogDestination.0"), 0) << name;
    }
    EXPECT_EQ(model->getValueString(), "230|230|110|90|10|0");

    // Read back from edited thresholds.
    setNumber("IMC04.Threshold.0", 26450);
    // Both start at values that differ from the expected ones, so the call has to fill them. 26450
    // / 230 is 115, although only the first overvoltage monitor was edited.
    int over = 110;
    int under = 0;
    EXPECT_TRUE(model->readPercentages(over, under));
    EXPECT_EQ(over, 115);
    EXPECT_EQ(under, 90);
}

TEST_F(VoltageMonitorTest, FewerThanSixMonitorsTakeThePercentagesButWriteNothing)
{
    meter(kClassicB32);
    // IMC09 is left out, so the group has five monitors.
    const auto model = group("", "IMC04!IMC05!IMC06!IMC07!IMC08!CFG01.NominalVoltage.0");
    model->applyValueString("230|230|110|90|10|0");
    EXPECT_EQ(model->getOver(), 110);
    EXPECT_EQ(valueOf("IMC04.Threshold.0"), 0);
    // Still the 1 from the fixture: the delay is held back together with the thresholds.
    EXPECT_EQ(valueOf("IMC04.ActivationDelay.0"), 1);
}

TEST_F(VoltageMonitorTest, TheVariantsWriteTheirOwnThresholds)
{
    meter(kClassicB32);
    // UNBALANCED: one plain percentage in every monitor; read back as such
    // and from the 16.16 form.
    const auto unbalanced = group("|TYPE=UNBALANCED");
    unbalanced->writeThresholds(5, 5);
    // The percentage itself is stored, not a voltage, and the clear value lies three above it.
    expectMonitors(0, 5, 5, 8);
    int over = 0;
    int under = 0;
    EXPECT_TRUE(unbalanced->readPercentages(over, under));
    EXPECT_EQ(over, 5);
    // 7 in the 16.16 form, which has to be told apart from a plain 7.
    setNumber("IMC04.Threshold.0", 7 * 65536);
    EXPECT_TRUE(unbalanced->readPercentages(over, under));
    EXPECT_EQ(under, 7);

    // ABT: 16.16 hundreds of volts, 103 % and 97 %.
    const auto abt = group("|TYPE=ABT");
    EXPECT_EQ(valueOf("IMC04.Threshold.0") > 65536, true);
    const double nominal = abt->getDDHelper()->ratings().getNominalVoltage();
    // No text was applied, so the preparation alone has written this. With a nominal voltage of
    // 230, 103 % is 236.9 V or 2.369 hundreds, times 65536 about 155254.8, and adding 0.5 before
    // cutting gives 155255.
    EXPECT_EQ(valueOf("IMC04.Threshold.0"),
              static_cast<std::int64_t>(static_cast<float>(103 * nominal / 100) / 100.0 * 65536 + 0.5));

    // LINE_TO_LINE: the line voltage is the nominal voltage.
    const auto line = group("|TYPE=LINE_TO_LINE");
    EXPECT_EQ(line->getNominalVoltage(), line->getDDHelper()->ratings().getLineVoltage());
}

TEST_F(VoltageMonitorTest, AFreshUnbalancedPairGroupEndsAtItsDefault)
{
    meter(kPairH03);
    const auto model = group("|TYPE=UNBALANCED", "IMC11!IMC12!IMC13!CFG01.NominalVoltage.0");
    EXPECT_TRUE(model->isConfigurationPair());
    // The group was prepared when it was built, so the threshold is zeroed afterwards to make it
    // look fresh again.
    setNumber("IMC11.Threshold.0", 0);
    model->writeDefaultValues(true);
    EXPECT_EQ(model->getOver(), VoltageMonitorModel::kUnbalancedDefault);
    EXPECT_EQ(model->getUnder(), VoltageMonitorModel::kUnbalancedDefault);
}

TEST_F(VoltageMonitorTest, TheDedicatedLogsCaptureOnlyWhileTheirMonitorLogs)
{
    meter(kClassicLogs);
    // These entries are expected again at the end of the dedicated list.
    setEntries("EVL01", {"CLK01-2", "EVT01-2"});
    const auto model = group("", kGroupWithLogs);
    // Attached after the group is built, so only the writes caused by the applied texts are
    // counted.
    NotificationCounter counter;
    listOf("DEL01")->attach(&counter, nullptr);
    model->applyValueString("230|230|110|90|10|1");
    EXPECT_EQ(counter.count > 0, true);
    // Searching backwards from position 0 tests whether the list begins with this text. CLK01-2
    // appears twice because the entries of EVL01 follow the log's own ones unfiltered.
    EXPECT_EQ(entriesOf("DEL01").rfind("CLK01-2,DEL01-29,DEL01-30,CLK01-2,EVT01-2", 0), 0u) << entriesOf("DEL01");
    const int once = counter.count;
    model->applyValueString("230|230|110|90|10|1");
    EXPECT_EQ(counter.count, once) << "an equal list is not written again";

    // Turning logging off takes the captured values out of the list again.
    model->applyValueString("230|230|110|90|10|0");
    EXPECT_EQ(entriesOf("DEL01").find("DEL01-29"), std::string::npos);
    listOf("DEL01")->detach(&counter);

    // Fewer logs than monitors: only the pairs there are.
    const auto few = group("", "IMC04!IMC05!IMC06!IMC07!IMC08!IMC09!DEL01!EVL01!CFG01.NominalVoltage.0");
    few->applyValueString("230|230|110|90|10|1");
    // DEL01 is paired with the first monitor and filled again. DEL02 still has the short list left
    // by the previous text with logging off.
    EXPECT_NE(entriesOf("DEL01").find("DEL01-29"), std::string::npos);
    EXPECT_EQ(entriesOf("DEL02"), "CLK01-2") << "without its log in the group the list is left alone";
}

TEST_F(VoltageMonitorTest, PrintsTheGroup)
{
    meter(kClassicB32);
    setText("IMC04.IdString.0", "C.52.1");
    const auto model = group("|IDSTRING=1");
    model->applyValueString("230|230|110|90|10|0");
    expectGolden(model->printText(), "voltage_monitor.txt");
}

// --- the extended group

const char* const kTwentyFour[] = {"IMC10", "IMC11", "IMC12", "IMC13", "IMC14", "IMC15", "IMC18", "IMC19",
                                   "IMC21", "IMC22", "IMC23", "IMC40", "IMC41", "IMC42", "IMC43", "IMC44",
                                   "IMC45", "IMC46", "IMC47", "IMC48", "IMC49", "IMC50", "IMC51", "IMC52"};

class VoltageMonitorExTest : public MonitorModelTest {
protected:
    void SetUp() override
    {
        MonitorModelTest::SetUp();
        setNumber("CFG01.NominalVoltage.0", 230);
        for (const char* name : kTwentyFour)
            m_references += std::string(name) + "!";
        m_references += "CFG01.NominalVoltage.0";
    }
    // Unlike the group of six, this model is returned unprepared, so the tests call prepare
    // themselves.
    std::unique_ptr<VoltageMonitorModelEx> group()
    {
        return make<VoltageMonitorModelEx>(m_references.c_str(), "TITLE=Voltage Monitor|IDSTRING=1");
    }
    std::int64_t threshold(int i) { return valueOf(std::string(kTwentyFour[i]) + ".Threshold.0"); }
    std::int64_t clear(int i) { return valueOf(std::string(kTwentyFour[i]) + ".ClearThreshold.0"); }
    std::string m_references;
};

TEST_F(VoltageMonitorExTest, FreshDefaultsFillAllFourLevels)
{
    meter(kClassicB40N);
    const auto model = group();
    ASSERT_EQ(model->getGroup().monitors.size(), 24u);
    model->prepare(true);
    model->writeDefaultValues(true);
    // A level covers three monitors from its first index, and the eight rows together cover all
    // 24. Each percentage has two rows with threshold and clear threshold swapped: 110 and 107 %,
    // 90 and 93 %, 80 and 83 %, 70 and 73 % of 230 V. The partner of the overvoltage row stands at
    // the very end, at index 21.
    struct Level {
        int first;
        std::int64_t threshold;
        std::int64_t clear;
    } const levels[] = {
        {0, 25300, 24610}, {21, 24610, 25300}, {3, 20700, 21390}, {6, 21390, 20700},
        {9, 18400, 19090}, {12, 19090, 18400}, {15, 16100, 16790}, {18, 16790, 16100},
    };
    for (const Level& level : levels)
        for (int i = level.first; i < level.first + 3; ++i) {
            EXPECT_EQ(threshold(i), level.threshold) << i;
            EXPECT_EQ(clear(i), level.clear) << i;
        }
    EXPECT_EQ(model->getValueString(), "230|10|0|110.0|90.0|80.0|70.0");
    expectGolden(model->printText(), "voltage_monitor_ex.txt");
}

TEST_F(VoltageMonitorExTest, IgnoresNotificationsBeforeB33AndWhileItWrites)
{
    meter(kClassicB40N);
    const auto model = group();
    model->prepare(true);
    // Gives the model the percentages from which it rewrites the thresholds below.
    model->writeDefaultValues(true);
    EXPECT_EQ(model->getPercentages().over, 110.0f);

    // A new nominal voltage rewrites the thresholds from the percentages.
    setNumber("CFG01.NominalVoltage.0", 240);
    // 110 % of 240 V is 264 V, stored as 26400.
    EXPECT_EQ(threshold(0), 26400);

    // Before B33 nothing is followed.
    meter(classic({{2, 'M'}}, "B32"));
    // Following this change would give 25300, so an unchanged 26400 shows that the notification
    // was ignored.
    setNumber("CFG01.NominalVoltage.0", 230);
    EXPECT_EQ(threshold(0), 26400);
}

} // namespace
