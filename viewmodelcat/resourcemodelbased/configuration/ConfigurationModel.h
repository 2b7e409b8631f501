#pragma once
// The parameter group of the base family's configuration object CFG01 and
// the objects that follow its type designation (primary values, memory of
// logs and profiles, calendar base, frequency, article). The view reads
// and writes the bound parameters directly and calls the services below;
// the model keeps the parameters consistent with the designation, lays
// out the profile memory, offers the allowed meter constants and prints
// the configuration. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class GroupSpec;
class MorivaPart;
class RangeSpec;
class RootViewModel;

class ConfigurationModel : public Res2ndGenModel {
public:
    // The bound numbers, in binding order.
    enum Num : int {
        Class, NetworkType, ConnectionType, ActivePulseNbr, ReactivePulseNbr, NominalVoltageRange, NominalVoltage,
        BasicCurrent, LEDPulseLength, Measurement, ElectricalInterface, PowerFactor, BillingPowerFactor,
        Registration, DemandMonitors, StoredValues, ExtensionBoard, Control, Diagnostics, ControlLogic,
        DisplayBacklight, SoftwareVersionAsNumber, ShortMessageSystem, EmbeddedCoil, NetworkTypeAndDiagnostics,
        CTVTCorrection, SymmetricalTerminals, AntiTampering, StartCurrent, StartCurrentReactive,
        ExtendedReactiveCalculationEnabled, ExtendedPowerQualityEnabled, TerminalCoverRemove,
        DisplacementPowerFactor, PrimaryInstantaneousValues, SmartGridFeatures, ExtendedNetworkMeasurements,
        StartCurrentModePart, // "CFG01.Num.0.11"
        MaximumCurrent, VoltageRatio, CurrentRatio, PrimaryVoltage, SecondaryVoltage, TotalRatio, PrimaryCurrent,
        SecondaryCurrent,
        EventLogPages, EventLogStart, EventLogEntries,
        StoredValuesPages, StoredValuesStart, StoredValuesEntries,
        LoadProfilePages, LoadProfileStart, LoadProfileDays,
        LoadProfile2Pages, LoadProfile2Start, LoadProfile2Days,
        CalendarBase, Frequency, ArticleDefinition,
        NumCount
    };
    enum Text : int { SoftwareVersion, MeterConfiguration, MeterType, StartCurrentStr, TextCount };

    // Sent to the model's observers when the form switched the firmware;
    // the detail pane may rebuild its views on it.
    static constexpr int kConfigurationSwitchedHint = 330;

    ConfigurationModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~ConfigurationModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 330; }
    CString printText() const override;
    CString getOneLineText() const override;
    virtual CString printValueText() const;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool afterLoad) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // --- services of the view
    void beginConfigurationChange();
    void refreshTreeAfterChange();
    void setInputValid(bool valid) { m_inputValid = valid; }
    bool isInputValid() const { return m_inputValid; }
    int getEditMode() const { return m_editMode; }
    CString getAllowedMeterConstants() const;
    void updateMemoryLayout();
    // False after a layout whose start addresses made a count negative.
    bool isMemoryLayoutValid() const { return m_layoutValid; }
    double getStandardStartCurrent(bool which) const;
    void applyStartCurrent(bool onlyMode);
    void applyFirmwareVersionChange(int newNumber, int oldNumber);
    void writeLoadProfileStatusDefault();
    void refreshObjectAvailability();
    void writePowerFactorRegisterDefaults();
    int getStartCurrentMode() const { return m_startCurrentMode; }
    void setStartCurrentMode(int mode) { m_startCurrentMode = mode; }

    // --- the bound parameters (null when the description lacks them)
    MorivaNumValue* num(Num which) const { return m_num[which]; }
    MorivaVisibleString* text(Text which) const { return m_text[which]; }
    std::int64_t numValue(Num which) const;
    CString textValue(Text which) const;
    void setNum(Num which, std::int64_t value);
    void setText(Text which, const CString& value);

    static double phaseVoltage(std::int64_t nominalVoltageRange);

private:
    void bindObject(MorivaObject* object);
    MorivaPart* resolvePath(const CString& path) const;
    // The designation padded, rewritten by the article definition.
    void applyArticleDefinition();
    void postTreeUpdate();
    bool isThreeWireOnly() const;
    CString printSoftwareMemoryLines() const;

    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
    std::vector<std::unique_ptr<RangeSpec>> m_rangeSpecs;
    MorivaNumValue* m_num[NumCount] = {};
    MorivaVisibleString* m_text[TextCount] = {};
    RootViewModel* m_root;
    int m_editMode = 1;
    int m_startCurrentMode = -1;
    bool m_inputValid = true;
    bool m_layoutValid = true;
    // Set while a tree update is posted, so that one is queued at a time.
    bool m_treeUpdatePosted = false;
    // Cleared by the destructor, so that posted work of a model that is gone
    // does nothing.
    std::shared_ptr<bool> m_alive;
};
