#pragma once
// An extended register: its current value and when it was captured.
#include "views/editors/RegisterValueEditor.h"

class RegisterValueExtended : public RegisterValueEditor {
public:
    static constexpr int kTemplateId = 25605;
    static constexpr int kValueId = 25816;
    static constexpr int kCaptureTimeId = 25817;

    RegisterValueExtended();
    // "value|capture time||||", read by position.
    CString getValueText() const override;
    void setValueText(const CString& text) override;

private:
    CString m_value;
    CString m_captureTime;
};
