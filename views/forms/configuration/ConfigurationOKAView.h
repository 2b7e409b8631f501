#pragma once
// The meter configuration form of the Oka family: one value text of 21
// fields, most of them a box's value within the group that the other
// choices select. Every fill and every change re-derives the groups, the
// voltage limits and which feature switches the firmware offers.
#include "ui/Painter.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class ConfigurationOKAModel;
class DD_Helper;

class ConfigurationOKAView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 25579;
    static constexpr int kMeasurementId = 25682;
    static constexpr int kNetworkId = 25683;
    static constexpr int kFirmwareId = 25689;
    static constexpr int kConnectionId = 25684;
    static constexpr int kAccuracyId = 25685;
    static constexpr int kRangeId = 25686;
    static constexpr int kBasicCurrentId = 25687;
    static constexpr int kImaxId = 25688;
    static constexpr int kTarifficationId = 25690;
    static constexpr int kTerminalsId = 25691;
    static constexpr int kAntiTamperingId = 26221;
    static constexpr int kTariffControlId = 25700;
    static constexpr int kInterfaceId = 25692;
    static constexpr int kRegistersId = 25457;
    static constexpr int kVoltageId = 25697;
    static constexpr int kFrequencyId = 25741;
    static constexpr int kLedId = 25698;
    static constexpr int kR2Id = 25699;
    static constexpr int kStoredValuesId = 25701;
    static constexpr int kAlertLedId = 26311;
    static constexpr int kConfigurationIdId = 25693;
    static constexpr int kMeterTypeId = 25694;
    static constexpr int kVoltageRangeId = 25704;
    static constexpr int kAlertLine1Id = 26312;
    static constexpr int kAlertLine2Id = 26313;
    static constexpr unsigned kRangeTextPhaseId = 27735;
    static constexpr unsigned kRangeTextLineId = 27736;

    ConfigurationOKAView(ConfigurationOKAModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void notifyValueChanged() override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;
    void switchConfiguration(const CString& configuration) override;

    ui::Window* item(int id) const { return contentControl(id); }
    GroupComboBox* groupBox(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void updateDependentControls();
    void voltageLimits(int& lower, int& upper, bool& wide) const;
    void selectImaxAndR2Groups();
    int registersGroup() const;

    ConfigurationOKAModel* m_model;
    DD_Helper* m_helper;
    ui::Font m_meterTypeFont;
    mutable GroupComboBox m_measurement{true, false};
    mutable GroupComboBox m_network{true, false};
    mutable GroupComboBox m_firmware{true, false};
    mutable GroupComboBox m_connection{true, false};
    mutable GroupComboBox m_accuracy{false, false};
    mutable GroupComboBox m_range{false, false};
    mutable GroupComboBox m_basicCurrent{false, false};
    mutable GroupComboBox m_imax{false, false};
    mutable GroupComboBox m_tariffication{false, false};
    mutable GroupComboBox m_terminals{false, false};
    mutable GroupComboBox m_tariffControl{false, false};
    mutable GroupComboBox m_interface{true, false};
    mutable GroupComboBox m_registers{true, false};
    mutable GroupComboBox m_frequency{true, false};
    mutable GroupComboBox m_led{true, false};
    mutable GroupComboBox m_r2{false, false};
    mutable StatusEdit m_voltage{false};
    RangeSpec m_voltageRange{"INT=0;0"};
    bool m_enabled = true;
};
