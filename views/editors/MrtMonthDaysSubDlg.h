#pragma once
// Resets on up to six days of every month (three for the I family). Rows
// are checked from the top without gaps: only the row after the last
// checked one can be added, only the last checked one removed, and the
// first always stays.
#include "views/framework/SubDlgView.h"

class MrtMonthDaysSubDlg : public SubDlgView {
public:
    static constexpr int kTemplateId = 25331;
    static constexpr int kRows = 6;
    static constexpr int kBoxIds[kRows] = {25353, 25354, 25355, 25356, 25357, 25352};
    static constexpr int kListIds[kRows] = {25343, 25344, 25345, 25346, 25347, 25348};

    MrtMonthDaysSubDlg();

    void setVisibleRows(int rows);
    int getVisibleRows() const { return m_visibleRows; }
    int getCheckedRows() const { return m_checkedRows; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void layout();
    void rowClicked(int row);

    int m_visibleRows = kRows;
    int m_checkedRows = 0;
};
