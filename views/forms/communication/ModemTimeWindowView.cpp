#include "views/forms/communication/ModemTimeWindowView.h"

#include <cassert>
#include <optional>
#include <string>

#include "base/Conversion.h"
#include "base/CosemTimeText.h"
#include "base/NumberEntry.h"
#include "base/UTCConvert.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "views/controls/FieldNote.h"

namespace {

constexpr int kNotSpecified = 0xFF;
constexpr int kLastDay = 0xFE;
constexpr int kSecondLastDay = 0xFD;
constexpr int kPatternLength = 24;
constexpr int kControlIds[] = {ModemTimeWindowView::kStartId,   ModemTimeWindowView::kEndId,
                               ModemTimeWindowView::kDurationId, ModemTimeWindowView::kDailyId,
                               ModemTimeWindowView::kWeeklyId,  ModemTimeWindowView::kWeekdayId,
                               ModemTimeWindowView::kMonthlyId, ModemTimeWindowView::kMonthDayId};

// One pattern: day of month, day of week, hour and minute; the rest fixed.
CString pattern(int dayOfMonth, int dayOfWeek, int minutes)
{
    CString text;
    text.Format("FFFFFF%02X%02X%02X%02X00FF8000FF", dayOfMonth, dayOfWeek, minutes / 60, minutes % 60);
    return text;
}

int minutesOf(const UTCConvert& time)
{
    if (time.getHour() > 23 || time.getMinute() > 59)
        return -1;
    return time.getHour() * 60 + time.getMinute();
}

} // namespace

void ModemTimeWindowView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style radio = input | ui::BS_AUTORADIOBUTTON;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 112;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, ui::IDC_STATIC, "Communication Time", 2, 0, 244, 56, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Start:", 8, 12, 40, 8, shown},
        {ItemKind::ComboBox, kStartId, "", 60, 10, 50, 120, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, ui::IDC_STATIC, "End:", 8, 26, 40, 8, shown},
        {ItemKind::ComboBox, kEndId, "", 60, 24, 50, 120, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, ui::IDC_STATIC, "Duration:", 8, 40, 40, 8, shown},
        {ItemKind::Edit, kDurationId, "", 60, 38, 50, 12, shown | ui::WS_BORDER | ui::ES_READONLY},
        {ItemKind::Button, ui::IDC_STATIC, "Recurrence Pattern", 2, 58, 244, 50, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kDailyId, "daily", 8, 70, 60, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kWeeklyId, "weekly: every week on", 8, 82, 90, 10, radio},
        {ItemKind::ComboBox, kWeekdayId, "", 100, 80, 70, 100, list},
        {ItemKind::Button, kMonthlyId, "Monthly: Day ", 8, 94, 60, 10, radio},
        {ItemKind::ComboBox, kMonthDayId, "", 70, 92, 50, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "of every month", 124, 94, 60, 8, shown},
        {ItemKind::Button, kYearlyId, "Yearly: Every", 190, 70, 50, 10, radio},
        {ItemKind::ComboBox, kYearMonthId, "", 190, 82, 50, 100, list},
        {ItemKind::ComboBox, kYearDayId, "", 190, 94, 50, 100, list},
    };
    ui::registerDialogTemplate(t);
}

ModemTimeWindowView::ModemTimeWindowView(CommunicationTimeModel* model, ui::Window* parent)
    : ResourceView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (int id : {kStartId, kEndId})
        if (auto* box = content->getItemAs<ui::ComboBox>(id))
            for (int half = 0; half < 48; ++half) {
                CString text;
                text.Format("%02d:%02d", half / 2, half % 2 * 30);
                box->addString(ui::toUtf8(text));
            }
    if (auto* box = content->getItemAs<ui::ComboBox>(kWeekdayId))
        for (int day = 1; day <= 7; ++day)
            box->addString(ui::toUtf8(cosemTime::weekdayName(day)));
    if (auto* box = content->getItemAs<ui::ComboBox>(kMonthDayId)) {
        for (const char* day : {"Last", "2nd last", "First"})
            box->addString(day);
        for (int day = 2; day <= 28; ++day)
            box->addString(std::to_string(day));
    }
    for (int id : {kYearlyId, kYearDayId, kYearMonthId})
        show(id, false);
    if (auto* box = content->getItemAs<ui::ComboBox>(kYearMonthId))
        box->setCurSel(-1);
}

ModemTimeWindowView::~ModemTimeWindowView() = default;

bool ModemTimeWindowView::hasAllControls() const
{
    for (int id : kControlIds)
        if (!contentControl(id))
            return false;
    return true;
}

CString ModemTimeWindowView::getValueString() const
{
    if (!hasAllControls()) {
        // Without its controls the form keeps the model's window.
        assert(false && "the modem window's dialog lacks a control");
        return model ? model->getValueString() : CString();
    }
    if (m_start < 0 || m_end < 0)
        return model ? model->getValueString() : CString();
    const bool later = m_end > m_start;
    const auto* weekday = getContentDialog()->getItemAs<ui::ComboBox>(kWeekdayId);
    const auto* monthDay = getContentDialog()->getItemAs<ui::ComboBox>(kMonthDayId);
    CString first;
    CString second;
    if (isChecked(kDailyId)) {
        first = pattern(kNotSpecified, kNotSpecified, m_start);
        second = pattern(kNotSpecified, kNotSpecified, m_end);
    } else if (isChecked(kWeeklyId)) {
        const int w = (weekday ? weekday->getCurSel() : 0) + 1;
        first = pattern(kNotSpecified, w, m_start);
        second = pattern(kNotSpecified, later ? w : w % 7 + 1, m_end);
    } else if (isChecked(kMonthlyId)) {
        const int d = monthDay ? monthDay->getCurSel() : 0;
        int startDay = d - 1;
        int endDay = later ? d - 1 : d;
        if (d <= 0) {
            startDay = kLastDay;
            endDay = later ? kLastDay : 1;
        } else if (d == 1) {
            startDay = kSecondLastDay;
            endDay = later ? kSecondLastDay : kLastDay;
        }
        first = pattern(startDay, kNotSpecified, m_start);
        second = pattern(endDay, kNotSpecified, m_end);
    } else {
        return CString();
    }
    return first + "|" + second;
}

