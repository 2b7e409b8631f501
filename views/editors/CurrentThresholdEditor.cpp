/*
 * Moves a threshold, a duration and a log choice between a text and the controls, and marks
 * entries that are out of range. Derived editors supply the unit conversion through thresholdOf,
 * step and encodeShown, while this code fixes the order of the steps.
 */
#include "views/editors/CurrentThresholdEditor.h"

#include "viewmodelcat/framework/ValueText.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

CurrentThresholdEditor::CurrentThresholdEditor(int templateId, const Ids& ids)
    : MonitorEventEditor(templateId, ids.log), m_ids(ids)
{
    registerMonitorEventTemplates();
    setLeaveReports({ids.current, ids.duration});
}

bool CurrentThresholdEditor::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_duration.subclass(*this, m_ids.duration);
    m_duration.setKeyFilter(1);
    return true;
}

void CurrentThresholdEditor::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    setTextOf(m_ids.current, thresholdOf(field(f, 1)));
    // Reads the text back from the control, so it must follow setTextOf. The pair lets
    // getValueText tell an untouched threshold from an edited one.
    m_threshold.read(field(f, 1), textOf(m_ids.current));
    setTextOf(m_ids.duration, field(f, 2));
    selectLog(field(f, 4));
    isValid();
}

CString CurrentThresholdEditor::getValueText() const
{
    CString text;
    // An untouched threshold returns the field as it was read, so showing and saving it cannot
    // change it by rounding.
    const int threshold = m_threshold.isAsRead(textOf(m_ids.current)) ? m_threshold.field() : encodeShown();
    text.Format("%i|%s|0|%i", threshold, textOf(m_ids.duration).GetString(), getLogIndex());
    isValid();
    return text;
}

bool CurrentThresholdEditor::isValid() const
{
    bool valid = true;
    if (isModelAvailable()) {
        // The check stands before "&& valid" so that it runs, and marks its control, even after an
        // earlier failure.
        valid = checkRange(m_ids.current, m_ids.currentRange, textOf(m_ids.current), step()) && valid;
        valid = checkRange(m_ids.duration, m_ids.durationRange, textOf(m_ids.duration)) && valid;
    }
    valid = checkDedicatedLog(needsDedicatedLog()) && valid;
    return finish(valid);
}

void CurrentThresholdEditor::enableInputs(bool on)
{
    enableControl(m_ids.current, on);
    enableControl(m_ids.duration, on && !isDurationFixed());
    enableLog(on && isLogOpen());
    // A wrong log opens the list whatever the rest says.
    checkDedicatedLog(needsDedicatedLog());
}

CString CurrentThresholdEditor::tooltipText(int controlId) const
{
    if (controlId == m_ids.current)
        return rangeTip(m_ids.currentRange, m_ids.tipDigits);
    if (controlId == m_ids.duration)
        return rangeTip(m_ids.durationRange, 0);
    return CString();
}
