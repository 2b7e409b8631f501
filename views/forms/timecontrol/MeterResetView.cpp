#include "views/forms/timecontrol/MeterResetView.h"

#include "base/Conversion.h"
#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"

namespace {

constexpr int kKindIds[] = {MeterResetView::kBeginMonthId, MeterResetView::kMonthDaysId,
                            MeterResetView::kWeeklyId,     MeterResetView::kYearlyId,
                            MeterResetView::kSavingId,     MeterResetView::kEveryDayId,
                            MeterResetView::kMonthlyYearlyId};

std::vector<CString> nonEmpty(const CString& text, char separator)
{
    std::vector<CString> out;
    for (const CString& piece : valueText::split(text, separator))
        if (!piece.IsEmpty())
            out.push_back(piece);
    return out;
}

bool gregorianOf(const MeterResetModel* model)
{
    const DD_Helper* helper = model ? model->getDDHelper() : nullptr;
    return !helper || helper->designation().isCalendarBaseG();
}

} // namespace

void MeterResetView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    constexpr ui::Style group = shown | ui::BS_GROUPBOX;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 370;
    t.cy = 222;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kBeginMonthId, "begin of every month", 4, 4, 150, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kMonthDaysId, "every month on the following days", 4, 16, 150, 10, radio},
        {ItemKind::Button, kWeeklyId, "weekly on the following day", 4, 28, 150, 10, radio},
        {ItemKind::Button, kYearlyId, "yearly on the following dates", 4, 40, 150, 10, radio},
        {ItemKind::Button, kSavingId, "at daylight saving time begin and end", 4, 52, 150, 10, radio},
        {ItemKind::Button, kEveryDayId, "every day", 4, 64, 150, 10, radio},
        {ItemKind::Button, kMonthlyYearlyId, "begin of every month", 4, 76, 150, 10, radio},
        {ItemKind::Static, kPlaceholderId, "Replace", 160, 4, 200, 100, ui::WS_CHILD},
        {ItemKind::Button, kSnapshotGroupId, "Energy Snapshot", 4, 110, 150, 40, group},
        {ItemKind::Button, kTimeGroupId, "Billing Period Reset Time", 4, 110, 150, 40, group},
        {ItemKind::Button, kMidnightId, "at midnight", 10, 122, 60, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kAtId, "at", 10, 136, 24, 10, radio},
        {ItemKind::ComboBox, kTimeListId, "", 40, 134, 44, 100, list | ui::WS_GROUP},
        {ItemKind::Button, kRecoveryGroupId, "Reset Recovery after Power Fail", 4, 156, 150, 40, group},
        {ItemKind::Button, kRecoverLastId, "last billing period reset", 10, 168, 120, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kRecoverNoId, "no", 10, 182, 60, 10, radio},
        {ItemKind::Static, kResetCountLabelId, "Max. number of resets per billing period [0..7]", 4, 204, 170, 8,
         shown},
        {ItemKind::ComboBox, kResetCountId, "", 178, 202, 30, 100, list | ui::WS_GROUP},
    };
    ui::registerDialogTemplate(t);
}

