/*
 * Lets the user enter a date in the Gregorian or the Jalali calendar through one control.
 * CCalendarPicker holds a child field for each calendar, shows the one its mode names and passes
 * formats, ranges and dates on to it; two derived controls add fixed ranges and a red frame for
 * invalid dates. The Jalali edit keeps its date in a calendar object: keys change that object, and
 * render() writes the whole text anew from it. Dates pass between the calendars as OLE dates.
 * Until the children are built, the picker's date and range setters refuse with false.
 */
#include "views/controls/CalendarPicker.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ui/Text.h"

namespace {

constexpr ui::Style kChildStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP;
constexpr int kSpinWidth = 16;
// Two OLE dates this close are the same moment.
constexpr double kHalfSecond = 1.0 / 172800.0;

// Indexed by format code. Codes start at 1, so entry 0 is only a filler.
const char* const kGregorianFormats[] = {
    nullptr,
    "dddd,dd. MMMM yyyy",
    "dd. MMMM yyyy",
    "dd. MMMM",
    "dd.MM.yyyy",
    "    ",
    "00.00.0000",
    "dd.MM.XXXX",
};

// Has to hold before a code is used as an index into the table above.
bool validFormat(int code)
{
    return code >= 1 && code <= 7;
}

// Results are cut at 255 characters. Text arguments have to be plain char pointers, hence the
// GetString() calls in render().
CString printf2(const char* pattern, ...)
{
    char buf[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buf, sizeof buf, pattern, args);
    va_end(args);
    return buf;
}

// A space does not separate, so a padded name stays one piece.
bool isSeparator(char c)
{
    return c == ',' || c == '.' || c == '\t';
}

// The Jalali date of an OLE date; the epoch itself too, which the
// calendar's own conversion refuses (it takes only later dates).
bool toJalali(const COleDateTime& date, JalaliCalendar& out)
{
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    // Compared with a tolerance, since OLE dates are floating-point days and equal moments may
    // differ in the last digits.
    if (std::abs(static_cast<double>(date) - static_cast<double>(JalaliCalendar::minOleDate())) < kHalfSecond) {
        out = JalaliCalendar();
        return true;
    }
    // Converted in a local, so that out keeps its value when the conversion fails.
    JalaliCalendar c;
    if (!c.setFromOleDate(date, COleDateTime::valid))
        return false;
    out = c;
    return true;
}

// Takes year, month and day from fixed columns: "13790130" gives 1379, 1 and 30.
void splitText(const CString& text, int& year, int& month, int& day)
{
    year = std::atoi(text.Left(4));
    month = std::atoi(text.Mid(4, 2));
    day = std::atoi(text.Mid(6, 2));
}

ui::DateTime fieldOf(const COleDateTime& d)
{
    return {d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute(), d.GetSecond()};
}

COleDateTime oleOf(const ui::DateTime& d)
{
    return COleDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

} // namespace

// CPCalPicker

CPCalPicker::CPCalPicker() = default;

// The fields are day, month and year in this order. Formats 3 and 7 show no year, and the blank
// format 5 has nothing to select.
int CPCalPicker::fieldCount() const
{
    switch (m_format) {
    case 3:
    case 7:
        return 2;
    case 5:
        return 0;
    default:
        return 3;
    }
}

// Start and end position of a field in the shown text, the end not included. A field that does not
// exist gives the empty range 0, 0.
CPCalPicker::Range CPCalPicker::fieldRange(int field) const
{
    switch (m_format) {
    case 4:
    case 6: {
        const Range r[] = {{0, 2}, {3, 5}, {6, 10}};
        return field >= 0 && field < 3 ? r[field] : Range{0, 0};
    }
    case 7: {
        const Range r[] = {{0, 2}, {3, 5}};
        return field >= 0 && field < 2 ? r[field] : Range{0, 0};
    }
    case 5:
        return {0, 0};
    default:
        break;
    }
    // Formats 1-3: the pieces between the separators, spaces left out; the
    // weekday in front of format 1 is no field.
    std::vector<Range> pieces;
    const int n = m_rendered.GetLength();
    int start = 0;
    // Runs one step past the last character, so that the final piece, which no separator follows,
    // is taken too.
    for (int i = 0; i <= n; ++i) {
        if (i < n && !isSeparator(m_rendered[i]))
            continue;
        int a = start;
        int b = i;
        while (a < b && m_rendered[a] == ' ')
            ++a;
        while (b > a && m_rendered[b - 1] == ' ')
            --b;
        // Neighbouring separators, such as the dot and tab after the day, leave an empty piece
        // that must not count as a field.
        if (b > a)
            pieces.push_back({a, b});
        start = i + 1;
    }
    // Format 1 yields weekday, day, month and year, so the day, field 0, is piece 1.
    const size_t index = static_cast<size_t>(field + (m_format == 1 ? 1 : 0));
    return field >= 0 && index < pieces.size() ? pieces[index] : Range{0, 0};
}

void CPCalPicker::selectField(int delta)
{
    const int count = fieldCount();
    if (count == 0) {
        setSel(0, 0);
        return;
    }
    // Wraps round in both directions: from field 0 of three, a step of -1 gives (-1 + 3) % 3 = 2.
    // With a step of 0 it selects the current field again, and brings a field number left from a
    // longer format back into range.
    m_currentField = ((m_currentField + delta) % count + count) % count;
    const Range r = fieldRange(m_currentField);
    setSel(r.start, r.end);
}

// Drops a half-typed number. Typed digits of a year reach the calendar only when there are four,
// so an unfinished year gives way to the old one at the next render().
void CPCalPicker::endTyping()
{
    m_typing = false;
    m_typedYear.Empty();
    m_typedNumber = 0;
}

void CPCalPicker::render()
{
    // The first input into "no date" ends that format: the edit changes to the restore format, or
    // to 4 if none was set.
    if (m_format == 6 && m_typing) {
        m_format = m_restoreFormat != 0 ? m_restoreFormat : 4;
        // Sent after m_format has changed, because the observer reads the new format from the
        // edit.
        const Hint left(kFormatLeftHint);
        notify(this, &left);
        endTyping();
    }
    const JalaliCalendar& c = m_calendar;
    // While a year is being typed, its digits so far are shown in place of the calendar's year.
    const bool typingYear = m_typing && m_currentField == 2 && !m_typedYear.IsEmpty();
    const CString year = typingYear ? m_typedYear : printf2("%i", c.getYear());
    switch (m_format) {
    case 1:
        m_rendered = printf2("%s \t, %i.\t %s \t %s", c.paddedDayName().GetString(), c.getDay(),
                             c.paddedMonthName().GetString(), year.GetString());
        break;
    case 2:
        m_rendered = printf2("%i.\t%s\t %s", c.getDay(), c.paddedMonthName().GetString(), year.GetString());
        break;
    case 3:
        m_rendered = printf2("%i.\t %s", c.getDay(), c.paddedMonthName().GetString());
        break;
    case 4:
        m_rendered = printf2("%.2i.%.2i.%s", c.getDay(), c.getMonth(),
                             typingYear ? m_typedYear.GetString() : printf2("%.4i", c.getYear()).GetString());
        break;
    case 5:
        m_rendered = "   ";
        break;
    case 6:
        m_rendered = "00.00.0000";
        break;
    case 7:
        m_rendered = printf2("%.2i.%.2i.XXXX", c.getDay(), c.getMonth());
        break;
    default:
        break;
    }
    // A line edit has no tab stops: each tab shows as one space, so that
    // the field positions stay those of the text.
    CString shown = m_rendered;
    for (int i = 0; i < shown.GetLength(); ++i)
        if (shown[i] == '\t')
            shown.SetAt(i, ' ');
    setText(ui::toUtf8(shown));
    // Comes after setText(), since the field positions belong to the new text. Without the focus
    // no field is marked.
    if (hasFocus())
        selectField(0);
}

void CPCalPicker::initToNow()
{
    // "No date" must not turn into today.
    if (m_format == 6)
        return;
    const std::time_t now = std::time(nullptr);
    const COleDateTime local(static_cast<__time64_t>(now));
    JalaliCalendar c;
    if (local.GetStatus() == COleDateTime::valid && c.setFromOleDate(local, COleDateTime::valid)) {
        m_calendar = c;
    } else {
        // Time fields -1; a date the calendar cannot take leaves its first day.
        c = JalaliCalendar();
        c.setFromOleDate(local, COleDateTime::invalid);
        m_calendar = c;
    }
}

void CPCalPicker::setFormat(int code)
{
    if (m_format == 6 && code != 6) {
        // Stored before the call, since initToNow() does nothing while the format is still 6.
        m_format = code;
        initToNow();
    }
    m_format = code;
    m_currentField = 0;
    render();
}

// The text begins with year, month and day in fixed columns, so comparing texts compares dates:
// "13791230" sorts before "13800101".
CString CPCalPicker::compareText(const JalaliCalendar& c) const
{
    return c.toText();
}

bool CPCalPicker::inRange(const JalaliCalendar& c) const
{
    // A day and month of any year (format 7) has no range.
    if (m_format == 7)
        return true;
    const CString t = compareText(c);
    return !(t < m_minText) && !(t > m_maxText);
}

// Moves a date outside the range to the nearer limit and leaves one inside as it is.
void CPCalPicker::clampToRange()
{
    if (m_format == 7)
        return;
    const CString t = compareText(m_calendar);
    int y = 0, m = 0, d = 0;
    if (t > m_maxText)
        splitText(m_maxText, y, m, d);
    else if (t < m_minText)
        splitText(m_minText, y, m, d);
    else
        return;
    // The copy keeps the time of day and replaces the date only if all three parts are accepted.
    JalaliCalendar c = m_calendar;
    if (c.setYear(y) && c.setMonth(m) && c.setDay(d))
        m_calendar = c;
}

bool CPCalPicker::setRange(const COleDateTime* min, const COleDateTime* max)
{
    // A missing pointer, or two dates of null status, lifts the limits.
    if (!min || !max || (min->GetStatus() == COleDateTime::null && max->GetStatus() == COleDateTime::null)) {
        m_minText = kFirstText;
        m_maxText = kLastText;
        return true;
    }
    if (min->GetStatus() != COleDateTime::valid || max->GetStatus() != COleDateTime::valid)
        return false;
    // The tolerance lets both limits be the same moment despite rounding.
    if (static_cast<double>(*max) < static_cast<double>(*min) - kHalfSecond)
        return false;
    JalaliCalendar lo;
    JalaliCalendar hi;
    if (!toJalali(*min, lo) || !toJalali(*max, hi))
        return false;
    // Both limits are checked before either is stored, so a refused range leaves the old one in
    // force.
    const CString loText = lo.toText();
    const CString hiText = hi.toText();
    if (loText < CString(kFirstText) || hiText > CString(kLastText))
        return false;
    m_minText = loText;
    m_maxText = hiText;
    // The new limits may exclude the current date, which then changes here.
    clampToRange();
    render();
    return true;
}

bool CPCalPicker::setTime(const COleDateTime& date)
{
    JalaliCalendar c;
    if (!toJalali(date, c))
        return false;
    // The range is not consulted here; a date outside it stays until the next clampToRange().
    m_calendar = c;
    render();
    return true;
}

bool CPCalPicker::setTime(__time64_t time)
{
    JalaliCalendar c;
    if (!c.setFromTime64(time))
        return false;
    m_calendar = c;
    render();
    return true;
}

// A year of -1 and a month or day of 255 mean "not given". Formats 3 and 7 give only the year as
// missing, format 6 all three parts.
void CPCalPicker::getDate(int& year, int& month, int& day) const
{
    if (m_format == 6) {
        year = -1;
        month = day = 255;
        return;
    }
    year = m_format == 3 || m_format == 7 ? -1 : m_calendar.getYear();
    month = m_calendar.getMonth();
    day = m_calendar.getDay();
}

bool CPCalPicker::setDate(int year, int month, int day)
{
    JalaliCalendar c = m_calendar;
    // Format 7 stands for any year, so the year passed in is ignored there. If one part is
    // refused, the shown date stays whole.
    if ((m_format != 7 && !c.setYear(year)) || !c.setMonth(month) || !c.setDay(day))
        return false;
    m_calendar = c;
    render();
    return true;
}

CPCalPicker::Bounds CPCalPicker::bounds() const
{
    Bounds b{};
    splitText(m_minText, b.minY, b.minM, b.minD);
    splitText(m_maxText, b.maxY, b.maxM, b.maxD);
    return b;
}

// Turns round within the month and leaves the month alone: up from the last day gives the first.
void CPCalPicker::stepDay(bool up)
{
    const auto [minY, minM, minD, maxY, maxM, maxD] = bounds();
    const int y = m_calendar.getYear();
    const int m = m_calendar.getMonth();
    const int d = m_calendar.getDay();
    int first = 1;
    int last = m_calendar.daysInMonth();
    // The limits narrow the days only in the very month that holds them. Without a year, in format
    // 7, they do not apply.
    if (m_format != 7) {
        if (y == minY && m == minM)
            first = std::max(first, minD);
        if (y == maxY && m == maxM)
            last = std::min(last, maxD);
    }
    const int next = up ? (d + 1 > last ? first : d + 1) : (d - 1 < first ? last : d - 1);
    m_calendar.setDay(next);
}

// Turns round within the year. The day may then lie outside the range: with a minimum on day 10 of
// month 3, stepping down from day 5 of month 4 gives day 5 of month 3, which clampToRange() in
// onKey() moves to day 10.
void CPCalPicker::stepMonth(bool up)
{
    const Bounds b = bounds();
    const int minY = b.minY, minM = b.minM, maxY = b.maxY, maxM = b.maxM;
    const int y = m_calendar.getYear();
    const int m = m_calendar.getMonth();
    int first = 1;
    int last = 12;
    if (m_format != 7) {
        if (y == minY)
            first = minM;
        if (y == maxY)
            last = maxM;
    }
    const int next = up ? (m + 1 > last ? first : m + 1) : (m - 1 < first ? last : m - 1);
    m_calendar.setMonth(next);
}

// Unlike day and month, the year stops at its limits.
void CPCalPicker::stepYear(bool up)
{
    const Bounds b = bounds();
    const int next = m_calendar.getYear() + (up ? 1 : -1);
    if (next >= b.minY && next <= b.maxY)
        m_calendar.setYear(next);
}

void CPCalPicker::typeDigit(int digit)
{
    const JalaliCalendar shown = m_calendar;
    const Bounds b = bounds();
    const int minY = b.minY, minM = b.minM, maxY = b.maxY, maxM = b.maxM;
    switch (m_currentField) {
    case 0:
        // The second digit completes the number if that is a day of the month: 1 then 2 gives 12.
        // After 3, a 5 would make 35, so the 5 starts a new number.
        if (m_typing && m_calendar.setDay(m_typedNumber * 10 + digit)) {
            endTyping();
            clampToRange();
        } else {
            // The result is not needed: a leading 0 is remembered even if it is no day, and a 5
            // after it gives 0 * 10 + 5.
            m_calendar.setDay(digit);
            m_typedNumber = digit;
            m_typing = true;
        }
        break;
    case 1: {
        if (m_typing) {
            // 1 then 5 makes no month, so the 5 alone is taken. Either way the second digit ends
            // the entry.
            if (!m_calendar.setMonth(m_typedNumber * 10 + digit))
                m_calendar.setMonth(digit);
            endTyping();
        } else {
            m_calendar.setMonth(digit);
            m_typedNumber = digit;
            m_typing = true;
        }
        // Year and month as one number, such as 137904, compare in a single step. Outside the
        // limits the whole entry is undone; the day is left to clampToRange().
        const int ym = m_calendar.getYear() * 100 + m_calendar.getMonth();
        if (m_format != 7 && (ym < minY * 100 + minM || ym > maxY * 100 + maxM)) {
            m_calendar = shown;
            endTyping();
        }
        break;
    }
    default:
        if (digit == 0 && m_typedYear.IsEmpty())
            return; // a year has no leading zero
        m_typedYear += CString(static_cast<char>('0' + digit));
        m_typing = true;
        // Only the fourth digit puts the year to the test. One outside the range brings back the
        // date shown before.
        if (m_typedYear.GetLength() == 4) {
            const int year = std::atoi(m_typedYear);
            endTyping();
            JalaliCalendar c = m_calendar;
            if (year >= minY && year <= maxY && c.setYear(year))
                m_calendar = c;
            else
                m_calendar = shown;
        }
        break;
    }
}

bool CPCalPicker::onKey(const ui::KeyEvent& e)
{
    if (e.release) {
        selectField(0);
        return false;
    }
    switch (e.key) {
    case ui::VK_TAB:
        setSel(0, 0);
        endTyping();
        return false; // the dialog moves the focus on
    case ui::VK_RETURN:
    case ui::VK_ESCAPE:
        return false;
    case ui::VK_LEFT:
    case ui::VK_RIGHT:
        // Leaving a field ends its entry, so that the next digit does not join a number from
        // another field.
        endTyping();
        selectField(e.key == ui::VK_LEFT ? -1 : 1);
        return true;
    case ui::VK_UP:
    case ui::VK_DOWN: {
        const bool up = e.key == ui::VK_UP;
        if (m_currentField == 0)
            stepDay(up);
        else if (m_currentField == 1)
            stepMonth(up);
        else
            stepYear(up);
        // Counts as typing so that render() leaves the "no date" format.
        if (m_format == 6)
            m_typing = true;
        break;
    }
    default:
        if (e.text.size() == 1 && e.text[0] >= '0' && e.text[0] <= '9' && fieldCount() > 0) {
            typeDigit(e.text[0] - '0');
            break;
        }
        return true; // the edit is written by this handler only
    }
    // A half-typed number must not be corrected yet: with a minimum on day 10, the 1 of a 15 would
    // become 10 before the 5 arrives.
    if (!m_typing)
        clampToRange();
    render();
    // render() selects only with the focus; this call also serves keys that come from the spin
    // button.
    selectField(0);
    return true;
}

bool CPCalPicker::onMouse(const ui::MouseEvent& e)
{
    if (e.button == 3)
        return true; // no pasting by the middle button
    if (e.kind != ui::MouseEvent::Release)
        return false;
    // The field under the caret where the click put it.
    const int caret = getCaret();
    int best = 0;
    for (int f = 0; f < fieldCount(); ++f) {
        const Range r = fieldRange(f);
        if (caret >= r.start && caret <= r.end) {
            best = f;
            break;
        }
        // Between two fields, the last one that begins before the caret is taken.
        if (r.start <= caret)
            best = f;
    }
    endTyping();
    m_currentField = best;
    selectField(0);
    return false;
}

void CPCalPicker::onFocus(bool gained)
{
    if (gained) {
        selectField(0);
        notifyParent(ui::NM_SETFOCUS);
        return;
    }
    // Makes up for the correction that onKey() leaves out during typing, and has to precede
    // render() so that the text shows the result.
    clampToRange();
    endTyping();
    render();
    setSel(0, 0);
    notifyParent(ui::NM_KILLFOCUS);
}

// CCalendarPicker

class CCalendarPicker::GregorianField : public ui::DateField {
public:
    // Reports the focus as the Jalali edit does, so that onNotify() can treat both children alike.
    void onFocus(bool gained) override { notifyParent(gained ? ui::NM_SETFOCUS : ui::NM_KILLFOCUS); }
};

CCalendarPicker::CCalendarPicker(int mode, int format) : m_calendarMode(mode), m_formatCode(format) {}

CCalendarPicker::~CCalendarPicker()
{
    // Detached while this object is still whole, so that the edit no longer holds it as an
    // observer when it is destroyed.
    if (m_jalali)
        m_jalali->detach(this);
    m_spin.reset();
    m_gregorian.reset();
    m_jalali.reset();
}

bool CCalendarPicker::Create(ui::Style style, const ui::Rect& rect, ui::Window* parent, int id)
{
    if (!ui::Panel::create(parent, id, rect, style))
        return false;
    buildChildren(true);
    return true;
}

// Takes over a control that the dialog already has, then fills it just as Create() does.
bool CCalendarPicker::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    buildChildren(true);
    return true;
}

