#include "views/editors/VoltageThresholdEditor.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "views/editors/MonitorEventTemplates.h"

using namespace monitorEvent;

VoltageThresholdEditor::VoltageThresholdEditor(int templateId, const Ids& ids, bool checkBeforeReading)
    : MonitorEventEditor(templateId, ids.log), m_ids(ids), m_checkBeforeReading(checkBeforeReading)
{
    registerMonitorEventTemplates();
    setThresholdLists({ids.percent});
    setLeaveReports({ids.duration});
}

bool VoltageThresholdEditor::onInitDialog()
{
    MonitorEventEditor::onInitDialog();
    m_percent.subclass(*this, m_ids.percent);
    m_duration.subclass(*this, m_ids.duration);
    m_duration.setKeyFilter(1);
    fillList(m_ids.percent, steps(m_ids.firstPercent, m_ids.lastPercent, m_ids.percentStep));
    const DD_Helper* helper = queries();
    const bool phase = helper && helper->network().getNetworkType(false) == "M";
    CString label = textOf(m_ids.label);
    label.Remove('/');
    label.TrimRight();
    setTextOf(m_ids.label, phase ? label + " /" : label);
    showItem(m_ids.picture, phase);
    return true;
}

int VoltageThresholdEditor::nominal() const
{
    const DD_Helper* helper = queries();
    return helper ? helper->ratings().getNominalVoltage() : 0;
}

void VoltageThresholdEditor::showPercent(const CString& percent)
{
    const int item = m_percent.findStringExact(-1, ui::toUtf8(percent));
    m_percent.setCurSel(item);
    if (item < 0)
        setTextOf(m_ids.percent, percent);
}

void VoltageThresholdEditor::setValueText(const CString& text)
{
    const std::vector<CString> f = valueText::split(text);
    const int tenths = stringToInt(field(f, 1));
    const DD_Helper* helper = queries();
    const int u = nominal();
    setTextOf(m_ids.nominal, int64ToString(helper ? helper->ratings().getLineVoltage() : 0));
    setTextOf(m_ids.volts, int64ToString(static_cast<long long>(std::trunc(tenths / 10.0 + 0.5))));
    setTextOf(m_ids.duration, field(f, 2));
    selectLog(field(f, 4));
    // Without a nominal voltage there is no percentage to show.
    showPercent(int64ToString(u == 0 ? 0 : static_cast<long long>(std::trunc(tenths * 10.0 / u + 0.5))));
    m_readTenths.read(field(f, 1), textOf(m_ids.percent));
    m_read = true;
    isValid();
}

CString VoltageThresholdEditor::getValueText() const
{
    const CString shown = textOf(m_ids.percent);
    const int tenths = m_readTenths.isAsRead(shown)
                           ? m_readTenths.field()
                           : static_cast<int>(std::trunc(stringToInt(shown) * static_cast<float>(nominal()) / 10.0 + 0.5));
    setTextOf(m_ids.volts, int64ToString(static_cast<long long>(std::trunc(tenths / 10.0 + 0.5))));
    CString text;
    text.Format("%i|%s|0|%i", tenths, textOf(m_ids.duration).GetString(), getLogIndex());
    isValid();
    return text;
}

bool VoltageThresholdEditor::isValid() const
{
    if (!m_read && !m_checkBeforeReading)
        return SubDlgView::isValid();
    bool valid = true;
    if (isModelAvailable()) {
        valid = checkRange(m_ids.percent, m_ids.percentRange, textOf(m_ids.percent)) && valid;
        valid = checkRange(m_ids.duration, m_ids.durationRange, textOf(m_ids.duration)) && valid;
    }
    return finish(valid);
}

void VoltageThresholdEditor::enableInputs(bool on)
{
    for (int id : {m_ids.duration, m_ids.percent, m_ids.log})
        enableControl(id, on);
}

CString VoltageThresholdEditor::tooltipText(int controlId) const
{
    if (controlId == m_ids.percent)
        return rangeTip(m_ids.percentRange, 0);
    if (controlId == m_ids.duration)
        return rangeTip(m_ids.durationRange, 0);
    return CString();
}
