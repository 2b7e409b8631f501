#pragma once
// The day tables of the tariff view, of the active or the passive calendar:
// one tab per day table, its switching times with the signals they switch
// on. The active calendar is read-only when the host model's TYPE is not
// "190".
#include <cstdint>
#include <memory>
#include <vector>

#include "views/controls/HourMinuteCtrl.h"
#include "views/editors/DayTableData.h"
#include "views/editors/TOUListCtrl.h"
#include "views/editors/TOUTabControl.h"
#include "views/framework/SubDlgView.h"

class SeasonTablesDlg;

class DayTableDlg : public SubDlgView {
public:
    static constexpr int kTemplateId = 25150;
    static constexpr int kTabId = 25204;
    static constexpr int kListId = 25176;
    static constexpr int kAddId = 25181;
    static constexpr int kRemoveId = 25183;
    static constexpr int kFromLabelId = 25189;
    static constexpr int kTimeId = 25175;
    static constexpr int kToLabelId = 25190;
    static constexpr int kEndId = 25199;
    static constexpr int kSignalsLabelId = 27799;
    static constexpr int kInUseTextId = 29180;

    DayTableDlg();
    ~DayTableDlg() override;

    // The season dialog that decides the calendar shown and is told of
    // changes (its buttons, its comparison column).
    void setSeasonDialog(SeasonTablesDlg* seasons) { m_seasons = seasons; }
    DayTableData& getDayTableData(bool active) { return active ? m_active : m_passive; }
    DayTableData& getShownDayTableData() { return m_showActive ? m_active : m_passive; }
    bool isActiveShown() const { return m_showActive; }
    void setShownCalendar(bool active) { m_showActive = active; }
    // The day-table limit of the meter type (N).
    int getDayTableCount() const { return m_active.getDayTableCount(); }
    int getShownDayTable() const;
    const std::vector<std::uint32_t>& columnWeights() const { return m_weights; }

    // The host model's flags: its TYPE is not "190" (the active calendar
    // is read-only), its EXTTYPE is "oka".
    static void readFlags(const SubDlgView& editor, bool& not190, bool& oka);

    void refresh();
    void enable(bool on) override;
    void applyOnEnter();
    // A left-button release on the list, in its client coordinates.
    void onCellClick(ui::Point point);
    bool isEditable() const;

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void showDayTable(int table);
    void selectRow(int row);
    void applyTime();
    void updateControls();
    void addRow();
    void removeRow();
    void changed();
    std::string rowTime(const CString& time) const;

    DayTableData m_passive;
    DayTableData m_active;
    bool m_showActive = true;
    bool m_editing = false;
    bool m_enabled = true;
    bool m_not190 = false;
    bool m_oka = false;
    SeasonTablesDlg* m_seasons = nullptr;
    std::vector<std::uint32_t> m_weights;
    std::vector<CString> m_names;
    TOUTabControl m_tabs{true};
    std::unique_ptr<TOUListCtrl> m_list;
    HourMinuteCtrl m_time;
};