void ModemTimeWindowView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    // The times shown are the window's again.
    for (int id : {kStartId, kEndId})
        if (m_note)
            m_note->hideFor(id);
    if (text.GetLength() != 2 * kPatternLength + 1 || text[kPatternLength] != '|' || !getContentDialog())
        return;
    UTCConvert start;
    UTCConvert end;
    if (!start.fromHexString(text.Left(kPatternLength)) || !end.fromHexString(text.Mid(kPatternLength + 1)))
        return;
    ApplyScope applying(*this);
    m_start = minutesOf(start);
    m_end = minutesOf(end);
    showTime(kStartId, m_start);
    showTime(kEndId, m_end);
    const int dom = start.getDayOfMonth();
    const int dow = start.getDayOfWeek();
    const bool weekly = dow != kNotSpecified;
    const bool monthly = !weekly && dom != kNotSpecified;
    check(kDailyId, !weekly && !monthly);
    check(kWeeklyId, weekly);
    check(kMonthlyId, monthly);
    if (weekly)
        if (auto* box = getContentDialog()->getItemAs<ui::ComboBox>(kWeekdayId))
            box->setCurSel(dow >= 1 && dow <= 7 ? dow - 1 : -1);
    if (monthly)
        if (auto* box = getContentDialog()->getItemAs<ui::ComboBox>(kMonthDayId))
            box->setCurSel(dom == kSecondLastDay ? 1 : dom == kLastDay ? 0 : dom >= 1 && dom <= 28 ? dom + 1 : -1);
    showDuration();
    enableLists();
}

void ModemTimeWindowView::showTime(int id, int minutes)
{
    CString text;
    if (minutes >= 0)
        text.Format("%02d:%02d", minutes / 60, minutes % 60);
    if (auto* box = getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr) {
        box->setCurSel(box->findStringExact(-1, ui::toUtf8(text)));
        box->setText(ui::toUtf8(text));
    }
}

void ModemTimeWindowView::showDuration()
{
    if (m_start < 0 || m_end < 0) {
        setItemText(kDurationId, CString());
        return;
    }
    m_duration = m_end - m_start;
    if (m_duration < 0)
        m_duration += kMinutesPerDay;
    CString text;
    text.Format("%02d h %02d m", m_duration / 60, m_duration % 60);
    setItemText(kDurationId, text);
}

bool ModemTimeWindowView::readTime(int id, bool typed, int& minutes)
{
    auto* box = getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr;
    if (!box)
        return false;
    const int sel = box->getCurSel();
    const CString text = ui::toCp1252(typed || sel < 0 ? box->getText() : box->getLBText(sel));
    // The time held, as it is shown, is no change.
    const bool held = minutes >= 0 && text == numberEntry::timeOfDayText(minutes);
    const std::optional<int> time = numberEntry::readTimeOfDay(text);
    if (time || held) {
        minutes = time.value_or(minutes);
        showTime(id, minutes);
        if (m_note)
            m_note->hideFor(id);
        return true;
    }
    showTime(id, minutes);
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(*box, ui::toUtf8(numberEntry::timeRefusal(text)));
    return false;
}

void ModemTimeWindowView::enableLists()
{
    enableItem(kWeekdayId, isChecked(kWeeklyId));
    enableItem(kMonthDayId, isChecked(kMonthlyId));
}

void ModemTimeWindowView::applyAccessMask()
{
    ResourceView::applyAccessMask();
    enableItem(kDurationId, false);
    enableLists();
}

bool ModemTimeWindowView::onContentNotify(const ui::Notification& n)
{
    const bool pick = n.code == ui::CBN_SELCHANGE;
    const bool leave = n.code == ui::CBN_KILLFOCUS;
    if ((n.id == kStartId || n.id == kEndId) && n.code == ui::CBN_EDITCHANGE && m_note)
        m_note->hideFor(n.id);
    switch (n.id) {
    case kStartId:
        if (!pick && !leave)
            return true;
        if (!readTime(kStartId, leave, m_start))
            return true;
        if (m_start >= 0) {
            m_end = (m_start + m_duration) % kMinutesPerDay;
            showTime(kEndId, m_end);
        }
        break;
    case kEndId:
        if (!pick && !leave)
            return true;
        if (!readTime(kEndId, leave, m_end))
            return true;
        showDuration();
        break;
    case kDailyId:
    case kWeeklyId:
    case kMonthlyId:
        if (n.code != ui::BN_CLICKED)
            return true;
        enableLists();
        break;
    case kWeekdayId:
    case kMonthDayId:
    case kYearDayId:
        if (!pick && !leave)
            return true;
        enableLists();
        break;
    default:
        return true;
    }
    notifyValueChanged();
    return true;
}
