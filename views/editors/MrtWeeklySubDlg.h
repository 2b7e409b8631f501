/*
 * A sub-dialog with one weekday list and no state of its own: the value is read back from the
 * list's selection.
 */
#pragma once
// Resets once a week on the chosen weekday.
#include "views/framework/SubDlgView.h"

class MrtWeeklySubDlg : public SubDlgView {
public:
    static constexpr int kTemplateId = 25334;
    static constexpr int kDayListId = 25358;

    MrtWeeklySubDlg();

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
};