// May be called only once the children have been built.
ui::DateField& CCalendarPicker::gregorianField()
{
    return *m_gregorian;
}

bool CCalendarPicker::hasSpinButton() const
{
    return m_spin && m_spin->hasWindow();
}

void CCalendarPicker::buildChildren(bool observeEdit)
{
    // The children are made once, however often this is called.
    if (m_built)
        return;
    m_built = true;
    if (m_hasJalaliEdit) {
        m_jalali = std::make_unique<CPCalPicker>();
        m_jalali->create(this, kJalaliId, {}, kChildStyle);
        // The spin button depends on the mode at this moment; a later change to Jalali does not
        // add one.
        if (m_calendarMode == Jalali) {
            m_spin = std::make_unique<ui::SpinButton>();
            m_spin->create(this, kSpinId, {}, ui::WS_CHILD | ui::WS_VISIBLE);
        }
        if (observeEdit)
            m_jalali->attach(this);
    }
    m_gregorian = std::make_unique<GregorianField>();
    m_gregorian->create(this, kGregorianId, {}, kChildStyle);
    layoutChildren();
    if (m_jalali) {
        ui::Font font;
        font.face = "MS Sans Serif";
        font.pointSize = 8;
        m_jalali->setFont(font);
        // Today goes in before the format, since under format 6 initToNow() would set nothing.
        m_jalali->initToNow();
    }
    applyFormat();
    showByMode();
}

