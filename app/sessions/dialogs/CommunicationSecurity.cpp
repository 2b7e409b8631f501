/*
 * Asks the user for an access level, a password algorithm and a password, then hands them to the
 * DLMS and HDLC layers and, if wanted, to the registry. Levels count from 1 to 16 and stand for
 * bits 0 to 15 of the mask that limits the choice. Opening fills the boxes, loads the chosen
 * level's stored values into members and shows them; a change of level repeats the loading. onOK()
 * checks the entry before anything is handed on or saved. SecurityCOMDialog runs the dialog and
 * reports errors, and SecurityCOMVisitor keeps the arguments and outcome of such a run.
 */
#include "app/sessions/dialogs/CommunicationSecurity.h"

#include <memory>
#include <mutex>

#include "app/sessions/dialogs/SessionDialogControls.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/DefaultSecrets.h"
#include "base/SecretEntry.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "platform/DataProtection.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"
#include "views/dialogs/WindowTitle.h"

namespace {

// The position in this list is the value stored as password type and passed to the DLMS layer, and
// the two constants below name positions in it. Reordering the texts would change the meaning of
// stored settings.
constexpr const char* kAlgorithms[] = {"No Password (P0)", "Static Password (P1)", "Calculated Password (P2)"};
// By secretEntry::Form.
constexpr const char* kForms[] = {"Maker's digits", "Text", "Hex"};
constexpr int kStaticPassword = 1;
constexpr int kCalculatedPassword = 2;

void registerSecurityTemplate()
{
    // Every dialog constructed calls this function, but the template is registered only once per
    // process.
    static std::once_flag once;
    std::call_once(once, [] {
        using D = CMIFCommunicationSecurity;
        constexpr ui::Style child = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style tab = child | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 250;
        t.cy = 158;
        t.caption = "Communcation Security";
        t.items = {
            {ui::ItemKind::Static, D::kPromptId,
             "The currently selected access level does not allow the required operation.\nPlease select one of "
             "the suggested access levels below:",
             7, 7, 236, 20, child},
            {ui::ItemKind::Static, 10506, "Access Level", 7, 34, 70, 8, child},
            {ui::ItemKind::ComboBox, D::kLevelId, "", 80, 32, 163, 100, tab | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL},
            {ui::ItemKind::Static, 10507, "Encryption Algorithm", 7, 52, 70, 8, child},
            {ui::ItemKind::ComboBox, D::kAlgorithmId, "", 80, 50, 163, 60, tab | ui::CBS_DROPDOWNLIST},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Password typed as", 7, 70, 70, 8, child},
            {ui::ItemKind::ComboBox, D::kFormId, "", 80, 68, 163, 60, tab | ui::CBS_DROPDOWNLIST},
            {ui::ItemKind::Static, 10508, "Password", 7, 88, 70, 8, child},
            {ui::ItemKind::Edit, D::kPasswordId, "", 80, 86, 163, 13,
             tab | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_PASSWORD},
            {ui::ItemKind::Button, D::kUseAsDefaultId, "&Use Access Level as Default", 7, 106, 236, 10,
             tab | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::Button, D::kSavePasswordId, "&Save Password and Encryption Algorithm", 7, 119, 236, 10,
             tab | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::Button, ui::IDOK, "OK", 139, 137, 50, 14, tab | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 193, 137, 50, 14, tab},
        };
        ui::registerDialogTemplate(t);
    });
}

// The delivery password that a level without a stored one starts with: the
// manufacturer's for the manufacturer's level, the meter's for the others.
CString deliveryPassword(int level)
{
    return level == 16 ? defaultSecrets::manufacturerPassword() : defaultSecrets::meterPassword();
}

void writeSecret(CAppRegistry& registry, const CString& key, const char* name, const CString& plain)
{
    // A secret that cannot be protected is not written at all.
    CString stored;
    if (platform::sealSecret(plain, stored))
        registry.writeString(key, name, stored);
}

} // namespace

CMIFCommunicationSecurity::CMIFCommunicationSecurity(std::uint16_t levelMask, DLMS_Interface* dlmsLayer,
                                                     std::uint16_t level, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), ErrorHandlerInterface(kCategory), m_levelMask(levelMask),
      m_selectedLevel(level), m_dlmsLayer(dlmsLayer)
{
    registerSecurityTemplate();
}

// The flag is shared with the task that onInitDialog() may post. That task can run after the
// dialog is gone and must then find false here.
CMIFCommunicationSecurity::~CMIFCommunicationSecurity()
{
    *m_alive = false;
}

