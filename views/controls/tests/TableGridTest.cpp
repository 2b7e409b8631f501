/*
 * These tests work the day, season, week and name tables of MyGridCtrl the way a user would. A
 * button press reaches TableHost::onCommand, which calls the grid's row method and then refreshes
 * the button states; the tests read the result from the grid's model, its focus cell or its
 * pixels. The host must be shown before a grid is created in it, and its grid pointer set
 * afterwards, or the buttons do nothing. Row 0 holds the headings, so data rows count from 1.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "platform/Time.h"
#include "ui/testing/UiTest.h"
#include "views/controls/TableGrid.h"
#include "views/tests/ControlsFixture.h"

namespace {

using ui::DialogItem;
using ui::ItemKind;

constexpr int kGridId = 1200;
constexpr int kAdd = 25005;
constexpr int kInsert = 25007;
constexpr int kDelete = 25009;
// Column 0 is the number and 1 to 16 are the tariffs, which puts Start at 17 and End at 18.
constexpr int kStart = 17;
constexpr int kEnd = 18;

// A table view's part: its three row buttons drive the grid.
class TableHost : public HostDialog {
public:
    TableHost() : HostDialog(ControlsFixture::kHostTemplate) {}
    bool onCommand(int id, ui::CommandSource) override
    {
        // Commands that arrive before a test has attached its grid count as handled and change
        // nothing.
        if (!grid)
            return true;
        if (id == kAdd)
            grid->AddRow(false);
        else if (id == kInsert)
            grid->InsertRow();
        else if (id == kDelete)
            grid->DeleteRow();
        grid->UpdateRowButtons();
        return true;
    }
    // Not owned; the fixture or the test holds the grid.
    MyGridCtrl* grid = nullptr;
};

std::vector<DialogItem> rowButtons(int y)
{
    const ui::Style push = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
    return {
        {ItemKind::Button, kAdd, "Add", 7, y, 50, 14, push},
        {ItemKind::Button, kInsert, "Insert", 61, y, 50, 14, push},
        {ItemKind::Button, kDelete, "Delete", 115, y, 50, 14, push},
    };
}

// Bars separate the columns: "Nr", sixteen tariffs, "Start" and "End" make 19.
CString dayHeaders()
{
    CString h = "Nr";
    for (int i = 1; i <= 16; ++i)
        h += "|Tariff " + std::to_string(i);
    return h + "|Start|End";
}

class TableGridTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The name table takes its headings and its numbered row names from these three texts, so
        // they must be loaded before it is created.
        ASSERT_TRUE(m_texts.parse("25051 \"Day Table Column\"\n25052 \"TOU\"\n25053 \"Name\"\n"));
    }

    MyGridCtrl& dayTable()
    {
        showHost(m_table, rowButtons(190), 330, 210);
        m_grid = MyGridCtrl::CreateDayTableGrid(ui::Rect::fromSize(8, 8, 472, 222), &m_table, kGridId, dayHeaders());
        EXPECT_TRUE(m_grid);
        m_table.grid = m_grid.get();
        ui::test::pump();
        return *m_grid;
    }
    void press(int id) { ui::test::click(*m_table.getItem(id)); }
    void clickCell(int row, int col, unsigned modifiers = 0)
    {
        ui::test::click(*m_grid, m_grid->getCellRect(row, col).center(), 1, modifiers);
    }
    std::string text(int row, int col) const { return m_grid->model().text(row, col); }
    std::uint32_t background(int row, int col) const { return m_grid->model().cell(row, col).background.toRgb(); }
    std::pair<int, int> focus() const
    {
        int r = -1;
        int c = -1;
        m_grid->getFocusCell(r, c);
        return {r, c};
    }

    // Members are destroyed in reverse order, so the grid goes before the host window it is a
    // child of.
    TableHost m_table;
    std::unique_ptr<MyGridCtrl> m_grid;
};

TEST_F(TableGridTest, DayTableSplitsIntervalsRefusesAOneMinuteSplitAndGreysTheNewEnd)
{
    MyGridCtrl& grid = dayTable();
    EXPECT_EQ(grid.model().colCount(), 19);

    // The first row covers the whole day. Both its ends are fixed, hence grey, and no editor opens
    // as there is nothing to choose.
    press(kAdd);
    ASSERT_EQ(grid.dataRowCount(), 1);
    EXPECT_EQ(text(1, kStart), "00:00");
    EXPECT_EQ(text(1, kEnd), "24:00");
    // Numbers shown in the first column start at 0, one less than the grid row.
    EXPECT_EQ(text(1, 0), "0");
    EXPECT_EQ(background(1, kStart), MyGridCtrl::kGrey);
    EXPECT_EQ(background(1, kEnd), MyGridCtrl::kGrey);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(m_table.count(kGridId, MyGridCtrl::kNotifyCode), 1);

    // The second row splits the day at noon and opens the first row's end.
    press(kAdd);
    ASSERT_EQ(grid.dataRowCount(), 2);
    EXPECT_EQ(text(1, kEnd), "12:00");
    EXPECT_EQ(text(2, kStart), "12:00");
    EXPECT_EQ(text(2, kEnd), "24:00");
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(focus(), std::make_pair(1, kEnd));
    ui::test::keyToFocus(ui::VK_ESCAPE);
    EXPECT_FALSE(grid.isEditing());
    // An end that has a row after it can be edited and is white; a start is computed from the end
    // before it and stays grey.
    EXPECT_EQ(background(1, kEnd), MyGridCtrl::kWhite);
    EXPECT_EQ(background(2, kStart), MyGridCtrl::kGrey);

    // The third row's editor takes a new end; the next start follows.
    press(kAdd);
    // The last interval is halved: 12:00 to 24:00 is minutes 720 to 1440, with the middle at 1080,
    // or 18:00.
    EXPECT_EQ(text(2, kEnd), "18:00");
    ASSERT_TRUE(grid.isEditing());
    // This makes row 2 the one-minute interval 12:00 to 12:01 that the refused insert below needs.
    ui::test::typeToFocus("12:01");
    ui::test::keyToFocus(ui::VK_RETURN);
    EXPECT_EQ(text(2, kEnd), "12:01");
    EXPECT_EQ(text(3, kStart), "12:01");

    // An interval of one minute cannot be split; one of twelve hours can.
    clickCell(2, kEnd);
    EXPECT_EQ(focus(), std::make_pair(2, kEnd));
    press(kInsert);
    EXPECT_EQ(grid.dataRowCount(), 3);
    clickCell(1, kEnd);
    // Row 1 runs from minute 0 to 720 and splits at 360. The new row 06:00 to 12:00 goes in below
    // it, and the later rows move down and are renumbered.
    press(kInsert);
    ASSERT_EQ(grid.dataRowCount(), 4);
    ui::test::keyToFocus(ui::VK_ESCAPE);
    EXPECT_EQ(text(1, kStart), "00:00");
    EXPECT_EQ(text(1, kEnd), "06:00");
    EXPECT_EQ(text(2, kStart), "06:00");
    EXPECT_EQ(text(2, kEnd), "12:00");
    EXPECT_EQ(background(1, kStart), MyGridCtrl::kGrey);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(text(r, 0), std::to_string(r - 1));

    // Switch flags toggle by clicks.
    clickCell(1, 5);
    EXPECT_EQ(text(1, 5), "X");
    clickCell(1, 5);
    EXPECT_EQ(text(1, 5), "");
    clickCell(2, 3);
    EXPECT_EQ(text(2, 3), "X");

    // Ctrl+C copies the selected cells as tab-separated text.
    clickCell(1, kStart);
    // Shift extends the selection from the first click to a block of two by two cells. Each copied
    // row ends in a line break, the last one too.
    clickCell(2, kEnd, ui::MOD_SHIFT);
    EXPECT_TRUE(grid.OnUpdateEditCopy());
    ui::test::key(grid, 'C', ui::MOD_CONTROL);
    EXPECT_EQ(ui::test::clipboardText(), "00:00\t06:00\r\n06:00\t12:00\r\n");
    EXPECT_TRUE(grid.OnUpdateEditPaste());
    // Computed starts are never cut or pasted into.
    clickCell(1, kStart);
    EXPECT_FALSE(grid.OnUpdateEditCut());
    EXPECT_FALSE(grid.OnUpdateEditPaste());

    // Deleting the last row hands its end to the new last row, grey again.
    const int previousNotes = m_table.count(kGridId, MyGridCtrl::kNotifyCode);
    // Row 4 is 12:01 to 24:00 and row 3 is 12:00 to 12:01; after the delete row 3 runs on to
    // 24:00, so the day stays covered without a gap.
    clickCell(4, kEnd);
    press(kDelete);
    ASSERT_EQ(grid.dataRowCount(), 3);
    EXPECT_EQ(text(3, kEnd), "24:00");
    EXPECT_EQ(background(3, kEnd), MyGridCtrl::kGrey);
    EXPECT_GT(m_table.count(kGridId, MyGridCtrl::kNotifyCode), previousNotes);
    // The focus is moved to another cell before the pixel is read, and the pixel lies two in from
    // the corner, clear of the cell's border.
    clickCell(1, kStart);
    const ui::Rect end = grid.getCellRect(3, kEnd);
    EXPECT_EQ(ui::test::pixelAt(grid, {end.left + 2, end.top + 2}).toRgb(), MyGridCtrl::kGrey);
    EXPECT_EQ(focus(), std::make_pair(1, kStart));
    grid.UpdateRowButtons();
    EXPECT_TRUE(grid.CanAddRow());
    EXPECT_TRUE(grid.CanInsertRow());
    EXPECT_TRUE(grid.CanDeleteRow());

    // The picture shows the rows, flags and focus left by all the steps above, so changing a step
    // can change it.
    ui::test::expectMatchesReference(grid, "table_grid");
}

TEST_F(TableGridTest, DayTableStopsAtItsLimits)
{
    MyGridCtrl& grid = dayTable();
    grid.AddRow(true);
    grid.setCellText(1, kStart, "23:59");
    grid.AddRow(false);
    EXPECT_EQ(grid.dataRowCount(), 1) << "nothing follows an interval starting at 23:59";
    grid.setCellText(1, kStart, "00:00");
    // One row exists already, so nine of these twelve adds succeed and three are refused. Halving
    // 1440 minutes nine times still leaves at least two, so it is the limit of ten rows that stops
    // the table, not the lack of time.
    for (int i = 0; i < 12; ++i) {
        grid.AddRow(false);
        // A successful add opens the editor. Escape is sent only then, since otherwise it would go
        // to whatever else has the focus.
        if (grid.isEditing())
            ui::test::keyToFocus(ui::VK_ESCAPE);
    }
    EXPECT_EQ(grid.dataRowCount(), 10);
    grid.UpdateRowButtons();
    EXPECT_FALSE(grid.CanAddRow());
}

TEST_F(TableGridTest, SeasonEndsHandTheNextDayOnAndSingleDaysStayWhole)
{
    showHost(m_table, rowButtons(150), 300, 170);
    m_grid = MyGridCtrl::CreateSeasonTableGrid(ui::Rect::fromSize(8, 8, 400, 200), &m_table, 25033,
                                               "Nr|Day table|Start|End");
    m_table.grid = m_grid.get();
    MyGridCtrl& grid = *m_grid;
    press(kAdd);
    EXPECT_EQ(text(1, 1), "0");
    EXPECT_EQ(text(1, 2), "01.01");
    EXPECT_EQ(text(1, 3), "31.12");
    // The new row splits the year, and the date editor opens on the end of row 1, the boundary
    // between the two.
    press(kAdd);
    EXPECT_EQ(text(2, 3), "31.12");
    ASSERT_TRUE(grid.isDateEditorActive());
    ASSERT_NE(grid.dateEditor(), nullptr);
    EXPECT_EQ(grid.dateEditor()->getRow(), 1);
    // Picking 28 February and clicking back into the grid commits it.
    grid.dateEditor()->setFocus();
    // Digits are taken as day, then month: "2802" gives 28.02.
    ui::test::typeToFocus("2802");
    clickCell(2, 1);
    EXPECT_FALSE(grid.isDateEditorActive());
    EXPECT_EQ(text(1, 3), "28.02");
    const COleDateTime now(static_cast<__time64_t>(std::time(nullptr)));
    const int year = now.GetYear();
    // The cells show no year, so the day after 28 February depends on the current one: 29.02 in
    // 2024, 01.03 in 2023.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    EXPECT_EQ(text(2, 2), leap ? "29.02" : "01.03");

    // A season of one day is not split.
    grid.setCellText(1, 3, "01.01");
    grid.setCellText(2, 2, "02.01");
    grid.refresh();
    clickCell(1, 2);
    press(kInsert);
    EXPECT_EQ(grid.dataRowCount(), 2);
}

TEST_F(TableGridTest, WeekAndNameTablesKeepTheirShapes)
{
    showHost(m_table, rowButtons(150), 300, 170);
    m_grid = MyGridCtrl::CreateWeekTableGrid(ui::Rect::fromSize(8, 8, 420, 200), &m_table, 25032,
                                             "Nr|Mo|Tu|We|Th|Fr|Sa|Su");
    m_table.grid = m_grid.get();
    // The thirteenth add is refused: a week table ends at twelve rows, numbered 0 to 11.
    for (int i = 0; i < 13; ++i)
        m_grid->AddRow(false);
    EXPECT_EQ(m_grid->dataRowCount(), 12);
    EXPECT_EQ(text(12, 0), "11");
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(text(3, c), "1");

    // This grid is not attached to the host's buttons, so its row methods are called directly.
    std::unique_ptr<MyGridCtrl> names =
        MyGridCtrl::CreateTouNameTableGrid(ui::Rect::fromSize(8, 8, 300, 200), &m_table, 25035);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->model().text(0, 0), "Day Table Column");
    EXPECT_EQ(names->model().text(16, 0), "TOU16");
    EXPECT_EQ(names->model().text(0, 1), "Name");
    EXPECT_EQ(names->model().text(1, 1), "TOU1");
    // The name table has a fixed sixteen rows: neither adding nor inserting at a focused row
    // changes the count.
    names->AddRow(false);
    names->setFocusCell(3, 1);
    names->InsertRow();
    EXPECT_EQ(names->dataRowCount(), 16);
}

} // namespace
