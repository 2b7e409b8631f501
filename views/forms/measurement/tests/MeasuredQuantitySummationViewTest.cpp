/*
 * Checks the form that adds two quantities into a channel, whose text reads
 * "first|second|channel". The meter is given two quantities in use, the form offers them, and
 * picks in its three boxes must come back as the model's text. A second test compares the form's
 * height and editors with and without demand.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantitySummationModel.h"
#include "views/forms/measurement/MeasuredQuantitySummationView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class MeasuredQuantitySummationViewTest : public FormFixture {
protected:
    std::unique_ptr<MeasuredQuantitySummationModel> sum(bool demand = true)
    {
        // Position 6 carries demand: 'P' with it, '0' without.
        meter(classic({{5, 'C'}, {6, demand ? 'P' : '0'}}, "B33"));
        number("MQT01.Processing.0")->setValue64(1);
        number("MQT02.Processing.0")->setValue64(1);
        text("ERT15.DynamicName.0")->setValue("0100010800FF");
        // State and processing are set for MQT01 and MQT02 alone, and just these two appear among
        // the offered summands.
        for (const char* name : {"MQT01", "MQT02"})
            number((std::string(name) + ".State.0").c_str())->setValue64(1);
        return make<MeasuredQuantitySummationModel>("MQT05!ERT15!CAD02!LAD02", "TITLE=Sum");
    }
};

TEST_F(MeasuredQuantitySummationViewTest, TheUserSumsTwoAvailableQuantitiesIntoAChannel)
{
    auto m = sum();
    m->setValueString("MQT01|MQT02|2");
    EXPECT_EQ(MeasuredQuantitySummationView::offeredSummands(*dd->getHelper()), "0|01|02");
    auto v = form<MeasuredQuantitySummationView>(*m);
    ASSERT_TRUE(v);
    // Opening the form must not write a channel of its own choice: the 2 set above has to survive.
    EXPECT_EQ(m->getValueString(), "MQT01|MQT02|2") << "showing the registers keeps their channel";
    // The list starts with an empty entry, the "0" of offeredSummands, hence the leading "~".
    EXPECT_EQ(offered(v->getFirst()), "~ME01~ME02");
    EXPECT_EQ(offered(v->getChannel()), "2~3~4~5~6~7~8~9");
    pickText(v->getFirst(), "ME01");
    pickText(v->getSecond(), "ME02");
    pickText(v->getChannel(), "3");
    EXPECT_EQ(m->getValueString(), "MQT01|MQT02|3");

    // Swapped summands must stay in their order, and 9 is the last channel offered.
    for (const char* text : {"MQT02|MQT01|5", "MQT01|MQT02|9"}) {
        m->setValueString(text);
        v->update(nullptr, nullptr);
        test::pump();
        ASSERT_EQ(m->getValueString(), text);
        EXPECT_EQ(v->getValueString(), text);
    }
    // A summand outside the offered ones selects nothing.
    v->refreshFromModel("MQT05|MQT01|5");
    EXPECT_EQ(v->getFirst().getCurSel(), -1);
}

TEST_F(MeasuredQuantitySummationViewTest, WithoutDemandOnlyTheEnergyTotalIsShown)
{
    for (bool demand : {true, false}) {
        SCOPED_TRACE(demand);
        auto m = sum(demand);
        auto v = form<MeasuredQuantitySummationView>(*m);
        ASSERT_TRUE(v);
        v->enableControls(true);
        EXPECT_TRUE(v->getIdEditor(0).isVisible());
        EXPECT_EQ(v->getIdEditor(1).isVisible(), demand);
        EXPECT_EQ(v->getIdEditor(2).isVisible(), demand);
        const int editorBottom = v->getIdEditor(0).getRect().bottom;
        // Compares two truths: with demand the form must reach further than 10 below the first
        // editor, without demand it must not.
        EXPECT_EQ(v->getContentDialog()->getRect().height() <= editorBottom + 10, !demand)
            << "the form ends below the first editor";
    }
}

} // namespace
