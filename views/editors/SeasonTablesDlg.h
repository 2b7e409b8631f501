#pragma once
// The seasons and week assignments of the active and the passive tariff
// calendar, their names, the passive calendar's activation time, the
// special days and the emergency signals, on four pages. The page decides
// which calendar the day-table dialog shows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "views/controls/CalendarPicker.h"
#include "views/controls/FieldNote.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/EmergencySettingsListCtrl.h"
#include "views/editors/SeasonTableData.h"
#include "views/editors/SeasonTableListCtrl.h"
#include "views/editors/SpecialDayTableData.h"
#include "views/editors/TOUTabControl.h"
#include "views/framework/SubDlgView.h"

class DayTableDlg;
class TOUData;

class SeasonTablesDlg : public SubDlgView {
public:
    static constexpr int kTemplateId = 25145;
    static constexpr int kTabId = 25178;
    static constexpr int kListId = 25177;
    static constexpr int kEmergencyId = 25182;
    static constexpr int kAddId = 25179;
    static constexpr int kRemoveId = 25180;
    static constexpr int kCopyPasteId = 25184;
    static constexpr int kBeginId = 25170;
    static constexpr int kEndId = 25169;
    static constexpr int kBeginLabelId = 25188;
    static constexpr int kEndLabelId = 25187;
    static constexpr int kNameId = 25191;
    // The note beside a calendar name refused as no number of a byte.
    static constexpr int kNameNoteId = 30353;
    static constexpr int kNameLabelId = 25192;
    static constexpr int kActivationBoxId = 27798;
    static constexpr int kActivationId = 25185;
    enum Page { ActivePage = 0, PassivePage = 1, SpecialDayPage = 2, EmergencyPage = 3 };

    explicit SeasonTablesDlg(bool gregorian);
    ~SeasonTablesDlg() override;

    // Wires the five tables into the calendar text and the day-table
    // dialog; a read redraws both dialogs. Before the editor is made.
    void bindTables(TOUData& tou, DayTableDlg& days);
    // Where "Paste Special Days" takes its text (the host's clipboard).
    void setClipboardReader(std::function<CString()> reader) { m_clipboard = std::move(reader); }

    SeasonTableData& getSeasonTable(bool active) { return active ? m_active : m_passive; }
    SpecialDayTableData& getSpecialDayTable() { return m_special; }
    int getPage() const { return m_tabs.getPage(); }
    TOUTabControl& tabs() { return m_tabs; }

    void refresh();
    void showPage(bool writable);
    void rebuildTabs(bool withPassive);
    void updateButtons();
    void refreshComparison();
    void enable(bool on) override;
    void applyOnEnter();
    bool isEditable() const;

    // Left-button releases on the lists, in their client coordinates.
    void onCellClick(ui::Point point, bool shiftOnly);
    void onEmergencyClick(ui::Point point);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    SeasonTableData& shownSeasons() { return getPage() == PassivePage ? m_passive : m_active; }
    void buildSeasonColumns();
    void buildEmergencyColumns();
    void fillSeasons();
    void fillSpecialDays();
    void fillEmergency();
    void selectSeason(int index);
    void selectSpecialDay(int index);
    void beginChanged();
    void specialDateChanged();
    void addPressed();
    void removePressed();
    void copyActiveToPassive();
    void pasteSpecialDays();
    void sortSpecialDays(int column);
    void activationChanged(bool fromBox);
    void showActivation();
    void nameChanged();
    // The characters the meter holds of a calendar name.
    int nameLength() const;
    // The calendar name typed (UTF-8) as the meter takes it: on a T meter
    // "---" or a whole number of a byte, as its decimal; elsewhere a text of
    // at most the name's length in the code page; none for any other text.
    std::optional<CString> takenName(std::string_view utf8) const;
    // A T meter's name other than "---": a number.
    bool isNumberedName(const CString& name) const;
    // Why the name typed is not taken; empty when it is.
    CString nameRefusal(std::string_view utf8) const;
    std::string typedName() const;
    void nameLeft();
    void changed();
    void flush();
    CString comparison(int dayTable) const;
    // The shown row of a special day: its date, two spaces.
    CString specialDayText(const SpecialDay& day) const;

    bool m_gregorian;
    SeasonTableData m_passive;
    SeasonTableData m_active;
    SpecialDayTableData m_special;
    TOUData* m_tou = nullptr;
    DayTableDlg* m_days = nullptr;
    std::function<CString()> m_clipboard;
    bool m_not190 = false;
    bool m_oka = false;
    bool m_enabled = true;
    bool m_filling = false;
    bool m_pending = false;
    bool m_sortAscending = false;
    int m_sortColumn = -1;
    TOUTabControl m_tabs{true};
    std::unique_ptr<SeasonTableListCtrl> m_list;
    std::unique_ptr<EmergencySettingsListCtrl> m_emergency;
    std::unique_ptr<MonthDayCtrl2> m_begin;
    std::unique_ptr<MonthDayCtrl2> m_end;
    std::unique_ptr<CCalendarPicker> m_activation;
    StatusEdit m_name{false};
    std::unique_ptr<FieldNote> m_nameNote;
};
