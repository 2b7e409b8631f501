#include <gtest/gtest.h>

#include "views/generic/GridCtrlView.h"

#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "ui/Services.h"
#include "views/controls/FieldNote.h"
#include "views/controls/TableGrid.h"
#include "views/tests/ElementViewFixture.h"

namespace {

class GridCtrlViewTest : public ElementViewFixture {
protected:
    void SetUp() override
    {
        ElementViewFixture::SetUp();
        m_pane.resize({800, 500});
    }
    std::string cell(const GridCtrlView& v, int row, int col) const { return v.grid()->model().text(row, col); }
    CString stored() const
    {
        const auto bytes = const_cast<GridCtrlViewTest*>(this)->part<MorivaOctetString>("EMV01.OctetValue.0")->getValue();
        return CString(std::string(bytes.begin(), bytes.end()).c_str());
    }
};

} // namespace

TEST_F(GridCtrlViewTest, DayTableLayoutFollowsTheGridsHeight)
{
    build({viewRecord("DayTableModel", 10, "EMV01.OctetValue.0", "Days|Start|Script")});
    auto& view = show<GridCtrlView>(10, 0);
    ASSERT_NE(view.grid(), nullptr);
    EXPECT_EQ(view.grid()->getId(), 25024);
    const ui::Rect g = view.grid()->getRect();
    EXPECT_EQ(g.left, 15);
    EXPECT_EQ(g.top, 20);
    EXPECT_EQ(g.right, 740);
    EXPECT_GT(g.bottom, 252) << "the heading row adds to the rectangle";
    const int top = view.getControlHeight(0) + 10 + 20;
    EXPECT_EQ(view.addButton()->getRect(), (ui::Rect{15, top, 95, top + 30}));
    EXPECT_EQ(view.insertButton()->getRect(), (ui::Rect{115, top, 195, top + 30}));
    EXPECT_EQ(view.deleteButton()->getRect(), (ui::Rect{215, top, 295, top + 30}));
    EXPECT_EQ(view.getHeight(), 50 + view.getControlHeight(0) + view.getControlHeight(1));
    EXPECT_EQ(ui::test::shownText(*view.addButton()), "Add row");
}

TEST_F(GridCtrlViewTest, TheGridHoldsExactlyTheRowsOfTheText)
{
    build({viewRecord("WeekTableModel", 10, "EMV01.OctetValue.0", "Weeks|Name|Mo|Tu|We|Th|Fr|Sa|Su")});
    NodeModel& model = *node(10);
    const std::string two = weekTableRow("work", "1111122") + weekTableRow("free", "2222222");
    model.setValueString(two.c_str());
    auto& view = show<GridCtrlView>(10, 0);
    EXPECT_EQ(view.grid()->getId(), 25032);
    ASSERT_EQ(view.grid()->dataRowCount(), 2);
    EXPECT_EQ(cell(view, 1, 0), "work");
    EXPECT_EQ(cell(view, 2, 6), "2");
    EXPECT_EQ(view.getValueString(), two.c_str());
    EXPECT_FALSE(view.isModified());

    // A shorter re-read drops the surplus row.
    model.setValueString(weekTableRow("only", "3333333").c_str());
    ui::test::pump();
    ASSERT_EQ(view.grid()->dataRowCount(), 1);
    EXPECT_EQ(cell(view, 1, 0), "only");
    EXPECT_FALSE(view.isModified());
    model.setValueString("");
    ui::test::pump();
    EXPECT_EQ(view.grid()->dataRowCount(), 0);
    EXPECT_EQ(view.getValueString(), "");

    // Entries go by their position; one without "=" leaves its cell alone.
    view.setValueString("C5=a%nothing%C2=c%|");
    EXPECT_EQ(cell(view, 1, 0), "a");
    EXPECT_EQ(cell(view, 1, 2), "c");
}

TEST_F(GridCtrlViewTest, AddRowAndTypedCellsReachTheModel)
{
    build({viewRecord("WeekTableModel", 10, "EMV01.OctetValue.0", "Weeks|Name|Mo|Tu|We|Th|Fr|Sa|Su")});
    NodeModel& model = *node(10);
    auto& view = show<GridCtrlView>(10, 0);
    EXPECT_TRUE(view.addButton()->isEnabled());
    EXPECT_FALSE(view.deleteButton()->isEnabled());
    ui::test::click(*view.addButton());
    ui::test::pump();
    ASSERT_EQ(view.grid()->dataRowCount(), 1);
    EXPECT_TRUE(view.isModified());

    MyGridCtrl& grid = *view.grid();
    ui::test::click(grid, grid.getCellRect(1, 1).center());
    ui::test::doubleClick(grid, grid.getCellRect(1, 1).center());
    ui::test::pump();
    ASSERT_TRUE(grid.isEditing());
    ui::test::keyToFocus(ui::VK_END);
    ui::test::typeToFocus("2");
    ui::test::keyToFocus(ui::VK_RETURN);
    ui::test::pump();
    EXPECT_EQ(cell(view, 1, 1), "12");

    // The pane's next application writes the table.
    model.setValueString(view.getValueString());
    EXPECT_EQ(stored(), view.getValueString());
    EXPECT_EQ(stored(), "C0=0%C1=12%C2=1%C3=1%C4=1%C5=1%C6=1%C7=1%|");
    EXPECT_TRUE(view.deleteButton()->isEnabled());
}

