/*
 * Builds the controls that choose how much of a load profile is read, and translates between them
 * and a text whose fields are separated by '|'. setValueString spreads the fields over radio
 * buttons, day count and pickers, and getValueString gathers them again. User input arrives in
 * onNotify, which marks the matching choice and lets refreshSelection adapt the pickers before the
 * parent is told. Gregorian and Jalali date pickers are separate members, and only the set for the
 * model's calendar is created. While m_quiet is above zero the view is setting its own controls,
 * so their notifications must not act as choices.
 */
#include "views/profiles/LoadProfileView.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/Conversion.h"
#include "base/Hint.h"
#include "base/JalaliCalendar.h"
#include "base/ResourceMgmt.h"
#include "meterinterfacecat/morivacat/DateTimeParts.h"
#include "ui/Text.h"
#include "viewmodelcat/profiles/ProfileModel.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

// One clock shared by all instances; null means the system time.
LoadProfileView::NowFunction s_now = nullptr;

COleDateTime nowTime()
{
    return s_now ? s_now() : currentOleDateTime();
}

CString loadText(unsigned id, const char* fallback)
{
    CString text;
    // A failed load and a loaded but empty text both end in the fallback.
    if (!ResourceMgmt::loadString(text, id) || text.IsEmpty())
        text = fallback;
    return text;
}

// The time comes first, smallest unit leading: one second past midnight on 5 March 2024 with both
// flags set gives "1:0:0:5:3:2024:1:1". parseColon relies on this order.
CString colonText(int second, int minute, int hour, int day, int month, int year, int dateValid, int timeValid)
{
    CString text;
    text.Format("%d:%d:%d:%d:%d:%d:%d:%d", second, minute, hour, day, month, year, dateValid, timeValid);
    return text;
}

