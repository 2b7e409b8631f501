/*
 * Finds a control's concrete kind by dynamic_cast, trying the two status types before the plain
 * window. A null control fails both casts, so enableInput ignores it and isControlInputValid
 * counts it as valid.
 */
#include "views/framework/CheckedInputs.h"

#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"

void enableInput(ui::Window* control, bool on)
{
    if (auto* edit = dynamic_cast<StatusEdit*>(control))
        edit->setEditable(on);
    else if (auto* combo = dynamic_cast<StatusComboBox*>(control))
        combo->setEnabled(on);
    else if (control)
        control->enable(on);
}

bool isControlInputValid(const ui::Window* control)
{
    if (const auto* edit = dynamic_cast<const StatusEdit*>(control))
        return edit->isValid();
    if (const auto* combo = dynamic_cast<const StatusComboBox*>(control))
        return combo->isValid();
    return true;
}
