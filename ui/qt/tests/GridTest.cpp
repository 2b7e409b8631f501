/*
 * Drives a real grid with simulated clicks, keys and clipboard texts, then checks what its parent
 * dialog was told, what the model holds and which pixels were painted. The fixture builds a fresh
 * host and a filled grid of four rows and three columns for each test. The host appends the
 * notifications that reach it to a list that no test empties, so a lookup by code finds the latest
 * one, which may stem from an earlier step.
 */
#include <gtest/gtest.h>

#include "ui/Dialog.h"
#include "ui/Grid.h"
#include "ui/qt/tests/Hosts.h"
#include "ui/testing/UiTest.h"

namespace {

using namespace ui;

// A grid that refuses to edit column 2 and texts longer than five.
class DayGrid : public Grid {
public:
    bool onBeginEdit(int, int col) override { return col != 2; }
    // Length is counted in bytes: "01:15" has five and passes, "too long" has eight and is
    // refused.
    bool onEndEdit(int, int, const std::string& text) override { return text.size() <= 5; }
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.open(260, 140);
        ASSERT_TRUE(grid.create(&host, 800, Rect::fromSize(5, 5, 360, 200)));
        GridModel& m = grid.model();
        m.setSize(4, 3);
        m.setText(0, 0, "#");
        m.setText(0, 1, "From");
        m.setText(0, 2, "Tariff");
        for (int r = 1; r < 4; ++r) {
            m.setText(r, 0, std::to_string(r));
            m.setText(r, 1, r == 1 ? "00:00" : r == 2 ? "06:00" : "18:00");
            m.setText(r, 2, "T" + std::to_string(r));
        }
        test::pump();
    }

    // Members are destroyed in reverse order, so the grid goes before the host that is its parent.
    NotifyHost host;
    DayGrid grid;
};

TEST_F(GridTest, ClicksOnCellsAndHeadersNotifyWithRowAndColumn)
{
    test::click(grid, grid.getCellRect(2, 1).center());
    // Points into the host's vector, which may move its elements when another notification
    // arrives, so the pointer is fetched anew after the second click.
    const Notification* click = host.last(NM_CLICK);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->id, 800);
    EXPECT_EQ(click->row, 2);
    EXPECT_EQ(click->col, 1);
    int row = -1;
    int col = -1;
    grid.getFocusCell(row, col);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    ASSERT_NE(host.last(GVN_SELCHANGED), nullptr);

    // Row 0 is a header of the toolkit, but a cell of ours.
    test::click(grid, grid.getCellRect(0, 2).center());
    click = host.last(NM_CLICK);
    EXPECT_EQ(click->row, 0);
    EXPECT_EQ(click->col, 2);
    int hitRow = -1;
    int hitCol = -1;
    EXPECT_TRUE(grid.hitTest(grid.getCellRect(3, 0).center(), hitRow, hitCol));
    EXPECT_EQ(hitRow, 3);
    EXPECT_EQ(hitCol, 0);
}

TEST_F(GridTest, CopyGivesTabSeparatedTextAndPasteWritesEditableCells)
{
    grid.setSelection(1, 1, 2, 2);
    test::key(grid, 'C', MOD_CONTROL);
    EXPECT_EQ(test::clipboardText(), "00:00\tT1\r\n06:00\tT2\r\n");

    test::setClipboardText("07:30\tT9\n19:00\tT8\n");
    // The focus cell takes the first pasted text, so "T8", one row down and one column right,
    // lands in (3, 2). Column 2 refuses the editor, yet paste writes it.
    grid.setFocusCell(2, 1);
    test::key(grid, 'V', MOD_CONTROL);
    EXPECT_EQ(grid.model().text(2, 1), "07:30");
    EXPECT_EQ(grid.model().text(3, 2), "T8");
    EXPECT_NE(host.last(GVN_PASTED), nullptr);
}

TEST_F(GridTest, EditingGoesThroughTheGridsHooks)
{
    test::doubleClick(grid, grid.getCellRect(1, 1).center());
    ASSERT_TRUE(grid.isEditing());
    const Notification* begin = host.last(GVN_BEGINLABELEDIT);
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->text, "00:00");
    // The keys go to the focused editor, not to the grid, and replace the old text instead of
    // adding to it.
    test::typeToFocus("01:15");
    test::keyToFocus(VK_RETURN);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.model().text(1, 1), "01:15");
    const Notification* end = host.last(GVN_ENDLABELEDIT);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->row, 1);
    EXPECT_EQ(end->text, "01:15");

    // The hook refuses a text: the old one stays.
    test::doubleClick(grid, grid.getCellRect(1, 1).center());
    test::typeToFocus("too long");
    test::keyToFocus(VK_RETURN);
    EXPECT_EQ(grid.model().text(1, 1), "01:15");

    // The hook refuses the column: no editor.
    test::doubleClick(grid, grid.getCellRect(2, 2).center());
    EXPECT_FALSE(grid.isEditing());
    // Headers are never edited.
    test::doubleClick(grid, grid.getCellRect(2, 0).center());
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(GridTest, ButtonCellsAndColours)
{
    GridCell& c = grid.model().cell(3, 2);
    c.button = true;
    c.text = "...";
    grid.model().cell(1, 1).background = {255, 255, 0};
    // The cells were changed directly in the model, so the grid is refreshed and pending events
    // are run before a pixel is read.
    grid.refresh();
    test::pump();
    test::click(grid, grid.getCellRect(3, 2).center());
    const Notification* b = host.last(GVN_BUTTONCLICK);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->row, 3);
    EXPECT_EQ(b->col, 2);
    const Rect yellow = grid.getCellRect(1, 1);
    // Sampled near the corner, since a glyph further in could hide the background.
    EXPECT_EQ(test::pixelAt(grid, {yellow.left + 3, yellow.top + 3}), (Color{255, 255, 0}));
}

TEST_F(GridTest, HeaderCellsShowTheirColoursAlsoWithUprightTexts)
{
    const Color orange{255, 160, 0};
    const Color blue{80, 120, 255};
    grid.model().cell(0, 2).background = orange;
    grid.model().cell(2, 0).background = blue;
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "level");
        grid.setVerticalHeaderText(upright);
        grid.refresh();
        test::pump();
        const Rect tariff = grid.getCellRect(0, 2);
        const Rect from = grid.getCellRect(0, 1);
        const Rect second = grid.getCellRect(2, 0);
        EXPECT_EQ(test::pixelAt(grid, {tariff.right - 4, tariff.top + 3}), orange);
        // The colour belongs to one header cell and must not spread to its neighbour.
        EXPECT_NE(test::pixelAt(grid, {from.right - 4, from.top + 3}), orange);
        EXPECT_EQ(test::pixelAt(grid, {second.left + 3, second.top + 3}), blue);
    }
}

} // namespace
