#pragma once
// Undervoltage with current: the threshold in percent of the nominal
// voltage (written in whole volts), the activation delay, the minimum
// currents in normal and battery mode (entered in mA, written 16.16) and
// the log. Without variant T the battery-mode current is derived from the
// normal-mode one and only shown.
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_UnderVoltageWithCurrent : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 25641;
    static constexpr int kNominalId = 26041;
    static constexpr int kPercentId = 25457;
    static constexpr int kVoltsId = 26042;
    static constexpr int kNormalId = 26043;
    static constexpr int kNormalHintId = 26255;
    static constexpr int kBatteryId = 26257;
    static constexpr int kBatteryListId = 26310;
    static constexpr int kBatteryHintId = 26256;
    static constexpr int kDelayId = 26044;
    static constexpr int kLogId = 26089;
    static constexpr unsigned kMinimumTextId = 27836;

    GMM_UnderVoltageWithCurrent();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    void refreshHook() override;
    bool onInitDialog() override;

    // The battery-mode current of a normal-mode one in mA: the range's
    // minimum below it, empty above it.
    CString batteryFor(const CString& normal) const;

protected:
    void enableInputs(bool on) override;

private:
    bool variantT() const;
    int nominal() const;
    int batteryControl() const { return variantT() ? kBatteryListId : kBatteryId; }
    CString voltsFor(const CString& percent) const;

    // The currents as read, which compose as read while shown so.
    monitorEvent::ReadField m_readNormal;
    monitorEvent::ReadField m_readBattery;
    mutable StatusComboBox m_percent;
    mutable StatusComboBox m_normal;
    mutable StatusComboBox m_batteryList;
    mutable StatusEdit m_battery{false};
    mutable StatusEdit m_delay{false};
};
