/*
 * Turns raw profile values into the texts of table cells and converts between local calendar
 * fields and seconds. Status words and octet strings become either hexadecimal text or a row of
 * bits picked by a mask, and longer octet strings are tried as a date and then as a number with a
 * time stamp. The calendar functions rest on mktime, so their results depend on the time zone of
 * the process. They keep no state of their own and report failure by returning false.
 */
#include "viewmodelcat/profiles/ProfileCells.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

CString twoDigitsOrFull(int year)
{
    CString text;
    text.Format(year < 10 ? "0%d" : "%d", year);
    return text;
}

// The caller must make sure that from + count stays within the text. A character that is no
// hexadecimal digit counts as 0 but still takes its place; more than eight digits would push the
// first ones out.
unsigned hexValue(const CString& hex, int from, int count)
{
    unsigned value = 0;
    for (int i = from; i < from + count; ++i) {
        const char c = hex[i];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
    }
    return value;
}

CString fieldOrX(unsigned value, const char* x)
{
    CString text;
    if (value == 255)
        text = x;
    else
        text.Format("%02u", value);
    return text;
}

// The lowest octet comes first: 34 12 gives 0x1234. The octets up to from + count must exist, and
// count may be at most 4.
std::uint32_t littleEndian(const ByteArray& octets, size_t from, size_t count)
{
    std::uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(octets[from + i]) << (8 * i);
    return value;
}

} // namespace

CString dateTimeCell(int day, int month, int year, int hour, int minute, int second)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%s %02d:%02d:%02d", day, month,
                  twoDigitsOrFull(year).GetString(), hour, minute, second);
    return text;
}

// The lowest bit comes first, so 5 with width 8 gives 10100000. Places from 32 on are filled with
// 0, because shifting a 32-bit value that far is undefined.
CString numberBits(std::uint32_t value, int width)
{
    CString bits;
    for (int i = 0; i < width; ++i)
        bits += (i < 32 && ((value >> i) & 1U)) ? '1' : '0';
    return bits;
}

CString octetBits(const ByteArray& octets)
{
    return byteArrayToBitString(octets);
}

// Only places marked 1 in usedBits get a cell, and a place beyond the end of bits shows 0. Bits
// 101 with the mask 1101 and the separator ; give 1;0;0.
CString bitCells(const CString& bits, const CString& usedBits, const CString& separator)
{
    CString text;
    bool first = true;
    for (int i = 0; i < usedBits.GetLength(); ++i) {
        if (usedBits[i] != '1')
            continue;
        if (!first)
            text += separator;
        first = false;
        text += (i < bits.GetLength() && bits[i] == '1') ? '1' : '0';
    }
    return text;
}

// present matters only for bit columns; the hexadecimal form is given either way.
CString statusCell(std::uint32_t value, int byteCount, const CString& usedBits, const CString& separator,
                   bool bitColumns, bool present)
{
    if (!bitColumns)
        return formatHexNumber(value, byteCount, false);
    if (!present)
        return "---";
    return bitCells(numberBits(value, 8 * byteCount), usedBits, separator);
}

CString octetBitCell(const ByteArray& octets, const CString& usedBits, const CString& separator, bool bitColumns,
                     bool present)
{
    if (!bitColumns)
        return byteArrayToHexString(octets);
    if (!present)
        return "---";
    CString bits = octetBits(octets);
    if (bits.GetLength() > usedBits.GetLength())
        bits = bits.Left(usedBits.GetLength());
    return bitCells(bits, usedBits, separator);
}

CString numberText(double value, int scaler)
{
    // The longest result fits: a double has up to 309 digits before the point, and sign, point and
    // 60 decimals bring it to 371 characters.
    char text[400];
    if (scaler >= 0) {
        // Casting a double outside the range of long long is undefined, so infinite, NaN and too
        // large values show as 0. The cast cuts off decimals: 12.9 gives 12.
        const double limit = 9.2e18;
        const auto whole = static_cast<long long>(std::isfinite(value) && std::fabs(value) < limit ? value : 0.0);
        std::snprintf(text, sizeof text, "%lld", whole);
    } else {
        std::snprintf(text, sizeof text, "%.*f", -scaler > 60 ? 60 : -scaler, value);
    }
    return text;
}

// Reads 12 octets as a date and leaves text alone unless they fit. 07E8020AFF0C1E00 and eight more
// digits give (10.02.2024 12:30:00). Digits 8 and 9 are passed over, and a field of 255 shows as
// x.
bool isDateTimeOctets(const CString& hex, CString& text)
{
    if (hex.GetLength() != 24)
        return false;
    const unsigned year = hexValue(hex, 0, 4);
    const unsigned month = hexValue(hex, 4, 2);
    const unsigned day = hexValue(hex, 6, 2);
    const unsigned hour = hexValue(hex, 10, 2);
    const unsigned minute = hexValue(hex, 12, 2);
    const unsigned second = hexValue(hex, 14, 2);
    auto within = [](unsigned v, unsigned lo, unsigned hi) { return (v >= lo && v <= hi) || v == 255; };
    if (!(year >= 1990 || year == 255) || !within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59))
        return false;
    CString yearText;
    if (year == 0xFFFF)
        yearText = "xxxx";
    else
        yearText.Format("%02u", year);
    text = "(" + fieldOrX(day, "xx") + "." + fieldOrX(month, "xx") + "." + yearText + " " + fieldOrX(hour, "xx") +
           ":" + fieldOrX(minute, "xx") + ":" + fieldOrX(second, "xx") + ")";
    return true;
}

