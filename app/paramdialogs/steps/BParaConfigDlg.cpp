#include "app/paramdialogs/steps/BParaConfigDlg.h"

#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "ui/Text.h"

namespace {

CString typeDesignationOf(DeviceDescription* description)
{
    DD_Helper* helper = BParaBaseDialog::helperOf(description);
    return helper != nullptr ? helper->getTypeDesignation() : CString();
}

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = BParaConfigDlg::kTemplateId;
        t.cx = 300;
        t.cy = 100;
        t.caption = "Configuration";
        t.items = {
            {ui::ItemKind::Button, 16006, "Change Configuration", 7, 7, 286, 60, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, 16007, "Device Configuration", 15, 24, 80, 10, v},
            {ui::ItemKind::Edit, BParaConfigDlg::kDeviceId, "", 100, 22, 185, 12,
             v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Static, 16008, "Tree Configuration", 15, 44, 80, 10, v},
            {ui::ItemKind::Edit, BParaConfigDlg::kTreeId, "", 100, 42, 185, 12,
             v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL},
        };
        BParaBaseDialog::addStepButtons(t, BParaConfigDlg::kBackId, 118, 78, "Finish");
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaConfigDlg::BParaConfigDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                               WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BParaConfigDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    m_deviceEdit.subclass(*this, kDeviceId);
    setItemText(kDeviceId, ui::toUtf8(typeDesignationOf(m_device)));
    setItemText(kTreeId, ui::toUtf8(typeDesignationOf(m_tree)));
    return true;
}

bool BParaConfigDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        goBack(1);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaConfigDlg::onOK()
{
    m_run.setWriteGroups(kWriteGroups);
    confirmStep(14);
}
