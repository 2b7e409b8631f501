#include "comm/link/iec62056_21/IEC1107_W2_Command.h"

#include "base/UTCConvert.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"

namespace {

constexpr const char* kGregorianClockMarker = "FF00FFFFFFFFFFFFFF8000FF";
constexpr const char* kJalaliClockMarker = "00FFFFFFFFFFFFFFFF8000FF";
constexpr int kMarkerLength = 24;

} // namespace

IEC1107_W2_Command::IEC1107_W2_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer)
    : IEC1107_Command("W2", address, value, tracer)
{
}

IEC1107_W2_Command::~IEC1107_W2_Command() = default;

CString IEC1107_W2_Command::insertClockTime(const CString& address, const CString& value, std::time_t now, long lead)
{
    if (address != "C001" && address != "C003")
        return value;
    bool gregorian;
    if (value.Find(kGregorianClockMarker) >= 0)
        gregorian = true;
    else if (value.Find(kJalaliClockMarker) >= 0)
        gregorian = false;
    else
        return value;

    CString suffix;
    if (value.GetLength() > kMarkerLength)
        suffix.Format("%llu", static_cast<unsigned long long>(stringToUInt64(value.Mid(kMarkerLength))));

    // The lead moves the time as a whole, so that a second past 59 carries
    // into the minute (and on into the date, the week and the weekday).
    UTCConvert clock(gregorian);
    clock.setFromTime64(static_cast<__time64_t>(now) + lead);
    const int year = clock.getYear();
    const int month = clock.getMonth();
    const int day = clock.getDayOfMonth();
    CString text;
    text.Format("%02u%02u%02u%02u%02u%02u%02u%01u", static_cast<unsigned>(year % 100), static_cast<unsigned>(month),
                static_cast<unsigned>(day), static_cast<unsigned>(clock.getHour()),
                static_cast<unsigned>(clock.getMinute()), static_cast<unsigned>(clock.getSecond()),
                static_cast<unsigned>(UTCConvert::isoWeekNumber(year, month, day)),
                static_cast<unsigned>(clock.dayOfWeekFor(year, month, day)));
    return text + suffix;
}

ByteArray IEC1107_W2_Command::prepareValue() const
{
    const ByteArray value = stripParentheses(m_value);
    const CString address = iec1107Octets::toText(m_address);
    if (address != "C001" && address != "C003")
        return value;
    return iec1107Octets::fromText(
        insertClockTime(address, iec1107Octets::toText(value), std::time(nullptr), getTimeFeed()));
}
