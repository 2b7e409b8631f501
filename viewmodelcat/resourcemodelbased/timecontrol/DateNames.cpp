#include "viewmodelcat/resourcemodelbased/timecontrol/DateNames.h"

#include "base/UTCConvert.h"
#include "platform/Time.h"

namespace dateNames {

CString month(int month, bool gregorian)
{
    if (month < 1 || month > 12)
        return CString();
    UTCConvert date(gregorian);
    date.setYear(2000);
    date.setMonth(static_cast<BYTE>(month));
    date.setDayOfMonth(1);
    try {
        return date.monthName();
    } catch (const CHResultException&) {
        return CString();
    }
}

CString weekday(int weekday, bool gregorian)
{
    if (weekday < 1 || weekday > 7)
        return CString();
    UTCConvert date(gregorian);
    date.setDayOfWeek(static_cast<BYTE>(weekday));
    try {
        return date.dayOfWeekName();
    } catch (const CHResultException&) {
        return CString();
    }
}

} // namespace dateNames
