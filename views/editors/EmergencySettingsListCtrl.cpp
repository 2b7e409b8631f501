#include "views/editors/EmergencySettingsListCtrl.h"

#include "views/editors/SeasonTablesDlg.h"

EmergencySettingsListCtrl::EmergencySettingsListCtrl(SeasonTablesDlg& dialog) : m_dialog(dialog)
{
    setEditable(false);
    model().setFixed(1, 0);
}

bool EmergencySettingsListCtrl::onMouse(const ui::MouseEvent& e)
{
    if (e.kind == ui::MouseEvent::Release && e.button == 1)
        m_dialog.onEmergencyClick(e.pos);
    return false;
}
