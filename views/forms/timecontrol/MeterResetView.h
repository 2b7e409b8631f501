#pragma once
// The form of the billing-period reset schedule: the kind of schedule (each
// with its editor of dates), the reset time every date gets, the recovery
// after a power failure and, on P50+, the most resets per period.
#include "views/controls/StatusComboBox.h"
#include "views/editors/MrtBeginMonthSubDlg.h"
#include "views/editors/MrtEveryDaySubDlg.h"
#include "views/editors/MrtMonthDaysSubDlg.h"
#include "views/editors/MrtSavingSubDlg.h"
#include "views/editors/MrtWeeklySubDlg.h"
#include "views/editors/MrtYearlySubDlg.h"
#include "views/framework/Res2ndGenView.h"

class MeterResetModel;

class MeterResetView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25324;
    static constexpr int kBeginMonthId = 25336;
    static constexpr int kMonthDaysId = 25338;
    static constexpr int kWeeklyId = 25341;
    static constexpr int kYearlyId = 25342;
    static constexpr int kSavingId = 25337;
    static constexpr int kEveryDayId = 25719;
    static constexpr int kMonthlyYearlyId = 26448;
    static constexpr int kSnapshotGroupId = 25722;
    static constexpr int kTimeGroupId = 25721;
    static constexpr int kMidnightId = 25343;
    static constexpr int kAtId = 25720;
    static constexpr int kTimeListId = 25457;
    static constexpr int kRecoveryGroupId = 26246;
    static constexpr int kRecoverLastId = 26247;
    static constexpr int kRecoverNoId = 25092;
    static constexpr int kPlaceholderId = 25339;
    static constexpr int kResetCountLabelId = 26523;
    static constexpr int kResetCountId = 26513;

    MeterResetView(MeterResetModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    int getScheduleKind() const { return m_kind; }
    bool isMonthlyAndYearly() const { return m_monthlyAndYearly; }
    SubDlgView& editorFor(int kind);
    ui::ComboBox& timeList() const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void readControls();
    void writeControls();
    void showEditorOf(int kind);
    void runInfoHook(int kind);
    void onTimeModeChanged();
    void onResetTimeSelected();
    void dropMidnight();
    void keepMidnight();

    MrtBeginMonthSubDlg m_beginMonth;
    MrtMonthDaysSubDlg m_monthDays;
    MrtSavingSubDlg m_saving;
    MrtYearlySubDlg m_yearly;  // its calendar is fixed when it is made
    MrtWeeklySubDlg m_weekly;
    MrtEveryDaySubDlg m_everyDay;
    mutable GroupComboBox m_resetCount{false, false};
    MeterResetModel* m_reset = nullptr;
    int m_kind = 0;
    int m_timeMode = 0;
    int m_recovery = 0;
    int m_hour = 0;
    int m_minute = 0;
    CString m_timeText = "00:00";
    int m_entries = 6;
    bool m_monthlyAndYearly = false;
};
