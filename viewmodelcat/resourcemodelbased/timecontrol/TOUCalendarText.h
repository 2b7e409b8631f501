#pragma once
// The tariff calendar text: one XML text with single-quoted attribute
// values, root TOU with the season, week and day tables (active and
// passive), the special days, the calendar names, the activation time of
// the passive calendar and the emergency script. It comes from the meter,
// from files and from the clipboard, so it is read only through XMLHelper
// (bounded, no DTD, no entities); a text that does not load is left as it
// is. These functions hold no state.
#include <cstdint>
#include <vector>

#include "platform/CString.h"

class XmlDocument;

namespace touCalendar {

// The script bits a meter family switches and the labels of their columns.
struct ScriptColumns {
    CString labels; // tab-separated
    std::vector<int> bits;
};

CString defaultCalendar(bool gregorian, bool weekOneTwoThree);
// ANDs every SCRIPT of the active (or passive) day table with the mask;
// true when a value changed.
bool maskScripts(XmlDocument& document, bool active, std::uint32_t mask);
// Every SCRIPT of the table is 0 or a single one of bits 0 to 7.
bool hasSingleBitScripts(const XmlDocument& document, bool active);
// The element text of CALENDAR_NAME_ACTIVE (or _PASSIVE); false when the
// element is missing.
bool calendarName(const XmlDocument& document, bool active, CString& name);
// A name of the T family: an integer from 0 to 255, or "---".
bool isNumberedName(const CString& name);
// A SCRIPT value: decimal, or hexadecimal with "0x".
std::uint32_t scriptValue(const CString& text);
// The calendar as tab-separated columns; empty when the text does not load.
CString detailText(const CString& text, const ScriptColumns& columns, bool gregorian);
// The calendar with the activation time's weekday, hour, minute, second
// and hundredths left out, for comparing two calendars; the text itself
// when it has no complete activation time.
CString withoutActivationClock(const CString& text);

} // namespace touCalendar
