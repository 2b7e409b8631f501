/*
 * Tests the tariff calendar's two dialogs, day tables and seasons, working together in one view
 * over active and passive calendar data. A fill function describes the starting calendar,
 * calendarText turns it into text, and makeView loads that text into a model and a TouHost. Each
 * change made by clicks and keys then passes through TouHost::notifyValueChanged, which counts it
 * and writes the calendar back into the model's text. The tests therefore check the tables, the
 * grids, the number of notifications and sometimes the text. Anything the view depends on, such as
 * the clock or the meter's family, has to be set before makeView.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "devicedescriptioncat/DD_Helper.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Clock.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/DayTableDlg.h"
#include "views/editors/InsertNewTimeSpanDlg.h"
#include "views/editors/SeasonTablesDlg.h"
#include "views/editors/TOUData.h"
#include "views/framework/Res2ndGenView.h"
#include "views/tests/CatalogueFixture.h"

using namespace ui;

namespace {

// The model names this template, and SetUp registers it under the same number.
constexpr int kTouTemplate = 7045;
constexpr int kDaysPlaceholder = 25193;
constexpr int kSeasonsPlaceholder = 25194;

using Fill = std::function<void(DayTableData& activeDays, DayTableData& passiveDays, SeasonTableData& active,
                                SeasonTableData& passive, SpecialDayTableData& special)>;

// Fills a day table. The index counts from 0, so entry(0) is day table 1, and e.times must already
// have room for all the times given, as nothing here enlarges it. The first time is left selected.
void define(DayTableData& table, int index, std::vector<SwitchingTime> times)
{
    DayTableEntry& e = table.entry(index);
    e.defined = true;
    e.count = static_cast<int>(times.size());
    for (size_t i = 0; i < times.size(); ++i)
        e.times[i] = times[i];
    e.selected = 0;
}

// Active: day table 1 (00:00 signal 1, 06:00 signal 2) and day table 2
// (used on Sundays of the second season and by a special day); seasons
// from 01.01 and 01.03. Passive: day table 1, one season.
void standard(DayTableData& activeDays, DayTableData& passiveDays, SeasonTableData& active, SeasonTableData& passive,
              SpecialDayTableData& special)
{
    // The second number is a bit mask of signals: 1 marks the first signal column, 2 the second.
    define(activeDays, 0, {{"00:00", 1}, {"06:00", 2}});
    define(activeDays, 1, {{"00:00", 0}});
    define(passiveDays, 0, {{"00:00", 1}});
    active.count = 2;
    active.seasons[0].range = "01.01 - 28.02";
    active.seasons[1].range = "01.03 - 31.12";
    // The weekdays run from Monday at 0 to Sunday at 6. The value is a day table number counted
    // from 1, so 2 means entry(1).
    active.seasons[1].dayTables[6] = 2;
    passive.count = 1;
    passive.seasons[0].range = "01.01 - 31.12";
    // 1 January of every year, as the year octets are FFFF. It uses day table 2, which the passive
    // calendar does not have.
    special.append("FFFF0101FFFFFFFFFF8000FF", 2);
}

CString calendarText(const Fill& fill)
{
    DayTableData activeDays, passiveDays;
    SeasonTableData active(true), passive(true);
    SpecialDayTableData special(true);
    TOUData tou(nullptr, false);
    // The tables are passed by address while still empty, so what fill puts into them afterwards
    // is what writeXml reads.
    tou.setHost({&activeDays, &passiveDays, &active, &passive, &special}, {});
    fill(activeDays, passiveDays, active, passive, special);
    return tou.writeXml(false);
}

// 1 June 2026, 12:00 for the test's scope.
struct FixedToday {
    // The clock is registered by its address, so it must stay alive until the destructor
    // unregisters it. It is initialized before this body runs, although it is declared further
    // down.
    FixedToday() { platform::setWallClockForTesting(&clock); }
    ~FixedToday() { platform::setWallClockForTesting(nullptr); }
    // Seconds since 1970: 20605 days and a half, which is noon UTC on 1 June 2026.
    platform::FixedWallClock clock{1780315200};
};

// Keeps the calendar as plain text and answers each question about write access with one flag that
// a test can set.
class TouModel : public Res2ndGenModel {
public:
    TouModel(const ModelInfo& info, const char* spec) : Res2ndGenModel(info, spec, false)
    {
        setDialogId(kTouTemplate);
        releaseNotifications();
    }
    CString getValueString() const override { return text; }
    void setValueString(const CString& t) override { text = t; }
    // The arguments are ignored, so the whole calendar is either writable or not.
    bool isReadWrite(bool, int, int, bool) const override { return writable; }
    CString text;
    bool writable = true;
};

// The tariff view's part that these tests need: both dialogs over their
// placeholders, the calendar text rewritten on every change.
class TouHost : public Res2ndGenView {
public:
    TouHost(TouModel* m, Window* parent) : Res2ndGenView(m, parent, false), seasons(true), tou(m), model(m)
    {
        // Done in the body because tou is declared after seasons and does not exist yet while
        // seasons is being constructed.
        seasons.bindTables(tou, days);
        // If the day tables can't be placed, the seasons are not tried, and placed stays false for
        // makeView to catch.
        placed = placeSubDialog(&days, DayTableDlg::kTemplateId, kDaysPlaceholder) &&
                 placeSubDialog(&seasons, SeasonTablesDlg::kTemplateId, kSeasonsPlaceholder);
    }
    CString getValueString() const override { return CString(); }
    void refreshFromModel(const CString&) override {}
    // Enter in either dialog is the view's OK, as in the tariff form.
    bool onCommand(int id, CommandSource source) override
    {
        if (id == IDOK && source == CommandSource::Control) {
            // Notifications sent while this scope lasts are dropped by notifyValueChanged, so
            // applying both dialogs does not count as two changes. The scope ends before the base
            // class handles OK.
            ApplyScope quiet(*this);
            days.applyOnEnter();
            seasons.applyOnEnter();
        }
        return Res2ndGenView::onCommand(id, source);
    }
    void notifyValueChanged() override
    {
        // Values being applied are not changes of the user: they are neither counted nor written
        // back.
        if (isApplying())
            return;
        ++changes;
        // Rewrites the whole calendar, so the model's text is up to date after each counted
        // change.
        model->text = tou.writeXml(false);
    }
    DayTableDlg days;
    SeasonTablesDlg seasons;
    TOUData tou;
    TouModel* model;
    bool placed = false;
    int changes = 0;
};

class TouDialogsTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_texts.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        DialogTemplate t;
        t.id = kTouTemplate;
        t.cx = 310;
        t.cy = 330;
        t.style = WS_CHILD;
        // The placeholders have no visible style. They are found by the ids that TouHost passes to
        // placeSubDialog.
        t.items = {{ItemKind::Static, kSeasonsPlaceholder, "", 4, 4, 300, 166, WS_CHILD},
                   {ItemKind::Static, kDaysPlaceholder, "", 4, 172, 300, 150, WS_CHILD}};
        registerDialogTemplate(t);
    }
    void TearDown() override
    {
        // The view keeps plain pointers to the model, so it has to go first.
        view.reset();
        model.reset();
        CatalogueFixture::TearDown();
    }
    // Called by each test instead of SetUp, so that a test can choose the calendar, the type and
    // write access, or configure the meter beforehand.
    void makeView(const Fill& fill = standard, const char* spec = "TITLE=TOU|TYPE=190", bool writable = true)
    {
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
        model = std::make_unique<TouModel>(info, spec);
        // Text and write access are set before the view is made, so its first update already sees
        // them. Loading adds nothing to changes, which is why the tests can expect exact counts.
        model->text = calendarText(fill);
        model->writable = writable;
        view = std::make_unique<TouHost>(model.get(), &host({}, 330, 350));
        view->moveTo(4, 4);
        view->update(nullptr, nullptr);
        test::pump();
        ASSERT_TRUE(view->placed);
    }
    DayTableDlg& days() { return view->days; }
    SeasonTablesDlg& seasons() { return view->seasons; }
    Grid& dayList() { return *days().getItemAs<Grid>(DayTableDlg::kListId); }
    Grid& seasonList() { return *seasons().getItemAs<Grid>(SeasonTablesDlg::kListId); }
    // Clicks the middle of a cell. Row 0 holds the titles, so data begins at row 1, and an empty
    // rectangle means there is no such cell to click.
    void clickCell(Grid& grid, int row, int col, unsigned modifiers = 0)
    {
        const Rect r = grid.getCellRect(row, col);
        // Stops before the click, which would otherwise land at the grid's corner.
        ASSERT_FALSE(r.isEmpty()) << row << "," << col;
        test::click(grid, {r.left + r.width() / 2, r.top + r.height() / 2}, 1, modifiers);
    }
    void clickItem(Window& dialog, int id) { test::click(*dialog.getItem(id), {4, 4}); }
    void showTab(int tab)
    {
        TabControl& tabs = seasons().tabs();
        test::click(tabs, test::tabCentre(tabs, tab));
    }
    // The calendar name pasted over what its field shows (emptied for an
    // empty text), and the field left.
    void enterCalendarName(const std::string& text)
    {
        Window& name = *seasons().getItem(SeasonTablesDlg::kNameId);
        test::click(name, {4, 4});
        // Selects the shown name so that the delete or the paste replaces all of it.
        test::key(name, 'A', MOD_CONTROL);
        if (text.empty()) {
            test::key(name, VK_DELETE);
        } else {
            test::setClipboardText(text);
            test::key(name, 'V', MOD_CONTROL);
        }
        // The name is judged when the field is left, so Tab comes before the result is read.
        test::key(name, VK_TAB);
        test::pump();
    }

    std::unique_ptr<TouModel> model;
    std::unique_ptr<TouHost> view;
};

TEST_F(TouDialogsTest, ASignalCellClickTogglesItsMarkAndValue)
{
    makeView();
    Grid& list = dayList();
    ASSERT_EQ(list.model().rowCount(), 3) << "titles and two switching times";
    EXPECT_EQ(list.model().text(1, 0), "00:00           ");
    EXPECT_EQ(list.model().text(1, 1), "x");
    EXPECT_EQ(list.model().text(2, 2), "x");
    // Column 0 holds the time, so signal column 3 has the weight at index 2. When the dialog gives
    // no weights, the third bit, 4, is expected.
    const std::uint32_t weight = days().columnWeights().empty() ? 4u : days().columnWeights()[2];
    clickCell(list, 2, 3);
    EXPECT_EQ(list.model().text(2, 3), "x");
    // Grid row 2 is times[1], since the titles take row 0. With a weight of 4 the mask goes from 2
    // to 6, and the second click brings it back to 2.
    EXPECT_EQ(days().getDayTableData(true).entry(0).times[1].signals, 2u + weight);
    EXPECT_EQ(view->changes, 1) << "one change, one notification";
    clickCell(list, 2, 3);
    EXPECT_EQ(list.model().text(2, 3), " ");
    EXPECT_EQ(days().getDayTableData(true).entry(0).times[1].signals, 2u) << "toggling twice restores the value";
    EXPECT_EQ(view->changes, 2);
}

TEST_F(TouDialogsTest, TheFirstSwitchingTimeStaysAtMidnight)
{
    makeView();
    Grid& list = dayList();
    auto& time = *days().getItemAs<ComboBox>(DayTableDlg::kTimeId);
    clickCell(list, 1, 0);
    EXPECT_EQ(test::shownText(time), "00:00");
    // The first time has to stay at 00:00, or the start of the day would have no signals.
    EXPECT_FALSE(time.isEnabled());
    clickCell(list, 2, 0);
    EXPECT_EQ(test::shownText(time), "06:00");
    EXPECT_TRUE(time.isEnabled());
    // No later switching time follows 06:00, so its span runs to the end of the day.
    EXPECT_EQ(test::shownText(*days().getItem(DayTableDlg::kEndId)), "24:00");

    // The script is installed before the click, because adding opens a modal dialog that returns
    // only when it is closed.
    test::ModalScript script([](Dialog& d) {
        // The span offered starts a minute after the selected 06:00 and ends a minute before
        // 24:00. The proposal is its middle: (361 + 1439) / 2 is 900 minutes, or 15:00.
        EXPECT_EQ(test::shownText(*d.getItem(InsertNewTimeSpanDlg::kBeginId)), "06:01");
        EXPECT_EQ(test::shownText(*d.getItem(InsertNewTimeSpanDlg::kEndId)), "23:59");
        EXPECT_EQ(test::shownText(*d.getItem(InsertNewTimeSpanDlg::kTimeId)), "15:00");
        test::click(*d.getItem(IDOK), {4, 4});
    });
    clickItem(days(), DayTableDlg::kAddId);
    EXPECT_EQ(script.runs(), 1);
    ASSERT_EQ(list.model().rowCount(), 4);
    EXPECT_EQ(list.model().text(3, 0), "15:00           ");
    EXPECT_EQ(list.model().text(3, 2), "x") << "the new time takes the signals before it";
    EXPECT_EQ(view->changes, 1);

    // A typed start time counts with Enter, once.
    clickCell(list, 3, 0);
    test::click(time, {4, 4});
    test::key(time, 'A', MOD_CONTROL);
    // Four digits without a colon are enough, and they are read as 10:00.
    test::type(time, "1000");
    test::key(time, VK_RETURN);
    EXPECT_EQ(days().getDayTableData(true).entry(0).times[2].time, "10:00");
    EXPECT_EQ(list.model().text(3, 0), "10:00           ");
    // Enter reaches the host's onCommand, which applies both dialogs, yet only one change is
    // added.
    EXPECT_EQ(view->changes, 2);
}

TEST_F(TouDialogsTest, ADayTableInUseKeepsItsLastSwitchingTime)
{
    makeView();
    showTab(0);
    TabControl& tabs = *days().getItemAs<TabControl>(DayTableDlg::kTabId);
    // There is a tab for each possible day table, defined or not.
    EXPECT_EQ(tabs.getItemCount(), days().getDayTableCount());
    // Tabs count from 0, so this is day table 2, with the titles and one switching time.
    test::click(tabs, test::tabCentre(tabs, 1));
    ASSERT_EQ(dayList().model().rowCount(), 2);
    {
        // The box is answered by the script, whose scope is limited to this one click.
        test::MessageBoxScript box({MessageBoxA::AnswerOk});
        clickItem(days(), DayTableDlg::kRemoveId);
        ASSERT_EQ(box.requests().size(), 1u);
        // Day table 2 is still used by the Sundays of the second season and by the special day, so
        // taking its only time would leave them without a table.
        EXPECT_NE(box.requests()[0].text.find("can't be removed"), std::string::npos);
    }
    EXPECT_TRUE(days().getDayTableData(true).entry(1).defined);
    EXPECT_EQ(view->changes, 0);

    // Day table 3 comes only after 2, and 2 only goes while it is the last.
    test::click(tabs, test::tabCentre(tabs, 3));
    // Tab 3 is day table 4. Table 3 is not defined yet, so no time can be added here.
    EXPECT_FALSE(days().getItem(DayTableDlg::kAddId)->isEnabled());
    test::click(tabs, test::tabCentre(tabs, 0));
    // Day table 1 is in use as well, but it has a second switching time that can go.
    EXPECT_TRUE(days().getItem(DayTableDlg::kRemoveId)->isEnabled());
}

TEST_F(TouDialogsTest, ActiveTablesAreReadOnlyUnlessTheTypeIs190)
{
    // Any type other than 190 locks the active calendar only.
    makeView(standard, "TITLE=TOU|TYPE=Tariff");
    EXPECT_FALSE(days().getItem(DayTableDlg::kAddId)->isEnabled());
    EXPECT_FALSE(seasons().getItem(SeasonTablesDlg::kAddId)->isEnabled());
    // Clicks on both grids must be ignored, not just the buttons disabled.
    clickCell(dayList(), 1, 2);
    clickCell(seasonList(), 1, 1);
    EXPECT_EQ(days().getDayTableData(true).entry(0).times[0].signals, 1u);
    EXPECT_EQ(view->changes, 0);

    showTab(SeasonTablesDlg::PassivePage);
    // The tab in the seasons dialog also decides which day tables the other dialog shows.
    EXPECT_FALSE(days().isActiveShown());
    EXPECT_TRUE(days().getItem(DayTableDlg::kAddId)->isEnabled());
    clickCell(dayList(), 1, 2);
    // The passive day table 1 starts with mask 1, and the click on column 2 adds the weight at
    // index 1.
    EXPECT_EQ(days().getDayTableData(false).entry(0).times[0].signals, 1u + days().columnWeights()[1]);
    EXPECT_EQ(view->changes, 1);
}

TEST_F(TouDialogsTest, AReadOnlyHostChangesNothing)
{
    // Type 190 would allow changes everywhere, so what stops them here is the model's write
    // access.
    makeView(standard, "TITLE=TOU|TYPE=190", false);
    const CString before = model->text;
    clickCell(dayList(), 2, 1);
    clickCell(seasonList(), 1, 1);
    clickItem(days(), DayTableDlg::kAddId);
    EXPECT_FALSE(days().getItem(DayTableDlg::kRemoveId)->isEnabled());
    EXPECT_EQ(view->changes, 0);
    // The text would also differ if the calendar had been rewritten with other contents.
    EXPECT_EQ(model->text, before);
}

TEST_F(TouDialogsTest, WeekdayCellsCycleThroughTheDefinedDayTables)
{
    makeView();
    Grid& list = seasonList();
    ASSERT_EQ(list.model().rowCount(), 3);
    EXPECT_EQ(list.model().text(0, 1), "Mon");
    EXPECT_EQ(list.model().text(1, 0), "01.01 - 28.02");
    // Row 1 is the first season and column 1 is Monday, stored as dayTables[0]. Day tables 1 and 2
    // are defined, so the cell goes from 1 to 2.
    clickCell(list, 1, 1);
    EXPECT_EQ(list.model().text(1, 1), "2");
    EXPECT_EQ(seasons().getSeasonTable(true).seasons[0].dayTables[0], 2);
    const GridCell& cell = list.model().cell(1, 1);
    EXPECT_EQ((std::vector<int>{cell.background.r, cell.background.g, cell.background.b}),
              (std::vector<int>{0, 0, 255}))
        << "day table 2's colour";
    clickCell(list, 1, 1);
    EXPECT_EQ(list.model().text(1, 1), "1") << "after the highest usable number comes 1";
    // Backwards from 1 there is no lower number, so it wraps round to the highest, 2.
    clickCell(list, 1, 1, MOD_SHIFT);
    EXPECT_EQ(list.model().text(1, 1), "2") << "Shift-click cycles back";
    EXPECT_EQ(view->changes, 3);
}

TEST_F(TouDialogsTest, MovingASeasonStartEndsThePreviousSeasonTheDayBefore)
{
    makeView();
    Grid& list = seasonList();
    clickCell(list, 1, 0);
    auto& begin = *seasons().getItemAs<CCalendarPicker>(SeasonTablesDlg::kBeginId);
    EXPECT_FALSE(begin.isEnabled()) << "the first season starts the year";
    EXPECT_FALSE(seasons().getItem(SeasonTablesDlg::kRemoveId)->isEnabled());
    // The second season has a free start: moving it also moves the end of the season before, so
    // that the year has no gap and no overlap.
    clickCell(list, 2, 0);
    ASSERT_TRUE(begin.isEnabled());
    DateField& field = begin.gregorianField();
    // A click near the left edge puts the caret in the day part, so the arrow keys change the day.
    test::click(field, {6, field.getRect().height() / 2});
    // Fourteen steps up from 1 March give 15 March, and the first season then ends on the 14th.
    for (int i = 0; i < 14; ++i)
        test::key(field, VK_UP);
    EXPECT_EQ(list.model().text(1, 0), "01.01 - 14.03");
    EXPECT_EQ(list.model().text(2, 0), "15.03 - 31.12");
    EXPECT_EQ(view->changes, 0) << "told when the picker is left";
    test::click(list, {2, 2});
    // Moving the focus to another control leaves the picker, and the fourteen steps are reported
    // as one change.
    seasons().getItem(SeasonTablesDlg::kNameId)->setFocus();
    test::pump();
    EXPECT_EQ(view->changes, 1);
    EXPECT_NE(std::string(model->text.GetString()).find("15.03 - 31.12"), std::string::npos);
}

TEST_F(TouDialogsTest, ThePassiveCalendarsFirstSeasonBringsItsFirstDayTable)
{
    makeView([](DayTableData& activeDays, DayTableData&, SeasonTableData& active, SeasonTableData& passive,
                SpecialDayTableData&) {
        define(activeDays, 0, {{"00:00", 1}});
        active.seasons[0].range = "01.01 - 31.12";
        // The passive calendar has neither a season nor a day table, as the fill leaves its day
        // tables untouched.
        passive.count = 0;
    });
    showTab(SeasonTablesDlg::PassivePage);
    // Only the title row is there.
    ASSERT_EQ(seasonList().model().rowCount(), 1) << "no passive season";
    ASSERT_TRUE(seasons().getItem(SeasonTablesDlg::kAddId)->isEnabled());
    clickItem(seasons(), SeasonTablesDlg::kAddId);
    EXPECT_EQ(seasons().getSeasonTable(false).count, 1);
    EXPECT_EQ(seasonList().model().text(1, 0), "01.01 - 31.12");
    const DayTableEntry& first = days().getDayTableData(false).entry(0);
    // A season refers to a day table, so adding the first one must also define day table 1,
    // starting at 00:00.
    ASSERT_TRUE(first.defined);
    EXPECT_EQ(first.times[0].time, "00:00");
    EXPECT_EQ(dayList().model().text(1, 0), "00:00           ") << "the day-table dialog shows it";
    EXPECT_TRUE(seasons().getItem(SeasonTablesDlg::kRemoveId)->isEnabled()) << "the only passive season may go";
    // Season and day table come from one click and are reported together.
    EXPECT_EQ(view->changes, 1);
}

TEST_F(TouDialogsTest, CopyingActiveToPassiveAsksFirst)
{
    makeView();
    showTab(SeasonTablesDlg::PassivePage);
    {
        // Cancel first, to show that the passive calendar keeps its single season.
        test::MessageBoxScript no({MessageBoxA::AnswerCancel});
        clickItem(seasons(), SeasonTablesDlg::kCopyPasteId);
    }
    EXPECT_EQ(seasons().getSeasonTable(false).count, 1);
    {
        test::MessageBoxScript yes({MessageBoxA::AnswerOk});
        clickItem(seasons(), SeasonTablesDlg::kCopyPasteId);
    }
    EXPECT_EQ(seasons().getSeasonTable(false).count, 2);
    EXPECT_EQ(seasonList().model().rowCount(), 3);
    // The day tables are copied with the seasons. Without day table 2 the copied Sundays would
    // refer to nothing.
    EXPECT_TRUE(days().getDayTableData(false).entry(1).defined);
    // Only the confirmed copy counts.
    EXPECT_EQ(view->changes, 1);
}

TEST_F(TouDialogsTest, SpecialDaysCompareTheirDayTablesAndPasteWithScriptedAnswers)
{
    makeView();
    showTab(SeasonTablesDlg::SpecialDayPage);
    Grid& list = seasonList();
    ASSERT_EQ(list.model().rowCount(), 2);
    EXPECT_EQ(list.model().text(1, 0), "01.01.  ");
    // The day uses table 2, which is defined only in the active calendar.
    EXPECT_EQ(list.model().text(1, 2), "no passive");
    // The table number cycles as in the season grid, from 2 round to 1.
    clickCell(list, 1, 1);
    EXPECT_EQ(list.model().text(1, 1), "1");
    // Day table 1 exists in both, but the active one has a second time at 06:00.
    EXPECT_EQ(list.model().text(1, 2), "not equal") << "1 differs between the calendars";

    const CString pasted = calendarText([](DayTableData& a, DayTableData&, SeasonTableData& s, SeasonTableData&,
                                           SpecialDayTableData& special) {
        define(a, 0, {{"00:00", 0}});
        s.seasons[0].range = "01.01 - 31.12";
        special.append("07EA0501FFFFFFFFFF8000FF", 1);
        special.append("07EA0502FFFFFFFFFF8000FF", 1);
    });
    // Replaces the clipboard with a fixed text. The lambda refers to the local string, so that
    // must live for as long as pasting may happen.
    view->seasons.setClipboardReader([&] { return pasted; });
    {
        test::MessageBoxScript cancel({MessageBoxA::AnswerCancel});
        clickItem(seasons(), SeasonTablesDlg::kCopyPasteId);
        ASSERT_EQ(cancel.requests().size(), 1u);
        EXPECT_NE(cancel.requests()[0].text.find("Overwrite"), std::string::npos);
    }
    // Cancel leaves the one day that was there.
    EXPECT_EQ(seasons().getSpecialDayTable().count, 1);
    {
        test::MessageBoxScript ok({MessageBoxA::AnswerOk});
        // The pasted days need only day table 1, which the form has, so a single answer is enough.
        clickItem(seasons(), SeasonTablesDlg::kCopyPasteId);
    }
    // The two days replace the old one and are not added to it, which would make three.
    EXPECT_EQ(seasons().getSpecialDayTable().count, 2);
    EXPECT_EQ(list.model().rowCount(), 3);
    EXPECT_EQ(list.model().text(1, 0), "01.05.2026  ");

    // Only the special days come along: a day table that the text has and
    // the form lacks counts as missing.
    const CString third = calendarText([](DayTableData& a, DayTableData&, SeasonTableData& s, SeasonTableData&,
                                          SpecialDayTableData& special) {
        // The text defines tables 1 to 3 and its special day uses 3, while the form has only 1 and
        // 2.
        for (int i = 0; i < 3; ++i)
            define(a, i, {{"00:00", 0}});
        s.seasons[0].range = "01.01 - 31.12";
        special.append("07EA0601FFFFFFFFFF8000FF", 3);
    });
    view->seasons.setClipboardReader([&] { return third; });
    {
        // Two questions follow each other: overwriting is accepted, then the missing day table is
        // reported and declined.
        test::MessageBoxScript cancel({MessageBoxA::AnswerOk, MessageBoxA::AnswerCancel});
        clickItem(seasons(), SeasonTablesDlg::kCopyPasteId);
        ASSERT_EQ(cancel.requests().size(), 2u);
        EXPECT_NE(cancel.requests()[1].text.find("non existing day tables"), std::string::npos)
            << cancel.requests()[1].text;
    }
    EXPECT_EQ(seasons().getSpecialDayTable().count, 2) << "cancelled";
}

TEST_F(TouDialogsTest, AnAddedSpecialDayIsSortedInAndHeadersReverseTheOrder)
{
    // Declared before the view, so that the date proposed for a new special day is fixed as 1 June
    // 2026.
    FixedToday today;
    makeView();
    showTab(SeasonTablesDlg::SpecialDayPage);
    // Confirms the dialog without changing anything, so the day is added with the proposed date.
    test::ModalScript ok([](Dialog& d) { test::click(*d.getItem(IDOK), {4, 4}); });
    clickItem(seasons(), SeasonTablesDlg::kAddId);
    Grid& list = seasonList();
    ASSERT_EQ(list.model().rowCount(), 3);
    EXPECT_EQ(list.model().text(1, 0), "01.01.  ") << "a yearly day counts in 1971";
    EXPECT_EQ(list.model().text(2, 0), "01.06.2026  ");
    // An index from 0: the new day was sorted in as the second, and the selection went with it.
    EXPECT_EQ(seasons().getSpecialDayTable().selected, 1) << "the new day stays selected";
    EXPECT_EQ(view->changes, 1);

    // Row 0 is the title row. The first click on the date title sorts upwards, which leaves the
    // order as it was.
    clickCell(list, 0, 0);
    EXPECT_EQ(list.model().text(1, 0), "01.01.  ");
    clickCell(list, 0, 0);
    EXPECT_EQ(list.model().text(1, 0), "01.06.2026  ") << "the second click sorts downwards";
    // Sorting reorders the stored days too, not only the rows shown. 07EA is 2026, followed by
    // month 06 and day 01.
    EXPECT_EQ(seasons().getSpecialDayTable().days[0].date, "07EA0601FFFFFFFFFF8000FF") << "the table follows the list";
}

TEST_F(TouDialogsTest, EmergencyCellsAddTheirWeightToTheScript)
{
    makeView();
    showTab(SeasonTablesDlg::EmergencyPage);
    // This page has no use for day tables, so the other dialog is hidden.
    EXPECT_FALSE(days().isVisible());
    Grid& list = *seasons().getItemAs<Grid>(SeasonTablesDlg::kEmergencyId);
    ASSERT_TRUE(list.isVisible());
    clickCell(list, 1, 2);
    EXPECT_EQ(list.model().text(1, 2), "x");
    // Column 2 is the second signal, so its weight is at index 1. Without weights the second bit,
    // 2, is expected.
    const std::uint32_t weight = days().columnWeights().empty() ? 2u : days().columnWeights()[1];
    EXPECT_EQ(seasons().getSeasonTable(true).emergencyScript, weight);
    EXPECT_EQ(view->changes, 1);
}

TEST_F(TouDialogsTest, PicturesOfThePagesAndTheDayTable)
{
    // Keeps the pictures from depending on the day on which the test runs.
    FixedToday today;
    makeView();
    test::expectMatchesReference(days(), "tou_day_table");
    const char* names[] = {"tou_page_active", "tou_page_passive", "tou_page_special_days", "tou_page_emergency"};
    // The names stand in the order of the tabs, so a new tab needs its picture name at the same
    // position.
    for (int page = 0; page < 4; ++page) {
        showTab(page);
        test::expectMatchesReference(seasons(), names[page]);
    }
}

// On a meter of family T the calendar name is a byte's number or "---": a
// name typed that is neither is refused beside the field, which shows the
// name again, and never reaches the calendar.
TEST_F(TouDialogsTest, ATMetersCalendarNameIsAWholeNumberOfAByte)
{
    for (const auto& [path, value] : {std::pair{"CFG01.MeterConfiguration.0", "T0000000000000000000000000000"},
                                      std::pair{"CFG01.SoftwareVersion.0", "T23"},
                                      std::pair{"CFG01.UserConfiguration.0", ""}})
        dynamic_cast<MorivaVisibleString&>(*dd->findPart(path)).setValue(value);
    // The family is read from the texts set above, so the helper is refreshed before it is asked
    // and before the view is made.
    dd->refreshHelper();
    ASSERT_TRUE(dd->getHelper()->isFamilyT());
    makeView();
    Window& name = *seasons().getItem(SeasonTablesDlg::kNameId);
    const auto enter = [this](const std::string& text) { enterCalendarName(text); };
    // Gives an empty text both when there is no note yet and when it is hidden, so the tests can
    // compare with "".
    const auto note = [&] {
        const Window* shown = seasons().getItem(SeasonTablesDlg::kNameNoteId);
        return shown && shown->isVisible() ? test::shownText(*shown) : std::string();
    };
    // A number is stored in its plain form, without leading zeros.
    enter("007");
    EXPECT_EQ(test::shownText(name), "7");
    EXPECT_EQ(seasons().getSeasonTable(true).calendarName, "7");
    // Taken after the accepted name, so that the refused ones can be shown to add nothing.
    const int changes = view->changes;
    // Just above a byte, negative, trailing letters, an exponent, and nothing at all.
    for (const char* refused : {"256", "-1", "12x", "1e3", ""}) {
        SCOPED_TRACE(refused);
        enter(refused);
        EXPECT_EQ(test::shownText(name), "7");
        EXPECT_NE(note().find("enter a whole number from 0 to 255."), std::string::npos) << note();
        EXPECT_EQ(seasons().getSeasonTable(true).calendarName, "7");
        EXPECT_EQ(view->changes, changes);
    }
    // These include both ends of the range, and each also has to clear the note of the refusal
    // before.
    for (const char* taken : {"---", "255", "0"}) {
        enter(taken);
        EXPECT_EQ(note(), "") << taken;
        EXPECT_EQ(seasons().getSeasonTable(true).calendarName, taken);
    }
    // The last name taken was 0, and it has reached the model's text, not just the table.
    EXPECT_NE(std::string(model->text.GetString()).find("<CALENDAR_NAME_ACTIVE>0</CALENDAR_NAME_ACTIVE>"),
              std::string::npos);
    // Typed longer than its three characters, a number is read whole, not
    // cut to them.
    enter("0012");
    EXPECT_EQ(note(), "");
    // Cut to three characters, "0012" would have been read as 1.
    EXPECT_EQ(seasons().getSeasonTable(true).calendarName, "12");
}

// Elsewhere the calendar name is a text of the meter's length: a longer
// one, typed or pasted, is refused beside the field in place of being cut.
TEST_F(TouDialogsTest, ACalendarNameLongerThanTheMeterHoldsIsRefusedBesideTheField)
{
    // The fixture's usual meter is not of family T, so no configuration texts are set here.
    ASSERT_FALSE(dd->getHelper()->isFamilyT());
    makeView();
    Window& name = *seasons().getItem(SeasonTablesDlg::kNameId);
    const auto enter = [this](const std::string& text) { enterCalendarName(text); };
    enter("Winter1");
    EXPECT_EQ(seasons().getSeasonTable(true).calendarName, "Winter1");
    enter("Winter 2026");
    EXPECT_EQ(test::shownText(name), "Winter1");
    const Window* note = seasons().getItem(SeasonTablesDlg::kNameNoteId);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    // A search from the end limited to position 0 tests for a prefix. The limit itself is left
    // out, as it depends on the meter.
    EXPECT_EQ(test::shownText(*note).rfind("\"Winter 2026\" is not taken: it has 11 characters, and this value holds "
                                           "at most ",
                                           0),
              0u)
        << test::shownText(*note);
    EXPECT_EQ(seasons().getSeasonTable(true).calendarName, "Winter1");
    const auto* field = dynamic_cast<const StatusEdit*>(&name);
    ASSERT_NE(field, nullptr);
    // The refused text has been replaced by "Winter1", which is a valid name, so the note is shown
    // without marking the field.
    EXPECT_TRUE(field->isValid()) << "the name held is none to frame";

    // A character the code page lacks is refused, not taken as a "?".
    enter("Zima\xC5\x81");
    EXPECT_EQ(test::shownText(name), "Winter1");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(test::shownText(*note), "\"Zima?\" is not taken: it holds a character that the Windows-1252 code "
                                      "page, in which the program keeps its texts, has no place for.");
    EXPECT_EQ(seasons().getSeasonTable(true).calendarName, "Winter1");
    EXPECT_TRUE(field->isValid());
}

} // namespace