CString CMIFCommunicationSecurity::levelKey(int level)
{
    CString key;
    // Keys count from 0, levels from 1: level 1 is stored under "VAA0", level 16 under "VAA15".
    key.Format("%s\\VAA%d", kSection, level - 1);
    return key;
}

int CMIFCommunicationSecurity::doModalChecked()
{
    // An error already noted cancels without opening a window; the caller finds it through
    // hasError().
    if (hasError())
        return ui::IDCANCEL;
    return doModal();
}

std::uint16_t CMIFCommunicationSecurity::getSelectedLevelBit() const
{
    // Level 3 gives 0x0004 and level 16 gives 0x8000; a number outside 1 to 16 gives 0, which is
    // no level.
    if (m_selectedLevel < 1 || m_selectedLevel > 16)
        return 0;
    return static_cast<std::uint16_t>(1u << (m_selectedLevel - 1));
}

bool CMIFCommunicationSecurity::isLevelOffered(int levelIndex) const
{
    // Takes the bit index, not the level number: a mask of 0x0005 offers indexes 0 and 2, that is
    // levels 1 and 3. The range test comes first because callers may pass -1, which must not reach
    // the shift.
    return levelIndex >= 0 && levelIndex < 16 && (m_levelMask >> levelIndex) & 1u;
}

// The box lists only offered levels, so its position is turned back into a level by counting
// offered bits. With mask 0x0015, position 1 is the second offered bit, bit 2, hence level 3. This
// needs the items in ascending bit order, so the box must not sort. Gives 0 without a selection or
// once the window is gone.
int CMIFCommunicationSecurity::getSelectedLevelNumber() const
{
    const int selection = m_levelCombo.hasWindow() ? m_levelCombo.getCurSel() : -1;
    if (selection < 0)
        return 0;
    int count = 0;
    for (int bit = 0; bit < m_levelCount; ++bit) {
        if (isLevelOffered(bit) && ++count == selection + 1)
            return bit + 1;
    }
    return 0;
}

bool CMIFCommunicationSecurity::onInitDialog()
{
    subclassItem(kLevelId, m_levelCombo);
    subclassItem(kAlgorithmId, m_algorithmCombo);
    subclassItem(kFormId, m_formCombo);
    subclassItem(kPasswordId, m_passwordEdit);
    // Any character, and any number of them: the form judges what is typed
    // or pasted, in words; a secret cut to a length would pass for another.
    m_passwordEdit.setInputMode(0);
    m_passwordEdit.setLimitText(0);
    // Added in array order, because the box positions are used directly as algorithm and form
    // numbers.
    for (const char* algorithm : kAlgorithms)
        m_algorithmCombo.addString(algorithm);
    for (const char* form : kForms)
        m_formCombo.addString(form);
    fillAccessLevels();
    // Set when no level could be listed. The error stays in the dialog, so that
    // SecurityCOMDialog::run() can report it after the cancel.
    if (hasError()) {
        // Cancelled from the dialog's own loop.
        ui::GuiThread::post([alive = m_alive, this] {
            // The captured flag is tested before anything of the dialog is touched, as the object
            // may already be destroyed when the task runs.
            if (*alive && hasWindow())
                endDialog(ui::IDCANCEL);
        });
        return false;
    }
    showMembers();
    WindowTitle::setTitle(this, CString(), CString());
    return true;
}

void CMIFCommunicationSecurity::fillAccessLevels()
{
    CAppRegistry registry;
    int defaultLevel = static_cast<int>(registry.readNumber(m_section, keys::vaa::kDefaultVAA, 1));
    m_useAsDefault = registry.readNumber(m_section, "UseAsDefault", 0) == 1 ? 1 : 0;
    m_savePassword = registry.readNumber(m_section, "SavePassword", 0) == 1 ? 1 : 0;
    // A stored default outside the list falls back to level 1, which the mask may still not offer;
    // that is dealt with below.
    if (defaultLevel <= 0 || defaultLevel > m_levelCount)
        defaultLevel = 1;
    const CString prefix = dialogText(kItemPrefixText);
    CString defaultItem;
    m_levelCombo.resetContent();
    for (int k = 0; k < m_levelCount; ++k) {
        if (!isLevelOffered(k))
            continue;
        const CString description = registry.readString(levelKey(k + 1), "Description", CString());
        CString item;
        // The text shows the index from 0 as a hex digit, matching the registry key: level 11 has
        // index 10 and appears as "A".
        item.Format("%s %1X  %s", prefix.GetString(), k, description.GetString());
        m_levelCombo.addString(ui::toUtf8(item));
        if (k + 1 == defaultLevel)
            defaultItem = item;
    }
    int levelToLoad = 0;
    // The default is found by its text, as its position depends on how many levels before it are
    // offered. If the mask leaves it out, the first item is taken and its level worked out: mask
    // 0x0006 with default 1 selects level 2.
    if (isLevelOffered(defaultLevel - 1)) {
        const int found = defaultItem.IsEmpty() ? -1 : m_levelCombo.findStringExact(-1, ui::toUtf8(defaultItem));
        m_levelCombo.setCurSel(found < 0 ? 0 : found);
        levelToLoad = defaultLevel;
    } else {
        m_levelCombo.setCurSel(0);
        levelToLoad = getSelectedLevelNumber();
    }
    // With an empty list levelToLoad is 0, so the call below loads nothing.
    if (m_levelCombo.getCount() == 0)
        addError(kErrorNoLevel);
    loadLevelSettings(levelToLoad);
    // Replaces the level given to the constructor by the one now selected in the box.
    m_selectedLevel = static_cast<std::uint16_t>(getSelectedLevelNumber());
}

