/*
 * Edits the daylight saving periods of three years: a begin and an end date per year, with one
 * begin time, one end time and one shift shared by all. The text has seven fields: first begin,
 * first end, shift, then begin and end of the second and third year. setValueText and getValueText
 * must agree on that order. checkRows judges the dates, keeps the result per row and marks the
 * pickers, and it runs after each reading, on validation and when a date loses the focus.
 */
#include "views/editors/DST_Dates.h"

#include "base/UTCConvert.h"
#include "platform/Time.h"
#include "ui/Controls.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/CalendarPicker.h"
#include "views/editors/DstPatterns.h"
#include "views/editors/DstTemplates.h"

namespace {

// The zeros stand for "no date" and fail valid(). ordinal() is for comparing only: 31 March 2024
// becomes 20240331, so a later date always gives the larger number, but differences are not days.
struct Date {
    int year = 0, month = 0, day = 0;
    bool valid() const { return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31; }
    int ordinal() const { return (year * 100 + month) * 100 + day; }
};

Date dateOf(const StatusDateTime2& picker)
{
    Date d;
    picker.getDate(d.year, d.month, d.day);
    return d;
}

} // namespace

DST_Dates::DST_Dates()
    : SubDlgView(kTemplateId), m_beginTime(std::make_unique<HourMinuteCtrl>()),
      m_endTime(std::make_unique<HourMinuteCtrl>())
{
    registerDstTemplates();
    // The pickers are created here but get their controls only in onInitDialog.
    for (int i = 0; i < 3; ++i) {
        m_begin[i] = std::make_unique<StatusDateTime2>(CCalendarPicker::Gregorian);
        m_end[i] = std::make_unique<StatusDateTime2>(CCalendarPicker::Gregorian);
    }
}

DST_Dates::~DST_Dates() = default;

bool DST_Dates::onInitDialog()
{
    SubDlgView::onInitDialog();
    for (int i = 0; i < 3; ++i) {
        m_begin[i]->subclass(*this, kBeginIds[i]);
        m_end[i]->subclass(*this, kEndIds[i]);
    }
    dst::setUpTimeList(*this, kBeginTimeId, *m_beginTime, 3);
    dst::setUpTimeList(*this, kEndTimeId, *m_endTime, 3);
    if (auto* shift = getItemAs<ui::ComboBox>(kShiftId))
        dst::fillShiftList(*shift);
    return true;
}

void DST_Dates::setValueText(const CString& text)
{
    auto field = [&](int i) { return valueText::field(text, static_cast<size_t>(i)); };
    const int thisYear = CTime::GetCurrentTime().GetLocalTm().tm_year + 1900;
    // The later years fall back on the first year's pattern.
    auto read = [&](int index, int fallback, UTCConvert& out) {
        if (!out.fromHexString(field(index)))
            out.fromHexString(field(fallback));
    };
    UTCConvert begin[3], end[3];
    begin[0].fromHexString(field(0));
    end[0].fromHexString(field(1));
    read(3, 0, begin[1]);
    read(5, 0, begin[2]);
    read(4, 1, end[1]);
    read(6, 1, end[2]);
    // A year of 0xFFFF means the pattern names none. The rows then count up from the current year:
    // in 2025 they show 2025, 2026 and 2027. With a year given, the later rows keep their own.
    const bool missingYears = begin[0].getYear() == 0xFFFF;
    const int firstBegin = missingYears ? thisYear : begin[0].getYear();
    const int firstEnd = end[0].getYear() == 0xFFFF ? thisYear : end[0].getYear();
    for (int i = 0; i < 3; ++i) {
        const int beginYear = i == 0 || missingYears ? firstBegin + i : begin[i].getYear();
        const int endYear = i == 0 || missingYears ? firstEnd + i : end[i].getYear();
        m_begin[i]->enableDate();
        m_end[i]->enableDate();
        m_begin[i]->setDate(beginYear, begin[i].getMonth(), begin[i].getDayOfMonth());
        m_end[i]->setDate(endYear, end[i].getMonth(), end[i].getDayOfMonth());
    }
    // Only the first row's times are shown. getValueText writes them into all three rows, so
    // differing times in later years are not kept.
    m_beginTime->setTimeText(dst::timeText(begin[0].getHour(), begin[0].getMinute()));
    m_endTime->setTimeText(dst::timeText(end[0].getHour(), end[0].getMinute()));
    const int shift = dst::shiftIndex(field(2));
    if (auto* list = getItemAs<ui::ComboBox>(kShiftId); list && shift >= 0)
        list->setCurSel(shift);
    checkRows();
}

