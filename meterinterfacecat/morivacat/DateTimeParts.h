#pragma once
// Moves a meter date-time between its shapes in the meta-model (a part with
// named children "Second" ... "Year", or a structure of year, month, day,
// hour, minute and second), the delimited value text of the models and
// views (second, minute, hour, day, month, year, validDate, validTime and,
// in the nine-field form, season), date and time pickers, a display text
// and the current local time.
#include "platform/CString.h"
#include "platform/Time.h"

class DateTimePicker;
class MorivaPart;
class MorivaStructure;

// The named part's children from the text; notifications are held until
// the end, so observers hear of the change once.
void setDateTimePartsFromText(const CString& text, MorivaPart* part, char separator, bool withoutSeason);
// Eight fields with withoutSeason, nine without.
CString dateTimePartsToText(const MorivaPart* part, char separator, bool withoutSeason);

// Either picker may be null. True when the date picker was left showing no
// date (an unspecified date or validDate 0).
bool setDateTimePickersFromText(const CString& text, DateTimePicker* datePicker, DateTimePicker* timePicker,
                                char separator);
// Eight fields.
CString dateTimePickersToText(const DateTimePicker* datePicker, const DateTimePicker* timePicker, char separator);

// "date not valid" without a structure.
CString dateTimeStructureDisplayText(const MorivaStructure* structure, const CString& dateSeparator,
                                     const CString& timeSeparator);
// Elements that are missing or of another kind read as 0.
void readDateTimeStructure(const MorivaStructure* structure, int& day, int& month, int& year, int& hour,
                           int& minute, int& second);
// Day, month, year, a blank, hour, minute, second; numbers below 10 get one
// leading zero. Shares one buffer between calls: GUI thread only.
CString formatDateTimeDisplay(int day, int month, int year, int hour, int minute, int second,
                              const CString& dateSeparator, const CString& timeSeparator);

// Nine fields of the current local time; 255 (65535 for the year) for the
// fields left out, -1 for a field the clock cannot give.
CString currentDateTimeText(bool withTime, bool withDate, char separator);
// The current local time to the whole second; invalid when the clock
// cannot be read.
COleDateTime currentOleDateTime();
