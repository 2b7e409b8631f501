#pragma once
// The switching times of one day table: a read-only list whose cell clicks
// go to the day-table dialog, which toggles the signals.
#include "ui/Grid.h"

class DayTableDlg;

class TOUListCtrl : public ui::Grid {
public:
    explicit TOUListCtrl(DayTableDlg& dialog);

    // Row 0 holds the column titles; list row r is grid row r + 1.
    int getItemCount() const { return model().rowCount() - 1; }
    bool onMouse(const ui::MouseEvent& e) override;
    bool onBeginEdit(int, int) override { return false; }

private:
    DayTableDlg& m_dialog;
};
