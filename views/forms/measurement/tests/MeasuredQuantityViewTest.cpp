/*
 * Tests the quantity form of a classic meter: its boxes for processing, quadrants and phases, and
 * the editors for the identification strings of up to three registers. The fixture describes a
 * meter with demand before each test, and a test that needs another meter describes it again
 * before making its model. Picks and typed strings are then followed into the model's text or into
 * the register they belong to.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityModel.h"
#include "views/forms/measurement/MeasuredQuantityView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class MeasuredQuantityViewTest : public FormFixture {
protected:
    // The base class is set up first, because meter() and text() work on what it provides.
    void SetUp() override
    {
        FormFixture::SetUp();
        // Reactive measurement, demand and power factor; four-wire.
        meter(classic({{5, 'C'}, {6, 'P'}, {12, 'O'}}, "B33"));
        text("ERT01.DynamicName.0")->setValue("0101010800FF");
        text("MQT01.DynamicName.0")->setValue("0101018000FF");
    }
    std::unique_ptr<MeasuredQuantityModel> quantity(const char* spec = "TITLE=Active import")
    {
        auto m = make<MeasuredQuantityModel>("MQT01!ERT01!CAD01!LAD01", spec);
        // Gives the tests a known start: active energy over quadrants 9, which is QI + QIV.
        m->setValueString("1|9|0|4|0");
        return m;
    }
};

TEST_F(MeasuredQuantityViewTest, AnotherProcessingTakesItsGroupsFirstQuadrantInTwoSends)
{
    auto m = quantity();
    // The second part adds up quadrants, QI counting 1 and QIV 8, with QII and QIII making 6. So
    // 15 takes in all four, shown as the sum of both directions.
    m->setValueString("1|15|0|4|0");
    auto v = form<MeasuredQuantityView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->getValueString(), "1|15|0|4|0");
    EXPECT_EQ(test::shownText(v->getQuadrants()), "|+A|+|-A| (|QI + QIV| + |QII + QIII|)");

    // Reactive keeps the quadrant sum; apparent, one key further, lacks it.
    pick(v->getProcessing(), "2");
    ASSERT_EQ(pane.writes, 1);
    pick(v->getProcessing(), "3");
    // The pick first sends 3 with the old 15. The apparent group has no such entry, so its first
    // one, 9, follows in a second write: 1 + 2 = 3.
    EXPECT_EQ(pane.writes, 3) << "once with the old quadrants, once with the regrouped ones";
    EXPECT_EQ(test::shownText(v->getQuadrants()), "+VA (QI + QIV)") << "the apparent group starts there";
    EXPECT_EQ(m->getValueString().Left(5), "3|9|0");
    EXPECT_EQ(v->getValueString(), m->getValueString());
}

TEST_F(MeasuredQuantityViewTest, WithoutDemandRegistersOnlyTheEnergyTextFits)
{
    auto withDemand = quantity();
    // These two entries tie the CAD01 and LAD01 registers to this quantity; the assertion below
    // makes sure that the model sees them.
    text("CAD01.MeasuredQuantity1.0")->setValue("MQT01");
    text("LAD01.MeasuredQuantity1.0")->setValue("MQT01");
    ASSERT_TRUE(withDemand->hasDemandRegisters());
    auto tall = form<MeasuredQuantityView>(*withDemand);
    ASSERT_TRUE(tall);
    const int height = tall->getContentDialog()->getClientRect().height();
    // The first form is closed before the meter is described anew, so it is not open while its
    // configuration changes.
    tall.reset();

    meter(classic({{5, 'C'}, {12, 'O'}}, "B33"));
    auto plain = quantity();
    ASSERT_FALSE(plain->hasDemandRegisters());
    auto v = form<MeasuredQuantityView>(*plain);
    ASSERT_TRUE(v);
    // The energy editor is now the lowest visible one, so the form ends 10 below its bottom edge.
    const Rect energy = v->getIdEditor(0).getRect();
    EXPECT_TRUE(v->getIdEditor(0).isVisible());
    EXPECT_EQ(v->getContentDialog()->getClientRect().height(), energy.bottom + 10);
    EXPECT_LT(v->getContentDialog()->getClientRect().height(), height);
    EXPECT_FALSE(v->getIdEditor(1).isVisible());
    EXPECT_FALSE(v->getIdEditor(2).isVisible());
}

TEST_F(MeasuredQuantityViewTest, EachRegistersIdentificationStringIsTypedInItsOwnEditor)
{
    text("CAD01.MeasuredQuantity1.0")->setValue("MQT01");
    text("LAD01.MeasuredQuantity1.0")->setValue("MQT01");
    text("ERT01.IdString.0")->setValue("1.8.1");
    text("CAD01.IdString.0")->setValue("1.4.1");
    auto m = quantity();
    auto v = form<MeasuredQuantityView>(*m);
    ASSERT_TRUE(v);
    // The editors come in the order of the model's references: energy first, then the two demand
    // registers.
    const char* bound[] = {"ERT01", "CAD01", "LAD01"};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(v->getIdEditor(i).getObject(), nullptr) << i;
        EXPECT_EQ(v->getIdEditor(i).getObject()->getName(), bound[i]);
        EXPECT_TRUE(v->getIdEditor(i).isVisible()) << i;
    }
    const CString before = m->getValueString();
    // The typing goes to the edit field inside the composite editor, not to the editor window
    // itself.
    retype(*v->getIdEditor(1).getItem(GeneralEditID::kEditId), "1.4.2");
    // The stored form may differ from the typed one, so the expected value comes from
    // storedIdString for the same register.
    EXPECT_EQ(text("CAD01.IdString.0")->getValue(), storedIdString("1.4.2", "CAD01"));
    EXPECT_EQ(text("ERT01.IdString.0")->getValue(), "1.8.1") << "the other registers keep theirs";
    // Identification strings are no part of the quantity's text, so typing one must leave that
    // text alone.
    EXPECT_EQ(m->getValueString(), before);
}

TEST_F(MeasuredQuantityViewTest, APowerFactorQuantityIsFixed)
{
    auto m = make<MeasuredQuantityModel>("MQT01!ERT01!CAD01!LAD01!PFC01.PFEnergyDirection.0",
                                         "TITLE=PF|TYPE=POWERFACTORACTIVE");
    ASSERT_TRUE(dd->getHelper()->hasPowerFactor());
    auto v = form<MeasuredQuantityView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getProcessing().isEnabled());
    EXPECT_FALSE(v->getQuadrants().isEnabled());
    EXPECT_FALSE(v->getPhases().isEnabled());
    // The check box may be absent, and is then skipped.
    if (Button* group = v->getGroupCheckBox())
        EXPECT_FALSE(group->isEnabled());
}

} // namespace
