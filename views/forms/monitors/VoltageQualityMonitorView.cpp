/*
 * Lays out and runs a form of four percent limits, a duration and a log list, which it trades with
 * the model as one text of six fields. refreshFromModel splits that text into the controls, and
 * getValueString joins them again in the same field order. Both also rewrite the volt column and
 * then let checkLimitOrder mark the limits. The constructor attaches the edits to the dialog's
 * controls, and an edit reports a change when the focus leaves it, not while the user types.
 */
#include "views/forms/monitors/VoltageQualityMonitorView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageQualityMonitorModel.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

using VQ = VoltageQualityMonitorModel;

} // namespace

void VoltageQualityMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    constexpr ui::Style volts = shown | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY | ui::WS_DISABLED;
    // Builds one line of the form; a voltsId of 0 leaves out the volt field and its unit. Captions
    // and units sit 2 below y to centre their height of 8 on the edit's 12: row(20, ...) puts the
    // edits at 20 and the texts at 22.
    const auto row = [&](int y, const char* text, int id, int voltsId) {
        std::vector<ui::DialogItem> items{{ItemKind::Static, -1, text, 7, y + 2, 116, 8, shown},
                                          {ItemKind::Edit, id, "", 126, y, 36, 12, edit},
                                          {ItemKind::Static, -1, "%", 166, y + 2, 10, 8, shown}};
        if (voltsId != 0) {
            items.push_back({ItemKind::Edit, voltsId, "", 180, y, 36, 12, volts});
            items.push_back({ItemKind::Static, -1, "V", 220, y + 2, 10, 8, shown});
        }
        return items;
    };
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 240;
    t.cy = 104;
    t.style = ui::WS_CHILD;
    for (const auto& items : {row(4, "Lower Voltage Limit", kLowerId, kLowerVoltsId),
                              row(20, "Minimum Qualification Voltage", kMinimumId, kMinimumVoltsId),
                              row(36, "Maximum Qualification Voltage", kMaximumId, kMaximumVoltsId),
                              row(52, "Upper Voltage Limit", kUpperId, kUpperVoltsId)})
        t.items.insert(t.items.end(), items.begin(), items.end());
    t.items.push_back({ItemKind::Static, -1, "Integrated occurance durration", 7, 70, 116, 8, shown});
    t.items.push_back({ItemKind::Edit, kDurationId, "", 126, 68, 36, 12, edit | ui::ES_NUMBER});
    t.items.push_back({ItemKind::Static, -1, "s", 166, 70, 10, 8, shown});
    t.items.push_back({ItemKind::Static, -1, "Registered in", 7, 88, 116, 8, shown});
    t.items.push_back({ItemKind::ComboBox, kLogId, "", 126, 86, 106, 60,
                       shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST});
    ui::registerDialogTemplate(t);
}

VoltageQualityMonitorView::VoltageQualityMonitorView(VoltageQualityMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    // Without a model or a dialog nothing is attached, and without the dialog getValueString
    // answers an empty text.
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (int id : {kLowerId, kMinimumId, kMaximumId, kUpperId, kDurationId})
        getEdit(id).subclass(*content, id);
    // The order must match the one in updateVoltColumn, which fills m_volts by index; two ids
    // swapped here would show a limit's volts beside another limit.
    const int voltIds[4] = {kLowerVoltsId, kMinimumVoltsId, kMaximumVoltsId, kUpperVoltsId};
    for (int i = 0; i < 4; ++i)
        m_volts[i].subclass(*content, voltIds[i]);
    monitorForm::fillLogList(*this, kLogId);
    monitorForm::selectLogIndex(*this, kLogId, "-1");
    const struct {
        StatusEdit& edit;
        int range;
    } bound[] = {{m_lower, VQ::lowerLimitRangeIndex},
                 {m_upper, VQ::upperLimitRangeIndex},
                 {m_minimum, VQ::minQualificationRangeIndex},
                 {m_maximum, VQ::maxQualificationRangeIndex},
                 {m_duration, VQ::durationRangeIndex}};
    for (const auto& b : bound)
        if (const RangeSpec* range = model->getRangeSpec(b.range)) {
            b.edit.setRangeSpec(range);
            addToolTip(&b.edit, range->getRangeText(0));
        }
    registerControl(kLogId, 2, 0, false);
}

