/*
 * Drives one grid class as five different tables. The Setup methods assign roles to columns
 * (marks, digits, times, dates), and the rest of the code asks for the role and not for the table;
 * a negative index means the table lacks that role. Typed and pasted text is judged by refusalOf
 * and then stored by OnEndEditCell, which also carries an end bound into the start of the next
 * row, while a date picker's text goes straight to OnEndEditCell. Adding, inserting and deleting
 * rows rework the neighbouring cells so that time and date rows stay joined.
 */
#include "views/controls/TableGrid.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "platform/Time.h"
#include "ui/Painter.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"

namespace {

constexpr ui::Style kGridStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP; // 0x50810000
constexpr ui::Style kPickerStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;              // 0x50010000

CString stringOf(UINT id)
{
    CString text;
    ResourceMgmt::loadString(text, id);
    return text;
}

int currentYear()
{
    const COleDateTime now(static_cast<__time64_t>(std::time(nullptr)));
    return now.GetStatus() == COleDateTime::valid ? now.GetYear() : 2000;
}

ui::DateTime toField(const COleDateTime& d)
{
    return {d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0};
}

// The widest of the texts in the window's font.
int widestText(ui::Window* window, const StringList& texts)
{
    ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
    const auto painter = ui::paintOn(scratch);
    if (window)
        painter->setFont(window->getFont());
    int widest = 0;
    for (int i = 0; i < texts.getCount(); ++i)
        widest = std::max(widest, painter->textExtent(ui::toUtf8(texts.getAt(i))).cx);
    return widest;
}

// The result is cut to a whole number: a text 20 wide gives 15.7 + 15 and so 30. The day table
// uses it both to enlarge the window and to size row 0, and the two must agree.
int headerHeightFor(int widest)
{
    return static_cast<int>(widest * 0.7857142857142857 + 15); // w x 11/14 + 15
}

// The setup runs only on a grid whose window exists. If create fails, the grid is destroyed and
// the caller gets null, which the Create functions pass on.
template <class Setup>
std::unique_ptr<MyGridCtrl> makeGrid(const ui::Rect& rect, ui::Window* parent, int id, Setup setup)
{
    auto grid = std::make_unique<MyGridCtrl>();
    if (!grid->create(parent, id, rect, kGridStyle))
        return nullptr;
    setup(*grid);
    return grid;
}

} // namespace

// Gives minutes since midnight: "07:30" is 450 and "24:00" is 1440. A text under four characters,
// such as an empty cell, gives -1, which callers test for or raise to 0. Digits are not checked,
// since atoi reads other text as 0.
int MyGridCtrl::minutesOf(const CString& text)
{
    // The first two characters are the hours, the last two the minutes.
    if (text.GetLength() < 4)
        return -1;
    return std::atoi(text.Left(2)) * 60 + std::atoi(text.Right(2));
}

bool MyGridCtrl::parseDate(const CString& text, COleDateTime& date)
{
    // d.m or d.m.yyyy: one or two digits of day and month, four of a year.
    const std::string& s = text.str();
    size_t i = 0;
    // Reads up to maxDigits digits from position i and moves i past them; false when fewer than
    // minDigits were found.
    auto number = [&](size_t minDigits, size_t maxDigits, int& out) {
        const size_t start = i;
        out = 0;
        while (i < s.size() && i - start < maxDigits && s[i] >= '0' && s[i] <= '9')
            out = out * 10 + (s[i++] - '0');
        return i - start >= minDigits;
    };
    int day = 0;
    int month = 0;
    // A date without a year gets the current one, so 29.02 parses only while that is a leap year.
    int year = currentYear();
    if (!number(1, 2, day) || i >= s.size() || s[i++] != '.' || !number(1, 2, month))
        return false;
    if (i < s.size() && (s[i++] != '.' || !number(4, 4, year)))
        return false;
    if (i != s.size())
        return false;
    COleDateTime d;
    // SetDate returns nonzero for a day the month does not have, such as 31.04; date keeps its old
    // value on every failure.
    if (d.SetDate(year, month, day) != 0)
        return false;
    date = d;
    return true;
}

// MyDateTimeCtrl

MyDateTimeCtrl::MyDateTimeCtrl(int row, int col, int firstChar, ui::Style style, const ui::Rect& rect,
                               MyGridCtrl* grid, int id)
    : m_grid(grid), m_row(row), m_col(col), m_firstChar(firstChar)
{
    create(grid, id, rect, style);
}

void MyDateTimeCtrl::onFocus(bool gained)
{
    // Focus going anywhere but to the grid leaves the picker open.
    if (!gained && m_grid && m_grid->hasFocus() && m_grid->dateEditor() == this)
        m_grid->closeDateEditor();
}

