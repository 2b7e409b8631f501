#pragma once
// The names a stored description or view mask gets when it is imported or
// saved under a new name: the "Save As" dialog, shown again with a message
// until the name is valid or the user cancels. True when the user confirmed
// a valid name; the dialog's name (and type) are copied back. GUI thread.
#include "platform/CString.h"

namespace ui {
class Window;
}

// At most 38 characters, none of the forbidden ones, no stored description
// of the name, no stored mask of the name followed by "_I", and with the
// article flag no stored mask of the name either. The flags choose the
// types offered and come back as chosen ("Order", "Article").
bool askDescriptionName(CString& name, const CString& ignored, bool& order, bool& article,
                        ui::Window* parent = nullptr);
// None of the forbidden characters and no stored mask of the name.
bool askViewMaskName(CString& name, const CString& ignored, ui::Window* parent = nullptr);
