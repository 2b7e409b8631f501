/*
 * Covers two related forms: one for a channel with its registration and reverse stop, and one for
 * the LED that follows a channel. okaMeter() describes the meter and has to run before a model is
 * made, since reactive energy and demand decide which rows and editors the form gets. The
 * channel's text has five parts, from processing to reverse stop; the LED's text has no processing
 * and ends with the index of its source.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityLedOKAModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityOKAModel.h"
#include "views/forms/measurement/MeasuredQuantityLedOKAView.h"
#include "views/forms/measurement/MeasuredQuantityOKAView.h"
#include "views/forms/measurement/OkaQuantityGroups.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class OkaQuantityViewsTest : public FormFixture {
protected:
    // Reactive energy at 5 and demand at 6 of the designation, or neither.
    void okaMeter(bool reactive, bool demand = true)
    {
        // The template has both options; the two lines below overwrite positions 5 and 6, so each
        // call sets them afresh.
        std::string designation = "P3M40CPTSCMDO030000000000000000000000000";
        designation[5] = reactive ? 'C' : '0';
        designation[6] = demand ? 'P' : '0';
        identity(designation.c_str(), "P05");
        text("ERT01.DynamicName.0")->setValue("0101010800FF");
        text("CAD01.DynamicName.0")->setValue("0101010400FF");
    }
    // The references are a parameter so that a test can leave out the energy and demand registers.
    std::unique_ptr<MeasuredQuantityOKAModel> channel(const char* references = "MQT01!MQT02!ERT01!CAD01")
    {
        return make<MeasuredQuantityOKAModel>(references, "TITLE=Channel");
    }
    // Takes the common base class, so it serves both the channel view and the LED view.
    static Window& item(Res2ndGenView& v, int id) { return *v.getContentDialog()->getItem(id); }
};

TEST_F(OkaQuantityViewsTest, AChannelShowsAndComposesTheModelsText)
{
    okaMeter(true);
    auto m = channel();
    auto v = form<MeasuredQuantityOKAView>(*m);
    ASSERT_TRUE(v);
    // The last part of each text must be a stop its registration offers: 0 and 1 belong to the two
    // stops of +A and -A, 2 to the "none" of QI.
    struct Case {
        const char* text;
        const char* registration;
        const char* reverseStops;
    } cases[] = {
        {"1|9|0|4|0", "+A (QI + QIV)", "over all phases (as ferraris)~per phase"},
        {"1|6|0|4|1", "-A (QII + QIII)", "over all phases (as ferraris)~per phase"},
        {"1|1|0|4|2", "QI", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m->setValueString(c.text);
        v->update(nullptr, nullptr);
        test::pump();
        // Makes sure that the model took the text unchanged before the view is compared with it.
        ASSERT_EQ(m->getValueString(), c.text);
        EXPECT_EQ(v->getValueString(), c.text);
        EXPECT_EQ(v->getRegistration().getText(), c.registration);
        EXPECT_EQ(offered(v->getReverseStop()), c.reverseStops);
    }
    // Only registration and reverse stop are the user's.
    EXPECT_FALSE(v->getProcessing().isEnabled());
    EXPECT_FALSE(v->getPhases().isEnabled());
    EXPECT_TRUE(v->getRegistration().isEnabled());
}

TEST_F(OkaQuantityViewsTest, TheRegistrationDecidesTheReverseStops)
{
    // The results name groups. An empty registration, as when nothing is selected, falls into
    // group 2 like "9|4" and "1|1".
    const std::pair<const char*, int> cases[] = {{"9|4", 2}, {"9|1", 0}, {"6|2", 0}, {"1|1", 2}, {"", 2}};
    for (const auto& [registration, group] : cases)
        EXPECT_EQ(okaQuantityGroups::reverseStopGroup(registration), group) << registration;

    okaMeter(true);
    auto m = channel();
    m->setValueString("1|9|0|4|1");
    auto v = form<MeasuredQuantityOKAView>(*m);
    ASSERT_TRUE(v);
    pickText(v->getRegistration(), "QIV");
    EXPECT_EQ(offered(v->getReverseStop()), "none");
    // The former stop 1 is not on offer for QIV, so the view moves to 2 along with the quadrants,
    // 8.
    EXPECT_EQ(m->getValueString(), "1|8|0|4|2");
}

TEST_F(OkaQuantityViewsTest, WithoutReactiveEnergyTheProcessingRowGoes)
{
    okaMeter(false);
    auto m = channel();
    m->setValueString("1|9|0|4|0");
    auto v = form<MeasuredQuantityOKAView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(item(*v, MeasuredQuantityOKAView::kProcessingId).isVisible());
    EXPECT_FALSE(item(*v, MeasuredQuantityOKAView::kProcessingLabelId).isVisible());
    // The hidden box keeps its rectangle, so its top still marks the row that the registration has
    // to move up into.
    EXPECT_EQ(item(*v, MeasuredQuantityOKAView::kRegistrationId).getRect().top,
              item(*v, MeasuredQuantityOKAView::kProcessingId).getRect().top);
    // Entries are parted by "~"; the bars belong to the texts themselves.
    EXPECT_EQ(offered(v->getRegistration()), "+A (QI + QIV)~-A (QII + QIII)~|+A|+|-A|~|+A|-|-A|~+A per phase");
}

TEST_F(OkaQuantityViewsTest, TheDemandEditorNeedsDemandAndTheChannelsAverageDemand)
{
    // The first two rows differ in demand alone. The third has demand but refers to neither ERT01
    // nor CAD01, so both editors must be missing.
    struct Case {
        bool demand;
        const char* references;
        bool energyEditor;
        bool demandEditor;
    } cases[] = {
        {true, "MQT01!MQT02!ERT01!CAD01", true, true},
        {false, "MQT01!MQT02!ERT01!CAD01", true, false},
        {true, "MQT01!MQT02", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.references);
        // The meter is described again in each round, as demand changes from row to row and the
        // model is made from it.
        okaMeter(true, c.demand);
        auto m = channel(c.references);
        auto v = form<MeasuredQuantityOKAView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getEnergyEditor().hasWindow(), c.energyEditor);
        EXPECT_EQ(v->getDemandEditor() != nullptr, c.demandEditor);
        // Binds just the rows without a demand editor; with one, the placeholder may be either
        // shown or hidden.
        EXPECT_FALSE(item(*v, MeasuredQuantityOKAView::kDemandTextId).isVisible() && !c.demandEditor)
            << "a collapsed placeholder is not shown";
        if (!c.energyEditor)
            EXPECT_FALSE(item(*v, MeasuredQuantityOKAView::kEnergyTextId).isVisible());
    }
}

TEST_F(OkaQuantityViewsTest, TheLedFollowsTheChosenChannel)
{
    okaMeter(true);
    auto m = make<MeasuredQuantityLedOKAModel>("MQT09!MQT01!MQT02", "TITLE=LED");
    auto v = form<MeasuredQuantityLedOKAView>(*m);
    ASSERT_TRUE(v);
    // Feeds the view alone, not the model. The source is the fifth part, and -1 stands for no
    // channel.
    v->refreshFromModel("9|0|4|0|-1");
    EXPECT_EQ(v->getSource(), -1);
    EXPECT_EQ(v->getValueString(), "9|0|4|0|-1");
    v->refreshFromModel("9|0");
    EXPECT_EQ(v->getSource(), 0) << "a missing index reads 0";

    // Brings the view back to the model's own text after the two texts above, so that the click
    // starts from a state both share.
    v->update(nullptr, nullptr);
    test::pump();
    clickOn(item(*v, MeasuredQuantityLedOKAView::kCombinedId));
    EXPECT_EQ(v->getSource(), 1);
    // Model and view are read separately, as the click must reach the model and not just move the
    // button.
    EXPECT_EQ(valueText::fieldAt(valueText::split(m->getValueString()), 4), "1");
    EXPECT_EQ(valueText::fieldAt(valueText::split(v->getValueString()), 4), "1");
    for (GroupComboBox* box : {&v->getRegistration(), &v->getPhases(), &v->getReverseStop()})
        EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(item(*v, MeasuredQuantityLedOKAView::kChannelId).isEnabled());
}

} // namespace
