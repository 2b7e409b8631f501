#pragma once
// The seasons or special days of the season dialog: a read-only list whose
// day-table numbers show in the colours of their day tables, and whose
// cell clicks go to the dialog (with whether Shift alone was held).
#include "ui/Grid.h"

class SeasonTablesDlg;

class SeasonTableListCtrl : public ui::Grid {
public:
    explicit SeasonTableListCtrl(SeasonTablesDlg& dialog);

    int getItemCount() const { return model().rowCount() - 1; }
    // Colours every cell by its text: column 0 plain, a day-table number
    // in its table's colours, "equal" green and any other text red.
    void colourCells();
    bool onMouse(const ui::MouseEvent& e) override;
    bool onBeginEdit(int, int) override { return false; }

private:
    SeasonTablesDlg& m_dialog;
};
