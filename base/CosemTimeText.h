#pragma once
// The COSEM date-time (12 octets), date (5) and time (4) as a user reads and
// types them:
//   2026-12-31 04:17:43.52 (Thursday), deviation +60 min, status 0x80 (daylight saving active)
//   *-03-last 02:00:00 (Sunday), deviation *, status *
//   *-12-25
//   06:30:00
// "*" is a field that is not specified; the hundredths and the day of the
// week are left out then. Month "dstbegin" / "dstend" and day "last" /
// "secondlast" are the special values. A value the standard gives no meaning
// shows as "0x" and its hex digits, so every octet string reads back as it
// was. Reading takes the same form (words in any case, blanks as wide as
// they come, the status's words ignored), a deviation or status left out as
// not specified, and also the octets' bare hex digits.
#include <cstddef>

#include "base/Conversion.h"
#include "platform/CString.h"

namespace cosemTime {

enum class Kind { DateTime, Date, Time };

// What a typed text is refused for.
enum class Fault {
    None,
    Form,
    Year,
    Month,
    Day,
    // A day the month does not have (31 April).
    NoSuchDay,
    Weekday,
    // A day of the week that is not the date's.
    WrongWeekday,
    Hour,
    Minute,
    Second,
    Hundredths,
    Deviation,
    Status,
};

// The calendar the document counts its dates in: the months' days, the
// leap years and the days of the week are its own.
enum class Calendar { Gregorian, Jalali };

constexpr std::size_t octetCount(Kind kind)
{
    return kind == Kind::DateTime ? 12 : kind == Kind::Date ? 5 : 4;
}

// Octets of another length show as their hex digits.
CString toText(Kind kind, const ByteArray& octets);
// Days are checked against the months of the calendar, a month of a year
// not specified against the most days it can have. On a fault the octets
// are left as they were; for WrongWeekday the date's own day of the week
// (1 = Monday) goes to dateWeekday.
Fault fromText(Kind kind, const CString& text, ByteArray& octets, Calendar calendar, int* dateWeekday = nullptr);

// "Monday" ... "Sunday" for 1 ... 7, empty for any other.
CString weekdayName(int weekday);
// 1 = Monday ... 7 = Sunday of a date of the calendar; 0 for a date that
// is none, and for a Jalali year outside the years the program counts.
int weekdayOf(int year, int month, int day, Calendar calendar = Calendar::Gregorian);

} // namespace cosemTime
