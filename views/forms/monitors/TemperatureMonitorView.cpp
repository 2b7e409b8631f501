#include "views/forms/monitors/TemperatureMonitorView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/TemperatureMonitorModel.h"

void TemperatureMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 240;
    t.cy = 38;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Threshold", 4, 6, 60, 8, shown},
        {ItemKind::Edit, kThresholdId, "", 68, 4, 36, 12, shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::Static, kUnitId, "\xc2\xb0" "C", 108, 6, 12, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Registered in", 4, 22, 60, 8, shown},
        {ItemKind::ComboBox, kLogId, "", 68, 20, 140, 60,
         shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
    };
    ui::registerDialogTemplate(t);
}

TemperatureMonitorView::TemperatureMonitorView(TemperatureMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_threshold.subclass(*content, kThresholdId);
    m_log.subclass(*content, kLogId);
    m_log.addString("Event Log");
    m_log.addString("dedicated Event Log with Snapshot");
    if (const RangeSpec* range = model->getRangeSpec(0))
        addToolTip(&m_threshold, range->getRangeText(3));
    // Digits and a leading minus.
    m_threshold.setKeyFilter(1);
}

void TemperatureMonitorView::validate()
{
    if (m_threshold.hasWindow())
        m_threshold.setRangeSpec(model ? getRes2ndGenModel()->getRangeSpec(0) : nullptr);
}

CString TemperatureMonitorView::getValueString() const
{
    if (!m_threshold.hasWindow())
        return model ? model->getValueString() : CString();
    CString text;
    text.Format("%s|%d", m_threshold.getText().GetString(), m_log.getCurSel());
    return text;
}

void TemperatureMonitorView::refreshFromModel(const CString& text)
{
    if (!m_threshold.hasWindow())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_threshold.setText(valueText::fieldAt(fields, 0));
    m_log.setCurSel(stringToInt(valueText::fieldAt(fields, 1)));
    validate();
}

void TemperatureMonitorView::enableControls(bool enable)
{
    setControlReadOnly(kThresholdId, enable);
    m_log.setEnabled(false);
}

bool TemperatureMonitorView::onContentNotify(const ui::Notification& n)
{
    // Every change is checked at once; the value goes with the next
    // composed text.
    if (n.id == kThresholdId && n.code == ui::EN_CHANGE)
        validate();
    return true;
}
