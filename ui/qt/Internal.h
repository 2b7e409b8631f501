#pragma once
// What the implementation's files share beyond the interface.
#include <QtWidgets/QWidget>

#include "ui/Dialog.h"

namespace ui::detail {

// Counts the modal dialog and asks the guard; false: it must not run.
bool passModalGuard(Dialog& dialog);
// Makes the dialog's widget and items from the template (childOf: as a
// child window, for property pages).
bool createDialogWidget(Dialog& dialog, const DialogTemplate& t, bool modal, QWidget* childOf);
void applyMinMax(Dialog& dialog);

} // namespace ui::detail