// MyGridCtrl

MyGridCtrl::MyGridCtrl() = default;

MyGridCtrl::~MyGridCtrl()
{
    // The picker is a child of this grid and points back to it, so it goes first.
    m_dateEditor.reset();
    destroyWindow();
}

CString MyGridCtrl::cellText(int row, int col) const
{
    return ui::toCp1252(model().text(row, col));
}

void MyGridCtrl::setCellText(int row, int col, const CString& text)
{
    if (model().isValid(row, col))
        model().cell(row, col).text = ui::toUtf8(text);
}

void MyGridCtrl::setBackground(int row, int col, std::uint32_t rgb)
{
    if (model().isValid(row, col))
        model().cell(row, col).background = ui::Color::fromRgb(rgb);
}

std::unique_ptr<MyGridCtrl> MyGridCtrl::CreateDayTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                           const CString& headers)
{
    const StringList texts(headers, "|", false);
    const int widest = widestText(parent, texts);
    ui::Rect r = rect;
    r.bottom += headerHeightFor(widest); // room for the upright header texts
    return makeGrid(r, parent, id, [&](MyGridCtrl& g) { g.SetupDayTable(headers, widest); });
}

std::unique_ptr<MyGridCtrl> MyGridCtrl::CreateWeekTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                            const CString& headers)
{
    return makeGrid(rect, parent, id, [&](MyGridCtrl& g) { g.SetupWeekTable(headers); });
}

std::unique_ptr<MyGridCtrl> MyGridCtrl::CreateSeasonTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                              const CString& headers)
{
    return makeGrid(rect, parent, id, [&](MyGridCtrl& g) { g.SetupSeasonTable(headers); });
}

std::unique_ptr<MyGridCtrl> MyGridCtrl::CreateSpecialDayTableGrid(const ui::Rect& rect, ui::Window* parent, int id,
                                                                  const CString& headers)
{
    return makeGrid(rect, parent, id, [&](MyGridCtrl& g) { g.SetupSpecialDayTable(headers); });
}

std::unique_ptr<MyGridCtrl> MyGridCtrl::CreateTouNameTableGrid(const ui::Rect& rect, ui::Window* parent, int id)
{
    return makeGrid(rect, parent, id, [](MyGridCtrl& g) { g.SetupTouNameTable(); });
}

void MyGridCtrl::setupCommon(int cols, const CString& headers)
{
    // Leaves only a header row and a label column; AddRow brings the data rows. Names are split at
    // "|": with too few, the remaining headers stay empty, and surplus names are dropped.
    ui::GridModel& m = model();
    m.setSize(1, cols);
    m.setFixed(1, 1);
    const StringList texts(headers, "|", false);
    for (int c = 0; c < cols && c < texts.getCount(); ++c) {
        m.cell(0, c).text = ui::toUtf8(texts.getAt(c));
        m.cell(0, c).align = ui::TextAlign::SingleLine | ui::TextAlign::Bottom;
    }
}

void MyGridCtrl::SetupDayTable(const CString& headers, int headerWidth)
{
    // Column 0 holds the label, 1 to 16 the marks, 17 and 18 the start and end time. The column
    // widths below rely on the same numbering.
    setupCommon(19, headers);
    maxDataRows = 10;
    checkFirstColumn = 1;
    checkLastColumn = 16;
    startTimeColumn = 17;
    endTimeColumn = 18;
    ui::GridModel& m = model();
    m.setRowHeight(0, headerHeightFor(headerWidth));
    ui::Font upright;
    upright.face = "Arial";
    upright.pointSize = 8;
    setVerticalHeaderText(true, upright);
    for (int c = 0; c <= 16; ++c)
        m.setColWidth(c, 20);
    m.setColWidth(17, 61);
    m.setColWidth(18, 62);
    refresh();
}

void MyGridCtrl::SetupWeekTable(const CString& headers)
{
    setupCommon(8, headers);
    maxDataRows = 12;
    digitFirstColumn = 1;
    digitLastColumn = 7;
    model().setColWidth(0, 115);
    for (int c = 1; c <= 7; ++c)
        model().setColWidth(c, 30);
    refresh();
}

void MyGridCtrl::SetupSeasonTable(const CString& headers)
{
    setupCommon(4, headers);
    maxDataRows = 12;
    indexColumn = 1;
    startDateColumn = 2;
    endDateColumn = 3;
    model().setColWidth(1, 120);
    refresh();
}

void MyGridCtrl::SetupSpecialDayTable(const CString& headers)
{
    setupCommon(3, headers);
    maxDataRows = 100;
    digitFirstColumn = 1;
    digitLastColumn = 1;
    specialDateColumn = 2;
    model().setColWidth(1, 110);
    refresh();
}

