#pragma once
// Month and weekday names of a meter's calendar for the detail texts:
// Gregorian names from the C library, Jalali names from our table. A value
// outside 1 to 12 (months) or 1 to 7 (weekdays), or a name the library
// cannot give, is the empty text; nothing here throws.
#include "platform/CString.h"

namespace dateNames {

CString month(int month, bool gregorian);
CString weekday(int weekday, bool gregorian);

} // namespace dateNames
