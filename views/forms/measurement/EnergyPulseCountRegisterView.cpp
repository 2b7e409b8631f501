#include "views/forms/measurement/EnergyPulseCountRegisterView.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyPulseCountRegisterModel.h"

void EnergyPulseCountRegisterView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 280;
    t.cy = 76;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Measured Quantity", 4, 6, 90, 8, shown},
        {ItemKind::ComboBox, kQuantityId, "", 100, 4, 170, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Time integration period", 4, 22, 90, 8, shown},
        {ItemKind::ComboBox, kPeriodId, "", 100, 20, 170, 100, list},
        {ItemKind::Static, ui::IDC_STATIC, "Pulse Constant", 4, 38, 90, 8, shown},
        {ItemKind::Edit, kConstantId, "", 100, 36, 60, 12, input | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::Static, kUnitId, "[imp/Wh]", 164, 38, 60, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Maximum Pulse Frequency", 4, 56, 90, 8, shown},
        {ItemKind::Edit, kFrequencyId, "", 100, 54, 60, 12, shown | ui::WS_BORDER | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "Hz", 164, 56, 20, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

EnergyPulseCountRegisterView::EnergyPulseCountRegisterView(EnergyPulseCountRegisterModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_quantity.subclass(*content, kQuantityId);
    m_period.subclass(*content, kPeriodId);
    m_quantity.fillFromReference(model->getAllowedMeasuredQuantities(), getDeviceDescriptionHelper(), true, true,
                                 false);
    m_period.setItemTexts("continuous (standard)~billing period delta value~capture period delta value~"
                          "capture period delta value (tm1)~capture period delta value (tm2)",
                          '~');
    m_period.setGroupSpec(model->getGroupSpec(0));
}

EnergyPulseCountRegisterModel* EnergyPulseCountRegisterView::pulseModel() const
{
    return dynamic_cast<EnergyPulseCountRegisterModel*>(getRes2ndGenModel());
}

CString EnergyPulseCountRegisterView::getValueString() const
{
    return valueText::join({m_quantity.getValue(), m_period.getValue(), itemText(kConstantId)});
}

void EnergyPulseCountRegisterView::refreshFromModel(const CString& text)
{
    const EnergyPulseCountRegisterModel* m = pulseModel();
    if (!m || !getContentDialog())
        return;
    m_period.selectGroup(m->getTimeIntegrationGroup());
    const std::vector<CString> fields = valueText::split(text);
    m_quantity.selectValue(valueText::fieldAt(fields, 0));
    m_period.selectValue(valueText::fieldAt(fields, 1));
    setItemText(kConstantId, valueText::fieldAt(fields, 2));
    updateUnitLabel();
}

void EnergyPulseCountRegisterView::enableControls(bool enable)
{
    const EnergyPulseCountRegisterModel* m = pulseModel();
    if (!m || !getContentDialog())
        return;
    m_period.enable(enable);
    m_quantity.setEnabled(enable);
    enableItem(kConstantId, enable);
    setItemText(kFrequencyId, m->getMaxPulseFrequencyText(stringToInt64(itemText(kConstantId).Trim())));
}

void EnergyPulseCountRegisterView::updateUnitLabel()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper || !helper->isFamilyPQR())
        return;
    const CString unit = helper->activation().getUnitText(m_quantity.getValue());
    setItemText(kUnitId, CString("imp/") + (helper->ratings().isMeasurementScalerOne() ? "M" : "k") + unit);
}

bool EnergyPulseCountRegisterView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::CBN_SELCHANGE)
        return true;
    if (n.id == kQuantityId) {
        updateUnitLabel();
        notifyValueChanged();
    } else if (n.id == kPeriodId) {
        notifyValueChanged();
    }
    return true;
}
