#pragma once
// Asks for the start of a new switching time inside the room after an
// existing one; the answer goes into the day table's pending time.
#include "views/controls/HourMinuteCtrl.h"
#include "views/editors/DayTableData.h"
#include "ui/Dialog.h"

class InsertNewTimeSpanDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25152;
    static constexpr int kTimeId = 25163;
    static constexpr int kBeginId = 25200;
    static constexpr int kEndId = 25201;
    static constexpr const char* kTitle = "Insert new time span";

    explicit InsertNewTimeSpanDlg(ui::Window* parent = nullptr);

    void setTable(DayTableData* table, int entry, int after);
    // What DayTableData::addSwitchingTime runs: this dialog over parent.
    static DayTableData::AskTime asker(ui::Window* parent);

    bool onInitDialog() override;
    void onOK() override;

private:
    HourMinuteCtrl m_time;
    DayTableData* m_table = nullptr;
    int m_entry = 0;
    int m_after = 0;
};
