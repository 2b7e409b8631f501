/*
 * Drives the current, power factor and power monitor forms against scripted models and checks both
 * ends of each edit: the text a field shows and the bar-separated value string the model is sent.
 * A test builds the model first, then the form on it, turns the controls on where it edits
 * directly, and types or presses a key. Accepted input has to reach the sent string in the model's
 * own unit. Refused input has to leave both the field and the string at the old threshold, with
 * the reason in a note.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerMonitorModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/monitors/CurrentMonitorView.h"
#include "views/forms/monitors/PowerFactorMonitorView.h"
#include "views/forms/monitors/PowerMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

constexpr const char* kCurrentGroup = "IMC01!IMC02!IDN01!IDN02!IMC08!IMC09";

class PowerAndCurrentMonitorViewsTest : public ScriptedFormTest {};

TEST_F(PowerAndCurrentMonitorViewsTest, APhaseThresholdIsSentInHundredthsOfAnAmpere)
{
    // The first slot counts hundredths, so 100 shows as 1.00 and a typed 2.5 becomes 250.
    auto m = scripted<CurrentMonitorModel>(kCurrentGroup, "TITLE=Overcurrent", "100|200|10|0");
    auto v = form<CurrentMonitorView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, CurrentMonitorView::kPhaseId), "1.00");
    v->enableControls(true);
    typeInto(*v, CurrentMonitorView::kPhaseId, "2.5");
    EXPECT_EQ(shownIn(*v, CurrentMonitorView::kPhaseId), "2.50");
    // Four characters take in the separator, so a longer number such as 2505 could not pass for
    // 250.
    EXPECT_EQ(m->lastSent().Left(4), "250|");
}

TEST_F(PowerAndCurrentMonitorViewsTest, ANonNumberIsRefusedBesideItsFieldAndKeepsTheValue)
{
    auto m = scripted<CurrentMonitorModel>(kCurrentGroup, "TITLE=Overcurrent", "100|200|10|0");
    auto v = form<CurrentMonitorView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    typeInto(*v, CurrentMonitorView::kPhaseId, "1.2.3");
    Window& phase = *v->getContentDialog()->getItem(CurrentMonitorView::kPhaseId);
    // The first 26 characters hold the quoted input and the start of the hint, so the allowed
    // range is not pinned here.
    EXPECT_EQ(noteBeside(phase).substr(0, 26), "\"1.2.3\" is not taken: ente");
    EXPECT_EQ(shownIn(*v, CurrentMonitorView::kPhaseId), "1.00");
    // Anything sent while the bad text is handled must still carry the old 100.
    for (const CString& sent : m->sent)
        EXPECT_EQ(sent.Left(4), "100|") << "the old threshold travels";
    // The getter answers in whole units while the value string keeps hundredths: 1.0 here is the
    // 100 on the next line.
    EXPECT_DOUBLE_EQ(v->getPhaseThreshold(), 1.0);
    EXPECT_EQ(v->getValueString().Left(4), "100|");
}

TEST_F(PowerAndCurrentMonitorViewsTest, RowsTheMeterLacksCloseUp)
{
    // Each row names a meter and says whether the neutral row, the log row and counter editor 1
    // are expected to be visible on it.
    struct Case {
        const char* what;
        Identity meter;
        bool neutral, log, l2;
    } const cases[] = {
        {"classic four-wire", classic({{2, 'M'}}, "B32"), true, false, true},
        // The counters are not on P/Q/R meters: their editors hide themselves.
        {"P/Q/R", familyPQR({}, "P05"), false, true, false},
        {"classic three-wire", classic({{2, 'F'}}, "B32"), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The meter is chosen before the model and form are built, because the form's visible rows
        // are expected to follow it.
        meter(c.meter);
        auto m = scripted<CurrentMonitorModel>(kCurrentGroup, "TITLE=Overcurrent", "100|200|10|0");
        auto v = form<CurrentMonitorView>(*m);
        // A failed ASSERT leaves the whole test, not just this pass, so the remaining meters would
        // go unchecked.
        ASSERT_TRUE(v);
        EXPECT_EQ(visible(*v, CurrentMonitorView::kNeutralId), c.neutral);
        EXPECT_EQ(visible(*v, CurrentMonitorView::kLogId), c.log);
        EXPECT_EQ(v->getCounterEditor(1).isVisible(), c.l2);
        EXPECT_TRUE(visible(*v, CurrentMonitorView::kNoteId)) << "no primary values";
        auto* delay = v->getContentDialog()->getItem(CurrentMonitorView::kDelayId);
        auto* phase = v->getContentDialog()->getItem(CurrentMonitorView::kPhaseId);
        // Turns the pixel distance between the two fields into a row count, taking a row as the
        // field height plus one. Integer division drops any smaller remainder.
        const int rows = (delay->getRect().top - phase->getRect().top) / (phase->getRect().height() + 1);
        // With the neutral row visible the delay sits two rows below the phase field; without it
        // the delay moves up to one.
        EXPECT_EQ(rows, c.neutral ? 2 : 1) << "the delay follows the visible rows";
    }
}

TEST_F(PowerAndCurrentMonitorViewsTest, ThePowerFactorTravelsAsSixteenSixteenCode)
{
    // 32769 is 0.5 × 65536 + 1 and shows as 0.500. A code of 1 is far below the third decimal, so
    // it shows 0.000 just as 0 does.
    struct Case {
        const char* code;
        const char* shown;
    } const decoded[] = {{"32769", "0.500"}, {"0", "0.000"}, {"1", "0.000"}};
    for (const Case& c : decoded) {
        SCOPED_TRACE(c.code);
        auto m = scripted<PowerFactorMonitorModel>("PMC01!PMT01!PFC01", "TITLE=Power Factor",
                                                   (std::string("ALW01|") + c.code + "|1|0").c_str());
        auto v = form<PowerFactorMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(shownIn(*v, PowerFactorMonitorView::kThresholdId), c.shown);
    }
    EXPECT_EQ(PowerFactorMonitorView::encode(0.5), "32769");
    // Zero is encoded as 1, not 0, so a stored "0" would not come back unchanged from an encode of
    // the value it shows.
    EXPECT_EQ(PowerFactorMonitorView::encode(0.0), "1");
}

// A threshold typed that is no number of its range, or finer than the form
// sends it, is refused in the note beside the field, never in a box: the
// field shows the threshold again and gets the focus back, and it is never
// sent.
using AThresholdTheFormCannotSend = PowerAndCurrentMonitorViewsTest;

// The alias gives this test a suite name of its own on the same fixture. The inner block ends the
// power factor form and its model before the current monitor pair is built; within each pair the
// form, declared last, is destroyed first.
TEST_F(AThresholdTheFormCannotSend, IsRefusedBesideItsField)
{
    {
        auto m = scripted<PowerFactorMonitorModel>("PMC01!PMT01!PFC01", "TITLE=Power Factor", "ALW01|32769|1|0");
        auto v = form<PowerFactorMonitorView>(*m);
        ASSERT_TRUE(v);
        // The 1 and "32769" match the zero-based slot and the old content of the value string. The
        // two kinds of refusal read differently: 1.5 is out of range and gets the range alone,
        // while 0.2505 is in range but too fine, so its note adds the step.
        refuse(*v, m->sent, 1, "32769", PowerFactorMonitorView::kThresholdId, PowerFactorMonitorView::kThresholdNoteId,
               {{"1.5", "\"1.5\" is not taken: enter a number from 0 to 1."},
                {"0.2505", "\"0.2505\" is not taken: enter a number from 0 to 1 in steps of 0.001."},
                {"x", "\"x\" is not taken: enter a number from 0 to 1."}});
        EXPECT_EQ(valueText::split(v->getValueString())[1], "32769");
        typeInto(*v, PowerFactorMonitorView::kThresholdId, "0.25");
        // A valid entry after the refusals must go through: 0.25 × 65536 + 1 = 16385. The note
        // then has to disappear.
        EXPECT_EQ(valueText::split(m->lastSent())[1], "16385");
        EXPECT_FALSE(item(*v, PowerFactorMonitorView::kThresholdNoteId).isVisible());
    }
    auto m = scripted<CurrentMonitorModel>(kCurrentGroup, "TITLE=Overcurrent", "100|200|10|0");
    auto v = form<CurrentMonitorView>(*m);
    ASSERT_TRUE(v);
    // Beyond the range the box's own note refuses it; hundredths are the form's.
    refuse(*v, m->sent, 0, "100", CurrentMonitorView::kPhaseId, CurrentMonitorView::kPhaseNoteId,
           {{"2.505", "\"2.505\" is not taken: enter a number from 0 to 200 in steps of 0.01."}});
    // 2.505 would need 250.5 hundredths, which the slot cannot hold, so the threshold stays at
    // 1.0.
    EXPECT_DOUBLE_EQ(v->getPhaseThreshold(), 1.0);
    EXPECT_EQ(v->getValueString().Left(4), "100|");
}

TEST_F(PowerAndCurrentMonitorViewsTest, PowerThresholdsShowInThePrefixedUnit)
{
    // The second slot is the nominal power, 500, and the third the active threshold in percent,
    // 110.
    auto m = scripted<PowerMonitorModel>("PWM01!PWM02!IVG01!PRV01", "TITLE=Power Monitor", "7|500|110|90|15|0|2");
    auto v = form<PowerMonitorView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, PowerMonitorView::kNominalId), "500");
    EXPECT_EQ(shownIn(*v, PowerMonitorView::kNominalUnitId), "MW");
    EXPECT_EQ(shownIn(*v, PowerMonitorView::kActiveUnitId), "MW");
    EXPECT_EQ(shownIn(*v, PowerMonitorView::kReactiveUnitId), "MVar");
    v->enableControls(true);
    PrecentComboBox& active = v->getActiveBox();
    // The key press below relies on an enabled box, so the test stops here if enabling the
    // controls did not reach it.
    ASSERT_TRUE(active.isEnabled());
    active.setFocus();
    // One step down moves the selection from 110 to 120 percent.
    test::key(active, VK_DOWN);
    test::pump();
    // 500 × 120 / 100 = 600, in the same MW as the nominal value.
    EXPECT_EQ(shownIn(*v, PowerMonitorView::kActivePrimaryId), "600");
    // Only the percentage changes in the string; the primary value of 600 is for display and is
    // not sent.
    EXPECT_EQ(m->lastSent(), "7|500|120|90|15|0|2");
}

} // namespace
