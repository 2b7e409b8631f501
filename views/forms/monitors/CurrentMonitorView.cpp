/*
 * Builds the overcurrent dialog from a fixed template, removes the rows the meter lacks and
 * carries the settings between the model and the controls as one joined string. The constructor
 * attaches the edits, sets their ranges, places the counter editors and only then lays out, since
 * the layout moves editors already placed. refreshFromModel splits the string into the held
 * amperes, afterRefresh derives the primary values from them, and getValueString joins the four
 * fields again in the same order. A threshold is checked when its edit loses the focus; while its
 * text is not acceptable, the held value stands in.
 */
#include "views/forms/monitors/CurrentMonitorView.h"

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "views/forms/IdEditorPlacement.h"
#include "views/forms/monitors/MonitorFormKit.h"

namespace {

// The thresholds travel in hundredths of an ampere, as a 32-bit number.
constexpr int kPlaces = 2;
// The largest signed 32-bit int, read as hundredths. At this bound the cast below still fits:
// 21474836.47 * 100 + 0.5 truncates to 2147483647.
constexpr double kMostAmperes = 21474836.47;

// Adding 0.5 before the truncating cast rounds to the nearest hundredth: 1.15 * 100 comes out just
// under 115 in binary and would otherwise go out as 114. This suits values from 0 up; -1.5 would
// give -149.
CString hundredths(double amperes)
{
    CString text;
    text.Format("%d", static_cast<int>(amperes * 100.0 + 0.5));
    return text;
}

// The threshold the edit stands for while it is typed, else the one held.
double typedOr(StatusEdit& edit, double held)
{
    // A text that readReal refuses yields no value, so a half-typed entry does not get into the
    // model string.
    return numberEntry::readReal(edit.getText(), 0, kMostAmperes, kPlaces).value_or(held);
}

} // namespace

// The template holds the fullest form, with both columns, the neutral row, the log and four
// counters; layOut hides and moves rows from there. The counter texts mark the places where the ID
// editors go.
void CurrentMonitorView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style edit = input | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 252;
    t.cy = 315;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kGroupBoxId, "", 2, 0, 246, 88, shown | ui::BS_GROUPBOX},
        {ItemKind::Static, kSecondaryHeadId, "Secondary", 100, 8, 50, 8, shown},
        {ItemKind::Static, kPrimaryHeadId, "Primary", 170, 8, 50, 8, shown},
        {ItemKind::Static, kPhaseLabelId, "Threshold Phase L1..L3", 8, 22, 88, 8, shown},
        {ItemKind::Edit, kPhaseId, "", 100, 20, 50, 12, edit},
        {ItemKind::Static, kPhaseUnitId, "A", 154, 22, 10, 8, shown},
        {ItemKind::Edit, kPhasePrimaryId, "", 170, 20, 50, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kPhasePrimaryUnitId, "A", 224, 22, 10, 8, shown},
        {ItemKind::Static, kNeutralLabelId, "Threshold Neutral", 8, 38, 88, 8, shown},
        {ItemKind::Edit, kNeutralId, "", 100, 36, 50, 12, edit},
        {ItemKind::Static, kNeutralUnitId, "A", 154, 38, 10, 8, shown},
        {ItemKind::Edit, kNeutralPrimaryId, "", 170, 36, 50, 12, edit | ui::ES_READONLY},
        {ItemKind::Static, kNeutralPrimaryUnitId, "A", 224, 38, 10, 8, shown},
        {ItemKind::Static, kDelayLabelId, "Activation Delay", 8, 54, 88, 8, shown},
        {ItemKind::Edit, kDelayId, "", 100, 52, 50, 12, edit | ui::ES_NUMBER},
        {ItemKind::Static, kDelayUnitId, "s", 154, 54, 10, 8, shown},
        {ItemKind::Static, kLogLabelId, "Registered in", 8, 70, 88, 8, shown},
        {ItemKind::ComboBox, kLogId, "", 100, 68, 140, 60, input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST},
        {ItemKind::Static, kNoteId, "All Values are Secondary Values !", 8, 92, 236, 8, shown | ui::SS_CENTER},
        {ItemKind::Static, kCounterL1Id, "Overcurrent Counter L1XXX", 2, 104, 246, 49, shown},
        {ItemKind::Static, kCounterL2Id, "Overcurrent Counter L2XXX", 2, 156, 246, 49, shown},
        {ItemKind::Static, kCounterL3Id, "Overcurrent Counter L3XXX", 2, 208, 246, 49, shown},
        {ItemKind::Static, kCounterNeutralId, "Overcurrent Counter NeutralXXX", 2, 260, 246, 49, shown},
    };
    ui::registerDialogTemplate(t);
}

