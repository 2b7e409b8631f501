#pragma once
// The parameter groups of the QJ family's configuration: the hardware
// configuration (meter configuration text, firmware, contacts, frequency,
// network) and the software configuration text, one letter per feature,
// from which the feature parameters of the configuration object follow.
// GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class GroupSpec;
class MorivaPart;
class RootViewModel;

class HardwareConfigQJModel : public Res2ndGenModel {
public:
    enum Part : int {
        MeterConfiguration, SoftwareVersion, SoftwareVersionAsNumber, Case, NetworkType, Class, DisplayType,
        PowerQualityModul, TransmittingContacts, Frequency, AdditionalPower, AdditionalPowerType, LEDPulseLength,
        PartCount
    };

    HardwareConfigQJModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~HardwareConfigQJModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 348; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override { return true; }
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool afterLoad) override;

    MorivaPart* part(Part which) const { return m_parts[which]; }

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }

    RootViewModel* m_root;
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
    MorivaPart* m_parts[PartCount] = {};
};

class SoftwareConfigQJModel : public Res2ndGenModel {
public:
    enum Part : int {
        SoftConfigType, SinglePhase, PowerFactorCalc, Losses, FrequencyMonitors, VoltageDips, THD,
        AuxFeederOperation, CTVTCorrection, TransContactFunction, MeterType, UserConfiguration,
        TransmittingContacts, ControlLogic, Control, StoredValues, Diagnostics, PowerMonitor, MeterTypeLORNE,
        NetworkTypeLORNE, SubsetIEC870, CalendarBase, PartCount
    };

    SoftwareConfigQJModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~SoftwareConfigQJModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 349; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override { return true; }
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool afterLoad) override;

    bool isConfigurationSupported(bool& class4Allowed, bool& class6Allowed) const;
    bool isConfigurationSupported() const;
    std::int64_t getCalendarBase() const { return number(CalendarBase); }
    void writePowerFactorRegisterDefaults();
    CString getLorneMeterTypeName() const;
    int getLorneNetworkType() const;
    CString formatEnabledLine(bool flag, unsigned labelId, const CString& enabledText) const;

    MorivaPart* part(Part which) const { return m_parts[which]; }

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }
    void loadClassDefaults();

    RootViewModel* m_root;
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
    MorivaPart* m_parts[PartCount] = {};
};
