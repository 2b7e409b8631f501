/*
 * Shows and edits a date, a time or both, with optional wildcards, as one text of nine fields. The
 * constructor reads the model's range text to decide which controls exist, so the member pointers
 * of the others stay null and the methods test them before use. setValueString spreads the text
 * over the controls and getValueString gathers it again. m_dateValid and m_timeValid remember
 * whether a date and a time are set and choose the display format. User changes arrive in
 * onNotify, which updates formats and flags and then posts the change.
 */
#include "views/generic/DateView.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "base/JalaliCalendar.h"
#include "base/LocalTime.h"
#include "base/ResourceMgmt.h"
#include "ui/DateField.h"
#include "ui/Text.h"
#include "viewmodelcat/generic/DateModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/CalendarPicker.h"
#include "views/controls/OwnerDrawnButtons.h"

namespace {

// The order is fixed by the value mapping: list positions 1, 2 and 3 stand for the day values 255,
// 254 and 253 in getValueString and setValueString.
constexpr const char* kDayTexts[] = {"selected day", "every day", "last day of month", "second last day of month"};
constexpr const char* kNoTimeFormat = "'00:00:00'";
constexpr const char* kNoDateFormat = "'00 . 00 . 0000'";
constexpr int kJalaliFullDate = 4;
constexpr int kJalaliYearly = 3;
constexpr int kJalaliNoDate = 6;

ui::DateTime localNow()
{
    CalendarFields now;
    localTimeFields(std::time(nullptr), now);
    return {now.year, now.month, now.day, now.hour, now.minute, now.second};
}

// A display format from pieces that are letters of the format or literal
// text; neighbouring literals share one pair of quotes (two quotes in a
// row would be a quote character).
std::string joinFormat(const std::vector<std::pair<std::string, bool>>& pieces)
{
    // For XX, " . ", MM, " . ", yyyy, with XX and the dots literal, the result is 'XX . 'MM' .
    // 'yyyy. A quote is written just where literal and format text meet, and at the end if one is
    // still open.
    std::string out;
    bool open = false;
    for (const auto& [text, literal] : pieces) {
        if (literal != open) {
            out += '\'';
            open = literal;
        }
        out += text;
    }
    if (open)
        out += '\'';
    return out;
}

} // namespace