CString octetCell(const ByteArray& octets)
{
    const CString hex = byteArrayToHexString(octets);
    if (octets.size() < 8)
        return hex;
    CString dateText;
    if (isDateTimeOctets(hex, dateText))
        return dateText;
    // The size check above guarantees the eight octets read from here on. Octets 05 00 0C 00 give
    // 12.0005.
    const std::uint32_t fraction = littleEndian(octets, 0, 2);
    const std::uint32_t whole = littleEndian(octets, 2, 2);
    CString value;
    if (fraction == 0xFFFF)
        value = "overflow";
    else
        value.Format("%u.%04u", whole, fraction);
    const std::uint32_t seconds = littleEndian(octets, 4, 4);
    if (seconds > 1513728000U)
        return value + " (Invalid Date)";
    std::tm base{};
    base.tm_year = 90;
    base.tm_mon = 0;
    base.tm_mday = 1;
    base.tm_isdst = -1;
    // The seconds count from local midnight on 1 January 1990, so 86400 shows as 02.01.1990
    // 00:00:00.
    const std::time_t start = std::mktime(&base);
    CalendarFields local;
    if (start == static_cast<std::time_t>(-1) ||
        !localTimeFields(static_cast<std::int64_t>(start) + static_cast<std::int64_t>(seconds), local))
        return value + " (Invalid Date)";
    return value + " (" + dateTimeCell(local.day, local.month, local.year, local.hour, local.minute, local.second) +
           ")";
}

bool localCalendarSeconds(int year, int month, int day, int hour, int minute, int second, long long& seconds)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    // Summer time is tried first, so an hour that occurs twice gives its earlier reading. mktime
    // changes the fields when the guess is wrong, which the comparison detects. The last try lets
    // the library decide and takes its shifted result, as for an hour skipped in spring.
    for (int dst : {1, 0, -1}) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = dst;
        const std::time_t at = std::mktime(&t);
        // -1 is also the valid second before 1970 began, which may fall in either year by local
        // time.
        if (at == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970))
            continue;
        const bool same = t.tm_year == year - 1900 && t.tm_mon == month - 1 && t.tm_mday == day &&
                          t.tm_hour == hour && t.tm_min == minute && t.tm_sec == second;
        if (same || dst == -1) {
            seconds = static_cast<long long>(at);
            return same || dst == -1;
        }
    }
    return false;
}

bool localCalendarFields(long long seconds, CalendarFields& fields)
{
    return localTimeFields(seconds, fields) && fields.year >= 1 && fields.year <= 9999;
}

bool addCalendarDays(const CalendarFields& from, int days, long long& seconds)
{
    std::tm t{};
    t.tm_year = from.year - 1900;
    t.tm_mon = from.month - 1;
    // mktime carries the day over: 30 January plus 3 is day 33, which becomes 2 February.
    t.tm_mday = from.day + days;
    t.tm_hour = from.hour;
    t.tm_min = from.minute;
    t.tm_sec = from.second;
    t.tm_isdst = -1;
    if (std::mktime(&t) == static_cast<std::time_t>(-1))
        return false;
    // The clock time is taken from the start again, so it stays the same across a day of 23 or 25
    // hours.
    return localCalendarSeconds(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, from.hour, from.minute, from.second,
                                seconds);
}

bool localCalendarSecondsAfter(int year, int month, int day, int hour, int minute, int second, long long after,
                               long long& seconds)
{
    if (!localCalendarSeconds(year, month, day, hour, minute, second, seconds))
        return false;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    const std::time_t standard = std::mktime(&t);
    const bool same = t.tm_isdst == 0 && t.tm_hour == hour && t.tm_min == minute && t.tm_mday == day;
    // In the repeated hour the second reading is taken when only that one lies after the given
    // time: if the last was 02:45 summer time, 02:30 must be the standard one. Otherwise the first
    // reading stays, even if it is not later.
    if (same && seconds <= after && static_cast<long long>(standard) > after)
        seconds = static_cast<long long>(standard);
    return true;
}

// Treats the fields as UTC, so each calendar day counts 86400 seconds whatever the clock change.
// The result serves for differences between wall clock times and is not the real moment.
long long wallClockSeconds(const CalendarFields& f)
{
    std::tm t{};
    t.tm_year = f.year - 1900;
    t.tm_mon = f.month - 1;
    t.tm_mday = f.day;
    t.tm_hour = f.hour;
    t.tm_min = f.minute;
    t.tm_sec = f.second;
    return static_cast<long long>(timegm(&t));
}
