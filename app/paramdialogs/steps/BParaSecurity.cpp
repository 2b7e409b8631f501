#include "app/paramdialogs/steps/BParaSecurity.h"

#include <mutex>
#include <string>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/PasswordField.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "base/ResourceMgmt.h"
#include "base/SecretEntry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr const char* kPqrReferences =
    "ULV02.Password.0!ULV02.ModifyPassword.0!ULV03.Password.0!ULV03.ModifyPassword.0"
    "!ULV06.Password.0!ULV06.ModifyPassword.0!ULV07.Password.0!ULV07.ModifyPassword.0"
    "!ULV08.Password.0!ULV08.ModifyPassword.0!ULV13.Password.0!ULV13.ModifyPassword.0"
    "!ULV14.Password.0!ULV14.ModifyPassword.0!ULV15.Password.0!ULV15.ModifyPassword.0"
    "!IEC01.PasswordW5.0!IEC01.Num.0.3!ULV07.PasswordAlgorithm.0!ULV07.ModifySecurityItems.0!FCD01.AMRPW.0"
    "!FCD01.Num.0.0";
constexpr const char* kOtherReferences =
    "ULV02.Password.0!ULV02.Num.0.0!ULV03.Password.0!ULV03.Num.0.0"
    "!ULV06.Password.0!ULV06.Num.0.0!ULV07.Password.0!ULV07.Num.0.0"
    "!ULV08.Password.0!ULV08.Num.0.0!ULV13.Password.0!ULV13.Num.0.0"
    "!ULV14.Password.0!ULV14.Num.0.0!ULV15.Password.0!ULV15.Num.0.0"
    "!IEC01.PasswordW5.0!IEC01.Num.0.3!ULV07.PasswordAlgorithm.0!ULV07.Num.0.1!FCD01.AMRPW.0!FCD01.Num.0.0";
constexpr const char* kDeviceReferences = "ULV02.Password.0!ULV03.Password.0!ULV06.Password.0!ULV07.Password.0"
                                          "!ULV08.Password.0!ULV13.Password.0!ULV14.Password.0!ULV15.Password.0"
                                          "!IEC01.PasswordW5.0!FCD01.AMRPW.0";
constexpr const char* kLevelAReferences = "ULV07.SetModeManufacturerSeal.0!ULV07.SwitchUnderApprovalSeal.0!"
                                          "ULV07.OpticalInterface.0!ULV07.ExternalInterface1.0!";
// Where each row's password and enable flag sit in the tree's list, and its
// password in the device's.
constexpr int kPasswordIndex[BParaSecurity::kRowCount] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 6, 20};
constexpr int kDevicePasswordIndex[BParaSecurity::kRowCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 3, 9};
constexpr int kAlgorithmIndex = 18;
constexpr int kLevelASwitchIndex = 19;
constexpr const char* kHint = "\n 7 or 8 characters in the range of '0' to '9' and 'A' to 'F' have to be entered.";

void registerTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BParaSecurity;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style box = v | ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 310;
        t.cy = 290;
        t.caption = "Security System";
        t.items.push_back(
            {ui::ItemKind::Button, 15992, "Security System Data Selection", 7, 7, 296, 250, v | ui::BS_GROUPBOX});
        t.items.push_back({ui::ItemKind::Button, D::kAccessRightsId, "Access rights", 15, 20, 280, 10, box});
        t.items.push_back(
            {ui::ItemKind::Button, D::kLevelAId, "Security Attributes Level A", 15, 34, 130, 10, box});
        t.items.push_back({ui::ItemKind::Button, D::kSettingsId, "Settings...", 150, 32, 50, 14, v | ui::WS_TABSTOP});
        t.items.push_back(
            {ui::ItemKind::Static, D::kLevelAHintId, "(at least Level E required)", 205, 35, 95, 10, v});
        t.items.push_back({ui::ItemKind::Button, D::kPasswordsId, "Passwords", 15, 50, 130, 10, box});
        const char* labels[D::kRowCount] = {"Password 1", "Password 2", "Password 5", "Password 6",
                                            "Password 7", "Password C", "Password D", "Password E",
                                            "IEC W5",     "Password A", "AMR Password"};
        for (int i = 0; i < D::kRowCount; ++i) {
            const int y = 64 + 15 * i;
            t.items.push_back({ui::ItemKind::Button, D::kCheckIds[i], labels[i], 27, y + 1, 70, 10, box});
            t.items.push_back({ui::ItemKind::Edit, D::kEditIds[i], "", 100, y, 90, 12,
                               v | ui::WS_BORDER | ui::ES_PASSWORD | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP});
            t.items.push_back(
                {ui::ItemKind::Static, D::kWarningIds[i], "unable to write!", 240, y + 2, 60, 10, ui::WS_CHILD});
        }
        t.items.push_back({ui::ItemKind::ComboBox, D::kAlgorithmId, "", 194, 64 + 15 * D::kRowA, 44, 60,
                           v | ui::CBS_DROPDOWNLIST | ui::WS_TABSTOP});
        t.items.push_back({ui::ItemKind::Static, 16002, kHint, 15, 231, 280, 20, v});
        BParaBaseDialog::addStepButtons(t, D::kBackId, 128, 266, "Finish");
        ui::registerDialogTemplate(t);

        ui::DialogTemplate a;
        a.id = BParaSecurityLevelA::kTemplateId;
        a.cx = 260;
        a.cy = 96;
        a.caption = "User defined Access";
        const char* names[] = {"Service Menu (Utiliy Seal)", "Switch under Certification Seal",
                               "Optical Interface on Meter Base", "Communication Channel 1 (Integrated Interface)"};
        for (int i = 0; i < 4; ++i) {
            a.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, names[i], 7, 9 + 16 * i, 160, 10, v});
            a.items.push_back({ui::ItemKind::ComboBox, BParaSecurityLevelA::kFirstComboId + i, "", 170, 7 + 16 * i,
                               80, 50, v | ui::CBS_DROPDOWNLIST | ui::WS_TABSTOP});
        }
        a.items.push_back({ui::ItemKind::Button, ui::IDOK, "OK", 140, 76, 52, 14,
                           v | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON});
        a.items.push_back({ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 198, 76, 52, 14, v | ui::WS_TABSTOP});
        ui::registerDialogTemplate(a);
    });
}

} // namespace

BParaSecurity::BParaSecurity(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                             WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr), m_resultMode(run.getStep() == 17)
{
    registerTemplates();
    std::vector<int> rows;
    if (DD_Helper* h = helperOf(device)) {
        if (h->isFamilyI()) {
            rows = {0, 1, 3, 4};
        } else if (h->isFamilyPQR()) {
            rows = {0, 1, kRowA, 7};
        } else if (h->isFamilyT()) {
            rows = {0, 1, 2, 7};
            if (h->versions().isVersionTAbove23())
                rows.push_back(10);
        } else {
            rows = {0, 1, 2, 3, 4, 5, 6, 7};
            if (!h->hasUserConfiguration())
                rows.push_back(8);
            if (h->isClassicFamily())
                m_minLength[kRow7] = 7;
        }
    }
    for (int row : rows)
        m_enabled[row] = true;
}

bool BParaSecurity::isPqr() const
{
    DD_Helper* h = helperOf(m_tree);
    return h != nullptr && h->isFamilyPQR();
}

