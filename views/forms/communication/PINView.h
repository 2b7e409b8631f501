#pragma once
// The SIM card's PIN, masked in its edit, beside the SIM's state; the PIN
// can be written to the meter at once. The PIN is shown nowhere else; one
// longer than its 14 characters is refused beside the field, unquoted.
#include <memory>

#include "views/framework/ResourceView.h"

class FieldNote;
class PINModel;
class TextFieldLimit;

class PINView : public ResourceView {
public:
    static constexpr int kTemplateId = 25125;
    static constexpr int kPinId = 25106;
    static constexpr int kWriteId = 25109;
    static constexpr int kStatusId = 25112;
    static constexpr int kMaxLength = 14;
    static constexpr int kViewCode = 305;
    // The note beside a PIN refused.
    static constexpr int kNoteId = 30364;

    PINView(PINModel* model, ui::Window* parent);
    ~PINView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    // Only the PIN counts, and not while the field holds one it refuses;
    // the state is the meter's.
    bool isModified() const override;
    // The note beside the field; null until a PIN was refused.
    FieldNote* note() const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CString m_status;
    std::unique_ptr<TextFieldLimit> m_limit;
};
