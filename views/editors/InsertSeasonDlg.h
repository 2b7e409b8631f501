#pragma once
// Asks for the first day of a new season inside the season it splits; the
// answer goes into the season table's pending start.
#include <memory>

#include "views/editors/SeasonTableData.h"
#include "ui/Dialog.h"

class MonthDayCtrl2;

class InsertSeasonDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 25146;
    static constexpr int kDateId = 25168;
    static constexpr int kBeginId = 25195;
    static constexpr int kEndId = 25196;
    static constexpr const char* kTitle = "Add new season";

    InsertSeasonDlg(ui::Window* parent, bool gregorian);
    ~InsertSeasonDlg() override;

    void setTable(SeasonTableData* table, int season);
    static SeasonTableData::AskStart asker(ui::Window* parent);
    MonthDayCtrl2& picker() { return *m_picker; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void takePicked();

    std::unique_ptr<MonthDayCtrl2> m_picker;
    bool m_gregorian;
    SeasonTableData* m_table = nullptr;
    int m_season = 0;
};
