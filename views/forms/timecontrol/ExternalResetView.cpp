/*
 * Shows and edits where an external meter reset comes from, which two signals carry it and when it
 * is carried out. The value is a text of four fields, mode, first signal, second signal and
 * execution, read and written in the same order. The mode decides how the signal lists behave:
 * with terminals they show what the model holds and are locked, with RCR they offer the device's
 * signals for choice. The lists are filled before a value is selected in them, and every accepted
 * click or choice is reported to the model through the base class.
 */
#include "views/forms/timecontrol/ExternalResetView.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"

void ExternalResetView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    constexpr ui::Style list = input | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 260;
    t.cy = 112;
    t.style = ui::WS_CHILD;
    // WS_GROUP starts a new run of radio buttons. Terminals and RCR form one run, immediate and
    // delayed another; without the flag on the first of each run a click in one would clear the
    // choice in the other.
    t.items = {
        {ItemKind::Button, kTerminalsId, "Terminals", 4, 4, 60, 10, input | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kRcrId, "RCR", 70, 4, 40, 10, input | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Static, ui::IDC_STATIC, "Reset Signal KA", 4, 22, 70, 8, shown},
        {ItemKind::ComboBox, kSignalKaId, "", 80, 20, 170, 100, list | ui::WS_GROUP},
        {ItemKind::Static, ui::IDC_STATIC, "Reset Signal KB", 4, 38, 70, 8, shown},
        {ItemKind::ComboBox, kSignalKbId, "", 80, 36, 170, 100, list},
        {ItemKind::Edit, kNoteId,
         "A terminal- meter reset requires two control input terminals assigned to TI-KA and TI-KB", 4, 54, 246, 18,
         shown | ui::ES_MULTILINE | ui::ES_READONLY},
        {ItemKind::Button, kImmediateId, "immediately", 4, 78, 100, 10, input | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Button, kDelayedId, "delayed to the end of integration period", 4, 92, 180, 10,
         input | ui::BS_AUTORADIOBUTTON},
    };
    ui::registerDialogTemplate(t);
}

// Ties the controls to their items and offers all signals in both lists. Without a model or
// content nothing is tied.
ExternalResetView::ExternalResetView(ExternalResetModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, true)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    m_signalKa.subclass(*content, kSignalKaId);
    m_signalKb.subclass(*content, kSignalKbId);
    m_note.subclass(*content, kNoteId);
    const CString all = allSignals();
    fill(m_signalKa, all);
    fill(m_signalKb, all);
}

// Rebuilds the list from the entries that differ: "1,2,3" without "2" gives "1,3". Order is kept,
// and a token that does not occur takes nothing away.
CString ExternalResetView::withoutEntry(const CString& list, const CString& token)
{
    const StringList entries(list, ",", true);
    StringList kept;
    for (int i = 0; i < entries.getCount(); ++i)
        if (entries.getAt(i) != token)
            kept.add(entries.getAt(i));
    return kept.join(",");
}

// Empty without a device description, so the lists then have no signals to offer.
CString ExternalResetView::allSignals() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    return helper ? helper->objects().expandObjectList(getSignalsText(), true) : CString();
}

void ExternalResetView::fill(RefComboBox& box, const CString& list)
{
    box.fillFromReference(list, getDeviceDescriptionHelper(), true, true, false);
}

CString ExternalResetView::getValueString() const
{
    // The delayed button alone decides: if neither button is checked, the reset counts as
    // immediate.
    const int execution = isChecked(kDelayedId) ? 1 : 0;
    return valueText::join({isRcr() ? "1" : "0", m_signalKa.getValue(), m_signalKb.getValue(), int64ToString(execution)});
}