MeterResetView::MeterResetView(MeterResetModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true), m_yearly(gregorianOf(model)), m_reset(model)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    ApplyScope building(*this);
    auto& times = timeList();
    for (int hour = 0; hour < 24; ++hour) {
        CString text;
        text.Format("%02d:00", hour);
        times.addString(ui::toUtf8(text));
    }
    m_resetCount.subclass(*content, kResetCountId);
    for (SubDlgView* editor : {static_cast<SubDlgView*>(&m_beginMonth), static_cast<SubDlgView*>(&m_monthDays),
                               static_cast<SubDlgView*>(&m_saving), static_cast<SubDlgView*>(&m_yearly),
                               static_cast<SubDlgView*>(&m_weekly), static_cast<SubDlgView*>(&m_everyDay)})
        placeSubDialog(editor, editor->getTemplateId(), kPlaceholderId);

    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (helper && helper->isFamilyI()) {
        content->showItem(kEveryDayId, false);
    } else if (helper && (helper->isFamilyPQR() || helper->versions().isVersionB31Plus())) {
        m_entries = 12;
        m_monthlyAndYearly = helper->designation().isHardwareVariant(5);
    }
    m_resetCount.setGroupSpec(model->getGroupSpec(0));
    m_resetCount.selectGroup(-1);
    refreshFromModel(model->getValueString());

    const bool snapshot = helper && helper->configuration().hasEnergyProfile();
    content->showItem(kSnapshotGroupId, snapshot);
    content->showItem(kTimeGroupId, !snapshot);
    if (helper && helper->isFamilyPQR()) {
        const bool recovery = helper->versions().isVersionP03Plus() || helper->versions().isVersionP50Plus() ||
                              helper->versions().isVersionQ02Plus();
        for (int id : {kRecoveryGroupId, kRecoverLastId, kRecoverNoId})
            content->showItem(id, recovery);
        if (!recovery)
            fitDialogHeight(contentControl(kTimeGroupId));
        if (m_monthlyAndYearly) {
            ui::Window* monthly = contentControl(kMonthlyYearlyId);
            const int offset = getVerticalOffset(contentControl(kBeginMonthId), monthly);
            shiftSubDialog(monthly, offset);
            content->checkButton(kMonthlyYearlyId, ui::BST_CHECKED);
            content->enableItem(kMonthlyYearlyId, false);
            for (int id : {kBeginMonthId, kMonthDaysId, kWeeklyId, kYearlyId, kSavingId, kEveryDayId})
                content->showItem(id, false);
            m_kind = 6;
            shiftControlsInRect(contentControl(kSnapshotGroupId), offset);
            shiftControlsInRect(contentControl(kRecoveryGroupId), offset);
            showEditorOf(6);
            fitDialogHeight(&m_yearly);
        } else {
            content->showItem(kMonthlyYearlyId, false);
        }
    } else {
        content->showItem(kMonthlyYearlyId, false);
        if (!(helper && helper->versions().isVersionB23Plus()))
            fitDialogHeight(contentControl(kTimeGroupId));
    }
    const bool counts = helper && helper->versions().isVersionP50Plus();
    content->showItem(kResetCountId, counts);
    content->showItem(kResetCountLabelId, counts);
}

ui::ComboBox& MeterResetView::timeList() const
{
    return *static_cast<ui::ComboBox*>(contentControl(kTimeListId));
}

SubDlgView& MeterResetView::editorFor(int kind)
{
    switch (kind) {
    case 1: return m_monthDays;
    case 2: return m_weekly;
    case 3:
    case 6: return m_yearly;
    case 4: return m_saving;
    case 5: return m_everyDay;
    default: return m_beginMonth;
    }
}

void MeterResetView::readControls()
{
    const MessDialog* content = getContentDialog();
    if (!content)
        return;
    for (int i = 0; i < 7; ++i)
        if (content->isButtonChecked(kKindIds[i]) == ui::BST_CHECKED)
            m_kind = i;
    m_timeMode = content->isButtonChecked(kAtId) == ui::BST_CHECKED ? 1 : 0;
    m_recovery = content->isButtonChecked(kRecoverNoId) == ui::BST_CHECKED ? 1 : 0;
}

