#pragma once
// The configuration parameter group of the Belmora family (type
// designations beginning "T." or "0"). The designation is the master: each
// preparation derives the option parts from it and writes the family's fixed
// measurement settings; an applied value text writes the options and
// rebuilds the designation in the short layout (firmware ending in 0) or the
// long one. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

class GroupSpec;
class MorivaPart;
class RootViewModel;

class ConfigurationBelmoraModel : public Res2ndGenModel {
public:
    enum Part : int {
        SoftwareVersion, MeterConfiguration, Control, SoftwareVersionAsNumber, ModuleType,
        RemoteComunicationInterface, NumOfInputs, NumOfOutputs, MeterType, LocalCommunicationInterface,
        OutputControl, Buzzer, PowerQualityModul, DigitalInput, AlertFunctions,
        ControlSignal, // SOT02
        CapturePeriod1, CapturePeriod2, CapturePeriod3, CapturePeriod4, // SVP01 to SVP04
        PartCount
    };
    static constexpr int kFieldCount = 14;

    ConfigurationBelmoraModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~ConfigurationBelmoraModel() override;

    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 373; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*force*/) override {}
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    // Also false while a part the model needs is missing.
    bool evaluateAvailable() const override;

    // 0 read only, 2 parameter tree, 1 editable.
    int getEditMode() const;
    void setViewInputValid(bool valid) { m_viewInputValid = valid; }
    bool isViewInputValid() const { return m_viewInputValid; }
    bool isValueTextRefused() const { return m_valueTextRefused; }

    MorivaPart* part(Part which) const { return m_parts[which]; }
    bool hasRequiredParts() const;

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }
    CString groupText(int table, Part which) const;

    void writeFixedSettings();
    void rebuildShortDesignation();
    void rebuildLongDesignation();
    void setTypeDesignationChars(int position, const CString& value, bool singleCharacter);
    // The object that drives the control signal, from the outputs and the
    // output control; empty to leave it.
    CString controlSignalOf(std::int64_t outputs, std::int64_t outputControl) const;

    CString printLine(unsigned labelId, const CString& value) const;
    CString printLineFromText(unsigned labelId, unsigned valueId) const;

    RootViewModel* m_root;
    CString m_objectName;
    MorivaPart* m_parts[PartCount] = {};
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
    bool m_viewInputValid = true;
    // A value text that was short or named a value outside its table
    // changed nothing; cleared by the next accepted one.
    bool m_valueTextRefused = false;
};
