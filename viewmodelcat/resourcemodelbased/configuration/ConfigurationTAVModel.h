#pragma once
// The configuration parameter group of the Tav family (type designations
// and firmware of the letters P, Q and R). The type designation holds one
// option per character position and some 55 parts hold the same options as
// numbers; the model keeps both in step: it exchanges the options with its
// view as one value text, writes each option into its position, derives the
// numbers from the designation when a description is prepared, checks the
// combination, prints it, and applies the built-in defaults when the
// hardware variant changes. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/TSetOnce.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

class ConfigDefault_TAV;
class GroupSpec;
class MorivaPart;
class RangeSpec;
class RootViewModel;

class ConfigurationTAVModel : public Res2ndGenModel {
public:
    enum Part : int {
        // configuration object, in binding order
        Class, NetworkType, ConnectionType, SoftwareVersion, ActivePulseNbr, ReactivePulseNbr, NominalVoltageRange,
        NominalVoltage, BasicCurrent, LEDPulseLength, MeterConfiguration, Measurement, ElectricalInterface,
        PowerFactor, Registration, DemandMonitors, StoredValues, ExtensionBoard, Control, Diagnostics, ControlLogic,
        DisplayBacklight, SoftwareVersionAsNumber, ShortMessageSystem, MeterType, VoltageQualityMonitors,
        TamperMonitors, StrongFieldDetection, FrontCoverRemove, TerminalCoverRemove, StartCurrent,
        HasAnElectricalInterface,
        InterfaceText,     // String.0.12
        AnyCoverDetection, // Num.0.2
        ClassReactive, InitialProtocols, ExtElectricalInterface, AlertLED, ActivePulseNbrReal, ReactivePulseNbrReal,
        NetworkTypeAndDiagnostics, Buzzer,
        FrontCoverLetter,    // Num.0.0
        TerminalCoverLetter, // Num.0.3
        StrongFieldLetter,   // Num.0.7
        StartCurrentStr, THD, CTVTCorrection, SwitchableNetworkType, MaximumPower,
        HardwareVariantIndex,      // Num.0.9
        LetterC36,                 // Num.0.12
        VersionKind,               // Num.0.6
        MaximumCurrentAmps,        // Num.0.13
        ExtensionBoardPresent,     // Num.0.14
        StartCurrentAutomaticCopy, // Num.0.39
        ExtendedReactiveCalculationEnabled,
        // primary values
        MaximumCurrent, VoltageRatio, CurrentRatio, PrimaryVoltage, PrimaryCurrent, TotalRatio,
        // measurement system, article, clock
        Frequency, ArticleDefinition, CalendarBase,
        // load profiles 1 and 2
        Profile1Usage, Profile1Days, Profile1Start, Profile2Usage, Profile2Days, Profile2Start,
        PartCount
    };

    static constexpr int kShortLength = 34;
    static constexpr int kVersion5Length = 42;
    static constexpr int kVersion6Length = 44;

    ConfigurationTAVModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~ConfigurationTAVModel() override;

    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 363; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool /*force*/) override {}
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    // Also false while a part the model needs is missing.
    bool evaluateAvailable() const override;

    // --- for the view and the value editors' sub-dialogs
    void setValid(bool valid) { m_valid = valid; }
    int getStartCurrentRangeIndex() const;
    bool isMaximumCurrentConsistent() const;
    CString getProfile1DaysText() const;
    CString getProfile2DaysText() const;
    bool isLossesAllowed() const;
    // Range 7 with the limits of the nominal voltage range; null without it.
    RangeSpec* updateNominalVoltageRangeSpec();
    bool isWideVoltageRange() const;
    // True outside a parameter-tree model; there, whether the meter has an
    // integrated communication unit.
    bool isParaTreeComAllowed() const;

    // --- the meter configuration text
    int getExpectedConfigurationLength() const;
    // Brings the text to the expected length n and writes the value at the
    // position; the text never grows past n.
    void setConfigurationCharacters(CString& text, int position, const CString& value, bool singleCharacter) const;
    void composeMeterConfiguration(CString& text) const;

    // --- derived values
    CString computeStartCurrentText() const;
    // Null before the first structure change or preparation that needs it.
    const ConfigDefault_TAV* getConfigDefault() const { return m_configDefault.get(); }
    bool haveDefaultsFailed() const { return m_defaultsFailed.get(); }
    bool isValueTextRefused() const { return m_valueTextRefused; }
    int getStartCurrentAutomatic() const { return m_startCurrentAutomatic; }

    MorivaPart* part(Part which) const { return m_parts[which]; }
    bool hasRequiredParts() const;

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }
    // Writes an index of an option table unless it is -1.
    void setIndex(Part which, int index);
    CString groupText(int table, Part which) const;
    int groupIndex(int table, const CString& value) const;

    bool isVersion5(const CString& version = CString()) const;
    bool isVersion6(const CString& version = CString()) const;

    void syncPulseNumberTexts();
    void updateStartCurrentMode();
    void updateDerivedParts();
    void updateMaximumPower(const CString& version);
    void updateProfileStartAddresses();
    void refreshIdnObjects();
    void ensureConfigDefault();
    void prepareOpDescription();
    void deriveFromDesignation();
    // The designation corrected for power factor, losses and, in the
    // database edition, the letters the hardware variant cannot carry; the
    // parts that follow go to the writes when given.
    CString correctedDesignation(std::vector<std::pair<Part, std::int64_t>>* writes) const;
    // Range 7, parsed again with the limits of the nominal voltage range.
    RangeSpec* nominalVoltageRange() const;
    void applyCorrections();

    // --- reading a value text back
    struct Layout;
    bool readsValueText(const std::vector<CString>& f, const Layout& layout) const;
    int extensionBoardOf(const std::vector<CString>& f, bool version6) const;

    // --- the print lines
    CString printLine(unsigned labelId, const CString& value, int indent) const;
    CString printLineById(unsigned labelId, unsigned valueId, int indent) const;
    CString printLabelledLine(const CString& label, unsigned valueId, int indent) const;
    CString printEnabledLine(unsigned labelId, std::int64_t flag, int indent) const;
    CString printedText(unsigned id) const;

    RootViewModel* m_root;
    MorivaPart* m_parts[PartCount] = {};
    CString m_names[7];
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
    std::vector<std::unique_ptr<RangeSpec>> m_rangeSpecs;
    std::unique_ptr<ConfigDefault_TAV> m_configDefault;
    TSetOnce<bool> m_defaultsFailed{false};
    int m_startCurrentAutomatic = 1;
    int m_initialConfigurationLength = 0;
    mutable bool m_valid = true;
    // A value text that was short or named a letter or code outside its
    // table changed nothing; cleared by the next accepted one.
    bool m_valueTextRefused = false;
};
