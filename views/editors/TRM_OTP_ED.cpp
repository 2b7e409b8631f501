#include "views/editors/TRM_OTP_ED.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/editors/TerminalTemplates.h"

TRM_OTP_ED::TRM_OTP_ED() : PulseValueSubDlg(kTemplateId, kIds)
{
    registerTerminalTemplates();
}

bool TRM_OTP_ED::onInitDialog()
{
    PulseValueSubDlg::onInitDialog();
    m_indication.subclass(*this, kIndicationId);
    m_indication.setItemTexts("contact closed = energy import~contact closed = energy export", '~');
    m_indication.setItemValues("0~1");
    // One group of all items, as a template's items make: a box showing
    // every item outside a group is never enabled.
    m_indication.setGroups("0|1");
    m_indication.selectGroup(0);
    return true;
}

CString TRM_OTP_ED::quantityReference(const CString& reference) const
{
    if (m_helper && m_helper->hasUserConfiguration())
        return "MQT19,MQT20";
    // No other mapping of the reference is known: it is used as it stands.
    return reference;
}

bool TRM_OTP_ED::showsModelValues() const
{
    return m_helper && m_helper->hasUserConfiguration();
}

void TRM_OTP_ED::setValueText(const CString& text)
{
    m_quantity.selectValue(valueText::field(text, 0));
    m_indication.selectValue(valueText::field(text, 1));
    enable(m_enabled);
    refreshHook();
}

CString TRM_OTP_ED::getValueText() const
{
    auto* self = const_cast<TRM_OTP_ED*>(this);
    CString out;
    out.Format("%s|%s|%s", self->m_quantity.getValue().GetString(), self->m_indication.getValue().GetString(),
               pulseFields().GetString());
    return out;
}

void TRM_OTP_ED::enable(bool on)
{
    m_enabled = on;
    const bool effective = on && !isServiceTree();
    m_quantity.setEnabled(effective);
    m_indication.setEnabled(effective);
    enablePulseControls(effective, showsModelValues());
}

bool TRM_OTP_ED::onNotify(const ui::Notification& n)
{
    if (n.id == kIndicationId && n.code == ui::CBN_SELCHANGE) {
        notifyValueChanged();
        return true;
    }
    return PulseValueSubDlg::onNotify(n);
}
