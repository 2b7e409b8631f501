#pragma once
// The primary values of the QJ family: transformer voltages and currents
// with their ratios (16.16 fixed point), and what follows from them: the
// display formats, the pulse constants with their display texts, the
// current start limit and the missing-voltage and missing-current
// thresholds. Secondary values are in hundredths. GUI thread.
#include <array>
#include <cstdint>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class PrimaryValuesQJModel : public Res2ndGenModel {
public:
    PrimaryValuesQJModel(const ModelInfo& references, const CString& specification);
    ~PrimaryValuesQJModel() override;

    // "U1|U2|voltage ratio|I1|I2|current ratio|maximum-current code". A
    // text with a field that is no whole number its part holds changes
    // nothing.
    CString getValueString() const override;
    CString refusalOfTyped(const CString& text) const override;
    void afterValueStringApplied() override;
    std::uint16_t viewTypeCode() const override { return 343; }
    CString printText() const override;
    bool isValid() const override;
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override { return Res2ndGenModel::evaluateAvailable(); }
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    void updateDerivedValues();
    void updatePulseDisplayTexts();
    void updateMissingVoltageThresholds();
    void updateMissingCurrentThreshold();

    // The display text of a pulse value and the scaler it adds (3 for each
    // division by 1000 the eight digits need).
    static CString pulseDisplayText(std::uint64_t value, int& scaler);

    // The transformer parts the form reads and switches itself (ratios in
    // 16.16, secondary voltage in hundredths of a volt).
    std::int64_t getVoltageRatioPart() const { return primary(VoltageRatio); }
    std::int64_t getCurrentRatioPart() const { return primary(CurrentRatio); }
    std::int64_t getSecondaryVoltagePart() const { return primary(SecondaryVoltage); }
    std::int64_t getMeterConstantR2() const;
    // A negative primary value leaves that part.
    void setVoltageTransformer(std::int64_t primaryVoltage, std::int64_t ratio);
    void setCurrentTransformer(std::int64_t primaryCurrent, std::int64_t ratio);

private:
    enum Primary {
        PrimaryVoltage,
        VoltageRatio,
        PrimaryCurrent,
        CurrentRatio,
        MaximumCurrentCode,
        MaxPrimaryPower,
        MeasurementScaler,
        SecondaryVoltage,
        SecondaryCurrent,
        VoltageRatioWhole,
        CurrentRatioWhole,
        TotalRatio,
        SquaredCurrentPulses,
        SquaredVoltagePulses,
        PrimarySquaredCurrentPulses,
        PrimarySquaredVoltagePulses,
        PrimaryPulseNumber,
        CurrentStartLimit,
        PulseNumberScaler,
        SquaredCurrentScaler,
        SquaredVoltageScaler,
        MissingVoltageThreshold,
        MissingCurrentThreshold,
        SecondaryCurrentCopy,
        AbtMissingVoltageThreshold,
        AbtMissingVoltageClearThreshold,
        kPrimaryCount
    };
    // The parts of the value text's fields, in order.
    static constexpr Primary kFieldParts[] = {PrimaryVoltage,   SecondaryVoltage, VoltageRatio,      PrimaryCurrent,
                                              SecondaryCurrent, CurrentRatio,     MaximumCurrentCode};
    enum Configuration {
        ActivePulseNumber,
        NominalVoltage,
        NetworkType,
        AdditionalPowerType,
        ThresholdDetection,
        kConfigurationCount
    };
    // PrePointDigits, PostPointDigits, UnitScaler of each format object.
    enum Format { CurrentRatioFormat, PowerFormat, VoltageFormat, CurrentFormat, kFormatCount };

    std::int64_t primary(Primary i) const;
    void setPrimary(Primary i, std::int64_t value);
    void setFormat(Format format, int pre, int post, int unitScaler);
    void writeNominalVoltage();
    bool h03To89() const;

    GroupSpec m_codes{"1~2~3", "0|1|2~0~0|1|2"};
    GroupSpec m_voltages{"100~110~115~200~400", "0|1|2|3~4"};
    GroupSpec m_steps{"1~2~5", "0|1|2~0|2"};
    std::array<MorivaNumValue*, kPrimaryCount> m_primary{};
    bool m_refused = false;
    std::array<MorivaVisibleString*, 3> m_pulseTexts{};
    MorivaVisibleString* m_userConfiguration = nullptr;
    std::array<MorivaNumValue*, kConfigurationCount> m_configuration{};
    std::array<MorivaNumValue*, kFormatCount * 3> m_formats{};
    MorivaNumValue* m_abtThreshold = nullptr;
    MorivaNumValue* m_abtClearThreshold = nullptr;
    MorivaNumValue* m_threshold = nullptr;
    MorivaNumValue* m_clearThreshold = nullptr;
    bool m_updating = false;
};
