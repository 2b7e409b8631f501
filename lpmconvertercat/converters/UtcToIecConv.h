#pragma once
// Keyword "UtcToIecConv": a logical date-time structure and the short digit
// texts of IEC 62056-21 registers, whose layout the first left element
// names ("ZSTs11", "C001", "C003", "ZS7", "DS7", "Z6", "D6").
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class UtcToIecConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    // Of a date of the calendar in use: the week number 1..53 and the day
    // of week 1 = Monday .. 7 = Sunday; -2 for a date that does not exist.
    static int weekNumber(int year, int month, int day);
    static int dayOfWeek(int year, int month, int day);
    // The setting "CalendarBase" of "ZuraViv", read at each use.
    static bool isGregorian();
    static int shortYear(int year);
    static int fullYear(int yy);

    // The same for a given calendar. Gregorian weeks start on Monday (ISO
    // 8601, week 1 holds 4 January); Jalali weeks start on Saturday, and
    // week 1 holds 4 Farvardin.
    static int weekNumber(int year, int month, int day, bool gregorian);
    static int dayOfWeek(int year, int month, int day, bool gregorian);
    static int shortYear(int year, bool gregorian);
    static int fullYear(int yy, bool gregorian);
};
