/*
 * Checks the missing current, missing voltage, QJ current and frequency forms against scripted
 * models. The first three derive an absolute threshold from a base value and a percentage, while
 * the frequency form takes its limits directly. Each test loads a bar-separated value string,
 * reads what the form shows, and in the editing tests types into a field and compares the string
 * sent back. Slots that were not edited, hidden ones included, must come back unchanged.
 */
#include <gtest/gtest.h>

#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FrequencyMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"
#include "views/forms/monitors/CurrentMonitorQJView.h"
#include "views/forms/monitors/FrequencyMonitorView.h"
#include "views/forms/monitors/MissingCurrentView.h"
#include "views/forms/monitors/MissingVoltageView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

constexpr const char* kMissing = "IMC83!IMC84!IMC85!IVG01!CFG01.NominalVoltage.0";

class ThresholdMonitorViewsTest : public ScriptedFormTest {};

TEST_F(ThresholdMonitorViewsTest, TheAbsoluteThresholdIsThePercentageOfTheBase)
{
    {
        // The first slot is the base and the third the percentage: 10 percent of 5 gives the 0.50
        // expected below.
        auto m = scripted<MissingCurrentModel>(kMissing, "TITLE=Missing Current", "5|0.000000|10|20");
        auto v = form<MissingCurrentView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(shownIn(*v, MissingCurrentView::kNominalId), "5");
        EXPECT_EQ(shownIn(*v, MissingCurrentView::kAbsoluteId), "0.50");
        // Nothing has called enableControls(true) in this block, so the percentage is expected to
        // be locked.
        EXPECT_FALSE(v->getContentDialog()->getItem(MissingCurrentView::kPercentId)->isEnabled());
    }
    {
        // A four-wire meter without the QJ software: the phase voltage.
        meter(classic({{2, 'M'}}, "B32"));
        // The expected voltage below holds only for a four-wire meter, so the test stops here if
        // the chosen identity is not one.
        ASSERT_TRUE(dd->getHelper()->network().isFourWire());
        auto m = scripted<MissingVoltageModel>(kMissing, "TITLE=Missing Voltage", "400|0.000000|60|10");
        auto v = form<MissingVoltageView>(*m);
        ASSERT_TRUE(v);
        // 400 / √3 is about 230.94, and 60 percent of that would print as 138.56. The expected
        // 138.60 is what a phase voltage of 231 gives, so rounding has to come before the two
        // decimals are printed.
        EXPECT_EQ(shownIn(*v, MissingVoltageView::kAbsoluteId), "138.60");
        EXPECT_FALSE(v->getContentDialog()->getItem(MissingVoltageView::kDelayId)->isVisible());
        EXPECT_EQ(v->getValueString(), "400|0.000000|60|10") << "the hidden delay travels";
    }
}

TEST_F(ThresholdMonitorViewsTest, ARefusedDelaySendsTheModelsOwn)
{
    // The base is 100, so 120 percent shows as 120.00; the last slot is the delay, 30.
    auto m = scripted<CurrentMonitorQJModel>("IMC83!IMC84!IMC85!PRV01.PrimaryCurrent.0", "TITLE=Current",
                                             "100|0.000000|120|30");
    auto v = form<CurrentMonitorQJView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, CurrentMonitorQJView::kAbsoluteId), "120.00");
    v->enableControls(true);
    typeInto(*v, CurrentMonitorQJView::kDelayId, "9999");
    // Only the presence of a note matters here, not its wording.
    EXPECT_NE(noteBeside(v->getDelayEdit()), "");
    EXPECT_EQ(shownIn(*v, CurrentMonitorQJView::kDelayId), "30");
    // The refused 9999 must not reach the string: the last slot sent is still the 30 that the
    // field shows again.
    EXPECT_EQ(m->lastSent(), "100|0.000000|120|30");
    // A valid delay after the refusal shows that the field still works, and only the last slot
    // changes.
    typeInto(*v, CurrentMonitorQJView::kDelayId, "45");
    EXPECT_EQ(m->lastSent(), "100|0.000000|120|45");
}

