/*
 * Shows the nominal power and two percentage limits with the primary power each stands for, and
 * exchanges seven fields with the model. refreshFromModel stores the fields and sets the boxes;
 * afterRefresh must follow it, since it computes the displayed powers from those members. Choosing
 * another percentage runs the same calculation before the change is reported. The first field, the
 * nominal value, the decimal places and the prefix are kept in members and sent back as they came.
 */
#include "views/forms/monitors/PowerMonitorView.h"

#include <cmath>

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerMonitorModel.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

// The position in this array is also the index into m_units, so the constructor and afterRefresh
// must walk it in the same order.
constexpr int kUnitIds[] = {PowerMonitorView::kNominalUnitId, PowerMonitorView::kActiveUnitId,
                            PowerMonitorView::kReactiveUnitId};
constexpr const char* kPercentages = "80,90,100,110,120,130,150,200";

} // namespace

void PowerMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style box = input | ui::WS_VSCROLL | ui::CBS_DROPDOWN;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 231;
    t.cy = 70;
    t.style = ui::WS_CHILD;
    // The power edits are read-only because they show calculated results; what the user enters are
    // the two percentages and the delay, whose edit takes digits.
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Nominal Primary Power", 4, 6, 92, 8, shown},
        {ItemKind::Edit, kNominalId, "", 150, 4, 50, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kNominalUnitId, "W", 204, 6, 24, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Active Power Too High", 4, 22, 92, 8, shown},
        {ItemKind::ComboBox, kActiveId, "", 100, 20, 34, 100, box},
        {ItemKind::Static, ui::IDC_STATIC, "%", 138, 22, 8, 8, shown},
        {ItemKind::Edit, kActivePrimaryId, "", 150, 20, 50, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kActiveUnitId, "W", 204, 22, 24, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Reactive Power Too High", 4, 38, 92, 8, shown},
        {ItemKind::ComboBox, kReactiveId, "", 100, 36, 34, 100, box},
        {ItemKind::Static, ui::IDC_STATIC, "%", 138, 38, 8, 8, shown},
        {ItemKind::Edit, kReactivePrimaryId, "", 150, 36, 50, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kReactiveUnitId, "Var", 204, 38, 24, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Activation Delay", 4, 54, 92, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 52, 34, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "s", 138, 54, 8, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

PowerMonitorView::PowerMonitorView(PowerMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_active.subclass(*content, kActiveId);
    m_reactive.subclass(*content, kReactiveId);
    m_delay.subclass(*content, kDelayId);
    monitorForm::offerPercentages(m_active, kPercentages);
    monitorForm::offerPercentages(m_reactive, kPercentages);
    // The bare units are saved from the template before any prefix is written. Reading them back
    // from the dialog later would stack prefixes, as in "kkW".
    for (int i = 0; i < 3; ++i)
        m_units[i] = itemText(kUnitIds[i]);
    fitDialogHeight(nullptr);
    // The model supplies the range for the delay. While the edit is invalid, getValueString sends
    // the model's own delay instead.
    m_delay.setRangeSpec(model->getRangeSpec(0));
}

CString PowerMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    CString active, reactive, places;
    active.Format("%d", m_active.getValue());
    reactive.Format("%d", m_reactive.getValue());
    places.Format("%d", m_places);
    // Index 4 is the position of the delay in this very list, so moving a field means changing the
    // index here and in refreshFromModel.
    return valueText::join({m_kept, m_nominal, active, reactive, monitorForm::textOrModelField(m_delay, *this, 4),
                            places, m_prefix});
}

void PowerMonitorView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    std::vector<CString> fields = valueText::split(text);
    // Padding to seven fields lets a shorter value text load as empty fields without reading past
    // the end.
    fields.resize(7);
    m_kept = fields[0];
    m_nominal = fields[1];
    // The nominal value serves as the scale of both boxes, since both percentages refer to the
    // same power.
    m_active.setScale(stringToInt(fields[1]));
    m_reactive.setScale(stringToInt(fields[1]));
    m_active.setValue(stringToInt(fields[2]));
    m_reactive.setValue(stringToInt(fields[3]));
    m_delay.setText(fields[4]);
    m_places = stringToInt(fields[5]);
    m_prefix = fields[6];
}

void PowerMonitorView::afterRefresh()
{
    // Powers of ten beyond the places a display has give no digits.
    const int places = m_places < 0 ? 0 : m_places > 9 ? 9 : m_places;
    // The divisor moves the decimal point by as many places as are printed. With nominal "12345",
    // 3 places and prefix "1", the form shows 12.345 kW, and 120 % shows 14.814 kW. The limit of 0
    // to 9 applies to the display alone; m_places goes back unchanged.
    const double f = std::pow(10.0, places);
    setItemText(kNominalId, monitorForm::fixed(stringToDouble(m_nominal) / f, places));
    setItemText(kActivePrimaryId, monitorForm::fixed(m_active.getValue() * stringToDouble(m_nominal) / 100.0 / f, places));
    setItemText(kReactivePrimaryId, monitorForm::fixed(m_reactive.getValue() * stringToDouble(m_nominal) / 100.0 / f, places));
    // Any prefix code other than "1" or "2", including an empty one, leaves the bare unit.
    const CString prefix = m_prefix == "1" ? "k" : m_prefix == "2" ? "M" : "";
    for (int i = 0; i < 3; ++i)
        setItemText(kUnitIds[i], prefix + m_units[i]);
}

void PowerMonitorView::enableControls(bool enable)
{
    for (int id : {kDelayId, kReactiveId, kActiveId})
        setControlReadOnly(id, enable);
}

bool PowerMonitorView::onContentNotify(const ui::Notification& n)
{
    if ((n.id == kActiveId || n.id == kReactiveId) && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)) {
        // The primary powers are recalculated from the boxes first, so the display already matches
        // the percentage when the change is reported. The delay below feeds no calculated value
        // and needs no such step.
        afterRefresh();
        notifyValueChanged();
    } else if (n.id == kDelayId && n.code == ui::EN_KILLFOCUS) {
        notifyValueChanged();
    }
    return true;
}
