#include "views/forms/monitors/UnbalanceMonitorView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/UnbalanceMonitorModel.h"

void UnbalanceMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 54;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kVoltageLabelId, "Voltage Unbalance Threshold", 4, 6, 120, 8, shown},
        {ItemKind::ComboBox, kVoltageId, "", 130, 4, 40, 120, list},
        {ItemKind::Static, kVoltageUnitId, "%", 174, 6, 10, 8, shown},
        {ItemKind::Static, kCurrentLabelId, "Current Unbalance Threshold", 4, 22, 120, 8, shown},
        {ItemKind::ComboBox, kCurrentId, "", 130, 20, 40, 120, list},
        {ItemKind::Static, kCurrentUnitId, "%", 174, 22, 10, 8, shown},
        {ItemKind::Static, kDelayLabelId, "Activation Delay", 4, 38, 120, 8, shown},
        {ItemKind::Edit, kDelayId, "", 130, 36, 40, 12, shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::Static, kDelayUnitId, "s", 174, 38, 10, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

UnbalanceMonitorView::UnbalanceMonitorView(UnbalanceMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_voltage.subclass(*content, kVoltageId);
    m_current.subclass(*content, kCurrentId);
    m_delay.subclass(*content, kDelayId);
    if (const RangeSpec* delay = model->getRangeSpec(0)) {
        m_delay.setRangeSpec(delay);
        addToolTip(&m_delay, delay->getRangeText(2));
    }
    const GroupSpec* steps = model->getGroupSpec(0);
    for (GroupComboBox* box : {&m_voltage, &m_current}) {
        if (steps)
            box->setItemTexts(steps->getValuesText(), '~');
        box->setGroupSpec(steps);
        box->selectGroup(0);
        box->selectValue("0");
    }
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool current = helper && helper->hasInstantaneousValues();
    const bool delay = !model->isUnbalanced();
    if (!current) {
        for (int id : {kCurrentLabelId, kCurrentId, kCurrentUnitId})
            show(id, false);
        const int dy = getVerticalOffset(contentControl(kCurrentLabelId), contentControl(kDelayLabelId));
        for (int id : {kDelayLabelId, kDelayId, kDelayUnitId})
            shiftSubDialog(contentControl(id), dy);
    }
    if (!delay)
        for (int id : {kDelayLabelId, kDelayId, kDelayUnitId})
            show(id, false);
    fitDialogHeight(contentControl(delay ? kDelayId : current ? kCurrentId : kVoltageId));
}

CString UnbalanceMonitorView::getValueString() const
{
    return valueText::join({m_voltage.getValue(), m_current.getValue(), m_delay.getText()});
}

void UnbalanceMonitorView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    m_voltage.selectValue(valueText::fieldAt(fields, 0));
    m_current.selectValue(valueText::fieldAt(fields, 1));
    m_delay.setText(valueText::fieldAt(fields, 2));
    m_delay.getText();
}

void UnbalanceMonitorView::enableControls(bool enable)
{
    setControlReadOnly(kVoltageId, enable);
    setControlReadOnly(kCurrentId, enable);
    setControlReadOnly(kDelayId, enable);
}
