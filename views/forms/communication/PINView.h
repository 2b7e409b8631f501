#pragma once
// The SIM card's PIN, masked in its edit, beside the SIM's state; the PIN
// can be written to the meter at once. The PIN is shown nowhere else.
#include "views/framework/ResourceView.h"

class PINModel;

class PINView : public ResourceView {
public:
    static constexpr int kTemplateId = 25125;
    static constexpr int kPinId = 25106;
    static constexpr int kWriteId = 25109;
    static constexpr int kStatusId = 25112;
    static constexpr int kMaxLength = 14;
    static constexpr int kViewCode = 305;

    PINView(PINModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    // Only the PIN counts; the state is the meter's.
    bool isModified() const override;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    CString m_status;
};