void MyGridCtrl::SetupTouNameTable()
{
    ui::GridModel& m = model();
    m.setSize(17, 2);
    m.setFixed(1, 1);
    m.cell(0, 0).text = ui::toUtf8(stringOf(25051));
    m.setColWidth(0, 150);
    const CString tou = stringOf(25052);
    for (int r = 1; r <= 16; ++r)
        m.cell(r, 0).text = ui::toUtf8(tou) + std::to_string(r);
    m.cell(0, 1).text = ui::toUtf8(stringOf(25053));
    m.setColWidth(1, 110);
    m.cell(1, 1).text = "TOU1";
    // With -1 as the limit, AddRow and InsertRow return at once, so the table never grows past its
    // 16 rows.
    maxDataRows = -1;
    refresh();
}

bool MyGridCtrl::IsCellEditable(int row, int col) const
{
    // A start is derived from the row above, or is the first row's fixed beginning, and the last
    // row's end closes the span of the table. The user cannot type into these cells; the row
    // operations and the chain fill them.
    if (col == startTimeColumn || col == startDateColumn)
        return false;
    if ((col == endTimeColumn || col == endDateColumn) && row == model().rowCount() - 1)
        return false;
    if (!isEditable())
        return false;
    return !model().cell(row, col).readOnly;
}

bool MyGridCtrl::onBeginEdit(int row, int col)
{
    // Computed bounds are never typed.
    if (!IsCellEditable(row, col))
        return false;
    // The user types again.
    hideNote();
    return true;
}

CString MyGridCtrl::refusalOf(int row, int col, const CString& typed, CString& taken) const
{
    using numberEntry::refusalWords;
    const CString shown = numberEntry::namedTyped(typed);
    // An empty result means the text is accepted and taken holds the form to store. Columns are
    // tried by role, and a column without any role ends at the character test at the bottom.
    taken = CString(typed).Trim();
    if (col == endTimeColumn) {
        // Example: a row from 06:00 (360) whose next row ends at 12:00 (720) accepts 361 to 719,
        // that is 06:01 to 11:59. At 12:00 the next row would have no length. If the next end is
        // unreadable, the limit is one minute before the end of the day.
        const int start = std::max(minutesOf(cellText(row, startTimeColumn)), 0);
        const int next = row + 1 < model().rowCount() ? minutesOf(cellText(row + 1, endTimeColumn)) : -1;
        // The row keeps a minute, and so does the next one.
        const int last = row + 1 >= model().rowCount() ? numberEntry::kMinutesPerDay
                         : next > 0                     ? next - 1
                                                        : numberEntry::kMinutesPerDay - 1;
        const std::optional<int> time = numberEntry::readTimeOfDay(typed, start + 1, last);
        if (!time)
            return numberEntry::timeRefusal(typed, start + 1, last);
        taken = numberEntry::timeOfDayText(*time);
        return CString();
    }
    if (isCheckColumn(col)) {
        if (taken.IsEmpty() || taken.CompareNoCase("X") == 0) {
            taken.MakeUpper();
            return CString();
        }
        return refusalWords(kMarkNotTakenTextId,
                            "\"%s\" is not taken: enter X to mark the cell, or leave it empty.", {shown});
    }
    if (isDigitColumn(col) || col == indexColumn) {
        const numberEntry::Range byte = numberEntry::Range::ofKind(1, false);
        const std::optional<std::int64_t> number = numberEntry::read(typed, byte);
        if (!number)
            return numberEntry::refusal(typed, byte);
        taken = int64ToString(*number);
        return CString();
    }
    if (col == endDateColumn) {
        COleDateTime lower;
        COleDateTime upper;
        COleDateTime date;
        const bool bounded = endDateBounds(row, lower, upper);
        // Exactly one point is wanted: the cell shows no year, so 5.3.2000 is refused although
        // parseDate reads it. Both bounds belong to the range, and "5.3" is stored as "05.03".
        if (bounded && parseDate(taken, date) && taken.Find('.') == taken.ReverseFind('.') && !(date < lower) &&
            !(upper < date)) {
            taken = date.Format("%d.%m");
            return CString();
        }
        const CString from = bounded ? lower.Format("%d.%m") : CString();
        const CString to = bounded ? upper.Format("%d.%m") : CString();
        return refusalWords(kDayNotTakenTextId,
                            "\"%s\" is not taken: enter a day from %s to %s, as day and month (dd.mm).",
                            {shown, from, to});
    }
    if (col == specialDateColumn) {
        // A day of every year has the year xxxx.
        const bool everyYear = taken.GetLength() > 5 && taken.Right(5).CompareNoCase(".xxxx") == 0;
        // 2000 is a leap year, so 29.02.xxxx is accepted. "1.5.xxxx" is checked as 1.5.2000 and
        // stored as "01.05.xxxx"; the length test makes sure something precedes the five
        // characters cut off.
        const CString dated = everyYear ? taken.Left(taken.GetLength() - 5) + ".2000" : taken;
        COleDateTime date;
        // Two separate points are required, since parseDate alone would also take day and month
        // without a year.
        if (parseDate(dated, date) && dated.Find('.') != dated.ReverseFind('.')) {
            taken = everyYear ? date.Format("%d.%m") + ".xxxx" : date.Format("%d.%m.%Y");
            return CString();
        }
        return refusalWords(kDateNotTakenTextId,
                            "\"%s\" is not taken: enter a date as day, month and year (dd.mm.yyyy), with xxxx for "
                            "every year.",
                            {shown});
    }
    // Text columns accept anything without a character of m_refused, and the text is stored as
    // typed, blanks included.
    for (int i = 0; i < m_refused.GetLength(); ++i)
        if (typed.Find(m_refused[i]) >= 0)
            return refusalWords(kSeparatorNotTakenTextId,
                                "\"%s\" is not taken: a text of this table holds none of %s.", {shown, m_refused});
    taken = typed;
    return CString();
}

