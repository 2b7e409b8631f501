/*
 * Edits the duration and the log of the phase-sequence event. Of the four fields in the value
 * text, setValueText takes the second and the fourth; getValueText writes the others as the
 * constants 1 and 0. Both inputs close together on P50 meters.
 */
#include "views/editors/GMM_PhaseSequenceReversal.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;
using GM = GeneralMonitorModel;

GMM_PhaseSequenceReversal::GMM_PhaseSequenceReversal() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setLeaveReports({kDurationId});
}

bool GMM_PhaseSequenceReversal::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_duration.subclass(*this, kDurationId);
    m_duration.setKeyFilter(1);
    return true;
}

void GMM_PhaseSequenceReversal::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    setTextOf(kDurationId, field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_PhaseSequenceReversal::getValueText() const
{
    CString text;
    // A duration of 20 with log index 3 gives 1|20|0|3. The duration goes out as typed.
    text.Format("1|%s|0|%i", textOf(kDurationId).GetString(), getLogIndex());
    // The result isn't used: the text is returned even when the duration is out of range.
    isValid();
    return text;
}

bool GMM_PhaseSequenceReversal::isValid() const
{
    bool valid = true;
    // Without a model there is no range to test against, so the value passes.
    if (isModelAvailable())
        valid = checkRange(kDurationId, GM::kSequenceDelayRange, textOf(kDurationId));
    return finish(valid);
}

void GMM_PhaseSequenceReversal::enableInputs(bool on)
{
    const DD_Helper* helper = queries();
    // A missing helper counts as an older meter, which leaves both inputs open.
    const bool fixedByMeter = helper && helper->versions().isVersionP50Plus();
    enableControl(kDurationId, on && !fixedByMeter);
    enableLog(on && !fixedByMeter);
}

CString GMM_PhaseSequenceReversal::tooltipText(int controlId) const
{
    return controlId == kDurationId ? rangeTip(GM::kSequenceDelayRange, 0) : CString();
}
