/*
 * Shows a phase-loss duration that the user can't change and lets the log be chosen on meters
 * before P50. The first field is kept in m_first between reading and composing, since no control
 * holds it.
 */
#include "views/editors/GMM_PhaseLosses.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

GMM_PhaseLosses::GMM_PhaseLosses() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
}

bool GMM_PhaseLosses::isP50() const
{
    const DD_Helper* helper = queries();
    return helper && helper->versions().isVersionP50Plus();
}

// Needs both the P50 version and the DEL12 log; a missing helper or model counts as not fixed.
bool GMM_PhaseLosses::isFixedDelay() const
{
    return isP50() && m_model && m_model->isLogDel12();
}

void GMM_PhaseLosses::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    m_first = field(f, 1);
    setTextOf(kDurationId, isFixedDelay() ? CString("120") : field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_PhaseLosses::getValueText() const
{
    CString text;
    // With the fixed delay the second field is written as 0, not as the 120 on display.
    if (isFixedDelay())
        text.Format("%s|0|0|%i", m_first.GetString(), getLogIndex());
    else
        text.Format("%s|%s|0|%i", m_first.GetString(), textOf(kDurationId).GetString(), getLogIndex());
    isValid();
    return text;
}

void GMM_PhaseLosses::enableInputs(bool on)
{
    // The duration stays closed whatever is asked for; on P50 meters the log does too.
    enableControl(kDurationId, false);
    enableLog(on && !isP50());
}
