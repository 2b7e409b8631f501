#pragma once
// The monitors, scalings and logs of a voltage monitor group, bound from
// the node's objects by their group codes: nine parts of every monitor
// ("IMC", bound whole or left out), the monitors' dedicated event logs
// ("DEL", log i belongs to monitor i), the event log ("EVL"), the
// instantaneous scaler ("PRV") and the scaling of any other object. Both
// voltage monitor models keep one; the parts are the description's.
#include <cstdint>
#include <vector>

#include "platform/CString.h"

class DD_Helper;
class ModelInfo;
class MorivaArray;
class MorivaAttribute;
class MorivaNumValue;
class MorivaVisibleString;
class Res2ndGenModel;

class VoltageMonitorGroup {
public:
    struct Monitor {
        CString name;
        MorivaVisibleString* idString = nullptr;
        MorivaNumValue* threshold = nullptr;
        MorivaNumValue* delay = nullptr;
        MorivaNumValue* controlTableInput = nullptr;
        MorivaVisibleString* controlSignal = nullptr;
        MorivaNumValue* logDestination = nullptr;
        MorivaNumValue* clearThreshold = nullptr;
        MorivaNumValue* thresholdScaled = nullptr;
        MorivaNumValue* clearThresholdScaled = nullptr;
    };
    struct EventLog {
        CString name;
        MorivaAttribute* captureList = nullptr;
    };

    // With monitorsOnly every object but the monitors is skipped.
    void bind(const ModelInfo& info, bool monitorsOnly);

    // From firmware B40 the plain and the scaled thresholds (in units of
    // 10^exponent) are kept in step: a plain threshold of 0 is taken from
    // the scaled one, a scaled one of 0 from the plain one; a monitor the
    // meter type lacks gets 0.
    void reconcileScaledThresholds(const DD_Helper& helper, int exponent) const;
    // Gives every dedicated log of a monitor switched to it the capture
    // list: the start text, the log's two events, the event log's entries
    // and the snapshot of the group's instantaneous values; the other logs
    // are switched off and keep the start text. Only the pairs of a log and
    // its monitor are touched. An equal list is not rewritten.
    void syncEventLogCaptureLists(Res2ndGenModel& model, bool lineToLineStart) const;
    // The snapshot entries of the dedicated log with the number: the
    // INSTANTANEOUS objects while the snapshot format is 0, and the log's
    // extreme values when EXTREMA names them (activated on the way).
    CString getSnapshotCaptureText(Res2ndGenModel& model, const CString& suffix) const;

    // The element texts each followed by ",".
    static CString getArrayText(MorivaArray* array);
    static MorivaArray* arrayOf(const MorivaAttribute* attribute);
    // The entries of the ","-separated text; false when nothing changed.
    static bool setCaptureListText(MorivaArray* array, const CString& text);
    // "\tlabel\tpercent% (secondaryV)" with the primary value when the
    // designation shows primary values.
    static CString formatThresholdLine(const Res2ndGenModel& model, const CString& label, double percent,
                                       double nominal);
    // "\tRegistered in\t" and the event log (destination 0) or the
    // dedicated one.
    static CString formatLogLine(const Res2ndGenModel& model, std::int64_t logDestination);

    // "Over Voltage Threshold", "Under Voltage Threshold".
    static constexpr unsigned kOverTextId = 15332;
    static constexpr unsigned kUnderTextId = 15333;

    const Monitor* monitor(size_t i) const { return i < monitors.size() ? &monitors[i] : nullptr; }

    std::vector<Monitor> monitors;
    std::vector<EventLog> eventLogs;
    MorivaNumValue* unitScaler = nullptr;
    MorivaNumValue* postPointDigits = nullptr;
    MorivaNumValue* snapshotFormat = nullptr;
    MorivaAttribute* eventLogCaptureList = nullptr;
    MorivaNumValue* instantaneousScaler = nullptr;
};
