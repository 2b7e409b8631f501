/*
 * Translates between one entry of a weekday list and a pattern text that carries the weekday as a
 * number from 1 to 7. The list index is the weekday minus one in both directions, and anything
 * unusable falls back to day 1. A new selection is only announced to the host; the text is built
 * from the list when asked for.
 */
#include "views/editors/MrtWeeklySubDlg.h"

#include "base/JalaliCalendar.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/editors/MrtTemplates.h"

MrtWeeklySubDlg::MrtWeeklySubDlg() : SubDlgView(kTemplateId)
{
    registerResetTemplates();
}

bool MrtWeeklySubDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    auto* list = getItemAs<ui::ComboBox>(kDayListId);
    if (!list)
        return true;
    static constexpr const char* kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                             "Friday",  "Saturday", "Sunday"};
    const DD_Helper* dd = getDDHelper();
    // Without a helper the English names are used.
    const bool persian = dd && !dd->designation().isCalendarBaseG();
    const JalaliCalendar calendar;
    list->resetContent();
    for (int day = 1; day <= 7; ++day)
        list->addString(persian ? ui::toUtf8(calendar.dayName(day)) : std::string(kDays[day - 1]));
    // Gives the list a selection before any value is set, matching the fallback day.
    list->setCurSel(0);
    return true;
}

void MrtWeeklySubDlg::setValueText(const CString& text)
{
    int start = 0;
    UTCConvert pattern;
    int day = 1;
    if (pattern.fromHexString(text.Tokenize("|", start)))
        day = pattern.getDayOfWeek();
    if (day < 1 || day > 7)
        day = 1;
    if (auto* list = getItemAs<ui::ComboBox>(kDayListId))
        list->setCurSel(day - 1);
}

CString MrtWeeklySubDlg::getValueText() const
{
    const auto* list = getItemAs<ui::ComboBox>(kDayListId);
    const int day = list && list->getCurSel() >= 0 ? list->getCurSel() + 1 : 1;
    CString text;
    // Day 3 puts 03 after the first eight digits. The five bars separate six fields, of which only
    // the first is filled.
    text.Format("FFFFFFFF%02X000000008000FF|||||", day);
    return text;
}

void MrtWeeklySubDlg::enable(bool on)
{
    enableControl(kDayListId, on);
}

bool MrtWeeklySubDlg::onNotify(const ui::Notification& n)
{
    if (n.id == kDayListId && n.code == ui::CBN_SELCHANGE) {
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
