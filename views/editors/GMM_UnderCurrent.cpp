#include "views/editors/GMM_UnderCurrent.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_UnderCurrent::GMM_UnderCurrent() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setLeaveReports({kCurrentId, kDurationId});
}

bool GMM_UnderCurrent::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    m_current.setInputMode(30);
    m_duration.subclass(*this, kDurationId);
    m_duration.setKeyFilter(1);
    return true;
}

CString GMM_UnderCurrent::tooltipText(int controlId) const
{
    if (controlId == kCurrentId)
        return rangeTip(GM::kUndercurrentRange, 3);
    if (controlId == kDurationId)
        return rangeTip(GM::kUndercurrentDelayRange, 0);
    return CString();
}

void GMM_UnderCurrent::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    setTextOf(kCurrentId, fixed(stringToInt(field(f, 1)) / static_cast<double>(GM::kScale), 3));
    setTextOf(kDurationId, field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_UnderCurrent::getValueText() const
{
    // Steps of 5 mA.
    const double amperes = std::trunc(stringToDouble(textOf(kCurrentId)) * 200 + 0.5) / 200;
    const CString current = fixed(amperes, 3);
    setTextOf(kCurrentId, current);
    const auto encodedCurrent = static_cast<int>(std::trunc(stringToDouble(current) * GM::kScale + 0.5));
    isValid();
    CString text;
    text.Format("%i|%s|0|%i", encodedCurrent, textOf(kDurationId).GetString(), getLogIndex());
    return text;
}

bool GMM_UnderCurrent::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        valid = checkRange(kCurrentId, GM::kUndercurrentRange, textOf(kCurrentId)) && valid;
        valid = checkRange(kDurationId, GM::kUndercurrentDelayRange, textOf(kDurationId)) && valid;
    }
    return finish(valid);
}

void GMM_UnderCurrent::enableInputs(bool on)
{
    for (int id : {kCurrentId, kDurationId, kLogId})
        enableControl(id, on);
}
