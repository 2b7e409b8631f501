#pragma once
// The form of the Plyma family's meter configuration: the firmware version
// decides which networks, currents, rates and constants are offered, and
// the network which voltages and measuring methods.
#include "ui/Painter.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class ConfigurationPlymaModel;

class ConfigurationPlymaView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 27861;
    static constexpr int kFirmwareId = 26281;
    static constexpr int kConfigurationIdId = 26289;
    static constexpr int kNetworkId = 25457;
    static constexpr int kAccuracyId = 26282;
    static constexpr int kVoltageId = 26291;
    static constexpr int kBasicCurrentId = 26283;
    static constexpr int kMaximumCurrentId = 26284;
    static constexpr int kFrequencyId = 26292;
    static constexpr int kRateSelectionId = 26285;
    static constexpr int kRateSwitchingId = 26287;
    static constexpr int kInvertId = 26286;
    static constexpr int kMeasuringMethodId = 26288;
    static constexpr int kR2Id = 26297;
    static constexpr int kPulseOutputId = 26315;
    static constexpr int kPulseOutputLabelId = 26323;
    static constexpr int kBreakerId = 26303;
    static constexpr int kAntitamperingId = 25588;
    static constexpr int kMeterTypeId = 26294;
    static constexpr int kRateSwitchingLabelId = 26299;
    static constexpr int kInvertLabelId = 26300;

    ConfigurationPlymaView(ConfigurationPlymaModel* model, ui::Window* parent);
    ~ConfigurationPlymaView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void notifyValueChanged() override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override {}
    void enableControls(bool enable) override;
    void switchConfiguration(const CString& configuration) override;

    ui::Window* item(int id) const { return contentControl(id); }
    GroupComboBox* groupBox(int id) const;
    int volts() const { return m_volts; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void updateDependentControls();
    void selectRateSwitchingGroup();
    // 230, 220 or 240 V by the nominal-voltage entry; the volts held for
    // another value.
    int voltsOf(const CString& voltage) const;
    void selectVersionGroups(const CString& firmware);
    void selectNetworkGroups(const CString& network, bool measuringMethod);
    int selection(int id) const;
    void setSelection(int id, const CString& index);
    void onFirmwareChanged();

    ConfigurationPlymaModel* m_model;
    int m_volts = 230;
    bool m_loading = false;
    ui::Font m_meterTypeFont = ConfigurationBaseView::meterTypeFont();
    mutable GroupComboBox m_firmware{true, false};
    mutable GroupComboBox m_network{true, false};
    mutable GroupComboBox m_voltage{true, false};
    mutable GroupComboBox m_maximumCurrent{false, false};
    mutable GroupComboBox m_rateSelection{true, false};
    mutable GroupComboBox m_rateSwitching{true, false};
    mutable GroupComboBox m_measuringMethod{true, false};
    mutable GroupComboBox m_r2{true, false};
    mutable GroupComboBox m_pulseOutput{true, false};
};