namespace {

// A row of the day table: its label, start and end, and the signals marked.
std::string dayRow(int label, const char* start, const char* end, const std::string& marks = "")
{
    std::string out = "C0=" + std::to_string(label) + "%";
    for (int c = 1; c <= 16; ++c)
        out += "C" + std::to_string(c) + "=" +
               (marks.find(static_cast<char>('a' + c - 1)) != std::string::npos ? "X" : "") + "%";
    return out + "C17=" + start + "%C18=" + end + "%|";
}

} // namespace

// What a user types into a cell of a time-of-use table, with F2 as the
// keyboard opens it: a value its column holds is taken in the column's
// form, any other text is refused in words beside the cell, which keeps its
// value; no text is cut, wrapped or rounded into one.
TEST_F(GridCtrlViewTest, ATypedCellIsAValueOfItsColumnOrRefusedBesideIt)
{
    const std::string day = dayRow(0, "00:00", "06:00") + dayRow(1, "06:00", "24:00");
    const std::string week = weekTableRow("0", "1111122");
    const std::string season = "C0=0%C1=0%C2=01.01%C3=31.03%|C0=1%C1=1%C2=01.04%C3=31.12%|";
    const std::string special = "C0=0%C1=1%C2=05.03.2025%|";
    const std::string time = " is not taken: enter a time of day from 00:01 to 23:59, as hours and minutes (hh:mm).";
    const std::string byte = " is not taken: enter a whole number from 0 to 255.";
    const std::string date =
        " is not taken: enter a date as day, month and year (dd.mm.yyyy), with xxxx for every year.";
    const struct Case {
        const char* kind;
        const std::string* text;
        int row, col;
        const char* typed;
        const char* cell;
        std::string note;
    } cases[] = {
        {"DayTableModel", &day, 1, 18, "7:30", "07:30", ""},
        {"DayTableModel", &day, 1, 18, "23:59", "23:59", ""},
        {"DayTableModel", &day, 1, 18, "24:00", "06:00", "\"24:00\"" + time},
        {"DayTableModel", &day, 1, 18, "25:70", "06:00", "\"25:70\"" + time},
        {"DayTableModel", &day, 1, 18, "0:00", "06:00", "\"0:00\"" + time},
        {"DayTableModel", &day, 1, 18, "1230", "06:00", "\"1230\"" + time},
        {"DayTableModel", &day, 1, 18, "12:00|", "06:00", "\"12:00|\"" + time},
        {"DayTableModel", &day, 1, 18, "", "06:00",
         "A time is needed: enter a time of day from 00:01 to 23:59, as hours and minutes (hh:mm)."},
        {"DayTableModel", &day, 1, 3, "x", "X", ""},
        {"DayTableModel", &day, 1, 3, "yes", "", "\"yes\" is not taken: enter X to mark the cell, or leave it empty."},
        {"WeekTableModel", &week, 1, 1, "12", "12", ""},
        {"WeekTableModel", &week, 1, 1, "0x0A", "10", ""},
        {"WeekTableModel", &week, 1, 1, "256", "1", "\"256\"" + byte},
        {"WeekTableModel", &week, 1, 1, "-1", "1", "\"-1\"" + byte},
        {"WeekTableModel", &week, 1, 1, "2|%", "1", "\"2|%\"" + byte},
        {"WeekTableModel", &week, 1, 1, "two", "1", "\"two\"" + byte},
        {"SeasonTableModel", &season, 1, 1, "3", "3", ""},
        {"SeasonTableModel", &season, 1, 1, "A", "0", "\"A\"" + byte},
        {"SeasonTableModel", &season, 1, 3, "30.6", "30.06", ""},
        {"SeasonTableModel", &season, 1, 3, "31.12", "31.03",
         "\"31.12\" is not taken: enter a day from 01.01 to 30.12, as day and month (dd.mm)."},
        {"SeasonTableModel", &season, 1, 3, "31.02", "31.03",
         "\"31.02\" is not taken: enter a day from 01.01 to 30.12, as day and month (dd.mm)."},
        {"SeasonTableModel", &season, 1, 3, "15.03.2025", "31.03",
         "\"15.03.2025\" is not taken: enter a day from 01.01 to 30.12, as day and month (dd.mm)."},
        {"SpecialDayTableModel", &special, 1, 1, "7", "7", ""},
        {"SpecialDayTableModel", &special, 1, 2, "6.3.2026", "06.03.2026", ""},
        {"SpecialDayTableModel", &special, 1, 2, "25.12.XXXX", "25.12.xxxx", ""},
        {"SpecialDayTableModel", &special, 1, 2, "32.01.2025", "05.03.2025", "\"32.01.2025\"" + date},
        {"SpecialDayTableModel", &special, 1, 2, "05.03", "05.03.2025", "\"05.03\"" + date},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " (" + std::to_string(c.row) + ", " + std::to_string(c.col) + ") \"" +
                     c.typed + "\"");
        build({viewRecord(c.kind, 10, "EMV01.OctetValue.0", "Table|A|B|C|D|E|F|G|H")});
        node(10)->setValueString(c.text->c_str());
        auto& view = show<GridCtrlView>(10, 0);
        MyGridCtrl& grid = *view.grid();
        grid.setFocus();
        grid.setFocusCell(c.row, c.col);
        ui::test::pump();
        ui::test::keyToFocus(ui::VK_F2);
        ui::test::pump();
        ASSERT_TRUE(grid.isEditing());
        ui::test::keyToFocus('A', ui::MOD_CONTROL);
        ui::test::keyToFocus(ui::VK_DELETE);
        ui::test::typeToFocus(c.typed);
        ui::test::keyToFocus(ui::VK_RETURN);
        ui::test::pump();
        EXPECT_EQ(cell(view, c.row, c.col), c.cell);
        const FieldNote* note = grid.note();
        EXPECT_EQ(note && note->isVisible() ? ui::test::shownText(*note) : std::string(), c.note);
        if (!c.note.empty()) {
            EXPECT_EQ(view.getValueString(), c.text->c_str()) << "the table keeps its values";
            // Below the table, under its cell, so that it covers none of
            // the table's rows.
            const ui::Rect at = note->getRect();
            const ui::Rect r = grid.getCellRect(c.row, c.col);
            const ui::Point cell = view.screenToClient(grid.clientToScreen(r.topLeft()));
            const ui::Rect table = grid.getRect();
            const ui::Point tableTop = view.screenToClient(grid.getParent()->clientToScreen(table.topLeft()));
            EXPECT_EQ(at.top, tableTop.y + table.height() + 1);
            EXPECT_LE(at.left, cell.x);
            EXPECT_GE(at.right, cell.x + r.width());
        }
        if (c.col == 18 && c.note.empty())
            EXPECT_EQ(cell(view, c.row + 1, 17), c.cell) << "the next interval starts there";
        // The table read again, as a Load tells it, its note goes.
        view.update(nullptr, nullptr);
        ui::test::pump();
        EXPECT_FALSE(note && note->isVisible());
    }
}

