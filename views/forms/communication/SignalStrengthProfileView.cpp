#include "views/forms/communication/SignalStrengthProfileView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"

void SignalStrengthProfileView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 186;
    t.cy = 36;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Capture period", 4, 6, 70, 8, shown},
        {ItemKind::ComboBox, kPeriodId, "", 80, 4, 50, 100,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, ui::IDC_STATIC, "min", 134, 6, 20, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Entries captured", 4, 22, 70, 8, shown},
        {ItemKind::Static, kEntriesId, "", 80, 22, 50, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

SignalStrengthProfileView::SignalStrengthProfileView(SignalStrengthProfileModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_period.subclass(*content, kPeriodId);
    m_period.setItemTexts("15~60~30~1440", '~');
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool familyT = helper && helper->isFamilyT();
    m_period.setGroupSpec(model->getGroupSpec(familyT ? SignalStrengthProfileModel::MinutesOfFamilyT
                                                      : SignalStrengthProfileModel::Seconds));
    m_period.selectGroup(0);
}

CString SignalStrengthProfileView::getValueString() const
{
    const ui::Window* entries = contentControl(kEntriesId);
    return valueText::join({m_period.getValue(), entries ? ui::toCp1252(entries->getText()) : CString()});
}

void SignalStrengthProfileView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    m_period.selectValue(valueText::fieldAt(fields, 0));
    setItemText(kEntriesId, valueText::fieldAt(fields, 1));
}

void SignalStrengthProfileView::enableControls(bool enable)
{
    m_period.enable(enable);
}

bool SignalStrengthProfileView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kPeriodId && n.code == ui::CBN_SELCHANGE)
        notifyValueChanged();
    return true;
}
