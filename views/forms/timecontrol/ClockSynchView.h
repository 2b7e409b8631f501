#pragma once
// The form of the external clock synchronisation: the source, the rhythm
// (every integration period, once a minute, or once a day at a time within
// a window) and the deviation that leaves the running period alone. The
// window's minutes and the deviation are taken as numbers of their ranges.
#include "views/controls/HourMinuteCtrl.h"
#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class ClockSynchModel;

class ClockSynchView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25497;
    static constexpr int kSourceId = 25502;
    static constexpr int kEveryPeriodId = 25462;
    static constexpr int kPeriodLabelId = 25472;
    static constexpr int kEveryMinuteId = 25463;
    static constexpr int kDailyId = 25471;
    static constexpr int kDailyGroupId = 25465;
    static constexpr int kDailyTimeLabelId = 25466;
    static constexpr int kDailyTimeId = 25457;
    static constexpr int kWindowLabelId = 25467;
    static constexpr int kWindowId = 25468;
    static constexpr int kWindowUnitId = 25469;
    static constexpr int kDeviationLabelId = 25681;
    static constexpr int kDeviationId = 25473;
    static constexpr int kDeviationUnitId = 25799;
    static constexpr int kWindowNoteId = 30341;
    static constexpr int kDeviationNoteId = 30340;

    ClockSynchView(ClockSynchModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // 0 every period, 1 every minute, 2 daily; -1 none ticked.
    int getRhythm() const;
    RefComboBox& getSource() { return m_source; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void updateLayout();
    void showPeriodLength();

    mutable RefComboBox m_source;
    HourMinuteCtrl m_dailyTime;
    NumberField m_window{kWindowNoteId, numberEntry::Range::ofKind(2, false).narrowedTo(1, 240)};
    NumberField m_deviation{kDeviationNoteId, numberEntry::Range::ofKind(1, false).narrowedTo(2, 9)};
};
