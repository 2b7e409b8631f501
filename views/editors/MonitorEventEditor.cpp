#include "views/editors/MonitorEventEditor.h"

#include <algorithm>
#include <cmath>

#include "base/Conversion.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/controls/StatusEdit.h"
#include "views/dialogs/SaveCursor.h"
#include "views/framework/CheckedInputs.h"

namespace monitorEvent {

CString field(const std::vector<CString>& fields, size_t n)
{
    return n >= 1 && n <= fields.size() ? fields[n - 1] : CString();
}

int encoded(const CString& amperes)
{
    return static_cast<int>(stringToDouble(amperes) * GeneralMonitorModel::kScale);
}

} // namespace monitorEvent

MonitorEventEditor::MonitorEventEditor(int templateId, int logId) : SubDlgView(templateId), m_logId(logId) {}

bool MonitorEventEditor::onInitDialog()
{
    SubDlgView::onInitDialog();
    if (m_log.subclass(*this, m_logId)) {
        m_log.resetContent();
        m_log.addString("Event Log");
        m_log.addString("dedicated Event Log with Snapshot");
        m_log.setCurSel(-1);
    }
    addSizeInfo(m_logId, 2, 0);
    return true;
}

void MonitorEventEditor::enable(bool on)
{
    m_on = on;
    enableInputs(on);
}

int MonitorEventEditor::getLogIndex() const
{
    return m_log.hasWindow() ? m_log.getCurSel() : -1;
}

DD_Helper* MonitorEventEditor::queries() const
{
    if (DD_Helper* helper = getDDHelper())
        return helper;
    return m_model ? m_model->getDDHelper() : nullptr;
}

bool MonitorEventEditor::isModelAvailable() const
{
    return m_model && m_model->isAvailable();
}

void MonitorEventEditor::frame(ui::Window* control, bool valid)
{
    if (auto* edit = dynamic_cast<StatusEdit*>(control))
        edit->setValid(valid);
    else if (auto* combo = dynamic_cast<StatusComboBox*>(control))
        combo->setValid(valid);
}

bool MonitorEventEditor::checkRange(int controlId, int rangeIndex, const CString& text, numberEntry::Step step) const
{
    const RangeSpec* range = m_model ? m_model->getRangeSpec(rangeIndex) : nullptr;
    const bool valid = !range || range->isValidText(text);
    // A field bound to its range refuses a number it does not take when it
    // is left, before the event is composed from it.
    if (auto* edit = dynamic_cast<StatusEdit*>(getItem(controlId)); edit && range) {
        if (edit->getRangeSpec() != range) {
            const int keys = edit->getKeyFilter();
            edit->setRangeSpec(range);
            edit->setKeyFilter(keys);
        }
        edit->setRealStep(step);
    } else if (auto* box = dynamic_cast<StatusComboBox*>(getItem(controlId)); box && range) {
        box->setTypedRange(range, step);
    }
    frame(getItem(controlId), valid);
    return valid;
}

CString MonitorEventEditor::rangeTip(int rangeIndex, int digits) const
{
    const RangeSpec* range = m_model ? m_model->getRangeSpec(rangeIndex) : nullptr;
    return range ? range->getRangeText(digits) : CString();
}

bool MonitorEventEditor::checkDedicatedLog(bool applies) const
{
    if (!applies)
        return true;
    const bool valid = getLogIndex() == kLogDedicated;
    m_log.setValid(valid);
    enableInput(&m_log, !valid && isEnabledByHost());
    return valid;
}

bool MonitorEventEditor::finish(bool valid) const
{
    if (m_model)
        m_model->setEditorValid(valid);
    return SubDlgView::isValid();
}

void MonitorEventEditor::selectLog(const CString& field)
{
    if (m_log.hasWindow())
        m_log.setCurSel(field.IsEmpty() ? -1 : stringToInt(field));
}

CString MonitorEventEditor::logText() const
{
    return int64ToString(getLogIndex());
}

CString MonitorEventEditor::logOnlyText() const
{
    return "0|0|0|" + logText();
}

void MonitorEventEditor::readLogOnly(const CString& text)
{
    selectLog(monitorEvent::field(valueText::split(text), 4));
}

CString MonitorEventEditor::textOf(int id) const
{
    if (auto* edit = getItemAs<StatusEdit>(id))
        return edit->getText();
    if (auto* box = getItemAs<StatusComboBox>(id))
        return box->getTakenText();
    return ui::toCp1252(getItemText(id));
}

void MonitorEventEditor::setTextOf(int id, const CString& text) const
{
    if (auto* edit = getItemAs<StatusEdit>(id))
        edit->setText(text);
    else if (ui::Window* control = getItem(id))
        control->setText(ui::toUtf8(text));
}

void MonitorEventEditor::showComposed(int id, const CString& text) const
{
    if (const ui::Window* control = getItem(id); control && !control->hasFocus())
        setTextOf(id, text);
}

void MonitorEventEditor::fillList(int id, const std::vector<CString>& items)
{
    auto* list = getItemAs<ui::ComboBox>(id);
    if (!list)
        return;
    list->resetContent();
    for (const CString& item : items)
        list->addString(ui::toUtf8(item));
}

bool MonitorEventEditor::onNotify(const ui::Notification& n)
{
    const bool threshold = std::find(m_thresholdLists.begin(), m_thresholdLists.end(), n.id) != m_thresholdLists.end();
    const bool left = std::find(m_leaveIds.begin(), m_leaveIds.end(), n.id) != m_leaveIds.end();
    const bool list = threshold || n.id == m_logId;
    // Typing is no change yet: composing meanwhile would rewrite the text.
    if (!(list && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)) && !(left && n.code == ui::EN_KILLFOCUS))
        return true;
    // The host composes, checks and writes the whole event at once.
    SaveCursor wait;
    if (threshold && n.code == ui::CBN_SELCHANGE)
        if (auto* box = getItemAs<ui::ComboBox>(n.id); box && box->getCurSel() >= 0)
            box->setText(box->getLBText(box->getCurSel()));
    notifyValueChanged();
    return true;
}
