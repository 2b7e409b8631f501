/*
 * Colours the season and special day lists from the text of their cells and hands released clicks
 * to the dialog, which changes data and text and then asks for new colours.
 */
#include "views/editors/SeasonTableListCtrl.h"

#include <cstdlib>

#include "views/editors/DayTableData.h"
#include "views/editors/SeasonTablesDlg.h"

SeasonTableListCtrl::SeasonTableListCtrl(SeasonTablesDlg& dialog) : m_dialog(dialog)
{
    setEditable(false);
    model().setFixed(1, 0);
}

void SeasonTableListCtrl::colourCells()
{
    // One default DayTableData, made on the first call, lends its colours only.
    static const DayTableData colours;
    ui::GridModel& m = model();
    for (int r = 1; r < m.rowCount(); ++r)
        for (int c = 0; c < m.colCount(); ++c) {
            ui::GridCell& cell = m.cell(r, c);
            if (c == 0) {
                cell.background = {240, 230, 240};
                cell.foreground = {0, 0, 0};
                continue;
            }
            char* end = nullptr;
            const long number = std::strtol(cell.text.c_str(), &end, 10);
            // The whole text must be a number: 3 takes the colours of entry 2, while 3x or an
            // empty text turns red.
            if (!cell.text.empty() && *end == '\0' && number >= 1 && number <= DayTableData::kMaxDayTables) {
                const DayTableEntry& e = colours.entry(static_cast<int>(number) - 1);
                cell.background = e.background;
                cell.foreground = e.text;
            } else if (cell.text == "equal") {
                cell.background = {0, 255, 0};
                cell.foreground = {0, 0, 0};
            } else {
                cell.background = {255, 0, 0};
                cell.foreground = {255, 255, 255};
            }
        }
    refresh();
}

bool SeasonTableListCtrl::onMouse(const ui::MouseEvent& e)
{
    // The modifiers are compared as a whole, so Ctrl and Shift together count as a plain click.
    if (e.kind == ui::MouseEvent::Release && e.button == 1)
        m_dialog.onCellClick(e.pos, e.modifiers == ui::MOD_SHIFT);
    return false;
}