// Both fields get the same place, as at most one of them is visible.
void CCalendarPicker::layoutChildren()
{
    const ui::Rect client = getClientRect().inflate(-m_inset);
    if (m_gregorian)
        m_gregorian->move(client);
    ui::Rect edit = client;
    // Without an inset the edit reaches one pixel beyond the client area at the top and bottom.
    edit.top -= m_inset > 0 ? 0 : 1;
    edit.bottom += m_inset > 0 ? 0 : 1;
    if (m_spin) {
        m_spin->move({client.right - kSpinWidth, client.top, client.right, client.bottom});
        edit.right -= kSpinWidth;
    }
    if (m_jalali)
        m_jalali->move(edit);
}

void CCalendarPicker::onSize(int, int, int)
{
    if (m_built)
        layoutChildren();
}

void CCalendarPicker::applyFormat()
{
    // An invalid code is not passed on, so the children keep the format they have.
    if (!validFormat(m_formatCode))
        return;
    if (m_jalali)
        m_jalali->setFormat(m_formatCode);
    if (m_gregorian)
        m_gregorian->setFormat(kGregorianFormats[m_formatCode]);
}

// A mode that is neither calendar hides all the children.
void CCalendarPicker::showByMode()
{
    const bool jalali = m_calendarMode == Jalali;
    const bool gregorian = m_calendarMode == Gregorian;
    if (m_jalali)
        m_jalali->show(jalali);
    if (m_spin)
        m_spin->show(jalali);
    if (m_gregorian)
        m_gregorian->show(gregorian);
}

