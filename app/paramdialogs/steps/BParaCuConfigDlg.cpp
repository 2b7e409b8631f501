#include "app/paramdialogs/steps/BParaCuConfigDlg.h"

#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "ui/Text.h"

namespace {

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        using D = BParaCuConfigDlg;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 300;
        t.cy = 100;
        t.caption = "Configuration";
        t.items = {
            {ui::ItemKind::Button, 16012, "Change Configuration", 7, 7, 286, 60, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, 16013, "Device Configuration", 15, 24, 80, 10, v},
            {ui::ItemKind::Edit, D::kDeviceId, "", 100, 22, 185, 12,
             v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL},
            {ui::ItemKind::Static, 16014, "Tree Configuration", 15, 44, 80, 10, v},
            {ui::ItemKind::Edit, D::kTreeId, "", 100, 42, 185, 12,
             v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL},
        };
        BParaBaseDialog::addStepButtons(t, D::kBackId, 118, 78, "Finish");
        ui::registerDialogTemplate(t);
    });
}

CString configurationOf(DeviceDescription* description)
{
    DD_Helper* helper = BParaBaseDialog::helperOf(description);
    return helper != nullptr ? helper->getCuConfigurationId() : CString();
}

} // namespace

BParaCuConfigDlg::BParaCuConfigDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                   WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BParaCuConfigDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    m_deviceEdit.subclass(*this, kDeviceId);
    setItemText(kDeviceId, ui::toUtf8(configurationOf(m_device)));
    setItemText(kTreeId, ui::toUtf8(configurationOf(m_tree)));
    return true;
}

bool BParaCuConfigDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        goBack(10);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaCuConfigDlg::onOK()
{
    // The unit's configuration groups are not known: nothing of an
    // earlier choice is written with them.
    m_run.setWriteGroups(CString());
    m_run.setIpWriteGroups(CString());
    confirmStep(14);
}