// Both fields start with the widest range and are narrowed below where the model has a range spec.
// Without a model or a content dialog the edits stay unattached and m_rows stays empty.
CurrentMonitorView::CurrentMonitorView(CurrentMonitorModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_phaseField(kPhaseNoteId, 0, kMostAmperes, kPlaces),
      m_neutralField(kNeutralNoteId, 0, kMostAmperes, kPlaces)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_phase.subclass(*content, kPhaseId);
    m_neutral.subclass(*content, kNeutralId);
    m_delay.subclass(*content, kDelayId);
    monitorForm::fillLogList(*this, kLogId);
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // Range specs are looked up by position: 0 is the delay, 3 the phase and 4 the neutral
    // threshold.
    if (const RangeSpec* delay = model->getRangeSpec(0))
        addToolTip(&m_delay, delay->getRangeText(3));
    if (const RangeSpec* phase = model->getRangeSpec(3)) {
        m_phase.setRangeSpec(phase);
        m_phaseField.setRealRange(phase->getRealMin(), phase->getRealMax());
        addToolTip(&m_phase, phase->getRangeText(2));
    }
    // Must agree with noNeutral in layOut, which hides the neutral row, or a visible edit could be
    // left without its range. Without a helper the row is kept.
    const bool noNeutral = helper && (helper->network().getNetworkType(false) == "F" || helper->isFamilyPQR());
    if (const RangeSpec* neutral = model->getRangeSpec(4); neutral && !noNeutral) {
        m_neutral.setRangeSpec(neutral);
        m_neutralField.setRealRange(neutral->getRealMin(), neutral->getRealMax());
        addToolTip(&m_neutral, neutral->getRangeText(2));
    }
    // Listed from top to bottom, because moveRowsFrom shifts the given id and what follows it
    // here. The group box and the note are absent, since layOut handles them separately.
    m_rows = {kSecondaryHeadId, kPrimaryHeadId,    kPhaseLabelId,     kPhaseId,          kPhaseUnitId,
              kPhasePrimaryId,  kPhasePrimaryUnitId, kNeutralLabelId, kNeutralId,        kNeutralUnitId,
              kNeutralPrimaryId, kNeutralPrimaryUnitId, kDelayLabelId, kDelayId,         kDelayUnitId,
              kLogLabelId,      kLogId,            kCounterL1Id,      kCounterL2Id,      kCounterL3Id,
              kCounterNeutralId};
    if (hasIdString()) {
        // Objects are taken by position, so the list has to follow the order of kCounterIds: L1,
        // L2, L3, neutral.
        const CString objects = model->getParameterList();
        for (size_t i = 0; i < m_counters.size(); ++i) {
            placeIdEditor(*this, m_counters[i], kCounterIds[i], parameterAt(objects, i), false);
            registerSubControl(kCounterIds[i], &m_counters[i], kGroupBoxId, 0, 0, true);
        }
    } else {
        for (int id : kCounterIds)
            show(id, false);
    }
    layOut();
}