DateView::DateView(NodeModel* boundModel, ui::Window* parent)
{
    // Null for another kind of model; the view then uses the plain date field and not the Jalali
    // picker.
    m_dateModel = dynamic_cast<DateModel*>(boundModel);
    setModel(boundModel);
    m_pane = parent;
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    if (model)
        applyShape(*model->getOrCreateShape());

    // Field 0 is the row's label and the options start at field 1: "Start|Date|DayList" labels the
    // row "Start" and asks for a date field and a day list. Unknown words are skipped.
    const std::vector<CString> fields = valueText::split(model ? model->specRange() : CString());
    for (size_t i = 1; i < fields.size(); ++i) {
        const CString& k = fields[i];
        if (k == "Date") {
            m_showDate = true;
        } else if (k == "Time") {
            m_showTime = true;
        } else if (k == "TimeWithoutSec") {
            m_showTime = true;
            m_withoutSeconds = true;
        } else if (k == "DayList") {
            m_dayListWanted = true;
        } else if (k == "EveryMonth") {
            m_everyMonthWanted = true;
        } else if (k == "EveryYear") {
            m_everyYearWanted = true;
        } else if (k == "Reset") {
            m_resetWanted = true;
        } else if (k == "Season") {
            m_seasonWanted = true;
        } else if (k == "InitInvalid") {
            m_initInvalid = true;
        }
    }
    const bool jalali = m_dateModel && !m_dateModel->useGregorianCalendar(false);
    const int y = getMarginY();
    const int l = getLineHeight();
    // Counts the columns used so far, so a control that is left out leaves no hole. Without a time
    // the date moves to column 0, but it keeps the width of index 1.
    int k = 0;
    if (m_showTime) {
        const int left = childOffset(0);
        auto* field = new ui::DateField;
        field->create(this, kTimeId, ui::Rect{left, y, left + getSizeByIndex(0) + 4, y + l + 5});
        field->setFont(getFont());
        // Beside the Jalali picker the time field cannot be switched to "none", so getValueString
        // decides by other means whether there is a time.
        field->setShowNone(!jalali);
        field->setFormat(m_withoutSeconds ? "HH':'mm" : "HH':'mm':'ss");
        addChild(field);
        m_time = field;
        ++k;
    }
    if (m_showDate) {
        const int left = childOffset(k);
        const ui::Rect r{left, y, left + getSizeByIndex(1) + 4, y + l + 5};
        if (jalali) {
            auto* picker = new MonthDayCtrl2(CCalendarPicker::Jalali);
            picker->Create(ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, r, this, kDateId);
            picker->setDisplayMode(kJalaliFullDate);
            const COleDateTime lo = JalaliCalendar(1379, 1, 1, 0, 0, 0, -1).toOleDateTime();
            const COleDateTime hi = JalaliCalendar(9999, 12, 29, 0, 0, 0, -1).toOleDateTime();
            // If the picker refuses the upper limit in the year 9999, the latest date the calendar
            // class can give is used.
            if (!picker->setRange(&lo, &hi)) {
                const COleDateTime last = JalaliCalendar::maxOleDate();
                picker->setRange(&lo, &last);
            }
            addChild(picker);
            m_jalali = picker;
        } else {
            auto* field = new ui::DateField;
            field->create(this, kDateId, r);
            field->setShowNone(true);
            field->setFormat("dd.MM.yyyy");
            addChild(field);
            m_date = field;
        }
        getChild(getChildCount() - 1)->setFont(getFont());
        getChild(getChildCount() - 1)->setFocus();
        ++k;
    }
    if (m_dayListWanted) {
        const int left = childOffset(k);
        auto* list = new ui::ComboBox;
        list->create(this, kDayListId, ui::Rect{left, y, left + getSizeByIndex(2), y + 100},
                     ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_VSCROLL | ui::WS_HSCROLL | ui::WS_TABSTOP |
                         ui::CBS_DROPDOWNLIST);
        list->setFont(getFont());
        for (unsigned i = 0; i < 4; ++i) {
            CString text = kDayTexts[i];
            ResourceMgmt::loadString(text, kFirstDayTextId + i);
            list->addString(ui::toUtf8(text));
        }
        if (model && model->isReadOnly(true, -1, -1, false))
            list->enable(false);
        list->setCurSel(0);
        addChild(list);
        m_days = list;
        ++k;
    }
    // k++ hands over the current column and then moves on, so the next control gets the column
    // after it.
    if (m_everyMonthWanted)
        m_everyMonth = makeBox(kEveryMonthId, k++, 3, "M");
    if (m_everyYearWanted)
        m_everyYear = makeBox(kEveryYearId, k++, 4, "Y");
    if (m_resetWanted) {
        const int left = childOffset(k);
        auto* button = new ui::Button;
        button->create(this, kResetId, ui::Rect{left, y, left + getSizeByIndex(5), y + l + 2},
                       ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, "Reset");
        button->setFont(getFont());
        addChild(button);
        m_reset = button;
        ++k;
    }
    if (m_seasonWanted)
        m_season = makeBox(kSeasonId, k++, 4, "S");

    // This label must be the last child: rowLabel() finds it by that position, and growIndex below
    // is set to it.
    auto* label = new VerticalButton;
    label->create(this, nextControlId(), ui::Rect{getLabelLeft(), y, 80, y + l - 3},
                  ui::toUtf8(fields.empty() ? CString() : fields[0]));
    label->setFont(getFont());
    addChild(label);

    resize({getViewWidth(), getHeight()});
    growIndex = static_cast<std::int8_t>(getChildCount() - 1);
    growsLeft = true;
    framed = true;
}

DateView::~DateView() = default;

