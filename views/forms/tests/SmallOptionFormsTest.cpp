/*
 * Tests small forms made of a few radio buttons, lists or number fields, mostly over scripted
 * models whose text the test sets and which record what the form sends. Each form is built from a
 * model, its controls are compared with the model's text, and the text it composes is read back.
 * Some forms send a change to the model at once, while the daily reset form only holds it until it
 * is asked. The tests also fix what happens to values a list lacks, to read-only models and to
 * texts with a wrong number of fields.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/PowerFactorConfigModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DailyResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalTestModeConfigModel.h"
#include "views/forms/timecontrol/DailyResetView.h"
#include "views/forms/monitors/EventTitleView.h"
#include "views/forms/ModemResetView.h"
#include "views/forms/communication/PassWordInhibitionView.h"
#include "views/forms/measurement/PowerFactorConfigView.h"
#include "views/forms/timecontrol/ResetStartTimeView.h"
#include "views/forms/timecontrol/TerminalTestModeConfigView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

// No model of the catalogue asks for the modem reset; this one does.
class ModemResetModel : public Res2ndGenModel {
public:
    // The value text is empty and setting it does nothing here, so the test wraps this model in
    // ScriptedModel, which supplies the text and records what is sent.
    ModemResetModel(const ModelInfo& references, const CString& specification)
        : Res2ndGenModel(references, specification, false)
    {
    }
    std::uint16_t viewTypeCode() const override { return 376; }
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
};

class SmallOptionFormsTest : public ScriptedFormTest {
protected:
    static bool enabled(ResourceView& v, int id) { return v.getContentDialog()->getItem(id)->isEnabled(); }
    static ComboBox& box(ResourceView& v, int id) { return *v.getContentDialog()->getItemAs<ComboBox>(id); }
    // Takes an id where the fixture's function takes the window. This name hides the inherited
    // one, so the call inside has to be qualified to reach it.
    static void clickOn(ResourceView& v, int id) { FormFixture::clickOn(*v.getContentDialog()->getItem(id)); }
};

TEST_F(SmallOptionFormsTest, TheOptionFormsGiveBackTheTextsTheyShow)
{
    // An empty shown text marks the midnight case, in which the hour list is disabled and its text
    // is not compared. For "7" the list must show "07:00", while the value text stays "7" without
    // the padding.
    struct Case {
        const char* text;
        int shownId;
        const char* shown;
    };
    {
        auto m = scripted<PassWordInhibitionModel>("PWI01", "TITLE=Password", "7|12");
        auto v = form<PassWordInhibitionView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(shownIn(*v, PassWordInhibitionView::kHoursId), "12");
        EXPECT_EQ(v->getValueString(), "7|12");
    }
    for (const Case& c : {Case{"0", DailyResetView::kMidnightId, ""}, Case{"7", DailyResetView::kAtHourId, "07:00"},
                          Case{"23", DailyResetView::kAtHourId, "23:00"}}) {
        SCOPED_TRACE(c.text);
        auto m = scripted<DailyResetModel>("DRT01", "TITLE=Daily", c.text);
        auto v = form<DailyResetView>(*m);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->isChecked(c.shownId));
        EXPECT_EQ(enabled(*v, DailyResetView::kHourId), *c.shown != 0) << "midnight needs no hour";
        if (*c.shown)
            EXPECT_EQ(shownIn(*v, DailyResetView::kHourId), c.shown);
        EXPECT_EQ(v->getValueString(), c.text);
    }
    for (const char* text : {"0", "1"}) {
        SCOPED_TRACE(text);
        auto test = scripted<TerminalTestModeConfigModel>("TTM01", "TITLE=Test Mode", text);
        auto t = form<TerminalTestModeConfigView>(*test);
        ASSERT_TRUE(t);
        // The text is a single digit, so its first character tells which of the two radio buttons
        // must be set.
        EXPECT_EQ(t->isChecked(TerminalTestModeConfigView::kOwnId), *text == '1');
        EXPECT_EQ(t->getValueString(), text);
        auto power = scripted<PowerFactorConfigModel>("PFC01!CFG01", "TITLE=Power factor", text);
        auto p = form<PowerFactorConfigView>(*power);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->isChecked(PowerFactorConfigView::kExportId), *text == '1');
        EXPECT_EQ(p->getValueString(), text);
    }
}

TEST_F(SmallOptionFormsTest, ARadioClickIsSentAtOnce)
{
    // Each model starts with the opposite value, "0" before the click that gives "1" and "1"
    // before the one that gives "0", so what is sent can only come from the click.
    auto power = scripted<PowerFactorConfigModel>("PFC01!CFG01", "TITLE=Power factor", "0");
    auto p = form<PowerFactorConfigView>(*power);
    ASSERT_TRUE(p);
    clickOn(*p, PowerFactorConfigView::kExportId);
    EXPECT_EQ(power->lastSent(), "1");
    auto test = scripted<TerminalTestModeConfigModel>("TTM01", "TITLE=Test Mode", "1");
    auto t = form<TerminalTestModeConfigView>(*test);
    ASSERT_TRUE(t);
    clickOn(*t, TerminalTestModeConfigView::kNormalId);
    EXPECT_EQ(test->lastSent(), "0");
}

TEST_F(SmallOptionFormsTest, PasswordAttemptsNeverOfferZero)
{
    auto m = scripted<PassWordInhibitionModel>("PWI01", "TITLE=Password", "0|12");
    auto v = form<PassWordInhibitionView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(offered(v->getAttempts()), "1~2~3~4~5~6~7~8~9~10~11~12~13~14~15");
    EXPECT_EQ(shownIn(*v, PassWordInhibitionView::kAttemptsId), "1") << "a text no entry begins with keeps it";
    // The form does not keep a value its list lacks here: the stored 0 becomes 1 in the value text
    // before anyone touches the field.
    EXPECT_EQ(v->getValueString(), "1|12");
    pickText(box(*v, PassWordInhibitionView::kHoursId), "3");
    // Picking the hours sends the whole text, so the replaced number of attempts goes to the model
    // along with them.
    EXPECT_EQ(m->lastSent(), "1|3");
}

TEST_F(SmallOptionFormsTest, AnHourTheListLacksLeavesTheModelsValue)
{
    auto m = scripted<DailyResetModel>("DRT01", "TITLE=Daily", "24");
    auto v = form<DailyResetView>(*m);
    ASSERT_TRUE(v);
    // The list has no entry for 24, so nothing is selected, yet the text still goes back as 24.
    // The form must not turn an unknown hour into one from its list.
    EXPECT_EQ(box(*v, DailyResetView::kHourId).getCurSel(), -1);
    EXPECT_EQ(v->getValueString(), "24");

    // A refresh with an hour the list does have gives the clicks below a known start.
    m->shown = "7";
    v->update(nullptr, nullptr);
    test::pump();
    clickOn(*v, DailyResetView::kMidnightId);
    EXPECT_FALSE(enabled(*v, DailyResetView::kHourId));
    EXPECT_EQ(v->getValueString(), "0");
    clickOn(*v, DailyResetView::kAtHourId);
    EXPECT_TRUE(enabled(*v, DailyResetView::kHourId));
    // The 7 shown before the click on midnight does not return when the hour choice is set again.
    EXPECT_EQ(v->getValueString(), "0") << "daily at 00:00 is midnight";
    EXPECT_TRUE(m->sent.empty()) << "the detail view takes the value when it applies the forms";
}

TEST_F(SmallOptionFormsTest, AReadOnlyDailyResetKeepsEveryControlDisabled)
{
    auto m = scripted<DailyResetModel>("DRT01", "TITLE=Daily", "7");
    // The model must be read-only before the form is made, since the first checks look at the
    // state the form starts in.
    m->writable = false;
    auto v = form<DailyResetView>(*m);
    ASSERT_TRUE(v);
    for (int id : {DailyResetView::kMidnightId, DailyResetView::kAtHourId, DailyResetView::kHourId})
        EXPECT_FALSE(enabled(*v, id)) << id;
    // On a writable model an hour such as 7 enables the list, so a newly set hour is the case that
    // could undo the read-only state.
    v->setValueString("9");
    EXPECT_FALSE(enabled(*v, DailyResetView::kHourId));
}

TEST_F(SmallOptionFormsTest, TheHideTextHidesTitlesByDigit)
{
    // Digits 1, 2 and 4 hide the title of that number, digits 6 to 9 hide the title one place
    // lower, and 0 and 5 hide none. So "921" hides titles 1, 2 and 8, "4678" hides 4 to 7, and
    // "10" is read as two digits and hides only the first.
    struct Case {
        const char* hide;
        const char* shown;
    } const cases[] = {{"", "11111111"}, {"921", "00111110"}, {"10", "01111111"}, {"5", "11111111"},
                       {"4678", "11100001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hide);
        auto m = scripted<EventTitleModel>("EVT01", (std::string("TITLE=Events|HIDE=") + c.hide).c_str(), "");
        auto v = form<EventTitleView>(*m);
        ASSERT_TRUE(v);
        std::string shown;
        // One character for each title, so a failure shows the whole pattern at once.
        for (size_t i = 0; i < EventTitleView::kTitleIds.size(); ++i)
            shown += v->getTitle(i).isVisible() ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(v->getValueString(), "");
    }
}

TEST_F(SmallOptionFormsTest, EventTitlesPicture)
{
    auto m = scripted<EventTitleModel>("EVT01", "TITLE=Events|HIDE=3", "");
    auto v = form<EventTitleView>(*m);
    ASSERT_TRUE(v);
    test::expectMatchesReference(*v, "event_title_view");
}

TEST_F(SmallOptionFormsTest, TheModemResetMakesItsControlsOverTheSharedDialog)
{
    auto m = scripted<ModemResetModel>("CFG01", "TITLE=Modem reset", "0|6|1");
    auto v = form<ModemResetView>(*m);
    ASSERT_TRUE(v);
    // The shared dialog still holds this item, so looking it up works, but it must be hidden while
    // the form's own hours field is shown.
    EXPECT_FALSE(visible(*v, ResetStartTimeView::kHourId)) << "the start time's own controls";
    EXPECT_TRUE(visible(*v, ModemResetView::kHoursId));
    EXPECT_EQ(shownIn(*v, ModemResetView::kHoursId), "6");
    EXPECT_EQ(v->getValueString(), "0|6|1");

    // The cases run in order on one form, and a text that is not taken leaves the result of the
    // case before: "0|5|1" is kept twice because "0||5|1" set it. Reordering the rows would change
    // the expected texts.
    struct Case {
        const char* text;
        const char* kept;
    } const cases[] = {
        {"1|8|1", "1|8|1"},
        {"0||5|1", "0|5|1"},     // the three fields close up over an empty one
        {"0|9", "0|5|1"},        // too few: the controls stay
        {"0|9|1|2", "0|5|1"},    // too many
        {"1|12|0", "1|12|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // This goes to the form alone; the model keeps showing "0|6|1" throughout the loop.
        v->setValueString(c.text);
        EXPECT_EQ(v->getValueString(), c.kept);
    }
    // The last case ended in 0, yet the start time stays enabled, because that state follows the
    // third field of the model's text and not of the text given to the form.
    EXPECT_EQ(enabled(*v, ModemResetView::kStartTimeId), true) << "the third field is the model's, still 1";
    m->shown = "0|4|0";
    v->update(nullptr, nullptr);
    test::pump();
    EXPECT_FALSE(enabled(*v, ModemResetView::kStartTimeId)) << "the meter offers no start time";
    EXPECT_TRUE(enabled(*v, ModemResetView::kHoursId));
    // Hours beyond the range are refused beside the field, not cut to it,
    // nor to the field's two digits.
    for (const char* typed : {"30", "99", "123"}) {
        SCOPED_TRACE(typed);
        // The field held 4 from the refresh, and each refused entry must bring that 4 back, so the
        // three entries do not depend on each other.
        typeInto(*v, ModemResetView::kHoursId, typed);
        EXPECT_EQ(shownIn(*v, ModemResetView::kHoursId), "4");
        EXPECT_EQ(v->getValueString(), "0|4|0");
        const ui::Window* note = v->getContentDialog()->getItem(ModemResetView::kNoteId);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(test::shownText(*note), "\"" + std::string(typed) + "\" is not taken: enter a whole number from 0 to 24.");
    }
    // 24 is the upper end of the range and still belongs to it. Leaving the field sends the text
    // at once.
    typeInto(*v, ModemResetView::kHoursId, "24");
    EXPECT_EQ(m->lastSent(), "0|24|0");
}

} // namespace
