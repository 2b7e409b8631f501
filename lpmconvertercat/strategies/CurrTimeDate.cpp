#include "lpmconvertercat/strategies/CurrTimeDate.h"

#include <ctime>

#include "base/Conversion.h"
#include "base/LocalTime.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {

constexpr const char* kCurrTimeDateSource = "lpmconvertercat\\currtimedate";

std::int64_t systemSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

CurrTimeDate::Clock g_clock = systemSeconds;

} // namespace

void CurrTimeDate::setClock(Clock clock)
{
    g_clock = clock != nullptr ? clock : systemSeconds;
}

long double CurrTimeDate::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kCurrTimeDateSource, __LINE__, ok);
}

bool CurrTimeDate::setNumber(double)
{
    return strategyTrace::refused(kCurrTimeDateSource, __LINE__);
}

bool CurrTimeDate::setString(const CString&)
{
    return strategyTrace::refused(kCurrTimeDateSource, __LINE__);
}

CString CurrTimeDate::getString(bool& ok)
{
    ok = true;
    std::int32_t hours = 0;
    if (auto* offset = dynamic_cast<MorivaNumValue*>(firstPart()))
        hours = static_cast<std::int32_t>(offset->getValue64());
    const std::int64_t t = g_clock() + static_cast<std::int64_t>(hours) * 3600;
    int year = 0, month = 0, day = 0, weekday = 6, hour = 0xFF, minute = 0xFF, second = 0xFF;
    CalendarFields local;
    if (localTimeFields(t, local)) {
        year = local.year;
        month = local.month;
        day = local.day;
        weekday = ((local.dayOfWeek + 6) % 7) + 1;
        hour = local.hour;
        minute = local.minute;
        second = local.second;
    }
    const ByteArray bytes{static_cast<BYTE>((year >> 8) & 0xFF), static_cast<BYTE>(year & 0xFF), static_cast<BYTE>(month),
                          static_cast<BYTE>(day), static_cast<BYTE>(weekday), static_cast<BYTE>(hour),
                          static_cast<BYTE>(minute), static_cast<BYTE>(second), 0x00, 0x80, 0x00, 0x00};
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: Year = %d", year);
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: Month = %d", month);
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: DayOfMonth = %d", day);
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: DayOfWeek = %d", weekday);
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: Hours = %d", hour);
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: Minutes = %d", minute);
    strategyTrace::info(kCurrTimeDateSource, __LINE__, "CURRENT_TIME_DATE: Seconds = %d", second);
    return byteArrayToHexString(bytes);
}
