#pragma once
// After the write of all parameters: which profiles, logs and registers
// the meter resets; the chosen reset services are marked and run next.
#include <vector>

#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "platform/CString.h"

class BParaPostAction : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15801;
    static constexpr int kAllProfilesId = 15966;
    static constexpr int kAllRegistersId = 15970;
    static constexpr int kDedicatedLogsId = 16073;
    static constexpr int kEnergyRegistersId = 15971;
    static constexpr int kDemandRegistersId = 15973;
    static constexpr int kDipTableId = 16052;
    static constexpr int kResetAlertId = 16125;
    static constexpr int kDisconnectorLogId = 16126;

    BParaPostAction(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                    WORD accessLevelMask);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;
    void onCancel() override;

private:
    bool mark(const CString& attribute) const;
    bool dedicatedLogsChanged() const;

    std::vector<int> m_profiles;
    std::vector<int> m_registers;
};
