#pragma once
// An OLE date-time that can also answer its Jalali date.
#include "base/JalaliCalendar.h"
#include "platform/Time.h"

// The OLE date of a SYSTEMTIME; true only when the date breaks back into the
// same year, month, day, hour, minute and second (no silent roll-over).
bool convertSystemTimeToOleDate(const SYSTEMTIME& st, DATE& date);

class PTime : public COleDateTime {
public:
    // OLE date 0, valid.
    PTime() = default;
    // The local date and time of the instant; invalid when it has no local
    // breakdown.
    explicit PTime(__time64_t time);
    explicit PTime(DATE date) : COleDateTime(date) {}
    PTime(const COleDateTime& value) : COleDateTime(value) {}
    PTime(int year, int month, int day, int hour, int minute, int second);
    virtual ~PTime() = default;

    // Outside the Jalali range the answer is 1 Farvardin 1375.
    int jalaliYear() const;
    int jalaliMonth() const;
    int jalaliDay() const;
    int jalaliDayOfWeek() const; // 1 = Shanbe' ... 7 = Jom'e

private:
    void toJalali() const;

    mutable JalaliCalendar m_jalali;
};

// The current local time to the whole second.
PTime currentPTime();
