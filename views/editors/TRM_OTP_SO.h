#pragma once
// A static output: the control signal and, for the relay signal ERL01
// only, the output logic.
#include "views/controls/StatusComboBox.h"
#include "views/framework/SubDlgView.h"

class TRM_OTP_SO : public SubDlgView {
public:
    static constexpr int kTemplateId = 25418;
    static constexpr int kSignalId = 25421;
    static constexpr int kLogicLabelId = 25422;
    static constexpr int kLogicId = 25423;
    static constexpr const char* kLogicSignal = "ERL01";

    TRM_OTP_SO();

    void setup(const CString& reference, DD_Helper* helper);

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void updateLogic();

    RefComboBox m_signal;
    GroupComboBox m_logic{true, false};
};
