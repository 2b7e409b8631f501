#pragma once
// The losses compensation behind a transformer or a line: iron and copper
// resistances for active and reactive losses with the loss constant of
// each, the gross/net choices, the switches of the losses and net
// registers, and the real squared-pulse texts that follow the resistances.
// The node names the losses object and the primary-values object; without
// their parts the model is inert. GUI thread.
#include <cstdint>
#include <optional>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class LossesResModel : public Res2ndGenModel {
public:
    LossesResModel(const ModelInfo& references, const CString& specification);
    ~LossesResModel() override;

    // Nineteen fields: four resistances each with its constant, then the
    // gross/net choice, six register switches and four gross/net choices.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 358; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool /*enabled*/) override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The kind (0-8) of the field the view's user has just left.
    void setLastEditKind(int kind) { m_lastEditKind = kind; }
    int getLastEditKind() const { return m_lastEditKind; }
    // The text as a real with that many decimals, trailing zeros removed.
    static void formatDecimals(CString& text, int decimals);

    void recomputeLosses(int kind);
    void updateLossPulseTexts();

private:
    enum Part {
        ActiveIron, ActiveCopper, ReactiveIron, ReactiveCopper, GrossNet, TotalActive, TotalReactive,
        PositiveNetActive, NegativeNetActive, PositiveNetReactive, NegativeNetReactive, ActiveIronText,
        ReactiveIronText, RealCurrentPulses, RealVoltagePulses, RealReactiveCurrentPulses,
        RealReactiveVoltagePulses, GrossNetPositiveActive, GrossNetNegativeActive, GrossNetPositiveReactive,
        GrossNetNegativeReactive, PartCount
    };
    bool isBound() const { return m_bound; }
    MorivaNumValue* number(Part part) const;
    MorivaVisibleString* text(Part part) const;
    CString textOf(Part part) const;
    std::int64_t valueOf(Part part) const;
    int phaseFactor() const;
    double voltage() const;
    double current() const;
    // A loss constant of a resistance; nothing where the divisor is no
    // positive number.
    std::optional<double> copperConstant(const CString& resistance) const;
    std::optional<double> ironConstant(const CString& resistance) const;
    // What the check derives and repairs, run on apply and preparation.
    void applyCorrections();

    RangeSpec m_ironRange{"REAL=1.00;9999.99"};
    RangeSpec m_ironConstantRange{"REAL=0.000001;32000"};
    RangeSpec m_copperRange{"REAL=0.001;10"};
    RangeSpec m_copperConstantRange{"REAL=0.000001;32000"};
    GroupSpec m_grossNet{"0~1", "0|1"};
    MorivaPart* m_parts[PartCount] = {};
    MorivaNumValue* m_primaryVoltage = nullptr;
    MorivaNumValue* m_primaryCurrent = nullptr;
    MorivaNumValue* m_currentPulses = nullptr;
    MorivaNumValue* m_voltagePulses = nullptr;
    bool m_bound = false;
    double m_activeIronConstant = 0;
    double m_activeCopperConstant = 0;
    double m_reactiveIronConstant = 0;
    double m_reactiveCopperConstant = 0;
    int m_lastEditKind = 0;
    CString m_lossesObjectName;
};
