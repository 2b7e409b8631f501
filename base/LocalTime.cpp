#include "base/LocalTime.h"

#include <ctime>

bool localTimeFields(std::int64_t seconds, CalendarFields& fields)
{
    const auto at = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (static_cast<std::int64_t>(at) != seconds || localtime_r(&at, &local) == nullptr)
        return false;
    fields.year = local.tm_year + 1900;
    fields.month = local.tm_mon + 1;
    fields.day = local.tm_mday;
    fields.hour = local.tm_hour;
    fields.minute = local.tm_min;
    fields.second = local.tm_sec;
    fields.dayOfWeek = local.tm_wday;
    return true;
}