// The eight numbers of a colon date-time text; missing ones are -1.
struct ColonFields {
    int v[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int second() const { return v[0]; }
    int minute() const { return v[1]; }
    int hour() const { return v[2]; }
    int day() const { return v[3]; }
    int month() const { return v[4]; }
    int year() const { return v[5]; }
    // Judged by the numbers alone; the date flag in v[6] is not consulted. A missing year is -1
    // and an unticked picker writes 0, so both fail the lower limit of 1601, which matches
    // kEarliest.
    bool hasDate() const { return year() >= 1601 && ui::DateField::isValid({year(), month(), day(), 0, 0, 0}); }
    bool hasTime() const { return hour() >= 0 && hour() < 24 && minute() >= 0 && minute() < 60 && second() >= 0 && second() < 60; }
};

ColonFields parseColon(const CString& text)
{
    ColonFields f;
    const std::vector<CString> parts = splitSkippingEmpty(text, ':');
    // Parts beyond the eighth are ignored, and a short text leaves the remaining numbers at -1,
    // which hasDate and hasTime then reject.
    for (size_t i = 0; i < parts.size() && i < 8; ++i)
        f.v[i] = stringToLong(parts[i]);
    return f;
}

// The check boxes decide the two flags. An unticked date writes zeros and flag 0, so with a ticked
// time of 08:30:00 the result is "0:30:8:0:0:0:0:1". Without a time field the time counts as valid
// and is midnight, or one second past it for startOfDay.
CString fieldDateText(const ui::DateField& date, const ui::DateField* time, bool startOfDay)
{
    const bool hasDate = date.hasValue();
    const ui::DateTime d = date.getValue();
    int s = startOfDay ? 1 : 0;
    int m = 0;
    int h = 0;
    int timeValid = 1;
    if (time) {
        if (time->hasValue()) {
            const ui::DateTime t = time->getValue();
            s = t.second, m = t.minute, h = t.hour;
        } else {
            // Takes back the second that startOfDay may have set; minute and hour still hold 0
            // here.
            s = 0;
            timeValid = 0;
        }
    }
    return colonText(s, m, h, hasDate ? d.day : 0, hasDate ? d.month : 0, hasDate ? d.year : 0, hasDate ? 1 : 0,
                     timeValid);
}

// Gives the pickers the text's date and time; true when it holds no date.
bool applyFieldText(const CString& text, ui::DateField& date, ui::DateField* time)
{
    const ColonFields f = parseColon(text);
    // Nothing is touched in this case, so the pickers keep what they had and the caller learns
    // from true that the text and the view differ.
    if (!f.hasDate())
        return true;
    date.setValue({f.year(), f.month(), f.day(), 0, 0, 0});
    date.setHasValue(true);
    // A text with a date but no valid time still succeeds; the time field then keeps its value and
    // its check mark.
    if (time && f.hasTime()) {
        time->setValue({f.year(), f.month(), f.day(), f.hour(), f.minute(), f.second()});
        time->setHasValue(true);
    }
    return false;
}

JalaliCalendar jalaliOf(const COleDateTime& when)
{
    JalaliCalendar j;
    j.setFromOleDate(when.m_dt, COleDateTime::valid);
    return j;
}

COleDateTime oleOfJalali(int year, int month, int day)
{
    return JalaliCalendar(year, month, day, 0, 0, 0, -1).toOleDateTime();
}

bool jalaliShowsDate(const CCalendarPicker& picker)
{
    // Format 6 is what refreshJalali gives a picker that is not in use, and applyJalaliDate one
    // whose text carries date flag 0. Any other format counts as showing a date.
    return picker.getFormat() != 6;
}

// Yields only the day, month and year part; the caller adds time and flags around it. A picker
// without a reported date gives "255:255:65535", and the caller then writes 0 as the date flag.
CString jalaliDateText(const CCalendarPicker& picker, bool& reported)
{
    int y = -1;
    int m = 255;
    int d = 255;
    picker.getDate(y, m, d);
    reported = jalaliShowsDate(picker) && y > 0;
    CString text;
    text.Format("%d:%d:%d", reported ? d : 255, reported ? m : 255, reported ? y : 65535);
    return text;
}

CString timeText(const ui::DateField& time)
{
    const ui::DateTime t = time.getValue();
    CString text;
    text.Format("%d:%d:%d", t.second, t.minute, t.hour);
    return text;
}

// True when the picker was changed.
bool applyJalaliDate(CCalendarPicker& picker, const CString& text)
{
    if (!jalaliShowsDate(picker))
        return false;
    const ColonFields f = parseColon(text);
    int y = -1;
    int m = 255;
    int d = 255;
    picker.getDate(y, m, d);
    bool changed = false;
    // The picker is set only when the text differs from it, so applying the same value again
    // reports no change.
    if (f.year() != y || f.month() != m || f.day() != d)
        changed = picker.setDate(f.year(), f.month(), f.day());
    // Must follow setDate: once the format is 6, the check at the top makes further texts pass
    // this picker by until refreshJalali gives it format 4 again.
    if (f.v[6] == 0)
        picker.setFormat(6);
    return changed;
}

bool applyJalaliTime(ui::DateField& time, const CString& text)
{
    const ColonFields f = parseColon(text);
    const ui::DateTime t = time.getValue();
    if (f.second() == t.second && f.minute() == t.minute && f.hour() == t.hour)
        return false;
    // Only a complete, valid time is taken over, and the date inside the field is kept. The result
    // is true for every difference, even when the field could not follow the text.
    if (f.hasTime())
        time.setValue({t.year, t.month, t.day, f.hour(), f.minute(), f.second()});
    return true;
}

ui::DateTime fieldOf(const COleDateTime& t)
{
    return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
}

const ui::DateTime kEarliest{1601, 1, 1, 0, 0, 0};
const ui::DateTime kLatest{9999, 12, 31, 23, 59, 59};

// Reduced for the change test: the fields and the header row only.
CString withoutDataRows(const CString& value)
{
    // With a value of the form "fields#header;row1;row2" the result is "fields#header". A value
    // that does not split into exactly two pieces at '#' is compared whole.
    const std::vector<CString> pieces = splitSkippingEmpty(value, '#');
    if (pieces.size() != 2)
        return value;
    const std::vector<CString> rows = splitSkippingEmpty(pieces[1], ';');
    return pieces[0] + "#" + (rows.empty() ? CString() : rows[0]);
}

// Block size, from, until and selection.
CString selectionHead(const CString& value)
{
    // Empty fields must be kept, or later ones would move up a place. "0|a|b|2|x" gives
    // "0|a|b|2|", so differences from the fifth field on do not count.
    const std::vector<CString> f = splitKeepingEmpty(value, '|');
    CString head;
    for (size_t i = 0; i < 4 && i < f.size(); ++i)
        head += f[i] + "|";
    return head;
}

} // namespace

