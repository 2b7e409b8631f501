#include "views/forms/timecontrol/ResetStartTimeView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"

void ResetStartTimeView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 40;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kStartLabelId, "Start", 4, 6, 30, 8, shown},
        {ItemKind::ComboBox, kHourId, "", 36, 4, 30, 120, list},
        {ItemKind::Static, ui::IDC_STATIC, ":", 68, 6, 4, 8, shown},
        {ItemKind::ComboBox, kMinuteId, "", 74, 4, 30, 120, list},
        {ItemKind::Static, kNoteId, "Modem reset is delayed until the end of the communication window", 4, 22, 212, 16,
         shown},
    };
    ui::registerDialogTemplate(t);
}

ResetStartTimeView::ResetStartTimeView(ResetStartTimeModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (auto [id, count] : {std::pair {kHourId, 24}, std::pair {kMinuteId, 60}})
        if (auto* box = content->getItemAs<ui::ComboBox>(id)) {
            for (int i = 0; i < count; ++i) {
                CString text;
                text.Format("%02d", i);
                box->addString(ui::toUtf8(text));
            }
            box->setCurSel(0);
        }
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper || !helper->versions().isCuVersionD72To89()) {
        content->showItem(kNoteId, false);
        fitDialogHeight(contentControl(kMinuteId));
    }
}

CString ResetStartTimeView::selectedText(int id) const
{
    const auto* box = getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr;
    return box && box->getCurSel() >= 0 ? ui::toCp1252(box->getLBText(box->getCurSel())) : CString();
}

void ResetStartTimeView::selectNumber(int id, const CString& text)
{
    auto* box = getContentDialog() ? getContentDialog()->getItemAs<ui::ComboBox>(id) : nullptr;
    if (!box || text.IsEmpty())
        return;
    CString wanted;
    wanted.Format("%02d", stringToInt(text));
    const int index = box->findStringExact(-1, ui::toUtf8(wanted));
    if (index >= 0)
        box->setCurSel(index);
}

CString ResetStartTimeView::getValueString() const
{
    return valueText::join({selectedText(kHourId), selectedText(kMinuteId)});
}

void ResetStartTimeView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    selectNumber(kHourId, valueText::fieldAt(fields, 0));
    selectNumber(kMinuteId, valueText::fieldAt(fields, 1));
}

void ResetStartTimeView::enableControls(bool enable)
{
    enableItem(kHourId, enable);
    enableItem(kMinuteId, enable);
}

bool ResetStartTimeView::onContentNotify(const ui::Notification& n)
{
    if ((n.id == kHourId || n.id == kMinuteId) && n.code == ui::CBN_SELCHANGE)
        notifyValueChanged();
    return true;
}
