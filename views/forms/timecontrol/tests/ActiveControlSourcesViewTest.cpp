/*
 * Tests the control source form against simulated meters of two kinds. One test checks that boxes
 * hidden for a meter leave no gaps, the other that two of the boxes lock each other out. Each test
 * sets up its meter first, then builds the model through sources() and the form on top of it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"
#include "views/forms/timecontrol/ActiveControlSourcesView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {


class ActiveControlSourcesViewTest : public FormFixture {
protected:
    std::unique_ptr<ActiveControlSourcesModel> sources()
    {
        // Clears the stored array so that a test starts from its reset values and not from earlier
        // ones.
        if (auto* array = dynamic_cast<MorivaArray*>(dd->findPart("ACS01,ActiveControlSource")))
            array->resetValue();
        return make<ActiveControlSourcesModel>("ACS01.ActiveControlSource.0", "TITLE=Active Control Sources");
    }
};

TEST_F(ActiveControlSourcesViewTest, TheShownBoxesCloseUp)
{
    meter(familyPQR({{24, 'T'}}));
    auto m = sources();
    auto v = form<ActiveControlSourcesView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->box(ActiveControlSourcesView::kControlInputsId)->isVisible()) << "not the letter-F variant";
    EXPECT_EQ(v->box(ActiveControlSourcesView::kCurrentId)->getText(), "Current Monitoring / Fraud Detection");
    std::vector<int> tops;
    for (Window* w : v->getContentDialog()->getChildren())
        if (w->isVisible())
            tops.push_back(w->getRect().top);
    // The order of the children need not be their order on screen, so the positions are sorted
    // before the spacing is checked.
    std::sort(tops.begin(), tops.end());
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(tops.size(), 3u);
    for (size_t i = 0; i < tops.size(); ++i)
        EXPECT_EQ(tops[i], static_cast<int>(20 * i));
}

TEST_F(ActiveControlSourcesViewTest, WithLetterXInputsAndTimeOfUseExcludeEachOther)
{
    meter(classic({{7, 'X'}, {9, 'C'}}, "B32"));
    auto m = sources();
    auto v = form<ActiveControlSourcesView>(*m);
    ASSERT_TRUE(v);
    Button& inputs = *v->box(ActiveControlSourcesView::kControlInputsId);
    Button& tou = *v->box(ActiveControlSourcesView::kTimeOfUseId);
    ASSERT_TRUE(inputs.isVisible() && tou.isVisible());
    EXPECT_TRUE(inputs.isEnabled() && tou.isEnabled());
    EXPECT_EQ(v->box(ActiveControlSourcesView::kStatusId)->getText(), "Status Signal and Missing Voltages");

    test::click(inputs, {5, 5});
    test::pump();
    EXPECT_EQ(inputs.getCheck(), BST_CHECKED);
    EXPECT_FALSE(tou.isEnabled());
    // The first field is the checked inputs box, the second the time-of-use box.
    EXPECT_EQ(m->getValueString().Left(4), "1|0|");

    // A second click clears the box, which must release the other one again.
    test::click(inputs, {5, 5});
    test::pump();
    EXPECT_TRUE(inputs.isEnabled() && tou.isEnabled());
}

} // namespace
