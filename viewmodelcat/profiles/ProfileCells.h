#pragma once
// The cell texts of a profile table, shared by the plain row writer and the
// periodic filter.
#include <cstdint>

#include "base/Conversion.h"
#include "base/LocalTime.h"
#include "platform/CString.h"

// "dd.mm.yyyy hh:mm:ss"; a year below 10 gets one leading "0".
CString dateTimeCell(int day, int month, int year, int hour, int minute, int second);
// Bit columns off: upper-case hex, 2 digits per byte. On without used bits
// ("present" off): "---". Else one cell per used bit.
CString statusCell(std::uint32_t value, int byteCount, const CString& usedBits, const CString& separator,
                   bool bitColumns, bool present);
CString octetBitCell(const ByteArray& octets, const CString& usedBits, const CString& separator, bool bitColumns,
                     bool present);
// For every "1" of usedBits the digit of bits at that position.
CString bitCells(const CString& bits, const CString& usedBits, const CString& separator);
// A scaler below 0 gives that many digits after the point; else the integer.
CString numberText(double value, int scaler);
// Packed octet values: a value with an optional date, or a COSEM date-time.
CString octetCell(const ByteArray& octets);
// A 24-digit COSEM date-time; its date text goes to text.
bool isDateTimeOctets(const CString& hex, CString& text);
// The octets as bits, last octet first, least significant bit first.
CString octetBits(const ByteArray& octets);
// 32 characters, bit 0 first.
CString numberBits(std::uint32_t value, int width = 32);

// Local calendar time (the zone's daylight saving) as seconds and back. A
// time of the repeated hour counts as summer time. False for fields out of
// range, such as the not-specified 255.
bool localCalendarSeconds(int year, int month, int day, int hour, int minute, int second, long long& seconds);
// The same, except that a time of the repeated hour counts as standard time
// when only that reading lies after the given time (the second pass of the
// hour when the clocks go back).
bool localCalendarSecondsAfter(int year, int month, int day, int hour, int minute, int second, long long after,
                               long long& seconds);
// localTimeFields for the years 1 to 9999 only.
bool localCalendarFields(long long seconds, CalendarFields& fields);
// The same wall-clock time some days later.
bool addCalendarDays(const CalendarFields& from, int days, long long& seconds);
// The fields counted as if no zone had summer time.
long long wallClockSeconds(const CalendarFields& fields);
