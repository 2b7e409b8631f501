/*
 * Fills the lists of a demand monitor, fits the ID editors to the meter family and moves seven
 * fields between the model string and the controls. Prefix and primary scaling decide the decimal
 * places and the maximum, and these decide the allowed range, so places and prefix have to be set
 * before holdThreshold runs. With isB40 true, places and maximum come from the model instead. The
 * accepted threshold lives as text in m_thresholdField, and the edit may differ from it while the
 * user types.
 */
#include "views/forms/monitors/DemandMonitorView.h"

#include <cmath>
#include <optional>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"
#include "views/forms/IdEditorPlacement.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

// Three texts split at '~', the first one empty, for the values 1, 2 and 3. afterRefresh appends
// the unit to each.
constexpr const char* kPrefixTexts = "~k~M";
// The bound for prefix k without primary scaling; getMaximum converts it for the other cases.
constexpr double kMaximum = 65536.0;

// The text is taken by value, so the caller's string stays as it was.
CString swapped(CString text, const char* from, const char* to)
{
    text.Replace(from, to);
    return text;
}

} // namespace

// The rate box is a CBS_DROPDOWN and can be typed into, unlike the other lists. The last two
// statics are placeholders for the ID editors.
void DemandMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 251;
    t.cy = 210;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kGroupBoxId, "", 2, 0, 246, 100, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, 25369, "Monitored Quantity", 8, 12, 90, 8, shown},
        {ItemKind::ComboBox, kQuantityId, "", 100, 10, 140, 100, list},
        {ItemKind::Static, 25371, "Monitored Register", 8, 28, 90, 8, shown},
        {ItemKind::ComboBox, kRegisterId, "", 100, 26, 140, 60, list},
        {ItemKind::Static, kThresholdLabelId, "Threshold (Primary Value)", 8, 44, 90, 8, shown},
        {ItemKind::Edit, kThresholdId, "", 100, 42, 80, 12, input | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::ComboBox, kPrefixId, "", 184, 42, 56, 60, list},
        {ItemKind::Static, 25367, "Control Signals", 8, 60, 90, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 100, 58, 140, 100, list},
        {ItemKind::Static, 25373, "Rate Number", 8, 76, 90, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 100, 74, 50, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, kLogLabelId, "Registered in", 8, 90, 90, 8, shown},
        {ItemKind::ComboBox, kLogId, "", 100, 88, 140, 60, list},
        {ItemKind::Static, kCounterEditorId, "Demand Monitor Counter CAD1 +AXXX", 2, 104, 246, 49, shown},
        {ItemKind::Static, kThresholdEditorId, "Demand Monitor Threshold CAD1 +AXXX", 2, 156, 246, 49, shown},
    };
    ui::registerDialogTemplate(t);
}

DemandMonitorView::DemandMonitorView(DemandMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_quantity.subclass(*content, kQuantityId);
    m_register.subclass(*content, kRegisterId);
    m_threshold.subclass(*content, kThresholdId);
    m_prefix.subclass(*content, kPrefixId);
    m_signal.subclass(*content, kSignalId);
    m_rate.subclass(*content, kRateId);
    monitorForm::fillLogList(*this, kLogId);
    m_signal.fillFromReference(model->getSignals(), helper, true, true, false);
    m_quantity.fillFromReference(getMeasuredText(), helper, true, true, false);
    m_rate.fillFromModel(model->getDmtName(), helper);

    const bool pqr = helper && helper->isFamilyPQR();
    if (pqr) {
        // Only the threshold has an identification; it takes the counter's row.
        shiftSubDialog(contentControl(kThresholdEditorId),
                       getVerticalOffset(contentControl(kCounterEditorId), contentControl(kThresholdEditorId)));
        show(kCounterEditorId, false);
        placeIdEditor(*this, m_thresholdEditor, kThresholdEditorId, model->getDmtName(), false);
        m_thresholdEditor.setCaptionView(this);
        fitDialogHeight(&m_thresholdEditor);
    } else {
        // Here both editors keep their own rows, and the template height of 210 is enough: the
        // second ends at 156 + 49 = 205.
        placeIdEditor(*this, m_counterEditor, kCounterEditorId, model->getDmcName(), false);
        placeIdEditor(*this, m_thresholdEditor, kThresholdEditorId, model->getDmtName(), false);
        registerSubControl(kCounterEditorId, &m_counterEditor, kGroupBoxId, 0, 0, true);
    }
    registerSubControl(kThresholdEditorId, &m_thresholdEditor, kGroupBoxId, 0, 0, true);
    m_register.setItemTexts("Current Average Demand~Last Average Demand", '~');
    m_register.setItemValues("2~3");
    m_register.setGroups("0|1");
    m_register.selectGroup(0);
    m_prefix.setItemTexts(kPrefixTexts, '~');
    m_prefix.setItemValues("1~2~3");
    // Groups are split at '~' and name item positions: group 0 offers all three prefixes, 1 offers
    // k and M, 2 only k, 3 only M. choosePrefixGroup relies on these numbers.
    m_prefix.setGroups("0|1|2~1|2~1~2");
    m_prefixTexts = kPrefixTexts;
    choosePrefixGroup();
    show(kLogLabelId, pqr);
    show(kLogId, pqr);
    // enableControls repeats this condition; without that, enabling the form would open the log
    // list again.
    if (pqr && model->getTypeKeyword() == "CLASSIC")
        enableItem(kLogId, false);
    // The template's label speaks of a primary value, so it is replaced for meters that have none.
    if (helper && !helper->hasPrimaryValues()) {
        CString label;
        ResourceMgmt::loadString(label, kThresholdTextId);
        setItemText(kThresholdLabelId, label);
    }
}

