#include "views/editors/GMM_OverCurrent.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_OverCurrent::GMM_OverCurrent() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setLeaveReports({kCurrentId, kDurationId});
}

bool GMM_OverCurrent::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    m_current.setInputMode(30);
    m_duration.subclass(*this, kDurationId);
    m_duration.setKeyFilter(1);
    return true;
}

CString GMM_OverCurrent::tooltipText(int controlId) const
{
    if (controlId == kCurrentId)
        return rangeTip(GM::kOvercurrentRange, 3);
    if (controlId == kDurationId)
        return rangeTip(GM::kOvercurrentDelayRange, 0);
    return CString();
}

void GMM_OverCurrent::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    setTextOf(kCurrentId, fixed(stringToInt(field(f, 1)) / 100.0, 2));
    setTextOf(kDurationId, field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_OverCurrent::getValueText() const
{
    const auto hundredths = static_cast<int>(std::trunc(stringToDouble(textOf(kCurrentId)) * 100 + 0.5));
    setTextOf(kCurrentId, fixed(hundredths / 100.0, 2));
    CString text;
    text.Format("%i|%s|0|%i", hundredths, textOf(kDurationId).GetString(), getLogIndex());
    isValid();
    return text;
}

bool GMM_OverCurrent::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        valid = checkRange(kCurrentId, GM::kOvercurrentRange, textOf(kCurrentId)) && valid;
        valid = checkRange(kDurationId, GM::kOvercurrentDelayRange, textOf(kDurationId)) && valid;
    }
    return finish(valid);
}

void GMM_OverCurrent::enableInputs(bool on)
{
    for (int id : {kCurrentId, kDurationId, kLogId})
        enableControl(id, on);
}
