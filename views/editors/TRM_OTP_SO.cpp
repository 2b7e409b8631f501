#include "views/editors/TRM_OTP_SO.h"

#include "viewmodelcat/framework/ValueText.h"
#include "views/editors/TerminalTemplates.h"

TRM_OTP_SO::TRM_OTP_SO() : SubDlgView(kTemplateId)
{
    registerTerminalTemplates();
}

bool TRM_OTP_SO::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_signal.subclass(*this, kSignalId);
    m_logic.subclass(*this, kLogicId);
    m_logic.setItemTexts("open to reset (min. 99% closed)~close to reset (min. 99% open)", '~');
    m_logic.setItemValues("0~1");
    m_logic.setGroups("0|1");
    m_logic.selectGroup(0);
    return true;
}

void TRM_OTP_SO::setup(const CString& reference, DD_Helper* helper)
{
    m_signal.fillFromReference(reference, helper, true, false, false);
}

void TRM_OTP_SO::updateLogic()
{
    const bool relay = m_signal.getValue() == kLogicSignal;
    showItem(kLogicLabelId, relay);
    showItem(kLogicId, relay);
    if (!relay)
        m_logic.selectValue("0");
}

void TRM_OTP_SO::setValueText(const CString& text)
{
    m_signal.selectValue(valueText::field(text, 0));
    m_logic.selectValue(valueText::field(text, 1));
    updateLogic();
}

CString TRM_OTP_SO::getValueText() const
{
    auto* self = const_cast<TRM_OTP_SO*>(this);
    const CString signal = self->m_signal.getValue();
    return signal + "|" + (signal == kLogicSignal ? self->m_logic.getValue() : CString("0"));
}

void TRM_OTP_SO::enable(bool on)
{
    m_signal.setEnabled(on);
    m_logic.setEnabled(on);
}

bool TRM_OTP_SO::onNotify(const ui::Notification& n)
{
    if (n.id == kSignalId && n.code == ui::CBN_SELCHANGE) {
        updateLogic();
        notifyValueChanged();
        return true;
    }
    if (n.id == kLogicId && n.code == ui::CBN_SELCHANGE) {
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