// Adds two children, the box and a small caption under it, and returns the box. The widthIndex
// sets the width of the box; the caption's right edge uses index 4 for whichever box it is.
ui::Button* DateView::makeBox(int id, int k, int widthIndex, const char* text)
{
    const int y = getMarginY();
    const int l = getLineHeight();
    const int left = childOffset(k);
    auto* box = new ui::Button;
    box->create(this, id, ui::Rect{left, y, left + getSizeByIndex(widthIndex), y + l},
                ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX);
    box->setFont(getFont());
    addChild(box);
    auto* label = new VerticalButton;
    label->create(this, nextControlId(), ui::Rect{left + 2, y + l, left + getSizeByIndex(4), y + l + 12}, text);
    label->setFont(getFont());
    addChild(label);
    return box;
}

VerticalButton* DateView::rowLabel() const
{
    return dynamic_cast<VerticalButton*>(getChild(getChildCount() - 1));
}

CString DateView::getValueString() const
{
    // 255, and 65535 for the year, mean "not specified". Without a time, 5 March 2024 gives
    // "255|255|255|5|3|2024|1|0|0": second, minute, hour, day, month, year, then the flags for
    // date, time and season.
    unsigned day = 255, month = 255, year = 65535;
    bool dateValid = false;
    if (m_date) {
        if (m_date->hasValue()) {
            const ui::DateTime v = m_date->getValue();
            day = static_cast<unsigned>(v.day);
            month = static_cast<unsigned>(v.month);
            year = static_cast<unsigned>(v.year);
        }
        dateValid = m_date->hasValue();
    } else if (m_jalali) {
        const int mode = m_jalali->getDisplayMode();
        if (mode != kJalaliNoDate) {
            int y = -1, m = 255, d = 255;
            m_jalali->getDate(y, m, d);
            year = y < 0 ? 65535u : static_cast<unsigned>(y);
            month = static_cast<unsigned>(m);
            day = static_cast<unsigned>(d);
        }
        // In these two modes the date counts as valid when the picker gives a month and a day but
        // no year; in the other modes all three are needed.
        if (mode == kJalaliYearly || mode == 7)
            dateValid = year == 65535 && month != 255 && day != 255;
        else
            dateValid = year != 65535 && month != 255 && day != 255;
    }
    if (m_days) {
        // Position 0 keeps the day from the date control; position 2, for instance, replaces it
        // with 254.
        const unsigned wildcard[] = {day, 255, 254, 253};
        const int sel = m_days->getCurSel();
        if (sel >= 1 && sel <= 3)
            day = wildcard[sel];
    }
    // The wildcards are put in after dateValid was decided, so the 255 or 65535 they write does
    // not make the date invalid.
    if (m_everyMonth && m_everyMonth->getCheck() == 1)
        month = 255;
    if (m_everyYear && m_everyYear->getCheck() == 1)
        year = 65535;
    // Without a valid date the wildcards go too: the three fields are set back to "not specified",
    // whatever the list and the boxes show.
    if (!dateValid) {
        day = month = 255;
        year = 65535;
    }

    unsigned second = 255, minute = 255, hour = 255;
    bool timeValid = false;
    if (m_time) {
        if (m_time->hasValue()) {
            const ui::DateTime t = m_time->getValue();
            hour = static_cast<unsigned>(t.hour);
            minute = static_cast<unsigned>(t.minute);
            if (!m_withoutSeconds)
                second = static_cast<unsigned>(t.second);
        }
        // There are three cases. The plain field knows itself whether it holds a time. Beside the
        // Jalali picker a time is present by default. With InitInvalid it depends on what is
        // shown.
        if (!m_jalali) {
            timeValid = m_time->hasValue();
        } else if (!m_initInvalid) {
            timeValid = true;
        } else {
            // The field shows 00:00:00 while it holds no time or midnight.
            const bool shownZero = !m_timeValid || (hour == 0 && minute == 0 && (m_withoutSeconds || second == 0));
            // While m_timeValid is set, 00:05:00 counts as a time even without a date; 00:00:00
            // counts just when the picker shows a date.
            timeValid = m_jalali->getDisplayMode() != kJalaliNoDate || !shownZero;
        }
        if (!timeValid)
            hour = minute = second = 255;
    }
    const int season = m_season && m_season->getCheck() == 1 ? 1 : 0;
    // Six numbers of at most ten digits, eight bars and three one-digit flags make 71 characters,
    // so 96 hold the longest text.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%u|%u|%u|%u|%u|%04u|%i|%i|%i", second, minute, hour, day, month, year,
                  dateValid ? 1 : 0, timeValid ? 1 : 0, season);
    return buffer;
}

