#pragma once
// The name of a control signal, at most 8 characters: a longer one is
// refused at OK in a note beside the field.
#include <memory>

#include "platform/CString.h"
#include "ui/Dialog.h"

class FieldNote;

class EditDescription : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25568;
    static constexpr int kEditId = 25595;
    static constexpr int kMaxChars = 8;
    static constexpr int kNoteId = 30365;

    explicit EditDescription(ui::Window* parent);
    ~EditDescription() override;

    CString description;

    bool onInitDialog() override;
    void onOK() override;
    bool onNotify(const ui::Notification& n) override;

private:
    std::unique_ptr<FieldNote> m_note;
};
