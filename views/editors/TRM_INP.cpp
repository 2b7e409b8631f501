/*
 * Edits an input terminal whose value consists of a signal code, an inversion flag and a delay.
 * setValueText spreads them over the controls and getValueText joins them again. The signal list
 * is rebuilt around the current code, and the chosen signal decides whether the delay is shown.
 * The model supplies the delay's range and the availability.
 */
#include "views/editors/TRM_INP.h"

#include <cstdlib>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/editors/TerminalTemplates.h"
#include "views/framework/Res2ndGenView.h"

TRM_INP::TRM_INP() : SubDlgView(kTemplateId)
{
    registerTerminalTemplates();
}

bool TRM_INP::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_signal.subclass(*this, kSignalId);
    m_delay.subclass(*this, kDelayId);
    m_delay.setKeyFilter(1);
    m_delay.setText("1");
    return true;
}

void TRM_INP::setup(const CString& keywordText, DD_Helper* helper)
{
    m_keywords = keywordText;
    m_helper = helper;
    fillSignals();
}

void TRM_INP::setModel(TerminalModel* model, Res2ndGenView* view, DD_Helper* helper)
{
    m_model = model;
    m_helper = helper;
    const bool extended = helper && helper->designation().hasExtendedAlarms();
    // The range serves as a tool tip only if the meter has extended alarms and the model knows a
    // range.
    if (extended && model && view)
        if (const RangeSpec* spec = model->getRangeSpec(model->getActivationDelayRangeIndex()))
            view->addToolTip(&m_delay, spec->getRangeText(0));
    fitHeightTo(getItem(extended ? kDelayId : kSignalId));
}

// Rebuilding must not lose the current code, so it is added to the permitted ones and selected
// again afterwards. Before the control has a window nothing happens.
void TRM_INP::fillSignals()
{
    if (!m_signal.hasWindow())
        return;
    const CString current = m_signal.getValue().IsEmpty() ? m_code : m_signal.getValue();
    m_signal.refreshForGroups(m_keywords, "NTU,ALW," + current, m_helper);
    m_signal.selectValue(current);
}

CString TRM_INP::delayText() const
{
    // While the delay is typed, the number the field stands for.
    return m_delay.getText().Trim();
}

void TRM_INP::setValueText(const CString& text)
{
    const CString fields = valueText::field(text, 1, '~');
    m_code = valueText::field(fields, 0);
    // The old selection is cleared first; otherwise fillSignals would take it for the current code
    // and not the new m_code.
    m_signal.selectValue(CString());
    fillSignals();
    m_signal.selectValue(m_code);
    checkButton(kInvertedId, valueText::field(fields, 1) == "1" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    CString delay;
    // Passing through a number tidies the text: "007" is shown as 7 and an empty field as 0.
    delay.Format("%i", std::atoi(valueText::field(fields, 2).GetString()));
    m_delay.setText(delay);
    enable(m_enabled);
    checkDelay();
}

CString TRM_INP::getValueText() const
{
    auto* self = const_cast<TRM_INP*>(this);
    CString code = self->m_signal.getValue();
    // In the classic family an unavailable terminal reports the not-used code, whatever the list
    // shows.
    if (m_helper && m_helper->isClassicFamily() && m_model && !m_model->isAvailable())
        code = TerminalModel::kNotUsed;
    CString out;
    out.Format("%s|%s|%i", code.GetString(), isButtonChecked(kInvertedId) == ui::BST_CHECKED ? "1" : "0",
               std::atoi(delayText().GetString()));
    checkDelay();
    return out;
}

void TRM_INP::checkDelay() const
{
    if (!m_model || !m_model->isAvailable())
        return;
    const RangeSpec* spec = m_model->getRangeSpec(m_model->getActivationDelayRangeIndex());
    // Bound to its range, the field refuses a delay beyond it when it is
    // left; what the meter holds is framed.
    if (spec && m_delay.getRangeSpec() != spec)
        m_delay.setRangeSpec(spec);
    // Without a range any delay counts as valid.
    m_delay.setValid(!spec || spec->isValidText(delayText()));
}

// The delay is judged again first, so that the base class sees the current state of the field.
bool TRM_INP::isValid() const
{
    checkDelay();
    return SubDlgView::isValid();
}

void TRM_INP::refreshHook()
{
    if (m_model)
        m_signal.setValid(m_model->isInputSignalUnique());
}

void TRM_INP::enable(bool on)
{
    m_enabled = on;
    m_signal.setEnabled(on);
    m_delay.setEditable(on);
    enableControl(kInvertedId, on);
    showItem(kInvertedId, !(m_helper && m_helper->isFamilyI()));
    // While nothing is selected, the code last set decides on the delay.
    const CString code = m_signal.getValue().IsEmpty() ? m_code : m_signal.getValue();
    const bool delay =
        m_helper && m_helper->designation().hasExtendedAlarms() && m_model && m_model->supportsActivationDelay(code);
    for (int id : {kDelayLabelId, kDelayId, kDelayUnitId})
        showItem(id, delay);
}

bool TRM_INP::onNotify(const ui::Notification& n)
{
    if (n.id == kSignalId) {
        if (n.code == ui::CBN_SELCHANGE) {
            // Another signal may or may not support a delay, so the fields are shown or hidden
            // anew with the enabled state kept.
            enable(m_enabled);
            notifyValueChanged();
        } else if (n.code == ui::CBN_SETFOCUS) {
            fillSignals();
        }
        return true;
    }
    if (n.id == kInvertedId && n.code == ui::BN_CLICKED) {
        notifyValueChanged();
        return true;
    }
    // A typed delay is reported when the field is left, not at each key.
    if (n.id == kDelayId && n.code == ui::EN_KILLFOCUS) {
        checkDelay();
        notifyValueChanged();
        return true;
    }
    return SubDlgView::onNotify(n);
}