// Hidden rows are shifted too, so that offsets measured later between rows still hold. A negative
// dy moves up; an id that is not in m_rows moves nothing.
void CurrentMonitorView::moveRowsFrom(int id, int dy)
{
    if (dy == 0)
        return;
    bool moving = false;
    for (int row : m_rows) {
        moving = moving || row == id;
        if (moving) {
            shiftSubDialog(contentControl(row), dy);
            // A placed editor is a window of its own, so it has to follow its placeholder by the
            // same amount.
            if (GeneralEditID* editor = counterAt(row))
                shiftSubDialog(editor, dy);
        }
    }
}

GeneralEditID* CurrentMonitorView::counterAt(int placeholderId)
{
    for (size_t i = 0; i < m_counters.size(); ++i)
        if (kCounterIds[i] == placeholderId && m_counters[i].hasWindow())
            return &m_counters[i];
    return nullptr;
}

void CurrentMonitorView::hideCounter(int placeholderId)
{
    show(placeholderId, false);
    if (GeneralEditID* editor = counterAt(placeholderId))
        editor->show(false);
}

// Gives layOut a window to fit the dialog height to, whether or not an editor was placed.
ui::Window* CurrentMonitorView::counterWindow(int placeholderId)
{
    if (GeneralEditID* editor = counterAt(placeholderId))
        return editor;
    return contentControl(placeholderId);
}

// Meant to run once, at the end of the constructor: the shifts start from the current positions,
// and a second run would move the counters up again where the log is hidden.
void CurrentMonitorView::layOut()
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool pqr = helper && helper->isFamilyPQR();
    const bool networkF = helper && helper->network().getNetworkType(false) == "F";
    // The step that brings b to the height of a, negative when b lies lower: 8 - 92 = -84 dialog
    // units for the note.
    auto offset = [this](int a, int b) { return getVerticalOffset(contentControl(a), contentControl(b)); };

    // Without a primary column the note takes the row of its heads.
    shiftSubDialog(contentControl(kNoteId), offset(kSecondaryHeadId, kNoteId));
    // The note and the primary column exclude each other, as they share the row of the heads.
    // Without a helper the note is shown.
    if (helper && helper->designation().isDesignationChar32P()) {
        show(kNoteId, false);
    } else {
        for (int id : {kSecondaryHeadId, kPrimaryHeadId, kPhasePrimaryId, kPhasePrimaryUnitId, kNeutralPrimaryId,
                       kNeutralPrimaryUnitId})
            show(id, false);
    }
    const bool noNeutral = networkF || pqr;
    if (noNeutral) {
        for (int id : {kNeutralLabelId, kNeutralId, kNeutralUnitId, kNeutralPrimaryId, kNeutralPrimaryUnitId})
            show(id, false);
        hideCounter(kCounterNeutralId);
        // The delay takes the neutral row, 36 - 52 = -16 units, and the log and counters follow as
        // later rows.
        moveRowsFrom(kDelayLabelId, offset(kNeutralId, kDelayId));
    }
    if (!pqr) {
        show(kLogLabelId, false);
        show(kLogId, false);
        // Delay and log have moved together, if at all, so they are still one row apart and the
        // counters rise by 16 units.
        moveRowsFrom(kCounterL1Id, offset(kDelayId, kLogId));
    }
    if (networkF) {
        hideCounter(kCounterL2Id);
        // L3 takes the place of L2, 156 - 208 = -52 units.
        moveRowsFrom(kCounterL3Id, offset(kCounterL2Id, kCounterL3Id));
    }
    // Sizes are fitted last, when the rows have their final places. The box ends below the log or
    // the delay; the dialog ends at the box on P/Q/R meters, else at the last counter the network
    // has.
    ui::Window* box = contentControl(kGroupBoxId);
    fitWindowBelow(box, contentControl(pqr ? kLogId : kDelayId));
    if (pqr)
        fitDialogHeight(box);
    else
        fitDialogHeight(counterWindow(noNeutral ? kCounterL3Id : kCounterNeutralId));
}

