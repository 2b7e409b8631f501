/*
 * Edits an output's pulse value either directly or through its inverse, and joins constant,
 * constant text and value into one bar-separated text. onInitDialog attaches the controls, setup()
 * brings the helper, the quantities and the matching range, and refreshHook fills the texts from
 * the model. The radio buttons decide which of the two edits is open and which number the constant
 * text is computed from. m_heldValue keeps the last accepted value, so that a refused entry can be
 * replaced by it and never reaches the joined text.
 */
#include "views/editors/PulseValueSubDlg.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/controls/FieldNote.h"
#include "views/editors/OutputPulseTexts.h"

PulseValueSubDlg::PulseValueSubDlg(int templateId, const Ids& ids) : SubDlgView(templateId), m_ids(ids) {}

PulseValueSubDlg::~PulseValueSubDlg() = default;

// Sets the edit and the held value together, so a later refusal returns to what was last shown
// here, and removes a note about the earlier entry.
void PulseValueSubDlg::showValue(const CString& text)
{
    m_heldValue = text;
    m_value.setText(text);
    if (m_valueNote)
        m_valueNote->hideFor(m_ids.value);
}

// Judges the entry when the edit is left. False means that nothing new was accepted, and the
// caller then reports no change.
bool PulseValueSubDlg::takeValue()
{
    // Refused by its range already, in the edit's own note.
    if (m_value.showsRefusal())
        return false;
    const CString typed = ui::toCp1252(getItemText(m_ids.value));
    const RangeSpec* range = m_value.getRangeSpec();
    // The range is asked first, then the nine-character format; without a range only the format
    // counts.
    CString refusal = range ? range->refusalOf(typed) : CString();
    if (refusal.IsEmpty())
        refusal = outputPulse::valueRefusal(typed);
    if (refusal.IsEmpty()) {
        m_heldValue = typed;
        if (m_valueNote)
            m_valueNote->hideFor(m_ids.value);
        return true;
    }
    // The edit goes back to the accepted value while the note still names what was typed.
    m_value.setText(m_heldValue);
    if (!m_valueNote)
        m_valueNote = std::make_unique<FieldNote>(kValueNoteId);
    m_valueNote->showFor(m_value, ui::toUtf8(refusal));
    return false;
}

bool PulseValueSubDlg::isServiceTree() const
{
    return m_model && m_model->getExtType().CompareNoCase("SERVICETREE") == 0;
}

bool PulseValueSubDlg::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_quantity.subclass(*this, m_ids.quantity);
    m_constant.subclass(*this, m_ids.constant);
    m_value.subclass(*this, m_ids.value);
    m_inverse.subclass(*this, m_ids.inverse);
    // The constant is always derived, so its edit never opens.
    m_constant.setEditable(false);
    m_value.setEditable(true);
    checkButton(m_ids.valueRadio, ui::BST_CHECKED);
    checkButton(m_ids.inverseRadio, ui::BST_UNCHECKED);
    if (m_model)
        m_value.setRangeSpec(m_model->getRangeSpec(0));
    return true;
}

void PulseValueSubDlg::setup(const CString& reference, DD_Helper* helper)
{
    m_helper = helper;
    m_quantity.fillFromReference(quantityReference(reference), helper, true, false, !isServiceTree());
    // The model knows which of its ranges the pulse value takes.
    if (m_model)
        m_value.setRangeSpec(m_model->getRangeSpec(m_model->getPulseValueRangeIndex()));
}

CString PulseValueSubDlg::quantityCode()
{
    return m_quantity.getValue();
}

bool PulseValueSubDlg::isValueTyped() const
{
    return isButtonChecked(m_ids.valueRadio) == ui::BST_CHECKED;
}

CString PulseValueSubDlg::pulseFields() const
{
    const CString typed = ui::toCp1252(getItemText(m_ids.value));
    const RangeSpec* range = m_value.getRangeSpec();
    const bool takes = (!range || range->refusalOf(typed).IsEmpty()) && outputPulse::valueRefusal(typed).IsEmpty();
    // An empty entry that the range accepts yields no number, hence a constant of 0 and two empty
    // texts.
    const auto value = outputPulse::parseNumber(takes ? typed : m_heldValue);
    const auto inverse = outputPulse::parseNumber(ui::toCp1252(getItemText(m_ids.inverse)));
    CString out;
    out.Format("%i|%s|%s", outputPulse::constantOf(value),
               outputPulse::constantText(isValueTyped(), value, inverse).GetString(),
               outputPulse::valueText(value).GetString());
    return out;
}

void PulseValueSubDlg::updateSpecialProcessing()
{
    const bool special = m_helper && m_helper->configuration().isLossProcessing(quantityCode());
    showItem(hiddenForSpecialProcessing(), !special);
}

