#include "app/paramdialogs/steps/BParaCuAllParamDlg.h"

#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/StepParts.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "ui/Text.h"

namespace {

constexpr const char* kTreeReferences = "IDN15.VisibleValue.0!IDN15.Num.0.0";
constexpr const char* kDhcpReference = "TCP01.UseDhcpFlag.0";
constexpr int kLowerBoxes[] = {BParaCuAllParamDlg::kChannel1Id, BParaCuAllParamDlg::kChannel2Id,
                               BParaCuAllParamDlg::kParameterisationId, BParaCuAllParamDlg::kGeneralId};

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BParaCuAllParamDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        constexpr ui::Style box = v | ui::BS_AUTOCHECKBOX | ui::WS_TABSTOP;
        constexpr ui::Style field = v | ui::WS_BORDER | ui::ES_READONLY | ui::ES_AUTOHSCROLL;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 330;
        t.cy = 130;
        t.caption = "Parameterisation";
        t.items = {
            {ui::ItemKind::Button, 16045, "All parameters except security system and modem initialisation strings", 7,
             7, 316, 96, v | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, 16046, "Tree", 150, 18, 80, 10, v},
            {ui::ItemKind::Static, 16047, "Device", 236, 18, 80, 10, v},
            {ui::ItemKind::Button, D::kAllId, "All parameters", 15, 30, 130, 10, box},
            {ui::ItemKind::Button, D::kGeneralId, "General settings, ADP settings", 27, 44, 130, 10, box},
            {ui::ItemKind::Button, D::kChannel1Id, "Channel 1", 27, 58, 120, 10, box},
            {ui::ItemKind::Button, D::kChannel2Id, "Channel 2", 27, 72, 120, 10, box},
            {ui::ItemKind::Button, D::kParameterisationId, "Parameterisation ID", 27, 86, 120, 10, box},
            {ui::ItemKind::Edit, D::kTreeValueId, "", 150, 84, 80, 12, field},
            {ui::ItemKind::Edit, D::kDeviceValueId, "", 236, 84, 80, 12, field},
        };
        BParaBaseDialog::addStepButtons(t, D::kBackId, 148, 110, "Finish");
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaCuAllParamDlg::BParaCuAllParamDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                       WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BParaCuAllParamDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    m_deviceEdit.subclass(*this, kDeviceValueId);
    const StepParts tree(m_tree, kTreeReferences);
    setItemText(kTreeValueId, ui::toUtf8(tree.getText(0)));
    setItemText(kDeviceValueId, ui::toUtf8(StepParts(m_device, kTreeReferences).getText(0)));
    checkButton(kParameterisationId, tree.getNumber(1).value_or(0) == 1 ? 1 : 0);
    const int bits = m_run.getCuSelection();
    if (bits == 0) {
        checkButton(kGeneralId, 1);
    } else if ((bits & 1) != 0) {
        checkButton(kAllId, 1);
        applyAll();
    } else {
        checkButton(kChannel1Id, (bits & 2) != 0 ? 1 : 0);
        checkButton(kChannel2Id, (bits & 4) != 0 ? 1 : 0);
        checkButton(kGeneralId, (bits & 8) != 0 ? 1 : 0);
    }
    updateFinish();
    return true;
}

void BParaCuAllParamDlg::applyAll()
{
    const bool all = isButtonChecked(kAllId) != 0;
    for (int id : kLowerBoxes) {
        if (all)
            checkButton(id, 1);
        enableItem(id, !all);
    }
    updateFinish();
}

void BParaCuAllParamDlg::updateFinish()
{
    bool any = false;
    for (int id : kLowerBoxes)
        any = any || isButtonChecked(id) != 0;
    enableItem(ui::IDOK, any);
}

void BParaCuAllParamDlg::saveParameterisationId()
{
    StepParts(m_tree, kTreeReferences).setNumber(1, isButtonChecked(kParameterisationId) != 0 ? 1 : 0);
}

bool BParaCuAllParamDlg::onNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return BParaBaseDialog::onNotify(n);
    if (n.id == kAllId) {
        applyAll();
        return true;
    }
    for (int id : kLowerBoxes)
        if (n.id == id) {
            updateFinish();
            return true;
        }
    if (n.id == kBackId) {
        saveParameterisationId();
        int bits = 0;
        bits |= isButtonChecked(kAllId) != 0 ? 1 : 0;
        bits |= isButtonChecked(kChannel1Id) != 0 ? 2 : 0;
        bits |= isButtonChecked(kChannel2Id) != 0 ? 4 : 0;
        bits |= isButtonChecked(kGeneralId) != 0 ? 8 : 0;
        m_run.setCuSelection(bits);
        goBack(10);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaCuAllParamDlg::onOK()
{
    // Enter must not write while "Finish" is off.
    if (!getItem(ui::IDOK)->isEnabled())
        return;
    saveParameterisationId();
    CString groups = "GA1|GA7";
    if (isButtonChecked(kGeneralId) != 0)
        groups += "|GA6";
    if (isButtonChecked(kParameterisationId) != 0)
        groups += "|GA2";
    if (isButtonChecked(kChannel1Id) != 0)
        groups += "|GA4";
    if (isButtonChecked(kChannel2Id) != 0)
        groups += "|GA5";
    CString addresses;
    bool twoPhase = false;
    DD_Helper* helper = helperOf(m_device);
    if (isButtonChecked(kChannel1Id) != 0 && helper != nullptr && helper->configuration().hasCuDhcpSetting()) {
        const std::int64_t t = StepParts(m_tree, kDhcpReference).getNumber(0).value_or(0);
        const std::int64_t d = StepParts(m_device, kDhcpReference).getNumber(0).value_or(0);
        addresses = t == 1 ? "|GD1|GD2" : t == 2 ? "|GD2" : "|GD3";
        twoPhase = (d == 0 || d == 3) && t != 0 && t != 3;
    }
    if (twoPhase) {
        m_run.setWriteGroups(groups);
        m_run.setIpWriteGroups(addresses);
        confirmStep(20);
    } else {
        m_run.setWriteGroups(groups + addresses);
        m_run.setIpWriteGroups(CString());
        confirmStep(14);
    }
}
