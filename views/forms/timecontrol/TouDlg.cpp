/*
 * Joins a season dialog and a day-table dialog into one form for a tariff calendar. Both work on
 * the same m_tou, which is filled from the model's XML text and written back as XML by
 * getValueString, so the two dialogs need no copying between them. The constructor binds the
 * tables before it places the dialogs and reads the calendar last. Copy and paste use the same XML
 * through the clipboard, and a paste is checked and confirmed before it replaces the tables.
 */
#include "views/forms/timecontrol/TouDlg.h"

#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "ui/Dialog.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/editors/DayTableData.h"

namespace {

// A clipboard that cannot be read as text gives an empty string, which the paste check then has to
// judge. The season dialog gets this same function as its reader.
CString clipboardText()
{
    std::string utf8;
    return ui::readClipboardText(utf8) ? ui::toCp1252(utf8) : CString();
}

} // namespace

void TouDlg::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style button = shown | ui::WS_TABSTOP | ui::BS_PUSHBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 408;
    t.cy = 427;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kSeasonsPlaceholderId, "", 0, 1, 407, 172, shown},
        {ItemKind::Static, kDaysPlaceholderId, "", 0, 189, 407, 210, shown},
        {ItemKind::Button, kCopyId, "&Copy TOU", 0, 405, 60, 14, button},
        {ItemKind::Button, kPasteId, "&Paste TOU", 64, 405, 60, 14, button},
        {ItemKind::Static, -1, "Copy and paste carry a whole calendar between parameter trees.", 130, 408, 277, 10,
         shown},
    };
    ui::registerDialogTemplate(t);
}

// isGregorian is called while members are still being initialised. It relies on the base class
// alone, which is complete by then.
TouDlg::TouDlg(TOUModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_tou(model), m_seasons(isGregorian())
{
    if (!model || !getContentDialog())
        return;
    // The dialogs report while they are made and filled; nothing has changed.
    ApplyScope building(*this);
    m_seasons.bindTables(m_tou, m_days);
    m_seasons.setClipboardReader(clipboardText);
    placeSubDialog(&m_seasons, SeasonTablesDlg::kTemplateId, kSeasonsPlaceholderId);
    placeSubDialog(&m_days, DayTableDlg::kTemplateId, kDaysPlaceholderId);
    if (model->isAvailable())
        m_tou.readXml(model->getValueString());
}

bool TouDlg::isGregorian() const
{
    const DD_Helper* helper = getDeviceDescriptionHelper();
    // Without a device description the calendar counts as Gregorian.
    return !helper || helper->designation().isCalendarBaseG();
}

CString TouDlg::getValueString() const
{
    return m_tou.writeXml(false);
}

void TouDlg::refreshFromModel(const CString& text)
{
    m_tou.readXml(text);
}

void TouDlg::enableControls(bool enable)
{
    // Copying reads only, so it stays possible on a read-only form.
    if (ui::Window* paste = contentControl(kPasteId))
        paste->enable(enable);
}

// Enter arrives as IDOK from a control. Both dialogs take over their pending entry under the
// scope, and the base handles the command afterwards, still inside it.
bool TouDlg::onCommand(int id, ui::CommandSource source)
{
    if (id == ui::IDOK && source == ui::CommandSource::Control) {
        // Enter takes over a time or date still being typed; the base then
        // tells the change once.
        ApplyScope quiet(*this);
        m_days.applyOnEnter();
        m_seasons.applyOnEnter();
    }
    return Res2ndGenView::onCommand(id, source);
}

bool TouDlg::onContentNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kCopyId) {
        onCopyTou();
        return true;
    }
    if (n.code == ui::BN_CLICKED && n.id == kPasteId) {
        onPasteTou();
        return true;
    }
    return Res2ndGenView::onContentNotify(n);
}

void TouDlg::showDayTables(bool show)
{
    m_days.show(show);
}

int TouDlg::dayTablesInUse() const
{
    return m_tou.getUsedDayTableCount();
}

bool TouDlg::isActiveDayTableEmpty() const
{
    // A negative index means that no day table is defined.
    return m_tou.lastDefinedDayTable(true) < 0;
}

bool TouDlg::isPassiveDayTableEmpty() const
{
    return m_tou.lastDefinedDayTable(false) < 0;
}

void TouDlg::onCopyTou()
{
    ui::writeClipboardText(ui::toUtf8(m_tou.writeXml(true)));
}

void TouDlg::onPasteTou()
{
    // The clipboard is read before the question is put, so a change to it while the box is open
    // does not alter what is pasted.
    const CString text = clipboardText();
    if (MessageBoxA::showMessageBoxById(27818, MessageBoxA::ButtonsOkCancel, MessageBoxA::IconExclamation, 0) !=
        MessageBoxA::AnswerOk)
        return;
    TOUData::PasteCounts counts;
    bool valid = false;
    // Two results decide what happens. Not valid ends the paste with one of two messages. Valid
    // but not exact shows the counts of what was found, such as seasons and day tables, and lets
    // the user cancel. Valid and exact goes on without a second question.
    const bool exact = m_tou.checkPastedXml(text, counts, valid, true);
    if (!valid) {
        // Exact but not valid: the calendar bases differ.
        MessageBoxA::showMessageBoxById(exact ? 27840 : 27839, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
        return;
    }
    if (!exact && MessageBoxA::showMessageBoxF(27817, MessageBoxA::ButtonsOkCancel, MessageBoxA::IconInformation,
                                               {counts.seasons, counts.dayTables, counts.specialDays,
                                                counts.switchingTimes, counts.signals}) != MessageBoxA::AnswerOk)
        return;
    // From here on the old tables are replaced. The tabs are rebuilt from the new calendar before
    // the first one is selected, and the page is shown last, writable only if the season dialog's
    // host model is writable and this form's model is valid.
    m_tou.readXml(text);
    m_seasons.rebuildTabs(true);
    m_seasons.tabs().setCurSel(0);
    m_seasons.showPage(m_seasons.isHostModelWritable() && isModelValid());
    // No report: the pasted calendar goes to the model with the form's next
    // one, or when the pane takes the modified form's text.
}
