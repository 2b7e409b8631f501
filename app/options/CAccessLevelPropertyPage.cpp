#include "app/options/CAccessLevelPropertyPage.h"

#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/DefaultSecrets.h"
#include "base/NumberEntry.h"
#include "base/SecretEntry.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "platform/DataProtection.h"
#include "ui/Text.h"
#include "views/controls/RegistryControls.h"

namespace {

using P = CAccessLevelPropertyPage;

constexpr const char* kPages = "PropertyPages";
constexpr int kUserEntry = 16;

// Entries with a fixed kind; kind -1: chosen by the combo. form: the combo
// of how a static password is typed, on the levels that may have one.
struct Level {
    int suffix;
    const char* label;
    int address;
    int edit;
    int kind;
    int combo;
    const char* remark;
    int form;
};

constexpr Level kLevels[] = {
    {0, "[0] Public Access", 16, 0, 0, 0, "", 0},
    {1, "[1] Data Collection", 32, P::ID_LEVEL1, 1, 0, "(static)", P::ID_LEVEL1_FORM},
    {2, "[2] Utility Field Service", 48, P::ID_LEVEL2, -1, P::ID_LEVEL2_KIND, "", 0},
    {3, "[3] Utility Service", 64, 0, 0, 0, "Service Menu required", 0},
    {4, "[4] Extended Utility Service", 80, 0, 0, 0, "Hardware Switch required", 0},
    {5, "[5] Extended Consumer", 17, P::ID_LEVEL5, 1, 0, "(static)", P::ID_LEVEL5_FORM},
    {6, "[6] Remote Data Collection", 18, P::ID_LEVEL6, 1, 0, "(static)", P::ID_LEVEL6_FORM},
    {7, "[7] Remote Service", 19, P::ID_LEVEL7, -1, P::ID_LEVEL7_KIND, "", P::ID_LEVEL7_FORM},
    {10, "[A] Utility Defined", 22, P::ID_LEVEL10, -1, P::ID_LEVEL10_KIND, "", P::ID_LEVEL10_FORM},
    {12, "[C] Read Administrator", 96, P::ID_LEVEL12, 2, 0, "(coded) - Hardware Switch required", 0},
    {13, "[D] Utility Administrator", 97, P::ID_LEVEL13, 2, 0, "(coded) - Hardware Switch required", 0},
    {14, "[E] Distributor Service", 100, P::ID_LEVEL14, 2, 0, "(coded) - Hardware Switch required", 0},
};

// The user level's row, as the table would hold it.
constexpr Level kUserLevel = {kUserEntry, "[X] User Defined", 0, P::ID_USER, -1, P::ID_USER_KIND, "", P::ID_USER_FORM};

// The row of a password field; null for another control.
const Level* levelOfEdit(int editId)
{
    for (const Level& level : kLevels)
        if (level.edit && level.edit == editId)
            return &level;
    return editId == P::ID_USER ? &kUserLevel : nullptr;
}

const Level* levelOfForm(int formId)
{
    for (const Level& level : kLevels)
        if (level.form && level.form == formId)
            return &level;
    return formId == P::ID_USER_FORM ? &kUserLevel : nullptr;
}

CString sectionOf(int suffix)
{
    CString section;
    section.Format("VAAAccess\\VAA%d", suffix);
    return section;
}

const std::vector<std::string> kKinds = {"No Password", "Static Password", "Coded Password"};
// By secretEntry::Form.
const std::vector<std::string> kForms = {"Maker's digits", "Text", "Hex"};

std::vector<ui::DialogItem> items()
{
    using namespace pageStyle;
    using ui::ItemKind;
    std::vector<ui::DialogItem> list = {
        {ItemKind::Static, ui::IDC_STATIC, "Access Level", 14, 6, 110, 8, kChild},
        {ItemKind::Static, ui::IDC_STATIC, "UID", 128, 6, 24, 8, kChild},
        {ItemKind::Static, ui::IDC_STATIC, "Password", 156, 6, 58, 8, kChild},
        {ItemKind::Static, ui::IDC_STATIC, "Comment", 218, 6, 78, 8, kChild},
        {ItemKind::Static, ui::IDC_STATIC, "Typed as", 300, 6, 66, 8, kChild},
    };
    int y = 18;
    for (const Level& level : kLevels) {
        list.push_back({ItemKind::Static, ui::IDC_STATIC, level.label, 14, y + 2, 110, 8, kChild});
        list.push_back({ItemKind::Static, ui::IDC_STATIC, std::to_string(level.address), 128, y + 2, 24, 8, kChild});
        if (level.edit)
            list.push_back({ItemKind::Edit, level.edit, "", 156, y, 58, 12, kEdit | ui::ES_PASSWORD});
        // A level with a form has its kind or remark beside it, narrower.
        const int width = level.form ? 78 : 138;
        if (level.combo)
            list.push_back({ItemKind::ComboBox, level.combo, "", 218, y, width, 60, kDropList});
        else
            list.push_back({ItemKind::Static, ui::IDC_STATIC, level.remark, 218, y + 2, width + 2, 8, kChild});
        if (level.form)
            list.push_back({ItemKind::ComboBox, level.form, "", 300, y, 68, 60, kDropList});
        y += 15;
    }
    list.push_back({ItemKind::Static, ui::IDC_STATIC, "[X] User Defined", 14, y + 2, 110, 8, kChild});
    list.push_back({ItemKind::Edit, P::ID_USER_ADDRESS, "", 128, y, 24, 12, kEdit});
    list.push_back({ItemKind::Edit, P::ID_USER, "", 156, y, 58, 12, kEdit | ui::ES_PASSWORD});
    list.push_back({ItemKind::ComboBox, P::ID_USER_KIND, "", 218, y, 78, 60, kDropList});
    list.push_back({ItemKind::ComboBox, P::ID_USER_FORM, "", 300, y, 68, 60, kDropList});
    y += 20;
    list.push_back({ItemKind::Button, ui::IDC_STATIC, "W5 / R5", 7, y, 350, 26, kGroupBox});
    list.push_back({ItemKind::Static, ui::IDC_STATIC, "W5 / R5 commands", 14, y + 12, 110, 8, kChild});
    list.push_back({ItemKind::Edit, P::ID_W5, "", 156, y + 10, 58, 12, kEdit | ui::ES_PASSWORD});
    list.push_back({ItemKind::Static, ui::IDC_STATIC, "(static)", 218, y + 12, 130, 8, kChild});
    y += 32;
    list.push_back({ItemKind::Button, P::ID_SAVE_PASSWORDS, "Save Passwords", 14, y, 120, 10, kCheck});
    return list;
}

constexpr int kSecretFields[] = {P::ID_LEVEL1,  P::ID_LEVEL2,  P::ID_LEVEL5,  P::ID_LEVEL6,
                                 P::ID_LEVEL7,  P::ID_LEVEL10, P::ID_LEVEL12, P::ID_LEVEL13,
                                 P::ID_LEVEL14, P::ID_USER,    P::ID_W5};

int lengthOfKind(int kind)
{
    return kind == 1 ? 8 : kind == 2 ? 7 : kind == 3 ? 32 : 0;
}

} // namespace

