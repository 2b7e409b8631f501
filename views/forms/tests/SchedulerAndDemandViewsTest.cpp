/*
 * Drives the scheduler form and the coincidental demand form with real models over a meter set up
 * for the test. A value text goes in through the model or straight into the form, and the tests
 * compare the controls and the text the form composes from them. The scheduler's text must come
 * back unchanged for each mode, and the demand form must keep its fields in place even when one is
 * empty.
 */
#include <gtest/gtest.h>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"
#include "views/forms/measurement/CoincidentalDemandRegisterView.h"
#include "views/forms/timecontrol/MultiActionSchedulerView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class SchedulerAndDemandViewsTest : public FormFixture {
protected:
    std::unique_ptr<MultiActionSchedulerModel> scheduler(const char* text)
    {
        meter(familyT({}, "T24"));
        auto m = make<MultiActionSchedulerModel>("MAS09", "TITLE=Scheduler");
        m->setValueString(text);
        return m;
    }
    static Window& item(Res2ndGenView& v, int id) { return *v.getContentDialog()->getItem(id); }
};

TEST_F(SchedulerAndDemandViewsTest, TheSchedulerShowsAndComposesTheModelsText)
{
    // The second field of the text is the mode, and the last one holds hours, minutes and seconds
    // as pairs of hex digits: in 0C1E0000, 0C is 12 hours, 1E is 30 minutes and 00 is 0 seconds.
    struct Case {
        const char* text;
        int mode;
        const char *hours, *minutes, *seconds;
    } cases[] = {
        {"9|3|0|0C1E0000", 3, "12", "30", "0"},
        {"9|1|15|00000F00", 1, "0", "0", "15"},
        {"9|2|6|001E0000", 2, "0", "30", "0"},
        {"9|0|0|00000000", 0, "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = scheduler(c.text);
        // The model has to keep the text as given first, or a difference in the form's text
        // further down could come from the model.
        ASSERT_EQ(m->getValueString(), c.text);
        auto v = form<MultiActionSchedulerView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getMode(), c.mode);
        EXPECT_EQ(test::shownText(item(*v, MultiActionSchedulerView::kHoursId)), c.hours);
        EXPECT_EQ(test::shownText(item(*v, MultiActionSchedulerView::kMinutesId)), c.minutes);
        EXPECT_EQ(test::shownText(item(*v, MultiActionSchedulerView::kSecondsId)), c.seconds);
        EXPECT_EQ(v->getValueString(), c.text);
        // Only what the rhythm uses can be typed.
        EXPECT_EQ(static_cast<Edit&>(item(*v, MultiActionSchedulerView::kHoursId)).isReadOnly(), c.mode != 3);
        // Minutes can be typed in modes 2 and 3, seconds in modes 1 to 3, and mode 0 leaves all
        // three fields read-only.
        EXPECT_EQ(static_cast<Edit&>(item(*v, MultiActionSchedulerView::kMinutesId)).isReadOnly(), c.mode < 2);
        EXPECT_EQ(static_cast<Edit&>(item(*v, MultiActionSchedulerView::kSecondsId)).isReadOnly(), c.mode == 0);
    }
}

TEST_F(SchedulerAndDemandViewsTest, NeverClearsTheOffsetAndTheMinutesListOffersItsGroup)
{
    auto m = scheduler("9|3|0|0C1E0000");
    auto v = form<MultiActionSchedulerView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getMinutesList().getCount(), 5) << "\"12\" is in no group";
    test::click(item(*v, MultiActionSchedulerView::kModeIds[0]), {5, 5});
    test::pump();
    EXPECT_EQ(v->getValueString(), "9|0|0|00000000");
    // The click alone brings the new text to the model, with no separate step to apply it, and the
    // 12:30 held before is gone from both.
    EXPECT_EQ(m->getValueString(), "9|0|0|00000000");
}

TEST_F(SchedulerAndDemandViewsTest, TheCoincidentalRegisterReadsItsFieldsByPosition)
{
    meter(classic({{5, 'C'}, {6, 'P'}, {12, 'O'}}, "B33"));
    text("CDM01.DynamicName.0")->setValue("0101010600FF");
    text("CDM01.MonitoredValue.0")->setValue("MDR01");
    text("CDM01.MeasuredQuantity.0")->setValue("MQT03");
    dd->getHelper()->activation().setObjectsActive("CDM01,CCM01");
    auto m = make<CoincidentalDemandRegisterModel>("CDM01!CCM01", "TITLE=Coincidental");
    auto v = form<CoincidentalDemandRegisterView>(*m);
    ASSERT_TRUE(v);
    v->refreshFromModel("MDR01|MQT03|1");
    EXPECT_EQ(v->getValueString(), "MDR01|MQT03|1");
    // An empty first field stays the first field.
    v->refreshFromModel("|MQT03|1");
    // The capture is the second field. If empty fields were dropped, MQT03 would move to the first
    // place and the capture would read "1".
    EXPECT_EQ(v->getCapture().getValue(), "MQT03");
    EXPECT_EQ(v->getValueString(), "|MQT03|1");
}

} // namespace
