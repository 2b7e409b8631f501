#pragma once
// A reset schedule without choices (every month's first, the daylight
// saving switches, every day): a constant value text and a label that says
// when the billing period or the energy snapshot is taken.
#include "platform/CString.h"
#include "views/framework/SubDlgView.h"

class MrtInfoSubDlg : public SubDlgView {
public:
    // The label's texts with the reset time for %s: billing period and
    // energy snapshot, and for midnight (0: the same texts).
    struct Texts {
        UINT billing, snapshot, billingMidnight, snapshotMidnight;
    };

    MrtInfoSubDlg(int templateId, int labelId, const CString& valueText, Texts texts);

    // The host view's reset time of day ("HH:MM").
    void setResetTime(const CString& time) { m_resetTime = time; }
    CString getValueText() const override { return m_valueText; }
    void enable(bool) override {}
    void refreshHook() override;
    bool onInitDialog() override;

private:
    int m_labelId;
    CString m_valueText;
    Texts m_texts;
    CString m_resetTime = "00:00";
};