CAccessLevelPropertyPage::CAccessLevelPropertyPage(CQorOptions* sheet, int)
    : PersistentPropertyPage(kTemplateId, "AccessLevels", sheet, CommunicationGroup)
{
    registerPageTemplate(kTemplateId, 374, 273, "Access Levels", items());
    for (const Level& level : kLevels) {
        if (!level.edit)
            continue;
        const CString section = sectionOf(level.suffix);
        // The proposed passwords are settings of the machine, not code.
        const CString proposed = level.suffix == 1   ? defaultSecrets::meterPassword()
                                 : level.suffix == 2 ? defaultSecrets::accessPassword()
                                                     : CString();
        // Every password field takes any character, typed or pasted: its
        // kind and form judge it in words. A typed character dropped unseen
        // behind the mask would leave another secret.
        ownEdit(level.edit, section, "Password", false, proposed).setSecret(true);
        if (level.form)
            ownCombo(level.form, section, keys::vaa::element::kPasswordForm, 0, false, kForms);
        if (level.combo == ID_LEVEL2_KIND)
            ownCombo(level.combo, section, "PasswordType", 0, false, {"Coded Password", "keyed"});
        else if (level.combo)
            ownCombo(level.combo, section, "PasswordType", 0, false, kKinds);
    }
    ownEdit(ID_USER, "VAAAccess\\VAAUser", "Password", false, "", 0).setSecret(true);
    ownCombo(ID_USER_FORM, "VAAAccess\\VAAUser", keys::vaa::element::kPasswordForm, 0, false, kForms);
    ownEdit(ID_USER_ADDRESS, "VAAAccess\\VAAUser", "Address", true, "16", 20);
    limitNumber(ID_USER_ADDRESS, numberRange::kClientAddress);
    ownCombo(ID_USER_KIND, "VAAAccess\\VAAUser", "PasswordType", 0, false, kKinds);
    ownEdit(ID_W5, "VAAAccess\\W5", "Password", false, "").setSecret(true);
    ownCheck(ID_SAVE_PASSWORDS, kPages, "SavePasswords", 1);
    const bool readThrough = sheet && sheet->persistsPages();
    setReadThroughAll(readThrough);
    boundAt(ID_SAVE_PASSWORDS)->setReadWithoutWindow(true);
}

