/*
 * Displays the log of the wrong-password event through the base's log-only helpers and keeps it
 * closed to editing.
 */
#include "views/editors/GMM_WrongPassword.h"

#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

GMM_WrongPassword::GMM_WrongPassword() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
}

void GMM_WrongPassword::setValueText(const CString& text)
{
    readLogOnly(text);
    isValid();
}

CString GMM_WrongPassword::getValueText() const
{
    return logOnlyText();
}

// The request is ignored on purpose of display: the log can be read here but not changed.
void GMM_WrongPassword::enableInputs(bool /*on*/)
{
    enableLog(false);
}
