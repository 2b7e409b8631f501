#pragma once
// A ground or bus terminal: nothing to edit; an M-Bus terminal says so.
#include "views/framework/SubDlgView.h"

class TRM_GND : public SubDlgView {
public:
    static constexpr int kTemplateId = 25391;
    static constexpr int kLabelId = 25392;
    static constexpr int kMBusTextId = 27770;

    TRM_GND();

    CString getValueText() const override { return m_text; }
    void setValueText(const CString& text) override;

private:
    CString m_text;
};
