#include "views/editors/MrtInfoSubDlg.h"

#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "ui/Text.h"

MrtInfoSubDlg::MrtInfoSubDlg(int templateId, int labelId, const CString& valueText, Texts texts)
    : SubDlgView(templateId), m_labelId(labelId), m_valueText(valueText), m_texts(texts)
{
}

bool MrtInfoSubDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    refreshHook();
    return true;
}

void MrtInfoSubDlg::refreshHook()
{
    if (!hasWindow())
        return;
    const DD_Helper* dd = getDDHelper();
    const bool snapshot = dd && dd->configuration().hasEnergyProfile();
    const bool midnight = m_resetTime == "00:00" && m_texts.billingMidnight != 0;
    const UINT id = midnight ? (snapshot ? m_texts.snapshotMidnight : m_texts.billingMidnight)
                             : (snapshot ? m_texts.snapshot : m_texts.billing);
    CString text;
    if (midnight)
        ResourceMgmt::loadString(text, id);
    else
        ResourceMgmt::formatString(text, id, {m_resetTime});
    setItemText(m_labelId, ui::toUtf8(text));
}
