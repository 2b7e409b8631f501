/*
 * Edits a minimum current, an unbalance in percent, a duration and a log, joined by bars in the
 * value text. The current is 16.16 fixed point in the text but a rounded decimal on screen, so the
 * field as read is kept beside its shown text and written back while that text is unchanged. The
 * meter's variant decides the decimals, its version whether the log is free to choose.
 */
#include "views/editors/GMM_ShortenedCT.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

GMM_ShortenedCT::GMM_ShortenedCT() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setThresholdLists({kCurrentId, kUnbalanceId});
    setLeaveReports({kDurationId});
}

bool GMM_ShortenedCT::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_current.subclass(*this, kCurrentId);
    fillList(kCurrentId, currentItems());
    m_unbalance.subclass(*this, kUnbalanceId);
    m_duration.subclass(*this, kDurationId);
    m_duration.setKeyFilter(1);
    const RangeSpec* range = m_model ? m_model->getRangeSpec(GeneralMonitorModel::kUnbalancePercentRange) : nullptr;
    // The percentages come from the model's range in steps of five; without a model or an integer
    // range the list stays empty.
    fillList(kUnbalanceId, range && range->getKind() == RANGE_INT
                               ? steps(range->getIntMin(), range->getIntMax(), 5)
                               : std::vector<CString>());
    return true;
}

int GMM_ShortenedCT::digits() const
{
    const DD_Helper* helper = queries();
    return helper && helper->designation().isVariantLetterT() ? 3 : 1;
}

// True before P05, and also when no helper can tell the version.
bool GMM_ShortenedCT::needsDedicatedLog() const
{
    const DD_Helper* helper = queries();
    return !helper || !helper->versions().isVersionP05Plus();
}

void GMM_ShortenedCT::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    setTextOf(kCurrentId,
              doubleToStringWithDecimals(static_cast<float>(stringToInt(field(f, 1))) / GeneralMonitorModel::kScale, digits()));
    // Read after the control is set, so that the text remembered is the one the control holds. A
    // later comparison against another spelling would take the current for edited.
    m_readCurrent.read(field(f, 1), textOf(kCurrentId));
    setTextOf(kDurationId, field(f, 2));
    setTextOf(kUnbalanceId, field(f, 3));
    selectLog(field(f, 4));
    isValid();
}

CString GMM_ShortenedCT::getValueText() const
{
    // The current is a number on the step its list takes; the 16.16 field
    // holds it cut to 1/65536 A, shown as the meter reads it back.
    int current = m_readCurrent.field();
    // With one digit a field of 6550 shows as 0.1, which would encode as 6553; the unchanged text
    // therefore returns 6550.
    if (!m_readCurrent.isAsRead(textOf(kCurrentId))) {
        current = encoded(textOf(kCurrentId));
        showComposed(kCurrentId,
                     doubleToStringWithDecimals(static_cast<double>(current) / GeneralMonitorModel::kScale, digits()));
    }
    // A whole number, as its range takes it.
    const int unbalance = stringToInt(textOf(kUnbalanceId));
    showComposed(kUnbalanceId, int64ToString(unbalance));
    CString text;
    text.Format("%i|%s|%i|%i", current, textOf(kDurationId).GetString(), unbalance, getLogIndex());
    // Runs after both numbers were rewritten, so the checks see the texts that were composed.
    isValid();
    return text;
}

bool GMM_ShortenedCT::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        // Each check stands left of the &&, so it runs even when an earlier one failed; swapping
        // the operands would skip the later controls.
        valid = checkRange(kCurrentId, GeneralMonitorModel::kUnbalanceCurrentRange, textOf(kCurrentId),
                           numberEntry::Step{digits(), 1}) &&
                valid;
        valid = checkRange(kUnbalanceId, GeneralMonitorModel::kUnbalancePercentRange, textOf(kUnbalanceId)) && valid;
        valid = checkRange(kDurationId, GeneralMonitorModel::kUnbalanceDelayRange, textOf(kDurationId)) && valid;
    }
    valid = checkDedicatedLog(needsDedicatedLog()) && valid;
    return finish(valid);
}

void GMM_ShortenedCT::enableInputs(bool on)
{
    for (int id : {kCurrentId, kUnbalanceId, kDurationId})
        enableControl(id, on);
    enableLog(on && !needsDedicatedLog());
    // Checked again here because the enabling can change without a new value text; the result
    // isn't needed.
    checkDedicatedLog(needsDedicatedLog());
}

CString GMM_ShortenedCT::tooltipText(int controlId) const
{
    if (controlId == kUnbalanceId)
        return rangeTip(GeneralMonitorModel::kUnbalancePercentRange, 0);
    if (controlId == kCurrentId)
        return rangeTip(GeneralMonitorModel::kUnbalanceCurrentRange, digits());
    if (controlId == kDurationId)
        return rangeTip(GeneralMonitorModel::kUnbalanceDelayRange, 0);
    return CString();
}