bool BParaSecurity::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    const StepParts tree(m_tree, isPqr() ? kPqrReferences : kOtherReferences);
    const StepParts device(m_device, kDeviceReferences);
    for (int row = 0; row < kRowCount; ++row) {
        m_warnings[row].subclass(*this, kWarningIds[row]);
        if (!m_enabled[row]) {
            enableItem(kCheckIds[row], false);
            enableItem(kEditIds[row], false);
            continue;
        }
        checkButton(kCheckIds[row], tree.getNumber(kPasswordIndex[row] + 1).value_or(0) == 1 ? 1 : 0);
        // Held whole: a password longer than its row takes is refused, and
        // one cut would pass for another.
        if (auto* edit = getItemAs<ui::Edit>(kEditIds[row]))
            edit->setLimitText(0);
        setItemText(kEditIds[row], ui::toUtf8(tree.getChars(kPasswordIndex[row])));
        if (m_resultMode) {
            enableItem(kCheckIds[row], false);
            enableItem(kEditIds[row], false);
            showItem(kWarningIds[row], device.isRefused(kDevicePasswordIndex[row]));
        }
    }
    const bool pqr = isPqr();
    setItemText(kAccessRightsId,
                ui::toUtf8(pqr ? ResourceMgmt::loadStringOr(15595, "Access rights (at least level 7 required)")
                               : ResourceMgmt::loadStringOr(15593, "Access rights (at least level C required)")));
    checkButton(kAccessRightsId, m_run.getAccessRightsSelected() != 0 ? 1 : 0);
    if (!(m_accessLevelMask >= 0x1000 || (pqr && m_accessLevelMask >= 0x40))) {
        checkButton(kAccessRightsId, 0);
        enableItem(kAccessRightsId, false);
    }
    if (pqr) {
        const bool levelA = m_accessLevelMask >= 0x40;
        if (!levelA)
            checkButton(kLevelAId, 0);
        enableItem(kLevelAId, levelA);
        enableItem(kSettingsId, levelA);
    } else {
        for (int id : {kLevelAId, kLevelAHintId, kSettingsId})
            showItem(id, false);
    }
    if (m_resultMode) {
        enableItem(kAccessRightsId, false);
        enableItem(kPasswordsId, false);
    }
    auto* algorithm = getItemAs<ui::ComboBox>(kAlgorithmId);
    if (algorithm != nullptr)
        for (const char* item : {"No Password", "Static Password", "Coded Password"})
            algorithm->addString(item);
    DD_Helper* deviceHelper = helperOf(m_device);
    if (deviceHelper != nullptr && deviceHelper->isFamilyPQR() && algorithm != nullptr) {
        if (const auto value = tree.getNumber(kAlgorithmIndex))
            algorithm->setCurSel(static_cast<int>(*value));
        const bool first = m_firstEntry;
        applyAlgorithm(algorithm->getCurSel());
        m_firstEntry = first;
    } else {
        showItem(kAlgorithmId, false);
    }
    return true;
}

void BParaSecurity::applyAlgorithm(int index)
{
    StepParts(m_tree, isPqr() ? kPqrReferences : kOtherReferences).setNumber(kAlgorithmIndex, index < 0 ? 0 : index);
    m_maxLength[kRowA] = index == 1 ? 8 : index == 2 ? 7 : 0;
    enableItem(kEditIds[kRowA], index > 0 && m_enabled[kRowA] && !m_resultMode);
    m_firstEntry = false;
    complete(kRowA);
}

void BParaSecurity::complete(int row)
{
    auto* edit = getItemAs<ui::Edit>(kEditIds[row]);
    if (edit == nullptr)
        return;
    const int limit = m_maxLength[row];
    const CString text = ui::toCp1252(edit->getText());
    const CString why = refusal(row);
    if (why.IsEmpty())
        m_note.hideFor(kEditIds[row]);
    if (limit == 0) {
        edit->setText("");
    } else if (!why.IsEmpty()) {
        m_note.showFor(*edit, ui::toUtf8(why));
    } else if ((!text.IsEmpty() || !m_firstEntry) && text.GetLength() != limit) {
        edit->setText(ui::toUtf8(passwordField::complete(text, limit, m_minLength[row])));
    }
    m_firstEntry = true;
}

CString BParaSecurity::refusal(int row) const
{
    const ui::Window* edit = getItem(kEditIds[row]);
    if (m_resultMode || !m_enabled[row] || edit == nullptr || !edit->isEnabled())
        return CString();
    return secretEntry::digitsRefusal(edit->getText(), m_maxLength[row]);
}

bool BParaSecurity::takePasswords()
{
    return passwordField::takeAll(*this, m_note, kEditIds, [this](int row) { return refusal(row); });
}