CString CurrentMonitorView::getValueString() const
{
    if (!getContentDialog())
        return CString();
    // Thresholds of 1.50 A and 0.30 A go out as 150 and 30. The field order has to match
    // refreshFromModel.
    return valueText::join({hundredths(typedOr(m_phase, m_phaseValue)), hundredths(typedOr(m_neutral, m_neutralValue)),
                            m_delay.getText(), monitorForm::logIndexText(*this, kLogId)});
}

void CurrentMonitorView::refreshFromModel(const CString& text)
{
    if (!getContentDialog())
        return;
    std::vector<CString> fields = valueText::split(text);
    // Pads a short string with empty fields, so that the four reads below stay in bounds.
    fields.resize(4);
    m_phaseValue = stringToDouble(fields[0]) / 100.0;
    m_neutralValue = stringToDouble(fields[1]) / 100.0;
    m_phaseField.setTaken(monitorForm::fixed(m_phaseValue, kPlaces));
    m_neutralField.setTaken(monitorForm::fixed(m_neutralValue, kPlaces));
    m_phase.setText(m_phaseField.getTaken());
    m_neutral.setText(m_neutralField.getTaken());
    m_delay.setText(fields[2]);
    monitorForm::selectLogIndex(*this, kLogId, fields[3]);
}

// Works from the held value, not from the typed text. At a ratio of 20, 5 A secondary appear as
// 100 A primary; without a helper the ratio is 1.
void CurrentMonitorView::showPrimary(int id, const StatusEdit& edit, double value)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const double ratio = helper ? helper->parameters().getCurrentRatio() : 1.0;
    setItemText(id, edit.isValid() ? monitorForm::fixed(value * ratio, 2) : CString("--.--"));
}

void CurrentMonitorView::afterRefresh()
{
    // The delay's range spec is fetched anew on each refresh, while those of the thresholds are
    // set once in the constructor.
    if (const Res2ndGenModel* m = getRes2ndGenModel())
        m_delay.setRangeSpec(m->getRangeSpec(0));
    showPrimary(kPhasePrimaryId, m_phase, m_phaseValue);
    showPrimary(kNeutralPrimaryId, m_neutral, m_neutralValue);
}

void CurrentMonitorView::enableControls(bool enable)
{
    const Res2ndGenModel* m = getRes2ndGenModel();
    // A model that is for the service tree only keeps its group check box disabled even when the
    // form is enabled.
    if (enable && m && m->isServiceTreeOnly())
        if (ui::Button* box = getGroupCheckBox())
            box->enable(false);
    for (int id : {kDelayId, kPhaseId, kNeutralId, kLogId})
        setControlReadOnly(id, enable);
}

// The value is the held threshold belonging to the id, passed by reference so that an accepted
// number lands in the member before the change is reported.
void CurrentMonitorView::leaveThreshold(int id, double& value)
{
    if (monitorForm::leaveReal(*this, id, id == kPhaseId ? m_phaseField : m_neutralField, value, kPlaces)) {
        (id == kPhaseId ? m_phase : m_neutral).getText();
        notifyValueChanged();
    }
}

// Typing clears the note of an earlier refusal, while the check waits until the focus leaves, so
// that a half-typed number is not refused.
bool CurrentMonitorView::onContentNotify(const ui::Notification& n)
{
    if ((n.id == kPhaseId || n.id == kNeutralId) && n.code == ui::EN_CHANGE)
        (n.id == kPhaseId ? m_phaseField : m_neutralField).hideNote();
    else if (n.id == kPhaseId && n.code == ui::EN_KILLFOCUS)
        leaveThreshold(kPhaseId, m_phaseValue);
    else if (n.id == kNeutralId && n.code == ui::EN_KILLFOCUS)
        leaveThreshold(kNeutralId, m_neutralValue);
    else if ((n.id == kDelayId && n.code == ui::EN_KILLFOCUS) || (n.id == kLogId && n.code == ui::CBN_SELCHANGE))
        notifyValueChanged();
    return true;
}
