/*
 * Checks the measuring channel form and the hour counter form against their models: what they
 * show, which controls stay locked, and how often a choice is written. The helpers channel and
 * hours describe a meter and fill its parameters before making the model, and the form is built
 * last.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/CurrentHourModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityTAVModel.h"
#include "views/forms/measurement/CurrentHourView.h"
#include "views/forms/measurement/MeasuredQuantityTAVView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class TavAndHourViewsTest : public FormFixture {
protected:
    std::unique_ptr<MeasuredQuantityTAVModel> channel(const char* spec = "TITLE=Channel",
                                                      const char* references = "MQT01!ERT01!CAD01!LAD01")
    {
        meter(familyPQR({{5, 'C'}}, "P05"));
        text("ERT01.DynamicName.0")->setValue("0101010800FF");
        return make<MeasuredQuantityTAVModel>(references, spec);
    }
    // OTR02 gets the second quantity and the second signal, so the starting values differ from the
    // first entries of the lists given in the spec.
    std::unique_ptr<CurrentHourModel> hours(const char* type)
    {
        meter(classic({{6, 'P'}}, "B33"));
        dd->getHelper()->activation().setObjectsActive("OTR02,MQT01,MQT02,CTS01,CTS02");
        text("OTR02.DynamicName.0")->setValue("0100000900FF");
        text("OTR02.MeasuredQuantity.0")->setValue("MQT02");
        text("OTR02.ControlSignal.0")->setValue("CTS02");
        // For an empty type the whole TYPE entry is left out; for "TOTAL" the spec ends in
        // "|TYPE=TOTAL".
        const std::string spec =
            std::string("TITLE=Hours|MEASURED=MQT01,MQT02|SIGNALS=CTS01,CTS02") + (*type ? "|TYPE=" : "") + type;
        return make<CurrentHourModel>("OTR02", spec.c_str());
    }
    static Window& item(Res2ndGenView& v, int id) { return *v.getContentDialog()->getItem(id); }
};

TEST_F(TavAndHourViewsTest, AChannelShowsItsDefinitionAndTheReverseStopOnlyForActiveEnergy)
{
    auto m = channel();
    auto v = form<MeasuredQuantityTAVView>(*m);
    ASSERT_TRUE(v);
    // The second number reads as one bit per quadrant: 6 is 2 + 4 and gives QII and QIII, 9 is 1 +
    // 8 and gives QI and QIV, 3 is 1 + 2 and gives QI and QII.
    struct Case {
        const char* text;
        const char* quadrants;
        bool reverseStop;
    } cases[] = {
        {"1|6|0|4|0", "-A (QII + QIII)", true},
        {"1|9|0|4|1", "+A (QI + QIV)", true},
        {"2|3|0|4|2", "+R (QI + QII)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m->setValueString(c.text);
        // The form already exists when the model's text changes, so it is told to update, and
        // queued messages run before it is read.
        v->update(nullptr, nullptr);
        test::pump();
        ASSERT_EQ(m->getValueString(), c.text);
        EXPECT_EQ(v->getValueString(), c.text);
        EXPECT_EQ(v->getQuadrants().getText(), c.quadrants);
        EXPECT_EQ(item(*v, MeasuredQuantityTAVView::kReverseStopId).isVisible(), c.reverseStop);
    }
}

TEST_F(TavAndHourViewsTest, AUserChoiceReachesTheModelOnce)
{
    auto m = channel();
    m->setValueString("1|9|0|4|0");
    auto v = form<MeasuredQuantityTAVView>(*m);
    ASSERT_TRUE(v);
    // Writes made while the form was built do not count; the difference is taken at the end.
    const int before = pane.writes;
    pickText(v->getReverseStop(), "per phase");
    EXPECT_EQ(valueText::fieldAt(valueText::split(m->getValueString()), 4), "1");
    pickText(v->getReverseStop(), "over all phases (as ferraris)");
    EXPECT_EQ(valueText::fieldAt(valueText::split(m->getValueString()), 4), "0");
    EXPECT_EQ(pane.writes - before, 2) << "one write per choice when the model takes it as sent";
}

TEST_F(TavAndHourViewsTest, AFixedChannelLocksItsDefinition)
{
    auto m = channel("TITLE=Losses|TYPE=OLA");
    ASSERT_TRUE(m->isChannelFixed());
    // The counter-check: without TYPE=OLA a channel on the same kind of meter is not fixed.
    EXPECT_FALSE(channel()->isChannelFixed());
    auto v = form<MeasuredQuantityTAVView>(*m);
    ASSERT_TRUE(v);
    // Asks for everything to be enabled, so that the lock is seen to win over the request.
    v->enableControls(true);
    EXPECT_FALSE(v->getProcessing().isEnabled());
    EXPECT_FALSE(v->getPhases().isEnabled());
    EXPECT_FALSE(v->getQuadrants().isEnabled());
    EXPECT_FALSE(v->getReverseStop().isEnabled());
    if (Button* box = v->getGroupCheckBox())
        EXPECT_FALSE(box->isEnabled());
}

TEST_F(TavAndHourViewsTest, TheTotalCounterAlsoOffersRateZeroAndNothingIsEditable)
{
    for (const char* type : {"TOTAL", ""}) {
        SCOPED_TRACE(type);
        auto m = hours(type);
        auto v = form<CurrentHourView>(*m);
        ASSERT_TRUE(v);
        // The search begins at the top of the list, so a result of 0 means that rate "0" is the
        // first entry. That must be so for TOTAL and must not be so without a type.
        EXPECT_EQ(v->getRate().findStringExact(-1, "0") == 0, *type != 0) << offered(v->getRate());
        v->enableControls(true);
        EXPECT_FALSE(v->getQuantity().isEnabled());
        EXPECT_FALSE(v->getSignal().isEnabled());
        EXPECT_FALSE(v->getRate().isEnabled());
        EXPECT_EQ(v->getValueString(), m->getValueString());
    }
}

} // namespace
