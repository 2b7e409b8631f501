#pragma once
// The communication unit's modem initialisation strings: the unit's ten
// AT commands with their answers, editable beside the values read.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"

class BParaCuInitStringsDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15811;
    static constexpr int kBackId = 3;
    static constexpr int kRowCount = 10;
    static constexpr int kCommandIds[kRowCount] = {16045, 16049, 16053, 16057, 16061,
                                                   16065, 16069, 16073, 16077, 16081};
    static constexpr int kAnswerIds[kRowCount] = {16046, 16050, 16054, 16058, 16062,
                                                  16066, 16070, 16074, 16078, 16082};
    static constexpr int kDeviceCommandIds[kRowCount] = {16090, 16047, 16051, 16055, 16059,
                                                         16063, 16067, 16071, 16075, 16079};
    static constexpr int kDeviceAnswerIds[kRowCount] = {16091, 16048, 16052, 16056, 16060,
                                                        16064, 16068, 16072, 16076, 16080};

    BParaCuInitStringsDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                          WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    CColorEdit m_deviceEdits[2 * kRowCount];
};