// Pasted cells are judged as typed ones: one refused leaves every cell as
// it was.
TEST_F(GridCtrlViewTest, PastedCellsAreTakenOnlyWhenEachIsAValueOfItsColumn)
{
    build({viewRecord("WeekTableModel", 10, "EMV01.OctetValue.0", "Weeks|Name|Mo|Tu|We|Th|Fr|Sa|Su")});
    const std::string week = weekTableRow("0", "1111122");
    node(10)->setValueString(week.c_str());
    auto& view = show<GridCtrlView>(10, 0);
    MyGridCtrl& grid = *view.grid();
    ui::ClipboardSink clipboard;
    ui::ClipboardSink* previous = ui::setClipboardSink(&clipboard);
    const struct {
        const char* pasted;
        const char* row;
        bool refused;
    } cases[] = {
        {"3\t4\r\n", "3411122", false},
        {"5\t300\r\n", "3411122", true},
        {"x\r\n", "3411122", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        clipboard.text = c.pasted;
        clipboard.hasText = true;
        grid.setFocus();
        grid.setFocusCell(1, 1);
        ui::test::keyToFocus('V', ui::MOD_CONTROL);
        ui::test::pump();
        std::string days;
        for (int col = 1; col <= 7; ++col)
            days += cell(view, 1, col);
        EXPECT_EQ(days, c.row);
        const FieldNote* note = grid.note();
        EXPECT_EQ(note && note->isVisible(), c.refused);
    }
    ui::setClipboardSink(previous);
}