// The day count: keypad digits count as digits whatever the toolkit calls
// them; every key tells the view, which tells its parent.
class LoadProfileView::DaysEdit : public CMWParsedEdit {
public:
    explicit DaysEdit(LoadProfileView& view) : m_view(view) {}
    bool onKey(const ui::KeyEvent& e) override
    {
        // Releases go straight to the base class, so one key stroke tells the parent once.
        if (e.release)
            return CMWParsedEdit::onKey(e);
        bool handled = false;
        // Codes 96 to 105 are the keypad digits; subtracting 48 gives the character code of the
        // digit, as 97 becomes 49, which is '1'. A key event that already brings text takes the
        // normal path.
        if (e.key >= 96 && e.key <= 105 && e.text.empty()) {
            ui::KeyEvent digit = e;
            digit.key = e.key - 48;
            digit.text = std::string(1, static_cast<char>(digit.key));
            // If the base class does not handle the digit, it is inserted here, but never into a
            // read-only field. The key counts as handled either way.
            if (!CMWParsedEdit::onKey(digit) && !isReadOnly())
                replaceSel(digit.text);
            handled = true;
        } else {
            // Keys that move the focus, close a dialog or only modify other keys do not edit the
            // count, so they return without telling the parent.
            if (e.key == ui::VK_TAB || e.key == ui::VK_RETURN || e.key == ui::VK_ESCAPE || e.key == ui::VK_SHIFT ||
                e.key == ui::VK_CONTROL || e.key == ui::VK_MENU)
                return CMWParsedEdit::onKey(e);
            handled = CMWParsedEdit::onKey(e);
        }
        m_view.notifyParent();
        return handled;
    }

private:
    LoadProfileView& m_view;
};

void LoadProfileView::setNowForTesting(NowFunction now)
{
    s_now = now;
}

LoadProfileView::LoadProfileView(NodeModel* boundModel, ui::Window* parent)
{
    // Another kind of model leaves m_profile null. The view then works in the Gregorian calendar
    // without a block size, and modelValue falls back to the base class.
    m_profile = dynamic_cast<ProfileModel*>(boundModel);
    setModel(boundModel);
    m_gregorian = m_profile ? m_profile->isGregorian(false) : true;
    const CString caption = boundModel ? boundModel->helpText() + boundModel->title() + boundModel->expandLinkText()
                                       : CString();
    // Leaving here keeps the control pointers null and m_constructed false, which is why selected,
    // select and daysText test their pointers.
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    // The pickers report their first texts while they are made.
    ++m_quiet;
    if (!getHeaderFont())
        setHeaderFont(profileHeaderFont());
    const ui::Font font = getFont();
    const int y = getMarginY();
    const int line = getLineHeight();
    const ui::Style radioStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    const ui::Style labelStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_LEFT;
    // The order of the addChild calls matters: counted from the first radio button as 0, the until
    // time field is 12. setValueString and applyDeviceRules address children 1 to 12 by index, so
    // a control inserted among them shifts those loops.
    auto radioAt = [&](int index, int top, int right, const CString& text, ui::Style extra) {
        auto* b = new ui::Button;
        b->create(this, kRadioId, ui::Rect{15, top, right, top + line}, radioStyle | extra, ui::toUtf8(text));
        b->setFont(font);
        addChild(b);
        m_radio[static_cast<size_t>(index)] = b;
    };
    auto label = [&](int id, const ui::Rect& r, const CString& text) {
        auto* s = new ui::Static;
        s->create(this, id, r, labelStyle, ui::toUtf8(text));
        s->setFont(font);
        addChild(s);
    };
    auto gregorianPicker = [&](int id, const ui::Rect& r, bool timeOnly, bool showNone) {
        auto* f = new ui::DateField;
        f->create(this, id, r, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP);
        f->setFormat(timeOnly ? "HH:mm:ss" : "dd.MM.yyyy");
        f->setShowNone(showNone);
        f->setFont(font);
        addChild(f);
        return f;
    };
    auto jalaliPicker = [&](int id, const ui::Rect& r) {
        auto* p = new CCalendarPicker(CCalendarPicker::Jalali, 4);
        p->Create(ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, r, this, id);
        p->setFont(font);
        addChild(p);
        return p;
    };
    const CString from = loadText(27710, "Read profile from");

    // WS_GROUP starts the group at this button; the other three radio buttons carry no such style
    // and so belong to it.
    radioAt(0, y, 195, loadText(27707, "Read complete profile"), ui::WS_GROUP);
    radioAt(1, y + 25, 95, loadText(27708, "Read last"), 0);
    m_days = new DaysEdit(*this);
    m_days->create(this, kDaysId, ui::Rect{144, y + 25, 175, y + 25 + line + 2},
                   ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL);
    m_days->setInputMode(21);
    // A number pasted longer than the range's digits is refused when the
    // field is left, never cut to them.
    m_days->setLimitText(0);
    m_days->setFont(font);
    if (boundModel && boundModel->isReadOnly(false, -1, -1, true))
        m_days->setReadOnly(true);
    addChild(m_days);
    label(5, ui::Rect{180, y + 25, 230, y + 25 + line - 3}, loadText(27709, "days"));
    radioAt(2, y + 50, 140, from, 0);
    const ui::Rect single{145, y + 50, 245, y + 50 + line};
    if (m_gregorian)
        m_singleDate = gregorianPicker(kSinglePickerId, single, false, true);
    else
        m_jSingle = jalaliPicker(kSinglePickerId, single);
    label(3, ui::Rect{255, y + 50, 325, y + 50 + line - 3}, loadText(27711, "until today"));
    radioAt(3, y + 75, 140, from, 0);
    const ui::Rect fromRect{145, y + 75, 245, y + 75 + line};
    if (m_gregorian)
        m_fromDate = gregorianPicker(kRangeDateId, fromRect, false, true);
    else
        m_jFrom = jalaliPicker(kRangeDateId, fromRect);
    m_fromTime = gregorianPicker(kRangeTimeId, ui::Rect{250, y + 75, 350, y + 75 + line}, true, m_gregorian);
    label(6, ui::Rect{360, y + 75, 390, y + 75 + line - 3}, loadText(27712, "To"));
    const ui::Rect untilRect{390, y + 75, 490, y + 75 + line};
    if (m_gregorian)
        m_untilDate = gregorianPicker(kRangeDateId, untilRect, false, true);
    else
        m_jUntil = jalaliPicker(kRangeDateId, untilRect);
    m_untilTime = gregorianPicker(kRangeTimeId, ui::Rect{495, y + 75, 595, y + 75 + line}, true, m_gregorian);

    const COleDateTime now = nowTime();
    if (!m_gregorian) {
        // The starting limits: the single and until dates may not pass the present, while the from
        // date may run to the end of 1477. onPickerKillFocus later ties from and until to each
        // other.
        const COleDateTime first = oleOfJalali(1379, 1, 1);
        const COleDateTime last = oleOfJalali(1477, 12, 29);
        m_jSingle->setRange(&first, &now);
        m_jFrom->setRange(&first, &last);
        m_jUntil->setRange(&first, &now);
    }

    m_block = m_profile && m_profile->getStrategy() && m_profile->getStrategy()->isBlockVariant();
    if (m_block) {
        label(7, ui::Rect{35, y + 112, 105, y + line + 109}, loadText(27720, "IEC Block Size"));
        m_blockEdit = new ui::Edit;
        m_blockEdit->create(this, kBlockEditId, ui::Rect{145, y + 110, 315, y + line + 113},
                            ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL);
        m_blockEdit->setFont(font);
        addChild(m_blockEdit);
    }

    const int w = getViewWidth();
    createGrid(ui::Rect{15, y + 150, w - getGap(), 565 - getRowHeight()}, this, kGridId);
    createExportRow(ui::Rect{w - 100, 670 - getRowHeight(), w - getGap(), 700 - getRowHeight()});

    // The stored values start at now.
    const ui::DateTime today = fieldOf(now);
    m_stored.fill(today);
    {
        // Gregorian pickers start ticked so that they hold a value; refreshGregorian moves it to
        // m_stored and unticks those the current choice does not use.
        if (m_gregorian) {
            for (ui::DateField* f : {m_fromDate, m_singleDate, m_untilDate, m_fromTime, m_untilTime}) {
                f->setValue(today);
                f->setHasValue(true);
            }
        } else {
            const JalaliCalendar j = jalaliOf(now);
            for (CCalendarPicker* p : {m_jSingle, m_jFrom, m_jUntil})
                p->setDate(j.getYear(), j.getMonth(), j.getDay());
            m_fromTime->setValue(today);
            m_untilTime->setValue(today);
        }
    }
    // Counted back from the end, so the index fits whether or not the two block size controls were
    // added.
    growIndex = static_cast<std::int8_t>(getChildCount() - 3);
    framed = true;
    resize({w, 700});
    --m_quiet;
    // Set last, because onPickerKillFocus must not compute ranges from pickers that are still
    // being built.
    m_constructed = true;
}

