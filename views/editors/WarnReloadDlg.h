#pragma once
// Asks before a column operation that needs the profile read again.
#include "ui/Dialog.h"

class WarnReloadDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25100;
    explicit WarnReloadDlg(ui::Window* parent);
};
