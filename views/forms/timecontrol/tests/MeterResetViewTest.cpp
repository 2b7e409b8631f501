/*
 * Opens the meter reset form on stored schedules and checks which kind of schedule it selects,
 * what it enables and what text it writes back. The model's text has leading fields, a "$", and
 * then one or more dates of 24 hex characters joined by "|". reset() sets up the meter and a
 * filled model, and the test then opens the form on it. Which kinds are offered depends on the
 * meter's variant and on its daylight saving setting, so some tests change these first.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"
#include "views/forms/timecontrol/MeterResetView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

// The pair after FFFFFF01FF is the hour in hex: 00 here for midnight, 01 once "at" has chosen
// 01:00. The pair after it holds the minutes.
constexpr const char* kMonthly = "FFFFFF01FF000000008000FF";

class MeterResetViewTest : public FormFixture {
protected:
    // The meter comes first, then the model is made, prepared and filled, so the form opens on a
    // finished model. The variant goes to position 39 of the meter's identity.
    std::unique_ptr<MeterResetModel> reset(const CString& text, char variant = 'S', const char* version = "P05")
    {
        meter(familyPQR({{32, 'G'}, {39, variant}}, version));
        auto m = make<MeterResetModel>("MRT02", "TITLE=Reset");
        m->prepare(true);
        m->setValueString(text);
        return m;
    }
    static Window& item(MeterResetView& v, int id) { return *v.getContentDialog()->getItem(id); }
    void click(MeterResetView& v, int id)
    {
        test::click(item(v, id), {4, 4});
        test::pump();
    }
    // Cuts off everything up to the "$": "0|0|0$FFFF" gives "FFFF". Without a "$", Find returns -1
    // and the whole text comes back.
    static CString schedule(const NodeModel& m)
    {
        const CString text = m.getValueString();
        return text.Mid(text.Find('$') + 1);
    }
};

TEST_F(MeterResetViewTest, AtTakesOneOClockAndMidnightComesBack)
{
    auto m = reset(CString("0|0|0$") + kMonthly);
    auto v = form<MeterResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getScheduleKind(), 0);
    EXPECT_FALSE(v->timeList().isEnabled());
    EXPECT_EQ(test::shownText(v->timeList()), "00:00");

    click(*v, MeterResetView::kAtId);
    EXPECT_TRUE(v->timeList().isEnabled());
    // Choosing "at" refills the list so that it begins at 01:00, and choosing midnight below puts
    // 00:00 back at the top.
    EXPECT_EQ(v->timeList().getLBText(0), "01:00") << "00:00 is no choice after \"at\"";
    // Comparing the first 24 characters checks the first date alone. Just the hour pair differs
    // from kMonthly, 01 instead of 00.
    EXPECT_EQ(schedule(*m).Left(24), "FFFFFF01FF010000008000FF");

    click(*v, MeterResetView::kMidnightId);
    EXPECT_EQ(v->timeList().getLBText(0), "00:00");
    EXPECT_EQ(v->timeList().getCurSel(), 0);
    EXPECT_EQ(schedule(*m).Left(24), kMonthly);
}

TEST_F(MeterResetViewTest, TheStoredScheduleIsShownAndWrittenBackAsItIs)
{
    struct Case {
        const char* what;
        const char* dates;
        int kind;
    } const cases[] = {
        {"a time off the list", "FFFFFF01FF0A1E00008000FF", 0},
        {"month days in their order", "FFFFFF05FF000000008000FF|FFFFFF03FF000000008000FF", 1},
        {"weekly", "FFFFFFFF03000000008000FF", 2},
        {"yearly", "FFFF0315FF000000008000FF", 3},
        {"every day", "FFFFFFFFFF000000008000FF", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = reset(CString("0|0|0$") + c.dates);
        // Taken from the model before the form exists, so the last check in the loop proves that
        // opening the form leaves the stored text alone.
        const CString stored = m->getValueString();
        auto v = form<MeterResetView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getScheduleKind(), c.kind);
        EXPECT_TRUE(v->editorFor(c.kind).isVisible());
        EXPECT_EQ(v->getValueString(), stored);
    }
    auto m = reset(CString("0|0|0$FFFFFF01FF0A1E00008000FF"));
    auto v = form<MeterResetView>(*m);
    ASSERT_TRUE(v);
    // 0A1E is 10 and 30 in hex. With no such entry nothing is selected, yet the first case above
    // shows that the time still survives in the form's text.
    EXPECT_EQ(v->timeList().getCurSel(), -1) << "10:30 is no item";
}

TEST_F(MeterResetViewTest, TheDaylightSavingKindNeedsDaylightSaving)
{
    auto m = reset(CString("0|0|0$") + kMonthly);
    number("CLK01.DaylightSavingEnable.0")->setValue64(0);
    auto v = form<MeterResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(item(*v, MeterResetView::kSavingId).isEnabled());
    // The old form goes before the setting changes and a new one is opened after it, so this
    // checks what a form finds on opening, not a live update.
    v.reset();
    number("CLK01.DaylightSavingEnable.0")->setValue64(1);
    v = form<MeterResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(item(*v, MeterResetView::kSavingId).isEnabled());
}

TEST_F(MeterResetViewTest, VariantFiveShowsOnlyTheMonthlyAndYearlySchedule)
{
    // Two dates joined by "|" make up this schedule, which the form reports as kind 6.
    auto m = reset(CString("0|0|0$") + kMonthly + "|FFFFFF0201000000008000FF", 'K', "P50");
    auto v = form<MeterResetView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isMonthlyAndYearly());
    EXPECT_EQ(v->getScheduleKind(), 6);
    Window& monthly = item(*v, MeterResetView::kMonthlyYearlyId);
    EXPECT_TRUE(monthly.isVisible());
    EXPECT_FALSE(monthly.isEnabled());
    // The three radios checked below are hidden, and the combined one sits at the height of the
    // first of them, leaving no gap above it. It is disabled, as there is no other kind to change
    // to.
    EXPECT_EQ(monthly.getRect().top, item(*v, MeterResetView::kBeginMonthId).getRect().top);
    for (int id : {MeterResetView::kBeginMonthId, MeterResetView::kMonthDaysId, MeterResetView::kEveryDayId})
        EXPECT_FALSE(item(*v, id).isVisible()) << id;
    EXPECT_TRUE(v->editorFor(6).isVisible());
    EXPECT_TRUE(item(*v, MeterResetView::kResetCountId).isVisible()) << "P50 counts its resets";
}

} // namespace
