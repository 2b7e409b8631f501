#pragma once
// The element view of a COSEM date-time (nine "|"-joined fields): a time
// picker, a date picker and, by the node's keywords, the controls of the
// wildcards (every day, last and second last day of the month, every month,
// every year), a reset button and the season flag, in one row. Gregorian
// dates use the standard date field with its "none" box; Jalali dates the
// program's calendar picker. The view never converts between calendars.
#include <memory>

#include "views/generic/HorizView.h"

namespace ui {
class DateField;
}
class DateModel;
class MonthDayCtrl2;
class VerticalButton;

class DateView : public HorizView {
public:
    static constexpr int kDayListId = 3;
    static constexpr int kTimeId = 4;
    static constexpr int kDateId = 5;
    static constexpr int kEveryMonthId = 6;
    static constexpr int kEveryYearId = 7;
    static constexpr int kResetId = 8;
    static constexpr int kSeasonId = 9;
    static constexpr unsigned kFirstDayTextId = 27700;

    DateView(NodeModel* model, ui::Window* parent);
    ~DateView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    int getMarginX() const override { return 100; }
    int getHeight() const override { return getControlHeight(0) + getRowHeight() + getMarginY(); }
    bool onNotify(const ui::Notification& n) override;

    bool isJalali() const { return m_jalali != nullptr; }
    ui::DateField* timePicker() const { return m_time; }
    ui::DateField* datePicker() const { return m_date; }
    MonthDayCtrl2* jalaliPicker() const { return m_jalali; }
    ui::ComboBox* dayList() const { return m_days; }
    ui::Button* everyMonthBox() const { return m_everyMonth; }
    ui::Button* everyYearBox() const { return m_everyYear; }
    ui::Button* seasonBox() const { return m_season; }
    ui::Button* resetButton() const { return m_reset; }
    VerticalButton* rowLabel() const;
    bool dateValid() const { return m_dateValid; }
    bool timeValid() const { return m_timeValid; }

private:
    void refreshDateFormat();
    void dateChanged();
    void timeChanged();
    void reset();
    ui::Button* makeBox(int id, int k, int widthIndex, const char* label);

    DateModel* m_dateModel = nullptr;
    ui::Window* m_pane = nullptr;
    bool m_showDate = false;
    bool m_showTime = false;
    bool m_withoutSeconds = false;
    bool m_dayListWanted = false;
    bool m_everyMonthWanted = false;
    bool m_everyYearWanted = false;
    bool m_resetWanted = false;
    bool m_seasonWanted = false;
    bool m_initInvalid = false;
    bool m_dateValid = false;
    bool m_timeValid = false;

    ui::DateField* m_time = nullptr;
    ui::DateField* m_date = nullptr;
    MonthDayCtrl2* m_jalali = nullptr;
    ui::ComboBox* m_days = nullptr;
    ui::Button* m_everyMonth = nullptr;
    ui::Button* m_everyYear = nullptr;
    ui::Button* m_reset = nullptr;
    ui::Button* m_season = nullptr;
};
