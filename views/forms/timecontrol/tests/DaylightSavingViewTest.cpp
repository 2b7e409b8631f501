#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "views/forms/timecontrol/DaylightSavingView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

constexpr const char* kEuropeanBegin = "FFFF0319070200FFFF8000FF";
constexpr const char* kEuropeanEnd = "FFFF0A19070300FFFF8000FF";
constexpr const char* kJalaliBegin = "FFFF0101FF0000FFFF8000FF";
constexpr const char* kJalaliEnd = "FFFF061FFF0000FFFF8000FF";

class DaylightSavingViewTest : public FormFixture {
protected:
    std::unique_ptr<DaylightSavingModel> daylight(char calendar, const char* begin, const char* end)
    {
        meter(familyPQR({{32, calendar}}));
        text("CLK01.DaylightSavingBegin.0")->setValue(begin);
        text("CLK01.DaylightSavingEnd.0")->setValue(end);
        number("CLK01.TimeShifting.0")->setValue64(60);
        number("CLK01.DaylightSavingEnable.0")->setValue64(1);
        auto m = make<DaylightSavingModel>("CLK01", "TITLE=DST");
        m->prepare(true);
        return m;
    }
    static bool shown(DaylightSavingView& v, int id) { return v.getContentDialog()->getItem(id)->isVisible(); }
};

TEST_F(DaylightSavingViewTest, TheStoredRuleChoosesTheMode)
{
    struct Case {
        const char* what;
        char calendar;
        const char *begin, *end;
        int mode;
    } const cases[] = {
        {"the European rule", 'G', kEuropeanBegin, kEuropeanEnd, 0},
        {"the Jalali default, repaired on a Gregorian meter", 'G', kJalaliBegin, kJalaliEnd, 0},
        {"a rule of its own", 'G', "FFFF0318070100FFFF8000FF", kEuropeanEnd, 1},
        {"a dated year", 'G', "07E9031E070200FF00000000", "07E90A1A070300FF00000000", 2},
        {"a Jalali meter", 'J', kJalaliBegin, kJalaliEnd, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = daylight(c.calendar, c.begin, c.end);
        auto v = form<DaylightSavingView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getMode(), c.mode);
        EXPECT_EQ(v->ruleEditor().isVisible(), c.mode < 2);
        EXPECT_EQ(v->datesEditor().isVisible(), c.mode == 2);
        EXPECT_EQ(v->persianEditor().isVisible(), c.mode == 3);
        EXPECT_EQ(shown(*v, DaylightSavingView::kEuropeanId), c.mode != 3);
        EXPECT_EQ(shown(*v, DaylightSavingView::kPersianId), c.mode == 3) << "only the Jalali rule on Jalali";
        if (c.mode != 2)
            EXPECT_EQ(v->getValueString(), m->getValueString()) << "opening changes nothing";
        if (c.mode < 2)
            EXPECT_EQ(v->ruleEditor().getItem(DST_STD::kShiftId)->isEnabled(), c.mode == 1)
                << "the European rule is fixed";
        if (c.mode == 3)
            EXPECT_FALSE(v->getContentDialog()->getItem(DaylightSavingView::kPersianId)->isEnabled());
    }
}

TEST_F(DaylightSavingViewTest, LeavingTheEuropeanRuleKeepsItsValuesAndComingBackRestoresIt)
{
    auto m = daylight('G', kEuropeanBegin, kEuropeanEnd);
    auto v = form<DaylightSavingView>(*m);
    ASSERT_TRUE(v);
    const CString european = m->getValueString();
    test::click(*v->getContentDialog()->getItem(DaylightSavingView::kRuleId), {4, 4});
    test::pump();
    EXPECT_EQ(v->getMode(), 1);
    EXPECT_EQ(m->getValueString(), european) << "the own rule starts from the European values";

    test::click(*v->getContentDialog()->getItem(DaylightSavingView::kDatesId), {4, 4});
    test::pump();
    EXPECT_EQ(v->getMode(), 2);
    EXPECT_TRUE(v->datesEditor().isVisible());

    test::click(*v->getContentDialog()->getItem(DaylightSavingView::kEuropeanId), {4, 4});
    test::pump();
    EXPECT_EQ(v->getMode(), 0);
    EXPECT_EQ(m->getValueString(), european);
}

TEST_F(DaylightSavingViewTest, OffTheRulesAlwaysCheck)
{
    auto m = daylight('G', kEuropeanBegin, kEuropeanEnd);
    number("CLK01.DaylightSavingEnable.0")->setValue64(0);
    auto v = form<DaylightSavingView>(*m);
    ASSERT_TRUE(v);
    v->getValueString();
    EXPECT_TRUE(m->checkRules());
}

TEST_F(DaylightSavingViewTest, ASwitchingTimeTypedInAnEditorReachesTheModelOnLeaving)
{
    struct Case {
        const char* what;
        char calendar;
        const char *begin, *end;
        int modeButton; // 0: none
        int editor;     // 0 rule, 1 Persian, 2 dates
        int timeId;
        const char* typed;
        const char* pattern; // the begin as the model then holds it
    } const cases[] = {
        {"own rule", 'G', kEuropeanBegin, kEuropeanEnd, DaylightSavingView::kRuleId, 0, DST_STD::kBeginTimeId,
         "2:30", "FFFF031907021EFFFF8000FF"},
        {"Persian rule", 'J', kJalaliBegin, kJalaliEnd, 0, 1, DST_Pers::kBeginTimeId, "01:15",
         "FFFF0101FF010FFFFF8000FF"},
        {"dated years", 'G', "07E9031E070200FF00000000", "07E90A1A070300FF00000000", 0, 2, DST_Dates::kBeginTimeId,
         "3:15", "07E9031EFF030FFFFF8000FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = daylight(c.calendar, c.begin, c.end);
        auto v = form<DaylightSavingView>(*m);
        ASSERT_TRUE(v);
        if (c.modeButton) {
            test::click(*v->getContentDialog()->getItem(c.modeButton), {4, 4});
            test::pump();
        }
        SubDlgView* editors[] = {&v->ruleEditor(), &v->persianEditor(), &v->datesEditor()};
        SubDlgView& editor = *editors[c.editor];
        ASSERT_TRUE(editor.isVisible());
        Window& time = *editor.getItem(c.timeId);
        ASSERT_TRUE(time.isEnabled());
        const int before = pane.writes;
        focus(time);
        test::key(time, 'A', MOD_CONTROL);
        test::key(time, VK_BACK);
        test::type(time, c.typed);
        test::key(time, VK_TAB);
        test::pump();
        EXPECT_GT(pane.writes, before);
        EXPECT_NE(std::string(m->getValueString().GetString()).find(c.pattern), std::string::npos)
            << m->getValueString().GetString();
    }
}

} // namespace
