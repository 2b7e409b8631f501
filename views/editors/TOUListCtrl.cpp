/*
 * Sets up a read-only grid with one fixed title row and hands each release of button 1 to the
 * dialog.
 */
#include "views/editors/TOUListCtrl.h"

#include "views/editors/DayTableDlg.h"

TOUListCtrl::TOUListCtrl(DayTableDlg& dialog) : m_dialog(dialog)
{
    setEditable(false);
    model().setFixed(1, 0);
}

bool TOUListCtrl::onMouse(const ui::MouseEvent& e)
{
    if (e.kind == ui::MouseEvent::Release && e.button == 1)
        m_dialog.onCellClick(e.pos);
    return false;
}