bool CAccessLevelPropertyPage::savePasswords() const
{
    return boundAt(ID_SAVE_PASSWORDS)->getControlNumber() == 1;
}

bool CAccessLevelPropertyPage::savesControl(int id) const
{
    for (int secret : kSecretFields)
        if (id == secret)
            return savePasswords() && id != ID_LEVEL2; // level 2 writes its kept texts itself
    return true;
}

void CAccessLevelPropertyPage::applyKindRule(int comboId, int editId)
{
    const int kind = boundAt(comboId)->getControlNumber();
    enableUnlessReadOnly(editId, kind > 0);
    applyFormRule(editId);
}

int CAccessLevelPropertyPage::kindOf(int editId) const
{
    const Level* level = levelOfEdit(editId);
    if (!level)
        return 0;
    return level->combo && level->combo != ID_LEVEL2_KIND ? boundAt(level->combo)->getControlNumber() : level->kind;
}

int CAccessLevelPropertyPage::formOf(int editId) const
{
    const Level* level = levelOfEdit(editId);
    if (!level || !level->form || kindOf(editId) != 1)
        return static_cast<int>(secretEntry::Form::MakerDigits);
    return static_cast<int>(secretEntry::formOf(boundAt(level->form)->getControlNumber()));
}

void CAccessLevelPropertyPage::applyFormRule(int editId)
{
    const Level* level = levelOfEdit(editId);
    if (!level || !level->form)
        return;
    const int kind = kindOf(editId);
    const int form = formOf(editId);
    enableUnlessReadOnly(level->form, kind == 1);
    if (!hasWindow())
        return;
    auto* edit = getItemAs<ui::Edit>(editId);
    const auto shown = m_shownForms.find(editId);
    if (shown != m_shownForms.end() && shown->second != form) {
        // The same secret in the form chosen, where it has one.
        const CString typed = ui::toCp1252(edit->getText());
        if (const auto retyped = secretEntry::retype(typed, secretEntry::formOf(shown->second),
                                                     secretEntry::formOf(form)))
            edit->setText(ui::toUtf8(*retyped));
        clearNote(editId);
    }
    m_shownForms[editId] = form;
}

std::string CAccessLevelPropertyPage::fieldText(int editId) const
{
    if (hasWindow())
        if (const ui::Window* field = getItem(editId))
            return field->getText();
    return ui::toUtf8(boundAt(editId)->getControlText());
}

