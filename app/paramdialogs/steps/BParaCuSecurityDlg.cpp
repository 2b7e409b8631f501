#include "app/paramdialogs/steps/BParaCuSecurityDlg.h"

#include <mutex>
#include <string>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/PasswordField.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "base/SecretEntry.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "ui/Controls.h"
#include "ui/Text.h"

namespace {

constexpr const char* kTreeReferences =
    "ULV17.Password.0!ULV17.Num.0.0!ULV18.Password.0!ULV18.Num.0.0!ULV19.Password.0!ULV19.Num.0.0";
constexpr const char* kDeviceReferences =
    "ULV17.Password.0!ULV18.Password.0!ULV19.Password.0!ULV19.PasswordAlgorithm.0";
constexpr const char* kHint = "\n 7 or 8 characters in the range of '0' to '9' and 'A' to 'F' have to be entered.";

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BParaCuSecurityDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 300;
        t.cy = 130;
        t.caption = "Passwords";
        t.items.push_back({ui::ItemKind::Button, 16020, "Passwords", 7, 7, 286, 74, v | ui::BS_GROUPBOX});
        const char* labels[] = {"Password 1", "Password 2", "Password A"};
        for (int i = 0; i < D::kRowCount; ++i) {
            const int y = 22 + 16 * i;
            t.items.push_back({ui::ItemKind::Button, D::kCheckIds[i], labels[i], 15, y + 1, 70, 10,
                               v | ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP});
            t.items.push_back({ui::ItemKind::Edit, D::kEditIds[i], "", 90, y, 70, 12,
                               v | ui::WS_BORDER | ui::ES_PASSWORD | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP});
            t.items.push_back({ui::ItemKind::Static, D::kWarningIds[i], "unable to write!", 230, y + 2, 60, 10,
                               ui::WS_CHILD});
        }
        t.items.push_back({ui::ItemKind::ComboBox, D::kAlgorithmListId, "", 165, 54, 62, 60,
                           v | ui::CBS_DROPDOWNLIST | ui::WS_DISABLED});
        t.items.push_back({ui::ItemKind::Static, 16021, kHint, 15, 84, 270, 20, v});
        BParaBaseDialog::addStepButtons(t, D::kBackId, 118, 110, "Finish");
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaCuSecurityDlg::BParaCuSecurityDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                       WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr), m_resultMode(run.getStep() == 18)
{
    registerTemplate();
}

int BParaCuSecurityDlg::lengthOf(int row) const
{
    if (row == 0)
        return 8;
    if (row == 1)
        return 7;
    return m_algorithm == 1 ? 8 : m_algorithm == 2 ? 7 : 0;
}

bool BParaCuSecurityDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    const StepParts tree(m_tree, kTreeReferences);
    const StepParts device(m_device, kDeviceReferences);
    m_algorithm = static_cast<int>(device.getNumber(3).value_or(0));
    if (m_algorithm < 0 || m_algorithm > 2)
        m_algorithm = 0;
    if (auto* list = getItemAs<ui::ComboBox>(kAlgorithmListId)) {
        for (const char* item : {"No Password", "Static Password", "Coded Password"})
            list->addString(item);
        list->setCurSel(m_algorithm);
    }
    for (int row = 0; row < kRowCount; ++row) {
        m_warnings[row].subclass(*this, kWarningIds[row]);
        checkButton(kCheckIds[row], tree.getNumber(2 * row + 1).value_or(0) == 1 ? 1 : 0);
        // Held whole: a password longer than its row takes is refused, and
        // one cut would pass for another.
        if (auto* edit = getItemAs<ui::Edit>(kEditIds[row]))
            edit->setLimitText(0);
        setItemText(kEditIds[row], ui::toUtf8(tree.getChars(2 * row)));
        if (m_resultMode) {
            enableItem(kCheckIds[row], false);
            enableItem(kEditIds[row], false);
            showItem(kWarningIds[row], device.isRefused(row));
        }
    }
    DD_Helper* helper = helperOf(m_device);
    const bool rowA =
        helper != nullptr && helper->versions().isCuVersionD71To89() && (m_algorithm == 1 || m_algorithm == 2);
    if (!rowA)
        for (int id : {kCheckIds[2], kEditIds[2], kAlgorithmListId, kWarningIds[2]})
            showItem(id, false);
    return true;
}

CString BParaCuSecurityDlg::refusal(int row) const
{
    const ui::Window* edit = getItem(kEditIds[row]);
    if (m_resultMode || edit == nullptr || !edit->isVisible() || !edit->isEnabled())
        return CString();
    return secretEntry::digitsRefusal(edit->getText(), lengthOf(row));
}

bool BParaCuSecurityDlg::takePasswords()
{
    return passwordField::takeAll(*this, m_note, kEditIds, [this](int row) { return refusal(row); });
}

void BParaCuSecurityDlg::store()
{
    const StepParts tree(m_tree, kTreeReferences);
    for (int row = 0; row < kRowCount; ++row) {
        const CString text = ui::toCp1252(getItemText(kEditIds[row]));
        if (text.IsEmpty())
            checkButton(kCheckIds[row], 0);
        tree.setNumber(2 * row + 1, isButtonChecked(kCheckIds[row]) != 0 ? 1 : 0);
        tree.setChars(2 * row, text);
    }
}

bool BParaCuSecurityDlg::onNotify(const ui::Notification& n)
{
    for (int row = 0; row < kRowCount; ++row) {
        if (n.id != kEditIds[row])
            continue;
        auto* edit = getItemAs<ui::Edit>(n.id);
        if (n.code == ui::EN_CHANGE && edit != nullptr) {
            m_note.hideFor(n.id);
            passwordField::filter(*edit);
        }
        if (n.code == ui::EN_KILLFOCUS && edit != nullptr) {
            const CString text = ui::toCp1252(edit->getText());
            // Only what is too short is made up; what the row does not take
            // is told beside it.
            if (const CString why = refusal(row); !why.IsEmpty())
                m_note.showFor(*edit, ui::toUtf8(why));
            else if (!text.IsEmpty() && text.GetLength() < lengthOf(row))
                edit->setText(ui::toUtf8(passwordField::complete(text, lengthOf(row), -1)));
        }
        return n.code == ui::EN_CHANGE || n.code == ui::EN_KILLFOCUS || ui::Dialog::onNotify(n);
    }
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        if (!takePasswords())
            return true;
        store();
        goBack(10);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaCuSecurityDlg::onOK()
{
    if (m_resultMode) {
        endRun();
        return;
    }
    if (!takePasswords())
        return;
    store();
    confirmStep(18);
}
