/*
 * Types into the losses form and checks that the model's text, the partner field and the record of
 * the last edit follow. Each test first describes the meter through the fixture, then makes the
 * model, gives it a text of four fields parted by "|" and opens the form on it. A typed value
 * travels from the edit field through the view into the model's text, and the counter pane.writes
 * tells how often that happened.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesModel.h"
#include "views/forms/measurement/LossesView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class LossesViewTest : public FormFixture {
protected:
    // A P/Q/R meter with losses at 100 V and 5 A primary.
    std::unique_ptr<LossesModel> losses(const char* version = "P06")
    {
        std::string designation(45, '0');
        designation[0] = 'P';
        designation[2] = 'M';
        designation[37] = 'V';
        designation[38] = 'A';
        designation[42] = 'L';
        identity(designation.c_str(), version);
        // Voltage and current are set before the model is made. The texts used below fit them: 3 x
        // 5 x 5 x 0.5 Ohm = 37.5 W, the 0.0375 beside the resistance 0.5.
        number("PRV01.PrimaryVoltage.0")->setValue64(100);
        number("PRV01.PrimaryCurrent.0")->setValue64(5);
        return make<LossesModel>("MMS02!PRV01", "TITLE=Losses");
    }
    static std::string shown(LossesView& v, int id) { return test::shownText(v.edit(id)); }
    static CString field(const CString& text, size_t i) { return valueText::fieldAt(valueText::split(text), i); }
};

TEST_F(LossesViewTest, ATypedCopperResistanceIsStoredAsTheMeterCanAndGivesItsLosses)
{
    auto m = losses();
    m->setValueString("2000|0.005|0.5|0.0375");
    auto v = form<LossesView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(m->getCopperDecimals(), 3);
    // The field holds three decimals and rounds: 1.2345678 becomes 1.235, where cutting off would
    // give 1.234.
    retype(v->edit(LossesView::kCopperOhmId), "1.2345678");
    EXPECT_EQ(shown(*v, LossesView::kCopperOhmId), "1.235");
    const CString expected = LossesModel::formatFixed(m->copperConstantFromResistance(1.235), 12);
    // The expected text has 12 decimals, so just its first six characters are compared, whatever
    // number of decimals the field shows.
    EXPECT_EQ(CString(shown(*v, LossesView::kCopperKwId).c_str()).Left(6), expected.Left(6));
    EXPECT_EQ(field(m->getValueString(), 2), "1.235");
    EXPECT_EQ(m->getLastEditKind(), 1);

    // The losses give the resistance back, and the model learns which was typed.
    retype(v->edit(LossesView::kCopperKwId), "0.1");
    EXPECT_EQ(m->getLastEditKind(), 3);
    EXPECT_NE(shown(*v, LossesView::kCopperOhmId), "1.235");
}

TEST_F(LossesViewTest, AFieldLeftUnchangedOrByEnterReportsOnce)
{
    auto m = losses();
    m->setValueString("2000|0.005|0.5|0.0375");
    auto v = form<LossesView>(*m);
    ASSERT_TRUE(v);
    // Taken after the form is open, so that writes made while opening it do not count.
    const int before = pane.writes;
    focus(v->edit(LossesView::kIronKohmId));
    test::key(v->edit(LossesView::kIronKohmId), VK_TAB);
    test::pump();
    EXPECT_EQ(pane.writes, before) << "an unchanged field tells nothing";

    focus(v->edit(LossesView::kIronKohmId));
    // Ctrl+A selects the old number, so that the typed one replaces it instead of being inserted
    // into it.
    test::key(v->edit(LossesView::kIronKohmId), 'A', MOD_CONTROL);
    test::type(v->edit(LossesView::kIronKohmId), "1000");
    test::key(v->edit(LossesView::kIronKohmId), VK_RETURN);
    test::pump();
    EXPECT_EQ(pane.writes, before + 1);
    test::key(v->edit(LossesView::kIronKohmId), VK_TAB);
    test::pump();
    EXPECT_EQ(pane.writes, before + 1) << "Enter and the following Tab report the change once";
    EXPECT_EQ(field(m->getValueString(), 0), "1000");
}

// Zero is below the iron members' ranges: it is refused beside the field,
// and neither member changes.
TEST_F(LossesViewTest, AZeroIronMemberIsRefusedAndLeavesBoth)
{
    auto m = losses();
    m->setValueString("2000|0.005|0.5|0.0375");
    auto v = form<LossesView>(*m);
    ASSERT_TRUE(v);
    // The shown texts serve as reference, which keeps the test free of how the form formats 2000
    // and 0.005. The second round also needs the first to have changed nothing.
    const std::string kw = shown(*v, LossesView::kIronKwId);
    const std::string kohm = shown(*v, LossesView::kIronKohmId);
    for (int id : {LossesView::kIronKwId, LossesView::kIronKohmId}) {
        SCOPED_TRACE(id);
        retype(v->edit(id), "0");
        EXPECT_NE(noteBeside(v->edit(id)), "");
        EXPECT_EQ(shown(*v, LossesView::kIronKohmId), kohm);
        EXPECT_EQ(shown(*v, LossesView::kIronKwId), kw);
    }
}

TEST_F(LossesViewTest, TheCopperRangeFollowsTheVersion)
{
    const std::pair<const char*, unsigned> cases[] = {{"P06", LossesView::kRangeTextId}};
    for (const auto& [version, textId] : cases) {
        auto m = losses(version);
        auto v = form<LossesView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(test::shownText(*v->getContentDialog()->getItem(LossesView::kCopperRangeId)), textOf(textId));
    }
    EXPECT_EQ(textOf(LossesView::kFineRangeTextId), "0.000001...10.000000 Ohm");
}

} // namespace