int CAccessLevelPropertyPage::longestSecret(int editId) const
{
    if (editId == ID_W5)
        return secretEntry::kStaticDigits;
    const Level* level = levelOfEdit(editId);
    if (!level)
        return -1;
    if (level->combo == ID_LEVEL2_KIND)
        return lengthOfKind(boundAt(ID_LEVEL2_KIND)->getControlNumber() == 1 ? 3 : 2);
    const int kind = kindOf(editId);
    if (kind == 0)
        return -1;
    const int digits = kind == 2 ? secretEntry::kCodedDigits : secretEntry::kStaticDigits;
    return secretEntry::fieldLength(secretEntry::formOf(formOf(editId)), digits);
}

CString CAccessLevelPropertyPage::refusal(int editId) const
{
    if (CString why = formRefusal(editId); !why.IsEmpty())
        return why;
    const std::string utf8 = fieldText(editId);
    // W5 and the coded levels have no form: the maker's digits alone.
    const Level* level = levelOfEdit(editId);
    if (editId == ID_W5 || (level && !level->form))
        return secretEntry::digitsRefusal(utf8, longestSecret(editId));
    const CString typed = ui::toCp1252(utf8);
    return numberEntry::maskedTyped(numberEntry::textRefusal(utf8, longestSecret(editId)), typed);
}

CString CAccessLevelPropertyPage::formRefusal(int editId) const
{
    const Level* level = levelOfEdit(editId);
    if (!level || !level->form)
        return CString();
    const int kind = kindOf(editId);
    const auto form = secretEntry::formOf(formOf(editId));
    // The user level's digits stay unjudged; its text and octets are the
    // meter's.
    if (kind == 0 || (editId == ID_USER && form == secretEntry::Form::MakerDigits))
        return CString();
    const int digits = kind == 2 ? secretEntry::kCodedDigits : secretEntry::kStaticDigits;
    return secretEntry::refusal(fieldText(editId), form, digits, kind == 1);
}

bool CAccessLevelPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    // No field cuts a secret typed or pasted: one longer than its field
    // takes is refused beside it, and a cut one would pass for another.
    for (int id : kSecretFields)
        getItemAs<ui::Edit>(id)->setLimitText(0);
    if (ConnectionSettings* settings = session()) {
        showSession(*settings);
    } else {
        m_codedPassword = boundAt(ID_LEVEL2)->getControlText();
        CString key;
        platform::openStoredSecret(CAppRegistry().readString(sectionOf(2), "TEAKey", CString()), key);
        m_key = key;
        boundAt(ID_LEVEL2_KIND)->setControlNumber(0);
        boundAt(ID_LEVEL2)->setControlText(m_codedPassword);
    }
    enableItem(ID_LEVEL2_KIND, false);
    m_shownForms.clear();
    for (const Level& level : kLevels)
        if (level.form && level.combo == 0)
            applyFormRule(level.edit);
    applyKindRule(ID_LEVEL7_KIND, ID_LEVEL7);
    applyKindRule(ID_LEVEL10_KIND, ID_LEVEL10);
    applyKindRule(ID_USER_KIND, ID_USER);
    return true;
}

void CAccessLevelPropertyPage::showSession(ConnectionSettings& settings)
{
    VAAAccessMgmt* access = settings.getVAAAccessMgmt();
    for (const Level& level : kLevels)
        if (level.edit && level.suffix != 2)
            boundAt(level.edit)->setControlText(access->getEntryPassword(level.suffix));
    for (const Level& level : kLevels)
        if (level.form)
            boundAt(level.form)->setControlNumber(access->getEntryPasswordForm(level.suffix));
    boundAt(ID_USER_FORM)->setControlNumber(access->getEntryPasswordForm(kUserEntry));
    boundAt(ID_LEVEL7_KIND)->setControlNumber(access->getEntryPasswordType(7));
    boundAt(ID_LEVEL10_KIND)->setControlNumber(access->getEntryPasswordType(10));
    boundAt(ID_USER)->setControlText(access->getEntryPassword(kUserEntry));
    boundAt(ID_USER_KIND)->setControlNumber(access->getEntryPasswordType(kUserEntry));
    boundAt(ID_USER_ADDRESS)->setControlNumber(access->getEntryAddress(kUserEntry));
    boundAt(ID_SAVE_PASSWORDS)->setControlNumber(access->getSavePasswords() ? 1 : 0);
    boundAt(ID_W5)->setControlText(access->getW5Password());
    m_codedPassword = access->getEntryPassword(2);
    m_key = access->getEntryTEAKey(2);
    // Level 2 always uses its coded password in this program.
    boundAt(ID_LEVEL2_KIND)->setControlNumber(0);
    boundAt(ID_LEVEL2)->setControlText(m_codedPassword);
}

