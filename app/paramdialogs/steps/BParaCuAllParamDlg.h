#pragma once
// The communication unit's parameter step: which parts of the unit's
// parameters are written, and whether a change of its address settings
// needs a second phase after the unit has taken them over.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "platform/CString.h"

class BParaCuAllParamDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15807;
    static constexpr int kAllId = 16039;
    static constexpr int kGeneralId = 16151;
    static constexpr int kChannel1Id = 16040;
    static constexpr int kChannel2Id = 16041;
    static constexpr int kParameterisationId = 16042;
    static constexpr int kTreeValueId = 16043;
    static constexpr int kDeviceValueId = 16044;
    static constexpr int kBackId = 16038;

    BParaCuAllParamDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                       WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    void applyAll();
    void updateFinish();
    void saveParameterisationId();

    CColorEdit m_deviceEdit;
};