StatusEdit& VoltageQualityMonitorView::getEdit(int id)
{
    switch (id) {
    case kLowerId: return m_lower;
    case kMinimumId: return m_minimum;
    case kMaximumId: return m_maximum;
    case kUpperId: return m_upper;
    default: return m_duration;
    }
}

// Takes the percentages as texts, so that refreshFromModel can pass the model's fields and
// getValueString what it has just read. If the model is not of this type, the four volt fields are
// emptied.
void VoltageQualityMonitorView::updateVoltColumn(const CString& lower, const CString& minimum, const CString& maximum,
                                                 const CString& upper)
{
    const auto* m = dynamic_cast<const VoltageQualityMonitorModel*>(getModel());
    const CString percents[4] = {lower, minimum, maximum, upper};
    for (int i = 0; i < 4; ++i)
        m_volts[i].setText(m ? m->percentToVoltsText(percents[i]) : CString());
}

// Marks both limits of each neighbouring pair that does not strictly rise, equal values included,
// and goes on to the last pair. With 80, 90, 85, 110 the pair 90, 85 fails, so minimum and maximum
// are marked and the result is false, while lower and upper keep their own state.
bool VoltageQualityMonitorView::checkLimitOrder()
{
    // Each edit's own range first, so that a mended order clears its mark.
    StatusEdit* chain[4] = {&m_lower, &m_minimum, &m_maximum, &m_upper};
    int values[4] = {};
    for (int i = 0; i < 4; ++i)
        values[i] = stringToInt(chain[i]->getText());
    // The text is dropped: the edit is read for its own range check, as the limits are above,
    // before isInputValid is asked.
    m_duration.getText();
    const bool inRange = isInputValid();
    bool ordered = true;
    for (int i = 0; i + 1 < 4; ++i) {
        if (values[i] < values[i + 1])
            continue;
        chain[i]->setValid(false);
        chain[i + 1]->setValid(false);
        ordered = false;
    }
    return inRange && ordered;
}

// The field order is the one getValueString joins, so a change to one needs the same change in the
// other. checkLimitOrder comes last because it reads the edits filled here.
void VoltageQualityMonitorView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto at = [&fields](size_t i) { return valueText::fieldAt(fields, i); };
    m_lower.setText(at(0));
    m_minimum.setText(at(1));
    m_maximum.setText(at(2));
    m_upper.setText(at(3));
    m_duration.setText(at(4));
    updateVoltColumn(at(0), at(1), at(2), at(3));
    monitorForm::selectLogIndex(*this, kLogId, at(5).IsEmpty() ? CString("-1") : at(5));
    checkLimitOrder();
}

// Const, yet it renews the volt column and the marks, hence the const_cast. The verdict of
// checkLimitOrder is ignored: the text goes out as typed even when the limits are out of order.
CString VoltageQualityMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    auto& self = const_cast<VoltageQualityMonitorView&>(*this);
    const CString lower = m_lower.getText();
    const CString minimum = m_minimum.getText();
    const CString maximum = m_maximum.getText();
    const CString upper = m_upper.getText();
    const CString text =
        valueText::join({lower, minimum, maximum, upper, m_duration.getText(), monitorForm::logIndexText(*this, kLogId)});
    self.updateVoltColumn(lower, minimum, maximum, upper);
    self.checkLimitOrder();
    return text;
}

void VoltageQualityMonitorView::enableControls(bool enable)
{
    for (int id : {kLowerId, kMinimumId, kMaximumId, kUpperId, kDurationId})
        setControlReadOnly(id, enable);
    // The log is shown here, chosen elsewhere.
    enableItem(kLogId, false);
}

// Answers true for every notification, also for those it does nothing with.
bool VoltageQualityMonitorView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kLowerId:
    case kMinimumId:
    case kMaximumId:
    case kUpperId:
    case kDurationId:
        if (n.code == ui::EN_KILLFOCUS)
            notifyValueChanged();
        return true;
    default:
        return true;
    }
}
