#include "app/paramdialogs/steps/BParaPreActionDlg.h"

#include <mutex>

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/ClockSetting.h"
#include "app/paramdialogs/steps/StepParts.h"

namespace {

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = BParaPreActionDlg;
        constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 380;
        t.cy = 136;
        t.caption = "Actions before parameterisation";
        t.items.push_back({ui::ItemKind::Static, 15956, "Device", 80, 7, 100, 10, v});
        ClockSetting::addTemplateItems(t, 7, 18);
        BParaBaseDialog::addStepButtons(t, D::kBackId, 198, 114, "Next >");
        ui::registerDialogTemplate(t);
    });
}

} // namespace

BParaPreActionDlg::BParaPreActionDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                     WORD accessLevelMask)
    : BParaBaseDialog(run, tree, device, accessLevelMask, kTemplateId, nullptr)
{
    registerTemplate();
}

bool BParaPreActionDlg::onInitDialog()
{
    BParaBaseDialog::onInitDialog();
    int colored = 0;
    for (int id : {ClockSetting::kDateId, ClockSetting::kTimeId, ClockSetting::kDaylightId, ClockSetting::kStatusId})
        m_clockEdits[colored++].subclass(*this, id);
    ClockSetting::restore(*this, m_run.getClockChoice());
    ClockSetting::showDevice(*this, StepParts(m_device, ClockSetting::kDeviceReferences),
                             ClockSetting::isGregorian(m_device));
    return true;
}

bool BParaPreActionDlg::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && ClockSetting::onChoice(*this, n.id))
        return true;
    if (n.code == ui::BN_CLICKED && n.id == kBackId) {
        m_run.setClockChoice(ClockSetting::choiceText(*this));
        goBack(2);
        return true;
    }
    return BParaBaseDialog::onNotify(n);
}

void BParaPreActionDlg::onOK()
{
    m_run.setWriteGroups(ClockSetting::writeClock(*this, m_tree, ClockSetting::isGregorian(m_device)));
    confirmStep(9);
}