void CCalendarPicker::onFocus(bool gained)
{
    if (!gained)
        return;
    // The panel itself takes no input and hands the focus to the visible field.
    if (m_calendarMode == Jalali && m_jalali)
        m_jalali->setFocus();
    else if (m_calendarMode == Gregorian && m_gregorian)
        m_gregorian->setFocus();
}

void CCalendarPicker::setFormat(int code)
{
    if (code == m_formatCode)
        return;
    m_formatCode = code;
    applyFormat();
}

void CCalendarPicker::setRestoreFormat(int code)
{
    m_restoreFormatCode = code;
    if (validFormat(code) && m_jalali)
        m_jalali->setRestoreFormat(code);
}

void CCalendarPicker::setMode(int mode, bool onlyStore)
{
    // Neither converts a date nor changes which child is visible.
    if (onlyStore) {
        m_calendarMode = mode;
        return;
    }
    if (mode != m_calendarMode && m_built) {
        if (m_calendarMode == Jalali) {
            m_jalali->setTime(oleOf(m_gregorian->getValue()));
            m_gregorian->setRange({1601, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59});
        } else if (m_jalali) {
            m_jalali->setRange(nullptr, nullptr);
        }
    }
    m_calendarMode = mode;
    if (m_built)
        showByMode();
}

