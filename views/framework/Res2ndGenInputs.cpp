// The second-generation views' questions to their checked inputs.
#include "views/framework/Res2ndGenView.h"
#include "views/framework/CheckedInputs.h"
#include "views/framework/SubDlgView.h"

void Res2ndGenView::setControlReadOnly(int controlId, bool enable)
{
    enableInput(contentControl(controlId), enable);
}

bool Res2ndGenView::isInputValid() const
{
    if (!isModelValid())
        return true;
    for (ui::Window* w : contentControls()) {
        if (w->isVisible() && !isControlInputValid(w))
            return false;
    }
    for (const SubDlgView* sub : placedSubDialogs)
        if (sub->isVisible() && !sub->isValid())
            return false;
    return true;
}
