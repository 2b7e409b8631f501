#pragma once
// One general monitor: a supervision of one condition (a DC field, the
// energy flow, undervoltage with a minimum current, current unbalance,
// phase losses, wrong passwords, over- and undercurrent, over- and
// undervoltage, phase sequence, the highest maximum demand, the
// identification string, the terminal cover), chosen by the TYPE items,
// that triggers after a delay and registers in an event log. The value
// editors read the range specifications through the published indices.
//
// checkRules only answers; what it would correct is stored on preparation
// and when a value is applied. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaArray;
class MorivaAttribute;

class GeneralMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 364;
    static constexpr int kScale = 65536;

    enum Kind : int {
        KindNone = 0,
        DcField = 1,
        EnergyFlow = 2,
        UndervoltageWithCurrent = 3,
        UnbalancedCurrent = 4,
        PhaseLosses = 5,
        PhaseLossesSimple = 6,
        WrongPassword = 7,
        OvercurrentNeutral = 8,
        Overcurrent = 9,
        Undercurrent = 10,
        Overvoltage = 11,
        Undervoltage = 12,
        PhaseSequence = 13,
        HighestMaxDemand = 14,
        IdentificationString = 15,
        TerminalCover = 16,
    };

    // The range specifications the value editors fetch by these indices.
    enum RangeIndex : int {
        kUvThresholdRange = 0,
        kUvNormalCurrentRange = 1,
        kUvBatteryCurrentRange = 2,
        kUvDelayRange = 3,
        kReservedRange4 = 4,
        kReservedRange5 = 5,
        kFlowCurrentRange = 6,
        kFlowDelayRange = 7,
        kUnbalanceCurrentRange = 8,
        kUnbalancePercentRange = 9,
        kUnbalanceDelayRange = 10,
        kReservedRange11 = 11,
        kNeutralDelayRange = 12,
        kNeutralCurrentRange = 13,
        kOvervoltageRange = 14,
        kOvervoltageDelayRange = 15,
        kUndervoltageRange = 16,
        kUndervoltageDelayRange = 17,
        kSequenceDelayRange = 18,
        kOvercurrentRange = 19,
        kOvercurrentDelayRange = 20,
        kUndercurrentRange = 21,
        kUndercurrentDelayRange = 22,
        kWindowRange = 23,
        kPhaseLossRange = 24,
        kRangeCount = 25,
    };

    struct Monitor {
        CString name;
        MorivaNumValue* threshold = nullptr;
        MorivaNumValue* delay = nullptr;
        MorivaNumValue* threshold2 = nullptr;
        MorivaNumValue* logDestination = nullptr;
        MorivaNumValue* threshold3 = nullptr;
    };

    GeneralMonitorModel(const ModelInfo& references, const CString& specification);
    ~GeneralMonitorModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override { return isActive(true); }
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    // The kind of the first table keyword among the TYPE items (any case).
    static int kindOfType(const CString& type);
    int getMonitorKind() const { return m_kind; }
    bool isMonitorKind(int kind) const { return m_kind == kind; }
    bool isLogDel12() const { return m_logName == "DEL12"; }
    void setEditorValid(bool valid) { m_editorValid = valid; }
    bool isEditorValid() const { return m_editorValid; }
    bool isActive(bool checkAvailability) const;
    const std::vector<Monitor>& getMonitors() const { return m_monitors; }

    // Writes the threshold of the percentage into every supported monitor
    // and returns it; 0 and nothing written without a nominal voltage.
    std::int64_t setThresholdFromPercent(int percent);
    void propagateActivationDelay();
    CString getPhaseLossDefaultThreshold() const;
    // By the nominal voltage limits; p04: firmware P04 or P50 on.
    static CString phaseLossDefault(int lower, int upper, bool p04);
    // 1 (W) gives 27, 2 (var) 29, 3 (VA) 28, anything else 255.
    static int unitOfProcessing(std::int64_t processing);
    void deriveMonitoredValueUnit();

    // The range texts that depend on the meter.
    CString normalCurrentRange() const;
    CString batteryCurrentRange() const;
    CString undercurrentRange() const;
    CString overcurrentRange() const;
    CString overvoltageRange() const;
    void adjustUndervoltageCurrentRanges();
    void adjustUnbalanceRanges();

    void writeMonitorDefaults(bool force, const CString& delay, const CString& threshold, const CString& threshold2,
                              const CString& thresholdOff, const CString& threshold2Off);
    void updateCaptureLists();
    static CString captureListText(const MorivaArray* array);
    CString getInstantaneousCaptureText() const;
    void resetUnavailableLogDestinations();
    // Stores what the rule check expects.
    void applyCorrections();

private:
    void bindObjects();
    void registerRanges();
    bool hasTypeItem(const char* item) const;
    int nominalVoltage() const;
    float basicCurrent() const;
    bool isP50() const;
    bool isP05() const;
    bool hasPowerFactorFirmware() const;
    std::int64_t t0() const;
    std::int64_t d0() const;
    std::int64_t logDestination() const;
    void setLogDestination(std::int64_t value);
    void switchImcMonitors(bool force);
    void reapply() { applyValueString(getValueString()); }
    void writeKindDefaults(bool force, bool netChanged);
    // The range of the index as the check sees it.
    CString rangeText(int index) const;
    bool rangeAccepts(int index, std::int64_t value) const;
    bool rangeAcceptsText(int index, const CString& text) const;

    int m_kind = KindNone;
    CString m_logName;
    MorivaNumValue* m_logDestination = nullptr;
    MorivaNumValue* m_logEnabled = nullptr;
    MorivaNumValue* m_window = nullptr;
    MorivaVisibleString* m_monitoredValue = nullptr;
    MorivaNumValue* m_monitoredUnit = nullptr;
    MorivaNumValue* m_percentage = nullptr;
    std::vector<CString> m_eventLogs;
    std::vector<MorivaArray*> m_captureArrays;
    std::vector<CString> m_measured;
    std::vector<CString> m_characteristics;
    MorivaNumValue* m_snapshotFormat = nullptr;
    MorivaAttribute* m_eventListCapture = nullptr;
    std::vector<Monitor> m_monitors;
    CString m_networkType;
    bool m_editorValid = true;
    bool m_correcting = false;
    std::vector<std::unique_ptr<RangeSpec>> m_ranges;
};
