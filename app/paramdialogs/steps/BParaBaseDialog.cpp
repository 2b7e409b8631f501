#include "app/paramdialogs/steps/BParaBaseDialog.h"

#include <atomic>

#include "app/documents/ControlBlockParam.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "views/dialogs/WindowTitle.h"

namespace {
std::atomic<int> s_open{0};
}

BParaBaseDialog::BParaBaseDialog(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                                 WORD accessLevelMask, UINT templateId, ui::Window* parent)
    : ui::Dialog(static_cast<int>(templateId), parent), m_run(run), m_tree(tree), m_device(device),
      m_accessLevelMask(accessLevelMask)
{
}

int BParaBaseDialog::doModal()
{
    ++s_open;
    const int result = ui::Dialog::doModal();
    --s_open;
    return result;
}

int BParaBaseDialog::openCount()
{
    return s_open.load();
}

bool BParaBaseDialog::onInitDialog()
{
    ui::Dialog::onInitDialog();
    WindowTitle::setTitle(this, CString(), CString());
    return true;
}

void BParaBaseDialog::onCancel()
{
    endRun();
}

DD_Helper* BParaBaseDialog::helperOf(DeviceDescription* description)
{
    return description != nullptr ? description->getHelper() : nullptr;
}

int BParaBaseDialog::getAccessLevel() const
{
    for (int bit = 0; bit < 16; ++bit)
        if ((m_accessLevelMask & (1u << bit)) != 0)
            return bit;
    return 0;
}

void BParaBaseDialog::confirmStep(int step)
{
    m_run.setStep(step);
    m_run.setConfirmed(true);
    endDialog(ui::IDOK);
}

void BParaBaseDialog::goBack(int step)
{
    m_run.setStep(step);
    m_run.setConfirmed(false);
    endDialog(ui::IDOK);
}

void BParaBaseDialog::endRun()
{
    // Without the engine's run for step 0: the document disconnects.
    m_run.setStep(0);
    m_run.setConfirmed(false);
    m_run.setDisconnectRequested(true);
    endDialog(ui::IDCANCEL);
}

void BParaBaseDialog::addStepButtons(ui::DialogTemplate& t, int backId, int x, int y, const char* okCaption)
{
    constexpr ui::Style v = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
    t.items.push_back({ui::ItemKind::Button, backId, "< Back", x, y, 55, 14, v});
    t.items.push_back({ui::ItemKind::Button, ui::IDOK, okCaption, x + 60, y, 55, 14, v | ui::BS_DEFPUSHBUTTON});
    t.items.push_back({ui::ItemKind::Button, ui::IDCANCEL, "Cancel", x + 120, y, 55, 14, v});
}
