#pragma once
// One terminal of the meter's terminal block: what it is used for on this
// meter (its kind, from the terminal keyword TYPE and per-family lists), the
// settings of the one object that serves that use (a pulse output, a static
// output, a control input with its signal, a test output) and the two user
// texts the meter keeps for the terminal.
//
// Value text: kind "~" child "~" designation "|" connection diagram; the
// child is the part the terminal editors edit. Switching the use writes the
// default values of the objects that stop and start serving the terminal.
//
// The terminal editors call the pulse arithmetic and the input questions
// directly. Queries write nothing: what the check repairs and what the
// set-up switches off is stored when the model is prepared, when a value is
// applied and when a watched part changes. A node without its objects or
// parts is inert. GUI thread.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;
class RangeSpec;

class TerminalModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 323;
    static constexpr const char* kNotUsed = "NTU01";

    TerminalModel(const ModelInfo& references, const CString& specification);
    ~TerminalModel() override;

    // --- overrides
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    // The detail text.
    CString printText() const override;
    CString getOneLineText() const override;
    // The node title followed by the first field of the one-line text.
    CString getCaptionText() const override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    bool isEqualTo(NodeModel* other) override;
    int getImageIndex() const override;
    // The group switched on (also the framework's answer to a watched change
    // while available) and off.
    void writeDefaults() override;
    void writeDefaultsSoft() override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // --- kinds
    // The kind of the keyword, or of the node's own when it is empty: "COM",
    // "IN", "OUT", "PUL", "MBUS", "GND", "RIN", "AUX1a", "AUX1b", "AUX2a",
    // "AUX2b", "SOT" or empty.
    CString getTerminalKind(const CString& keyword = CString()) const;
    // Without force the model must be available as well.
    bool isPulseOutput(bool force = false) const;
    bool isEnergyDirectionOutput(bool force = false) const;
    bool isStaticOutput(bool force = false) const;
    bool isPulseKind() const;
    bool isStaticKind() const;
    bool isTestOutput() const;
    bool isRs485Terminal() const;

    // --- value text
    CString getKindPart() const;
    CString getOutputChildText() const;
    // Each takes the whole value text.
    void applyOutputChildText(const CString& text);
    void applyInputChildText(const CString& text);

    // --- pulse arithmetic and the editors' questions
    int getRelayPulseDuration() const;
    double getMaxPulseFrequency() const;
    int getPhaseCount() const;
    int getMeasurementScaler() const;
    double getPulseConstant() const;
    double getPulseValue() const;
    // The largest pulse constant the output may have; 0 when the power or
    // the phases are 0.
    std::int64_t computePulseConstant() const;
    double computePulseConstantReal() const;
    double getPulseFrequency(float pulseConstant) const;
    CString getContactQuantity() const;
    bool isTransmittingContact() const { return m_transmittingContact; }
    bool isInputSignalUnique() const;
    // An empty signal stands for the input's own.
    bool supportsActivationDelay(const CString& signal = CString()) const;
    int getActivationDelayRangeIndex() const { return m_delayRangeIndex; }
    int getPulseValueRangeIndex() const { return m_pulseValueRangeIndex; }
    int getPulseConstantRangeIndex() const { return m_pulseConstantRangeIndex; }

    // --- updates of the pulse output's derived texts
    void updatePulseConstantReal();
    void updatePulseValueString();
    void updateTypeOfSummation();
    void updateOutputLogicalName();
    void setQuantityRegisters(const CString& quantity);

    // --- default writers
    virtual void writeStaticOutputDefaults(bool enabled);
    virtual void writePulseOutputDefaults(bool enabled, bool keepLogicalName);
    virtual void writeInputDefaults(bool enabled);
    virtual void writeInputSignalDefaults(bool enabled);
    // The disabled defaults of the named input, which becomes inactive.
    virtual void releaseInput(const CString& name);
    virtual void setTestOutputState(bool enabled);

    // Stores what the check repairs.
    void applyCorrections();

    // --- texts
    CString buildText(bool oneLine) const;
    CString getTerminalLabel() const;

    // --- the objects
    const CString& getTerminalName() const { return m_terminal; }
    const CString& getPulseOutputName() const { return m_pulseOutput; }
    const CString& getStaticOutputName() const { return m_staticOutput; }
    const CString& getInputName() const { return m_input; }
    const CString& getSignalName() const { return m_signal; }
    const CString& getLogicalNameObject() const { return m_logicalNameObject; }
    const CString& getTestOutputName() const { return m_testOutput; }

