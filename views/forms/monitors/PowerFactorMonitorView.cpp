/*
 * Edits a power-factor threshold together with its signal, rate and log target, and exchanges them
 * as one four-field value text. The threshold passes through decode on the way in and encode on
 * the way out, with m_threshold as the last accepted value in between. While the user types, the
 * edit may hold other text; leaving it either takes the number and reports the change or refuses
 * it. The meter family decides in the constructor whether the log row or the counter editor is
 * shown.
 */
#include "views/forms/monitors/PowerFactorMonitorView.h"

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"
#include "views/forms/IdEditorPlacement.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

constexpr double kScale = 65536.0;
constexpr double kLowest = 0.0;
constexpr double kHighest = 1.0;
// The thousandths the form shows: what is sent is what it shows.
constexpr int kPlaces = 3;

} // namespace

void PowerFactorMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 275;
    t.cy = 182;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kGroupBoxId, "", 2, 0, 268, 70, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, 25281, "Threshold", 8, 12, 80, 8, shown},
        {ItemKind::Edit, kThresholdId, "", 96, 10, 50, 12, edit},
        {ItemKind::Static, 25282, "(range 0..1)", 150, 12, 60, 8, shown},
        {ItemKind::Static, 25275, "Control Signal", 8, 28, 80, 8, shown},
        {ItemKind::ComboBox, kSignalId, "", 96, 26, 160, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, 25279, "Rate Number", 8, 44, 80, 8, shown},
        {ItemKind::ComboBox, kRateId, "", 96, 42, 50, 100, input | ui::WS_VSCROLL | ui::CBS_DROPDOWN},
        {ItemKind::Static, kLogLabelId, "Registered in", 8, 58, 80, 8, shown},
        {ItemKind::ComboBox, kLogId, "", 96, 56, 160, 60, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, kThresholdEditorId, "Power Factor Threshold PF1XXX", 2, 76, 268, 49, shown},
        {ItemKind::Static, kCounterEditorId, "Power Factor Counter PF1XXX", 2, 128, 268, 49, shown},
    };
    ui::registerDialogTemplate(t);
}

PowerFactorMonitorView::PowerFactorMonitorView(PowerFactorMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_thresholdField(kThresholdNoteId, kLowest, kHighest, kPlaces)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    m_signal.subclass(*content, kSignalId);
    m_rate.subclass(*content, kRateId);
    // The log list is filled on every family, even where the row is hidden below, so that the
    // model's index can be selected and sent back.
    monitorForm::fillLogList(*this, kLogId);
    m_signal.fillFromReference(model->getSignals(), helper, true, true, false);
    m_rate.fillFromModel(model->getResourceName(), helper);
    const bool pqr = helper && helper->isFamilyPQR();
    show(kLogLabelId, pqr);
    show(kLogId, pqr);
    const CString objects = model->getParameterList();
    // The parameter list is read by position: entry 0 belongs to the counter and entry 1 to the
    // threshold, the reverse of their order on the form.
    placeIdEditor(*this, m_thresholdEditor, kThresholdEditorId, parameterAt(objects, 1), false);
    placeIdEditor(*this, m_counterEditor, kCounterEditorId, parameterAt(objects, 0), false);
    if (pqr) {
        // With the counter editor hidden, the threshold editor is the lowest visible part, so the
        // dialog height is fitted to it.
        m_counterEditor.show(false);
        fitDialogHeight(&m_thresholdEditor);
    }
    registerSubControl(kThresholdEditorId, &m_thresholdEditor, kGroupBoxId, 0, 0, true);
    registerSubControl(kCounterEditorId, &m_counterEditor, kGroupBoxId, 0, 0, true);
}

CString PowerFactorMonitorView::encode(double threshold)
{
    CString text;
    // The fraction is cut, not rounded, and one is added: 0 gives 1, 0.5 gives 32769 and 1 gives
    // 65537. For 0.9 the product 58982.4 becomes 58982, so 58983 is sent.
    text.Format("%d", 1 + static_cast<int>(threshold * kScale));
    return text;
}

double PowerFactorMonitorView::decode(const CString& code)
{
    const std::uint32_t c = static_cast<std::uint32_t>(stringToUInt64(code));
    // Code 0 lies below the lowest encoded value and reads as 0.0; without this case the unsigned
    // subtraction would wrap to a huge number. Code 58983 gives about 0.899994, which the form
    // shows as "0.900".
    return c == 0 ? 0.0 : (c - 1) / kScale;
}

CString PowerFactorMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // A text that is no number in range keeps the last good threshold.
    const double threshold =
        numberEntry::readReal(itemText(kThresholdId), kLowest, kHighest, kPlaces).value_or(m_threshold);
    // The field order must match the indexes in refreshFromModel: signal, threshold code, rate,
    // log index. The threshold is read from the edit itself, so an entry not yet left already
    // counts when it is valid.
    return valueText::join(
        {m_signal.getValue(), encode(threshold), m_rate.getValue(), monitorForm::logIndexText(*this, kLogId)});
}

void PowerFactorMonitorView::refreshFromModel(const CString& text)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    if (!getContentDialog() || !m)
        return;
    std::vector<CString> fields = valueText::split(text);
    fields.resize(4);
    m_signal.selectValue(fields[0]);
    m_threshold = decode(fields[1]);
    monitorForm::showReal(*this, kThresholdId, m_thresholdField, m_threshold, kPlaces);
    // The rate list is renewed before the selection, so that the stored rate is looked for in the
    // current entries.
    m_rate.fillFromModel(m->getResourceName(), getDeviceDescriptionHelper());
    m_rate.selectValue(fields[2]);
    monitorForm::selectLogIndex(*this, kLogId, fields[3]);
}

void PowerFactorMonitorView::enableControls(bool enable)
{
    m_signal.enable(enable);
    m_rate.enable(enable);
    setControlReadOnly(kThresholdId, enable);
    // The log list stays disabled whatever the argument: it shows the target but does not let the
    // user change it.
    enableItem(kLogId, false);
}

bool PowerFactorMonitorView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kSignalId:
    case kRateId:
    case kLogId:
        // Leaving the signal box is not reported, because a pure list changes by selection alone.
        // The rate box can hold typed text, which is complete only when the focus goes.
        if (n.code == ui::CBN_SELCHANGE || (n.code == ui::CBN_KILLFOCUS && n.id != kSignalId))
            notifyValueChanged();
        break;
    case kThresholdId:
        // The first keystroke after a refusal takes the note away. On leaving, leaveReal returns
        // true only for an accepted number, so a refused text reports no change.
        if (n.code == ui::EN_CHANGE)
            m_thresholdField.hideNote();
        else if (n.code == ui::EN_KILLFOCUS
                 && monitorForm::leaveReal(*this, kThresholdId, m_thresholdField, m_threshold, kPlaces))
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