TEST_F(ThresholdMonitorViewsTest, AnUnbalancedQJMonitorShowsOnlyThePercentage)
{
    // The TYPE=UNBALANCED entry in the description selects this layout: the absolute field is
    // hidden and the percentage label reads "Threshold".
    auto m = scripted<CurrentMonitorQJModel>("IMC83!IMC84!IMC85!PRV01.PrimaryCurrent.0",
                                             "TITLE=Current|TYPE=UNBALANCED", "100|0.000000|30|5");
    auto v = form<CurrentMonitorQJView>(*m);
    ASSERT_TRUE(v);
    v->enableControls(true);
    EXPECT_FALSE(v->getContentDialog()->getItem(CurrentMonitorQJView::kAbsoluteId)->isVisible());
    EXPECT_EQ(shownIn(*v, CurrentMonitorQJView::kPercentLabelId), "Threshold");
    // The count and both end entries are pinned together, so index 12 is the last of the 13
    // percentages.
    EXPECT_EQ(v->getPercentBox().getCount(), 13);
    EXPECT_EQ(v->getPercentBox().getLBText(0), "5");
    EXPECT_EQ(v->getPercentBox().getLBText(12), "100");
}

TEST_F(ThresholdMonitorViewsTest, FrequencyLimitsTravelWithOneDecimal)
{
    // The second slot is the upper limit and the third the lower one. Both travel as decimal text,
    // not as a scaled integer like the phase threshold of the current monitor.
    auto m = scripted<FrequencyMonitorModel>("FMC01!FMC02!CFG01.Frequency.0", "TITLE=Frequency Monitor",
                                             "50|50.5|49.5|5");
    auto v = form<FrequencyMonitorView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, FrequencyMonitorView::kUpperId), "50.5");
    EXPECT_EQ(v->getValueString(), "50|50.5|49.5|5");
    v->enableControls(true);
    typeInto(*v, FrequencyMonitorView::kUpperId, "50.2");
    EXPECT_EQ(shownIn(*v, FrequencyMonitorView::kUpperId), "50.2");
    EXPECT_EQ(m->lastSent(), "50|50.2|49.5|5");
}

// A limit finer than the tenths the form sends, or none the meter holds, is
// refused beside its field and never sent rounded or as 0.
TEST_F(ThresholdMonitorViewsTest, AFrequencyTheFormCannotSendIsRefusedBesideItsField)
{
    auto m = scripted<FrequencyMonitorModel>("FMC01!FMC02!CFG01.Frequency.0", "TITLE=Frequency Monitor",
                                             "50|50.5|49.5|5");
    auto v = form<FrequencyMonitorView>(*m);
    ASSERT_TRUE(v);
    // Slot 1 holds the upper limit. 50.25 lies in range but between two tenths, so its note names
    // the step; 0 is below the smallest limit of 0.1, so its note gives the range alone.
    refuse(*v, m->sent, 1, "50.5", FrequencyMonitorView::kUpperId, FrequencyMonitorView::kUpperNoteId,
           {{"50.25", "\"50.25\" is not taken: enter a number from 0.1 to 21474836.3 in steps of 0.1."},
            {"0", "\"0\" is not taken: enter a number from 0.1 to 21474836.3."}});
    // The lower limit, slot 2, follows the same rules. 21474836.4 is one step above the largest
    // accepted value and tests the upper edge.
    refuse(*v, m->sent, 2, "49.5", FrequencyMonitorView::kLowerId, FrequencyMonitorView::kLowerNoteId,
           {{"49.95", "\"49.95\" is not taken: enter a number from 0.1 to 21474836.3 in steps of 0.1."},
            {"21474836.4", "\"21474836.4\" is not taken: enter a number from 0.1 to 21474836.3."}});
    // After four refusals over two fields, both limits must still be the loaded ones.
    EXPECT_EQ(v->getValueString(), "50|50.5|49.5|5");
    typeInto(*v, FrequencyMonitorView::kLowerId, "49.8");
    // The accepted lower limit replaces slot 2 alone and clears the note its refusals left.
    EXPECT_EQ(m->lastSent(), "50|50.5|49.8|5");
    EXPECT_FALSE(item(*v, FrequencyMonitorView::kLowerNoteId).isVisible());
}

} // namespace