// Without a complete date the date parts are written as -1, but the time is still kept.
CString DST_Dates::patternOf(const StatusDateTime2& picker, HourMinuteCtrl& time) const
{
    const Date d = dateOf(picker);
    int hour = 0, minute = 0;
    dst::readTime(time, hour, minute);
    if (!d.valid())
        return dst::pattern(-1, -1, -1, -1, hour, minute);
    return dst::pattern(d.year, d.month, d.day, -1, hour, minute);
}

CString DST_Dates::getValueText() const
{
    const auto* list = getItemAs<ui::ComboBox>(kShiftId);
    const int shift = list ? list->getCurSel() : -1;
    // Entries 0, 2 and 3 have values of their own; entry 1 and an empty selection both give "-60".
    const CString deviation = shift == 0 || shift == 2 || shift == 3 ? dst::kShiftValues[shift] : "-60";
    return valueText::join({patternOf(*m_begin[0], *m_beginTime), patternOf(*m_end[0], *m_endTime), deviation,
                            patternOf(*m_begin[1], *m_beginTime), patternOf(*m_end[1], *m_endTime),
                            patternOf(*m_begin[2], *m_beginTime), patternOf(*m_end[2], *m_endTime)});
}

bool DST_Dates::checkRows() const
{
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        const Date b = dateOf(*m_begin[i]);
        const Date e = dateOf(*m_end[i]);
        // The end must come after the begin and lie in the same or the next year. A period from 6
        // October 2024 to 6 April 2025 therefore passes, 20241006 being less than 20250406.
        bool ok = b.valid() && e.valid() && b.ordinal() < e.ordinal() &&
                  (e.year == b.year || e.year == b.year + 1);
        // The rows must cover consecutive years, and a gap is charged to the row before it: with
        // begins in 2024, 2026 and 2027, the first row is marked and not the second.
        if (i < 2)
            ok = ok && dateOf(*m_begin[i + 1]).year == b.year + 1;
        m_rowValid[i] = ok;
        m_begin[i]->setValid(ok);
        m_end[i]->setValid(ok);
        // The loop goes on after a bad row so that each row gets its own mark.
        all = all && ok;
    }
    return all;
}

bool DST_Dates::isValid() const
{
    return checkRows();
}

void DST_Dates::enable(bool on)
{
    for (int i = 0; i < 3; ++i) {
        enableControl(kBeginIds[i], on);
        enableControl(kEndIds[i], on);
    }
    for (int id : {kBeginTimeId, kEndTimeId, kShiftId})
        enableControl(id, on);
}

bool DST_Dates::onNotify(const ui::Notification& n)
{
    for (int i = 0; i < 3; ++i)
        if ((n.id == kBeginIds[i] || n.id == kEndIds[i]) && n.code == ui::NM_KILLFOCUS) {
            checkRows();
            notifyValueChanged();
            return true;
        }
    const bool list = n.id == kBeginTimeId || n.id == kEndTimeId || n.id == kShiftId;
    if (list && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)) {
        notifyValueChanged();
        return true;
    }
    // Its controls' other changes are the editor's own to report: a time
    // half typed is no value yet.
    SubDlgView::onNotify(n);
    return true;
}
