#pragma once
// The configuration parameter group of the OKA family: the configuration
// object, the maximum current and the frequency edited as one value text of
// 21 fields, from which the type designation is rebuilt and the family's
// fixed settings and primary values are written. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class GroupSpec;
class MorivaPart;
class RootViewModel;

class ConfigurationOKAModel : public Res2ndGenModel {
public:
    enum Part : int {
        Class, NetworkType, ConnectionType, SoftwareVersion, ActivePulseNbr, NominalVoltageRange, NominalVoltage,
        BasicCurrent, LEDPulseLength, MeterConfiguration, Measurement, ElectricalInterface, Registration,
        StoredValues, Control, ControlLogic, SoftwareVersionAsNumber, NumOfEnergyRegisters, String4, Frequency,
        MeterType, Num5, Num6, ExtensionBoard, AntiTampering, AlertLED,
        MaximumCurrent, StoredValuesPages, StoredValuesStart, StoredValuesEntries, MmsFrequency, EventLogPages,
        EventLogStart, EventLogEntries, PartCount
    };

    ConfigurationOKAModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~ConfigurationOKAModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 346; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*force*/) override {}
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool afterLoad) override;

    void setViewFlag(bool flag) { m_viewFlag = flag; }
    int getAccessMode() const;
    bool isInputsOnlyExtension(const CString&) const { return false; }
    bool isOutputsOnlyExtension(const CString& text) const;
    bool isInputsExtension(const CString& text) const;
    bool allowsEnergyRegisterChoice(const CString&) const { return true; }
    // The tariff-control group that the terminals code allows.
    bool isTariffControlGroup2(const CString& terminals) const;
    bool isTariffControlGroup3(const CString& terminals) const;
    void writeMeterConfiguration();
    void setDesignationText(int position, const CString& text, bool singleCharacter);
    CString getClassText() const;
    CString formatPrintLine(unsigned labelId, const CString& value) const;
    CString formatPrintLineWithText(unsigned labelId, unsigned valueId) const;

    MorivaPart* part(Part which) const { return m_parts[which]; }

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }
    // The value text of the group spec at the part's value; empty outside it.
    CString groupText(int spec, Part which) const;
    // The value's index in the group spec; the part keeps its value when
    // the text is none of them.
    void setFromGroup(Part which, int spec, const CString& value);
    CString primaryCurrentText() const;
    CString objectName(const char* code) const;

    RootViewModel* m_root;
    bool m_viewFlag = true;
    // Object names by code: CFG, PRV, EVL, STV, LDP, DMM, MMS.
    CString m_names[7];
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
    MorivaPart* m_parts[PartCount] = {};
};
