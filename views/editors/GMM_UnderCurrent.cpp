/*
 * Converts the undercurrent threshold between the 16.16 field of the value text and amperes with
 * three decimals in the edit. The rest is left to the shared threshold editor.
 */
#include "views/editors/GMM_UnderCurrent.h"

#include <cmath>

#include "base/Conversion.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_UnderCurrent::GMM_UnderCurrent()
    : CurrentThresholdEditor(kTemplateId, {kCurrentId, kDurationId, kLogId, GM::kUndercurrentRange, GM::kUndercurrentDelayRange, 3})
{
}

bool GMM_UnderCurrent::onInitDialog()
{
    CurrentThresholdEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    m_current.setInputMode(30);
    return true;
}

CString GMM_UnderCurrent::thresholdOf(const CString& field) const
{
    return doubleToStringWithDecimals(stringToInt(field) / static_cast<double>(GM::kScale), 3);
}

int GMM_UnderCurrent::encodeShown() const
{
    const double amperes = stringToDouble(textOf(kCurrentId));
    showComposed(kCurrentId, doubleToStringWithDecimals(amperes, 3));
    // Rounded to the nearest unit: 0.005 A is 327.68 units and is written as 328, which
    // thresholdOf shows as 0.005 again.
    return static_cast<int>(std::trunc(amperes * GM::kScale + 0.5));
}