void MyGridCtrl::showNote(int row, int col, const CString& words)
{
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId, getParent());
    m_note->showFor(*this, getCellRect(row, col), ui::toUtf8(words));
}

void MyGridCtrl::hideNote()
{
    if (m_note)
        m_note->hideFor(getId());
}

bool MyGridCtrl::onEndEdit(int row, int col, const std::string& text)
{
    const CString typed = ui::toCp1252(text);
    CString taken;
    // Leaving the editor without a change is no entry: a value already in the cell is not judged,
    // even if it lies outside the bounds that now hold.
    const CString refusal = typed == cellText(row, col) ? CString() : refusalOf(row, col, typed, taken);
    if (!refusal.IsEmpty()) {
        // The cell keeps the value it held.
        showNote(row, col, refusal);
        return false;
    }
    hideNote();
    if (typed != cellText(row, col))
        OnEndEditCell(row, col, taken);
    // The text is in the cell; the parent gets no end-edit notification.
    return false;
}

void MyGridCtrl::pasteAtFocus()
{
    int row = -1;
    int col = -1;
    getFocusCell(row, col);
    std::string clipboard;
    if (row < 0 || !isEditable() || !ui::readClipboardText(clipboard))
        return;
    // Cell by cell as if each were typed, the chain of times following;
    // a value refused leaves every cell as it was.
    std::vector<std::string> before;
    // The whole table is saved, not just the pasted area, because storing an end also changes the
    // start in the next row.
    for (int r = 0; r < model().rowCount(); ++r)
        for (int c = 0; c < model().colCount(); ++c)
            before.push_back(model().text(r, c));
    const auto rows = ui::splitTabText(clipboard);
    int written = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const int r = row + static_cast<int>(i);
            const int c = col + static_cast<int>(j);
            // Cells outside the table or closed to editing are passed over; the remaining values
            // keep their own places.
            if (!model().isValid(r, c) || !model().isEditable(r, c) || !IsCellEditable(r, c))
                continue;
            const CString typed = ui::toCp1252(rows[i][j]);
            CString taken;
            const CString refusal = refusalOf(r, c, typed, taken);
            if (!refusal.IsEmpty()) {
                size_t k = 0;
                for (int br = 0; br < model().rowCount(); ++br)
                    for (int bc = 0; bc < model().colCount(); ++bc)
                        model().cell(br, bc).text = before[k++];
                refresh();
                showNote(r, c, refusal);
                return;
            }
            // Stored at once and not after the loop, so the next row is judged with the start that
            // this end has just given it.
            OnEndEditCell(r, c, taken);
            ++written;
        }
    }
    hideNote();
    refresh();
    if (written > 0)
        notifyParent(ui::GVN_PASTED, row, col);
}

void MyGridCtrl::InitRowDefaults(int row)
{
    // The loop condition carries the test for an absent role: at -1 the loop does not start.
    for (int c = checkFirstColumn; checkFirstColumn >= 0 && c <= checkLastColumn; ++c)
        setCellText(row, c, "");
    for (int c = digitFirstColumn; digitFirstColumn >= 0 && c <= digitLastColumn; ++c)
        setCellText(row, c, "1");
    if (indexColumn >= 0)
        setCellText(row, indexColumn, "0");
}

