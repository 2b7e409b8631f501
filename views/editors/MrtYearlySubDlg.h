#pragma once
// Resets yearly on up to twelve dates. Meters with demand reset (hardware
// variant 5) also reset on the first of every month: their dates then
// avoid the 1st, and "Perform demand reset" decides the flag in front of
// the dates ("1$..." when it is not checked, "0$..." otherwise).
#include <memory>

#include "views/framework/SubDlgView.h"

class MonthDayCtrl2;

class MrtYearlySubDlg : public SubDlgView {
public:
    static constexpr int kTemplateId = 25335;
    static constexpr int kRows = 12;
    static constexpr int kFirstBoxId = 25325;
    static constexpr int kFirstPickerId = 25359;
    static constexpr int kLabelId = 26457;
    static constexpr int kDemandResetId = 26458;

    explicit MrtYearlySubDlg(bool gregorian);
    ~MrtYearlySubDlg() override;

    bool isDemandResetLayout() const { return m_demandLayout; }
    int getCheckedRows() const { return m_checkedRows; }
    MonthDayCtrl2& picker(int row) { return *m_pickers[row]; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    // Rows the meter keeps and rows shown.
    int storedRows() const;
    int shownRows() const;
    void rowClicked(int row);
    // Month and day the picker shows, false for none.
    bool pickedDate(int row, int& month, int& day) const;

    bool m_gregorian;
    bool m_demandLayout = false;
    bool m_longList = false;
    int m_checkedRows = 0;
    std::unique_ptr<MonthDayCtrl2> m_pickers[kRows];
};
