#include "views/editors/TRM_OTP_PO_QJ.h"

#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/editors/TerminalTemplates.h"

TRM_OTP_PO_QJ::TRM_OTP_PO_QJ() : PulseValueSubDlg(kTemplateId, kIds)
{
    registerTerminalTemplates();
}

bool TRM_OTP_PO_QJ::showsModelValues() const
{
    return m_model && m_helper && m_model->isPulseOutput();
}

void TRM_OTP_PO_QJ::refreshHook()
{
    PulseValueSubDlg::refreshHook();
    if (!showsModelValues())
        return;
    CString text;
    text.Format("%.1f", m_model->getPulseFrequency(static_cast<float>(m_model->getPulseConstant())));
    setItemText(kFrequencyId, ui::toUtf8(text));
    text.Format("%i", m_pulseLength);
    setItemText(kPulseLengthId, ui::toUtf8(text));
}

void TRM_OTP_PO_QJ::setValueText(const CString& text)
{
    m_quantity.selectValue(valueText::field(text, 0));
    if (m_model)
        m_pulseLength = m_model->getRelayPulseDuration();
    refreshHook();
}

CString TRM_OTP_PO_QJ::getValueText() const
{
    auto* self = const_cast<TRM_OTP_PO_QJ*>(this);
    CString out;
    out.Format("%s|%s|%i", self->m_quantity.getValue().GetString(), pulseFields().GetString(), m_pulseLength);
    return out;
}

void TRM_OTP_PO_QJ::enable(bool on)
{
    m_enabled = on;
    enablePulseControls(on, true);
}

void TRM_OTP_PO_QJ::onOK()
{
    // Enter takes what was typed, as leaving the edit does.
    if (isValueTyped()) {
        if (!takeValue())
            return;
        notifyValueChanged();
        refreshHook();
    } else {
        onInverseLeft();
    }
}
