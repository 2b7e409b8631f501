#include "views/editors/DtsDateTimeManualSubDlg.h"

#include <mutex>

#include "base/UTCConvert.h"
#include "ui/DateField.h"
#include "ui/Dialog.h"

namespace {

void registerManualTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style input = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = DtsDateTimeManualSubDlg::kTemplateId;
        // Wider than 114 units: the date's "none" box takes room.
        t.cx = 134;
        t.cy = 14;
        t.style = ui::WS_CHILD;
        t.items = {
            {ui::ItemKind::DateField, DtsDateTimeManualSubDlg::kDateId, "DateTimePicker1", 0, 0, 78, 14, input},
            {ui::ItemKind::DateField, DtsDateTimeManualSubDlg::kTimeId, "DateTimePicker2", 82, 0, 50, 14, input},
        };
        ui::registerDialogTemplate(t);
    });
}

bool dateShown(const UTCConvert& value)
{
    if (!value.isYearSpecified() || !value.isMonthSpecified() || !value.isDayOfMonthSpecified())
        return false;
    const int year = value.getYear();
    return year >= DtsDateTimeManualSubDlg::kFirstYear && year <= DtsDateTimeManualSubDlg::kLastYear &&
           ui::DateField::isValid({year, value.getMonth(), value.getDayOfMonth(), 0, 0, 0});
}

int specifiedOr0(bool specified, int value, int limit)
{
    return specified && value < limit ? value : 0;
}

} // namespace

DtsDateTimeManualSubDlg::DtsDateTimeManualSubDlg() : SubDlgView(kTemplateId)
{
    registerManualTemplate();
}

bool DtsDateTimeManualSubDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    if (auto* date = getItemAs<ui::DateField>(kDateId)) {
        date->setFormat("dd.MM.yyyy");
        date->setRange({kFirstYear, 1, 1, 0, 0, 0}, {kLastYear, 12, 31, 23, 59, 59});
        date->setShowNone(true);
    }
    if (auto* time = getItemAs<ui::DateField>(kTimeId))
        time->setFormat("HH:mm:ss");
    showValue();
    return true;
}

void DtsDateTimeManualSubDlg::setValueText(const CString& text)
{
    m_text = text;
    showValue();
}

void DtsDateTimeManualSubDlg::showValue()
{
    auto* date = getItemAs<ui::DateField>(kDateId);
    auto* time = getItemAs<ui::DateField>(kTimeId);
    if (!date || !time)
        return;
    UTCConvert value(true);
    value.fromHexString(m_text);
    if (dateShown(value)) {
        date->setHasValue(true);
        date->setValue({value.getYear(), value.getMonth(), value.getDayOfMonth(), 0, 0, 0});
    } else {
        date->setHasValue(false);
    }
    ui::DateTime clock = time->getValue();
    clock.hour = specifiedOr0(value.isHourSpecified(), value.getHour(), 24);
    clock.minute = specifiedOr0(value.isMinuteSpecified(), value.getMinute(), 60);
    clock.second = specifiedOr0(value.isSecondSpecified(), value.getSecond(), 60);
    time->setValue(clock);
}

CString DtsDateTimeManualSubDlg::getValueText() const
{
    const auto* date = getItemAs<ui::DateField>(kDateId);
    const auto* time = getItemAs<ui::DateField>(kTimeId);
    if (!date || !time)
        return m_text;
    UTCConvert value(true);
    if (date->hasValue()) {
        const ui::DateTime day = date->getValue();
        value.setYear(static_cast<WORD>(day.year));
        value.setMonth(static_cast<BYTE>(day.month));
        value.setDayOfMonth(static_cast<BYTE>(day.day));
        value.setDayOfWeek(static_cast<BYTE>(value.dayOfWeekFor(day.year, day.month, day.day)));
    }
    const ui::DateTime clock = time->getValue();
    value.setHour(static_cast<BYTE>(clock.hour));
    value.setMinute(static_cast<BYTE>(clock.minute));
    value.setSecond(static_cast<BYTE>(clock.second));
    return value.toHexString();
}

void DtsDateTimeManualSubDlg::enable(bool on)
{
    SubDlgView::enable(on);
    enableItem(kDateId, on);
    enableItem(kTimeId, on);
}

bool DtsDateTimeManualSubDlg::onNotify(const ui::Notification& n)
{
    if ((n.id == kDateId || n.id == kTimeId) && (n.code == ui::DTN_DATETIMECHANGE || n.code == ui::NM_KILLFOCUS)) {
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}

void DtsDateTimeManualSubDlg::onOK()
{
    notifyValueChanged();
}

void DtsDateTimeManualSubDlg::onCancel()
{
    notifyValueChanged();
}
