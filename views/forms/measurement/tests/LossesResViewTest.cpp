/*
 * Types into the losses form and checks how it tidies or refuses a value, which related value the
 * model works out, and which registers a meter's configuration class makes visible. All values
 * travel in one text of 19 fields separated by bars, and the tests address them by index from 0.
 * The fixture sets identity, primary voltage and primary current before making the model, because
 * the conversion between power and resistance uses the current.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesResModel.h"
#include "views/forms/measurement/LossesResView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// The pairs agree with the fixture's 5 A: field 3 gives field 2 by 0.015 x 1000 / (3 x 5 x 5) =
// 0.2, and field 7 gives field 6 by 0.0375 x 1000 / 75 = 0.5.
constexpr const char* kValue = "2000|0.000005|0.2|0.015|1000|0.00001|0.5|0.0375|1|1|0|1|0|0|1|1|1|1|1";

class LossesResViewTest : public FormFixture {
protected:
    // A meter with losses at 100 V and 5 A primary, of that configuration
    // class.
    std::unique_ptr<LossesResModel> losses(char configurationClass = '8', const char* type = "")
    {
        std::string designation(45, '0');
        designation[0] = 'H';
        std::string user(16, '0');
        user[0] = configurationClass;
        user[7] = 'L';
        identity(designation.c_str(), "H03", user.c_str());
        number("PRV01.PrimaryVoltage.0")->setValue64(100);
        number("PRV01.PrimaryCurrent.0")->setValue64(5);
        // Without a type the TYPE part is left out altogether, not passed as empty.
        const std::string spec = std::string("TITLE=Losses") + (*type ? std::string("|TYPE=") + type : "");
        auto m = make<LossesResModel>("MMS02!PRV01", spec.c_str());
        m->setValueString(kValue);
        return m;
    }
    static std::string shown(LossesResView& v, int id) { return test::shownText(v.edit(id)); }
    static CString field(const CString& text, size_t i) { return valueText::fieldAt(valueText::split(text), i); }
    static bool visible(LossesResView& v, int id) { return v.getContentDialog()->getItem(id)->isVisible(); }
};

TEST_F(LossesResViewTest, ALeftValueIsTidiedAndTheModelComputesItsOtherForm)
{
    auto m = losses();
    auto v = form<LossesResView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(m->getValueString(), kValue);

    // The minus and the second point are refused as typed.
    retype(v->edit(25831), "-2.50.000");
    EXPECT_EQ(shown(*v, 25831), "2.5");
    // The model learns that the power was typed, and gives the resistance.
    retype(v->edit(25833), "0.030.");
    EXPECT_EQ(shown(*v, 25833), "0.03");
    EXPECT_EQ(field(m->getValueString(), 2), "0.4") << "0.03 x 1000 / (3 x 5 x 5)";
    EXPECT_EQ(m->getLastEditKind(), 0) << "the typed field is told only while the value is written";

    // A point with nothing after it is dropped as well.
    retype(v->edit(25832), "3.");
    EXPECT_EQ(shown(*v, 25832), "3");
}

TEST_F(LossesResViewTest, AValueBeyondItsRangeIsRefusedBesideItsField)
{
    auto m = losses();
    auto v = form<LossesResView>(*m);
    ASSERT_TRUE(v);
    // Taken from the form, because a refused entry has to bring back exactly this text.
    const std::string before = shown(*v, 25836);
    retype(v->edit(25836), "12");
    EXPECT_EQ(shown(*v, 25836), before);
    EXPECT_NE(noteBeside(v->edit(25836)), "");
    // A valid entry must also take away the note left by the refused one.
    retype(v->edit(25836), "0.5");
    EXPECT_EQ(shown(*v, 25836), "0.5");
    EXPECT_EQ(noteBeside(v->edit(25836)), "");
}

TEST_F(LossesResViewTest, TheHiddenCalculationChoiceAndTheSwitchesGoBackUnchanged)
{
    auto m = losses();
    auto v = form<LossesResView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(visible(*v, LossesResView::kGrossNetId));
    // The hidden choice still has its place in the text, so reading the form back must return that
    // field too.
    EXPECT_EQ(v->getValueString(), kValue);

    // Counted from here, so that writes made while the form was opened do not matter.
    const int before = pane.writes;
    clickOn(*v->getContentDialog()->getItem(LossesResView::kNetIds[1]));
    EXPECT_EQ(pane.writes, before + 1);
    // The switch turns field 12 from 0 to 1, while field 8 keeps its 1.
    EXPECT_EQ(field(m->getValueString(), 12), "1");
    EXPECT_EQ(field(m->getValueString(), 8), "1");
}

TEST_F(LossesResViewTest, TheMeterClassDecidesWhichRegistersAreOffered)
{
    struct Case {
        char configurationClass;
        const char* type;
        bool totals;
        bool nets;
    };
    const Case cases[] = {
        {'8', "", true, true}, {'6', "", true, false}, {'2', "", false, false}, {'8', "ServiceTree", false, false}};
    // Set by the first case, which shows everything. That case has to stay first, or the later
    // ones would be compared with 0.
    int fullHeight = 0;
    for (const Case& c : cases) {
        auto m = losses(c.configurationClass, c.type);
        auto v = form<LossesResView>(*m);
        ASSERT_TRUE(v);
        // The type is made a std::string first, because adding a char to a const char* would move
        // the pointer instead of joining text.
        const std::string label = c.configurationClass + std::string(c.type);
        EXPECT_TRUE(visible(*v, LossesResView::kEditIds.back())) << label;
        EXPECT_EQ(visible(*v, LossesResView::kTotalReactiveId), c.totals) << label;
        EXPECT_EQ(visible(*v, LossesResView::kNetIds[0]), c.nets) << label;
        EXPECT_EQ(visible(*v, LossesResView::kNetListIds[3]), c.nets) << label;
        // Hidden registers must also shorten the dialog, not just leave an empty area.
        const int height = v->getContentDialog()->getRect().height();
        if (c.nets)
            fullHeight = height;
        else
            EXPECT_LT(height, fullHeight) << label;
    }
}

} // namespace
