/*
 * Edits a value of four fields, "mode|begin|end|shift", in which begin and end share one code
 * path: row() picks the set of controls, and showPattern and patternOf work on the set they are
 * given. setValueText fills the controls and getValueText reads them back in the same field order.
 * The mode also steers enabling, so setValueText calls enable() again after storing a new one.
 * onNotify reports a change when a time or date control is left.
 */
#include "views/editors/DST_STD.h"

#include <cstdlib>

#include "base/StringList.h"
#include "base/UTCConvert.h"
#include "ui/Text.h"
#include "views/controls/CalendarPicker.h"
#include "views/editors/DstPatterns.h"
#include "views/editors/DstTemplates.h"

DST_STD::DST_STD()
    : SubDlgView(kTemplateId), m_beginDate(std::make_unique<MonthDayCtrl2>(CCalendarPicker::Gregorian)),
      m_endDate(std::make_unique<MonthDayCtrl2>(CCalendarPicker::Gregorian)),
      m_beginWeekday(std::make_unique<GroupComboBox>(true, false)),
      m_endWeekday(std::make_unique<GroupComboBox>(true, false)), m_shift(std::make_unique<GroupComboBox>(true, false)),
      m_beginTime(std::make_unique<HourMinuteCtrl>()), m_endTime(std::make_unique<HourMinuteCtrl>())
{
    registerDstTemplates();
}

DST_STD::~DST_STD() = default;

bool DST_STD::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_beginDate->subclass(*this, kBeginDateId);
    m_endDate->subclass(*this, kEndDateId);
    for (GroupComboBox* list : {m_beginWeekday.get(), m_endWeekday.get()}) {
        list->subclass(*this, list == m_beginWeekday.get() ? kBeginWeekdayId : kEndWeekdayId);
        // Texts, values and groups run in parallel: Wednesday is position 2, value "3" and group
        // 2. A change to one of the three needs the same change in the others.
        list->setItemTexts("Monday~Tuesday~Wednesday~Thursday~Friday~Saturday~Sunday", '~');
        list->setItemValues("1~2~3~4~5~6~7");
        list->setGroups("0|1|2|3|4|5|6");
        list->selectGroup(0);
    }
    m_shift->subclass(*this, kShiftId);
    m_shift->setItemTexts("- 2 h~- 1 h~+1 h~+2 h", '~');
    // The values are minutes, so "- 2 h" stands for "-120"; getValueText writes this value and not
    // the shown text.
    m_shift->setItemValues("-120~-60~60~120");
    m_shift->setGroups("0|1|2|3");
    m_shift->selectGroup(0);
    dst::setUpTimeList(*this, kBeginTimeId, *m_beginTime, 6);
    dst::setUpTimeList(*this, kEndTimeId, *m_endTime, 6);
    return true;
}

DST_STD::Row DST_STD::row(bool begin) const
{
    return begin ? Row{m_beginDate.get(), m_beginWeekday.get(), m_beginTime.get()}
                 : Row{m_endDate.get(), m_endWeekday.get(), m_endTime.get()};
}

void DST_STD::showPattern(const Row& r, const CString& text)
{
    UTCConvert pattern;
    if (!pattern.fromHexString(text))
        return;
    r.date->enableDate();
    r.date->setDate(kReferenceYear, pattern.getMonth(), pattern.getDayOfMonth());
    CString weekday;
    // The list is searched by its value texts, so weekday 3 becomes "3" and selects Wednesday.
    weekday.Format("%i", pattern.getDayOfWeek());
    r.weekday->selectValue(weekday);
    r.time->setTimeText(dst::timeText(pattern.getHour(), pattern.getMinute()));
}

CString DST_STD::patternOf(const Row& r) const
{
    int year = 0, month = 0, day = 0;
    r.date->getDate(year, month, day);
    const bool valid = month >= 1 && month <= 12 && day >= 1 && day <= 31;
    int hour = 0, minute = 0;
    dst::readTime(*r.time, hour, minute);
    // atoi gives 0 for text without a number; that lies outside 1 to 7, so the weekday is written
    // as -1, like a number out of range.
    const int weekday = std::atoi(r.weekday->getValue().GetString());
    return dst::pattern(-1, valid ? month : -1, valid ? day : -1, weekday >= 1 && weekday <= 7 ? weekday : -1, hour,
                        minute);
}

void DST_STD::setValueText(const CString& text)
{
    const StringList fields(text, "|", true);
    auto at = [&](int i) { return i < fields.getCount() ? fields.getAt(i) : CString(); };
    m_mode = at(0);
    showPattern(row(true), at(1));
    showPattern(row(false), at(2));
    m_shift->selectValue(at(3));
    enable(m_enabled);
}

CString DST_STD::getValueText() const
{
    return m_mode + "|" + patternOf(row(true)) + "|" + patternOf(row(false)) + "|" + m_shift->getValue();
}

void DST_STD::enable(bool on)
{
    // Keeps the caller's wish, not the resulting state. With enable(true) and mode "0" the
    // controls are off; when setValueText then brings mode "1", they come on without another call
    // from outside.
    m_enabled = on;
    const bool effective = on && m_mode != "0";
    for (int id : {kBeginDateId, kBeginWeekdayId, kBeginTimeId, kShiftId, kEndDateId, kEndWeekdayId, kEndTimeId})
        enableControl(id, effective);
}

bool DST_STD::onNotify(const ui::Notification& n)
{
    if (dst::isLeaving(n.id, n.code, kBeginTimeId, kEndTimeId, kBeginDateId, kEndDateId)) {
        notifyValueChanged();
        return true;
    }
    // Its controls' other changes are the editor's own to report: a time
    // half typed is no value yet.
    SubDlgView::onNotify(n);
    return true;
}