bool CCalendarPicker::setRange(const COleDateTime* min, const COleDateTime* max)
{
    if (!m_built)
        return false;
    if (m_calendarMode == Gregorian) {
        // A missing limit opens the range to the years 1601 to 9999.
        if (!min || !max) {
            m_gregorian->setRange({1601, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59});
            return true;
        }
        if (min->GetStatus() != COleDateTime::valid || max->GetStatus() != COleDateTime::valid || *max < *min)
            return false;
        m_gregorian->setRange(fieldOf(*min), fieldOf(*max));
        return true;
    }
    if (m_calendarMode == Jalali)
        return m_jalali->setRange(min, max);
    return false;
}

bool CCalendarPicker::setRange(__time64_t min, __time64_t max)
{
    if (m_calendarMode != Gregorian)
        return false;
    const COleDateTime lo(min);
    const COleDateTime hi(max);
    return setRange(&lo, &hi);
}

COleDateTime CCalendarPicker::getTime() const
{
    if (m_built && m_calendarMode == Gregorian)
        return oleOf(m_gregorian->getValue());
    if (m_built && m_calendarMode == Jalali)
        return m_jalali->getTime();
    // OLE date 0 is midnight on 30 December 1899 and has valid status, so the status does not tell
    // a caller that there was no field to read.
    return COleDateTime(0.0);
}

