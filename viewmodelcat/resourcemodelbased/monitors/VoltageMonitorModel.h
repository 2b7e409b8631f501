#pragma once
// The voltage monitor group: one over- and one under-voltage percentage of
// the nominal voltage, one delay and one log destination for all monitors
// (the first half of them over-voltage, the second under-voltage). The
// percentages become the thresholds and clear thresholds (3 % apart) of
// every monitor, and are read back from them. TYPE selects ABT (16.16
// thresholds, fixed 103 % and 97 %), UNBALANCED (one percentage for every
// monitor) and LINE_TO_LINE (the line voltage as nominal). The
// configuration-pair family applies and writes its defaults in its own way;
// the classic family keeps the dedicated event logs' capture lists in step
// with the log destination.
//
// checkRules only answers; the log destinations the classic family clears
// and the logs' capture lists are stored when the model is prepared, when a
// watched part changes and when a value is applied. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorGroup.h"

class VoltageMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 312;
    static constexpr int kAbtOver = 103;
    static constexpr int kAbtUnder = 97;
    static constexpr int kUnbalancedDefault = 30;
    // The hysteresis of the clear thresholds, in percent.
    static constexpr int kHysteresis = 3;

    VoltageMonitorModel(const ModelInfo& references, const CString& specification);
    ~VoltageMonitorModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    bool isAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    virtual void applyPairValueString(const CString& text);
    virtual void writePairDefaults(bool force);

    bool isAbt() const { return m_abt; }
    bool isUnbalanced() const { return m_unbalanced; }
    bool isLineToLine() const;
    int getOver() const { return m_over; }
    int getUnder() const { return m_under; }
    bool isConfigurationPair() const { return m_configurationPair; }
    const VoltageMonitorGroup& getGroup() const { return m_group; }
    // Stores what the rule check expects.
    void applyCorrections();

    int getNominalVoltage() const;
    // What 100 % stands for, in the units of the thresholds.
    std::uint32_t getThresholdBase() const;
    void writeThresholds(int over, int under);
    // Whether they changed; nothing without a threshold base.
    bool readPercentages(int& over, int& under) const;

private:
    std::int64_t delayOf(size_t monitor) const;
    std::int64_t logOf(size_t monitor) const;
    bool isVersionB33Plus() const;
    CString formatPrintLine(unsigned labelId, const CString& value, const CString& unit) const;
    CString pairPrintText() const;

    VoltageMonitorGroup m_group;
    MorivaNumValue* m_nominal = nullptr;
    MorivaNumValue* m_secondReference = nullptr;
    int m_over = -1;
    int m_under = -1;
    bool m_configurationPair = true;
    bool m_abt = false;
    bool m_unbalanced = false;
    std::vector<std::unique_ptr<RangeSpec>> m_ranges;
    GroupSpec m_logDestinations{"0~1~2~3~4~5~6~7~8~9~10", "0|1|2|3|4|5|6|7|8|9|10~0|1|2|3|4|5"};
    // Set while the model writes thresholds, so that it does not follow its
    // own writes.
    bool m_writing = false;
    bool m_correcting = false;
};