void ExternalResetView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](std::size_t i) { return valueText::fieldAt(fields, i); };
    // Anything other than "0" is read as RCR, not just "1".
    const bool rcr = field(0) != "0";
    content->checkButton(kTerminalsId, rcr ? ui::BST_UNCHECKED : ui::BST_CHECKED);
    content->checkButton(kRcrId, rcr ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    if (rcr) {
        const CString all = allSignals();
        // Each list leaves out the signal held by the other. With the signals 1, 2 and 3, KA on 1
        // and KB on 2, KA offers 1 and 3 and KB offers 2 and 3. The selection follows further
        // down, since filling replaces the entries.
        fill(m_signalKb, withoutEntry(all, field(1)));
        fill(m_signalKa, withoutEntry(all, field(2)));
        const bool editable = checkAllModelElements();
        m_signalKa.enable(editable);
        m_signalKb.enable(editable);
        m_signalKa.selectValue(field(1));
        m_signalKb.selectValue(field(2));
    } else {
        // With terminals each list holds just its own signal, and only if the model's rules are
        // met. Otherwise both stay empty, so that no assignment is shown that does not hold.
        const bool known = getRes2ndGenModel()->checkRules();
        fill(m_signalKa, known ? field(1) : CString());
        fill(m_signalKb, known ? field(2) : CString());
        if (known) {
            m_signalKa.selectValue(field(1));
            m_signalKb.selectValue(field(2));
        }
        m_signalKa.enable(false);
        m_signalKb.enable(false);
    }
    const bool delayed = stringToInt(field(3)) == 1;
    content->checkButton(kImmediateId, delayed ? ui::BST_UNCHECKED : ui::BST_CHECKED);
    content->checkButton(kDelayedId, delayed ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void ExternalResetView::afterRefresh()
{
    // The note on the two terminals is marked invalid when the model's check of the default inputs
    // fails, and also when the model is of another type.
    const auto* m = dynamic_cast<const ExternalResetModel*>(getRes2ndGenModel());
    m_note.setValid(m && m->checkDefaultInputs());
}

void ExternalResetView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    for (int id : {kTerminalsId, kRcrId, kImmediateId, kDelayedId})
        content->enableItem(id, enable);
    // The signals can be chosen only in RCR mode, even on an enabled form.
    m_signalKa.enable(enable && isRcr());
    m_signalKb.enable(enable && isRcr());
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper)
        return;
    // Done for a disabled form too, hence before the return on enable: a device without RCR must
    // not show that choice at all.
    if (!helper->hasRcr()) {
        content->checkButton(kRcrId, ui::BST_UNCHECKED);
        content->showItem(kRcrId, false);
    }
    if (!enable)
        return;
    if (helper->isFamilyI()) {
        if (!helper->hasDemand()) {
            content->enableItem(kImmediateId, false);
            content->enableItem(kDelayedId, false);
        }
    } else if (!helper->designation().hasIntegrationPeriod()) {
        content->showItem(kDelayedId, false);
    }
}

bool ExternalResetView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kTerminalsId:
        if (n.code == ui::BN_CLICKED) {
            // An automatic radio button has already changed when its click arrives, so the value
            // text made by the notification carries the new mode.
            m_signalKa.enable(false);
            m_signalKb.enable(false);
            notifyValueChanged();
        }
        break;
    case kRcrId:
        if (n.code == ui::BN_CLICKED) {
            // Changing to RCR starts afresh: both lists offer every signal again and the old
            // assignment is cleared. The signal chosen in one list is left out of the other at the
            // next refresh from the model.
            const CString all = allSignals();
            fill(m_signalKa, all);
            fill(m_signalKb, all);
            m_signalKa.selectValue(CString());
            m_signalKb.selectValue(CString());
            m_signalKa.enable(true);
            m_signalKb.enable(true);
            notifyValueChanged();
        }
        break;
    case kSignalKaId:
    case kSignalKbId:
        if (n.code == ui::CBN_SELCHANGE)
            notifyValueChanged();
        break;
    case kImmediateId:
    case kDelayedId:
        if (n.code == ui::BN_CLICKED)
            notifyValueChanged();
        break;
    default:
        break;
    }
    return true;
}