// Leaves the argument untouched when there is no date, so callers have to give it a value
// beforehand.
void CCalendarPicker::getTime(SYSTEMTIME& time) const
{
    if (m_built && m_calendarMode == Gregorian && !m_gregorian->hasValue())
        return;
    const COleDateTime t = getTime();
    if (t.GetStatus() == COleDateTime::valid)
        t.GetAsSystemTime(time);
}

bool CCalendarPicker::setTime(const COleDateTime& date)
{
    if (!m_built || date.GetStatus() != COleDateTime::valid)
        return false;
    if (m_calendarMode == Gregorian)
        return m_gregorian->setValue(fieldOf(date));
    if (m_calendarMode == Jalali)
        return m_jalali->setTime(date);
    return false;
}

bool CCalendarPicker::setTime(__time64_t time)
{
    if (!m_built)
        return false;
    if (m_calendarMode == Gregorian)
        return setTime(COleDateTime(time));
    if (m_calendarMode == Jalali)
        return m_jalali->setTime(time);
    return false;
}

void CCalendarPicker::getDate(int& year, int& month, int& day) const
{
    // Set first, so that an unbuilt picker and an empty Gregorian field report "not given" in the
    // same way as the Jalali edit.
    year = -1;
    month = day = 255;
    if (!m_built)
        return;
    if (m_calendarMode == Jalali) {
        m_jalali->getDate(year, month, day);
    } else if (m_calendarMode == Gregorian && m_gregorian->hasValue()) {
        const ui::DateTime v = m_gregorian->getValue();
        year = v.year;
        month = v.month;
        day = v.day;
    }
}