LoadProfileView::~LoadProfileView() = default;

// --- the selection

int LoadProfileView::selected() const
{
    // With no button checked the result is -1, which getValueString writes like the complete
    // profile.
    for (int i = 0; i < 4; ++i)
        if (m_radio[static_cast<size_t>(i)] && m_radio[static_cast<size_t>(i)]->getCheck() == ui::BST_CHECKED)
            return i;
    return -1;
}

// Changes the marks only. A caller that wants pickers and day count to follow must call
// refreshSelection afterwards, as selectRange and selectFromDate do.
void LoadProfileView::select(int index)
{
    for (int i = 0; i < 4; ++i)
        if (m_radio[static_cast<size_t>(i)])
            m_radio[static_cast<size_t>(i)]->setCheck(i == index ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

CString LoadProfileView::defaultFrom() const
{
    const COleDateTime now = nowTime();
    const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    int n = static_cast<std::int16_t>(stringToInt16(daysText()));
    // Any count below 1 is treated as one day, meaning today alone.
    if (n < 1)
        n = 1;
    if (m_gregorian) {
        // Today is one of the n days. On 10 March with n = 3 this gives 10 + 1 - 3 = 8 March, so
        // the 8th, 9th and 10th are covered, starting one second after midnight.
        const COleDateTime from = today + COleDateTimeSpan(1.0) - COleDateTimeSpan(static_cast<double>(n));
        return colonText(1, 0, 0, from.GetDay(), from.GetMonth(), from.GetYear(), 1, 1);
    }
    // The last n days end today, as in the Gregorian calendar.
    JalaliCalendar j = jalaliOf(today);
    j.addDays(-(n - 1));
    return colonText(1, 0, 0, j.getDay(), j.getMonth(), j.getYear(), 1, 1);
}

// The end is the coming midnight, so that the whole of today is included: on 10 March the text
// names 0:0:0 of the 11th. Adding a day span rather than raising the day number carries over month
// and year ends.
CString LoadProfileView::defaultUntil() const
{
    const COleDateTime now = nowTime();
    const COleDateTime tomorrow = COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0) +
                                  COleDateTimeSpan(1.0);
    if (m_gregorian)
        return colonText(0, 0, 0, tomorrow.GetDay(), tomorrow.GetMonth(), tomorrow.GetYear(), 1, 1);
    const JalaliCalendar j = jalaliOf(tomorrow);
    return colonText(0, 0, 0, j.getDay(), j.getMonth(), j.getYear(), 1, 1);
}

CString LoadProfileView::getValueString() const
{
    // A side effect in a const getter: from here on modelValue asks the profile for
    // getValueText(false) until the flag is set again. isModified saves and restores the flag
    // around its call for this reason.
    m_rows = false;
    // "0" stands for no block size, whether the edit is empty or absent; setValueString leaves the
    // edit alone when it meets it.
    CString block = "0";
    if (m_block && m_blockEdit && !m_blockEdit->getText().empty())
        block = ui::toCp1252(m_blockEdit->getText());
    CString selection = "1";
    CString from = defaultFrom();
    CString until = defaultUntil();
    // The selection text is the button index plus one. The complete profile and the last days keep
    // the default from and until; the choice from a date replaces only from, so its until remains
    // the coming midnight.
    switch (selected()) {
    case 1:
        selection = "2";
        break;
    case 2:
        selection = "3";
        if (m_gregorian) {
            from = fieldDateText(*m_singleDate, nullptr, true);
        } else {
            bool reported = false;
            const CString date = jalaliDateText(*m_jSingle, reported);
            from = "1:0:0:" + date + (reported ? ":1" : ":0") + ":1";
        }
        break;
    case 3:
        selection = "4";
        if (m_gregorian) {
            from = fieldDateText(*m_fromDate, m_fromTime, false);
            until = fieldDateText(*m_untilDate, m_untilTime, false);
        } else {
            bool reported = false;
            CString date = jalaliDateText(*m_jFrom, reported);
            // The final flag is fixed at 1 because the time fields of the Jalali mode have no
            // check box and thus hold a time at any moment.
            from = timeText(*m_fromTime) + ":" + date + (reported ? ":1" : ":0") + ":1";
            date = jalaliDateText(*m_jUntil, reported);
            until = timeText(*m_untilTime) + ":" + date + (reported ? ":1" : ":0") + ":1";
        }
        break;
    default:
        break;
    }
    // The base class text begins at the fifth field, the one setValueString hands to
    // setActiveFlags. Changing the number of fields before it means changing both methods and
    // selectionHead.
    return block + "|" + from + "|" + until + "|" + selection + "|" + ProfileView::getValueString();
}

void LoadProfileView::daysFromDifference(int difference)
{
    const int shown = static_cast<std::int16_t>(stringToInt16(ui::toCp1252(m_days->getText())));
    // A difference of 0 is today, shown as 1 day. With 3 shown, a difference of 2 leaves the field
    // alone, while 6 writes "7".
    if (difference != shown - 1) {
        CString text;
        text.Format("%d", difference + 1);
        // The new count is recorded as taken before it is shown, so daysText finds both equal and
        // does not judge the view's own number as typed input.
        m_daysField.setTaken(text);
        m_days->setText(ui::toUtf8(text));
    }
}

CString LoadProfileView::daysText() const
{
    const CString typed = m_days ? ui::toCp1252(m_days->getText()) : CString();
    // A text equal to the one taken last is returned without a range check. Only differing text is
    // read as a number, and 1000, being above kMaxDays, gives the days taken last.
    if (typed == m_daysField.getTaken())
        return typed;
    const std::optional<std::int64_t> days = numberEntry::read(typed, m_daysField.getRange());
    return days ? int64ToString(*days) : m_daysField.getTaken();
}

bool LoadProfileView::applyGregorian(const CString& from, const CString& until)
{
    const ColonFields f = parseColon(from);
    // Without a from date neither the day count nor a picker is changed, and true makes
    // setValueString consider writing the view's own value to the model.
    if (!f.hasDate())
        return true;
    const COleDateTime date(f.year(), f.month(), f.day(), f.hasTime() ? f.hour() : 0, f.hasTime() ? f.minute() : 0,
                            f.hasTime() ? f.second() : 0);
    double days = (nowTime() - date).GetTotalDays();
    // Half a second, as a fraction of a day, is added away from zero before the fraction is cut
    // off, so a rounding error just below a whole day does not lose that day. From 8 March
    // 00:00:01 to 10 March 14:00 is about 2.58, cut to 2 and shown as 3 days.
    days += days < 0 ? -5.787037037037037e-6 : 5.787037037037037e-6;
    daysFromDifference(static_cast<std::int16_t>(static_cast<int>(days)));
    // The from text is known to hold a date, so the first two calls return false and both pickers
    // are set. The result therefore depends on whether the until text holds a date.
    return applyFieldText(from, *m_singleDate, nullptr) || applyFieldText(from, *m_fromDate, m_fromTime) ||
           applyFieldText(until, *m_untilDate, m_untilTime);
}

bool LoadProfileView::applyJalali(const CString& from, const CString& until)
{
    const ColonFields f = parseColon(from);
    const JalaliCalendar today = jalaliOf(nowTime());
    const JalaliCalendar start(f.year(), f.month(), f.day(), 0, 0, 0, -1);
    // A year outside the calendar's limits leaves the day count alone. The distance is taken
    // without its sign, so a start two days ago and one two days ahead both show 3.
    if (f.year() >= JalaliCalendar::kFirstYear && f.year() <= JalaliCalendar::kLastYear)
        daysFromDifference(static_cast<int>(std::llabs(today.dayNumber() - start.dayNumber())));
    bool changed = applyJalaliDate(*m_jSingle, from);
    // The call stands left of the || so that it runs even after an earlier picker has changed; the
    // other way round it would be skipped.
    changed = applyJalaliDate(*m_jFrom, from) || changed;
    changed = applyJalaliTime(*m_fromTime, from) || changed;
    changed = applyJalaliDate(*m_jUntil, until) || changed;
    changed = applyJalaliTime(*m_untilTime, until) || changed;
    m_jUntil->refreshJalaliText();
    return changed;
}

void LoadProfileView::setValueString(const CString& value)
{
    GroupView::setValueString(value);
    const std::vector<CString> pieces = splitSkippingEmpty(value, '#');
    const std::vector<CString> head = splitKeepingEmpty(pieces.empty() ? CString() : pieces.front(), '|');
    // Missing fields read as empty, so a short or empty value is applied without a length check at
    // each use.
    auto field = [&head](size_t i) { return i < head.size() ? head[i] : CString(); };
    bool writeBack = false;
    {
        ++m_quiet;
        const ApplyScope applying(*this);
        if (m_block && m_blockEdit && !field(0).IsEmpty() && field(0) != "0")
            m_blockEdit->setText(ui::toUtf8(field(0)));
        const CString selection = field(3);
        // Any selection other than "2", "3" or "4", an empty one included, means the complete
        // profile.
        const int index = selection == "2" ? 1 : selection == "3" ? 2 : selection == "4" ? 3 : 0;
        select(index);
        writeBack = m_gregorian ? applyGregorian(field(1), field(2)) : applyJalali(field(1), field(2));
        // Must come after the choice and the pickers are set: it reads the checked button, and in
        // the Gregorian mode it saves the new picker values before it unticks the unused ones.
        refreshSelection(false);
        setActiveFlags(field(4));
        --m_quiet;
    }
    const std::weak_ptr<bool> alive = m_alive;
    ProfileView::setValueString(value);
    // The base call can lead to the destruction of this view. The weak pointer, copied beforehand,
    // tells so, and then no member may be touched.
    if (alive.expired())
        return;
    m_rows = true;
    if (m_profile && hasWindow()) {
        // An 'I' anywhere in the firmware version text restricts the view to the complete profile:
        // the controls after the first button are hidden. Otherwise the same loop shows them
        // again.
        const bool onlyComplete = m_profile->getFirmwareVersionText().Find('I') >= 0;
        for (int i = 1; i <= 12 && i < getChildCount(); ++i)
            getChild(i)->show(!onlyComplete);
        if (onlyComplete)
            select(0);
    }
    // Only when the model would learn something: a model that cannot keep
    // a field as the view writes it must not be written again and again.
    if (writeBack && getModel()) {
        const CString own = getValueString();
        if (selectionHead(own) != selectionHead(value))
            getModel()->setValueString(own);
    }
}

void LoadProfileView::refreshSelection(bool notify)
{
    // Pickers and focus change below. Without this guard, setting the focus to the day count would
    // report EN_SETFOCUS, and onNotify would call this method again.
    ++m_quiet;
    const int which = selected();
    m_rangeActive = which == 3;
    m_fromDateActive = which == 2;
    if (m_gregorian)
        refreshGregorian(m_rangeActive, m_fromDateActive);
    else
        refreshJalali(m_rangeActive, m_fromDateActive);
    if (which == 1) {
        m_days->setReadOnly(false);
        m_days->setFocus();
    } else {
        m_days->setReadOnly(true);
    }
    // Lowered before the parent is told, so that notifications following from that call are
    // handled normally.
    --m_quiet;
    if (notify)
        notifyParent();
}

void LoadProfileView::refreshGregorian(bool range, bool fromDateActive)
{
    ui::DateField* const pickers[4] = {m_fromDate, m_untilDate, m_fromTime, m_untilTime};
    // Slot 1 is left out here; it belongs to the single date, which follows a different choice and
    // is handled at the end.
    const int slots[4] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        ui::DateField& p = *pickers[i];
        ui::DateTime& stored = m_stored[static_cast<size_t>(slots[i])];
        // When the range is chosen, an unticked picker gets its saved value back. In all other
        // cases a ticked picker is saved first and, outside the range choice, then unticked: an
        // until date of 15 March survives a change to another choice and back.
        if (range && !p.hasValue()) {
            p.setValue(stored);
            p.setHasValue(true);
        } else {
            if (p.hasValue())
                stored = p.getValue();
            if (!range)
                p.setHasValue(false);
        }
    }
    if (range) {
        ui::DateTime latest = m_stored[2];
        // Both limits are widened to whole days, so from and until may lie on the same day
        // whatever times the stored values carry.
        latest.hour = 23, latest.minute = 59, latest.second = 59;
        ui::DateTime earliest = m_stored[0];
        earliest.hour = earliest.minute = earliest.second = 0;
        m_fromDate->setRange(kEarliest, latest);
        m_untilDate->setRange(earliest, kLatest);
    } else {
        m_fromDate->setRange(kEarliest, fieldOf(nowTime()));
    }
    ui::DateTime& single = m_stored[1];
    // The same save and restore as above, tied to the choice from a date instead of the range.
    if (fromDateActive && !m_singleDate->hasValue()) {
        m_singleDate->setValue(single);
        m_singleDate->setHasValue(true);
    } else {
        if (m_singleDate->hasValue())
            single = m_singleDate->getValue();
        if (!fromDateActive)
            m_singleDate->setHasValue(false);
    }
    if (fromDateActive)
        m_singleDate->setRange(kEarliest, fieldOf(nowTime()));
}

