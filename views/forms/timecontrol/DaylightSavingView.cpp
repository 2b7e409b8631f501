/*
 * Edits the daylight saving rule in one of four modes, using three editors that share one place in
 * the dialog. A refresh works out the mode from the device and the text, fills the editor for it
 * and then sets the buttons and the layout. Modes 0 and 1 use the same rule editor, locked for the
 * European rule. The buttons hold the current mode, while m_mode remembers the one last laid out,
 * which lets a click carry the old values over. The rule and Persian editors take and give texts
 * with the mode in front; the model's text and the dates editor have none.
 */
#include "views/forms/timecontrol/DaylightSavingView.h"

#include "base/UTCConvert.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"

namespace {

// The index is the mode number used throughout: 0 European, 1 rule, 2 dates, 3 Persian.
constexpr int kModeIds[] = {DaylightSavingView::kEuropeanId, DaylightSavingView::kRuleId,
                            DaylightSavingView::kDatesId, DaylightSavingView::kPersianId};

// The rule editors carry the mode before the first "|".
CString withoutMode(const CString& text)
{
    // "1|a|b" becomes "a|b"; a text without a bar gives an empty one.
    const int bar = text.Find('|');
    return bar < 0 ? CString() : text.Mid(bar + 1);
}

} // namespace

void DaylightSavingView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 220;
    t.cy = 235;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kEuropeanId, "according to European Standard", 4, 4, 200, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kRuleId, "according to the following specification", 4, 17, 200, 10, radio},
        {ItemKind::Button, kDatesId, "on the following dates", 4, 30, 200, 10, radio},
        {ItemKind::Button, kPersianId, "according to following dates", 4, 43, 200, 10, radio},
        {ItemKind::Static, kPlaceholderId, "", 4, 57, 211, 174, shown},
    };
    ui::registerDialogTemplate(t);
}

