// What every second-generation group form shares: what it composes from a
// model text is that text, a text it composes already leaves its controls
// alone, and a group switched off shows the notice in place of the form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"
#include "views/editors/RegisterValueExtended.h"
#include "views/forms/timecontrol/AstronomicalClockView.h"
#include "views/forms/measurement/CoincidentalDemandRegisterView.h"
#include "views/forms/timecontrol/ExternalResetView.h"
#include "views/forms/timecontrol/MultiActionSchedulerView.h"
#include "views/forms/timecontrol/ResetStartTimeView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// Works through the interface the group forms have in common, so a further form can be covered by
// one more roundTrips() call with its texts.
class GroupFormPatternTest : public FormFixture {
protected:
    // One form takes all the texts in turn, so each has to overwrite what the one before left in
    // the controls, and an empty field has to clear its control. The order of the texts is
    // therefore part of the test.
    template <class View, class Model>
    void roundTrips(const char* references, const char* spec, std::initializer_list<const char*> texts)
    {
        auto m = make<Model>(references, spec);
        auto v = form<View>(*m);
        ASSERT_TRUE(v);
        for (const char* t : texts) {
            SCOPED_TRACE(t);
            v->refreshFromModel(t);
            EXPECT_EQ(v->getValueString(), t);
        }
    }
};

TEST_F(GroupFormPatternTest, EachFormComposesTheTextItWasGivenEmptyFieldsIncluded)
{
    // The family and its letter must be set before the models are made; the four forms up to the
    // next meter() call share them.
    meter(familyI({{16, '3'}}, "I05"));
    roundTrips<ExternalResetView, ExternalResetModel>("RST01!KAS01!KBS01", "TITLE=External|SIGNALS=ALW01,NTU01,KAS01",
                                                      {"1|ALW01|NTU01|1", "1||NTU01|0", "1|ALW01||1"});
    roundTrips<CoincidentalDemandRegisterView, CoincidentalDemandRegisterModel>(
        "CDM01!CCM01", "TITLE=Coincidental", {"MDR01|MQT03|1", "|MQT03|1", "MDR01||"});
    // The leading zeros belong to the text: "01|05" must not come back as "1|5". The other two are
    // the last and first minute of a day.
    roundTrips<ResetStartTimeView, ResetStartTimeModel>("ITP02.Length.0!ITP02.SubIntervalLength.0", "TITLE=Start",
                                                        {"01|05", "23|59", "00|00"});
    // The second text is the first with its third and sixth fields emptied. They must come back
    // empty and not as 0, while the zeros of the third text must stay zeros.
    roundTrips<AstronomicalClockView, AstronomicalClockModel>(
        "ASC01!ASS01!ASS02!CSC01!CSC02!CLK01", "TITLE=Astro",
        {"47168|-8517|60|1|5|10|-10|0|0|0|0|30|1", "47168|-8517||1|5||-10|0|0|0|0|30|1", "0|0|0|0|0|0|0|0|0|0|0|0|0"});
    // The scheduler is tried on another family; the earlier forms are already gone, since each
    // ended with its roundTrips() call.
    meter(familyT({}, "T24"));
    roundTrips<MultiActionSchedulerView, MultiActionSchedulerModel>(
        "MAS09", "TITLE=Scheduler", {"9|3|0|0C1E0000", "|3|0|0C1E0000", "9|1|15|00000F00", "9|0|0|00000000"});
}

TEST_F(GroupFormPatternTest, AModelTextTheFormComposesAlreadyLeavesItsControlsAlone)
{
    auto m = make<ResetStartTimeModel>("ITP02.Length.0!ITP02.SubIntervalLength.0", "TITLE=Start");
    auto v = form<ResetStartTimeView>(*m);
    ASSERT_TRUE(v);
    v->refreshFromModel("06|15");
    auto* hour = v->getContentDialog()->getItemAs<ComboBox>(ResetStartTimeView::kHourId);
    // Changes the control directly and bypasses the model. Index 7 composes to "07", so the list
    // position equals the hour.
    hour->setCurSel(7);
    const CString composed = v->getValueString();
    ASSERT_EQ(composed, "07|15");
    // Hands the form the very text it composes at this moment, so there is nothing to change.
    v->setValueString(composed);
    EXPECT_EQ(hour->getCurSel(), 7);
    // The counter-check: a text that differs does move the box, which proves that the call above
    // was not simply without effect.
    v->setValueString("06|15");
    EXPECT_EQ(hour->getCurSel(), 6);
}

// The form keeps two dialogs, notice and content, and shows the notice when the model is not
// available. Here the references lack the RST01, KAS01 and KBS01 given in the round-trip test.
TEST_F(GroupFormPatternTest, AGroupSwitchedOffShowsTheNoticeInPlaceOfTheForm)
{
    // Without its parts the external reset is not available.
    auto m = make<ExternalResetModel>("ALW01", "TITLE=External|SIGNALS=ALW01");
    ASSERT_FALSE(m->isAvailable());
    auto v = form<ExternalResetView>(*m);
    ASSERT_TRUE(v);
    // The notice is dereferenced next, so a missing one has to end the test.
    ASSERT_NE(v->getNoticeDialog(), nullptr);
    EXPECT_TRUE(v->getNoticeDialog()->isVisible());
    EXPECT_FALSE(v->getContentDialog()->isVisible());
    EXPECT_EQ(test::shownText(*v->getNoticeDialog()->getChildren().front()),
              "This element is disabled. Click the check box in the upper left corner to enable it.");
    // The content dialog is hidden but still exists, so its controls can be found and must follow
    // the flag.
    v->enableControls(false);
    for (int id : {ExternalResetView::kTerminalsId, ExternalResetView::kRcrId, ExternalResetView::kSignalKaId,
                   ExternalResetView::kSignalKbId, ExternalResetView::kImmediateId, ExternalResetView::kDelayedId})
        EXPECT_FALSE(v->getContentDialog()->getItem(id)->isEnabled()) << id;
}

} // namespace