void PulseValueSubDlg::refreshHook()
{
    // Cleared even when nothing is refilled below, so an edit from before the refresh is not
    // judged on leaving the field.
    m_changed = false;
    if (!m_model || !m_helper || !showsModelValues())
        return;
    const bool scaled = m_model->getMeasurementScaler() != 0;
    const CString unit = m_helper->activation().getUnitText(quantityCode());
    // Scaling moves both units up by a thousand. For a unit text W the constant reads imp/kWh and
    // the value Wh/imp, scaled imp/MWh and kWh/imp.
    const CString constantUnit = (scaled ? "M" : "k") + unit;
    const CString valueUnit = (scaled ? "k" : "") + unit;
    CString text;
    text.Format("[imp/%sh]", constantUnit.GetString());
    setItemText(m_ids.constantUnit, ui::toUtf8(text));
    text.Format("[%sh/imp]", valueUnit.GetString());
    setItemText(m_ids.valueUnit, ui::toUtf8(text));
    text.Format("[imp/%sh]", valueUnit.GetString());
    setItemText(m_ids.inverseUnit, ui::toUtf8(text));
    const double limit = m_model->computePulseConstantReal();
    // The largest constant gives the smallest value: a limit of 4000 shows min=0.250000. A limit
    // of 0 shows 0 instead of dividing by it.
    text.Format("(min=%.6f)", limit != 0.0 ? 1000.0 / limit : 0.0);
    setItemText(m_ids.minimum, ui::toUtf8(text));
    updateSpecialProcessing();

    const double constant = m_model->getPulseConstant();
    if (m_helper->versions().isVersionH01Plus())
        text.Format("%.6f", constant);
    else
        text.Format("%i", static_cast<int>(constant));
    m_constant.setText(text);
    text.Format("%.8g", m_model->getPulseValue());
    showValue(text);
    // The constant counts impulses per thousand units, the inverse per single unit: 500 becomes
    // 0.5.
    text.Format("%.1f", constant / 1000.0);
    m_inverse.setText(text);
}

void PulseValueSubDlg::enablePulseControls(bool on, bool showAll)
{
    for (int id : {m_ids.constant, m_ids.constantUnit, m_ids.valueRadio, m_ids.value, m_ids.valueUnit, m_ids.minimum,
                   m_ids.inverseRadio, m_ids.inverse, m_ids.inverseUnit})
        showItem(id, showAll);
    if (!showAll) {
        // With the controls hidden, the choice goes back to the direct value, so isValueTyped()
        // does not keep a selection nobody can see.
        checkButton(m_ids.valueRadio, ui::BST_CHECKED);
        checkButton(m_ids.inverseRadio, ui::BST_UNCHECKED);
        return;
    }
    const bool several = m_quantity.getCount() > 1;
    const bool serviceOnly = m_model && m_model->isServiceTreeOnly();
    // With a single quantity there is nothing to choose.
    m_quantity.setEnabled(on && several && !serviceOnly);
    enableControl(m_ids.valueRadio, on);
    enableControl(m_ids.inverseRadio, on);
    // At most one of the two edits is open, following the radio button.
    m_value.setEditable(on && isValueTyped());
    m_inverse.setEditable(on && !isValueTyped());
    if (showsModelValues())
        updateSpecialProcessing();
}

CString PulseValueSubDlg::tooltipText(int controlId) const
{
    CString text;
    if (controlId == m_ids.value)
        m_value.getRangeHint(text);
    else if (controlId == m_ids.inverse)
        m_inverse.getRangeHint(text);
    else if (controlId == m_ids.constant)
        m_constant.getRangeHint(text);
    return text;
}

void PulseValueSubDlg::onInverseLeft()
{
    const auto inverse = outputPulse::parseNumber(ui::toCp1252(getItemText(m_ids.inverse)));
    // Zero or no number has no reciprocal; the value then stays as it is.
    if (!inverse || *inverse == 0.0)
        return;
    CString text;
    text.Format("%.8g", 1.0 / *inverse);
    // 4 becomes 0.25, but 3 becomes 0.33333333, more places than valueRefusal takes. Because
    // showValue also makes it the held value, pulseFields still uses it.
    showValue(text);
    notifyValueChanged();
    afterInverseLeft();
}

bool PulseValueSubDlg::onNotify(const ui::Notification& n)
{
    if (n.id == m_ids.value) {
        // Setting the text from code raises the same notification; the focus test lets only the
        // user's typing count as a change.
        if (n.code == ui::EN_CHANGE && m_value.hasFocus()) {
            m_changed = true;
            if (m_valueNote)
                m_valueNote->hideFor(m_ids.value);
        } else if (n.code == ui::EN_KILLFOCUS && m_changed && takeValue()) {
            // takeValue has already stored the new held value, so a listener that reads the fields
            // now gets it.
            notifyValueChanged();
            afterValueLeft();
        }
        return true;
    }
    if (n.id == m_ids.inverse) {
        // The inverse is read-only while the value is typed directly; merely passing through it
        // must not overwrite the value.
        if (n.code == ui::EN_KILLFOCUS && m_inverse.hasWindow() && !m_inverse.isReadOnly())
            onInverseLeft();
        return true;
    }
    if ((n.id == m_ids.valueRadio || n.id == m_ids.inverseRadio) && n.code == ui::BN_CLICKED) {
        // Re-enabling with the unchanged state moves editability to the edit of the newly chosen
        // radio button.
        enable(m_enabled);
        return true;
    }
    if (n.id == m_ids.quantity && n.code == ui::CBN_SELCHANGE) {
        if (showsModelValues())
            updateSpecialProcessing();
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