bool CAccessLevelPropertyPage::validate()
{
    // Never shown, the page checks what it would show.
    if (ConnectionSettings* settings = session(); settings && !hasWindow())
        showSession(*settings);
    return PersistentPropertyPage::validate() && checkValues();
}

bool CAccessLevelPropertyPage::checkValues()
{
    if (hasWindow())
        m_codedPassword = boundAt(ID_LEVEL2)->getControlText();
    for (const Level& level : kLevels) {
        if (!level.edit)
            continue;
        if (const CString why = refusal(level.edit); !why.IsEmpty())
            return refuseField(level.edit, why);
        if (level.form)
            continue;
        const CString password = boundAt(level.edit)->getControlText();
        if (password.IsEmpty())
            continue;
        int kind = level.kind;
        if (level.combo == ID_LEVEL2_KIND)
            kind = boundAt(ID_LEVEL2_KIND)->getControlNumber() == 1 ? 3 : 2;
        const int length = lengthOfKind(kind);
        if (length && password.GetLength() != length)
            return refuseField(level.edit, kWrongLengthText);
    }
    for (int id : {ID_USER, ID_W5})
        if (const CString why = refusal(id); !why.IsEmpty())
            return refuseField(id, why);
    CString user = boundAt(ID_USER)->getControlText();
    user.MakeUpper();
    const CString blocked = defaultSecrets::blockedUserCode();
    if (!blocked.IsEmpty() && boundAt(ID_USER_ADDRESS)->getControlNumber() == kBlockedUserAddress &&
        boundAt(ID_USER_KIND)->getControlNumber() == 2 && user == blocked)
        return refuseField(ID_USER, kRefusedUserText);
    return true;
}

bool CAccessLevelPropertyPage::onKillActive()
{
    return checkValues();
}

void CAccessLevelPropertyPage::writePasswordLine(CString& out, const char* name, const CString& password) const
{
    if (!savePasswords() && !m_forSession)
        return;
    CString sealed;
    if (!password.IsEmpty() && !platform::sealSecret(password, sealed))
        return; // never in clear
    writeValueLine(out, name, false, sealed);
}

void CAccessLevelPropertyPage::exportEntry(CString& out, const CString& section, const CString& password, int address,
                                           int kind, int form) const
{
    writeSectionLine(out, section, true);
    writeValueLine(out, "Address", true, numberText(address));
    writeValueLine(out, "PasswordType", true, numberText(kind));
    if (kind == 3) {
        if (!password.IsEmpty())
            writePasswordLine(out, "TEAKey", password);
    } else if ((kind != 1 && kind != 2) || !password.IsEmpty()) {
        writePasswordLine(out, "Password", password);
    }
    // With the passwords, after them (a password alone reads as the maker's
    // digits); always, so that a form chosen back to those digits is told.
    if (form >= 0 && (savePasswords() || m_forSession))
        writeValueLine(out, keys::vaa::element::kPasswordForm, true, numberText(form));
}