void BParaSecurity::store()
{
    const StepParts tree(m_tree, isPqr() ? kPqrReferences : kOtherReferences);
    for (int row = 0; row < kRowCount; ++row) {
        if (!m_enabled[row])
            continue;
        const CString text = ui::toCp1252(getItemText(kEditIds[row]));
        if (text.IsEmpty()) {
            checkButton(kCheckIds[row], 0);
            checkButton(kPasswordsId, 0);
        }
        tree.setNumber(kPasswordIndex[row] + 1, isButtonChecked(kCheckIds[row]) != 0 ? 1 : 0);
        tree.setChars(kPasswordIndex[row], text);
    }
    m_run.setAccessRightsSelected(isButtonChecked(kAccessRightsId));
}

bool BParaSecurity::onNotify(const ui::Notification& n)
{
    for (int row = 0; row < kRowCount; ++row) {
        if (n.id != kEditIds[row])
            continue;
        if (n.code == ui::EN_CHANGE) {
            m_note.hideFor(n.id);
            if (auto* edit = getItemAs<ui::Edit>(n.id))
                passwordField::filter(*edit);
            return true;
        }
        if (n.code == ui::EN_KILLFOCUS) {
            complete(row);
            return true;
        }
        return BParaBaseDialog::onNotify(n);
    }
    if (n.id == kAlgorithmId && n.code == ui::CBN_SELCHANGE) {
        if (auto* algorithm = getItemAs<ui::ComboBox>(kAlgorithmId))
            applyAlgorithm(algorithm->getCurSel());
        return true;
    }
    if (n.code != ui::BN_CLICKED)
        return BParaBaseDialog::onNotify(n);
    if (n.id == kPasswordsId) {
        const bool all = isButtonChecked(kPasswordsId) != 0;
        for (int row = 0; row < kRowCount; ++row) {
            if (!m_enabled[row])
                continue;
            if (all)
                checkButton(kCheckIds[row], 1);
            enableItem(kCheckIds[row], !all);
        }
        return true;
    }
    if (n.id == kLevelAId) {
        StepParts(m_tree, isPqr() ? kPqrReferences : kOtherReferences)
            .setNumber(kLevelASwitchIndex, isButtonChecked(kLevelAId) != 0 ? 1 : 0);
        return true;
    }
    if (n.id == kSettingsId) {
        BParaSecurityLevelA settings(m_tree, this);
        settings.doModal();
        return true;
    }
    if (n.id == kBackId) {
        if (!takePasswords())
            return true;
        store();
        m_run.setStep(1);
        m_run.setConfirmed(false);
        endDialog(ui::IDCANCEL);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaSecurity::onOK()
{
    if (m_resultMode) {
        endRun();
        return;
    }
    if (!takePasswords())
        return;
    store();
    const bool items = isButtonChecked(kAccessRightsId) != 0 || isButtonChecked(kLevelAId) != 0;
    confirmStep(items ? 16 : 17);
}

// --- BParaSecurityLevelA

BParaSecurityLevelA::BParaSecurityLevelA(DeviceDescription* tree, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_tree(tree)
{
    registerTemplates();
}

bool BParaSecurityLevelA::onInitDialog()
{
    ui::Dialog::onInitDialog();
    const StepParts parts(m_tree, kLevelAReferences);
    m_resolved = parts.getCount() == 4;
    const char* items[4][2] = {{"ignored", "required"},
                               {"ignored", "required"},
                               {"access allowed", "no access"},
                               {"access alowed", "no access"}};
    for (int i = 0; i < 4; ++i) {
        auto* combo = getItemAs<ui::ComboBox>(kFirstComboId + i);
        if (combo == nullptr)
            continue;
        combo->addString(items[i][0]);
        combo->addString(items[i][1]);
        m_resolved = m_resolved && parts.has(i);
        if (const auto value = parts.getNumber(i))
            combo->setCurSel(static_cast<int>(*value));
    }
    WindowTitle::setTitle(this, CString(), CString());
    return true;
}

void BParaSecurityLevelA::onOK()
{
    // Without its switches the dialog shows nothing to write back.
    if (m_resolved) {
        const StepParts parts(m_tree, kLevelAReferences);
        for (int i = 0; i < 4; ++i)
            if (auto* combo = getItemAs<ui::ComboBox>(kFirstComboId + i))
                parts.setNumber(i, combo->getCurSel() < 0 ? 0 : combo->getCurSel());
    }
    endDialog(ui::IDOK);
}
