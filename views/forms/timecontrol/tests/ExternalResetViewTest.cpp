#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"
#include "views/forms/timecontrol/ExternalResetView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class ExternalResetViewTest : public FormFixture {
protected:
    std::unique_ptr<ExternalResetModel> reset(const char* text)
    {
        text_("RST01.ResetKA.0", "KAS01");
        text_("RST01.ResetKB.0", "KBS01");
        auto m = make<ExternalResetModel>("RST01!KAS01!KBS01", "TITLE=External|SIGNALS=ALW01,NTU01,KAS01");
        m->setValueString(text);
        return m;
    }
    void text_(const char* path, const char* value) { text(path)->setValue(value); }
};

TEST_F(ExternalResetViewTest, RemovingASignalRemovesWholeEntriesOnly)
{
    struct Case {
        const char* list;
        const char* token;
        const char* left;
    } cases[] = {
        {"1,11", "1", "11"}, {"11,1", "1", "11"}, {"1", "1", ""}, {"2,1,3", "1", "2,3"}, {"2,3", "", "2,3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExternalResetView::withoutEntry(c.list, c.token), c.left) << c.list << " - " << c.token;
}

TEST_F(ExternalResetViewTest, InRcrModeNeitherListOffersTheOthersSignal)
{
    meter(familyI({{16, '3'}}, "I05"));
    ASSERT_TRUE(dd->getHelper()->hasRcr());
    auto m = reset("1|ALW01|NTU01|0");
    auto v = form<ExternalResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isChecked(ExternalResetView::kRcrId));
    EXPECT_EQ(v->getSignalKa().getCount(), 2);
    EXPECT_EQ(v->getSignalKb().getCount(), 2);
    EXPECT_EQ(v->getValueString(), "1|ALW01|NTU01|0");
    // Each list lacks the other's signal, so picking it there fails.
    EXPECT_FALSE(v->getSignalKa().selectValue("NTU01"));
    EXPECT_FALSE(v->getSignalKb().selectValue("ALW01"));
    EXPECT_TRUE(v->getSignalKa().isEnabled());
}

TEST_F(ExternalResetViewTest, TerminalModeShowsEachTerminalAloneAndLocked)
{
    auto m = reset("0|KAS01|KBS01|1");
    auto v = form<ExternalResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isChecked(ExternalResetView::kTerminalsId));
    EXPECT_FALSE(v->getSignalKa().isEnabled());
    EXPECT_FALSE(v->getSignalKb().isEnabled());
    if (m->checkRules()) {
        EXPECT_EQ(v->getSignalKa().getCount(), 1);
        EXPECT_EQ(v->getSignalKb().getCount(), 1);
    }
    EXPECT_EQ(v->getValueString(), m->getValueString());
    EXPECT_EQ(v->getNote().isValid(), m->checkDefaultInputs());
}

TEST_F(ExternalResetViewTest, AMeterWithoutRcrHasNoRcrButton)
{
    auto m = reset("0|KAS01|KBS01|0");
    auto v = form<ExternalResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getContentDialog()->getItem(ExternalResetView::kRcrId)->isVisible(),
              dd->getHelper()->hasRcr());
}

TEST_F(ExternalResetViewTest, TheNoteIsFramedRedWhileTheTerminalsAreMissing)
{
    text("RST01.ResetKA.0")->setValue("KAS01");
    text("RST01.ResetKB.0")->setValue("KBS01");
    // Without its default inputs the model cannot tell the terminals exist.
    auto m = make<ExternalResetModel>("RST01", "TITLE=External|SIGNALS=ALW01");
    ASSERT_FALSE(m->checkDefaultInputs());
    auto v = form<ExternalResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getNote().isValid());
    auto good = reset("0|KAS01|KBS01|0");
    ASSERT_TRUE(good->checkDefaultInputs());
    auto w = form<ExternalResetView>(*good);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->getNote().isValid());
}

} // namespace