// Null when there is no model or it is of another class, so callers test the result before using
// it.
const DemandMonitorModel* DemandMonitorView::demandModel() const
{
    return dynamic_cast<const DemandMonitorModel*>(getRes2ndGenModel());
}

bool DemandMonitorView::isPrimary() const
{
    return demandModel() && demandModel()->isMeasurementScalerOne();
}

bool DemandMonitorView::isB40() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper && helper->versions().isVersionB40Plus();
}

// With isB40 true a single prefix is offered, M with primary scaling and k without. Otherwise the
// user chooses, from k upwards under primary scaling.
void DemandMonitorView::choosePrefixGroup()
{
    if (isB40())
        m_prefix.selectGroup(isPrimary() ? 3 : 2);
    else
        m_prefix.selectGroup(isPrimary() ? 1 : 0);
}

// Without primary scaling, 1, 4 and 7 places keep one step at 0.1 base units whatever the prefix,
// as 0.0001 k is 0.1. With it, k at 1 place and M at 4 both step by 100. An unknown prefix leaves
// the places unchanged.
void DemandMonitorView::setPlaces(const CString& prefix)
{
    if (isB40()) {
        if (demandModel())
            m_places = demandModel()->getPmaxDigits();
        return;
    }
    const bool primary = isPrimary();
    if (prefix == "1")
        m_places = primary ? 0 : 1;
    else if (prefix == "2")
        m_places = primary ? 1 : 4;
    else if (prefix == "3")
        m_places = primary ? 4 : 7;
}

// Without primary scaling, prefixes 1, 2 and 3 give 65536000, 65536 and 65.536, the same quantity
// each time; primary scaling multiplies them by 1000. The prefix is read from the box, so it has
// to be selected beforehand.
double DemandMonitorView::getMaximum() const
{
    if (isB40())
        return demandModel() ? demandModel()->getPmaxFactor() : kMaximum;
    double maximum = isPrimary() ? kMaximum * 1000 : kMaximum;
    const CString prefix = m_prefix.getValue();
    if (prefix == "1")
        maximum *= 1000;
    else if (prefix == "3")
        maximum /= 1000;
    return maximum;
}

std::pair<double, double> DemandMonitorView::getRange() const
{
    // Counted in steps, so that the bounds are the decimals they name.
    const double steps = std::pow(10.0, m_places);
    // A maximum of 65536 with 4 places gives 0.0001 to 65535.9999. Rounding to whole steps first
    // removes the binary error of values such as 65.536.
    return {1 / steps, (std::round(getMaximum() * steps) - 1) / steps};
}

// Surplus digits are cut, not rounded: with 4 places 12.34567 becomes 12.3456 and 12.3 becomes
// 12.3000; with 0 places 12.7 becomes 12. An empty text stays empty.
CString DemandMonitorView::normalise(const CString& text, int places)
{
    if (text.IsEmpty())
        return text;
    const int point = text.Find('.');
    if (point < 0)
        return places > 0 ? text + "." + CString('0', places) : text;
    if (text.Find('.', point + 1) >= 0)
        return text;
    if (places == 0)
        return text.Left(point);
    CString fraction = text.Mid(point + 1);
    if (fraction.GetLength() > places)
        fraction = fraction.Left(places);
    while (fraction.GetLength() < places)
        fraction += '0';
    return text.Left(point + 1) + fraction;
}

// A text outside the range is still held and shown, and only the edit is marked invalid, so a
// value from the model is not lost.
void DemandMonitorView::holdThreshold(const CString& text)
{
    const auto [low, high] = getRange();
    m_thresholdField.setRealRange(low, high);
    m_thresholdField.setPlaces(m_places);
    const CString held = normalise(text, m_places);
    m_thresholdField.setTaken(held);
    m_threshold.setText(held);
    m_threshold.setValid(numberEntry::readReal(held, low, high).has_value());
}

