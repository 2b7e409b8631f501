#include "app/paramdialogs/steps/BParaCuStartDlg.h"

#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "app/documents/DocumentMessages.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "ui/Text.h"

namespace {

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BParaCuStartDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style field = v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 330;
        t.cy = 170;
        t.caption = "Parameterisation";
        t.items = {
            {ui::ItemKind::Button, 16031, "Device Information", 7, 7, 316, 68, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, 16034, "Tree", 128, 18, 92, 10, v},
            {ui::ItemKind::Static, 16033, "Device", 226, 18, 92, 10, v},
            {ui::ItemKind::Static, 16035, "Serial Number", 14, 32, 110, 10, v},
            {ui::ItemKind::Edit, D::kSerialId, "", 226, 30, 92, 12, field},
            {ui::ItemKind::Static, 16036, "Firmware", 14, 46, 110, 10, v},
            {ui::ItemKind::Edit, D::kTreeFirmwareId, "", 128, 44, 92, 12, field},
            {ui::ItemKind::Edit, D::kDeviceFirmwareId, "", 226, 44, 92, 12, field},
            {ui::ItemKind::Static, 16037, "Configuration", 14, 60, 110, 10, v},
            {ui::ItemKind::Edit, D::kTreeConfigurationId, "", 128, 58, 92, 12, field},
            {ui::ItemKind::Edit, D::kDeviceConfigurationId, "", 226, 58, 92, 12, field},
            {ui::ItemKind::Button, 16032, "Parameter Selection", 7, 80, 316, 60, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Button, D::kFirstOptionId,
             "change all parameters except security system and modem initialisation strings", 16, 94, 300, 10,
             v | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP | ui::WS_TABSTOP},
            {ui::ItemKind::Button, D::kFirstOptionId + 1, "change security system (passwords only)", 16, 108, 300,
             10, v | ui::BS_AUTORADIOBUTTON},
            {ui::ItemKind::Button, D::kFirstOptionId + 2, "change configuration", 16, 122, 300, 10,
             v | ui::BS_AUTORADIOBUTTON},
            {ui::ItemKind::Button, ui::IDOK, "Next >", 208, 150, 55, 14, v | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 268, 150, 55, 14, v | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(t);
    });
}

CString cuVersionOf(DeviceDescription* description)
{
    CString version;
    if (DD_Helper* helper = BParaBaseDialog::helperOf(description))
        helper->configuration().getCuSoftwareVersion(version);
    return version;
}

CString cuConfigurationOf(DeviceDescription* description)
{
    DD_Helper* helper = BParaBaseDialog::helperOf(description);
    return helper != nullptr ? helper->getCuConfigurationId() : CString();
}

} // namespace

BParaCuStartDlg::BParaCuStartDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                 WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

int BParaCuStartDlg::computeOffers() const
{
    const CString treeVersion = cuVersionOf(m_tree);
    const CString deviceFirmware = m_device != nullptr ? m_device->readFirmwareVersion(nullptr) : CString();
    const CString treeConfiguration = cuConfigurationOf(m_tree);
    const CString deviceConfiguration = cuConfigurationOf(m_device);
    if (treeVersion.IsEmpty() || deviceFirmware.IsEmpty() || treeConfiguration.IsEmpty() ||
        deviceConfiguration.IsEmpty())
        return 0;
    const bool sameVersion = treeVersion == deviceFirmware;
    int offers = 0;
    if (sameVersion && treeConfiguration == deviceConfiguration)
        offers |= 1;
    if (sameVersion)
        offers |= 2;
    if (sameVersion && getAccessLevel() == 15 && treeConfiguration != deviceConfiguration)
        offers |= 4;
    return offers;
}

int BParaCuStartDlg::doModal()
{
    m_offers = computeOffers();
    if (m_offers == 0) {
        documentMessages::showById(kNoOperationText, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        if (m_device != nullptr && m_tree != nullptr)
            m_device->assignValues(m_tree);
        m_run.setStep(0);
        m_run.setConfirmed(false);
        m_run.setDisconnectRequested(true);
        return ui::IDCANCEL;
    }
    return BParaBaseDialog::doModal();
}

bool BParaCuStartDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    const int devices[] = {kSerialId, kDeviceFirmwareId, kDeviceConfigurationId};
    for (int i = 0; i < 3; ++i)
        m_deviceEdits[i].subclass(*this, devices[i]);
    if (m_device != nullptr) {
        setItemText(kSerialId, ui::toUtf8(m_device->getName()));
        setItemText(kDeviceFirmwareId, ui::toUtf8(m_device->readFirmwareVersion(nullptr)));
    }
    setItemText(kDeviceConfigurationId, ui::toUtf8(cuConfigurationOf(m_device)));
    setItemText(kTreeFirmwareId, ui::toUtf8(cuVersionOf(m_tree)));
    setItemText(kTreeConfigurationId, ui::toUtf8(cuConfigurationOf(m_tree)));
    for (int i = 0; i < kOptionCount; ++i)
        enableItem(kFirstOptionId + i, (m_offers & (1 << i)) != 0);
    showItem(kFirstOptionId + 2, (m_offers & 4) != 0);
    int preselect = m_run.getSelection();
    if (preselect < 0 || (preselect < kOptionCount && (m_offers & (1 << preselect)) == 0)) {
        preselect = 0;
        while ((m_offers & (1 << preselect)) == 0)
            ++preselect;
    }
    if (preselect < kOptionCount)
        checkButton(kFirstOptionId + preselect, 1);
    gotoItem(ui::IDOK);
    return false;
}

void BParaCuStartDlg::onOK()
{
    int chosen = -1;
    for (int i = 0; i < kOptionCount; ++i)
        if (isButtonChecked(kFirstOptionId + i) != 0)
            chosen = i;
    m_run.setSelection(chosen);
    confirmStep(chosen < 0 ? 10 : 11 + chosen);
}
