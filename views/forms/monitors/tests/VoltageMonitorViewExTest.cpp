/*
 * Exercises the voltage form with one overvoltage and three undervoltage thresholds plus six event
 * counters. The fixture selects a four-wire meter with extended power quality and primary values;
 * some tests then switch the meter to see columns, counters or the log field disappear. A form
 * takes its layout from the meter present when it is opened, so the switch comes before the new
 * form, even where the model is reused. Values travel as one bar-separated text, which the form
 * takes apart, judges and composes again without correcting it.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModelEx.h"
#include "views/forms/monitors/VoltageMonitorViewEx.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

// The counters 1 to 6 that the catalogue has (it lacks IMC03), then the
// nominal voltage.
constexpr const char* kGroup = "IMC01!IMC02!IMC04!IMC05!IMC06!IMC10!CFG01.NominalVoltage.0";
// The fields are nominal voltage, delay, index of the log destination, overvoltage and the three
// undervoltages. Threshold i of the form is therefore field 3 + i: threshold 1 is field 4.
constexpr const char* kDefaults = "230|10|0|110.0|90.0|80.0|70.0";

// Tests open their forms on the full meter unless they call for another one, so a test of a
// missing feature has to replace the meter itself.
class VoltageMonitorViewExTest : public ScriptedFormTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the meter is built on it.
        ScriptedFormTest::SetUp();
        // Four-wire, extended power quality, primary values.
        meter(classic({{2, 'M'}, {29, 'H'}, {32, 'P'}}, "B40"));
    }
    std::unique_ptr<ScriptedModel<VoltageMonitorModelEx>> group(const char* text = kDefaults)
    {
        return scripted<VoltageMonitorModelEx>(kGroup, "TITLE=Voltage Monitor|IDSTRING=1", text);
    }
    // Returns its own copy of the text, because the field it is read from is gone once the
    // statement ends.
    static std::string sentField(const ScriptedModel<VoltageMonitorModelEx>& m, size_t i)
    {
        return valueText::field(m.lastSent(), i).GetString();
    }
    // Vertical position of a counter, by which the tests measure the spacing of the rows.
    static int counterTop(VoltageMonitorViewEx& v, size_t i) { return v.getCounter(i).getRect().top; }
};

// A threshold typed on the half percents within its range is taken; any
// other is refused beside its list, never moved onto a step: the list
// shows the threshold held, which the form sends.
TEST_F(VoltageMonitorViewExTest, AThresholdOffTheHalfPercentsIsRefusedBesideItsList)
{
    auto m = group();
    auto v = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    // The cases run in order on one form, so a refused entry shows what the case before it left:
    // 92.5 stays through four refusals until 92 is taken and written as 92.0.
    struct Case {
        const char* typed;
        const char* shown;
        const char* sent;
        const char* note;
    } const cases[] = {
        {"92.5", "92.5", "92.5", ""},
        {"92.3", "92.5", "92.5", "\"92.3\" is not taken: enter a number from 1 to 100 in steps of 0.5."},
        {"92.25", "92.5", "92.5", "\"92.25\" is not taken: enter a number from 1 to 100 in steps of 0.5."},
        {"abc", "92.5", "92.5", "\"abc\" is not taken: enter a number from 1 to 100."},
        {"101", "92.5", "92.5", "\"101\" is not taken: enter a number from 1 to 100."},
        {"92", "92.0", "92.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeIntoBox(v->getThreshold(1), c.typed);
        EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kRows[1].list), c.shown);
        // Field 4 is the first undervoltage, the threshold typed into.
        EXPECT_EQ(field(v->getValueString(), 4), c.sent);
        EXPECT_EQ(noteBeside(v->getThreshold(1)), c.note);
    }
    // What was last sent is the last accepted entry in the form's own notation, with one decimal
    // place.
    EXPECT_EQ(sentField(*m, 4), "92.0");
}

// Each threshold is shown on the secondary side and, where the meter has primary values, on the
// primary side too. With 230 volts and a ratio of 2, 110 percent gives 253.00 and 506.00.
TEST_F(VoltageMonitorViewExTest, ThresholdsShowInVoltsOnBothSides)
{
    // The raw ratio carries a factor of 65536, so this is a ratio of 2.
    number("PRV01.VoltageRatio.0")->setValue64(2 * 65536);
    auto m = group();
    auto v = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kNominalId), "230");
    EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kNominalPrimaryId), "460.00");
    EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kRows[0].secondary), "253.00");
    EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kRows[0].primary), "506.00");
    // The last row is the third undervoltage: 70 percent of 230 is 161.00.
    EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kRows[3].secondary), "161.00");
    EXPECT_TRUE(visible(*v, VoltageMonitorViewEx::kPrimaryHeadId));
    EXPECT_EQ(v->getValueString(), kDefaults);

    v->enableControls(true);
    pickText(v->getThreshold(0), "120.0");
    // Picking sends the whole value at once. Field 3 is the overvoltage, and 120 percent of 230 is
    // 276.00.
    EXPECT_EQ(sentField(*m, 3), "120.0");
    EXPECT_EQ(shownIn(*v, VoltageMonitorViewEx::kRows[0].secondary), "276.00");

    // Without the primary value option the second form drops the primary head, the nominal primary
    // value and the primary cell of each row, while the secondary cells stay.
    meter(classic({{2, 'M'}}, "B40"));
    auto secondary = group();
    auto s = form<VoltageMonitorViewEx>(*secondary);
    ASSERT_TRUE(s);
    EXPECT_FALSE(visible(*s, VoltageMonitorViewEx::kPrimaryHeadId));
    EXPECT_FALSE(visible(*s, VoltageMonitorViewEx::kNominalPrimaryId));
    for (const VoltageMonitorViewEx::Row& r : VoltageMonitorViewEx::kRows) {
        EXPECT_TRUE(visible(*s, r.secondary));
        EXPECT_FALSE(visible(*s, r.primary));
    }
}

// Two undervoltages out of order are both marked, since either could be the wrong one, and equal
// values count as out of order. With 90, 95 and 70, the first two are marked and the third is not.
TEST_F(VoltageMonitorViewExTest, UndervoltagesMustDescendAndAreWrittenAnyway)
{
    struct Case {
        const char* text;
        // One digit per input, where 1 means valid. In the last row 75 is below 80 and still
        // marked, so order is not the only rule a threshold has to meet.
        const char* valid; // delay, over, under 1, 2, 3
    } const cases[] = {
        {kDefaults, "11111"},
        {"230|10|0|110.0|80.0|80.0|40.0", "11001"},
        {"230|10|0|110.0|90.0|80.0|80.0", "11100"},
        {"230|10|0|99.0|90.0|95.0|70.0", "10001"},
        {"230|1|0|110.0|90.0|80.0|75.0", "01110"},
    };
    auto m = group();
    auto v = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same form takes all the texts, so marks from one case must be cleared when the next
        // value arrives.
        v->setValueString(c.text);
        std::string valid(1, v->getDelay().isValid() ? '1' : '0');
        for (size_t i = 0; i < 4; ++i)
            valid += v->getThreshold(i).isValid() ? '1' : '0';
        EXPECT_EQ(valid, c.valid);
        // The overall verdict is true just where no input is marked.
        EXPECT_EQ(v->validateThresholds(), std::string(c.valid) == "11111");
        // Marked values are still composed as they came, in the same notation, so viewing a
        // doubtful setting does not change it.
        EXPECT_EQ(v->getValueString(), c.text);
    }
}

// Counters 1 and 4 belong to the second phase. On a meter without it they vanish and the rows
// below move up, so the positions no longer follow the counter numbers.
TEST_F(VoltageMonitorViewExTest, CountersCloseUpWithoutTheSecondPhase)
{
    auto m = group();
    auto four = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(four);
    // The row pitch, measured on the full layout and reused to check the reduced one.
    const int v = counterTop(*four, 1) - counterTop(*four, 0);
    ASSERT_GT(v, 0);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(counterTop(*four, i), counterTop(*four, 0) + static_cast<int>(i) * v) << i;
    const std::vector<CString> names = valueText::split(m->getMonitorNameList(), ',');
    ASSERT_GE(names.size(), 3u) << m->getMonitorNameList().GetString();
    for (size_t i = 0; i < names.size(); ++i) {
        // Stops the test before the next line would follow a null object.
        ASSERT_NE(four->getCounter(i).getObject(), nullptr) << i;
        EXPECT_EQ(four->getCounter(i).getObject()->getName(), names[i]) << "bound in the model's order";
    }
    const int fourHeight = four->getContentDialog()->getClientRect().height();

    // The same model now gets a second form, on a meter without the four-wire option, while the
    // first form is still open.
    meter(classic({{29, 'H'}}, "B40"));
    auto three = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(three);
    EXPECT_FALSE(three->getCounter(1).isVisible());
    EXPECT_FALSE(three->getCounter(4).isVisible());
    EXPECT_EQ(three->getCounter(1).getObject(), nullptr) << "the L2 counters are not bound";
    const int top = counterTop(*three, 0);
    // Counters 0, 2, 3 and 5 now fill rows 0 to 3, one pitch apart and with no gap.
    EXPECT_EQ(counterTop(*three, 2), top + v);
    EXPECT_EQ(counterTop(*three, 3), top + 2 * v);
    EXPECT_EQ(counterTop(*three, 5), top + 3 * v);
    // The content shrinks with the rows and ends 10 units below the last counter.
    EXPECT_EQ(three->getContentDialog()->getClientRect().height(), three->getCounter(5).getRect().bottom + 10);
    EXPECT_LT(three->getContentDialog()->getClientRect().height(), fourHeight);
}

// The log index is field 2 of the value, here 1. Hiding or locking its box must not lose that
// index when the value is composed.
TEST_F(VoltageMonitorViewExTest, TheLogDestinationIsShownOnlyWithExtendedPowerQualityAndNeverEditable)
{
    auto m = group("230|10|1|110.0|90.0|80.0|70.0");
    auto v = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(visible(*v, VoltageMonitorViewEx::kLogId));
    EXPECT_EQ(offered(v->getLog()), "Event Log") << "from B33 only the event log";
    EXPECT_FALSE(v->getLog().isEnabled());

    // This meter lacks the extended power quality option, so both the box and its label go.
    meter(classic({{2, 'M'}}, "B40"));
    auto plain = group("230|10|1|110.0|90.0|80.0|70.0");
    auto p = form<VoltageMonitorViewEx>(*plain);
    ASSERT_TRUE(p);
    EXPECT_FALSE(visible(*p, VoltageMonitorViewEx::kLogId));
    EXPECT_FALSE(visible(*p, VoltageMonitorViewEx::kLogLabelId));
    EXPECT_EQ(valueText::field(p->getValueString(), 2), "1") << "the index goes back all the same";
}

TEST_F(VoltageMonitorViewExTest, AReadOnlyModelKeepsItsInputsDisabledWhileFramed)
{
    auto m = group("230|10|0|110.0|80.0|80.0|40.0");
    // Set before the form is opened, so that the form meets a read-only model from the start.
    m->writable = false;
    auto v = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(v);
    // The equal undervoltages, 80 and 80, get their frame although nobody can edit them.
    EXPECT_FALSE(v->getThreshold(1).isValid());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(v->getThreshold(i).isEnabled()) << i;
    EXPECT_TRUE(v->getDelay().isReadOnly());
    // Called for its side effect alone: composing checks the thresholds again, and that check
    // could touch the state of the lists.
    v->getValueString();
    EXPECT_FALSE(v->getThreshold(1).isEnabled()) << "composing validates, it does not enable";
}

// Compares the drawn form with a stored picture, so a change in layout, text or frames shows up
// here.
TEST_F(VoltageMonitorViewExTest, PictureWithCounters)
{
    number("PRV01.VoltageRatio.0")->setValue64(2 * 65536);
    // A monitor with a delay is one the meter has.
    for (const char* name : {"IMC04", "IMC05", "IMC06"})
        number((std::string(name) + ".ActivationDelay.0").c_str())->setValue64(10);
    // The equal undervoltages are deliberate input for the picture: they bring framed lists into
    // it.
    auto m = group("230|10|0|110.0|80.0|80.0|40.0");
    auto v = form<VoltageMonitorViewEx>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getCounter(2).isVisible());
    test::expectMatchesReference(*v, "voltage_monitor_view_ex");
}

} // namespace
