#include <gtest/gtest.h>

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

TEST_F(ClockSynchViewTest, LeavingAFieldBringsItIntoRange)
{
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    } cases[] = {
        {ClockSynchView::kWindowId, "300", "240"},
        {ClockSynchView::kWindowId, "0", "1"},
        {ClockSynchView::kWindowId, "12ab", "12"},
        {ClockSynchView::kDeviationId, "1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto m = daily();
        auto v = form<ClockSynchView>(*m);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->getRhythm(), 2) << "an empty first field opens on one day";
        EXPECT_TRUE(v->getContentDialog()->getItem(ClockSynchView::kWindowId)->isVisible());
        typeInto(*v, c.id, c.typed);
        EXPECT_EQ(shownIn(*v, c.id), c.shown);
    }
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
