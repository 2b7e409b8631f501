#pragma once
// The active losses compensation: the iron resistance (kOhm) and the copper
// resistance (Ohm), each with its loss constant, the copper resistance also
// as a 16-bit mantissa with a power-of-two exponent, the squared pulse
// constants of the primary values and the losses display list. The node
// names the losses object and the primary-values object; without their
// parts the model is inert. GUI thread.
#include <cstdint>
#include <optional>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class LossesModel : public Res2ndGenModel {
public:
    struct MantissaExponent {
        std::uint16_t mantissa = 0;
        std::int8_t exponent = 0;
    };

    LossesModel(const ModelInfo& references, const CString& specification);
    ~LossesModel() override;

    // Iron resistance, its constant, copper resistance, its constant.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 391; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void afterValueStringApplied() override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // --- the view's entry arithmetic
    void setLastEditKind(int kind) { m_lastEditKind = kind; }
    int getLastEditKind() const { return m_lastEditKind; }
    // Shortens a decimal text to at most n decimals; other texts stay.
    static void formatMaxDecimals(CString& text, int n);
    static CString formatFixed(double value, int n);
    int getCopperDecimals() const;
    bool hasHighResolutionScaler() const;
    // Holds the scaler part's notifications until the view's edit ends (its
    // value text applied).
    void setHighResolutionScaler(bool on);
    // Nothing for a text that is no finite number, is negative or needs an
    // exponent outside -128 to 127.
    std::optional<MantissaExponent> encodeMantissaExponent(const CString& text) const;
    // The nearest value the mantissa holds, and whether it lies within the
    // tolerance of the text's value.
    bool quantizeCopperResistance(const CString& text, CString& out, bool highResolution) const;
    void storeCopperMantissaExponent(const CString& text, int kind);
    // 0 where the primary values give no divisor.
    double copperConstantFromResistance(double resistance) const;
    double copperResistanceFromConstant(double constant) const;
    double ironConstantFromResistance(double resistance) const;

    void recomputeLosses(int kind);
    void updatePulseConstants();
    double getActiveIronConstant() const { return m_activeIronConstant; }
    double getActiveCopperConstant() const { return m_activeCopperConstant; }

private:
    bool isBound() const { return m_bound; }
    int phaseFactor() const;
    double voltage() const;
    double nominalCurrent() const;
    CString textOf(const MorivaVisibleString* part) const;
    // What the check derives and repairs, run on apply and preparation.
    void applyCorrections();
    void releaseScaler();

    GroupSpec m_choice{"0~1", "0|1"};
    RangeSpec m_ironRange{"REAL=1.000;9999.999"};
    RangeSpec m_ironConstantRange{"REAL=0.000001;32000"};
    RangeSpec m_copperRange{"REAL=0.000001;10"};
    RangeSpec m_copperConstantRange{"REAL=0.000001;32000"};
    MorivaNumValue* m_ironWhole = nullptr;
    MorivaVisibleString* m_copperText = nullptr;
    MorivaVisibleString* m_ironText = nullptr;
    MorivaVisibleString* m_displayList = nullptr;
    MorivaVisibleString* m_ironOhmText = nullptr;
    MorivaNumValue* m_scaler = nullptr;
    MorivaNumValue* m_mantissa = nullptr;
    MorivaNumValue* m_exponent = nullptr;
    MorivaNumValue* m_primaryVoltage = nullptr;
    MorivaNumValue* m_primaryCurrent = nullptr;
    MorivaNumValue* m_primaryCurrentPulses = nullptr;
    MorivaNumValue* m_primaryVoltagePulses = nullptr;
    MorivaNumValue* m_currentPulses = nullptr;
    MorivaNumValue* m_voltagePulses = nullptr;
    MorivaNumValue* m_currentRatio = nullptr;
    MorivaNumValue* m_voltageRatio = nullptr;
    bool m_bound = false;
    bool m_scalerHeld = false;
    bool m_writingDefaults = false;
    double m_activeIronConstant = 0;
    double m_activeCopperConstant = 0;
    int m_lastEditKind = 0;
};