void LoadProfileView::refreshJalali(bool range, bool fromDateActive)
{
    // The date is a mere filler: timeText reads only hour, minute and second from these fields.
    const ui::DateTime midnight{1990, 1, 1, 0, 0, 0};
    // Unlike the Gregorian pickers, nothing is saved here: the time fields go back to midnight
    // when the range is left.
    if (!range) {
        m_jFrom->setFormat(6);
        m_jFrom->enable(false);
        m_jUntil->setFormat(6);
        m_jUntil->enable(false);
        m_fromTime->setValue(midnight);
        m_fromTime->enable(false);
        m_untilTime->setValue(midnight);
        m_untilTime->enable(false);
    } else {
        m_jFrom->enable(true);
        if (m_jFrom->getFormat() == 6)
            m_jFrom->setFormat(4);
        m_jUntil->enable(true);
        m_jUntil->setFormat(4);
        int y = -1;
        int m = 255;
        int d = 255;
        m_jFrom->getDate(y, m, d);
        JalaliCalendar next(y, m, d, 0, 0, 0, -1);
        if (next.nextDay())
            m_jUntil->setDate(next.getYear(), next.getMonth(), next.getDay());
        m_fromTime->enable(true);
        m_fromTime->setValue({1990, 1, 1, 0, 0, 1});
        m_untilTime->enable(true);
        m_untilTime->setValue(midnight);
    }
    if (!fromDateActive) {
        m_jSingle->setFormat(6);
        m_jSingle->enable(false);
    } else {
        m_jSingle->enable(true);
        if (m_jSingle->getFormat() == 6)
            m_jSingle->setFormat(4);
    }
}

