/*
 * Converts the overcurrent threshold between the value text, which counts hundredths of an ampere,
 * and the edit, which shows amperes with two decimals. The rest is left to the shared threshold
 * editor.
 */
#include "views/editors/GMM_OverCurrent.h"

#include <cmath>

#include "base/Conversion.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_OverCurrent::GMM_OverCurrent()
    : CurrentThresholdEditor(kTemplateId, {kCurrentId, kDurationId, kLogId, GM::kOvercurrentRange, GM::kOvercurrentDelayRange, 3})
{
}

bool GMM_OverCurrent::onInitDialog()
{
    CurrentThresholdEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    m_current.setInputMode(30);
    return true;
}

CString GMM_OverCurrent::thresholdOf(const CString& field) const
{
    return doubleToStringWithDecimals(stringToInt(field) / 100.0, 2);
}

// The half is added before cutting because 1.15 * 100 lands just below 115 and a bare cut would
// give 114. The edit is rewritten from the same integer, so the shown and the returned value
// agree.
int GMM_OverCurrent::encodeShown() const
{
    // A number of two places is exactly its hundredths.
    const auto hundredths = static_cast<int>(std::trunc(stringToDouble(textOf(kCurrentId)) * 100 + 0.5));
    showComposed(kCurrentId, doubleToStringWithDecimals(hundredths / 100.0, 2));
    return hundredths;
}
