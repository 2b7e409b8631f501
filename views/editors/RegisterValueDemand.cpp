/*
 * Keeps the six values of a demand register as strings and mirrors them into labels, so the value
 * text can be composed without a window.
 */
#include "views/editors/RegisterValueDemand.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/ValueText.h"

RegisterValueDemand::RegisterValueDemand() : RegisterValueEditor(kTemplateId) {}

CString RegisterValueDemand::getValueText() const
{
    return valueText::join({m_fields.begin(), m_fields.end()});
}

void RegisterValueDemand::setValueText(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i] = valueText::fieldAt(fields, i);
    const DD_Helper* helper = getModel() ? getModel()->getDDHelper() : nullptr;
    // Labels can be hidden only once the window exists; the sixth value stays in m_fields and so
    // still comes back from getValueText.
    if (helper && helper->isFamilyI() && hasWindow()) {
        showItem(kSubintervalsId, false);
        showItem(kSubintervalsLabelId, false);
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        setLabelText(kFieldIds[i], m_fields[i]);
}
