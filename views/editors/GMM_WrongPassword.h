#pragma once
// The wrong-password event: where it is registered, shown only.
#include "views/editors/MonitorEventEditor.h"

class GMM_WrongPassword : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27817;
    static constexpr int kLogId = 26087;

    GMM_WrongPassword();

    void setValueText(const CString& text) override;
    CString getValueText() const override;

protected:
    void enableInputs(bool on) override;
};
