#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "views/forms/timecontrol/ClockSynchView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class ClockSynchViewTest : public FormFixture {
protected:
    std::unique_ptr<ClockSynchModel> daily()
    {
        text("SIT02.InputSignal.0")->setValue("SIS02");
        number("ITP02.Length.0")->setValue64(15);
        auto m = make<ClockSynchModel>("CLK01!ITP02.Length.0", "TITLE=Clock|ENUM=NTU01,SIS02");
        m->setValueString("|02:30|15|5|SIS02");
        return m;
    }
    // Types into the field and leaves it.
    void typeInto(ClockSynchView& v, int id, const char* typed)
    {
        Window& edit = *v.getContentDialog()->getItem(id);
        focus(edit);
        static_cast<Edit&>(edit).setSel(0, -1);
        act(edit, typed);
        test::key(edit, VK_TAB);
        test::pump();
    }
    static std::string shownIn(ClockSynchView& v, int id) { return test::shownText(*v.getContentDialog()->getItem(id)); }
};

// A number beyond a field's range is refused beside the field, which keeps
// what it showed; nothing is cut into the range.
TEST_F(ClockSynchViewTest, LeavingAFieldRefusesANumberBeyondItsRange)
{
    struct Case {
        int id;
        const char* typed;
        const char* words; // null: taken
    } cases[] = {
        {ClockSynchView::kWindowId, "300", "enter a whole number from 1 to 240."},
        {ClockSynchView::kWindowId, "0", "enter a whole number from 1 to 240."},
        {ClockSynchView::kWindowId, "12ab", "enter a whole number from 1 to 240."},
        {ClockSynchView::kWindowId, "240", nullptr},
        {ClockSynchView::kDeviationId, "1", "enter a whole number from 2 to 9."},
        {ClockSynchView::kDeviationId, "9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto m = daily();
        auto v = form<ClockSynchView>(*m);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->getRhythm(), 2) << "an empty first field opens on one day";
        EXPECT_TRUE(v->getContentDialog()->getItem(ClockSynchView::kWindowId)->isVisible());
        const std::string before = shownIn(*v, c.id);
        typeInto(*v, c.id, c.typed);
        EXPECT_EQ(shownIn(*v, c.id), c.words ? before : std::string(c.typed));
        const int noteId = c.id == ClockSynchView::kWindowId ? ClockSynchView::kWindowNoteId : ClockSynchView::kDeviationNoteId;
        const ui::Window* note = v->getContentDialog()->getItem(noteId);
        EXPECT_EQ(note && note->isVisible(), c.words != nullptr);
        if (c.words && note)
            EXPECT_EQ(test::shownText(*note), "\"" + std::string(c.typed) + "\" is not taken: " + c.words);
    }
}

// What the pane reads before a field is left is the number it held.
TEST_F(ClockSynchViewTest, ANumberTypedAndNotYetLeftIsNotSent)
{
    auto m = daily();
    auto v = form<ClockSynchView>(*m);
    ASSERT_TRUE(v);
    const CString held = v->getValueString();
    for (int id : {ClockSynchView::kWindowId, ClockSynchView::kDeviationId}) {
        Window& edit = *v->getContentDialog()->getItem(id);
        focus(edit);
        static_cast<Edit&>(edit).setSel(0, -1);
        act(edit, id == ClockSynchView::kWindowId ? "300" : "1");
        test::pump();
        EXPECT_EQ(v->getValueString(), held) << id;
    }
    typeInto(*v, ClockSynchView::kWindowId, "30");
    EXPECT_EQ(valueText::field(v->getValueString(), 2), "30");
}

TEST_F(ClockSynchViewTest, TheRhythmShowsTheDailyControlsAndThePeriod)
{
    auto m = daily();
    auto v = form<ClockSynchView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, ClockSynchView::kPeriodLabelId), "(15 min)");
    test::click(*v->getContentDialog()->getItem(ClockSynchView::kEveryMinuteId), {5, 5});
    test::pump();
    EXPECT_EQ(v->getRhythm(), 1);
    EXPECT_FALSE(v->getContentDialog()->getItem(ClockSynchView::kWindowId)->isVisible());
    EXPECT_EQ(m->getValueString().Left(4), "1||1");
}

TEST_F(ClockSynchViewTest, AnIFamilyMeterHasNoDeviationRow)
{
    auto m = daily();
    auto tall = form<ClockSynchView>(*m);
    ASSERT_TRUE(tall);
    const int height = tall->getContentDialog()->getClientRect().height();
    tall.reset();
    meter(familyI({}, "I05"));
    auto v = form<ClockSynchView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getContentDialog()->getItem(ClockSynchView::kDeviationId)->isVisible());
    EXPECT_LT(v->getContentDialog()->getClientRect().height(), height);
}

} // namespace