// The number itself is not kept, as the field holds the accepted text. A refusal returns before
// the model is notified.
void DemandMonitorView::leaveThreshold()
{
    double value = 0;
    if (!monitorForm::leaveReal(*this, kThresholdId, m_thresholdField, value, m_places))
        return;
    const auto [low, high] = getRange();
    m_threshold.setValid(numberEntry::readReal(m_thresholdField.getTaken(), low, high).has_value());
    notifyValueChanged();
}

CString DemandMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // What is typed travels once it is a number of the range and places,
    // else the threshold held.
    const auto [low, high] = getRange();
    const std::optional<double> typed =
        numberEntry::readReal(static_cast<const ui::Window&>(m_threshold).getText().c_str(), low, high, m_places);
    const CString threshold = typed ? monitorForm::fixed(*typed, m_places) : m_thresholdField.getTaken();
    // The swap runs over the joined string, so it reaches the names in whichever field they stand.
    // The order of the seven fields has to match refreshFromModel.
    return swapped(valueText::join({m_quantity.getValue(), m_register.getValue(), threshold, m_prefix.getValue(),
                                    m_signal.getValue(), m_rate.getValue(), monitorForm::logIndexText(*this, kLogId)}),
                   "MQT", "CAD");
}

void DemandMonitorView::refreshFromModel(const CString& text)
{
    if (!getContentDialog() || !demandModel())
        return;
    std::vector<CString> fields = valueText::split(swapped(text, "CAD", "MQT"));
    // Missing fields become empty, so that the reads up to index 6 stay in bounds.
    fields.resize(7);
    // Places and prefix come before holdThreshold, which depends on both. With m_places still at 1
    // from an earlier prefix, 1.2345 would be cut to 1.2.
    setPlaces(fields[3]);
    m_quantity.selectValue(fields[0]);
    m_register.selectValue(fields[1]);
    m_prefix.selectValue(fields[3]);
    holdThreshold(fields[2]);
    m_signal.selectValue(fields[4]);
    // The rate list is rebuilt first, so that the value is looked up among the current entries.
    m_rate.fillFromModel(demandModel()->getDmtName(), getDeviceDescriptionHelper());
    m_rate.selectValue(fields[5]);
    monitorForm::selectLogIndex(*this, kLogId, fields[6]);
}

void DemandMonitorView::afterRefresh()
{
    const DemandMonitorModel* m = demandModel();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!m || !helper)
        return;
    m_rate.fillFromModel(m->getDmtName(), helper);
    // The unit is looked up by the CAD name, so the quantity is translated back first.
    const CString unit = helper->activation().getUnitText(swapped(m_quantity.getValue(), "MQT", "CAD"));
    CString texts;
    int i = 0;
    // For the unit W the texts become W~kW~MW; the separator goes before each entry but the first.
    for (const CString& prefix : valueText::split(m_prefixTexts, '~'))
        texts += (i++ ? "~" : "") + prefix + unit;
    // Read before the texts and the group are replaced, so that the same prefix can be selected
    // again afterwards.
    const CString value = m_prefix.getValue();
    m_prefix.setItemTexts(texts, '~');
    choosePrefixGroup();
    m_prefix.selectValue(value);
    // Scaling and maximum may have changed with the model, so the held text is framed by the range
    // again. Typed text not yet accepted is overwritten by it.
    holdThreshold(m_thresholdField.getTaken());
}

// The log list stays disabled for the CLASSIC type on P/Q/R meters even when the form is enabled,
// as in the constructor.
void DemandMonitorView::enableControls(bool enable)
{
    m_threshold.setEditable(enable);
    for (StatusComboBox* box : std::initializer_list<StatusComboBox*>{&m_prefix, &m_register, &m_rate, &m_quantity,
                                                                        &m_signal})
        box->enable(enable);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const Res2ndGenModel* m = getRes2ndGenModel();
    const bool classicType = helper && helper->isFamilyPQR() && m && m->getTypeKeyword() == "CLASSIC";
    enableItem(kLogId, enable && !classicType);
}

bool DemandMonitorView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kSignalId:
    case kQuantityId:
    case kRegisterId:
    case kPrefixId:
        if (n.code == ui::CBN_SELCHANGE) {
            // The number is not converted to the new prefix, only refitted to its places: 5.0
            // without a prefix becomes 5.0000 with k, and going back from 5.1234 leaves 5.1. This
            // comes before the notification, so that the value string has the new places.
            if (n.id == kPrefixId && !isB40()) {
                setPlaces(m_prefix.getValue());
                holdThreshold(m_thresholdField.getTaken());
            }
            notifyValueChanged();
        }
        break;
    case kRateId:
    case kLogId:
        // A rate typed into the box brings no selection change, so leaving the box reports as
        // well.
        if (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_KILLFOCUS)
            notifyValueChanged();
        break;
    case kThresholdId:
        if (n.code == ui::EN_CHANGE)
            m_thresholdField.hideNote();
        else if (n.code == ui::EN_KILLFOCUS)
            leaveThreshold();
        break;
    default:
        break;
    }
    return true;
}
