/*
 * Tests the forms for unbalance, control input alerts, field detection, starting load, sealing and
 * temperature, using scripted models and, where the form depends on it, a meter set up beforehand.
 * The meter's type and stored values decide which rows appear and which sources are offered, so
 * they are set before the form is made. The tests then type, pick or click and compare the text
 * the form composes or sends. Input out of range is refused with a note, replaced or held back,
 * depending on the form, and lists of a read-only model must stay disabled whatever is set later.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/SealingForLifeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/TemperatureMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/UnbalanceMonitorModel.h"
#include "views/forms/monitors/ControlInputAlertView.h"
#include "views/forms/monitors/FieldDetectionSignalView.h"
#include "views/forms/monitors/SealingForLifeView.h"
#include "views/forms/measurement/StartingLoadView.h"
#include "views/forms/monitors/TemperatureMonitorView.h"
#include "views/forms/monitors/UnbalanceMonitorView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

class SupervisionFormsTest : public ScriptedFormTest {
protected:
    static bool enabled(ResourceView& v, int id) { return v.getContentDialog()->getItem(id)->isEnabled(); }
    static Window& item(ResourceView& v, int id) { return *v.getContentDialog()->getItem(id); }
    // The type is appended directly to the title, so it must bring its own leading bar, as in
    // "|TYPE=UNBALANCED"; without the bar it would become part of the title.
    std::unique_ptr<ScriptedModel<UnbalanceMonitorModel>> unbalance(const char* type, const char* text)
    {
        return scripted<UnbalanceMonitorModel>("IMC40!IMC41", (std::string("TITLE=Unbalance") + type).c_str(), text);
    }
    std::unique_ptr<ScriptedModel<ControlInputAlertModel>> alert(const char* text)
    {
        // The two numbers in PARAMS are the event numbers the form names in its notes, 3 for the
        // alert occurring and 5 for its ceasing.
        return scripted<ControlInputAlertModel>("CIA01!EVT01", "TITLE=Control Input Alert 1|PARAMS=3,5", text);
    }
};

TEST_F(SupervisionFormsTest, UnbalanceRowsFollowTheMeterAndTheKind)
{
    // The D at position 11 gives the form its current threshold. The meter set up further down
    // lacks it, and the row disappears.
    meter(classic({{11, 'D'}}, "B32"));
    {
        auto m = unbalance("", "2.5|1|60");
        auto v = form<UnbalanceMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getVoltage().getCount(), 21);
        EXPECT_EQ(offered(v->getCurrent()).substr(0, 12), "0~0.5~1~1.5~");
        EXPECT_EQ(shownIn(*v, UnbalanceMonitorView::kVoltageId), "2.5");
        EXPECT_TRUE(visible(*v, UnbalanceMonitorView::kCurrentId));
        EXPECT_EQ(v->getValueString(), "2.5|1|60");
        pick(v->getCurrent(), "4.5");
        typeInto(*v, UnbalanceMonitorView::kDelayId, "9999");
        // The refused delay falls back to the 60 held before, while the 4.5 picked just before
        // stays: a refusal touches only its own field.
        EXPECT_EQ(v->getValueString(), "2.5|4.5|60") << "a delay beyond its range is refused, not cut to it";
        EXPECT_EQ(noteBeside(item(*v, UnbalanceMonitorView::kDelayId)),
                  "\"9999\" is not taken: enter a whole number from 2 to 3600.");
    }
    meter(classic({}, "B32"));
    {
        SCOPED_TRACE("no instantaneous values");
        auto m = unbalance("", "2.5|1|60");
        auto v = form<UnbalanceMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_FALSE(visible(*v, UnbalanceMonitorView::kCurrentId));
        EXPECT_FALSE(visible(*v, UnbalanceMonitorView::kCurrentLabelId));
        // The hidden label keeps its place, so it can serve as the mark for the delay row, which
        // has to move up into the gap.
        EXPECT_EQ(topOf(*v, UnbalanceMonitorView::kDelayLabelId), topOf(*v, UnbalanceMonitorView::kCurrentLabelId));
        EXPECT_EQ(v->getValueString(), "2.5|1|60") << "the hidden threshold still goes back";
    }
    {
        SCOPED_TRACE("UNBALANCED");
        auto m = unbalance("|TYPE=UNBALANCED", "2.5|1|60");
        auto v = form<UnbalanceMonitorView>(*m);
        ASSERT_TRUE(v);
        EXPECT_FALSE(visible(*v, UnbalanceMonitorView::kDelayId));
        // With this type the form ends after its first row, so its height is measured from the
        // voltage list: its bottom edge plus 10.
        const Rect voltage = v->getContentDialog()->getItem(UnbalanceMonitorView::kVoltageId)->getRect();
        EXPECT_EQ(v->getContentDialog()->getClientRect().height(), voltage.bottom + 10) << "cut below the voltage row";
    }
}

TEST_F(SupervisionFormsTest, AlertsOfferOnlyFreeTriggerSources)
{
    // The A at position 34 makes the alert text fields appear;
    // AlertTextsShowOnlyWithExtendedAlarms leaves it out and finds them hidden.
    meter(classic({{34, 'A'}}, "B32"));
    // SIS08 and SIS09 are both set on a SIT group, but only SIS08 is also held by CIA02, and that
    // takes it out of the offer for the first alert.
    text("SIT01.InputSignal.0")->setValue("SIS09");
    text("SIT02.InputSignal.0")->setValue("SIS08");
    text("CIA02.InputSignal.0")->setValue("SIS08");
    auto m = alert("SIS09|Door open|Door closed");
    auto v = form<ControlInputAlertView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getOfferedSources().Find("SIS08"), -1) << "another alert uses it";
    EXPECT_NE(v->getOfferedSources().Find("SIS09"), -1);
    EXPECT_NE(v->getOfferedSources().Find("NTU01"), -1);
    EXPECT_TRUE(v->getSource().isValid());
    EXPECT_EQ(shownIn(*v, ControlInputAlertView::kOccursNoteId), "(assigned to event number 3)");
    EXPECT_EQ(shownIn(*v, ControlInputAlertView::kCeasesNoteId), "(assigned to event number 5)");
    EXPECT_EQ(v->getValueString(), "SIS09|Door open|Door closed");

    // Now the first alert itself stores the source that the second one holds. The list cannot
    // offer it, so the form marks it as invalid but must not lose it.
    text("CIA01.InputSignal.0")->setValue("SIS08");
    auto taken = alert("SIS08|a|b");
    // The first form stays open beside this one, and the checks of text lengths below go on with
    // that first form, which still holds SIS09.
    auto t = form<ControlInputAlertView>(*taken);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->getSource().isValid()) << "the stored source is taken";
    EXPECT_EQ(valueText::field(t->getValueString(), 0), "SIS08") << "and still sent as it was";

    // The meter takes 16 characters a text: a longer one is refused beside
    // its field, never cut to them.
    typeInto(*v, ControlInputAlertView::kOccursId, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(shownIn(*v, ControlInputAlertView::kOccursId), "Door open");
    // A field may have no note until something typed into it is refused, so the pointer is checked
    // before its text is read.
    ASSERT_NE(v->note(ControlInputAlertView::kOccursId), nullptr);
    EXPECT_EQ(test::shownText(*v->note(ControlInputAlertView::kOccursId)),
              "\"ABCDEFGHIJKLMNOPQRS\" is not taken: it has 19 characters, and this value holds at most 16.");
    EXPECT_EQ(v->getValueString(), "SIS09|Door open|Door closed");
    // The last argument keeps the focus in the field, so the note has to vanish through the typing
    // itself and not through leaving.
    typeInto(*v, ControlInputAlertView::kOccursId, "Door open", false);
    EXPECT_FALSE(v->note(ControlInputAlertView::kOccursId)->isVisible()) << "typing again takes the note away";
    // A to P is exactly 16 characters, the longest text that is taken.
    typeInto(*v, ControlInputAlertView::kCeasesId, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(v->getValueString(), "SIS09|Door open|ABCDEFGHIJKLMNOP");
    // No note at all and a hidden note both mean that nothing was refused.
    EXPECT_TRUE(v->note(ControlInputAlertView::kCeasesId) == nullptr ||
                !v->note(ControlInputAlertView::kCeasesId)->isVisible());
}

TEST_F(SupervisionFormsTest, AlertTextsShowOnlyWithExtendedAlarms)
{
    meter(classic({}, "B32"));
    auto m = alert("NTU01||");
    auto v = form<ControlInputAlertView>(*m);
    ASSERT_TRUE(v);
    for (int id : {ControlInputAlertView::kOccursId, ControlInputAlertView::kCeasesId,
                   ControlInputAlertView::kOccursNoteId, ControlInputAlertView::kCeasesNoteId})
        EXPECT_FALSE(visible(*v, id)) << id;
    // The hidden texts are empty but still count as fields, so both bars must come back.
    EXPECT_EQ(v->getValueString(), "NTU01||");
}

TEST_F(SupervisionFormsTest, TheFieldSignalOffersTheModelsFreeSignals)
{
    // The first field is the chosen signal, the second the list of free ones, parted by the byte
    // F6: 0, 3 and 5 are offered as none, TI-E3 and TI-P2. The literal is split after each \xF6
    // because a hex escape takes in all hex digits that follow, so a 3 or 5 written directly
    // behind it would become part of the escape.
    auto m = scripted<FieldDetectionSignalModel>("IHU01.ControlSignalforStrongDCFieldDetection.0", "TITLE=DC field",
                                                 "3|0\xF6" "3\xF6" "5");
    auto v = form<FieldDetectionSignalView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(offered(v->getSignal()), "none~TI-E3~TI-P2");
    EXPECT_EQ(shownIn(*v, FieldDetectionSignalView::kSignalId), "TI-E3");
    EXPECT_EQ(v->getValueString(), "3|0\xF6" "3\xF6" "5");
    pickText(v->getSignal(), "TI-P2");
    EXPECT_EQ(m->lastSent(), "5|0\xF6" "3\xF6" "5") << "the free list goes back as it came";
}

TEST_F(SupervisionFormsTest, AStartingLoadOutsideItsRangeBecomes45AndKeepsTheFocus)
{
    // 30 and 60 are the ends of the range and are accepted as typed; 25 lies below it and 75
    // above, and both turn into 45.
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{"25", "45"}, {"75", "45"}, {"30", "30"}, {"60", "60"}};
    auto m = scripted<StartingLoadModel>("PRV02", "TITLE=Start", "50");
    auto v = form<StartingLoadView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, StartingLoadView::kLoadId), "50");
    Window& edit = item(*v, StartingLoadView::kLoadId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(*v, StartingLoadView::kLoadId, c.typed);
        test::pump();
        EXPECT_EQ(shownIn(*v, StartingLoadView::kLoadId), c.shown);
        EXPECT_EQ(v->getValueString(), c.shown);
        // The typed and shown texts differ only where a value was replaced, so their difference
        // tells whether the focus must return. The conversion to std::string makes this compare
        // characters and not pointers.
        EXPECT_EQ(edit.hasFocus(), std::string(c.typed) != c.shown) << "the focus goes back only after a replacement";
    }
    // Leaving again with the replacement is accepted at once.
    typeInto(*v, StartingLoadView::kLoadId, "25");
    test::pump();
    // Without the focus in the field, the check that Tab takes it away would pass without proving
    // anything.
    ASSERT_TRUE(edit.hasFocus());
    test::key(edit, VK_TAB);
    test::pump();
    EXPECT_FALSE(edit.hasFocus());
    EXPECT_EQ(shownIn(*v, StartingLoadView::kLoadId), "45");
}

TEST_F(SupervisionFormsTest, ResinAndMechanicalSealingExcludeEachOther)
{
    // The fields are label, resin and mechanical sealing in that order. Each click builds on the
    // state the last one left, so the expected texts hold only in this sequence.
    auto m = scripted<SealingForLifeModel>("SFL01", "TITLE=Sealing", "1|0|1");
    auto v = form<SealingForLifeView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getValueString(), "1|0|1");
    clickOn(item(*v, SealingForLifeView::kResinId));
    EXPECT_EQ(m->lastSent(), "1|1|0");
    clickOn(item(*v, SealingForLifeView::kMechanicalId));
    EXPECT_EQ(m->lastSent(), "1|0|1");
    clickOn(item(*v, SealingForLifeView::kLabelId));
    EXPECT_EQ(m->lastSent(), "0|0|1") << "the label is independent";
    // Clicking the option that is set clears it and does not set the other, so both can be off
    // together.
    clickOn(item(*v, SealingForLifeView::kMechanicalId));
    EXPECT_EQ(m->lastSent(), "0|0|0");
    v->setValueString("1|1");
    EXPECT_EQ(v->getValueString(), "0|0|0") << "only three fields are taken";
}

TEST_F(SupervisionFormsTest, TheTemperatureThresholdIsCheckedAsItIsTyped)
{
    auto m = scripted<TemperatureMonitorModel>("CMC01", "TITLE=Temperature", "120|0");
    auto v = form<TemperatureMonitorView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getThreshold().isValid());
    EXPECT_FALSE(enabled(*v, TemperatureMonitorView::kLogId)) << "the list never takes input";
    EXPECT_EQ(shownIn(*v, TemperatureMonitorView::kLogId), "Event Log");
    // The frame follows what is typed; the value text carries a number only
    // once its range takes it, else the one the field held.
    struct Case {
        const char* typed;
        bool valid;
        const char* sent;
    } const cases[] = {{"99", false, "120"}, {"100", true, "100"}, {"135", true, "135"}, {"136", false, "120"},
                       {"-5", false, "120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field is not left between the cases. That is why 136 falls back to 120 and not to
        // the 135 typed before it: a number becomes the held one only after the field is left.
        typeInto(*v, TemperatureMonitorView::kThresholdId, c.typed, false);
        EXPECT_EQ(v->getThreshold().isValid(), c.valid);
        EXPECT_EQ(v->getValueString(), std::string(c.sent) + "|0");
    }
    EXPECT_TRUE(m->sent.empty()) << "the detail view takes the value when it applies the forms";
}

TEST_F(SupervisionFormsTest, AReadOnlyModelKeepsTheListsDisabledWhateverTheirFrame)
{
    meter(classic({{11, 'D'}, {34, 'A'}}, "B32"));
    // Both alerts store the same source, so the form starts with an invalid source and a read-only
    // model at once, and marking the list must not enable it.
    text("CIA02.InputSignal.0")->setValue("SIS08");
    text("CIA01.InputSignal.0")->setValue("SIS08");
    auto m = alert("SIS08|a|b");
    m->writable = false;
    auto v = form<ControlInputAlertView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getSource().isValid());
    EXPECT_FALSE(v->getSource().isEnabled());
    // Checks the state again once values have been applied, as this step must not enable the list
    // either.
    v->afterValuesApplied();
    EXPECT_FALSE(v->getSource().isEnabled());

    auto u = unbalance("", "2.5|1|60");
    u->writable = false;
    auto uv = form<UnbalanceMonitorView>(*u);
    ASSERT_TRUE(uv);
    // New values for both lists must change only what they show, not whether they take input.
    uv->setValueString("3|2|70");
    EXPECT_FALSE(uv->getVoltage().isEnabled());
    EXPECT_FALSE(uv->getCurrent().isEnabled());

    auto f = scripted<FieldDetectionSignalModel>("IHU01.ControlSignalforStrongDCFieldDetection.0", "TITLE=DC field",
                                                 "3|0\xF6" "3");
    f->writable = false;
    auto fv = form<FieldDetectionSignalView>(*f);
    ASSERT_TRUE(fv);
    fv->setValueString("0|0\xF6" "3\xF6" "7");
    EXPECT_FALSE(fv->getSignal().isEnabled()) << "new groups do not enable it";
}

} // namespace
