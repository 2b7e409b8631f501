/*
 * Edits an event whose value text carries just a log choice, using the base's log-only reading and
 * composing; the log list follows the enable request without further conditions.
 */
#include "views/editors/GMM_PhaseLossesSimple.h"

#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

GMM_PhaseLossesSimple::GMM_PhaseLossesSimple() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
}

void GMM_PhaseLossesSimple::setValueText(const CString& text)
{
    readLogOnly(text);
    isValid();
}

CString GMM_PhaseLossesSimple::getValueText() const
{
    return logOnlyText();
}

void GMM_PhaseLossesSimple::enableInputs(bool on)
{
    enableLog(on);
}