void CAccessLevelPropertyPage::exportRegistryText(CString& out)
{
    if (hasWindow())
        m_codedPassword = boundAt(ID_LEVEL2)->getControlText();
    for (const Level& level : kLevels) {
        const CString section = sectionOf(level.suffix);
        if (level.suffix == 2) {
            writeSectionLine(out, section, true);
            writeValueLine(out, "Address", true, numberText(level.address));
            writeValueLine(out, "PasswordType", true, boundAt(ID_LEVEL2_KIND)->getControlNumber() == 1 ? "3" : "2");
            writePasswordLine(out, "Password", m_codedPassword);
            writePasswordLine(out, "TEAKey", m_key);
            continue;
        }
        const CString password = level.edit ? boundAt(level.edit)->getControlText() : CString();
        const int kind = level.combo ? boundAt(level.combo)->getControlNumber() : level.kind;
        exportEntry(out, section, password, level.address, kind, level.form ? formOf(level.edit) : -1);
    }
    exportEntry(out, "VAAAccess\\VAAUser", boundAt(ID_USER)->getControlText(),
                boundAt(ID_USER_ADDRESS)->getControlNumber(), boundAt(ID_USER_KIND)->getControlNumber(),
                formOf(ID_USER));
    writeSectionLine(out, "VAAAccess\\W5", true);
    writePasswordLine(out, "Password", boundAt(ID_W5)->getControlText());
}

void CAccessLevelPropertyPage::exportSessionText(CString& out)
{
    m_forSession = true;
    exportRegistryText(out);
    m_forSession = false;
}

void CAccessLevelPropertyPage::onOK()
{
    if (ConnectionSettings* settings = session()) {
        if (!hasWindow())
            return;
        settings->getVAAAccessMgmt()->setSavePasswords(savePasswords());
        applyToSession();
        // A password handed on reads as the maker's digits until its form
        // follows, which is handed on only where it changed: every form
        // shown, again.
        VAAAccessMgmt* access = settings->getVAAAccessMgmt();
        auto handOn = [&](const Level& row) {
            if (row.form)
                access->setOption(sectionOf(row.suffix) + "." + keys::vaa::element::kPasswordForm,
                                  numberText(formOf(row.edit)));
        };
        for (const Level& level : kLevels)
            handOn(level);
        handOn(kUserLevel);
        return;
    }
    PersistentPropertyPage::onOK();
    if (!persists() || !hasWindow())
        return;
    CAppRegistry store;
    bool written = true;
    for (const Level& level : kLevels) {
        const CString section = sectionOf(level.suffix);
        written = store.writeNumber(section, "Address", static_cast<DWORD>(level.address)) && written;
        if (!level.combo)
            written = store.writeNumber(section, "PasswordType", static_cast<DWORD>(level.kind)) && written;
    }
    m_codedPassword = boundAt(ID_LEVEL2)->getControlText();
    if (savePasswords()) {
        CString sealed;
        if (platform::sealSecret(m_codedPassword, sealed))
            written = store.writeString(sectionOf(2), "Password", sealed) && written;
        if (platform::sealSecret(m_key, sealed))
            written = store.writeString(sectionOf(2), "TEAKey", sealed) && written;
    }
    if (!written)
        noteSaveFailure();
}

bool CAccessLevelPropertyPage::onNotify(const ui::Notification& n)
{
    if (n.code == ui::CBN_SELCHANGE) {
        if (n.id == ID_LEVEL7_KIND) {
            applyKindRule(ID_LEVEL7_KIND, ID_LEVEL7);
            return true;
        }
        if (n.id == ID_LEVEL10_KIND) {
            applyKindRule(ID_LEVEL10_KIND, ID_LEVEL10);
            return true;
        }
        if (n.id == ID_USER_KIND) {
            applyKindRule(ID_USER_KIND, ID_USER);
            return true;
        }
        if (const Level* level = levelOfForm(n.id)) {
            applyFormRule(level->edit);
            return true;
        }
    }
    // A password that its field does not take is told beside it when the
    // user leaves it; the page is kept at OK.
    if (n.code == ui::EN_KILLFOCUS && (levelOfEdit(n.id) || n.id == ID_W5))
        if (const CString why = refusal(n.id); !why.IsEmpty())
            noteField(n.id, why);
    return PersistentPropertyPage::onNotify(n);
}
