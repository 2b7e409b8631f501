#include "views/forms/timecontrol/MultiActionSchedulerView.h"

#include <algorithm>
#include <iterator>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"

namespace {

CString hexOf(StatusEdit& edit)
{
    CString text;
    text.Format("%02X", static_cast<unsigned>(stringToInt(edit.getText())) & 0xFF);
    return text;
}

CString decimalOf(const CString& offset, int at)
{
    return int64ToString(stringToUInt16("0x" + offset.Mid(at, 2)) & 0xFF);
}

} // namespace

void MultiActionSchedulerView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style radio = input | ui::BS_AUTORADIOBUTTON;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 124;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kDescriptionId, "Script Description", 4, 4, 240, 8, shown},
        {ItemKind::Button, kScheduleBoxId, "Schedule", 4, 16, 240, 66, shown | ui::BS_GROUPBOX},
        {ItemKind::Button, kModeIds[0], "never", 10, 28, 50, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kModeIds[1], "every", 10, 42, 50, 10, radio},
        {ItemKind::ComboBox, kMinutesListId, "", 64, 40, 40, 100, list | ui::WS_GROUP},
        {ItemKind::Static, ui::IDC_STATIC, "minutes", 108, 42, 40, 8, shown},
        {ItemKind::Button, kModeIds[2], "every", 10, 56, 50, 10, radio | ui::WS_GROUP},
        {ItemKind::ComboBox, kHoursListId, "", 64, 54, 40, 100, list | ui::WS_GROUP},
        {ItemKind::Static, ui::IDC_STATIC, "hours", 108, 56, 40, 8, shown},
        {ItemKind::Button, kModeIds[3], "daily", 10, 70, 50, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kOffsetBoxId, "Offset", 4, 86, 240, 32, shown | ui::BS_GROUPBOX},
        {ItemKind::Edit, kHoursId, "", 10, 100, 24, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "[h]", 36, 102, 14, 8, shown},
        {ItemKind::Edit, kMinutesId, "", 60, 100, 24, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "[min]", 86, 102, 20, 8, shown},
        {ItemKind::Edit, kSecondsId, "", 112, 100, 24, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "[sec]", 138, 102, 20, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

MultiActionSchedulerView::MultiActionSchedulerView(MultiActionSchedulerModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_refreshing = true;
    m_minutesList.subclass(*content, kMinutesListId);
    m_hoursList.subclass(*content, kHoursListId);
    m_minutesList.setItemTexts("1~10~12~15~20~30", '~');
    m_hoursList.setItemTexts("1~4~6~8~12", '~');
    m_minutesList.setGroupSpec(model->getGroupSpec(0));
    m_hoursList.setGroupSpec(model->getGroupSpec(1));
    m_minutesList.selectGroup(0);
    m_hoursList.selectGroup(0);
    m_hours.subclass(*content, kHoursId);
    m_minutes.subclass(*content, kMinutesId);
    m_seconds.subclass(*content, kSecondsId);
    m_hours.setRangeSpec(&m_day);
    m_minutes.setRangeSpec(&m_sixty);
    m_seconds.setRangeSpec(&m_sixty);
    enableControlsInRect(contentControl(kScheduleBoxId), isModelValid(), isModelValid(), false);
    m_refreshing = false;
}

int MultiActionSchedulerView::getMode() const
{
    for (int i = 0; i < 4; ++i)
        if (isChecked(kModeIds[i]))
            return i;
    return -1;
}

void MultiActionSchedulerView::setMode(int mode)
{
    if (MessDialog* content = getContentDialog())
        for (int i = 0; i < 4; ++i)
            content->checkButton(kModeIds[i], i == mode ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

CString MultiActionSchedulerView::getValueString() const
{
    const int mode = getMode();
    CString interval = mode == 1 ? m_minutesList.getValue() : mode == 2 ? m_hoursList.getValue() : CString("0");
    if (interval.IsEmpty())
        interval = "0";
    const CString offset = (mode == 3 ? hexOf(m_hours) : CString("00")) + (mode >= 2 ? hexOf(m_minutes) : CString("00")) +
                           (mode >= 1 ? hexOf(m_seconds) : CString("00")) + "00";
    return valueText::join({m_script, int64ToString(std::max(mode, 0)), interval, offset});
}

void MultiActionSchedulerView::refreshFromModel(const CString& text)
{
    m_refreshing = true;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    m_script = field(0);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    CString description;
    if (helper && !helper->versions().isVersionTAbove23())
        description = helper->texts().getDisplayListText(getRes2ndGenModel()->getResourceName());
    setItemText(kDescriptionId, description);
    const int mode = static_cast<std::int16_t>(stringToInt(field(1)));
    setMode(mode);
    if (mode == 1)
        m_minutesList.selectValue(field(2));
    else if (mode == 2)
        m_hoursList.selectValue(field(2));
    const CString offset = field(3);
    const bool timed = offset.GetLength() == 8;
    m_hours.setText(timed ? decimalOf(offset, 0) : CString("00"));
    m_minutes.setText(timed ? decimalOf(offset, 2) : CString("00"));
    m_seconds.setText(timed ? decimalOf(offset, 4) : CString("00"));
    enableControls(true);
    m_refreshing = false;
}

void MultiActionSchedulerView::enableControls(bool enable)
{
    const int mode = getMode();
    m_minutesList.enable(enable && mode == 1);
    m_hoursList.enable(enable && mode == 2);
    m_hours.setEditable(enable && mode == 3);
    m_minutes.setEditable(enable && (mode == 2 || mode == 3));
    m_seconds.setEditable(enable && mode >= 1 && mode <= 3);
    if (MessDialog* content = getContentDialog())
        for (int id : kModeIds)
            content->enableItem(id, enable);
}

bool MultiActionSchedulerView::onContentNotify(const ui::Notification& n)
{
    // What the form does to its own controls is no edit.
    if (m_refreshing || isApplying())
        return true;
    const auto* mode = std::find(std::begin(kModeIds), std::end(kModeIds), n.id);
    bool changed = false;
    if (mode != std::end(kModeIds) && n.code == ui::BN_CLICKED) {
        const int picked = static_cast<int>(mode - std::begin(kModeIds));
        m_refreshing = true;
        if (picked == 0)
            m_seconds.setText("0");
        if (picked <= 1)
            m_minutes.setText("0");
        if (picked <= 2)
            m_hours.setText("0");
        m_refreshing = false;
        changed = true;
    } else if ((n.id == kMinutesListId || n.id == kHoursListId) && n.code == ui::CBN_SELCHANGE) {
        changed = true;
    } else if ((n.id == kHoursId || n.id == kMinutesId || n.id == kSecondsId) &&
               (n.code == ui::EN_CHANGE || n.code == ui::EN_KILLFOCUS)) {
        changed = true;
    }
    if (changed) {
        enableControls(true);
        notifyValueChanged();
    }
    return true;
}