void MeterResetView::writeControls()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    for (int i = 0; i < 7; ++i)
        content->checkButton(kKindIds[i], i == m_kind ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kMidnightId, m_timeMode == 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kAtId, m_timeMode == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kRecoverLastId, m_recovery == 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kRecoverNoId, m_recovery == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void MeterResetView::showEditorOf(int kind)
{
    SubDlgView& shown = editorFor(kind);
    for (SubDlgView* editor : placedSubDialogs)
        editor->show(editor == &shown);
}

void MeterResetView::runInfoHook(int kind)
{
    for (MrtInfoSubDlg* info : {static_cast<MrtInfoSubDlg*>(&m_beginMonth), static_cast<MrtInfoSubDlg*>(&m_saving),
                                static_cast<MrtInfoSubDlg*>(&m_everyDay)})
        info->setResetTime(m_timeText);
    if (kind == 0 || kind == 4 || kind == 5)
        editorFor(kind).refreshHook();
}

void MeterResetView::dropMidnight()
{
    auto& times = timeList();
    if (times.getCount() > 0 && times.getLBText(0) == "00:00") {
        times.setCurSel(1);
        times.deleteString(0);
    }
}

void MeterResetView::keepMidnight()
{
    auto& times = timeList();
    if (times.getCount() == 0 || times.getLBText(0) != "00:00")
        times.insertString(0, "00:00");
    times.setCurSel(0);
}

void MeterResetView::refreshFromModel(const CString& text)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool p50 = helper && helper->versions().isVersionP50Plus();
    const std::vector<CString> pieces = nonEmpty(text, '$');
    const std::vector<CString> head = nonEmpty(pieces.empty() ? CString() : pieces[0], '|');
    // The demand-reset digit is an empty field when it is 0: read by position.
    const std::vector<CString> headFields = valueText::split(pieces.empty() ? CString() : pieces[0]);
    m_recovery = head.empty() ? 0 : stringToInt16(head[0]);
    m_resetCount.selectValue(headFields.size() > 2 ? headFields[2] : CString("0"));
    m_resetCount.selectGroup(p50 ? 0 : 1);

    const CString schedule = pieces.size() > 1 ? pieces[1] : CString();
    const std::vector<CString> dates = nonEmpty(schedule, '|');
    UTCConvert first(true);
    const bool parsed = !dates.empty() && first.fromHexString(dates[0]);
    m_hour = parsed ? first.getHour() : 0;
    m_minute = parsed ? first.getMinute() : 0;
    if (m_hour > 23 || m_minute > 59)
        m_hour = m_minute = 0;
    m_timeText.Format("%02i:%02i", m_hour, m_minute);

    auto& times = timeList();
    if (m_timeText != "00:00") {
        m_timeMode = 1;
        dropMidnight();
        times.setCurSel(times.findStringExact(-1, ui::toUtf8(m_timeText)));
        times.enable(true);
    } else {
        m_timeMode = 0;
        keepMidnight();
        times.enable(false);
    }

    bool hook = false;
    const bool anyDay = parsed && (first.isMonthSpecified() || first.isDayOfMonthSpecified() ||
                                   first.isDayOfWeekSpecified());
    if (!anyDay) {
        m_kind = 5;
        hook = true;
    } else if (first.getMonth() == 0xFD || first.getMonth() == 0xFE) {
        m_kind = 4;
        hook = true;
    } else if (first.isDayOfWeekSpecified()) {
        m_kind = 2;
        m_weekly.setValueText(schedule);
    } else if (first.getDayOfMonth() == 1 && !first.isMonthSpecified() && dates.size() == 1) {
        m_kind = 0;
        hook = true;
    } else if (!first.isMonthSpecified() && first.isDayOfMonthSpecified()) {
        if (m_monthlyAndYearly) {
            m_kind = 6;
            m_yearly.setValueText((headFields.size() > 1 ? headFields[1] : CString()) + "$" + schedule);
        } else {
            m_kind = 1;
            m_monthDays.setValueText(schedule);
        }
    } else if (first.isMonthSpecified() && first.isDayOfMonthSpecified()) {
        m_kind = 3;
        m_yearly.setValueText(schedule);
    } else {
        m_kind = 0;
    }
    if (m_monthlyAndYearly)
        m_kind = 6;
    showEditorOf(m_kind);
    if (hook)
        runInfoHook(m_kind);
    writeControls();
}