void LoadProfileView::selectRange()
{
    select(3);
    refreshSelection(true);
}

void LoadProfileView::selectFromDate()
{
    select(2);
    refreshSelection(true);
}

void LoadProfileView::onFromDateChanged()
{
    const bool shows = m_gregorian ? m_singleDate->hasValue() : jalaliShowsDate(*m_jSingle);
    // A change of the date shown counts as the picker's close-up, which
    // this toolkit does not report.
    if (m_fromDateActive || shows)
        selectFromDate();
}

void LoadProfileView::onRangeDateChanged()
{
    // In the Jalali mode any reported change of a range date selects the range, whatever the
    // picker's format.
    const bool shows = m_gregorian ? m_fromDate->hasValue() || m_untilDate->hasValue() : true;
    if (m_rangeActive || shows)
        selectRange();
}

void LoadProfileView::onPickerKillFocus()
{
    if (m_gregorian || !m_constructed)
        return;
    const COleDateTime first = oleOfJalali(1379, 1, 1);
    // Both dates are read before either range is set, so that setting one range cannot alter the
    // value used for the other. Afterwards from may not pass until, and until lies between from
    // and now.
    const COleDateTime until = m_jUntil->getTime();
    const COleDateTime from = m_jFrom->getTime();
    const COleDateTime now = nowTime();
    m_jFrom->setRange(&first, &until);
    m_jUntil->setRange(&from, &now);
}

