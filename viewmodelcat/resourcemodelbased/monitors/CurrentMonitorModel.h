#pragma once
// The overcurrent monitors: one phase threshold (the three phase monitors),
// one neutral threshold (the fourth monitor), one delay and one log
// destination, in hundredths of an ampere on the secondary side. From
// firmware B40 the monitors' scaled thresholds (units of 10^e A) are kept in
// step, also when the instantaneous scaler changes. TYPE "UNDERCURRENT"
// differs only in when the group exists.
//
// A monitor whose parts do not all resolve is left out; every monitor keeps
// its own object name, so that availability and identification strings
// never shift onto another. With fewer than four monitors the value text is
// empty and nothing is written. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class CurrentMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 315;
    // The phase monitors, the neutral monitor and how many the group needs.
    static constexpr size_t kPhaseMonitors = 3;
    static constexpr size_t kNeutralMonitor = 3;
    static constexpr size_t kMinimumMonitors = 4;

    struct Monitor {
        CString name;
        MorivaVisibleString* idString = nullptr;
        MorivaNumValue* threshold = nullptr;
        MorivaNumValue* delay = nullptr;
        MorivaNumValue* controlTableInput = nullptr;
        MorivaVisibleString* controlSignal = nullptr;
        MorivaNumValue* logDestination = nullptr;
        MorivaNumValue* thresholdScaled = nullptr;
    };

    CurrentMonitorModel(const ModelInfo& references, const CString& specification);
    ~CurrentMonitorModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    const std::vector<Monitor>& getMonitors() const { return m_monitors; }
    bool isComplete() const { return m_monitors.size() >= kMinimumMonitors; }
    // The exponent e of the scaled thresholds: -2 for an instantaneous
    // scaler of -1 (or none), else -3.
    int getCurrentExponent() const;

private:
    // A threshold in hundredths of an ampere: from B40 the scaled one.
    std::int64_t thresholdOf(size_t monitor) const;
    int exponentOf(std::int64_t scaler) const;

    std::vector<Monitor> m_monitors;
    std::vector<std::unique_ptr<RangeSpec>> m_ranges;
    MorivaNumValue* m_scaler = nullptr;
    std::int64_t m_lastScaler = 0;
};