void DateView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    std::vector<CString> f = valueText::split(text);
    // A short or empty text is filled up with empty fields, so the indexes 0 to 8 below exist for
    // whatever text comes in.
    f.resize(9);
    auto byte = [&](int i) { return static_cast<unsigned>(stringToUInt8(f[static_cast<size_t>(i)]) & 0xFF); };
    unsigned second = byte(0), minute = byte(1), hour = byte(2), day = byte(3), month = byte(4);
    const unsigned year = static_cast<unsigned>(stringToUInt16(f[5]) & 0xFFFF);
    const unsigned dv = byte(6), tv = byte(7), season = byte(8);

    ApplyScope applying(*this);
    // The list and the boxes must be set before the date, because refreshDateFormat reads them to
    // build the format.
    if (m_days)
        m_days->setCurSel(day == 253 ? 3 : day == 254 ? 2 : day == 255 ? 1 : 0);
    if (m_everyMonth)
        m_everyMonth->setCheck(month == 255 ? 1 : 0);
    if (m_everyYear)
        m_everyYear->setCheck(year == 65535 ? 1 : 0);
    if (m_season)
        m_season->setCheck(season != 0 ? 1 : 0);
    m_dateValid = dv != 0;
    m_timeValid = tv != 0;

    if (m_jalali) {
        m_jalali->setDisplayMode(!m_dateValid ? kJalaliNoDate : year == 65535 ? kJalaliYearly : kJalaliFullDate);
        // The picker needs a real year: one above 1503, including the wildcard 65535, is replaced
        // by 1416.
        if (m_dateValid)
            m_jalali->setDate(year > 1503 ? 1416 : static_cast<int>(year), static_cast<int>(month),
                              static_cast<int>(day));
        else
            m_jalali->setDisplayMode(kJalaliNoDate);
        // This call has the last word on the mode: it goes by the EveryYear option and not by the
        // year in the text.
        refreshDateFormat();
    } else if (m_date) {
        const int y = year > 3000 ? localNow().year : static_cast<int>(year);
        const int m = month > 12 ? 1 : static_cast<int>(month);
        const int d = day > 31 ? 1 : static_cast<int>(day);
        const ui::DateTime shown{y, m, d, 0, 0, 0};
        if (m_dateValid && ui::DateField::isValid(shown)) {
            m_date->setHasValue(true);
            m_date->setValue(shown);
        } else {
            // An impossible date, such as 31 February, shows as none too.
            m_date->setHasValue(false);
        }
        refreshDateFormat();
    }
    if (m_time) {
        // Here a wholly unspecified time becomes a valid midnight, since this field has no "none"
        // state to show. Otherwise a part out of range, such as second 255, becomes 0 by itself.
        if (m_jalali && !m_initInvalid && second == 255 && minute == 255 && hour == 255) {
            m_timeValid = true;
            second = minute = hour = 0;
        } else if (second > 59) {
            second = 0;
        }
        if (minute > 59)
            minute = 0;
        if (hour > 23)
            hour = 0;
        if (m_timeValid) {
            const ui::DateTime now = m_time->getValue();
            const int s = m_withoutSeconds ? 0 : static_cast<int>(second);
            // The value is written just when it differs or the field is empty, so setting the same
            // time again leaves the field alone.
            if (!m_time->hasValue() || now.hour != static_cast<int>(hour) || now.minute != static_cast<int>(minute) ||
                now.second != s)
                m_time->setValue({1899, 12, 30, static_cast<int>(hour), static_cast<int>(minute), s});
            m_time->setHasValue(true);
        } else if (!m_jalali) {
            m_time->setHasValue(false);
        }
        m_time->setFormat(m_timeValid ? "HH:mm:ss" : kNoTimeFormat);
    }
}

