#pragma once
// The configuration form of a meter's communication unit: base type,
// firmware, the two channels, the modem, the protocols and the external
// pulse inputs. From these it derives the unit's hardware code, its
// configuration id and its device type by the board rows of the unit's
// table file; a combination with no row changes none of them.
#include <memory>

#include "ui/Painter.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class CommunicationUnitTables;
class ConfigurationCUModel;

class ConfigurationCUView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 27870;
    static constexpr int kBaseTypeId = 25457;
    static constexpr int kFirmwareId = 26329;
    static constexpr int kChannel1Id = 26321;
    static constexpr int kChannel2Id = 26322;
    static constexpr int kExternalModemId = 26336;
    static constexpr int kModemLabelId = 26332;
    static constexpr int kModemId = 26335;
    static constexpr int kDlmsId = 26337;
    static constexpr int kIecOnlyId = 26338;
    static constexpr int kProtocolLabelId = 26341;
    static constexpr int kPulseInputsId = 26327;
    static constexpr int kHardwareIdId = 26333;
    static constexpr int kConfigurationIdId = 26334;
    static constexpr int kDeviceTypeId = 26344;

    ConfigurationCUView(ConfigurationCUModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override {}
    void enableControls(bool enable) override;
    // The tree's switch is not this form's.
    void switchConfiguration(const CString& /*configuration*/) override {}

    // The first two characters of the base-type value.
    CString getBaseTypeCode() const;
    // "1" for the alternative radio module, else "0"; empty until the
    // first complete fill.
    CString getBgs3Digit() const;

    ui::Window* item(int id) const { return contentControl(id); }
    GroupComboBox* groupBox(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The base type's number in the model's table, from 1; 0 for none.
    int entry() const;
    void applyBaseTypeRules();
    void composeConfiguration();
    void updateExternalModem();
    void updateModemType();
    void updatePulseInputs();
    void updateProtocols();
    void applyChannel2Rules();
    void applyPulseInputsOn();
    void applyPulseInputsOff();
    int channel2GroupOfEntry1() const;
    int firmwareNumber() const;
    bool isEditable() const;

    ConfigurationCUModel* m_model;
    std::shared_ptr<const CommunicationUnitTables> m_tables;
    ui::Font m_deviceTypeFont;
    mutable GroupComboBox m_baseType{false, true};
    mutable GroupComboBox m_firmware{true, true};
    mutable GroupComboBox m_channel1{true, true};
    mutable GroupComboBox m_channel2{true, true};
    mutable GroupComboBox m_modem{false, true};
    bool m_longId = false;
    // The model keeps the alternative radio module in the id, not in the
    // base type.
    bool m_alternativeModule = false;
    bool m_editable = true;
};
