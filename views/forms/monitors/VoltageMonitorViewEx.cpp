#include "views/forms/monitors/VoltageMonitorViewEx.h"

#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModelEx.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

constexpr const char* kRowLabels[] = {"Overvoltage Threshold", "Undervoltage Threshold 1",
                                      "Undervoltage Threshold 2", "Undervoltage Threshold 3"};
constexpr const char* kCounterTexts[] = {"Overvoltage Counter L1XXX",  "Overvoltage Counter L2XXX",
                                         "Overvoltage Counter L3XXX",  "Undervoltage Counter L1XXX",
                                         "Undervoltage Counter L2XXX", "Undervoltage Counter L3XXX"};
// The offered percentages of each row: first, last, step.
constexpr int kOffered[4][3] = {{100, 150, 5}, {50, 100, 5}, {50, 100, 5}, {10, 70, 5}};
constexpr const char* kLogTexts = "Event Log~dedicated Event Log with Snapshot";

float percentOf(const CString& text)
{
    return static_cast<float>(stringToDouble(text));
}

} // namespace

void VoltageMonitorViewEx::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style readOnly = shown | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
    constexpr ui::Style list = shown | ui::WS_TABSTOP | ui::WS_VSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 311;
    t.cy = 474;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kGroupBoxId, "", 2, 0, 305, 138, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kSecondaryHeadId, "Secondary", 156, 8, 50, 8, shown},
        {ItemKind::Static, kPrimaryHeadId, "Primary", 214, 8, 50, 8, shown},
        {ItemKind::Static, 26759, "Nominal Voltage", 8, 22, 90, 8, shown},
        {ItemKind::Edit, kNominalId, "", 156, 20, 40, 12, readOnly},
        {ItemKind::Static, 26761, "V", 200, 22, 8, 8, shown},
        {ItemKind::Edit, kNominalPrimaryId, "", 214, 20, 54, 12, readOnly},
        {ItemKind::Static, kNominalPrimaryUnitId, "V", 272, 22, 8, 8, shown},
    };
    for (size_t i = 0; i < kRows.size(); ++i) {
        const Row& r = kRows[i];
        const int y = 36 + 16 * static_cast<int>(i);
        t.items.push_back({ItemKind::Static, r.label, kRowLabels[i], 8, y + 2, 90, 8, shown});
        t.items.push_back({ItemKind::ComboBox, r.list, "", 100, y, 40, 120, list | ui::CBS_DROPDOWN});
        t.items.push_back({ItemKind::Static, r.percent, "%", 144, y + 2, 8, 8, shown});
        t.items.push_back({ItemKind::Edit, r.secondary, "", 156, y, 40, 12, readOnly});
        t.items.push_back({ItemKind::Static, r.secondaryUnit, "V", 200, y + 2, 8, 8, shown});
        t.items.push_back({ItemKind::Edit, r.primary, "", 214, y, 54, 12, readOnly});
        t.items.push_back({ItemKind::Static, r.primaryUnit, "V", 272, y + 2, 8, 8, shown});
    }
    t.items.push_back({ItemKind::Static, kDelayLabelId, "Activation Delay", 8, 104, 90, 8, shown});
    t.items.push_back({ItemKind::Edit, kDelayId, "", 100, 102, 40, 12,
                       shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_NUMBER});
    t.items.push_back({ItemKind::Static, 26783, "s", 144, 104, 8, 8, shown});
    t.items.push_back({ItemKind::Static, kLogLabelId, "Registered in", 8, 122, 90, 8, shown});
    t.items.push_back({ItemKind::ComboBox, kLogId, "", 100, 120, 140, 60, list | ui::CBS_DROPDOWNLIST});
    for (size_t i = 0; i < kCounterIds.size(); ++i)
        t.items.push_back({ItemKind::Static, kCounterIds[i], kCounterTexts[i], 2, 144 + 56 * static_cast<int>(i), 200,
                           8, shown});
    ui::registerDialogTemplate(t);
}

