#pragma once
// The set-up of one port of the meter's communication unit: the initial
// protocol, the rates, the IEC time-out, the DLMS response delay, the
// operating mode, access protection, handshake lines and parity. The unit's
// kind and variant decide which rows and groups exist and which can be
// changed; hidden rows and groups leave no gaps.
#include <initializer_list>
#include <vector>

#include "views/controls/StatusEdit.h"
#include "views/forms/communication/CommunicationSetupForm.h"

class CommunicationSetupCUModel;

class CommunicationSetupCUView : public CommunicationSetupForm {
public:
    static constexpr int kTemplateId = 27910;
    static constexpr int kAutodetectId = 26571;
    static constexpr int kIecId = 26572;
    static constexpr int kDlmsId = 26573;
    static constexpr int kIec60870Id = 26574;
    static constexpr int kNoProtocolId = 26602;
    static constexpr int kStartRateId = 26579;
    static constexpr int kMaxRateId = 26580;
    static constexpr int kRateId = 26581;
    static constexpr int kTimeoutId = 26582;
    static constexpr int kStartRateLabelId = 26575;
    static constexpr int kMaxRateLabelId = 26576;
    static constexpr int kRateLabelId = 26577;
    static constexpr int kTimeoutLabelId = 26578;
    static constexpr int kDelayId = 26597;
    static constexpr int kDelayLabelId = 26596;
    static constexpr int kDelayUnitId = 26610;
    static constexpr int kSeparatorId = 26233;
    static constexpr int kModeGroupId = 26590;
    static constexpr int kSlaveId = 26591;
    static constexpr int kMasterId = 26593;
    static constexpr int kBaudSwitchId = 26594;
    static constexpr int kMaster9BitId = 26592;
    static constexpr int kAccessGroupId = 26584;
    static constexpr int kIecAddressId = 26585;
    static constexpr int kHdlcAddressId = 26586;
    static constexpr int kHandshakeGroupId = 26587;
    static constexpr int kDtrId = 26588;
    static constexpr int kCtsId = 26589;
    static constexpr int kParityGroupId = 26595;
    static constexpr int kSoftParityId = 26598;
    static constexpr int kNoParityId = 26599;
    static constexpr int kParityEnabledId = 26600;
    static constexpr int kParityDisabledId = 26601;

    enum Radio : int { Autodetect, Iec, Dlms, Iec60870, NoProtocol, RadioCount };

    // The controls of one group box, shown, enabled and moved together.
    class GroupHelper {
    public:
        GroupHelper(CommunicationSetupCUView& view, std::initializer_list<int> ids) : m_view(view), m_ids(ids) {}
        void show(bool shown);
        void enable(bool enabled);
        void moveBy(int dy);
        ui::Window* box() const;

    private:
        CommunicationSetupCUView& m_view;
        std::vector<int> m_ids;
    };

    CommunicationSetupCUView(CommunicationSetupCUModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // The radio of a protocol code on this port, and back; -1 and 0 where
    // the port has none.
    static int radioOfCode(int port, int code);
    static int codeOfRadio(int port, int radio);
    int getProtocolRadio() const;
    GroupComboBox& rateBox(int id);

private:
    enum Group : int { AccessGroup, HandshakeGroup, ParityGroup, ModeGroup, GroupCount };

    CommunicationSetupCUModel* unitModel() const;
    int port() const;
    void layoutProtocolRadios();
    void relayoutRows(bool move);
    void layoutGroups(bool firstPass);
    void onOperatingMode();
    void placeRow(int rowIndex, int position);
    void onProtocolClicked() override;
    void onRatesChanged() override;
    void onOtherNotify(const ui::Notification& n) override;

    mutable StatusEdit m_delay {false};
    std::vector<GroupHelper> m_groups;
    bool m_editable = true;
    bool m_once = true;
    int m_shownCode = 0;
    int m_modeHeight = 0;
    int m_accessHeight = 0;
    int m_handshakeHeight = 0;
    int m_checkRow = 0;
    int m_modeShrink = 0;
};