void CMIFCommunicationSecurity::loadLevelSettings(int level)
{
    if (level < 1 || level > 16)
        return;
    CAppRegistry registry;
    const CString key = levelKey(level);
    m_clientAddress = static_cast<std::uint16_t>(registry.readNumber(key, keys::vaa::element::kAddress, 16));
    // Returned when the registry has no password for the level, which keeps that case apart from a
    // stored empty value.
    const CString none = "\x01";
    const CString stored = registry.readString(key, keys::vaa::element::kPassword, none);
    CString plain;
    // A stored secret that cannot be opened is treated like a missing one: the level starts with
    // its delivery password.
    if (stored == none || !platform::openStoredSecret(stored, plain))
        plain = deliveryPassword(level);
    m_password = plain;
    m_algorithm = static_cast<int>(registry.readNumber(key, keys::vaa::element::kPasswordType, 0));
    // The value is used as a box position, so anything outside 0 to 2 becomes 0, no password.
    if (m_algorithm < 0 || m_algorithm > 2)
        m_algorithm = 0;
    m_form = static_cast<int>(secretEntry::formOf(registry.readNumber(key, keys::vaa::element::kPasswordForm, 0)));
}

void CMIFCommunicationSecurity::showMembers()
{
    m_algorithmCombo.setCurSel(m_algorithm);
    m_formCombo.setCurSel(m_form);
    // The combo boxes are set first because shownForm() reads them. Recording the form before
    // updatePasswordEnabling() lets applyFormRule() see no change, so it does not convert the
    // previous level's text, which is replaced just below.
    m_boxForm = shownForm();
    checkButton(kUseAsDefaultId, m_useAsDefault ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    checkButton(kSavePasswordId, m_savePassword ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    updatePasswordEnabling();
    m_passwordEdit.setText(ui::toUtf8(m_password));
    if (m_note)
        m_note->hideFor(kPasswordId);
}

void CMIFCommunicationSecurity::updatePasswordEnabling()
{
    // No password can be typed for the first algorithm or without a selection, and only a static
    // password offers a choice of form.
    m_passwordEdit.enable(m_algorithmCombo.getCurSel() > 0);
    m_formCombo.enable(m_algorithmCombo.getCurSel() == kStaticPassword);
    // Changing the algorithm can change the form in force even though the form box was not
    // touched.
    applyFormRule();
}

int CMIFCommunicationSecurity::shownForm() const
{
    // Other algorithms take the maker's digits whatever the disabled form box shows. Its selection
    // is kept and counts again when the user returns to the static password.
    if (m_algorithmCombo.getCurSel() != kStaticPassword)
        return static_cast<int>(secretEntry::Form::MakerDigits);
    return static_cast<int>(secretEntry::formOf(m_formCombo.getCurSel()));
}

void CMIFCommunicationSecurity::applyFormRule()
{
    // m_boxForm is the form in which the text now in the field was written, so comparing it with
    // the form in force tells whether the text needs converting.
    const int form = shownForm();
    if (form != m_boxForm) {
        // The same secret in the form chosen, where it has one.
        const CString typed = ui::toCp1252(m_passwordEdit.getText());
        // Without a counterpart in the new form the text stays as typed, and refusal() judges it
        // by the new form from then on.
        if (const auto retyped =
                secretEntry::retype(typed, secretEntry::formOf(m_boxForm), secretEntry::formOf(form)))
            m_passwordEdit.setText(ui::toUtf8(*retyped));
        m_boxForm = form;
        if (m_note)
            m_note->hideFor(kPasswordId);
    }
}

// Gives the reason why the typed password cannot be used, or an empty string if it can. Without a
// password algorithm nothing is judged. The needed flag decides whether an empty field is refused.
CString CMIFCommunicationSecurity::refusal(bool needed) const
{
    const int algorithm = m_algorithmCombo.getCurSel();
    if (algorithm != kStaticPassword && algorithm != kCalculatedPassword)
        return CString();
    const int digits = algorithm == kStaticPassword ? secretEntry::kStaticDigits : secretEntry::kCodedDigits;
    return secretEntry::refusal(m_passwordEdit.getText(), secretEntry::formOf(shownForm()), digits,
                                algorithm == kStaticPassword, needed);
}

void CMIFCommunicationSecurity::notePassword(const CString& why)
{
    // Created at the first complaint, which is why other methods test m_note before using it.
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(m_passwordEdit, ui::toUtf8(why));
}

void CMIFCommunicationSecurity::onLevelChanged()
{
    // Loading replaces the members and showMembers() the text, so a password typed for the
    // previous level but not confirmed is lost.
    const int level = getSelectedLevelNumber();
    if (level != 0) {
        m_selectedLevel = static_cast<std::uint16_t>(level);
        loadLevelSettings(level);
    }
    showMembers();
}

bool CMIFCommunicationSecurity::onNotify(const ui::Notification& n)
{
    if (n.id == kLevelId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_SELENDOK)) {
        // Only a real change reloads, since reloading overwrites what was typed; the other code is
        // just marked as handled.
        if (n.code == ui::CBN_SELCHANGE)
            onLevelChanged();
        return true;
    }
    if (n.id == kAlgorithmId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_SELENDOK)) {
        m_algorithm = m_algorithmCombo.getCurSel();
        // Runs for both codes; the second time applyFormRule() finds the form unchanged and leaves
        // the text alone.
        updatePasswordEnabling();
        return true;
    }
    if (n.id == kFormId && (n.code == ui::CBN_SELCHANGE || n.code == ui::CBN_SELENDOK)) {
        m_form = m_formCombo.getCurSel();
        applyFormRule();
        return true;
    }
    if (n.id == kPasswordId && n.code == ui::EN_CHANGE && m_note) {
        m_note->hideFor(kPasswordId);
        return false;
    }
    // Told as the user leaves the box; an empty one only at OK.
    if (n.id == kPasswordId && n.code == ui::EN_KILLFOCUS) {
        if (const CString why = refusal(false); !why.IsEmpty())
            notePassword(why);
        return false;
    }
    if (n.id == kSavePasswordId && n.code == ui::BN_CLICKED) {
        m_savePassword = isButtonChecked(kSavePasswordId) == ui::BST_CHECKED ? 1 : 0;
        return true;
    }
    if (n.id == kUseAsDefaultId && n.code == ui::BN_CLICKED) {
        m_useAsDefault = isButtonChecked(kUseAsDefaultId) == ui::BST_CHECKED ? 1 : 0;
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void CMIFCommunicationSecurity::onOK()
{
    const std::string typed = m_passwordEdit.getText();
    const int algorithm = m_algorithmCombo.getCurSel();
    const auto form = secretEntry::formOf(shownForm());
    // A kind with a password needs one; nothing is handed on or kept.
    if (const CString why = refusal(true); !why.IsEmpty()) {
        m_passwordEdit.setFocus();
        notePassword(why);
        return;
    }
    // Where the field text gives no value the password becomes empty; without a password algorithm
    // the check above has let any text through.
    m_password = secretEntry::fromField(typed).value_or(CString());
    m_algorithm = algorithm < 0 ? 0 : algorithm;
    // Takes the form in force, not the box selection, so a calculated password is saved as maker's
    // digits.
    m_form = static_cast<int>(form);
    if (const int level = getSelectedLevelNumber())
        m_selectedLevel = static_cast<std::uint16_t>(level);
    // The meter gets the octets of a static password.
    const CString secret = algorithm == kStaticPassword ? secretEntry::octets(m_password, form) : m_password;

    // Without a DLMS layer the choice goes to the registry only.
    if (m_dlmsLayer) {
        DLMSMgmt& dlms = m_dlmsLayer->getDLMSMgmt();
        dlms.setPassword(secret);
        // The level meant here is the algorithm number, 0 to 2, not the access level from the
        // first box.
        dlms.setLevel(static_cast<BYTE>(m_algorithm));
        dlms.setReloadOptionsBeforeOpening(false);
        // The cast gives null when the layer below is not HDLC; the client address of the chosen
        // level is then not passed on.
        if (auto* hdlc = dynamic_cast<HDLC_Interface*>(m_dlmsLayer->getInterface(keys::hdlc::kCategory))) {
            hdlc->getHDLCMgmt().setSrcUpperMACAddress(m_clientAddress);
            hdlc->getHDLCMgmt().setReloadOptionsBeforeOpening(false);
        }
    }
    // Has to come before endDialog(), because it asks the level box for the selection, and that
    // gives 0 once the window is gone.
    savePasswordSettings(m_password, secret, m_algorithm);

    CAppRegistry registry;
    registry.writeNumber(m_section, "UseAsDefault", static_cast<DWORD>(m_useAsDefault));
    // The tick itself is stored either way; without it the default level and client address saved
    // earlier stay in force. The level is written counting from 1, as fillAccessLevels() reads it.
    if (m_useAsDefault == 1 && isLevelOffered(m_selectedLevel - 1)) {
        registry.writeNumber(m_section, keys::vaa::kDefaultVAA, m_selectedLevel);
        registry.writeNumber(keys::hdlc::kClientSection, keys::hdlc::kSrcUpperMACAddress, m_clientAddress);
    }
    endDialog(ui::IDOK);
}

void CMIFCommunicationSecurity::savePasswordSettings(const CString& password, const CString& secret, int algorithm)
{
    CAppRegistry registry;
    registry.writeNumber(m_section, "SavePassword", static_cast<DWORD>(m_savePassword));
    // Without the tick only the flag is written, and the values stored for the level are left as
    // they are.
    if (m_savePassword != 1)
        return;
    const int level = getSelectedLevelNumber();
    if (level == 0)
        return;
    const CString key = levelKey(level);
    // The level keeps the password as typed, together with its form, so that the dialog can show
    // it again. The DLMS section gets the secret as sent: for a static password typed in hex, the
    // octets rather than the digits.
    writeSecret(registry, key, keys::vaa::element::kPassword, password);
    writeSecret(registry, keys::dlms::kSection, keys::dlms::kACSEPW, secret);
    registry.writeNumber(key, keys::vaa::element::kPasswordType, static_cast<DWORD>(algorithm));
    registry.writeNumber(key, keys::vaa::element::kPasswordForm, static_cast<DWORD>(m_form));
    registry.writeNumber(keys::dlms::kSection, keys::dlms::kLevel, static_cast<DWORD>(algorithm));
}

// SecurityCOMDialog

SecurityCOMDialog::SecurityCOMDialog() : ErrorHandlerInterface(CMIFCommunicationSecurity::kCategory) {}

// On success level comes back as a mask bit, not as a number: choosing level 3 gives 4. On cancel
// or error it is left unchanged.
bool SecurityCOMDialog::run(std::uint32_t levelMask, DLMS_Interface* dlmsLayer, std::uint16_t& level)
{
    SaveCursor wait;
    bool result = false;
    // Only the low 16 bits name levels, so a mask of 0x10000 offers none and is reported without
    // opening the dialog.
    if ((levelMask & 0xFFFFu) == 0) {
        addError(CMIFCommunicationSecurity::kErrorNoLevel);
    } else {
        CMIFCommunicationSecurity dialog(static_cast<std::uint16_t>(levelMask), dlmsLayer, level, nullptr);
        m_lastResult = dialog.doModalChecked();
        if (m_lastResult == ui::IDOK) {
            // Reads the member set by onOK(), as the box is no longer there to ask.
            level = dialog.getSelectedLevelBit();
            // A plain cancel shows no message; only an error noted by the dialog itself is
            // reported.
            result = true;
        } else if (dialog.hasError()) {
            MessageBoxA::showErrorHandlerReport(&dialog, MessageBoxA::ButtonsOk, 0, CString(), false);
            dialog.resetError();
        }
    }
    if (hasError()) {
        MessageBoxA::showErrorHandlerReport(this, MessageBoxA::ButtonsOk, 0, CString(), false);
        resetError();
    }
    return result;
}

// SecurityCOMVisitor

SecurityCOMVisitor::SecurityCOMVisitor(std::uint16_t levelMask, DLMS_Interface* dlmsLayer,
                                       std::uint16_t initialLevel)
    : m_levelMask(levelMask), m_selectedLevelBit(initialLevel), m_dlmsLayer(dlmsLayer)
{
}

int SecurityCOMVisitor::runDialog()
{
    auto dialog = std::make_unique<SecurityCOMDialog>();
    // The return value below is 0 in every case; whether the user confirmed is kept in m_result,
    // and the chosen bit in m_selectedLevelBit.
    m_result = dialog->run(m_levelMask, m_dlmsLayer, m_selectedLevelBit) ? 1 : 0;
    return 0;
}
