#include "views/editors/GMM_OverCurrentNeutral.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_OverCurrentNeutral::GMM_OverCurrentNeutral() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setLeaveReports({kCurrentId, kDurationId});
}

bool GMM_OverCurrentNeutral::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    m_current.setInputMode(30);
    m_duration.subclass(*this, kDurationId);
    m_duration.setKeyFilter(1);
    return true;
}

CString GMM_OverCurrentNeutral::tooltipText(int controlId) const
{
    if (controlId == kCurrentId)
        return rangeTip(GM::kNeutralCurrentRange, 1);
    if (controlId == kDurationId)
        return rangeTip(GM::kNeutralDelayRange, 0);
    return CString();
}

int GMM_OverCurrentNeutral::digits() const
{
    const DD_Helper* helper = queries();
    return helper && helper->hasPrimaryValues() ? 1 : 0;
}

void GMM_OverCurrentNeutral::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    const float amperes = static_cast<float>(stringToInt(field(f, 1))) / 100.0f;
    setTextOf(kCurrentId, digits() == 1 ? fixed(amperes, 1) : number(static_cast<long long>(amperes)));
    setTextOf(kDurationId, field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_OverCurrentNeutral::getValueText() const
{
    const CString current = digits() == 1 ? snapped(textOf(kCurrentId), 1) : snapped(textOf(kCurrentId), 0);
    setTextOf(kCurrentId, current);
    const auto hundredths = static_cast<int>(std::trunc(stringToDouble(current) * 100 + 0.5));
    CString text;
    text.Format("%i|%s|0|%i", hundredths, textOf(kDurationId).GetString(), getLogIndex());
    isValid();
    return text;
}

bool GMM_OverCurrentNeutral::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        valid = checkRange(kCurrentId, GM::kNeutralCurrentRange, textOf(kCurrentId)) && valid;
        valid = checkRange(kDurationId, GM::kNeutralDelayRange, textOf(kDurationId)) && valid;
    }
    valid = checkDedicatedLog(true) && valid;
    return finish(valid);
}

void GMM_OverCurrentNeutral::enableInputs(bool on)
{
    enableControl(kCurrentId, on);
    enableControl(kDurationId, on);
    // Only a wrong log opens the list.
    checkDedicatedLog(true);
}
