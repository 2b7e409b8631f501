#pragma once
// The communication unit's start step: the unit as read beside the tree,
// and the kinds of change the two allow.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"

class BParaCuStartDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15806;
    static constexpr int kSerialId = 16023;
    static constexpr int kDeviceFirmwareId = 16024;
    static constexpr int kDeviceConfigurationId = 16025;
    static constexpr int kTreeFirmwareId = 16026;
    static constexpr int kTreeConfigurationId = 16027;
    static constexpr int kFirstOptionId = 16028;
    static constexpr int kOptionCount = 3;
    static constexpr UINT kNoOperationText = 18761;

    BParaCuStartDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                    WORD accessLevelMask);

    // Without an option the unit's differences are told and the run ends
    // unseen.
    int doModal() override;
    bool onInitDialog() override;
    void onOK() override;

private:
    int computeOffers() const;

    CColorEdit m_deviceEdits[3];
    int m_offers = 0;
};