CString MeterResetView::getValueString() const
{
    auto& self = const_cast<MeterResetView&>(*this);
    self.readControls();
    const CString editorText = self.editorFor(m_kind).getValueText();
    const std::vector<CString> pieces = nonEmpty(editorText, '$');
    const std::vector<CString> dates = nonEmpty(pieces.empty() ? CString() : pieces.back(), '|');
    CString schedule;
    for (int i = 0; i < m_entries; ++i) {
        if (i > 0)
            schedule += "|";
        if (i >= static_cast<int>(dates.size()))
            continue;
        UTCConvert date(true);
        date.fromHexString(dates[i]);
        date.setMinute(static_cast<BYTE>(m_minute));
        date.setHour(static_cast<BYTE>(m_hour));
        schedule += date.toHexString();
    }
    const CString count = m_resetCount.hasWindow() ? m_resetCount.getValue() : CString("0");
    CString text;
    if (m_kind == 6) {
        const CString digit = pieces.size() > 1 ? pieces[0] : CString();
        text.Format("%i|%s|%s$%s", m_recovery, digit.GetString(), count.GetString(), schedule.GetString());
    } else {
        text.Format("%i|0|%s$%s", m_recovery, count.GetString(), schedule.GetString());
    }
    return text;
}

void MeterResetView::afterRefresh()
{
    for (MrtInfoSubDlg* info : {static_cast<MrtInfoSubDlg*>(&m_beginMonth), static_cast<MrtInfoSubDlg*>(&m_saving),
                                static_cast<MrtInfoSubDlg*>(&m_everyDay)}) {
        if (info->isVisible()) {
            info->setResetTime(m_timeText);
            info->refreshHook();
            return;
        }
    }
    if (m_yearly.isVisible() || m_monthlyAndYearly)
        m_yearly.refreshHook();
}

void MeterResetView::enableControls(bool enable)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (helper && helper->configuration().isConfigClass7()) {
        enable = false;
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
    }
    readControls();
    for (int id : {kBeginMonthId, kMonthDaysId, kWeeklyId, kYearlyId, kEveryDayId, kMidnightId, kAtId, kRecoverLastId,
                   kRecoverNoId, kRecoveryGroupId})
        enableItem(id, enable);
    enableItem(kSavingId, enable && ((helper && helper->network().isDaylightSavingEnabled()) || m_kind == 4));
    enableItem(kTimeListId, enable && m_timeMode == 1);
    if (m_resetCount.hasWindow())
        m_resetCount.enable(enable);
}

void MeterResetView::onTimeModeChanged()
{
    readControls();
    auto& times = timeList();
    if (m_timeMode == 1) {
        dropMidnight();
        times.enable(true);
        times.setCurSel(0);
        m_timeText = "01:00";
        m_hour = 1;
    } else {
        times.enable(false);
        keepMidnight();
        m_timeText = "00:00";
        m_hour = 0;
    }
    m_minute = 0;
    notifyValueChanged();
}

void MeterResetView::onResetTimeSelected()
{
    auto& times = timeList();
    const int sel = times.getCurSel();
    if (sel < 0)
        return;
    m_timeText = ui::toCp1252(times.getLBText(sel));
    m_hour = stringToUInt8(m_timeText.Left(2));
    m_minute = stringToUInt8(m_timeText.Right(2));
    notifyValueChanged();
}

bool MeterResetView::onContentNotify(const ui::Notification& n)
{
    for (int id : kKindIds) {
        if (n.id == id) {
            if (n.code == ui::BN_CLICKED) {
                readControls();
                showEditorOf(m_kind);
                runInfoHook(m_kind);
                notifyValueChanged();
            }
            return true;
        }
    }
    switch (n.id) {
    case kMidnightId:
    case kAtId:
        if (n.code == ui::BN_CLICKED)
            onTimeModeChanged();
        return true;
    case kTimeListId:
        if (n.code == ui::CBN_SELCHANGE)
            onResetTimeSelected();
        return true;
    case kRecoverLastId:
    case kRecoverNoId:
        if (n.code == ui::BN_CLICKED)
            notifyValueChanged();
        return true;
    case kResetCountId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        return true;
    default:
        return Res2ndGenView::onContentNotify(n);
    }
}
