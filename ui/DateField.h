#pragma once
// "SysDateTimePick32": a date and time field. The program's pickers set the
// shown format and range and the rules for dates out of range; the field
// reports DTN_DATETIMECHANGE with the new value as text "YYYYMMDDhhmmss".
// An optional check box (the "none" state) clears the value.
#include <string>
#include <string_view>

#include "ui/Window.h"

namespace ui {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class DateField : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    // A display format in the toolkit-neutral letters: yyyy MM dd HH mm ss
    // (also d, M, yy, h, AP); literal text in single quotes.
    void setFormat(std::string_view format);
    void setRange(const DateTime& min, const DateTime& max);
    DateTime getValue() const;
    // False when the value is invalid; then nothing changes.
    bool setValue(const DateTime& value);
    // With the "none" check box: false while unchecked.
    void setShowNone(bool showNone);
    bool hasValue() const;
    void setHasValue(bool has);
    // Whether the value is a real date (leap years counted).
    static bool isValid(const DateTime& value);
};

// A line edit whose keys a field engine of the program handles: every key
// goes to onKey first; the engine sets text and caret itself. Used for
// calendars the toolkit does not know (the Jalali date edit).
class FieldEdit : public Window {
public:
    bool create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    void setCaret(int position);
    int getCaret() const;
    // Highlights [start, end) as the current field.
    void setSel(int start, int end);
    void getSel(int& start, int& end) const;
};

} // namespace ui
