/*
 * Checks how the display format form turns a "digits|places|scaler" value into a preview, and when
 * its three boxes may be changed. Each test identifies a meter first, then makes the model and
 * last the form, since the meter's family and primary power affect what the form offers. A scaler
 * change goes through a question box, which the tests answer from a script, and they then compare
 * the form, the model and the pane's write count.
 */
#include <gtest/gtest.h>

#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Services.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"
#include "views/forms/measurement/DisplayFormatView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

constexpr const char* kRefs = "IVG03!PRV01!IVG03.PrePointDigits.0!IVG03.PostPointDigits.0";

class DisplayFormatViewTest : public FormFixture {
protected:
    // Type and scaler mode travel inside the spec text, so a test can lock the scaler simply by
    // passing "READ_ONLY".
    std::unique_ptr<DisplayFormatModel> format(const char* type, const char* scaler = "FULL")
    {
        const std::string spec = std::string("TITLE=Format|TYPE=") + type + "|SCALER=" + scaler;
        return make<DisplayFormatModel>(kRefs, spec.c_str());
    }
    // A primary power (230 V, 10 A and the ratios) at which every scaler
    // is offered.
    void bigPower()
    {
        number("CFG01.NominalVoltage.0")->setValue64(230);
        number("PRV01.MaximumCurrent.0")->setValue64(10);
        number("PRV01.CurrentRatio.0")->setValue64(4096 * 200);
        number("PRV01.VoltageRatio.0")->setValue64(100000);
        std::uint64_t basic = 0;
        // The power has to land above 200000 and at most at 1000000. The checks here make a wrong
        // setup fail by itself instead of showing up later as a missing scaler.
        const std::uint64_t power = dd->getHelper()->ratings().getMaxPrimaryPower(basic);
        EXPECT_GT(power, 200000u);
        EXPECT_LE(power, 1000000u);
    }
    static std::string shown(DisplayFormatView& v, int id) { return test::shownText(*v.item(id)); }
};

TEST_F(DisplayFormatViewTest, ThePreviewShowsTheDigitPattern)
{
    // The first number counts all digits and the second those after the point: "8|3" gives 8 - 3 =
    // 5 digits before the point and 3 after. On family I "6|0" gives six digits, filled up on the
    // left with two blanks to eight places.
    struct Case {
        bool familyI;
        const char* value;
        const char* preview;
    } cases[] = {{false, "8|3|k", "00000.000"}, {true, "6|0|k", "  000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.familyI)
            meter(familyI({{3, '2'}}, "I05"));
        else
            meter(classic({{5, 'C'}, {6, 'P'}}, "B40"));
        auto m = format("ENERGY_NORMAL");
        m->setValueString(c.value);
        auto v = form<DisplayFormatView>(*m);
        ASSERT_TRUE(v);
        // Compares digits and places only, as in "8|3", and leaves the scaler out.
        ASSERT_EQ(v->getValueString().Left(3), CString(c.value).Left(3));
        EXPECT_EQ(shown(*v, DisplayFormatView::kPreviewId), c.preview);
    }
}

TEST_F(DisplayFormatViewTest, CancellingTheScalerQuestionRestoresTheScaler)
{
    meter(classic({{5, 'C'}, {6, 'P'}}, "B40"));
    bigPower();
    auto m = format("ENERGY_NORMAL");
    m->setValueString("8|3|k");
    // Read back from the model, so that the check after Cancel does not depend on how the model
    // writes the scaler.
    const CString before = m->getValueString();
    auto v = form<DisplayFormatView>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->getScaler().isEnabled()) << offered(v->getScaler());
    {
        // The script lives only in this block, so the Cancel answer is gone before the second
        // block sets up OK.
        test::MessageBoxScript answers({IDCANCEL});
        // Makes sure that one Down key leads to "k x 10", the choice the second block picks by its
        // text.
        ASSERT_EQ(v->getScaler().getLBText(v->getScaler().getCurSel() + 1), "k x 10");
        v->getScaler().setFocus();
        test::key(v->getScaler(), VK_DOWN);
        test::pump();
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].text, textOf(DisplayFormatView::kScalerQuestionId));
        // The mask leaves just the button set, so an icon or default button flag does not matter.
        EXPECT_EQ(answers.requests()[0].type & MB_TYPEMASK, unsigned(MB_OKCANCEL));
    }
    EXPECT_EQ(test::shownText(v->getScaler()), "k");
    EXPECT_EQ(m->getValueString(), before);
    EXPECT_EQ(pane.writes, 0);
    {
        test::MessageBoxScript answers({IDOK});
        pickText(v->getScaler(), "k x 10");
    }
    EXPECT_EQ(m->getValueString().Right(6), "k x 10");
    EXPECT_EQ(shown(*v, DisplayFormatView::kFactorId), "Scale Factor x 10");
}

TEST_F(DisplayFormatViewTest, LocksOutliveTheEnableSwitch)
{
    struct Case {
        const char* type;
        const char* scaler;
        bool familyI;
        bool digits, places, scalerBox;
    } cases[] = {
        {"ENERGY_NORMAL", "READ_ONLY", false, false, false, false},
        // Family I locks the scaler by the list filling.
        {"ENERGY_NORMAL", "FULL", true, true, true, false},
        {"DEMAND_CUMULATIVE", "FULL", false, false, false, false},
        {"ENERGY_NORMAL", "FULL", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.scaler + (c.familyI ? " I" : ""));
        if (c.familyI)
            meter(familyI({{3, '2'}}, "I05"));
        else
            meter(classic({{5, 'C'}, {6, 'P'}}, "B40"));
        // With a power at which every scaler is offered, a locked scaler box must come from the
        // mode, the type or the family and not from a lack of choices.
        bigPower();
        auto m = format(c.type, c.scaler);
        auto v = form<DisplayFormatView>(*m);
        ASSERT_TRUE(v);
        // Switching off and on again is the point of the test: enabling the form as a whole must
        // not open a box that has a lock of its own.
        v->enableControls(false);
        v->enableControls(true);
        EXPECT_EQ(v->getDigits().isEnabled(), c.digits);
        EXPECT_EQ(v->getPlaces().isEnabled(), c.places);
        EXPECT_EQ(v->getScaler().isEnabled(), c.scalerBox);
    }
}

} // namespace
