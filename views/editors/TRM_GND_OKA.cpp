/*
 * Splits the terminal's text at "~" into a prefix, which is kept for writing back, and a
 * connection value shown in a combo box.
 */
#include "views/editors/TRM_GND_OKA.h"

#include "base/StringList.h"
#include "views/editors/TerminalTemplates.h"

TRM_GND_OKA::TRM_GND_OKA() : SubDlgView(kTemplateId)
{
    registerTerminalTemplates();
}

bool TRM_GND_OKA::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_connection.subclass(*this, kConnectionId);
    // Texts, values and groups go by position and must stay in step: the third text has value 2
    // and group 2.
    m_connection.setItemTexts("none~internal to neutral~external to phase", '~');
    m_connection.setItemValues("0~1~2");
    m_connection.setGroups("0|1|2");
    m_connection.selectGroup(0);
    return true;
}

void TRM_GND_OKA::setValueText(const CString& text)
{
    const StringList fields(text, "~", true);
    // A missing field leaves the earlier prefix or selection in place.
    if (fields.getCount() > 0)
        m_prefix = fields.getAt(0);
    if (fields.getCount() > 1)
        m_connection.selectValue(fields.getAt(1));
}

CString TRM_GND_OKA::getValueText() const
{
    return m_prefix + "~" + const_cast<TRM_GND_OKA*>(this)->m_connection.getValue();
}

void TRM_GND_OKA::enable(bool on)
{
    m_connection.setEnabled(on);
}

bool TRM_GND_OKA::onNotify(const ui::Notification& n)
{
    if (n.id == kConnectionId && n.code == ui::CBN_SELCHANGE) {
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
