#pragma once
// The meter's configuration step: the device's and the tree's type
// designations side by side; Finish writes the configuration group.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"

class BParaConfigDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15803;
    static constexpr int kDeviceId = 16004;
    static constexpr int kTreeId = 16005;
    static constexpr int kBackId = 16003;
    // The groups of the configuration write.
    static constexpr const char* kWriteGroups = "AX";

    BParaConfigDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device, WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    CColorEdit m_deviceEdit;
};
