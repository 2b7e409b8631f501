#include "views/editors/GMM_EnergyFlow.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_EnergyFlow::GMM_EnergyFlow()
    : CurrentThresholdEditor(kTemplateId, {kCurrentId, kDurationId, kLogId, GM::kFlowCurrentRange, GM::kFlowDelayRange, 1})
{
    setThresholdLists({kCurrentId});
}

bool GMM_EnergyFlow::onInitDialog()
{
    CurrentThresholdEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    fillList(kCurrentId, currentItems());
    return true;
}

bool GMM_EnergyFlow::needsDedicatedLog() const
{
    const DD_Helper* helper = queries();
    return !helper || !helper->versions().isVersionP05Plus();
}

bool GMM_EnergyFlow::isDurationFixed() const
{
    const DD_Helper* helper = queries();
    return helper && helper->versions().isVersionP50Plus();
}

CString GMM_EnergyFlow::thresholdOf(const CString& field) const
{
    return doubleToStringWithDecimals(static_cast<float>(stringToInt(field)) / GM::kScale, 1);
}

int GMM_EnergyFlow::encodeShown() const
{
    const CString current = doubleToStringWithDecimals(static_cast<double>(encoded(textOf(kCurrentId))) / GM::kScale, 1);
    showComposed(kCurrentId, current);
    return encoded(current);
}
