#include "views/editors/SpecialDayTableData.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "platform/Time.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/DstPatterns.h"

void SpecialDayTableData::bind(const DD_Helper* dd)
{
    m_limit = kMaxSpecialDays;
    if (!dd)
        return;
    int seasons = 0, dayTables = 0, specialDays = 0, switching = 0, total = 0, signals = 0;
    dd->calendar().getCalendarLimits(seasons, dayTables, specialDays, switching, total, signals);
    if (specialDays > 0)
        m_limit = std::min(specialDays, static_cast<int>(kMaxSpecialDays));
}

bool SpecialDayTableData::contains(const CString& date) const
{
    for (int i = 0; i < count; ++i)
        if (days[i].date == date)
            return true;
    return false;
}

bool SpecialDayTableData::usesDayTable(int index) const
{
    for (int i = 0; i < count; ++i)
        if (days[i].dayTable == index + 1)
            return true;
    return false;
}

bool SpecialDayTableData::containsPendingDate() const
{
    return contains(pendingDate);
}

bool SpecialDayTableData::append(const CString& date, int dayTable)
{
    if (count >= m_limit)
        return false;
    days[count].date = date;
    days[count].dayTable = dayTable;
    ++count;
    return true;
}

bool SpecialDayTableData::add(const AskDay& ask)
{
    if (count >= m_limit) {
        CString text;
        text.Format("Sorry, only %d special days allowed.", m_limit);
        MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
        return false;
    }
    if (!ask || !ask(*this))
        return false;
    if (containsPendingDate()) {
        UTCConvert date;
        const CString shown = date.fromHexString(pendingDate) ? date.toDateText() : pendingDate;
        CString text;
        text.Format("The special day %s is already\ndefined. Please choose another date.", shown.GetString());
        MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
        return false;
    }
    append(pendingDate, stringToInt(pendingDayTable));
    selected = count - 1;
    return true;
}

void SpecialDayTableData::remove(int index)
{
    if (index < 0 || index >= count)
        return;
    for (int i = index; i + 1 < count; ++i)
        days[i] = days[i + 1];
    --count;
    days[count] = SpecialDay();
    if (count > 1 && selected != 0)
        selected = index - 1;
    selected = std::clamp(selected, 0, std::max(count - 1, 0));
}

void SpecialDayTableData::proposeFreeDates(CString& oneOff, CString& yearly) const
{
    const std::tm today = CTime::GetCurrentTime().GetLocalTm();
    oneOff.Empty();
    yearly.Empty();
    // Days as the calendar counts them, from today on, wrapping into the
    // next year for the yearly proposal.
    std::tm day = today;
    for (int step = 0; step < 2 * 366 && (oneOff.IsEmpty() || yearly.IsEmpty()); ++step) {
        day = today;
        day.tm_mday += step;
        day.tm_hour = 12;
        std::mktime(&day);
        const int year = day.tm_year + 1900, month = day.tm_mon + 1, mday = day.tm_mday;
        const CString once = dst::pattern(year, month, mday, -1, -1, -1);
        const CString every = dst::pattern(-1, month, mday, -1, -1, -1);
        if (oneOff.IsEmpty() && !contains(once))
            oneOff = once;
        if (yearly.IsEmpty() && !contains(every))
            yearly = every;
    }
}
