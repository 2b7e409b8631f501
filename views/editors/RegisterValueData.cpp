#include "views/editors/RegisterValueData.h"

#include "viewmodelcat/framework/ValueText.h"

RegisterValueData::RegisterValueData() : RegisterValueEditor(kTemplateId) {}

CString RegisterValueData::getValueText() const
{
    return valueText::join({m_value, "", "", "", "", ""});
}

void RegisterValueData::setValueText(const CString& text)
{
    // The value's row is contiguous: the first field that holds anything.
    m_value.Empty();
    for (const CString& field : valueText::split(text))
        if (!field.IsEmpty()) {
            m_value = field;
            break;
        }
    setLabelText(kValueId, m_value);
}
