#include <gtest/gtest.h>

#include <string>

#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/editors/MrtBeginMonthSubDlg.h"
#include "views/editors/MrtEveryDaySubDlg.h"
#include "views/editors/MrtMonthDaysSubDlg.h"
#include "views/editors/MrtSavingSubDlg.h"
#include "views/editors/MrtWeeklySubDlg.h"
#include "views/tests/ControlsFixture.h"

using namespace ui;

namespace {

class ResetScheduleTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        host({}, 300, 200);
    }
    void make(SubDlgView& editor)
    {
        ASSERT_TRUE(editor.createIn(&m_host));
        editor.show();
        editor.setPlaced(true);
        test::pump();
    }
};

TEST_F(ResetScheduleTest, FixedSchedulesAnswerTheirPatternsAndSayWhen)
{
    MrtBeginMonthSubDlg month;
    MrtSavingSubDlg saving;
    MrtEveryDaySubDlg daily;
    struct Case {
        MrtInfoSubDlg& editor;
        int labelId;
        const char* value;
        const char *atMidnight, *atSix;
    } cases[] = {
        {month, MrtBeginMonthSubDlg::kLabelId, "FFFFFF01FF000000008000FF|||||",
         "The billing period is built at midnight between the end of a month and the beginning of the next month.",
         "The billing period is built at 06:30 on the beginning of every month."},
        {saving, MrtSavingSubDlg::kLabelId, "FFFFFDFFFF000000008000FF|FFFFFEFFFF000000008000FF||||",
         "The billing period is built at 00:00 of the start and end of daylight saving time.",
         "The billing period is built at 06:30 of the start and end of daylight saving time."},
        {daily, MrtEveryDaySubDlg::kLabelId, "FFFFFFFFFF000000008000FF|||||",
         "The billing period is built at 00:00 on every day.", "The billing period is built at 06:30 on every day."},
    };
    for (const Case& c : cases) {
        make(c.editor);
        c.editor.setValueText("FFFF0319070200FFFF8000FF");
        EXPECT_EQ(c.editor.getValueText(), c.value);
        EXPECT_EQ(test::shownText(*c.editor.getItem(c.labelId)), c.atMidnight);
        c.editor.setResetTime("06:30");
        c.editor.refreshHook();
        EXPECT_EQ(test::shownText(*c.editor.getItem(c.labelId)), c.atSix);
    }
}

TEST_F(ResetScheduleTest, WeeklyReadsAndWritesTheWeekday)
{
    MrtWeeklySubDlg weekly;
    make(weekly);
    struct Case {
        const char* text;
        const char* shown;
        const char* value;
    } cases[] = {
        {"FFFFFFFF03000000008000FF|||||", "Wednesday", "FFFFFFFF03000000008000FF|||||"},
        {"|FFFFFFFF07000000008000FF", "Sunday", "FFFFFFFF07000000008000FF|||||"},
        {"FFFFFFFF00000000008000FF", "Monday", "FFFFFFFF01000000008000FF|||||"},
        {"FFFFFFFF09000000008000FF", "Monday", "FFFFFFFF01000000008000FF|||||"},
        {"nonsense", "Monday", "FFFFFFFF01000000008000FF|||||"},
    };
    for (const Case& c : cases) {
        weekly.setValueText(c.text);
        EXPECT_EQ(test::shownText(*weekly.getItem(MrtWeeklySubDlg::kDayListId)), c.shown) << c.text;
        EXPECT_EQ(weekly.getValueText(), c.value) << c.text;
    }
}

TEST_F(ResetScheduleTest, MonthDaysAreAddedAndRemovedFromTheEnd)
{
    MrtMonthDaysSubDlg days;
    make(days);
    auto box = [&](int row) -> Button& { return *days.getItemAs<Button>(MrtMonthDaysSubDlg::kBoxIds[row]); };
    EXPECT_EQ(days.getValueText(), "FFFFFF02FF000000008000FF|||||") << "a new schedule: day 2";

    days.setValueText("FFFFFF05FF000000008000FF||FFFFFF0AFF000000008000FF|FFFFFF0FFF000000008000FF");
    const std::string three =
        "FFFFFF05FF000000008000FF|FFFFFF0AFF000000008000FF|FFFFFF0FFF000000008000FF|||";
    EXPECT_EQ(days.getValueText(), three);
    EXPECT_EQ(days.getCheckedRows(), 3);
    EXPECT_TRUE(box(3).isEnabled()) << "the next row can be added";
    EXPECT_FALSE(box(4).isEnabled());
    EXPECT_FALSE(days.getItem(MrtMonthDaysSubDlg::kListIds[3])->isEnabled());

    test::click(box(1), {4, 4});
    EXPECT_EQ(box(1).getCheck(), BST_CHECKED) << "only the last row is removed";
    test::click(box(0), {4, 4});
    EXPECT_EQ(box(0).getCheck(), BST_CHECKED) << "the first row stays";
    EXPECT_EQ(days.getValueText(), three);

    test::click(box(2), {4, 4});
    EXPECT_EQ(days.getValueText(), "FFFFFF05FF000000008000FF|FFFFFF0AFF000000008000FF||||");
    test::click(box(2), {4, 4});
    EXPECT_EQ(days.getValueText(),
              "FFFFFF05FF000000008000FF|FFFFFF0AFF000000008000FF|FFFFFF01FF000000008000FF|||")
        << "an added row starts on day 1";

    days.setValueText("FFFFFF00FF000000008000FF|FFFFFF20FF000000008000FF");
    EXPECT_EQ(test::shownText(*days.getItem(MrtMonthDaysSubDlg::kListIds[0])), "1") << "day 0 shows day 1";
    EXPECT_EQ(days.getValueText(), "FFFFFF01FF000000008000FF|||||") << "day 32 is no day";

    days.setVisibleRows(3);
    EXPECT_FALSE(box(3).isVisible());
    EXPECT_TRUE(box(2).isVisible());
}

} // namespace
