#pragma once
// The set-up of one communication interface of the meter: its initial
// protocol, the rates that protocol uses, the IEC time-out, the HDLC
// transmit buffer, the DLMS response time, the M-Bus mode, the handshake
// lines and the access protection. Only the rows of the chosen protocol are
// shown, packed one under the other; the interface's TYPE, the family and
// the firmware decide which protocols and groups exist.
#include "views/controls/StatusEdit.h"
#include "views/forms/communication/CommunicationSetupForm.h"

class CommunicationSetupModel;

class CommunicationSetupView : public CommunicationSetupForm {
public:
    static constexpr int kTemplateId = 25585;
    static constexpr int kAutodetectId = 25734;
    static constexpr int kIecId = 25732;
    static constexpr int kDlmsId = 25733;
    static constexpr int kDlt645Id = 25989;
    static constexpr int kIec60870Id = 25990;
    static constexpr int kStartRateId = 25457;
    static constexpr int kMaxRateId = 25736;
    static constexpr int kRateId = 25737;
    static constexpr int kTimeoutId = 25742;
    static constexpr int kStartRateLabelId = 25738;
    static constexpr int kMaxRateLabelId = 25739;
    static constexpr int kRateLabelId = 25740;
    static constexpr int kTimeoutLabelId = 25741;
    static constexpr int kBufferId = 26230;
    static constexpr int kBufferLabelId = 26229;
    static constexpr int kResponseId = 26233;
    static constexpr int kResponseLabelId = 26231;
    static constexpr int kResponseUnitId = 26234;
    static constexpr int kMBusGroupId = 25754;
    static constexpr int kSlaveId = 25755;
    static constexpr int kSlave9BitId = 25756;
    static constexpr int kHandshakeGroupId = 26054;
    static constexpr int kDtrId = 26055;
    static constexpr int kCtsId = 25588;
    static constexpr int kDsrId = 26467;
    static constexpr int kWarningId = 26388;
    static constexpr int kAccessGroupId = 26056;
    static constexpr int kIecProtectionId = 26057;
    static constexpr int kHdlcProtectionId = 25589;
    static constexpr int kSeparatorId = 26232;

    // Radio order of the form; the value text has its own protocol codes.
    enum Radio : int { Autodetect, Iec, Dlms, Dlt645, Iec60870, RadioCount };

    CommunicationSetupView(CommunicationSetupModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // -1 while no radio is checked.
    int getProtocolRadio() const;

private:
    enum Row : int { StartRow, MaxRow, RateRow, TimeoutRow, BufferRow, ResponseRow, RowCount };

    CommunicationSetupModel* setupModel() const;
    const DD_Helper* helper() const { return getDeviceDescriptionHelper(); }
    bool isVersionH03To89() const;
    bool isVariantT() const;
    bool hasD28() const;
    // The fixed protocol as the form weighs it: 0 when none is fixed.
    int fixedProtocolValue() const;
    bool isP06Electrical() const;
    void setProtocolRadio(int radio);
    void updateRateRows(bool layout);
    void arrangeProtocolRadios();
    void layoutGroups();
    void placeRow(Row row, int step);
    void placeRadio(int radio, int row);
    void showRow(Row row, bool shown);
    void onProtocolClicked() override;
    void onRatesChanged() override;
    void onOtherNotify(const ui::Notification& n) override;

    mutable StatusEdit m_buffer {false};
    mutable StatusEdit m_response {false};
    CString m_kept = "0";
    int m_shownCode = 0;
    bool m_editable = true;
    bool m_groupsLaidOut = false;
};
