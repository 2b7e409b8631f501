#pragma once
// The form of one communication time window of the modem: start and end
// time of day, the duration between them, and whether the window recurs
// daily, on a weekday or on a day of the month. A window that ends at or
// before its start passes midnight and ends on the following day.
#include <memory>

#include "views/framework/ResourceView.h"

class CommunicationTimeModel;
class FieldNote;

class ModemTimeWindowView : public ResourceView {
public:
    static constexpr int kTemplateId = 25104;
    static constexpr int kStartId = 25107;
    static constexpr int kEndId = 25110;
    static constexpr int kDurationId = 25113;
    static constexpr int kDailyId = 25115;
    static constexpr int kWeeklyId = 25118;
    static constexpr int kWeekdayId = 25126;
    static constexpr int kMonthlyId = 25121;
    static constexpr int kMonthDayId = 25131;
    static constexpr int kYearlyId = 25124;
    static constexpr int kYearMonthId = 25128;
    static constexpr int kYearDayId = 25133;
    static constexpr int kMinutesPerDay = 24 * 60;
    // The note beside a time refused.
    static constexpr int kNoteId = 30590;

    ModemTimeWindowView(CommunicationTimeModel* model, ui::Window* parent);
    ~ModemTimeWindowView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void applyAccessMask() override;

    // Minutes after midnight; -1 while a received time is not specified.
    int getStart() const { return m_start; }
    int getEnd() const { return m_end; }
    int getDuration() const { return m_duration; }
    // The note beside a refused time; null until one was refused.
    FieldNote* note() const { return m_note.get(); }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The typed or picked time of the box, shown again as HH:MM. A text
    // typed that is no time of day is refused beside the box, which shows
    // the time it held: false.
    bool readTime(int id, bool typed, int& minutes);
    void showTime(int id, int minutes);
    void showDuration();
    void enableLists();
    bool hasAllControls() const;

    int m_start = 0;
    int m_end = 0;
    int m_duration = 0;
    std::unique_ptr<FieldNote> m_note;
};
