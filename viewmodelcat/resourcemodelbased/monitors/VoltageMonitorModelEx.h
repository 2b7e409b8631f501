#pragma once
// The voltage monitor group of firmware B33 and later: one over-voltage and
// three under-voltage levels, as percentages of the nominal voltage with one
// digit after the point, each served by six monitors (three per phase
// position that trigger on the level, three with threshold and clear
// threshold exchanged), so 24 monitors; one delay and one log destination
// for all of them.
//
// checkRules only answers; the log destinations it clears, the dedicated
// logs' capture lists and a lost extended power quality are stored when the
// model is prepared, when a watched part changes and when a value is
// applied. Notifications are ignored before B33 and while the model writes
// a monitor. GUI thread.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorGroup.h"

class MorivaVisibleString;

class VoltageMonitorModelEx : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 404;
    // The first of the three monitors of each level and its exchanged form.
    static constexpr int kOver = 0;
    static constexpr int kOverExchanged = 21;
    static constexpr int kUnder1 = 3;
    static constexpr int kUnder1Exchanged = 6;
    static constexpr int kUnder2 = 9;
    static constexpr int kUnder2Exchanged = 12;
    static constexpr int kUnder3 = 15;
    static constexpr int kUnder3Exchanged = 18;

    struct Percentages {
        float over = -1.0f;
        float under1 = -1.0f;
        float under2 = -1.0f;
        float under3 = -1.0f;
        bool operator==(const Percentages&) const = default;
    };

    VoltageMonitorModelEx(const ModelInfo& references, const CString& specification);
    ~VoltageMonitorModelEx() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The monitors numbered 1 to 6, joined by ",".
    CString getMonitorNameList() const;
    bool hasFirmwareB33() const;
    const Percentages& getPercentages() const { return m_percentages; }
    const VoltageMonitorGroup& getGroup() const { return m_group; }
    // Stores what the rule check expects.
    void applyCorrections();

    // What 100 % stands for, in the units of the thresholds.
    std::uint32_t getThresholdBase() const;
    // A negative delay or log destination leaves the monitors' own.
    void writeThresholds(const Percentages& percentages, int delay, int logDestination);
    // Whether they changed; nothing without a threshold base.
    bool readPercentages(Percentages& percentages) const;

private:
    void writeMonitor(size_t position, std::int64_t threshold, std::int64_t clear, int delay, int logDestination);
    void followExtPowerQuality();
    std::int64_t delayOf(size_t monitor) const;
    std::int64_t logOf(size_t monitor) const;
    std::int64_t thresholdOf(size_t monitor) const;

    VoltageMonitorGroup m_group;
    MorivaNumValue* m_nominal = nullptr;
    Percentages m_percentages;
    MorivaVisibleString* m_softwareVersion = nullptr;
    MorivaVisibleString* m_meterConfiguration = nullptr;
    bool m_busy = false;
    bool m_extPowerQuality = false;
    std::vector<std::unique_ptr<RangeSpec>> m_ranges;
    GroupSpec m_logDestinations{"0~1", "0|1~0~1"};
    bool m_correcting = false;
};
