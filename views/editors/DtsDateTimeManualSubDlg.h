#pragma once
// The meter clock's manual date and time: a date field and a time field
// that exchange one COSEM date-time as 24 hex digits. The date comes from
// the date field, the time of day from the time field; hundredths,
// deviation and clock status are always written as not specified. A date
// the text leaves unspecified (or cannot hold) shows as no date.
#include "platform/CString.h"
#include "views/framework/SubDlgView.h"

class DtsDateTimeManualSubDlg : public SubDlgView {
public:
    static constexpr int kTemplateId = 25589;
    static constexpr int kDateId = 25779;
    static constexpr int kTimeId = 25778;
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2099;

    DtsDateTimeManualSubDlg();

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    // Enter and Escape report a change and leave the editor open.
    void onOK() override;
    void onCancel() override;

private:
    void showValue();

    CString m_text;
};
