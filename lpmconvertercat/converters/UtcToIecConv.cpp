/*
 * Converts between a structure of date and time elements and a fixed-width digit text whose layout
 * is chosen by a type name. Gregorian and Jalali dates are both turned into day numbers on one
 * scale, from which weekday and week number are calculated. The calendar comes from the registry;
 * each update reads it once and passes it on, so one conversion never mixes calendars. Both
 * updates go through access first and leave their target unchanged when they return false.
 */
#include "lpmconvertercat/converters/UtcToIecConv.h"

#include <cmath>
#include <optional>
#include <string>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/JalaliCalendar.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/Time.h"

namespace {
constexpr const char* kUtcToIecSource = "lpmconvertercat\\utctoiecconv";
// Negative, so it cannot be mistaken for a weekday or a week number, which both start at 1.
constexpr int kNoSuchDate = -2;

// Day numbers count from the OLE date origin, 30 December 1899 (a
// Saturday); nullopt for a date that does not exist. The first and last
// year of the date range lack the neighbour their edge weeks need.
std::optional<std::int64_t> gregorianDay(int year, int month, int day)
{
    if (year <= 100 || year >= 9999)
        return std::nullopt;
    const COleDateTime date(year, month, day, 0, 0, 0);
    if (date.GetStatus() != COleDateTime::valid)
        return std::nullopt;
    // A DATE is a floating-point count of days, and at midnight it is a whole number: 20 March
    // 1996 gives 35144.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(static_cast<DATE>(date))));
}

// The Jalali table reaches from 1375 to 1503; the same holds for its ends.
std::optional<std::int64_t> jalaliDay(int year, int month, int day)
{
    if (year <= JalaliCalendar::kFirstYear || year >= JalaliCalendar::kLastYear || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    // Month and lower day limit are checked before the object is made; the upper limit depends on
    // month and year, so the object itself has to supply it.
    const JalaliCalendar date(year, month, day, 0, 0, 0, -1);
    if (day > date.daysInMonth())
        return std::nullopt;
    // Moves Jalali day numbers onto the Gregorian scale, so that weekIndex and the week arithmetic
    // work for both. The fixed date lies inside gregorianDay's range, so the optional holds a
    // value.
    static const std::int64_t origin = *gregorianDay(1996, 3, 20);
    return origin + date.dayNumber();
}

std::optional<std::int64_t> dayOf(int year, int month, int day, bool gregorian)
{
    return gregorian ? gregorianDay(year, month, day) : jalaliDay(year, month, day);
}

// 0 for the first day of the calendar's week: Monday, or Saturday.
int weekIndex(std::int64_t dayNumber, bool gregorian)
{
    // Day 0 is a Saturday, so the Jalali week needs no shift. Monday is day 2, and 2 + 5 = 7 gives
    // index 0.
    const std::int64_t shift = gregorian ? 5 : 0;
    // The remainder of a negative number is negative in C++. Day -1, a Friday, gives -1, and
    // adding 7 turns it into 6, the last day of a week that starts on Saturday.
    return static_cast<int>(((dayNumber + shift) % 7 + 7) % 7);
}

// The first day of week 1: the week that holds the year's fourth day.
std::int64_t firstWeekStart(int year, bool gregorian)
{
    // The optional is read without a test, so the year must be one that dayOf accepts. For 2020
    // the fourth day is a Saturday, index 5, so week 1 starts on 30 December 2019.
    const std::int64_t fourth = *dayOf(year, 1, 4, gregorian);
    return fourth - weekIndex(fourth, gregorian);
}

CString digits(unsigned value, int width)
{
    // Pads with zeros but never cuts: 7 in width 2 gives "07", while 123 stays three digits and
    // makes the whole text longer.
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return CString(text.c_str());
}

struct Access {
    MorivaVisibleString* text = nullptr;
    MorivaStructure* utc = nullptr;
    CString type;
};

bool access(const TByValueList<ElementAccessStrategy>& left, const TByValueList<ElementAccessStrategy>& right,
            Access& a)
{
    bool ok = false;
    // The left side is the type name and then the time structure; the right side is the text. With
    // other counts the pointers stay null and end in the error below.
    if (left.getCount() == 2 && right.getCount() == 1) {
        a.text = dynamic_cast<MorivaVisibleString*>(right.getAt(0)->getPartAt(0));
        a.utc = dynamic_cast<MorivaStructure*>(left.getAt(1)->getPartAt(0));
        a.type = left.getAt(0)->getString(ok);
    }
    if (a.text == nullptr || a.utc == nullptr || !ok) {
        strategyTrace::error(kUtcToIecSource, __LINE__,
                             "UtcToIecConv: couldn't sucessfully access logical and/or physical data");
        return false;
    }
    return true;
}

unsigned readElement(MorivaStructure& utc, const char* name)
{
    auto* part = dynamic_cast<MorivaNumValue*>(utc.findByPath(name));
    // A missing element reads as 0, which for year, month or day makes the date invalid. Values
    // are cut to 16 bits.
    return part != nullptr ? static_cast<std::uint16_t>(part->getValue64()) : 0;
}

void writeElement(MorivaStructure& utc, const char* name, unsigned value)
{
    // An element the structure does not have is passed over without a trace.
    if (auto* part = dynamic_cast<MorivaNumValue*>(utc.findByPath(name)))
        part->setValue64(value);
}

unsigned field(const CString& text, int from, int count)
{
    return static_cast<unsigned>(stringToUInt8(text.Mid(from, count)));
}
} // namespace

bool UtcToIecConv::isGregorian()
{
    // Only the value 1 selects the Jalali calendar; every other value means Gregorian.
    return CAppRegistry().readNumber("ZuraViv", "CalendarBase", 0) != 1;
}

int UtcToIecConv::shortYear(int year)
{
    return shortYear(year, isGregorian());
}

int UtcToIecConv::fullYear(int yy)
{
    return fullYear(yy, isGregorian());
}

// Wide arithmetic: only years of the two centuries give two digits, but
// no year may overflow on the way.
int UtcToIecConv::shortYear(int year, bool gregorian)
{
    // Gregorian 1999 gives 99 and 2024 gives 24; Jalali 1399 gives 99 and 1403 gives 3.
    const std::int64_t century = gregorian ? 2000 : 1400;
    return static_cast<int>(year < century ? year - (century - 100) : year - century);
}

int UtcToIecConv::fullYear(int yy, bool gregorian)
{
    const std::int64_t two = yy;
    // The two digits stand for a window of a hundred years: 96 is 1996 and 95 is 2095, or for
    // Jalali 79 is 1379 and 78 is 1478. Years outside the window do not survive shortYear followed
    // by fullYear.
    if (gregorian)
        return static_cast<int>(two < 96 ? 2000 + two : 1900 + two);
    return static_cast<int>(two < 79 ? 1400 + two : 1300 + two);
}

int UtcToIecConv::dayOfWeek(int year, int month, int day)
{
    return dayOfWeek(year, month, day, isGregorian());
}

int UtcToIecConv::weekNumber(int year, int month, int day)
{
    return weekNumber(year, month, day, isGregorian());
}

int UtcToIecConv::dayOfWeek(int year, int month, int day, bool gregorian)
{
    // The weekday of the day itself, whichever calendar names it.
    const std::optional<std::int64_t> number = dayOf(year, month, day, gregorian);
    // Always counted from Monday as 1 to Sunday as 7, also for Jalali dates, although their weeks
    // start on Saturday in weekNumber.
    return number ? weekIndex(*number, true) + 1 : kNoSuchDate;
}

int UtcToIecConv::weekNumber(int year, int month, int day, bool gregorian)
{
    const std::optional<std::int64_t> number = dayOf(year, month, day, gregorian);
    if (!number)
        return kNoSuchDate;
    const std::int64_t start = firstWeekStart(year, gregorian);
    // Days before week 1 belong to the last week of the year before: 3 January 2021 is 370 days
    // after the start of week 1 of 2020, so it is in week 53.
    if (*number < start)
        return static_cast<int>((*number - firstWeekStart(year - 1, gregorian)) / 7 + 1);
    // The last days of a year can already be in week 1 of the next: for 2025 that week starts on
    // 30 December 2024.
    if (*number >= firstWeekStart(year + 1, gregorian))
        return 1;
    return static_cast<int>((*number - start) / 7 + 1);
}

bool UtcToIecConv::updatePhysicalPart()
{
    Access a;
    if (!access(m_left, m_right, a))
        return false;
    const unsigned year = readElement(*a.utc, "Year");
    const unsigned month = readElement(*a.utc, "Month");
    const unsigned day = readElement(*a.utc, "Day");
    const unsigned hour = readElement(*a.utc, "Hour");
    const unsigned minute = readElement(*a.utc, "Minute");
    const unsigned second = readElement(*a.utc, "Second");
    const unsigned season = readElement(*a.utc, "Season");
    const bool gregorian = isGregorian();
    // Calculated before the checks because it also tells whether the date exists, 30 February for
    // example.
    const int d = dayOfWeek(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), gregorian);
    // A date that does not exist would print a weekday of 254 and give a
    // text of the wrong length: it counts as invalid like a zero field.
    bool ok = true;
    if (year == 0 || month == 0 || day == 0 || d == kNoSuchDate) {
        strategyTrace::error(kUtcToIecSource, __LINE__, "UtcToIecConv: invalid Logical UTC");
        ok = false;
    }
    const int w = ok ? weekNumber(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), gregorian) : 0;
    const unsigned yy = static_cast<std::uint16_t>(shortYear(static_cast<int>(year), gregorian));
    const unsigned dd = ok ? static_cast<unsigned>(d) : 0;
    const unsigned ww = ok ? static_cast<unsigned>(w) : 0;
    CString text;
    // The widths add up to the lengths that updateLogicalPart expects: 11 for ZSTs11, 15 for C001
    // and 16 for C003. As C001, 29 February 2024 at 12:30:00 is "240229123000094", with week 09
    // and weekday 4 at the end.
    if (a.type == "ZSTs11")
        text = digits(season, 1) + digits(yy, 2) + digits(month, 2) + digits(day, 2) + digits(hour, 2) +
               digits(minute, 2);
    else if (a.type == "C001" || a.type == "C003")
        text = digits(yy, 2) + digits(month, 2) + digits(day, 2) + digits(hour, 2) + digits(minute, 2) +
               digits(second, 2) + digits(ww, 2) + digits(dd, 1) + (a.type == "C003" ? digits(season, 1) : CString());
    else if (a.type == "ZS7")
        text = digits(season, 1) + digits(hour, 2) + digits(minute, 2) + digits(second, 2);
    else if (a.type == "DS7")
        text = digits(season, 1) + digits(yy, 2) + digits(month, 2) + digits(day, 2);
    else {
        strategyTrace::error(kUtcToIecSource, __LINE__, "UtcToIecConv: unknown Conversion Type");
        return false;
    }
    // After an invalid date the old text is kept, even for ZS7, which prints no date.
    if (ok)
        a.text->setValue(text);
    return ok;
}