DaylightSavingView::DaylightSavingView(DaylightSavingModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_dst(model)
{
    if (!model || !getContentDialog())
        return;
    // The editors report while they are made and filled; nothing has changed.
    ApplyScope building(*this);
    for (SubDlgView* editor : {static_cast<SubDlgView*>(&m_rule), static_cast<SubDlgView*>(&m_persian),
                               static_cast<SubDlgView*>(&m_dates)})
        placeSubDialog(editor, editor->getTemplateId(), kPlaceholderId);
    m_rule.setView(this);
    m_persian.setView(this);
    m_dates.setView(this);
    // Without an available value the form starts in rule mode, and no text is put into the editor.
    if (model->isAvailable())
        refreshFromModel(model->getValueString());
    else
        setMode(1);
}

SubDlgView& DaylightSavingView::editorFor(int mode)
{
    if (mode == 2)
        return m_dates;
    if (mode == 3)
        return m_persian;
    return m_rule;
}

// Falls back to the rule mode when no button is ticked or the content dialog is missing, so
// callers always get a valid mode.
int DaylightSavingView::getMode() const
{
    const MessDialog* content = getContentDialog();
    for (int i = 0; content && i < 4; ++i)
        if (content->isButtonChecked(kModeIds[i]) == ui::BST_CHECKED)
            return i;
    return 1;
}

void DaylightSavingView::setMode(int mode)
{
    if (MessDialog* content = getContentDialog())
        for (int i = 0; i < 4; ++i)
            content->checkButton(kModeIds[i], i == mode ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    updateLayout();
}

void DaylightSavingView::refreshFromModel(const CString& text)
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    int mode = 1;
    // A missing device description is treated like calendar base G; any other calendar leads to
    // the Persian mode.
    if (!helper || helper->designation().isCalendarBaseG()) {
        UTCConvert first(true);
        const std::vector<CString> fields = valueText::split(text);
        // The default rule is looked for first, anywhere in the text. After that, a first field
        // that decodes to a real year means fixed dates; one that does not decode, or whose year
        // is 0 or 0xFFFF, leaves the rule mode.
        if (text.Find(DaylightSavingModel::defaultRule(true)) >= 0) {
            mode = 0;
        } else if (!fields.empty() && first.fromHexString(fields[0]) && first.getYear() != 0xFFFF &&
                   first.getYear() != 0) {
            mode = 2;
            m_dates.setValueText(text);
        }
    } else {
        mode = 3;
    }
    // The mode is put in front for these editors: "a|b" in mode 1 is passed as "1|a|b". The dates
    // editor has had the bare text above.
    if (mode != 2) {
        CString withMode;
        withMode.Format("%i|%s", mode, text.GetString());
        editorFor(mode).setValueText(withMode);
    }
    setMode(mode);
    enableControls(m_enabled);
}

// Takes the mode as a parameter, because the click handler needs the text of the mode being left
// and not of the ticked one. For variant letter F four bars are added to a rule or Persian text;
// the dates text goes out as it is.
CString DaylightSavingView::textOf(int mode) const
{
    if (mode == 2)
        return m_dates.getValueText();
    CString text = withoutMode(mode == 3 ? m_persian.getValueText() : m_rule.getValueText());
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (helper && helper->designation().isVariantLetterF())
        text += "||||";
    return text;
}

// Reading the value also tells the model whether the rules are valid. The editor is asked only
// while isModelValid holds; otherwise the rules are reported as valid. The cast is needed because
// editorFor is not const.
CString DaylightSavingView::getValueString() const
{
    const int mode = getMode();
    if (m_dst) {
        auto& self = const_cast<DaylightSavingView&>(*this);
        m_dst->setRulesValid(!isModelValid() || self.editorFor(mode).isValid());
    }
    return textOf(mode);
}

void DaylightSavingView::enableControls(bool enable)
{
    m_enabled = enable;
    // Only the editor of the current mode is switched, so this has to run again after each change
    // of mode.
    const int mode = getMode();
    for (int id : {kEuropeanId, kRuleId, kDatesId})
        setControlReadOnly(id, enable);
    setControlReadOnly(kPersianId, false);
    // The European rule is fixed.
    editorFor(mode).enable(mode != 0 && enable);
}

void DaylightSavingView::updateLayout()
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const int mode = getMode();
    // Kept for the next click, which compares it with the newly ticked button.
    m_mode = mode;
    const DD_Helper* helper = getDeviceDescriptionHelper();
    const bool persian = mode == 3;
    content->showItem(kEuropeanId, !persian);
    content->showItem(kRuleId, !persian);
    // Fixed dates are offered for the PQR family only.
    content->showItem(kDatesId, !persian && helper && helper->isFamilyPQR());
    content->showItem(kPersianId, persian);
    m_rule.show(mode < 2);
    m_dates.show(mode == 2);
    m_persian.show(persian);
    // The Persian button takes the first row; the editors keep their
    // distance below the button above them.
    ui::Window* above = contentControl(persian ? kEuropeanId : kDatesId);
    ui::Window* radio = contentControl(kPersianId);
    // The distance is measured from where the two controls stand now. The button and all three
    // editors, hidden ones included, move by the same amount, so they stay aligned whichever is
    // shown next.
    const int dy = getVerticalOffset(above, radio);
    shiftSubDialog(radio, dy);
    for (SubDlgView* editor : {static_cast<SubDlgView*>(&m_rule), static_cast<SubDlgView*>(&m_persian),
                               static_cast<SubDlgView*>(&m_dates)})
        shiftSubDialog(editor, dy);
    fitDialogHeight(&editorFor(mode));
}

bool DaylightSavingView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED || (n.id != kEuropeanId && n.id != kRuleId && n.id != kDatesId))
        return Res2ndGenView::onContentNotify(n);
    const int mode = getMode();
    // The European choice replaces the rule editor's content with the default rule. Going on to
    // the rule mode then starts from that rule, now open for editing. A click on the mode already
    // shown leaves the editor's text alone.
    if (n.id == kEuropeanId) {
        m_rule.setValueText("0|" + DaylightSavingModel::defaultRule(true));
    } else if (mode != m_mode) {
        // The values of the mode being left go on in the new one.
        const CString current = textOf(m_mode);
        if (n.id == kRuleId)
            m_rule.setValueText("1|" + current);
        else
            m_dates.setValueText(current);
    }
    // The layout comes after the carry-over, because it overwrites m_mode. Enabling comes last and
    // locks or opens the editor of the new mode.
    updateLayout();
    notifyValueChanged();
    enableControls(m_enabled);
    return true;
}
