#include "views/editors/TRM_OTP_PO.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/editors/TerminalTemplates.h"

TRM_OTP_PO::TRM_OTP_PO() : SubDlgView(kTemplateId)
{
    registerTerminalTemplates();
}

bool TRM_OTP_PO::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_quantity.subclass(*this, kQuantityId);
    m_constantEdit.subclass(*this, kConstantId);
    m_constantEdit.setRangeSpec(&m_constantRange);
    return true;
}

bool TRM_OTP_PO::isServiceTree() const
{
    return m_model && m_model->getExtType().CompareNoCase("SERVICETREE") == 0;
}

void TRM_OTP_PO::setup(const CString& reference, DD_Helper* helper)
{
    m_helper = helper;
    m_quantity.fillFromReference(reference, helper, true, false, !isServiceTree());
    if (helper && helper->isFamilyI() && !helper->hasPrimaryValues()) {
        setItemText(kConstantLabelId, ui::toUtf8(ResourceMgmt::loadStringOr(kConstantTextId, "Output Pulse Constant")));
        setItemText(kWeightLabelId, ui::toUtf8(ResourceMgmt::loadStringOr(kWeightTextId, "Output Pulse Weight")));
    }
}

void TRM_OTP_PO::readConstant()
{
    // While it is typed, the constant the field stands for.
    m_constant = std::atoi(m_constantEdit.getText().GetString());
}

void TRM_OTP_PO::updateLabels()
{
    readConstant();
    if (!m_model || !m_helper || !m_model->isPulseOutput())
        return;
    const bool scaled = m_model->getMeasurementScaler() != 0;
    const CString code = m_quantity.getValue();
    const CString unit = m_helper->activation().getUnitText(code);
    CString text;
    text.Format("[imp/%sh]", ((scaled ? "M" : "k") + unit).GetString());
    setItemText(kConstantUnitId, ui::toUtf8(text));
    text.Format("[%sh/imp]", ((scaled ? "k" : "") + unit).GetString());
    setItemText(kWeightUnitId, ui::toUtf8(text));
    double frequency = m_model->getPulseFrequency(static_cast<float>(m_constant));
    // Those two quantities pulse on both edges.
    if (code == "MQT11" || code == "MQT12")
        frequency *= 2;
    text.Format("%.1f", frequency);
    setItemText(kFrequencyId, ui::toUtf8(text));
    const std::int64_t maximum = m_model->computePulseConstant();
    text.Format("(max=%lld)", static_cast<long long>(maximum));
    setItemText(kMaximumId, ui::toUtf8(text));
    // A constant typed beyond it is refused when the field is left.
    m_constantRange.setBounds("INT=1;" + int64ToString(std::clamp<std::int64_t>(maximum, 1, INT32_MAX)));
    m_constantEdit.setValid(m_constant > 0 && m_constant <= maximum);
    if (m_constant != 0)
        text.Format("%.1f", 1000.0 / m_constant);
    else
        text.Empty();
    setItemText(kWeightId, ui::toUtf8(text));
    text.Format("%i", m_pulseLength);
    setItemText(kPulseLengthId, ui::toUtf8(text));
}

void TRM_OTP_PO::setValueText(const CString& text)
{
    m_quantity.selectValue(valueText::field(text, 0));
    m_constant = std::atoi(valueText::field(text, 1).GetString());
    CString shown;
    shown.Format("%i", m_constant);
    m_constantEdit.setText(shown);
    if (m_model)
        m_pulseLength = m_model->getRelayPulseDuration();
    updateLabels();
}

CString TRM_OTP_PO::getValueText() const
{
    auto* self = const_cast<TRM_OTP_PO*>(this);
    self->readConstant();
    CString out;
    out.Format("%s|%i", self->m_quantity.getValue().GetString(), m_constant);
    return out;
}

void TRM_OTP_PO::enable(bool on)
{
    m_quantity.setEnabled(on && !isServiceTree());
    m_constantEdit.setEditable(on);
}

bool TRM_OTP_PO::onNotify(const ui::Notification& n)
{
    if (n.id == kConstantId) {
        if (n.code == ui::EN_CHANGE)
            updateLabels();
        else if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        return true;
    }
    if (n.id == kQuantityId && n.code == ui::CBN_SELCHANGE) {
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
