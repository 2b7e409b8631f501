/*
 * Checks which number patterns the resolution form offers for a meter's primary power, how it
 * previews them and what a choice writes. The fixture sets the ratios so that the meter falls into
 * a wanted resolution class, and this must happen before the form is made. A choice asks first;
 * after OK it writes the model's text and, separately, the unit number in ERC01.DisplayScaler.0.
 * Cancelling, opening or refreshing the form must leave that unit as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"
#include "views/forms/measurement/DisplayResolutionView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class DisplayResolutionViewTest : public FormFixture {
protected:
    // A meter of 120 % rating whose nominal primary power is about the one
    // given (100 V and 1 A secondary, the ratios shared).
    void meterOfPower(double va)
    {
        number("PRV01.MaximumCurrentVelmont.0")->setValue64(1);
        number("PRV01.SecondaryVoltage.0")->setValue64(10000);
        number("PRV01.SecondaryCurrent.0")->setValue64(100);
        // Power is root 3 x 100 V x 1 A x ratio x ratio, so the square root shares it evenly
        // between the two ratios. For 1000000 that is the root of about 5773.5, or nearly 76 each,
        // scaled by 65536.
        const auto ratio = static_cast<std::int64_t>(std::sqrt(va / (100 * std::sqrt(3.0))) * 65536);
        number("PRV01.VoltageRatio.0")->setValue64(ratio);
        number("PRV01.CurrentRatio.0")->setValue64(ratio);
    }
    std::unique_ptr<DisplayResolutionModel> resolution(const char* text)
    {
        auto m = make<DisplayResolutionModel>("ERC01.PrePointCumNormalMode.0!ERC01.PostPointCumNormalMode.0!"
                                              "ERC01.Scaler.0!ERC01.ScaleFactor.0!ERC01.DisplayScaler.0",
                                              "TITLE=Resolution");
        m->setValueString(text);
        return m;
    }
    std::int64_t unitPart() { return number("ERC01.DisplayScaler.0")->getValue64(); }
    // The nominal power comes back through the reference argument, and the returned maximum is not
    // used.
    double nominal() const
    {
        std::uint64_t n = 0;
        dd->getHelper()->ratings().getMaxPrimaryPower(n);
        return static_cast<double>(n);
    }
    // One arrow step, one choice: each step asks.
    static void stepDown(ComboBox& box)
    {
        // The key goes to the box like a user's, so the box needs the focus first.
        box.setFocus();
        test::key(box, VK_DOWN);
        test::pump();
    }
    static std::string shown(DisplayResolutionView& v, int id)
    {
        return test::shownText(*v.getContentDialog()->getItem(id));
    }
};

TEST_F(DisplayResolutionViewTest, TheMetersClassChoosesTheOfferedPatterns)
{
    struct Case {
        double va;
        int resolutionClass;
        const char* offered;
    } cases[] = {
        {1000, 0, "0000.0000 kWh~00000.000 kWh"},
        {1000000, 3, "000000.00 kWh~0000000.0 kWh~00000000 kWh"},
        {10000000, 4, "0000000.0 kWh~00000000 kWh~00000.000 MWh~000000.00 MWh"},
        {1000000000, 6, "000000.00 MWh~0000000.0 MWh~00000000 MWh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.va);
        meterOfPower(c.va);
        ASSERT_EQ(dd->getHelper()->ratings().getDisplayResolutionIndex(), c.resolutionClass);
        // The last two numbers are the digits before and after the point, so "2|7|1" stands for
        // "0000000.0 kWh".
        auto m = resolution("2|7|1");
        auto v = form<DisplayResolutionView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(offered(v->getResolution()), c.offered);
        // True for the second and third rows only. The last row has the same digits but in MWh,
        // which must not count as a match.
        const bool inGroup = std::string(c.offered).find("0000000.0 kWh") != std::string::npos;
        EXPECT_EQ(v->getResolution().getCurSel() >= 0, inGroup) << "a value outside the group selects nothing";
    }
}

TEST_F(DisplayResolutionViewTest, PreviewOfEachPattern)
{
    // The losses pattern moves the point one place to the left and keeps the number of digits:
    // "0000.0000" becomes "000.00000". With no decimals, "00000000" becomes "0000000.0". The unit
    // keeps its prefix, so MWh turns into MVAh.
    struct Case {
        const char* pattern;
        const char* display;
        const char* losses;
        const char* unit;
        int places;
    } cases[] = {
        {"0000.0000 kWh", "0000.0000", "000.00000", "kVAh", 4},
        {"00000.000 kWh", "00000.000", "0000.0000", "kVAh", 3},
        {"0000000.0 MWh", "0000000.0", "000000.00", "MVAh", 1},
        {"00000000 kWh", "00000000", "0000000.0", "kVAh", 0},
        {"00000000 MWh", "00000000", "0000000.0", "MVAh", 0},
    };
    for (const Case& c : cases) {
        const auto p = DisplayResolutionView::previewOf(c.pattern);
        EXPECT_EQ(p.display, c.display) << c.pattern;
        EXPECT_EQ(p.losses, c.losses) << c.pattern;
        EXPECT_EQ(p.unit, c.unit) << c.pattern;
        EXPECT_EQ(p.places, c.places) << c.pattern;
    }
    EXPECT_EQ(DisplayResolutionView::previewOf("").display, "");
}

TEST_F(DisplayResolutionViewTest, ChoosingAPatternAsksThenStoresItAndItsUnit)
{
    meterOfPower(1000000);
    auto m = resolution("2|7|1");
    // Set to 1 beforehand, so that the 0 written by a kWh choice can be told from a unit that was
    // never touched.
    number("ERC01.DisplayScaler.0")->setValue64(1);
    auto v = form<DisplayResolutionView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(unitPart(), 1) << "showing the form writes no unit";
    EXPECT_EQ(shown(*v, DisplayResolutionView::kPreviewId), "0000000.0");

    test::MessageBoxScript answers({IDOK});
    // The current pattern is the middle one of three at this power, so one step down reaches
    // "00000000 kWh", or "3|8|0" in the model.
    stepDown(v->getResolution());
    test::pump();
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, textOf(DisplayResolutionView::kScalerQuestionId));
    EXPECT_EQ(m->getValueString(), "3|8|0");
    EXPECT_EQ(unitPart(), 0);
    EXPECT_EQ(shown(*v, DisplayResolutionView::kPreviewId), "00000000");
    EXPECT_EQ(shown(*v, DisplayResolutionView::kLossesId), "0000000.0");
    EXPECT_EQ(shown(*v, DisplayResolutionView::kUnitId), "kVAh");
    CString rate;
    // Divides by 1000 for kilo and by 3600 for seconds: a nominal power of 1000000 gives 0.28 per
    // second.
    rate.Format("%.2f", nominal() / 3600000);
    EXPECT_EQ(shown(*v, DisplayResolutionView::kRateId), rate.GetString());
}

TEST_F(DisplayResolutionViewTest, CancellingTheQuestionShowsTheModelsValueAndWritesNothing)
{
    meterOfPower(10000000);
    auto m = resolution("2|7|1");
    auto v = form<DisplayResolutionView>(*m);
    ASSERT_TRUE(v);
    // Kept as read, since this test does not set the unit itself.
    const std::int64_t unit = unitPart();
    test::MessageBoxScript answers({IDCANCEL});
    stepDown(v->getResolution());
    test::pump();
    EXPECT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(m->getValueString(), "2|7|1");
    EXPECT_EQ(v->getResolution().getText(), "0000000.0 kWh");
    EXPECT_EQ(unitPart(), unit);
    EXPECT_EQ(pane.writes, 0);
}

TEST_F(DisplayResolutionViewTest, RefreshComposesTheModelsTextAndAReadOnlyModelLocksTheChoice)
{
    meterOfPower(10000000);
    auto m = resolution("2|7|1");
    auto v = form<DisplayResolutionView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getResolution().isEnabled());
    // These are the four patterns offered at this power, two in kWh and two in MWh, so each text
    // can be selected and composed again from the selection.
    for (const char* text : {"2|7|1", "3|8|0", "3|5|3", "4|6|2"}) {
        m->setValueString(text);
        test::pump();
        EXPECT_EQ(v->getValueString(), text);
    }
    EXPECT_EQ(unitPart(), 0) << "a refresh writes no unit";

    auto locked = resolution("3|8|0");
    // The model is made read-only before the form is built on it.
    readOnly(*locked);
    auto r = form<DisplayResolutionView>(*locked);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->getResolution().isEnabled());
}

} // namespace
