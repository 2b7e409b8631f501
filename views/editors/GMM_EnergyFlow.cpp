#include "views/editors/GMM_EnergyFlow.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

GMM_EnergyFlow::GMM_EnergyFlow() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setThresholdLists({kCurrentId});
    setLeaveReports({kDurationId});
}

bool GMM_EnergyFlow::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    fillList(kCurrentId, currentItems());
    m_duration.subclass(*this, kDurationId);
    m_duration.setKeyFilter(1);
    return true;
}

bool GMM_EnergyFlow::needsDedicatedLog() const
{
    const DD_Helper* helper = queries();
    return !helper || !helper->isVersionP05Plus();
}

void GMM_EnergyFlow::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    setTextOf(kCurrentId, fixed(static_cast<float>(stringToInt(field(f, 1))) / GeneralMonitorModel::kScale, 1));
    setTextOf(kDurationId, field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_EnergyFlow::getValueText() const
{
    const CString current = fixed(static_cast<double>(encoded(textOf(kCurrentId))) / GeneralMonitorModel::kScale, 1);
    setTextOf(kCurrentId, current);
    isValid();
    CString text;
    text.Format("%i|%s|0|%i", encoded(current), textOf(kDurationId).GetString(), getLogIndex());
    return text;
}

bool GMM_EnergyFlow::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        valid = checkRange(kCurrentId, GeneralMonitorModel::kFlowCurrentRange, textOf(kCurrentId)) && valid;
        valid = checkRange(kDurationId, GeneralMonitorModel::kFlowDelayRange, textOf(kDurationId)) && valid;
    }
    valid = checkDedicatedLog(needsDedicatedLog()) && valid;
    return finish(valid);
}

void GMM_EnergyFlow::enableInputs(bool on)
{
    const DD_Helper* helper = queries();
    enableControl(kCurrentId, on);
    enableControl(kDurationId, on && !(helper && helper->isVersionP50Plus()));
    enableLog(on && !needsDedicatedLog());
    checkDedicatedLog(needsDedicatedLog());
}

CString GMM_EnergyFlow::tooltipText(int controlId) const
{
    if (controlId == kCurrentId)
        return rangeTip(GeneralMonitorModel::kFlowCurrentRange, 1);
    if (controlId == kDurationId)
        return rangeTip(GeneralMonitorModel::kFlowDelayRange, 0);
    return CString();
}