private:
    // The pulse output's parts, in the order of its reference text.
    struct PulseParts {
        MorivaNumValue* threshold = nullptr;
        MorivaNumValue* constant = nullptr;
        MorivaVisibleString* quantity1 = nullptr;
        MorivaNumValue* channelOperation = nullptr;
        MorivaNumValue* portConfiguration = nullptr;
        MorivaNumValue* energyDirection = nullptr;
        MorivaVisibleString* constantReal = nullptr;
        MorivaVisibleString* value = nullptr;
        MorivaVisibleString* unit = nullptr;
        MorivaVisibleString* valueString = nullptr;
        MorivaVisibleString* quantity2 = nullptr;
        MorivaVisibleString* quantity3 = nullptr;
        MorivaNumValue* typeOfSummation = nullptr;
        MorivaNumValue* numerator = nullptr;
        MorivaNumValue* denominator = nullptr;
    };
    struct InputParts {
        MorivaNumValue* polarity = nullptr;
        MorivaVisibleString* signal = nullptr;
        MorivaVisibleString* dynamicName = nullptr;
        MorivaNumValue* activationDelay = nullptr;
    };
    // A write the set-up leaves to the preparation (or to the change that
    // made it): an object released or switched off.
    enum class Switch { ReleaseStaticOutput, ReleaseInput, Deactivate };

    void sortObjects();
    void bindTerminal();
    void bindPulseOutput();
    void bindStaticOutput();
    void bindInput();
    void bindSignal();
    void setUp();
    void setUpPQR();
    void setUpClassic();
    void rebind(const std::vector<CString>& names);
    void runSwitches();
    void runUpdateSteps();

    // The kind lists of the meter, in the search order of the kinds.
    std::vector<std::pair<const char*, CString>> kindLists() const;
    bool isOnMeter(const CString& name) const;
    bool pulsePartsBound() const;
    bool staticPartsBound() const;
    CString ownKind() const { return getTerminalKind(); }
    CString quantity() const;
    // The checks of the pulse output and the energy-direction output.
    bool checkPulseOutput() const;
    bool checkEnergyDirectionOutput() const;
    bool checkInput() const;
    std::int64_t maxPrimaryPower() const;
    double phaseAndPowerFactor() const;
    bool halvesForSummation() const;
    // The register quantities the classic family derives from the first.
    void deriveClassicQuantities();
    void migrateQuantities(bool flag);
    void migrateConfigurationPair(bool flag, bool oneTest);
    void writeStaticOutputDefaultsOf(const CString& output, bool enabled);
    void writeInputDefaultsOf(const CString& input, bool enabled, bool withSignal);
    void writeSignalDefaultsOf(const CString& signal, MorivaVisibleString* dynamicName, bool enabled);
    bool skipsSharedOutput(const CString& object, bool pulse) const;
    CString resourceText(unsigned id) const { return getResourceText(id); }
    CString inputText(bool oneLine) const;
    CString pulseText() const;
    CString energyDirectionText() const;
    CString staticText() const;
    CString otherText() const;

    DD_Helper* m_helper = nullptr;
    CString m_terminal;
    CString m_pulseOutput;
    CString m_staticOutput;
    CString m_input;
    CString m_signal;
    CString m_logicalNameObject;
    CString m_testOutput;
    MorivaVisibleString* m_designation = nullptr;
    MorivaVisibleString* m_connectionDiagram = nullptr;
    MorivaNumValue* m_groundNumber = nullptr;
    PulseParts m_pulse;
    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaNumValue* m_outputPolarity = nullptr;
    InputParts m_in;
    MorivaNumValue* m_signalControlTableInput = nullptr;
    MorivaVisibleString* m_outputLogicalName = nullptr;
    mutable MorivaNumValue* m_relayPulseDuration = nullptr;
    mutable bool m_relayPulseDurationResolved = false;
    bool m_transmittingContact = false;
    CString m_lastKind;
    std::unique_ptr<RangeSpec> m_delayRange;
    std::unique_ptr<RangeSpec> m_pulseValueRange;
    std::unique_ptr<RangeSpec> m_pulseConstantRange;
    int m_delayRangeIndex = -1;
    int m_pulseValueRangeIndex = -1;
    int m_pulseConstantRangeIndex = -1;
    int m_extensionBoard = -1;
    int m_codeIndex = -1;
    // The quantity whose register's summation type is watched.
    CString m_summationSource;
    std::vector<std::pair<Switch, CString>> m_switches;
    bool m_correcting = false;
};
