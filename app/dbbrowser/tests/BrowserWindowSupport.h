#pragma once
// The browser window as the file-command tests work it: opened in a main
// frame, rows picked by their name as a user clicks them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/dbbrowser/DBView.h"
#include "app/dbbrowser/SaveAsDlg.h"
#include "ui/Dialog.h"
#include "ui/Frame.h"
#include "ui/testing/UiTest.h"

namespace browserTest {

inline CDBView& openBrowser(ui::MdiFrame& main)
{
    DBBrowserFrame* frame = DBBrowserFrame::open(&main);
    EXPECT_NE(frame, nullptr);
    ui::test::pump();
    return frame->getView();
}

// The grid row of the name, -1 without one.
inline int rowNamed(ui::Grid& grid, const char* name)
{
    for (int r = 1; r < grid.model().rowCount(); ++r)
        if (grid.model().text(r, 2) == name)
            return r;
    return -1;
}

// The texts of a column below its caption, top to bottom.
inline std::vector<std::string> columnTexts(const ui::Grid& grid, int column)
{
    std::vector<std::string> texts;
    for (int r = 1; r < grid.model().rowCount(); ++r)
        texts.push_back(grid.model().text(r, column));
    return texts;
}

// The first row named is clicked, the others added with Ctrl.
inline void pickRows(CDBView& view, const std::vector<const char*>& rows)
{
    ui::Grid& grid = view.getGrid();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rowNamed(grid, rows[i]);
        ASSERT_GT(row, 0) << rows[i];
        ui::test::click(grid, grid.getCellRect(row, 2).center(), 1, i == 0 ? 0 : ui::MOD_CONTROL);
        ui::test::pump();
    }
}

// Rows picked by name (Ctrl adds), then the command from the menu of a
// right click on the first of them (on the list's first row without).
inline void runFromMenu(CDBView& view, int command, const std::vector<const char*>& rows = {})
{
    pickRows(view, rows);
    ui::Grid& grid = view.getGrid();
    ui::test::PopupMenuScript menu({command});
    const ui::Rect cell = grid.getCellRect(rows.empty() ? 1 : rowNamed(grid, rows[0]), 2);
    ui::test::click(grid, cell.center(), 2);
    ui::test::pump();
    ASSERT_EQ(menu.menus().size(), 1u);
}

// The "Save As" dialog answered as a user does: the name typed over the
// one it shows, then OK.
inline void saveAsNamed(ui::Dialog& d, const char* name)
{
    ui::Window& edit = *d.getItem(SaveAsDlg::kNameId);
    edit.setFocus();
    ui::test::key(edit, 'A', ui::MOD_CONTROL);
    ui::test::type(edit, name);
    ui::test::click(*d.getItem(ui::IDOK));
}

} // namespace browserTest