bool UtcToIecConv::updateLogicalPart()
{
    Access a;
    if (!access(m_left, m_right, a))
        return false;
    const CString text = a.text->getValue();
    const int n = text.GetLength();
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    unsigned season = 0, week = 0, weekday = 0, validDate = 0, validTime = 0;
    const bool gregorian = isGregorian();
    auto readYear = [&](int from) {
        return static_cast<unsigned>(fullYear(stringToUInt16(text.Mid(from, 2)), gregorian));
    };
    // This comes before any look at the type, so an empty text is accepted with every type name
    // and writes zeros to all elements, the valid marks included.
    if (n == 0) {
        // an empty text clears the structure
    } else if ((a.type == "ZSTs11" && n == 11)) {
        season = field(text, 0, 1);
        year = readYear(1);
        month = field(text, 3, 2);
        day = field(text, 5, 2);
        hour = field(text, 7, 2);
        minute = field(text, 9, 2);
        validDate = validTime = 1;
    } else if ((a.type == "C001" && n == 15) || (a.type == "C003" && n == 16)) {
        // Week and weekday are taken from the text as they are, not recalculated from the date.
        year = readYear(0);
        month = field(text, 2, 2);
        day = field(text, 4, 2);
        hour = field(text, 6, 2);
        minute = field(text, 8, 2);
        second = field(text, 10, 2);
        week = field(text, 12, 2);
        weekday = field(text, 14, 1);
        if (n == 16)
            season = field(text, 15, 1);
        // The two marks tell which half the text carried: Z6 sets only the time mark and D6 only
        // the date mark.
        validDate = validTime = 1;
    } else if (a.type == "Z6" && n == 6) {
        hour = field(text, 0, 2);
        minute = field(text, 2, 2);
        second = field(text, 4, 2);
        validTime = 1;
    } else if (a.type == "D6" && n == 6) {
        year = readYear(0);
        month = field(text, 2, 2);
        day = field(text, 4, 2);
        validDate = 1;
    } else {
        strategyTrace::error(kUtcToIecSource, __LINE__, "UtcToIecConv: unknown Conversion Type");
        return false;
    }
    // All elements are written each time, also those the text did not carry, so nothing of an
    // earlier time remains. The error paths above return before this point.
    MorivaStructure& utc = *a.utc;
    writeElement(utc, "Year", year);
    writeElement(utc, "Month", month);
    writeElement(utc, "Day", day);
    writeElement(utc, "Hour", hour);
    writeElement(utc, "Minute", minute);
    writeElement(utc, "Second", second);
    // Derived from the season digit: any value but 0 gives 0x80.
    writeElement(utc, "ClockStatus", season != 0 ? 0x80 : 0);
    writeElement(utc, "Deviation", 0);
    writeElement(utc, "Season", season);
    writeElement(utc, "DayOfWeek", weekday);
    writeElement(utc, "WeekNumber", week);
    writeElement(utc, "ValidDate", validDate);
    writeElement(utc, "ValidTime", validTime);
    strategyTrace::info(kUtcToIecSource, __LINE__, "UtcToIecConv: Conversion successful");
    return true;
}
