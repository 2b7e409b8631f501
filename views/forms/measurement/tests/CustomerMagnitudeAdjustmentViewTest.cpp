/*
 * Types into the adjustment form and clicks its spin, then compares the text in the field, the
 * step count beside it and the hundredths string that view and model exchange. The meter's
 * identity has to be in place before the form is built, because step and limit follow from it. One
 * test covers accepted and refused entries, the other a refresh from the model and the wrap at the
 * top of the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/Controls.h"
#include "viewmodelcat/resourcemodelbased/measurement/CustomerMagnitudeAdjustmentModel.h"
#include "views/forms/measurement/CustomerMagnitudeAdjustmentView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using AdjustmentView = CustomerMagnitudeAdjustmentView;

class CustomerMagnitudeAdjustmentViewTest : public FormFixture {
protected:
    // A fine meter steps by 0.01 and stops at 10 steps, a coarse one steps by 0.02 and stops at
    // 15, which gives the limits 0.1 and 0.3.
    std::unique_ptr<CustomerMagnitudeAdjustmentModel> adjustment(bool fine)
    {
        if (fine) {
            meter(pair({}, "H03", "QJRM0205000p0000"));
        } else {
            std::string designation(45, '0');
            designation[0] = 'B';
            designation[2] = 'M';
            designation[24] = 'V';
            designation[27] = 'A';
            identity(designation.c_str(), "B40");
        }
        return make<CustomerMagnitudeAdjustmentModel>("CMA01!CAL01", "TITLE=Adjustment");
    }
    static std::string shown(AdjustmentView& v, int id) { return test::shownText(*v.getContentDialog()->getItem(id)); }
    static Edit& value(AdjustmentView& v) { return *v.getContentDialog()->getItemAs<Edit>(AdjustmentView::kValueId); }
};

TEST_F(CustomerMagnitudeAdjustmentViewTest, TheCurrentRangeDecidesStepAndLimit)
{
    // Beyond the limit, finer than hundredths or no number: refused beside
    // the field, never reset to 0 or rounded.
    const struct {
        bool fine;
        // Counted in steps, not in percent, because the spin's range is kept in steps.
        int most;
        const char* typed;
        const char* shown;
        const char* steps;
        const char* note;
    } cases[] = {
        {true, 10, "0.29", "0.00", "0", "\"0.29\" is not taken: enter a number from -0.1 to 0.1."},
        {true, 10, "-0.07", "-0.07", "-7", ""},
        {false, 15, "0.29", "0.29", "14", ""},
        {false, 15, "0.35", "0.00", "0", "\"0.35\" is not taken: enter a number from -0.3 to 0.3."},
        {false, 15, "0.125", "0.00", "0", "\"0.125\" is not taken: enter a number from -0.3 to 0.3 in steps of 0.01."},
        {false, 15, "abc", "0.00", "0", "\"abc\" is not taken: enter a number from -0.3 to 0.3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto m = adjustment(c.fine);
        // Starting from zero makes the "0.00" expected after a refused entry the value held before
        // typing.
        m->setValueString("0");
        auto v = form<AdjustmentView>(*m);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->isFineStep(), c.fine);
        int lower = 0, upper = 0;
        v->spin().getRange(lower, upper);
        EXPECT_EQ(lower, -c.most);
        EXPECT_EQ(upper, c.most);
        retype(value(*v), c.typed);
        EXPECT_EQ(test::shownText(value(*v)), c.shown);
        // An odd hundredth on a coarse meter lies between two steps and is cut down: 0.29 / 0.02 =
        // 14.5 shows as 14.
        EXPECT_EQ(shown(*v, AdjustmentView::kStepsId), c.steps);
        // Rounding is needed because 0.29 * 100 is slightly below 29 in floating point, and plain
        // truncation would give 28.
        EXPECT_EQ(v->getValueString(), int64ToString(std::lround(std::stod(c.shown) * 100)));
        // A missing note and a hidden one both count as no message.
        const Window* note = v->getContentDialog()->getItem(AdjustmentView::kValueNoteId);
        EXPECT_EQ(note && note->isVisible() ? test::shownText(*note) : std::string(), c.note);
    }
}

TEST_F(CustomerMagnitudeAdjustmentViewTest, TheModelsHundredthsShowAsPercentAndStepsAndTheSpinWraps)
{
    auto m = adjustment(false);
    auto v = form<AdjustmentView>(*m);
    ASSERT_TRUE(v);
    m->setValueString("-12");
    v->update(nullptr, nullptr);
    test::pump();
    ASSERT_EQ(m->getValueString(), "-12");
    EXPECT_EQ(test::shownText(value(*v)), "-0.12");
    EXPECT_EQ(shown(*v, AdjustmentView::kStepsId), "-6");
    EXPECT_EQ(v->getValueString(), "-12");

    // One coarse step below the limit, so the first click reaches 0.30 and the second has to wrap.
    retype(value(*v), "0.28");
    ASSERT_EQ(m->getValueString(), "28");
    test::click(v->spin(), {5, 3});
    test::pump();
    EXPECT_EQ(test::shownText(value(*v)), "0.30");
    EXPECT_EQ(m->getValueString(), "30");
    test::click(v->spin(), {5, 3});
    test::pump();
    EXPECT_EQ(test::shownText(value(*v)), "-0.30") << "past the top it goes on at the bottom";
    EXPECT_EQ(m->getValueString(), "-30");
}

} // namespace