bool CCalendarPicker::setDate(int year, int month, int day)
{
    if (!m_built)
        return false;
    if (m_calendarMode == Jalali)
        return m_jalali->setDate(year, month, day);
    if (m_calendarMode != Gregorian || year < 1970 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return m_gregorian->setValue({year, month, day, 0, 0, 0});
}

void CCalendarPicker::refreshJalaliText()
{
    if (m_jalali)
        m_jalali->render();
}

void CCalendarPicker::updateWithHint(AdvSubject*, const Hint* hint)
{
    // The edit leaves format 6 by itself once the user types. Were the stored code to stay at 6, a
    // later setFormat(6) would look like no change and do nothing.
    if (hint && hint->getId() == CPCalPicker::kFormatLeftHint && m_calendarMode == Jalali && m_formatCode == 6)
        m_formatCode = m_jalali->getFormat();
}

bool CCalendarPicker::onNotify(const ui::Notification& n)
{
    const bool fromJalali = m_jalali && n.source == m_jalali.get();
    const bool fromGregorian = m_gregorian && n.source == m_gregorian.get();
    const bool fromSpin = m_spin && n.source == m_spin.get();
    if (!fromJalali && !fromGregorian && !fromSpin)
        return false;
    if (fromSpin && n.code == ui::UDN_DELTAPOS) {
        // The spin button acts as an arrow key, so the current field steps by the same rules as
        // from the keyboard. A negative delta means down.
        ui::KeyEvent key;
        key.key = n.row < 0 ? ui::VK_DOWN : ui::VK_UP;
        m_jalali->onKey(key);
        return true;
    }
    // A change in either calendar goes out under the same code, so the parent need not know which
    // one is shown.
    if ((fromJalali && n.code == ui::EN_CHANGE) || (fromGregorian && n.code == ui::DTN_DATETIMECHANGE))
        notifyParent(ui::DTN_DATETIMECHANGE, -1, -1, n.text);
    else if (n.code == ui::NM_SETFOCUS || n.code == ui::NM_KILLFOCUS)
        notifyParent(n.code);
    return true;
}

// MonthDayCtrl2

MonthDayCtrl2::MonthDayCtrl2(int mode) : CCalendarPicker(mode, 3)
{
    m_inset = 1; // the validity frame lies along the inside
}

void MonthDayCtrl2::buildChildren(bool)
{
    // The edit is not observed here; getDisplayMode() asks it for its format instead.
    CCalendarPicker::buildChildren(false);
    setPaintMode(ui::PaintMode::Replace);
    rangeSetup();
}

void MonthDayCtrl2::onPaint(ui::Painter& p)
{
    p.setNoBrush();
    // The frame is painted in the valid state too, in the button colour, so that it covers an
    // earlier red one.
    p.setPen(m_valid ? ui::systemColor(ui::SystemColor::ButtonFace) : ui::Color::fromRgb(ui::RGB(255, 0, 0)));
    p.drawRect(p.bounds());
}

// Each range is one leap year, so that 30 Esfand and 29 February can be chosen. The date goes back
// to the first day of that year, so callers lose what was entered.
void MonthDayCtrl2::rangeSetup()
{
    setFormat(3);
    if (m_calendarMode == Jalali) {
        const COleDateTime lo = JalaliCalendar(1379, 1, 1, 0, 0, 0, -1).toOleDateTime();
        const COleDateTime hi = JalaliCalendar(1379, 12, 30, 0, 0, 0, -1).toOleDateTime();
        setRange(&lo, &hi);
        // The base version is named so that setting this start date does not run statusCheck().
        CCalendarPicker::setTime(lo);
    } else if (m_calendarMode == Gregorian) {
        const COleDateTime lo(2000, 1, 1, 0, 0, 0);
        const COleDateTime hi(2000, 12, 31, 0, 0, 0);
        setRange(&lo, &hi);
        CCalendarPicker::setTime(lo);
    }
}

void MonthDayCtrl2::setCalendarBase(int mode, bool onlyStore)
{
    setMode(mode, onlyStore);
    rangeSetup();
}

void MonthDayCtrl2::setDisplayMode(int mode)
{
    if (mode != 3 && mode != 4 && mode != 6 && mode != 7)
        return;
    // Both codes are compared, since the edit's format may have moved away from the stored one.
    if (mode == getDisplayMode() && mode == m_formatCode)
        return;
    // Typing into "no date" leaves it for the full date.
    setRestoreFormat(4);
    // Written directly, because setFormat() would return early if 6 is still stored while the edit
    // has already gone on to 4.
    m_formatCode = mode;
    applyFormat();
}

int MonthDayCtrl2::getDisplayMode() const
{
    // Typing can leave "no date" inside the Jalali edit without telling us.
    if (m_calendarMode == Jalali && m_built)
        return const_cast<MonthDayCtrl2*>(this)->jalaliEdit().getFormat();
    return m_formatCode;
}

// With m_statusCheck set, reading or writing a Jalali date takes the red mark away.
void MonthDayCtrl2::statusCheck()
{
    if (m_statusCheck && m_calendarMode == Jalali)
        setValid(true);
}

bool MonthDayCtrl2::setDate(const COleDateTime& date)
{
    const bool ok = CCalendarPicker::setTime(date);
    statusCheck();
    return ok;
}

// Not const, since reading may clear the invalid mark.
COleDateTime MonthDayCtrl2::getTime()
{
    const COleDateTime t = CCalendarPicker::getTime();
    statusCheck();
    return t;
}

void MonthDayCtrl2::getTime(SYSTEMTIME& time)
{
    CCalendarPicker::getTime(time);
    statusCheck();
}

bool MonthDayCtrl2::setTime(__time64_t time)
{
    const bool ok = CCalendarPicker::setTime(time);
    statusCheck();
    return ok;
}

void MonthDayCtrl2::setValid(bool valid)
{
    m_valid = valid;
    updateNow();
}

// The range setup also brings back format 3 after disableDate() has blanked the field, and starts
// again at the first day.
void MonthDayCtrl2::enableDate()
{
    enable(true);
    rangeSetup();
}

void MonthDayCtrl2::disableDate()
{
    setFormat(5);
    enable(false);
}

void MonthDayCtrl2::blankDate()
{
    setFormat(5);
}

// StatusDateTime2

StatusDateTime2::StatusDateTime2(int mode) : CCalendarPicker(mode, 1) {}

StatusDateTime2::~StatusDateTime2() = default;

void StatusDateTime2::buildChildren(bool)
{
    CCalendarPicker::buildChildren(false);
    setFormat(4);
    // The base version only stores the mode. The range and start date of this class come with a
    // call of its own setMode().
    CCalendarPicker::setMode(m_calendarMode, true);
    if (ui::Window* parent = getParent()) {
        for (auto& strip : m_frame) {
            strip = std::make_unique<ui::Panel>();
            // The strips are children of the parent window, because they lie outside this
            // control's rectangle.
            strip->create(parent, ui::IDC_STATIC, ui::Rect::fromSize(0, 0, 1, 1), ui::WS_CHILD);
            strip->setBackground(ui::Color::fromRgb(ui::RGB(255, 0, 0)));
        }
        placeFrame();
    }
}

void StatusDateTime2::placeFrame()
{
    const ui::Rect r = getRect();
    const ui::Rect outer = r.inflate(3);
    // Top and bottom strips include the corners; the side strips fit between them. Each is three
    // pixels thick.
    const ui::Rect pieces[4] = {
        {outer.left, outer.top, outer.right, r.top},
        {outer.left, r.bottom, outer.right, outer.bottom},
        {outer.left, r.top, r.left, r.bottom},
        {r.right, r.top, outer.right, r.bottom},
    };
    // setValid() may be called before the strips exist, so each one is tested.
    for (int i = 0; i < 4; ++i)
        if (m_frame[i]) {
            m_frame[i]->move(pieces[i]);
            m_frame[i]->show(!m_valid);
        }
}

// Sets the limits for the calendar and moves the date to the lower one, even when onlyStore is
// given.
void StatusDateTime2::setMode(int mode, bool onlyStore)
{
    CCalendarPicker::setMode(mode, onlyStore);
    if (m_calendarMode == Jalali) {
        const COleDateTime lo = JalaliCalendar::minOleDate();
        const COleDateTime hi = JalaliCalendar::maxOleDate();
        setRange(&lo, &hi);
        CCalendarPicker::setTime(lo);
    } else if (m_calendarMode == Gregorian) {
        const COleDateTime lo(2000, 1, 1, 0, 0, 0);
        const COleDateTime hi(2035, 12, 31, 0, 0, 0);
        setRange(&lo, &hi);
        CCalendarPicker::setTime(lo);
    }
}

void StatusDateTime2::resetFormat()
{
    setFormat(4);
    // Named with its base class, so that the range and the date are not reset.
    CCalendarPicker::setMode(m_calendarMode, true);
}

void StatusDateTime2::statusCheck()
{
    if (m_statusCheck && m_calendarMode == Jalali)
        setValid(true);
}

COleDateTime StatusDateTime2::getTime()
{
    const COleDateTime t = CCalendarPicker::getTime();
    statusCheck();
    return t;
}

bool StatusDateTime2::setTime(const COleDateTime& date)
{
    const bool ok = CCalendarPicker::setTime(date);
    statusCheck();
    return ok;
}

void StatusDateTime2::setValid(bool valid)
{
    m_valid = valid;
    placeFrame();
}

void StatusDateTime2::enableWindow(bool on)
{
    enable(on);
}

void StatusDateTime2::enableDate()
{
    enable(true);
    // Restores the format that disableDate() blanked. Unlike in MonthDayCtrl2, the date is not set
    // back to the start of the range.
    resetFormat();
}

void StatusDateTime2::disableDate()
{
    setFormat(5);
    enable(false);
}

void StatusDateTime2::blankDate()
{
    // Blanks the text but, unlike disableDate(), leaves the control enabled.
    setFormat(5);
}
