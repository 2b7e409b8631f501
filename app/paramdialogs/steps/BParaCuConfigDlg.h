#pragma once
// The communication unit's configuration step: the unit's and the tree's
// configuration ids; Finish writes what the run holds then, never the
// groups of an earlier choice.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"

class BParaCuConfigDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15804;
    static constexpr int kDeviceId = 16010;
    static constexpr int kTreeId = 16011;
    static constexpr int kBackId = 16009;

    BParaCuConfigDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                     WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    CColorEdit m_deviceEdit;
};
