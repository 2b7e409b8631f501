#pragma once
// Asks for a new special day: a one-off date or a day of every year, and
// the day table that applies; the answer goes into the special-day table's
// pending texts.
#include <memory>

#include "views/controls/StatusComboBox.h"
#include "views/editors/SpecialDayTableData.h"
#include "ui/Dialog.h"

class MonthDayCtrl2;
class TOUData;

class InsertSpecialDayDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25151;
    static constexpr int kOnceId = 25165;
    static constexpr int kOnceDateId = 25198;
    static constexpr int kYearlyId = 25164;
    static constexpr int kYearlyDateId = 25197;
    static constexpr int kDayTableId = 26187;
    static constexpr const char* kTitle = "Add new special day";

    InsertSpecialDayDlg(ui::Window* parent, bool gregorian);
    ~InsertSpecialDayDlg() override;

    // usedDayTables: how many day tables are offered.
    void setTable(SpecialDayTableData* table, int usedDayTables);
    static SpecialDayTableData::AskDay asker(ui::Window* parent, const TOUData* tou);
    MonthDayCtrl2& oncePicker() { return *m_once; }
    MonthDayCtrl2& yearlyPicker() { return *m_yearly; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;
    void onCancel() override;

private:
    void choose(bool once);
    void storePending();

    std::unique_ptr<MonthDayCtrl2> m_once, m_yearly;
    GroupComboBox m_dayTable{true, false};
    bool m_gregorian;
    SpecialDayTableData* m_table = nullptr;
    int m_usedDayTables = 1;
    bool m_onceChosen = true;
};
