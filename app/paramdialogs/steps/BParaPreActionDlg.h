#pragma once
// Before the write of all parameters: how the meter clock is set, with
// the meter's clock as read beside it.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"

class BParaPreActionDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15800;
    static constexpr int kBackId = 15950;

    BParaPreActionDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                      WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    CColorEdit m_clockEdits[4];
};
