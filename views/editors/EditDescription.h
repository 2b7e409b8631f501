#pragma once
// The name of a control signal, at most 8 characters.
#include "platform/CString.h"
#include "ui/Dialog.h"

class EditDescription : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25568;
    static constexpr int kEditId = 25595;
    static constexpr int kMaxChars = 8;

    explicit EditDescription(ui::Window* parent);

    CString description;

    bool onInitDialog() override;
    void onOK() override;
};
