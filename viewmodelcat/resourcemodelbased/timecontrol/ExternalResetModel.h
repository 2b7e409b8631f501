#pragma once
// How external signals reset the meter: reset signals KA and KB, each its
// default input (a terminal reset) or another signal source (a reset by
// the ripple control receiver), "NTU01" for none, and whether the reset
// waits for the end of the integration period. On family I meters each
// signal also has its input terminal, kept in step with it.
//
// The node names the external-reset object and the two default inputs
// (three objects), or the KA, KB and synchronisation parts (three parts,
// and optionally the two default inputs as objects). Without the KA, KB
// and synchronisation parts the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class ExternalResetModel : public Res2ndGenModel {
public:
    static constexpr const char* kNoInput = "NTU01";

    ExternalResetModel(const ModelInfo& references, const CString& specification);
    ~ExternalResetModel() override;

    // "kind|KA|KB|execution": kind 0 while both signals are their default
    // inputs.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 339; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool isAvailable() const override;
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Whether the chosen inputs exist: other signals always, default inputs
    // when both default objects are on the meter.
    bool checkDefaultInputs() const;

private:
    bool isBound() const { return m_signalKA && m_signalKB && m_synchronisation; }
    bool usesDefaultInputs() const;
    // A meter without an integration period resets at once.
    void keepExecutionPossible();
    void syncTerminalAndSignal(MorivaVisibleString* terminal, MorivaVisibleString* signal);
    CString terminalFor(const CString& defaultName) const;

    MorivaVisibleString* m_signalKA = nullptr;
    MorivaVisibleString* m_signalKB = nullptr;
    MorivaNumValue* m_synchronisation = nullptr;
    MorivaVisibleString* m_terminalKA = nullptr;
    MorivaVisibleString* m_terminalKB = nullptr;
    CString m_defaultKA;
    CString m_defaultKB;
};