VoltageMonitorViewEx::VoltageMonitorViewEx(VoltageMonitorModelEx* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (size_t i = 0; i < kRows.size(); ++i) {
        StatusComboBox& box = m_lists[i];
        box.subclass(*content, kRows[i].list);
        for (int p = kOffered[i][0]; p <= kOffered[i][1]; p += kOffered[i][2])
            box.addString(ui::toUtf8(monitorForm::fixed(p, 1)));
        if (const RangeSpec* range = model->getRangeSpec(static_cast<int>(i) + 1)) {
            addToolTip(&box, range->getRangeText(1));
            box.setTypedRange(range, kPercentStep);
        }
    }
    m_delay.subclass(*content, kDelayId);
    m_log.subclass(*content, kLogId);
    placeCounters();

    if (const RangeSpec* delay = model->getRangeSpec(0)) {
        m_delay.setRangeSpec(delay);
        addToolTip(&m_delay, delay->getRangeText(3));
    }
    m_log.setItemTexts(kLogTexts, '~');
    m_log.setGroupSpec(model->getGroupSpec(0));
    m_log.selectGroup(-1);
    m_delayValue = kDefaultDelay;
    writeControls();

    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool log = helper && helper->designation().hasExtPowerQuality();
    show(kLogLabelId, log);
    show(kLogId, log);
    if (!helper || !helper->designation().isDesignationChar32P()) {
        for (int id : {kSecondaryHeadId, kPrimaryHeadId, kNominalPrimaryId, kNominalPrimaryUnitId})
            show(id, false);
        for (const Row& r : kRows) {
            show(r.primary, false);
            show(r.primaryUnit, false);
        }
    }
    registerControl(kGroupBoxId, 1, 0, false);
    for (size_t i = 0; i < m_counters.size(); ++i)
        registerSubControl(kCounterIds[i], &m_counters[i], kGroupBoxId, 0, 0, true);
}

VoltageMonitorModelEx* VoltageMonitorViewEx::voltageModel() const
{
    return dynamic_cast<VoltageMonitorModelEx*>(getRes2ndGenModel());
}

void VoltageMonitorViewEx::placeCounters()
{
    const VoltageMonitorModelEx* m = voltageModel();
    DD_Helper* helper = getDeviceDescriptionHelper();
    const std::vector<CString> names = splitSkippingEmpty(m ? m->getMonitorNameList() : CString(), ',');
    const bool fourWire = helper && helper->network().isFourWire();
    for (size_t i = 0; i < m_counters.size(); ++i) {
        GeneralEditID& editor = m_counters[i];
        if (!placeSubDialog(&editor, GeneralEditID::kTemplateId, kCounterIds[i]))
            continue;
        // Without the second phase's line its counters are not shown, and
        // the rows below close up over them.
        if (!fourWire && (i == 1 || i == 4)) {
            editor.show(false);
            continue;
        }
        editor.attachObject(i < names.size() ? names[i] : CString(), helper);
    }
    if (fourWire)
        return;
    const int v = getVerticalOffset(&m_counters[1], &m_counters[0]);
    shiftSubDialog(&m_counters[2], -v);
    shiftSubDialog(&m_counters[3], -v);
    shiftSubDialog(&m_counters[5], -2 * v);
    fitDialogHeight(&m_counters[5]);
}

void VoltageMonitorViewEx::writeControls()
{
    CString number;
    number.Format("%d", m_nominal);
    setItemText(kNominalId, number);
    number.Format("%d", m_delayValue);
    m_delay.setText(number);
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].hasWindow())
            m_lists[i].setText(ui::toUtf8(m_thresholds[i]));
}

void VoltageMonitorViewEx::readControls()
{
    m_delayValue = stringToInt(m_delay.getText());
    // A threshold typed that its list refuses stands for the one held.
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].hasWindow())
            m_thresholds[i] = m_lists[i].getTakenText();
}

void VoltageMonitorViewEx::computeRowVolts(const CString& percent, double ratio, CString& secondary,
                                           CString& primary) const
{
    const double volts = percentOf(percent) * static_cast<double>(m_nominal) / 100.0;
    secondary = monitorForm::fixed(volts, 2);
    primary = monitorForm::fixed(volts * ratio, 2);
}

