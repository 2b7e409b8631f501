#pragma once
// A meter's primary values: the voltage and current transformer ratios
// (16.16 fixed point), primary and secondary voltage and current, the
// maximum current, and what the meter derives from them (total ratio,
// maximum primary power, display formats and scalers of voltage, current
// and power, thresholds and calculation factors). Questions write nothing:
// what they would repair or derive is written on preparation and on apply.
// GUI thread.
#include <array>
#include <cstdint>

#include "base/NumberEntry.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class PrimaryValuesModel : public Res2ndGenModel {
public:
    PrimaryValuesModel(const ModelInfo& references, const CString& specification);
    ~PrimaryValuesModel() override;

    // "U1|U2|I1|I2|Imax|no decimals". A text with a field that is no value
    // its part holds changes nothing; a field as the model shows it keeps
    // the part as it is.
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void afterValueStringApplied() override;
    // Why the text is not taken, naming the field; empty when it is.
    CString refusalOfTyped(const CString& text) const override;
    // The steps of the secondary current I2: whole amperes where the meter
    // stores it, in tenths for the smallest basic current, else tenths.
    numberEntry::Step secondaryCurrentStep() const;
    static constexpr unsigned kMaximumNotTakenTextId = 30586;
    static constexpr unsigned kNoMaximumTextId = 30587;
    std::uint16_t viewTypeCode() const override { return 329; }
    void onPrepare(bool flag) override;
    CString printText() const override;
    bool isValid() const override;
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override;

    double getVoltageRatio() const;
    double getCurrentRatio() const;
    // The maximum currents the view offers, in amperes, joined by "$".
    CString getMaximumCurrentOptions() const;
    bool offersRatioResolution() const;
    // The R2 meter constant (imp/kWh) and the measurement scaler part; 0
    // while unbound.
    std::int64_t getMeterConstantR2() const;
    std::int64_t getMeasurementScaler() const;
    void updateDerivedValues();
    void updateTotalRatio();

private:
    enum Primary {
        SecondaryVoltage,
        PrimaryVoltage,
        VoltageRatio,
        PrimaryCurrent,
        CurrentRatio,
        MaximumCurrent,
        MaxPrimaryPower,
        MeasurementScaler,
        TotalRatio,
        DiagnosticPowerUnit,
        OMUScaler,
        OMUPreDig,
        OMIScaler,
        OMIPreDig,
        PScaler,
        PPreDig,
        SecondaryCurrent,
        ApparentEnergyFactor,
        CurrentFactor,
        NoDecimals,
        Num,
        InstantaneousScaler,
        NominalVoltageThreshold,
        BasicCurrentThreshold,
        VoltageScaler,
        CurrentScaler,
        AngleScaler,
        AnglePrePointDigits,
        kPrimaryCount
    };
    enum Configuration { ActivePulseNbr, TestMeterConstant, NetworkType, kConfigurationCount };
    enum Format { PowerFormat, VoltageFormat, CurrentFormat, kFormatCount };

    bool bound() const { return m_primary[PrimaryVoltage] != nullptr; }
    std::int64_t primary(Primary i) const;
    void setPrimary(Primary i, std::int64_t value);
    void setFormat(Format format, int pre, int post, int unitScaler, int dlmsScaler);
    // What the current fields show: primary current I1, secondary current
    // I2 and the basic current's amperes and text, without writing.
    struct Currents {
        double primary = 0;
        double secondary = 0;
        float basic = 0;
        CString basicText;
    };
    Currents currents() const;
    // The check's verdict on the parts as preparation would leave them.
    bool ratiosAtLeastOne(std::int64_t currentRatio, std::int64_t voltageRatio) const;
    // The writes of the first preparation (once per model), of a changed
    // basic current and of the rule check.
    void writeConstructionValues();
    void followBasicCurrent();
    void writeCheckedValues();

    std::array<MorivaNumValue*, kPrimaryCount> m_primary{};
    std::array<MorivaNumValue*, kConfigurationCount> m_configuration{};
    // PrePointDigits, PostPointDigits, UnitScaler, DlmsScaler per format.
    std::array<MorivaNumValue*, kFormatCount * 4> m_formats{};
    CString m_lastBasicCurrentText;
    bool m_refused = false;
    bool m_constructionWritten = false;
};
