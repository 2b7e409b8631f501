#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/editors/tests/EditorHost.h"
#include "views/controls/CalendarPicker.h"
#include "views/editors/DST_Dates.h"
#include "views/editors/DST_Pers.h"
#include "views/editors/DST_STD.h"
#include "views/editors/DstPatterns.h"
#include "views/tests/ControlsFixture.h"

using namespace ui;

namespace {

class DaylightSavingTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        host({}, 320, 140);
    }
    void make(SubDlgView& editor) { showInHost(editor, m_host); }
};

TEST(DstPatternsTest, PatternsAndTimes)
{
    EXPECT_EQ(dst::pattern(-1, 3, 25, 7, 2, 0), "FFFF0319070200FFFF8000FF");
    EXPECT_EQ(dst::pattern(2026, -1, -1, -1, 3, 30), "07EAFFFFFF031EFFFF8000FF");
    int hour = 0, minute = 0;
    for (const char* text : {"2:30", "02:30"}) {
        dst::parseTime(text, hour, minute);
        EXPECT_EQ(hour, 2) << text;
        EXPECT_EQ(minute, 30) << text;
    }
    EXPECT_EQ(dst::shiftIndex("60"), 2);
    EXPECT_EQ(dst::shiftIndex("30"), -1);
}

TEST_F(DaylightSavingTest, RuleRoundTripsAndModeZeroDisablesEverything)
{
    DST_STD rule;
    make(rule);
    const CString text = "1|FFFF0319070200FFFF8000FF|FFFF0A19070300FFFF8000FF|60";
    rule.setValueText(text);
    EXPECT_EQ(rule.getValueText(), text);
    EXPECT_TRUE(rule.getItem(DST_STD::kBeginWeekdayId)->isEnabled());

    rule.setValueText("0|FFFF0319070200FFFF8000FF|FFFF0A19070300FFFF8000FF|60");
    for (int id : {DST_STD::kBeginDateId, DST_STD::kBeginWeekdayId, DST_STD::kBeginTimeId, DST_STD::kShiftId,
                   DST_STD::kEndDateId, DST_STD::kEndWeekdayId, DST_STD::kEndTimeId})
        EXPECT_FALSE(rule.getItem(id)->isEnabled()) << id;
    EXPECT_EQ(rule.getValueText(), "0|FFFF0319070200FFFF8000FF|FFFF0A19070300FFFF8000FF|60") << "values still shown";
}

TEST_F(DaylightSavingTest, PersianDatesWithoutShiftEndInABar)
{
    DST_Pers persian;
    make(persian);
    persian.setValueText("1|FFFF0102FF0000FFFF8000FF|FFFF061EFF0000FFFF8000FF");
    EXPECT_EQ(persian.getValueText(), "1|FFFF0102FF0000FFFF8000FF|FFFF061EFF0000FFFF8000FF|");
    persian.setValueText("1|FFFF0102FF0000FFFF8000FF|FFFF061EFF0000FFFF8000FF|-60");
    EXPECT_EQ(persian.getValueText(), "1|FFFF0102FF0000FFFF8000FF|FFFF061EFF0000FFFF8000FF|-60");
}

TEST_F(DaylightSavingTest, ExplicitDatesTakeMissingYearsFromTheClock)
{
    platform::FixedWallClock clock(1780315200); // 1 June 2026
    platform::setWallClockForTesting(&clock);
    DST_Dates dates;
    make(dates);
    dates.setValueText("FFFF031DFF0200FFFF8000FF|FFFF0A19FF0300FFFF8000FF|60");
    EXPECT_EQ(dates.getValueText(),
              "07EA031DFF0200FFFF8000FF|07EA0A19FF0300FFFF8000FF|60|07EB031DFF0200FFFF8000FF|"
              "07EB0A19FF0300FFFF8000FF|07EC031DFF0200FFFF8000FF|07EC0A19FF0300FFFF8000FF");
    EXPECT_TRUE(dates.isValid());

    struct Case {
        const char* text;
        bool row0, row1;
        const char* what;
    } cases[] = {
        {"07EA031DFF0200FFFF8000FF|07EB010AFF0300FFFF8000FF|60|07EB031DFF0200FFFF8000FF|07EB0A19FF0300FFFF8000FF|"
         "07EC031DFF0200FFFF8000FF|07EC0A19FF0300FFFF8000FF",
         true, true, "an end in the next year"},
        {"07EA031DFF0200FFFF8000FF|07EC010AFF0300FFFF8000FF|60|07EB031DFF0200FFFF8000FF|07EB0A19FF0300FFFF8000FF|"
         "07EC031DFF0200FFFF8000FF|07EC0A19FF0300FFFF8000FF",
         false, true, "an end two years on"},
        {"07EA031DFF0200FFFF8000FF|07EA0A19FF0300FFFF8000FF|60|07EC031DFF0200FFFF8000FF|07EC0A19FF0300FFFF8000FF|"
         "07ED031DFF0200FFFF8000FF|07ED0A19FF0300FFFF8000FF",
         false, true, "year 2 not one after year 1"},
    };
    for (const Case& c : cases) {
        dates.setValueText(c.text);
        EXPECT_EQ(dates.isValid(), c.row0 && c.row1) << c.what;
        EXPECT_EQ(dates.isRowValid(0), c.row0) << c.what;
        EXPECT_EQ(dates.isRowValid(1), c.row1) << c.what;
    }
    platform::setWallClockForTesting(nullptr);
}

} // namespace
