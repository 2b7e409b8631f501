#pragma once
// The tariff step: the calendar names and activation dates of tree and
// meter, and which parts of the tree's tariff data are written.
#include "app/paramdialogs/steps/BParaBaseDialog.h"
#include "app/paramdialogs/steps/ColorControls.h"
#include "platform/CString.h"

class BParaTouDlg : public BParaBaseDialog {
public:
    static constexpr int kTemplateId = 15799;
    static constexpr int kCompleteId = 15939;
    static constexpr int kActiveId = 15938;
    static constexpr int kPassiveId = 15943;
    static constexpr int kSpecialDaysId = 15944;
    static constexpr int kEmergencyId = 15945;
    static constexpr int kTreeActiveId = 15935;
    static constexpr int kTreePassiveId = 15936;
    static constexpr int kTreeDateId = 15937;
    static constexpr int kDeviceActiveId = 15940;
    static constexpr int kDevicePassiveId = 15941;
    static constexpr int kDeviceDateId = 15942;
    static constexpr int kBackId = 15933;
    static constexpr UINT kUndefinedText = 15590;
    static constexpr const char* kUndefinedTime = "FFFFFFFFFFFFFFFFFF8000FF";

    BParaTouDlg(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device, WORD accessLevelMask);

    // The names and activation time of a tariff text; empty when it is no
    // tariff document.
    struct Calendars {
        CString active;
        CString passive;
        CString activation;
    };
    static Calendars readCalendars(const CString& xml);
    // The value of "DataSelection" for the four boxes' states.
    static int dataSelection(bool active, bool passive, bool specialDays, bool emergency);

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onOK() override;

private:
    bool allowsEmergency() const;
    void applyComplete();
    CString activationText(const CString& time) const;

    CColorEdit m_deviceEdits[3];
};
