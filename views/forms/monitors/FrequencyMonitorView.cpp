/*
 * Edits the two frequency limits and the delay of the monitor, with the nominal frequency for
 * display only. A refresh stores both limits as numbers and then shows them. While the user types,
 * the stored numbers stay as they are, and a limit is judged when its edit loses the focus.
 * Reading the value takes the typed limits where they are acceptable and the stored ones
 * otherwise, so a half-typed number does not reach the model.
 */
#include "views/forms/monitors/FrequencyMonitorView.h"

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/FrequencyMonitorModel.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

// The form sends tenths of a hertz; the meter holds each limit as a whole
// number of hundredths with its clear limit 0.1 Hz inside, all of 32 bits.
constexpr int kPlaces = 1;
// An upper limit of 0.1 Hz has its clear limit at 0, so the lowest entry still keeps that from
// going negative.
constexpr double kLowest = 0.1;
// The clear limit of a lower limit lies 0.1 Hz above it: 21474836.3 gives 21474836.4, or
// 2147483640 hundredths, which fits below 2147483647. One tenth more would give 2147483650 and
// overflow.
constexpr double kHighest = 21474836.3;

} // namespace

void FrequencyMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 200;
    t.cy = 70;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Nominal Frequency", 4, 6, 90, 8, shown},
        {ItemKind::Edit, kNominalId, "0", 100, 4, 50, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, ui::IDC_STATIC, "Hz", 154, 6, 14, 8, shown},
        {ItemKind::Button, ui::IDC_STATIC, "Frequency Too High", 2, 18, 190, 20, ui::WS_CHILD | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Frequency Upper Limit", 4, 22, 90, 8, shown},
        {ItemKind::Edit, kUpperId, "", 100, 20, 50, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Hz", 154, 22, 14, 8, shown},
        {ItemKind::Button, ui::IDC_STATIC, "Frequency Too Low", 2, 34, 190, 20, ui::WS_CHILD | ui::BS_GROUPBOX},
        {ItemKind::Static, ui::IDC_STATIC, "Frequency Lower Limit", 4, 38, 90, 8, shown},
        {ItemKind::Edit, kLowerId, "", 100, 36, 50, 12, edit},
        {ItemKind::Static, ui::IDC_STATIC, "Hz", 154, 38, 14, 8, shown},
        {ItemKind::Static, ui::IDC_STATIC, "Activation Delay", 4, 54, 90, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 52, 50, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, ui::IDC_STATIC, "s", 154, 54, 14, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

FrequencyMonitorView::FrequencyMonitorView(FrequencyMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true), m_upperField(kUpperNoteId, kLowest, kHighest, kPlaces),
      m_lowerField(kLowerNoteId, kLowest, kHighest, kPlaces)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_delay.subclass(*content, kDelayId);
    content->subclassItem(kUpperId, m_upperEdit);
    content->subclassItem(kLowerId, m_lowerEdit);
    fitDialogHeight(nullptr);
    m_delay.setRangeSpec(model->getRangeSpec(0));
    // This mode lets a minus sign be typed although both limits start at 0.1; it is the range
    // given to the reading in limitOf that keeps a negative number out of the value.
    m_upperEdit.setInputMode(kSignedRealMode);
    m_lowerEdit.setInputMode(kSignedRealMode);
}

double FrequencyMonitorView::limitOf(int id, double held) const
{
    // With 51.5 held and an empty edit, the result is 51.5.
    return numberEntry::readReal(itemText(id), kLowest, kHighest, kPlaces).value_or(held);
}

void FrequencyMonitorView::leaveLimit(int id)
{
    // The edit, its note and its held number must belong to the same limit. An id other than the
    // upper one counts as the lower, so call this with those two ids only.
    if (monitorForm::leaveReal(*this, id, id == kUpperId ? m_upperField : m_lowerField,
                               id == kUpperId ? m_upper : m_lower, kPlaces))
        notifyValueChanged();
}

CString FrequencyMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // Index 3 is the delay's place in the value text, counted from 0: nominal, upper, lower,
    // delay. It has to agree with the join below and with refreshFromModel.
    const CString delay = monitorForm::textOrModelField(m_delay, *this, 3);
    return valueText::join({itemText(kNominalId), monitorForm::fixed(limitOf(kUpperId, m_upper), kPlaces),
                            monitorForm::fixed(limitOf(kLowerId, m_lower), kPlaces), delay});
}

void FrequencyMonitorView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    std::vector<CString> fields = valueText::split(text);
    // A short text is padded with empty fields and a long one cut, so the indexes 0 to 3 below are
    // valid for whatever arrives.
    fields.resize(4);
    m_upper = stringToDouble(fields[1]);
    m_lower = stringToDouble(fields[2]);
    setItemText(kNominalId, fields[0]);
    monitorForm::showReal(*this, kUpperId, m_upperField, m_upper, kPlaces);
    monitorForm::showReal(*this, kLowerId, m_lowerField, m_lower, kPlaces);
    m_delay.setText(fields[3]);
    m_delay.getText();
}

void FrequencyMonitorView::enableControls(bool enable)
{
    // For configuration class 7 the group check box is disabled regardless of the argument.
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (helper && helper->configuration().isConfigClass7())
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
    // The nominal frequency is left out because its edit is read-only from the template on.
    for (int id : {kDelayId, kLowerId, kUpperId})
        setControlReadOnly(id, enable);
}

bool FrequencyMonitorView::onContentNotify(const ui::Notification& n)
{
    // A new keystroke takes away the note about the earlier text; checking and reporting wait
    // until the focus leaves.
    if ((n.id == kUpperId || n.id == kLowerId) && n.code == ui::EN_CHANGE)
        (n.id == kUpperId ? m_upperField : m_lowerField).hideNote();
    else if ((n.id == kUpperId || n.id == kLowerId) && n.code == ui::EN_KILLFOCUS)
        leaveLimit(n.id);
    else if (n.id == kDelayId && n.code == ui::EN_KILLFOCUS)
        notifyValueChanged();
    return true;
}
