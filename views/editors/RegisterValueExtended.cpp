/*
 * Keeps the value and capture time of an extended register, fills them from the first two fields
 * of the value text and writes them back with four empty fields behind.
 */
#include "views/editors/RegisterValueExtended.h"

#include "viewmodelcat/framework/ValueText.h"

RegisterValueExtended::RegisterValueExtended() : RegisterValueEditor(kTemplateId) {}

CString RegisterValueExtended::getValueText() const
{
    return valueText::join({m_value, m_captureTime, "", "", "", ""});
}

void RegisterValueExtended::setValueText(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    m_value = valueText::fieldAt(fields, 0);
    m_captureTime = valueText::fieldAt(fields, 1);
    setLabelText(kValueId, m_value);
    setLabelText(kCaptureTimeId, m_captureTime);
}
