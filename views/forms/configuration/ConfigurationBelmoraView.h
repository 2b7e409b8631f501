#pragma once
// The form of the Belmora family's meter configuration: the number of the
// firmware version decides which connections, interfaces, inputs, outputs
// and alert functions are offered.
#include "ui/Painter.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class ConfigurationBelmoraModel;

class ConfigurationBelmoraView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 27857;
    static constexpr int kConnectionId = 25457;
    static constexpr int kRemoteId = 26264;
    static constexpr int kTariffId = 26265;
    static constexpr int kFirmwareId = 26270;
    static constexpr int kLocalId = 26304;
    static constexpr int kInputsId = 26306;
    static constexpr int kOutputsId = 26307;
    static constexpr int kOutputControlId = 26308;
    static constexpr int kDisconnectorId = 26305;
    static constexpr int kDemandId = 25588;
    static constexpr int kDigitalInputId = 26321;
    static constexpr int kDigitalInputLabelId = 26319;
    static constexpr int kAlertId = 26322;
    static constexpr int kAlertLabelId = 26320;
    static constexpr int kConfigurationIdId = 26268;
    static constexpr int kMeterTypeId = 26295;

    ConfigurationBelmoraView(ConfigurationBelmoraModel* model, ui::Window* parent);
    ~ConfigurationBelmoraView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void notifyValueChanged() override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override {}
    void enableControls(bool enable) override;
    void switchConfiguration(const CString& configuration) override;

    ui::Window* item(int id) const { return contentControl(id); }
    GroupComboBox* groupBox(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void applyFirmwareRules();
    // The two digits after the letter of the firmware version.
    int firmwareNumber() const;

    ConfigurationBelmoraModel* m_model;
    bool m_loading = false;
    ui::Font m_meterTypeFont = ConfigurationBaseView::meterTypeFont();
    mutable GroupComboBox m_connection{false, true};
    mutable GroupComboBox m_remote{true, false};
    mutable GroupComboBox m_tariff{false, true};
    mutable GroupComboBox m_firmware{false, true};
    mutable GroupComboBox m_local{false, true};
    mutable GroupComboBox m_inputs{false, true};
    mutable GroupComboBox m_outputs{false, true};
    mutable GroupComboBox m_outputControl{false, true};
    mutable GroupComboBox m_digitalInput{false, true};
    mutable GroupComboBox m_alert{false, true};
};