void DateView::refreshDateFormat()
{
    if (!m_showDate)
        return;
    if (m_jalali) {
        m_jalali->setDisplayMode(!m_dateValid ? kJalaliNoDate : m_everyYearWanted ? kJalaliYearly : kJalaliFullDate);
        return;
    }
    if (!m_date)
        return;
    if (!m_dateValid) {
        m_date->setFormat(kNoDateFormat);
        return;
    }
    // With "every day" chosen and the year box checked the format becomes 'XX . 'MM' . XXXX', so
    // the month is the one part still shown from the value.
    const int sel = m_days ? m_days->getCurSel() : 0;
    std::vector<std::pair<std::string, bool>> pieces;
    switch (sel) {
    case 1:
        pieces.emplace_back("XX", true);
        break;
    case 2:
        pieces.emplace_back("last", true);
        break;
    case 3:
        pieces.emplace_back("2nd last", true);
        break;
    default:
        pieces.emplace_back("dd", false);
        break;
    }
    pieces.emplace_back(" . ", true);
    if (m_everyMonth && m_everyMonth->getCheck() == 1)
        pieces.emplace_back("XX", true);
    else
        pieces.emplace_back("MM", false);
    pieces.emplace_back(" . ", true);
    if (m_everyYear && m_everyYear->getCheck() == 1)
        pieces.emplace_back("XXXX", true);
    else
        pieces.emplace_back("yyyy", false);
    m_date->setFormat(joinFormat(pieces));
}

void DateView::dateChanged()
{
    // The two differ when the user has just switched the date on or off. Switching it on starts
    // with today's date; a change from one date to another leaves the flag as it is.
    if (m_date && m_date->hasValue() != m_dateValid) {
        m_dateValid = !m_dateValid;
        if (m_dateValid) {
            ApplyScope applying(*this);
            m_date->setValue(localNow());
        }
    }
    refreshDateFormat();
    postValueChanged();
}

void DateView::timeChanged()
{
    // Left out beside the Jalali picker, where the field's own "none" state is not used.
    if (m_time && !m_jalali && m_time->hasValue() != m_timeValid) {
        m_timeValid = !m_timeValid;
        if (m_timeValid) {
            ApplyScope applying(*this);
            ui::DateTime now = localNow();
            // 30 December 1899 is day zero of OLE dates, so the value carries a time of day and no
            // date.
            now.year = 1899;
            now.month = 12;
            now.day = 30;
            m_time->setValue(now);
        }
        m_time->setFormat(m_timeValid ? "HH:mm:ss" : kNoTimeFormat);
    }
    postValueChanged();
}

void DateView::reset()
{
    // The scope lasts for the whole method, so changes made here are not taken for user input;
    // onNotify posts a single change afterwards. The season box keeps its state.
    ApplyScope applying(*this);
    if (m_showDate && m_date)
        m_date->setFormat(kNoDateFormat);
    if (m_time)
        m_time->setValue({1899, 12, 30, 0, 0, 0});
    if (m_days)
        m_days->setCurSel(0);
    if (m_everyMonth)
        m_everyMonth->setCheck(0);
    if (m_everyYear)
        m_everyYear->setCheck(0);
}

bool DateView::onNotify(const ui::Notification& n)
{
    if (!n.source || n.source->getParent() != this)
        return HorizView::onNotify(n);
    // Changes the view makes itself under an ApplyScope end here as handled. Without this, setting
    // a value would post it as a user's edit.
    if (isApplying())
        return true;
    switch (n.id) {
    case kDayListId:
        if (n.code != ui::CBN_SELCHANGE)
            break;
        refreshDateFormat();
        postValueChanged();
        return true;
    case kEveryMonthId:
    case kEveryYearId:
    case kSeasonId:
    case kResetId:
        if (n.code != ui::BN_CLICKED)
            break;
        // Reset chooses its own date format, so refreshDateFormat is not run after it, and the
        // season box has no part in the format.
        if (n.id == kResetId)
            reset();
        else if (n.id != kSeasonId)
            refreshDateFormat();
        postValueChanged();
        return true;
    case kTimeId:
        if (n.code != ui::DTN_DATETIMECHANGE)
            break;
        timeChanged();
        return true;
    case kDateId:
        if (n.code != ui::DTN_DATETIMECHANGE)
            break;
        dateChanged();
        return true;
    default:
        break;
    }
    return HorizView::onNotify(n);
}
