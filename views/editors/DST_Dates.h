#pragma once
// Daylight saving by explicit dates for three consecutive years, one pair of
// switching times and the clock shift.
#include <array>
#include <memory>

#include "views/controls/HourMinuteCtrl.h"
#include "views/framework/SubDlgView.h"

class StatusDateTime2;

class DST_Dates : public SubDlgView {
public:
    static constexpr int kTemplateId = 27830;
    static constexpr int kBeginIds[3] = {26127, 26111, 26117};
    static constexpr int kEndIds[3] = {26131, 26112, 26118};
    static constexpr int kBeginTimeId = 26128;
    static constexpr int kEndTimeId = 26133;
    static constexpr int kShiftId = 26130;

    DST_Dates();
    ~DST_Dates() override;

    virtual void setView(Res2ndGenView* view) { setOwnerView(view); }
    StatusDateTime2& beginPicker(int row) { return *m_begin[row]; }
    StatusDateTime2& endPicker(int row) { return *m_end[row]; }
    // Whether begin and end of the year row passed the last check.
    bool isRowValid(int row) const { return m_rowValid[row]; }

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool isValid() const override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

private:
    bool checkRows() const;
    CString patternOf(const StatusDateTime2& picker, HourMinuteCtrl& time) const;

    std::array<std::unique_ptr<StatusDateTime2>, 3> m_begin, m_end;
    std::unique_ptr<HourMinuteCtrl> m_beginTime, m_endTime;
    mutable std::array<bool, 3> m_rowValid{true, true, true};
};
