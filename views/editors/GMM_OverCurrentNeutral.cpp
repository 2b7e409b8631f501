/*
 * Shows the neutral current in amperes while the value text counts hundredths. How many decimals
 * appear depends on the meter, so reading, composing and the step rule in the header take their
 * precision from digits().
 */
#include "views/editors/GMM_OverCurrentNeutral.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_OverCurrentNeutral::GMM_OverCurrentNeutral()
    : CurrentThresholdEditor(kTemplateId, {kCurrentId, kDurationId, kLogId, GM::kNeutralCurrentRange, GM::kNeutralDelayRange, 1})
{
}

bool GMM_OverCurrentNeutral::onInitDialog()
{
    CurrentThresholdEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    m_current.setInputMode(30);
    return true;
}

// Asked anew at each use, so a changed helper takes effect at once; without a helper whole amperes
// are shown.
int GMM_OverCurrentNeutral::digits() const
{
    const DD_Helper* helper = queries();
    return helper && helper->hasPrimaryValues() ? 1 : 0;
}

CString GMM_OverCurrentNeutral::thresholdOf(const CString& field) const
{
    const float amperes = static_cast<float>(stringToInt(field)) / 100.0f;
    // The cast cuts the fraction: a field of 250 shows as 2.5 with one digit and as 2 with none.
    return digits() == 1 ? doubleToStringWithDecimals(amperes, 1) : int64ToString(static_cast<long long>(amperes));
}

int GMM_OverCurrentNeutral::encodeShown() const
{
    const double amperes = stringToDouble(textOf(kCurrentId));
    showComposed(kCurrentId, doubleToStringWithDecimals(amperes, digits()));
    return static_cast<int>(std::trunc(amperes * 100 + 0.5));
}
