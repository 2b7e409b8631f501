// The second-generation views' questions to their checked inputs.
#include "views/framework/Res2ndGenView.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"

void Res2ndGenView::setControlReadOnly(int controlId, bool enable)
{
    ui::Window* control = contentControl(controlId);
    if (!control)
        return;
    if (auto* edit = dynamic_cast<StatusEdit*>(control))
        edit->setEditable(enable);
    else if (auto* combo = dynamic_cast<StatusComboBox*>(control))
        combo->setEnabled(enable);
    else
        control->enable(enable);
}

bool Res2ndGenView::isInputValid() const
{
    if (!isModelValid())
        return true;
    for (ui::Window* w : contentControls()) {
        if (!w->isVisible())
            continue;
        if (const auto* edit = dynamic_cast<const StatusEdit*>(w)) {
            if (!edit->isValid())
                return false;
        } else if (const auto* combo = dynamic_cast<const StatusComboBox*>(w)) {
            if (!combo->isValid())
                return false;
        }
    }
    for (const SubDlgView* sub : placedSubDialogs)
        if (sub->isVisible() && !sub->isValid())
            return false;
    return true;
}