bool VoltageMonitorViewEx::validateThresholds()
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    const auto range = [m](int i) { return m ? m->getRangeSpec(i) : nullptr; };
    const auto inReal = [&range](int i, float value) {
        const RangeSpec* r = range(i);
        return !r || r->isInRealRange(static_cast<double>(value));
    };
    const bool delay = !range(0) || range(0)->isInRange(m_delayValue);
    const float over = percentOf(m_thresholds[0]);
    const float u1 = percentOf(m_thresholds[1]);
    const float u2 = percentOf(m_thresholds[2]);
    const float u3 = percentOf(m_thresholds[3]);
    const bool valid[4] = {inReal(1, over), inReal(2, u1) && u1 > u2, inReal(3, u2) && u1 > u2 && u2 > u3,
                           inReal(4, u3) && u2 > u3};
    m_delay.setValid(delay);
    bool all = delay;
    for (size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i].setValid(valid[i]);
        all = all && valid[i];
    }
    return all;
}

CString VoltageMonitorViewEx::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // Snapping and framing show on the form what the text carries.
    auto* self = const_cast<VoltageMonitorViewEx*>(this);
    self->readControls();
    // On their steps as taken, shown with their one place; a threshold the
    // meter holds otherwise goes back as it came.
    for (size_t i = 0; i < m_thresholds.size(); ++i) {
        CString& threshold = self->m_thresholds[i];
        if (numberEntry::readReal(threshold, -1e9, 1e9, kPercentStep))
            threshold = monitorForm::fixed(stringToDouble(threshold), 1);
        if (m_lists[i].hasWindow() && !m_lists[i].hasFocus())
            m_lists[i].setText(ui::toUtf8(threshold));
    }
    self->validateThresholds();
    CString text;
    text.Format("%d|%d|%d|%s|%s|%s|%s", m_nominal, m_delayValue, m_registeredIn, m_thresholds[0].GetString(),
                m_thresholds[1].GetString(), m_thresholds[2].GetString(), m_thresholds[3].GetString());
    return text;
}

void VoltageMonitorViewEx::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    const std::vector<CString> fields = valueText::split(text);
    m_nominal = stringToInt(valueText::fieldAt(fields, 0));
    m_delayValue = stringToInt(valueText::fieldAt(fields, 1));
    m_registeredIn = stringToInt(valueText::fieldAt(fields, 2));
    const VoltageMonitorModelEx* m = voltageModel();
    m_log.selectGroup(m && m->hasFirmwareB33() ? 1 : 0);
    CString index;
    index.Format("%d", m_registeredIn);
    m_log.selectValue(index);
    for (size_t i = 0; i < m_thresholds.size(); ++i)
        m_thresholds[i] = valueText::fieldAt(fields, i + 3);
    writeControls();
    validateThresholds();
    m_delay.getText();
}

void VoltageMonitorViewEx::afterRefresh()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const double ratio = helper ? helper->parameters().getVoltageRatio() : 1.0;
    setItemText(kNominalPrimaryId, monitorForm::fixed(m_nominal * ratio, 2));
    for (size_t i = 0; i < kRows.size(); ++i) {
        CString secondary, primary;
        computeRowVolts(m_thresholds[i], ratio, secondary, primary);
        setItemText(kRows[i].secondary, secondary);
        setItemText(kRows[i].primary, primary);
    }
}

void VoltageMonitorViewEx::enableControls(bool enable)
{
    setControlReadOnly(kDelayId, enable);
    for (const Row& r : kRows)
        setControlReadOnly(r.list, enable);
    m_log.setEnabled(false);
}

bool VoltageMonitorViewEx::onContentNotify(const ui::Notification& n)
{
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (n.id != kRows[i].list)
            continue;
        if (n.code == ui::CBN_SELCHANGE) {
            readControls();
            StatusComboBox& box = m_lists[i];
            const int sel = box.getCurSel();
            if (sel >= 0)
                m_thresholds[i] = ui::toCp1252(box.getLBText(sel));
            writeControls();
            afterRefresh();
            notifyValueChanged();
        } else if (n.code == ui::CBN_KILLFOCUS) {
            notifyValueChanged();
            afterRefresh();
        }
        return true;
    }
    if ((n.id == kDelayId && n.code == ui::EN_KILLFOCUS) || (n.id == kLogId && n.code == ui::CBN_SELCHANGE))
        notifyValueChanged();
    return true;
}
