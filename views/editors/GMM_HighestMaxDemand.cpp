#include "views/editors/GMM_HighestMaxDemand.h"

#include "base/StringList.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/dialogs/SaveCursor.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

GMM_HighestMaxDemand::GMM_HighestMaxDemand() : MonitorEventEditor(kTemplateId, kLogId)
{
    registerMonitorEventTemplates();
    setLeaveReports({kWindowId});
}

void GMM_HighestMaxDemand::setModel(GeneralMonitorModel* model, DD_Helper* queries)
{
    setModel(model);
    m_queries = queries;
}

bool GMM_HighestMaxDemand::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_quantity.subclass(*this, kQuantityId);
    m_register.subclass(*this, kRegisterId);
    m_register.setItemTexts("Current Average Demand~Last Average Demand", '~');
    m_window.subclass(*this, kWindowId);
    // Bound to its range, the window refuses hours beyond it when left.
    m_window.setRangeSpec(&m_windowRange);
    if (m_model && m_queries)
        m_quantity.fillFromReference(m_model->getMeasuredText(), m_queries, true, false, false);
    return true;
}

void GMM_HighestMaxDemand::applyWindowState()
{
    enableControl(kWindowId, m_withWindow && isEnabledByHost());
    if (m_withWindow) {
        m_windowRange.parse("INT=1;4");
    } else {
        setTextOf(kWindowId, "0");
        m_windowRange.parse("INT=0;4");
    }
}

void GMM_HighestMaxDemand::setValueText(const CString& text)
{
    CString own = text;
    own.Replace("CAD", "MQT");
    const std::vector<CString> f = valueText::split(own);
    const CString window = field(f, 2);
    setTextOf(kWindowId, window);
    selectLog(field(f, 4));
    StringList parts;
    parts.split(field(f, 5), "-", true);
    m_quantity.selectValue(parts.getCount() > 0 ? parts.getAt(0) : CString());
    m_withWindow = window != "0";
    checkButton(kWindowCheckId, m_withWindow ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    m_register.setGroupSpec(&m_registers);
    m_register.selectGroup(0);
    m_register.selectValue(parts.getCount() > 1 ? parts.getAt(1) : CString());
    m_register.enable(false);
    applyWindowState();
    isValid();
}

CString GMM_HighestMaxDemand::getValueText() const
{
    isValid();
    CString text;
    text.Format("0|%s|0|%i|%s-%s", textOf(kWindowId).GetString(), getLogIndex(), m_quantity.getValue().GetString(),
                m_register.getValue().GetString());
    text.Replace("MQT", "CAD");
    return text;
}

bool GMM_HighestMaxDemand::isValid() const
{
    if (isModelAvailable()) {
        const bool valid = m_windowRange.isValidText(textOf(kWindowId));
        m_window.setValid(valid);
        m_model->setEditorValid(valid);
    }
    return SubDlgView::isValid();
}

void GMM_HighestMaxDemand::enableInputs(bool on)
{
    enableControl(kQuantityId, on);
    enableControl(kWindowCheckId, on);
    enableControl(kWindowId, on && m_withWindow);
    enableLog(false);
}

CString GMM_HighestMaxDemand::tooltipText(int controlId) const
{
    return controlId == kWindowId ? m_windowRange.getRangeText(0) : CString();
}

bool GMM_HighestMaxDemand::onNotify(const ui::Notification& n)
{
    if (n.id == kWindowCheckId && n.code == ui::BN_CLICKED) {
        SaveCursor wait;
        m_withWindow = isButtonChecked(kWindowCheckId) == ui::BST_CHECKED;
        applyWindowState();
        notifyValueChanged();
        return true;
    }
    if (n.id == kQuantityId && n.code == ui::CBN_SELCHANGE) {
        SaveCursor wait;
        notifyValueChanged();
        return true;
    }
    return MonitorEventEditor::onNotify(n);
}
