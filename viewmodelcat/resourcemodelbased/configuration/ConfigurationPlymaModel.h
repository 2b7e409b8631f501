#pragma once
// The configuration parameter group of the Plyma family (type designation
// "M." and six option letters, firmware M12, M13, M40 and M14). An applied
// value text sets the options and rebuilds the designation from them; each
// preparation sets the fixed logical names and identification texts of six
// objects and fills an empty pulse output constant. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

class GroupSpec;
class MorivaPart;
class RootViewModel;

class ConfigurationPlymaModel : public Res2ndGenModel {
public:
    enum Part : int {
        SoftwareVersion, MeterConfiguration, ConnectionType, Class, BasicCurrent, NominalVoltageRange, ControlLogic,
        Control, Registration, Measurement, ReverseFlowDetection, MeterType, Frequency, NominalVoltage,
        SoftwareVersionAsNumber, ActivePulseNbr, AntiTampering, Buzzer,
        PulseConstant, // POP01
        MaximumCurrent, // primary values
        PartCount
    };
    static constexpr int kFieldCount = 17;

    // The root is taken as by every configuration model; an edit of this
    // family prepares nothing beyond the model itself.
    ConfigurationPlymaModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~ConfigurationPlymaModel() override;

    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 375; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*force*/) override {}
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    // Also false while a part the model needs is missing.
    bool evaluateAvailable() const override;

    // 0 read only, 2 parameter tree, 1 editable.
    int getEditMode() const;

    MorivaPart* part(Part which) const { return m_parts[which]; }
    bool hasRequiredParts() const;

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }

    void rebuildTypeDesignation();
    void setTypeDesignationChars(int position, const CString& value, bool singleCharacter);
    // Rate selection 0 has no tariff switching.
    void normaliseTariffSwitching();
    CString printLine(unsigned labelId, const CString& value) const;
    CString printLineFromText(unsigned labelId, unsigned valueId) const;

    CString m_configurationName;
    CString m_primaryValuesName;
    CString m_pulseName = "POP01";
    MorivaPart* m_parts[PartCount] = {};
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
};
