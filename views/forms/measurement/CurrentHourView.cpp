#include "views/forms/measurement/CurrentHourView.h"

#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/CurrentHourModel.h"
#include "views/forms/IdEditorPlacement.h"

namespace {

bool isTotal(const CurrentHourModel* model)
{
    return model && model->isTotalCounter();
}

} // namespace

void CurrentHourView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 227;
    t.cy = 110;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kFrameId, "", 4, 2, 219, 54, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Measured Quantity", 10, 14, 66, 8, shown},
        {ItemKind::ComboBox, kQuantityId, "", 80, 12, 136, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Control Signals", 10, 28, 66, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 80, 26, 136, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Rate Number", 10, 42, 66, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 80, 40, 40, 100, shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Button, kIdTextId, "Ampere Hour xxx", 4, 60, 219, 48, shown | ui::BS_GROUPBOX},
    };
    ui::registerDialogTemplate(t);
}

CurrentHourView::CurrentHourView(CurrentHourModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, !isTotal(model))
{
    MessDialog* content = getContentDialog();
    DD_Helper* helper = getDeviceDescriptionHelper();
    if (!model || !content)
        return;
    m_quantity.subclass(*content, kQuantityId);
    m_signal.subclass(*content, kSignalId);
    m_rate.subclass(*content, kRateId);
    m_quantity.fillFromReference(getMeasuredText(), helper, true, false, false);
    m_signal.fillFromReference(model->getSignals(), helper, true, false, false);
    fillRates();
    placeIdEditor(*this, m_idEditor, kIdTextId, getModelName(), true);
    registerControl(kFrameId, 1, 0, false);
    registerSubControl(kIdTextId, &m_idEditor, kFrameId, 0, 0, true);
}

CurrentHourModel* CurrentHourView::hourModel() const
{
    return dynamic_cast<CurrentHourModel*>(getRes2ndGenModel());
}

void CurrentHourView::fillRates()
{
    m_rate.fillFromModel(getModelName(), getDeviceDescriptionHelper());
    // The total counter also counts outside every rate.
    if (isTotal(hourModel()) && m_rate.findStringExact(-1, "0") < 0)
        m_rate.insertString(0, "0");
}

CString CurrentHourView::getValueString() const
{
    if (!m_quantity.hasWindow())
        return CString();
    return m_quantity.getValue() + "|" + m_signal.getValue() + "|" + m_rate.getValue();
}

void CurrentHourView::refreshFromModel(const CString& text)
{
    if (!m_quantity.hasWindow())
        return;
    fillRates();
    const std::vector<CString> fields = valueText::split(text);
    m_quantity.selectValue(valueText::fieldAt(fields, 0));
    m_signal.selectValue(valueText::fieldAt(fields, 1));
    m_rate.selectValue(valueText::fieldAt(fields, 2));
}

void CurrentHourView::enableControls(bool /*enable*/)
{
    if (!m_quantity.hasWindow())
        return;
    m_quantity.setEnabled(false);
    m_signal.setEnabled(false);
    m_rate.setEnabled(false);
}

bool CurrentHourView::onContentNotify(const ui::Notification& n)
{
    const bool pick = n.code == ui::CBN_SELCHANGE || (n.id == kRateId && n.code == ui::CBN_KILLFOCUS);
    if (pick && (n.id == kQuantityId || n.id == kSignalId || n.id == kRateId))
        GroupView::notifyValueChanged();
    return true;
}
