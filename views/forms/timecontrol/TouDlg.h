#pragma once
// The form of the tariff calendar: the season dialog above, the day-table
// dialog below, both on one set of tariff tables, and the calendar copied
// and pasted whole through the clipboard.
#include "views/editors/DayTableDlg.h"
#include "views/editors/SeasonTablesDlg.h"
#include "views/editors/TOUData.h"
#include "views/framework/Res2ndGenView.h"

class TOUModel;

class TouDlg : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25136;
    static constexpr int kSeasonsPlaceholderId = 25194;
    static constexpr int kDaysPlaceholderId = 25193;
    static constexpr int kCopyId = 25173;
    static constexpr int kPasteId = 25202;

    TouDlg(TOUModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    bool onCommand(int id, ui::CommandSource source) override;

    void showDayTables(bool show);
    DayTableDlg& getDayTableDlg() { return m_days; }
    SeasonTablesDlg& getSeasonTablesDlg() { return m_seasons; }
    TOUData& getTOUData() { return m_tou; }
    // Of the active and the passive calendar, the larger count up to the
    // last defined day table.
    int dayTablesInUse() const;
    bool isActiveDayTableEmpty() const;
    bool isPassiveDayTableEmpty() const;

    void onCopyTou();
    void onPasteTou();

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    bool isGregorian() const;

    TOUData m_tou;
    DayTableDlg m_days;
    SeasonTablesDlg m_seasons;
};
