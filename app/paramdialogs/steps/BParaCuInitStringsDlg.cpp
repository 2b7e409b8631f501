#include "app/paramdialogs/steps/BParaCuInitStringsDlg.h"

#include <mutex>
#include <string>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "platform/CString.h"
#include "ui/Text.h"

namespace {

// The ten AT commands, then their ten answers.
CString initStringReferences()
{
    CString references;
    for (const char* attribute : {"ATCommand", "AnswerToATCommand"})
        for (int i = 0; i < BParaCuInitStringsDlg::kRowCount; ++i)
            references.AppendFormat("%sMCD01.%s.0.%d", references.IsEmpty() ? "" : "!", attribute, i);
    return references;
}

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BParaCuInitStringsDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style edit = v | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP;
        constexpr ui::Style readOnly = v | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 420;
        t.cy = 222;
        t.caption = "Parameterisation";
        t.items = {
            {ui::ItemKind::Button, ui::IDC_STATIC, "Modem Initialization Strings", 7, 7, 406, 186,
             v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, ui::IDC_STATIC, "AT Command", 30, 20, 90, 10, v},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Answer", 125, 20, 90, 10, v},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Device", 225, 20, 90, 10, v},
        };
        for (int i = 0; i < D::kRowCount; ++i) {
            const int y = 32 + 16 * i;
            t.items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, std::to_string(i + 1), 14, y + 2, 14, 10, v});
            t.items.push_back({ui::ItemKind::Edit, D::kCommandIds[i], "", 30, y, 90, 12, edit});
            t.items.push_back({ui::ItemKind::Edit, D::kAnswerIds[i], "", 125, y, 90, 12, edit});
            t.items.push_back({ui::ItemKind::Edit, D::kDeviceCommandIds[i], "", 225, y, 90, 12, readOnly});
            t.items.push_back({ui::ItemKind::Edit, D::kDeviceAnswerIds[i], "", 320, y, 86, 12, readOnly});
        }
        BParaBaseDialog::addStepButtons(t, D::kBackId, 238, 202, "Finish");
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaCuInitStringsDlg::BParaCuInitStringsDlg(ControlBlockParam& run, DeviceDescription* tree,
                                             DeviceDescription* device, WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BParaCuInitStringsDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    const StepParts strings(m_device, initStringReferences());
    for (int i = 0; i < kRowCount; ++i) {
        m_deviceEdits[2 * i].subclass(*this, kDeviceCommandIds[i]);
        m_deviceEdits[2 * i + 1].subclass(*this, kDeviceAnswerIds[i]);
        const std::string command = ui::toUtf8(strings.getText(i));
        const std::string answer = ui::toUtf8(strings.getText(kRowCount + i));
        setItemText(kCommandIds[i], command);
        setItemText(kDeviceCommandIds[i], command);
        setItemText(kAnswerIds[i], answer);
        setItemText(kDeviceAnswerIds[i], answer);
    }
    return true;
}

bool BParaCuInitStringsDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        goBack(10);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaCuInitStringsDlg::onOK()
{
    const StepParts strings(m_device, initStringReferences());
    for (int i = 0; i < kRowCount; ++i)
        strings.setText(i, ui::toCp1252(getItemText(kCommandIds[i])));
    for (int i = 0; i < kRowCount; ++i)
        strings.setText(kRowCount + i, ui::toCp1252(getItemText(kAnswerIds[i])));
    m_run.setDisconnectRequested(false);
    confirmStep(23);
}
