#pragma once
// A plain register: its current value.
#include "views/editors/RegisterValueEditor.h"

class RegisterValueData : public RegisterValueEditor {
public:
    static constexpr int kTemplateId = 25604;
    static constexpr int kValueId = 25815;

    RegisterValueData();
    // "value|||||"; reading takes the first field that is not empty.
    CString getValueText() const override;
    void setValueText(const CString& text) override;

private:
    CString m_value;
};
