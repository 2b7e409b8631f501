/*
 * Declares an editor page whose value is one text, loaded by setValueText into the controls and
 * rebuilt from them by getValueText.
 */
#pragma once
// Daylight saving by Persian calendar dates: the begin and end day, their
// switching times and the clock shift.
#include <memory>

#include "views/controls/HourMinuteCtrl.h"
#include "views/framework/SubDlgView.h"

class MonthDayCtrl2;

class DST_Pers : public SubDlgView {
public:
    static constexpr int kTemplateId = 27852;
    static constexpr int kBeginDateId = 26191;
    static constexpr int kEndDateId = 26192;
    static constexpr int kShiftId = 26193;
    static constexpr int kBeginTimeId = 26194;
    static constexpr int kEndTimeId = 26195;
    // Patterns carry no year, so showPattern borrows this one; as a leap year of the Persian
    // calendar it also has a 30 Esfand.
    static constexpr int kReferenceYear = 1379;

    DST_Pers();
    ~DST_Pers() override;

    virtual void setView(Res2ndGenView* view) { setOwnerView(view); }
    MonthDayCtrl2& beginDate() { return *m_beginDate; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    // An impossible date is no error here: patternOf writes its month and day as -1.
    bool isValid() const override { return true; }
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    void showPattern(MonthDayCtrl2& date, HourMinuteCtrl& time, const CString& pattern);
    CString patternOf(MonthDayCtrl2& date, HourMinuteCtrl& time) const;

    std::unique_ptr<MonthDayCtrl2> m_beginDate, m_endDate;
    std::unique_ptr<HourMinuteCtrl> m_beginTime, m_endTime;
    int m_mode = 0;
};
