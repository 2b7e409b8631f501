#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/testing/UiTest.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/DayTableData.h"
#include "views/editors/InsertNewTimeSpanDlg.h"
#include "views/editors/InsertSeasonDlg.h"
#include "views/editors/InsertSpecialDayDlg.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/SpecialDayTableData.h"
#include "views/editors/TOUData.h"
#include "views/tests/ControlsFixture.h"

using namespace ui;

namespace {

class InsertDialogsTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        host();
    }
    static std::string shown(Dialog& d, int id) { return test::shownText(*d.getItem(id)); }
};

TEST_F(InsertDialogsTest, ANewSwitchingTimeFillsTheGap)
{
    DayTableData table;
    DayTableEntry& e = table.entry(0);
    e.defined = true;
    e.count = 2;
    e.times[0] = {"00:00", 1};
    e.times[1] = {"00:03", 2};
    e.selected = 0;
    test::ModalScript script([](Dialog& d) {
        EXPECT_EQ(shown(d, InsertNewTimeSpanDlg::kBeginId), "00:01");
        EXPECT_EQ(shown(d, InsertNewTimeSpanDlg::kEndId), "00:02");
        EXPECT_EQ(d.getItemAs<ComboBox>(InsertNewTimeSpanDlg::kTimeId)->getCount(), 1) << "no full hour between";
        test::click(*d.getItem(IDOK), {4, 4});
    });
    ASSERT_TRUE(table.addSwitchingTime(0, 0, InsertNewTimeSpanDlg::asker(&m_host)));
    ASSERT_EQ(e.count, 3);
    EXPECT_EQ(e.times[1].time, "00:01") << "the proposal is the earlier time";
    EXPECT_EQ(e.times[1].signals, 1u) << "the signals of the switching time before";

    test::ModalScript cancel([](Dialog& d) { test::click(*d.getItem(IDCANCEL), {4, 4}); });
    EXPECT_FALSE(table.addSwitchingTime(0, 0, InsertNewTimeSpanDlg::asker(&m_host)));
    EXPECT_EQ(e.count, 3) << "Cancel adds nothing";
}

TEST_F(InsertDialogsTest, ANewSeasonSplitsTheSelectedOne)
{
    SeasonTableData table(true);
    table.count = 1;
    table.selected = 0;
    table.seasons[0].range = "01.01 - 31.12";
    test::ModalScript script([](Dialog& d) {
        EXPECT_EQ(shown(d, InsertSeasonDlg::kBeginId), "02.01");
        EXPECT_EQ(shown(d, InsertSeasonDlg::kEndId), "31.12");
        test::click(*d.getItem(IDOK), {4, 4});
    });
    ASSERT_TRUE(table.insertSeason(0, InsertSeasonDlg::asker(&m_host)));
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.seasons[0].range, "01.01 - 30.06");
    EXPECT_EQ(table.seasons[1].range, "01.07 - 31.12");
}

TEST_F(InsertDialogsTest, ASpecialDayOffersTheDayTablesInUse)
{
    platform::FixedWallClock clock(1780315200); // 1 June 2026, 12:00
    platform::setWallClockForTesting(&clock);
    DayTableData active, passive;
    for (int i = 0; i < 3; ++i) {
        active.entry(i).defined = true;
        active.entry(i).count = 1;
        active.entry(i).times[0] = {"00:00", 0};
    }
    SeasonTableData activeSeasons(true), passiveSeasons(true);
    SpecialDayTableData special(true);
    TOUData tou(nullptr, false);
    tou.setHost({&active, &passive, &activeSeasons, &passiveSeasons, &special}, {});

    test::ModalScript once([](Dialog& d) {
        EXPECT_EQ(d.getItemAs<ComboBox>(InsertSpecialDayDlg::kDayTableId)->getCount(), 3);
        EXPECT_TRUE(d.getItem(InsertSpecialDayDlg::kOnceDateId)->isEnabled());
        EXPECT_FALSE(d.getItem(InsertSpecialDayDlg::kYearlyDateId)->isEnabled());
        test::click(*d.getItem(IDOK), {4, 4});
    });
    ASSERT_TRUE(special.add(InsertSpecialDayDlg::asker(&m_host, &tou)));
    EXPECT_EQ(special.days[0].date, "07EA0601FFFFFFFFFF8000FF") << "today, the first free date";
    EXPECT_EQ(special.days[0].dayTable, 1);

    test::ModalScript yearly([](Dialog& d) {
        test::click(*d.getItem(InsertSpecialDayDlg::kYearlyId), {4, 4});
        EXPECT_TRUE(d.getItem(InsertSpecialDayDlg::kYearlyDateId)->isEnabled());
        test::click(*d.getItem(IDOK), {4, 4});
    });
    ASSERT_TRUE(special.add(InsertSpecialDayDlg::asker(&m_host, &tou)));
    EXPECT_EQ(special.days[1].date, "FFFF0601FFFFFFFFFF8000FF");

    test::MessageBoxScript duplicate({MessageBoxA::AnswerOk});
    // A date that is there already is refused.
    EXPECT_FALSE(special.add([&](SpecialDayTableData& t) {
        t.pendingDate = "07EA0601FFFFFFFFFF8000FF";
        t.pendingDayTable = "1";
        return true;
    }));
    EXPECT_EQ(special.count, 2);
    platform::setWallClockForTesting(nullptr);
}

} // namespace
