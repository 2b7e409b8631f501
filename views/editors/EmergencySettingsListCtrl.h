#pragma once
// The emergency signals: one row of signal cells whose clicks go to the
// season dialog.
#include "ui/Grid.h"

class SeasonTablesDlg;

class EmergencySettingsListCtrl : public ui::Grid {
public:
    explicit EmergencySettingsListCtrl(SeasonTablesDlg& dialog);

    bool onMouse(const ui::MouseEvent& e) override;
    bool onBeginEdit(int, int) override { return false; }

private:
    SeasonTablesDlg& m_dialog;
};