void MyGridCtrl::relabel(int from)
{
    // Row 0 is the header and keeps its text. Labels count from 0, so grid row 1 shows "0".
    for (int r = std::max(from, 1); r < model().rowCount(); ++r) {
        for (int c = 0; c < model().fixedCols(); ++c) {
            setCellText(r, c, int32ToString(r - 1));
            model().cell(r, c).align = static_cast<unsigned>(ui::TextAlign::WordBreak);
        }
    }
}

void MyGridCtrl::SetMidTime(int row)
{
    const int nextEnd = minutesOf(cellText(row + 1, endTimeColumn));
    const int start = minutesOf(cellText(row, startTimeColumn));
    // Half the sum of the two times, cut to the minute. 06:00 and 09:30 give t = 360 + 570 = 930,
    // then 930 / 120 = 7 hours and 465 - 420 = 45 minutes, so "07:45". The next row must already
    // hold its end, as an empty cell counts as 0.
    const int t = std::max(nextEnd, 0) + std::max(start, 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2d:%.2d", t / 120, t / 2 - (t / 120) * 60);
    setCellText(row, endTimeColumn, buf);
}

void MyGridCtrl::PropagateEndTime(int row)
{
    // Time rows share their boundary: an end of 08:00 is also the next start, unlike dates.
    if (row + 1 < model().rowCount() && startTimeColumn >= 0)
        setCellText(row + 1, startTimeColumn, cellText(row, endTimeColumn));
}

void MyGridCtrl::PropagateEndDate(int row, const CString& text)
{
    COleDateTime date;
    if (row + 1 >= model().rowCount() || startDateColumn < 0 || !parseDate(text, date))
        return;
    // End dates are inclusive, so after an end of 31.03 the next row starts on 01.04.
    date += COleDateTimeSpan(1.0);
    setCellText(row + 1, startDateColumn, date.Format("%d.%m"));
}

void MyGridCtrl::OnEndEditCell(int row, int col, const CString& text)
{
    if (!model().isValid(row, col))
        return;
    // Stored before the chain runs, because PropagateEndTime reads the end back from the cell.
    setCellText(row, col, text);
    if (col == endTimeColumn)
        PropagateEndTime(row);
    if (col == endDateColumn)
        PropagateEndDate(row, text);
    // Repainted only: a reset of the grid's rows here would pull the cell's
    // editor away while it commits.
    invalidate();
}

void MyGridCtrl::focusAndEdit(int row, int col)
{
    setSelection(-1, -1, -1, -1);
    setFocusCell(row, col);
    OnEditCell(row, col, 1);
}

void MyGridCtrl::AddRow(bool raw)
{
    const int dataRows = dataRowCount();
    if (dataRows >= maxDataRows)
        return;
    const int last = model().rowCount() - 1;
    // From 23:59 to the end of the day is one minute, which cannot be shared between two rows.
    if (timePair() && dataRows > 0 && cellText(last, startTimeColumn) == "23:59")
        return;
    // Commits an open picker to its cell before the rows change under it.
    closeDateEditor();
    setFocus();
    const int row = model().rowCount();
    model().insertRow(row);
    const bool hadRows = dataRows > 0;
    for (auto [start, end] : {std::pair{startTimeColumn, endTimeColumn}, std::pair{startDateColumn, endDateColumn}}) {
        if (start < 0 || end < 0)
            continue;
        // The new row is now the last, so its end is grey like the starts; the former last end
        // turns white, matching IsCellEditable, which no longer bars it.
        setBackground(row, start, kGrey);
        setBackground(row, end, kGrey);
        if (hadRows)
            setBackground(row - 1, end, kWhite);
    }
    int editRow = -1;
    int editCol = -1;
    if (!raw) {
        if (timePair()) {
            if (!hadRows) {
                setCellText(row, startTimeColumn, "00:00");
                setCellText(row, endTimeColumn, "24:00");
            } else {
                // The last row is split: 00:00 to 24:00 becomes 00:00 to 12:00 and 12:00 to 24:00.
                // The end moves down first because SetMidTime reads it from the new row.
                setCellText(row, endTimeColumn, cellText(row - 1, endTimeColumn));
                setCellText(row - 1, endTimeColumn, "");
                SetMidTime(row - 1);
                // The chain holds even when the editor is left unchanged.
                PropagateEndTime(row - 1);
                m_pendingEndTimeEdit = true;
                editRow = row - 1;
                editCol = endTimeColumn;
            }
        }
        if (datePair()) {
            if (!hadRows) {
                setCellText(row, startDateColumn, "01.01");
                setCellText(row, endDateColumn, "31.12");
            } else {
                // No middle is computed for dates. The former last row loses its end and gets the
                // picker, and committing that picker fills the new row's start through
                // PropagateEndDate.
                setCellText(row, endDateColumn, cellText(row - 1, endDateColumn));
                setCellText(row - 1, endDateColumn, "");
                editRow = row - 1;
                editCol = endDateColumn;
            }
        }
        relabel(row);
        InitRowDefaults(row);
        if (specialDateColumn >= 0) {
            editRow = row;
            editCol = specialDateColumn;
        }
    }
    // The refresh has to come before the editor opens, since resetting the rows would take the
    // editor away.
    refresh();
    if (editRow >= 0)
        focusAndEdit(editRow, editCol);
    invalidate();
    notifyParent(kNotifyCode);
}

void MyGridCtrl::InsertRow()
{
    if (dataRowCount() >= maxDataRows)
        return;
    int focusRow = -1;
    int focusCol = -1;
    getFocusCell(focusRow, focusCol);
    if (focusRow < 1 || focusRow >= model().rowCount())
        return;
    if (datePair()) {
        // The focused range starts the day after the row above ends (its own
        // start for the first row); a range of one day cannot be split.
        COleDateTime first;
        bool haveFirst = parseDate(cellText(focusRow - 1, endDateColumn), first);
        if (haveFirst)
            first += COleDateTimeSpan(1.0);
        else
            haveFirst = parseDate(cellText(focusRow, startDateColumn), first);
        COleDateTime end;
        if (!parseDate(cellText(focusRow, endDateColumn), end))
            return;
        if (haveFirst && end.GetDay() == first.GetDay() && end.GetMonth() == first.GetMonth())
            return;
    }
    if (timePair()) {
        int above = focusRow > 1 ? minutesOf(cellText(focusRow - 1, endTimeColumn))
                                 : minutesOf(cellText(focusRow, startTimeColumn));
        if (above < 0)
            above = 0;
        // Both halves need a minute: 10:00 to 10:02 can split at 10:01, 10:00 to 10:01 cannot.
        if (minutesOf(cellText(focusRow, endTimeColumn)) - above < 2)
            return;
    }
    closeDateEditor();
    setFocus();
    model().insertRow(focusRow);
    const int below = focusRow + 1;
    int editCol = -1;
    if (timePair()) {
        // The focused row has moved to below. It keeps its end and gives its start to the new row:
        // 08:00 to 12:00 becomes 08:00 to 10:00 above and 10:00 to 12:00 below, with
        // PropagateEndTime refilling the start cleared here.
        setCellText(focusRow, startTimeColumn, cellText(below, startTimeColumn));
        setCellText(below, startTimeColumn, "");
        setBackground(focusRow, startTimeColumn, kGrey);
        SetMidTime(focusRow);
        PropagateEndTime(focusRow);
        m_pendingEndTimeEdit = true;
        editCol = endTimeColumn;
    }
    if (datePair()) {
        setCellText(focusRow, startDateColumn, cellText(below, startDateColumn));
        // Stays empty until the picker on the new row commits an end, whose following day is then
        // written here.
        setCellText(below, startDateColumn, "");
        setBackground(focusRow, startDateColumn, kGrey);
        editCol = endDateColumn;
    }
    relabel(focusRow);
    InitRowDefaults(focusRow);
    if (specialDateColumn >= 0)
        editCol = specialDateColumn;
    refresh();
    if (editCol >= 0)
        focusAndEdit(focusRow, editCol);
    invalidate();
    notifyParent(kNotifyCode);
}

void MyGridCtrl::DeleteRow()
{
    int row = -1;
    int col = -1;
    getFocusCell(row, col);
    if (row < 1 || row >= model().rowCount())
        return;
    closeDateEditor();
    setFocus();
    const int last = model().rowCount() - 1;
    // A neighbour takes over the span of the row before it is deleted. With 00:00-08:00,
    // 08:00-16:00 and 16:00-24:00, deleting the middle row leaves 00:00-08:00 and 08:00-24:00;
    // deleting the last one gives its end to the row above, which turns grey as the new last row.
    // With a single row there is none to inherit.
    if (timePair() && dataRowCount() > 1) {
        if (row != last) {
            setCellText(row + 1, startTimeColumn, cellText(row, startTimeColumn));
        } else {
            setCellText(row - 1, endTimeColumn, cellText(row, endTimeColumn));
            setBackground(row - 1, endTimeColumn, kGrey);
        }
    }
    if (datePair()) {
        if (row != last) {
            setCellText(row + 1, startDateColumn, cellText(row, startDateColumn));
        } else if (row - 1 >= 1) {
            setCellText(row - 1, endDateColumn, cellText(row, endDateColumn));
            setBackground(row - 1, endDateColumn, kGrey);
        }
    }
    model().deleteRow(row);
    relabel(row);
    refresh();
    // The row that moved up takes the focus, or the one above when the last was deleted; with only
    // the header left nothing is selected.
    const int remaining = row <= model().rowCount() - 1 ? row : row - 1;
    if (remaining >= 1) {
        setFocusCell(remaining, 1);
        setSelection(remaining, 1, remaining, model().colCount() - 1);
    }
    invalidate();
    notifyParent(kNotifyCode);
}

void MyGridCtrl::UpdateRowButtons()
{
    // At the row limit only deletion remains possible; inserting and deleting also need the focus
    // in a data row.
    m_canAddRow = m_canInsertRow = m_canDeleteRow = false;
    int row = -1;
    int col = -1;
    getFocusCell(row, col);
    const bool rowFocused = row > 0;
    if (dataRowCount() == 0) {
        m_canAddRow = true;
    } else if (dataRowCount() < maxDataRows) {
        m_canAddRow = true;
        m_canInsertRow = rowFocused;
    }
    if (rowFocused)
        m_canDeleteRow = true;
}

bool MyGridCtrl::OnUpdateEditCopy() const
{
    int r0, c0, r1, c1;
    getSelection(r0, c0, r1, c1);
    return r0 >= 0 && c0 >= 0 && r1 >= r0 && c1 >= c0;
}

bool MyGridCtrl::OnUpdateEditCut() const
{
    int row = -1;
    int col = -1;
    getFocusCell(row, col);
    return OnUpdateEditCopy() && isEditable() && col != startDateColumn && col != startTimeColumn;
}

bool MyGridCtrl::OnUpdateEditPaste() const
{
    int row = -1;
    int col = -1;
    getFocusCell(row, col);
    return model().isValid(row, col) && IsCellEditable(row, col) && ui::clipboardHasText()
        && col != startDateColumn && col != startTimeColumn;
}

void MyGridCtrl::editCut()
{
    if (!OnUpdateEditCut())
        return;
    copySelection();
    int r0, c0, r1, c1;
    getSelection(r0, c0, r1, c1);
    // The selection can cover cells closed to editing, such as starts and the last end; these keep
    // their text.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (IsCellEditable(r, c))
                setCellText(r, c, "");
    refresh();
}

void MyGridCtrl::openDatePicker(int row, int col, int firstChar, const char* format)
{
    // Released first, because assigning the new picker alone would create it while the old one
    // with the same id still exists.
    m_dateEditor.reset();
    m_dateEditor = std::make_unique<MyDateTimeCtrl>(row, col, firstChar, kPickerStyle, getCellRect(row, col), this,
                                                    MyDateTimeCtrl::kEditorId);
    m_dateEditor->setFormat(format);
    m_dateEditorActive = true;
}

void MyGridCtrl::OnEditCell(int row, int col, int firstChar)
{
    if (!model().isValid(row, col))
        return;
    if (!IsCellEditable(row, col) && col != startTimeColumn && col != endTimeColumn)
        return;
    const ui::Rect cell = getCellRect(row, col);
    if (cell.isEmpty())
        return;
    notifyParent(ui::GVN_BEGINLABELEDIT, row, col, model().text(row, col));
    const CString text = cellText(row, col);
    COleDateTime date;
    if (col == specialDateColumn) {
        openDatePicker(row, col, firstChar, "dd'.'MM'.'yyyy");
        if (parseDate(text, date))
            m_dateEditor->setValue(toField(date));
        m_dateEditor->setFocus();
    } else if (col == startDateColumn || col == endDateColumn) {
        openDatePicker(row, col, firstChar, "dd'.'MM");
        COleDateTime lower;
        COleDateTime upper;
        const bool bounded = endDateBounds(row, lower, upper);
        m_dateEditor->setFocus();
        if (!bounded)
            return; // open without range or preset, and nothing told
        m_dateEditor->setRange(toField(lower), toField(upper));
        if (parseDate(text, date))
            m_dateEditor->setValue(toField(date));
    } else if (col == endTimeColumn) {
        // The flag is set by AddRow and InsertRow just before they open the computed end for
        // correction, and it serves once. Without it no editor opens on an end time here; a second
        // click on the cell does that in onMouse.
        if (m_pendingEndTimeEdit) {
            m_pendingEndTimeEdit = false;
            editCell(row, col);
        } else if (row == model().rowCount() - 1) {
            return;
        }
    } else {
        editCell(row, col);
    }
    notifyParent(kNotifyCode);
}

bool MyGridCtrl::endDateBounds(int row, COleDateTime& lower, COleDateTime& upper) const
{
    // Lower bound: the first start date upwards (the day after it when it
    // is another row's), else 1 January.
    bool haveLower = false;
    for (int r = row; r >= 1 && !haveLower; --r) {
        if (parseDate(cellText(r, startDateColumn), lower)) {
            haveLower = true;
            if (r != row)
                lower += COleDateTimeSpan(1.0);
        }
    }
    if (!haveLower)
        haveLower = parseDate("01.01", lower);
    // Upper bound: the day before the first end date downwards, else
    // 31 December; the last row ends there.
    bool haveUpper = false;
    for (int r = row + 1; r < model().rowCount() && !haveUpper; ++r)
        haveUpper = parseDate(cellText(r, endDateColumn), upper);
    if (!haveUpper)
        haveUpper = parseDate("31.12", upper);
    // Example: a row starting 01.03 before one ending 31.10 may end from 01.03 to 30.10, which
    // leaves the next row its one day. The last row has a single possible end, so both bounds are
    // made equal.
    if (row != model().rowCount() - 1)
        upper -= COleDateTimeSpan(1.0);
    else
        lower = upper;
    // False when the bounds cross: a start of 31.10 with the next end also 31.10 leaves 30.10 as
    // the upper bound.
    return !(haveLower && haveUpper && upper < lower);
}

void MyGridCtrl::closeDateEditor()
{
    // Can be called from the picker's own onFocus, so the picker must outlive this call and is not
    // deleted here.
    if (!m_dateEditorActive || !m_dateEditor)
        return;
    const CString text = ui::toCp1252(m_dateEditor->getText());
    const int row = m_dateEditor->getRow();
    const int col = m_dateEditor->getCol();
    // Cleared before hiding: a focus change caused by it can call back into this method, which
    // then returns at the top.
    m_dateEditorActive = false;
    // Hidden now, deleted when the next picker opens or the grid goes.
    m_dateEditor->show(false);
    OnEndEditCell(row, col, text);
}

void MyGridCtrl::toggleCheck(int row, int col)
{
    setCellText(row, col, cellText(row, col) == "X" ? "" : "X");
    refresh();
}

bool MyGridCtrl::onMouse(const ui::MouseEvent& e)
{
    if (e.button != 1)
        return false;
    int row = -1;
    int col = -1;
    const bool onCell = hitTest(e.pos, row, col);
    const bool dataCell = onCell && row >= model().fixedRows() && col >= model().fixedCols();
    if (e.kind == ui::MouseEvent::Release) {
        // The editor opens only when press and release hit the same cell, so a drag from the
        // focused cell to another opens nothing.
        const bool open = m_prepareEdit && dataCell && row == m_pressRow && col == m_pressCol;
        m_prepareEdit = false;
        if (open)
            editCell(row, col);
        return false;
    }
    if (e.kind == ui::MouseEvent::DoubleClick) {
        // On a header the event is left to the grid; with a picker open, a double click on a data
        // cell is swallowed.
        if (!dataCell || m_dateEditorActive)
            return dataCell;
        int focusRow = -1;
        int focusCol = -1;
        getFocusCell(focusRow, focusCol);
        if (focusCol != startTimeColumn && focusCol != startDateColumn && !isCheckColumn(focusCol))
            OnEditCell(focusRow, focusCol, 1);
        return true;
    }
    if (e.kind != ui::MouseEvent::Press || !dataCell)
        return false;
    m_pressRow = row;
    m_pressCol = col;
    closeDateEditor();
    setFocus();
    int focusRow = -1;
    int focusCol = -1;
    getFocusCell(focusRow, focusCol);
    if (row == focusRow && col == focusCol && !(e.modifiers & (ui::MOD_SHIFT | ui::MOD_CONTROL))) {
        if (col == startDateColumn)
            return true;
        if (col == endDateColumn) {
            if (row != model().rowCount() - 1)
                OnEditCell(row, col, 1);
            return true;
        }
        if (isCheckColumn(col)) {
            toggleCheck(row, col);
            return true;
        }
        m_prepareEdit = true; // the release opens the editor
        return false;
    }
    // These columns react to the first press, while times and plain texts need a second one on the
    // focused cell.
    const bool own = col == endDateColumn || isCheckColumn(col) || col == indexColumn || isDigitColumn(col);
    if (!own || (e.modifiers & (ui::MOD_SHIFT | ui::MOD_CONTROL)))
        return false; // the grid's own selection, with Shift and drags
    // Returning true keeps the press from the grid's own handling, so the focus cell has to be set
    // here.
    setFocusCell(row, col);
    if (col == endDateColumn) {
        // The last end date is fixed, so the press only moves the focus there.
        if (row != model().rowCount() - 1)
            OnEditCell(row, col, 1);
    } else if (isCheckColumn(col)) {
        toggleCheck(row, col);
    } else {
        OnEditCell(row, col, 1);
    }
    return true;
}
