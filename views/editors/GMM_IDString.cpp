/*
 * Edits an event whose value text carries just a log choice, read and written through the base's
 * log-only helpers, so the value counts as valid whatever it holds. What is decided here is when
 * the log list opens: from the meter's version, the monitor's kind and its type keyword.
 */
#include "views/editors/GMM_IDString.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

GMM_IDString::GMM_IDString() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
}

void GMM_IDString::setValueText(const CString& text)
{
    readLogOnly(text);
    isValid();
}

CString GMM_IDString::getValueText() const
{
    return logOnlyText();
}

bool GMM_IDString::isValid() const
{
    return true;
}

void GMM_IDString::enableInputs(bool on)
{
    const DD_Helper* helper = queries();
    const bool p50 = helper && helper->versions().isVersionP50Plus();
    // Without a helper p50 is false, so a DEL12 log then still reaches the tests below.
    if (!m_model || (m_model->isLogDel12() && p50)) {
        enableLog(false);
        return;
    }
    if (m_model->isMonitorKind(GeneralMonitorModel::TerminalCover) || m_model->isMonitorKind(GeneralMonitorModel::DcField)) {
        enableLog(on && helper && helper->versions().isVersionP05Plus());
        return;
    }
    const CString type = m_model->getTypeKeyword();
    // Find gives -1 for a missing word, so one hit of either word closes the log.
    enableLog(on && type.Find("SNAPSHOT") < 0 && type.Find("CLASSIC") < 0);
}
