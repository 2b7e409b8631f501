/*
 * Converts between the value text "mode|begin|end|shift" and the controls of a dialog page.
 * setValueText splits the text and hands the two middle fields to showPattern, and getValueText
 * rebuilds them through patternOf, so the two directions must stay mirror images. The mode has no
 * control: it is kept in m_mode and written back as read. onNotify reports a change once a time or
 * date control is left.
 */
#include "views/editors/DST_Pers.h"

#include <cstdlib>

#include "base/StringList.h"
#include "base/UTCConvert.h"
#include "ui/Controls.h"
#include "views/controls/CalendarPicker.h"
#include "views/editors/DstPatterns.h"
#include "views/editors/DstTemplates.h"

DST_Pers::DST_Pers()
    : SubDlgView(kTemplateId), m_beginDate(std::make_unique<MonthDayCtrl2>(CCalendarPicker::Jalali)),
      m_endDate(std::make_unique<MonthDayCtrl2>(CCalendarPicker::Jalali)),
      m_beginTime(std::make_unique<HourMinuteCtrl>()), m_endTime(std::make_unique<HourMinuteCtrl>())
{
    registerDstTemplates();
}

// Defined here because the header only forward-declares MonthDayCtrl2, and unique_ptr needs the
// complete type to delete it.
DST_Pers::~DST_Pers() = default;

bool DST_Pers::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_beginDate->subclass(*this, kBeginDateId);
    m_endDate->subclass(*this, kEndDateId);
    dst::setUpTimeList(*this, kBeginTimeId, *m_beginTime, 3);
    dst::setUpTimeList(*this, kEndTimeId, *m_endTime, 3);
    if (auto* shift = getItemAs<ui::ComboBox>(kShiftId))
        dst::fillShiftList(*shift);
    return true;
}

void DST_Pers::showPattern(MonthDayCtrl2& date, HourMinuteCtrl& time, const CString& text)
{
    UTCConvert pattern;
    // Text that is no pattern leaves the date and the time as they were.
    if (!pattern.fromHexString(text))
        return;
    date.enableDate();
    date.setDate(kReferenceYear, pattern.getMonth(), pattern.getDayOfMonth());
    date.refreshJalaliText();
    time.setTimeText(dst::timeText(pattern.getHour(), pattern.getMinute()));
}

CString DST_Pers::patternOf(MonthDayCtrl2& date, HourMinuteCtrl& time) const
{
    int year = 0, month = 0, day = 0;
    date.getDate(year, month, day);
    // A month or day out of range drops both: month 0 with day 5 gives -1 twice, so the pattern
    // carries no half date.
    const bool valid = month >= 1 && month <= 12 && day >= 1 && day <= 31;
    int hour = 0, minute = 0;
    dst::readTime(time, hour, minute);
    return dst::pattern(-1, valid ? month : -1, valid ? day : -1, -1, hour, minute);
}

void DST_Pers::setValueText(const CString& text)
{
    const StringList fields(text, "|", true);
    // Missing fields read as empty, so an empty first field gives mode 0 instead of an access past
    // the list.
    auto at = [&](int i) { return i < fields.getCount() ? fields.getAt(i) : CString(); };
    m_mode = std::atoi(at(0).GetString());
    showPattern(*m_beginDate, *m_beginTime, at(1));
    showPattern(*m_endDate, *m_endTime, at(2));
    const int shift = dst::shiftIndex(at(3));
    if (auto* list = getItemAs<ui::ComboBox>(kShiftId); list && shift >= 0)
        list->setCurSel(shift);
}

CString DST_Pers::getValueText() const
{
    const auto* list = getItemAs<ui::ComboBox>(kShiftId);
    const int shift = list ? list->getCurSel() : -1;
    CString out;
    // The strings returned by patternOf live until the end of this statement, so their GetString
    // pointers hold for Format. Without a selection the shift field is empty, but its separator is
    // still written.
    out.Format("%i|%s|%s|%s", m_mode, patternOf(*m_beginDate, *m_beginTime).GetString(),
               patternOf(*m_endDate, *m_endTime).GetString(), shift >= 0 && shift < 4 ? dst::kShiftValues[shift] : "");
    return out;
}

void DST_Pers::enable(bool on)
{
    for (int id : {kBeginDateId, kEndDateId, kShiftId, kBeginTimeId, kEndTimeId})
        enableControl(id, on);
}

bool DST_Pers::onNotify(const ui::Notification& n)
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
