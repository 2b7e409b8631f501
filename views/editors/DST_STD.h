/*
 * Declares an editor page that holds one set of controls for the begin and one for the end, and
 * turns both to and from a single value text.
 */
#pragma once
// Daylight saving by rule: for begin and end the earliest possible date, the
// weekday on or after it and the switching time, and the clock shift.
#include <memory>

#include "views/controls/HourMinuteCtrl.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/SubDlgView.h"

class MonthDayCtrl2;

class DST_STD : public SubDlgView {
public:
    static constexpr int kTemplateId = 27833;
    static constexpr int kBeginDateId = 26132;
    static constexpr int kBeginWeekdayId = 26134;
    static constexpr int kBeginTimeId = 25457;
    static constexpr int kShiftId = 26131;
    static constexpr int kEndDateId = 26137;
    static constexpr int kEndWeekdayId = 26138;
    static constexpr int kEndTimeId = 25458;
    // Fills in the year that the patterns leave open; 2000 is a leap year, so 29 February can be
    // shown.
    static constexpr int kReferenceYear = 2000;

    DST_STD();
    ~DST_STD() override;

    virtual void setView(Res2ndGenView* view) { setOwnerView(view); }
    MonthDayCtrl2& beginDate() { return *m_beginDate; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool isValid() const override { return true; }
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    // Borrowed pointers to the controls owned by the members below, so a Row must not outlive its
    // editor.
    struct Row {
        MonthDayCtrl2* date;
        GroupComboBox* weekday;
        HourMinuteCtrl* time;
    };
    Row row(bool begin) const;
    void showPattern(const Row& r, const CString& pattern);
    CString patternOf(const Row& r) const;

    std::unique_ptr<MonthDayCtrl2> m_beginDate, m_endDate;
    std::unique_ptr<GroupComboBox> m_beginWeekday, m_endWeekday, m_shift;
    std::unique_ptr<HourMinuteCtrl> m_beginTime, m_endTime;
    // Mode "0" keeps the controls disabled, so enable(true) has no visible effect until a value
    // with another mode is loaded.
    CString m_mode = "0";
    // The last request made to enable(), before the mode is taken into account.
    bool m_enabled = true;
};