bool LoadProfileView::onNotify(const ui::Notification& n)
{
    // While the view sets controls itself, messages from its own choice controls are reported as
    // handled without effect; all others still reach the base class.
    if (m_quiet > 0 || isApplying())
        return n.id == kRadioId || n.id == kDaysId || n.id == kSinglePickerId || n.id == kRangeDateId ||
               n.id == kRangeTimeId || ProfileView::onNotify(n);
    if (n.id == kRadioId && n.code == ui::BN_CLICKED) {
        refreshSelection(true);
        return true;
    }
    // Entering the day field is enough to choose the last days; the button need not be clicked
    // first.
    if (n.id == kDaysId && n.source == m_days && n.code == ui::EN_SETFOCUS) {
        select(1);
        refreshSelection(true);
        return true;
    }
    // This case and the next do not return, so the base class sees the notification too. Typing
    // only removes the note; the number is judged when the focus leaves.
    if (n.id == kDaysId && n.source == m_days && n.code == ui::EN_CHANGE)
        m_daysField.hideNote();
    if (n.id == kDaysId && n.source == m_days && n.code == ui::EN_KILLFOCUS)
        m_daysField.take(*m_days);
    if (n.code == ui::DTN_DATETIMECHANGE) {
        if (n.id == kRangeTimeId)
            selectRange();
        else if (n.id == kRangeDateId)
            onRangeDateChanged();
        else if (n.id == kSinglePickerId)
            onFromDateChanged();
        return true;
    }
    if (n.code == ui::NM_KILLFOCUS && (n.id == kSinglePickerId || n.id == kRangeDateId)) {
        onPickerKillFocus();
        return true;
    }
    return ProfileView::onNotify(n);
}

