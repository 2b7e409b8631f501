#pragma once
// The ground terminal of the Oka family: how the neutral is connected.
#include "views/controls/StatusComboBox.h"
#include "views/framework/SubDlgView.h"

class TRM_GND_OKA : public SubDlgView {
public:
    static constexpr int kTemplateId = 25581;
    static constexpr int kConnectionId = 25457;

    TRM_GND_OKA();

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    GroupComboBox m_connection{true, false};
    CString m_prefix;
};
