#pragma once
// The meter's start step: the meter as read beside the prepared tree, and
// the kinds of change the two allow.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "platform/CString.h"

class DD_Helper;

class BlockParaDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15797;
    static constexpr int kSerialId = 15885;
    static constexpr int kTreeFirmwareId = 15893;
    static constexpr int kDeviceFirmwareId = 15889;
    static constexpr int kTreeConfigurationId = 15894;
    static constexpr int kDeviceConfigurationId = 15891;
    static constexpr int kTreeVoltageId = 16134;
    static constexpr int kDeviceVoltageId = 16135;
    static constexpr int kTreeCurrentId = 16137;
    static constexpr int kDeviceCurrentId = 16138;
    static constexpr int kMemoryGroupId = 16112;
    // Tree and device page fields: event log, stored values, load profile,
    // load profile 2.
    static constexpr int kTreePagesIds[4] = {16101, 16102, 16103, 16104};
    static constexpr int kDevicePagesIds[4] = {16113, 16099, 16100, 16105};
    static constexpr int kFirstOptionId = 15896;
    static constexpr int kOptionCount = 4;
    static constexpr int kNextId = 15882;
    static constexpr int kCancelId = 15883;
    static constexpr UINT kNoOperationText = 18761;
    // Labels of the rows that hide with their fields.
    static constexpr int kVoltageLabelId = 1101;
    static constexpr int kCurrentLabelId = 1102;
    static constexpr int kFirstPagesLabelId = 1110;

    BlockParaDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device, WORD accessLevelMask);

    // Whether the two type designations count as one configuration.
    static bool configurationsMatch(const CString& tree, const CString& device, bool familyT,
                                    const CString& treeVersion);
    // The options offered, bit i for option i.
    int getOfferMask() const { return m_offers; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    void showMemory(DD_Helper* tree, DD_Helper* device);
    void showRatings(DD_Helper* tree, DD_Helper* device);
    int computeOffers(DD_Helper* tree, DD_Helper* device) const;

    CColorEdit m_deviceEdits[8];
    // Event log, stored values, load profile, load profile 2 of each side.
    CString m_treePages[4];
    CString m_devicePages[4];
    int m_offers = 0;
};