// --- refresh

void LoadProfileView::updateWithHint(AdvSubject* source, const Hint* hint)
{
    if (hint && hint->getId() == kHintPartFlags)
        return;
    const bool rows = m_rows;
    // During the base update modelValue must deliver the profile's full value. The earlier setting
    // is put back afterwards, unless the update destroyed the view.
    m_rows = true;
    const std::weak_ptr<bool> alive = m_alive;
    ProfileView::updateWithHint(source, hint);
    if (!alive.expired())
        m_rows = rows;
}

CString LoadProfileView::modelValue() const
{
    if (!m_profile)
        return ProfileView::modelValue();
    return m_rows ? m_profile->getValueString() : m_profile->getValueText(false);
}

void LoadProfileView::refresh()
{
    const std::weak_ptr<bool> alive = m_alive;
    ProfileView::refresh();
    if (alive.expired())
        return;
    // Runs after the base refresh so that the limits of the device have the last word on which
    // controls are enabled.
    applyDeviceRules();
}

void LoadProfileView::applyDeviceRules()
{
    auto* strategy = m_profile ? dynamic_cast<LProfileModelStrategyGetText*>(m_profile->getStrategy()) : nullptr;
    // Without a strategy that can name its device no restriction applies. The rules below only
    // disable controls; nothing here enables them again.
    if (!strategy)
        return;
    const CString id = strategy->getDeviceIdText();
    if (id == "BR") {
        for (int i = 1; i <= 12 && i < getChildCount(); ++i)
            getChild(i)->enable(false);
        m_radio[0]->setCheck(ui::BST_CHECKED);
        m_radio[1]->setCheck(ui::BST_UNCHECKED);
    } else if (id == "PR") {
        m_radio[0]->enable(false);
    }
}

bool LoadProfileView::isModified() const
{
    const bool rows = m_rows;
    const CString current = getValueString();
    m_rows = rows;
    return withoutDataRows(current) != withoutDataRows(getOriginalValue());
}

// Defined here rather than in the header because DaysEdit is only declared there, and converting
// to its base class needs the full definition.
CMWParsedEdit* LoadProfileView::daysEdit() const
{
    return m_days;
}
