#pragma once
// The extended voltage monitor: one overvoltage and three undervoltage
// thresholds in percent of the nominal voltage, each shown in volts too
// (and on the primary side for primary-value meters), the activation
// delay, where the events are registered, and the identification strings
// of the six event counters. A threshold typed beyond its range or off the
// half percents the meter holds is refused beside its list; unordered
// thresholds, or a threshold the meter holds beyond its range, are framed
// red and written all the same.
#include <array>

#include "base/NumberEntry.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class VoltageMonitorModelEx;

class VoltageMonitorViewEx : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27936;
    static constexpr int kGroupBoxId = 26786;
    static constexpr int kSecondaryHeadId = 26763;
    static constexpr int kPrimaryHeadId = 26764;
    static constexpr int kNominalId = 26760;
    static constexpr int kNominalPrimaryId = 26762;
    static constexpr int kNominalPrimaryUnitId = 26766;
    static constexpr int kDelayLabelId = 26781;
    static constexpr int kDelayId = 26782;
    static constexpr int kLogLabelId = 26784;
    static constexpr int kLogId = 26785;
    static constexpr std::array<int, 6> kCounterIds = {26787, 26788, 26789, 26790, 26791, 26792};

    // One threshold row: the list of percentages and its volt fields.
    struct Row {
        int label, list, percent, secondary, secondaryUnit, primary, primaryUnit;
    };
    // Overvoltage, undervoltage 1, 2 and 3.
    static constexpr std::array<Row, 4> kRows = {{
        {26767, 26768, 26769, 26770, 26771, 26772, 26773},
        {26774, 26775, 26776, 26777, 26778, 26779, 26780},
        {26793, 26794, 26795, 26796, 26797, 26798, 26799},
        {26800, 26801, 26802, 26803, 26804, 26805, 26806},
    }};
    static constexpr int kDefaultDelay = 50;

    VoltageMonitorViewEx(VoltageMonitorModelEx* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    // Frames every invalid input; true when all are valid.
    bool validateThresholds();
    // The steps of a threshold: half percents.
    static constexpr numberEntry::Step kPercentStep{1, 5};
    // The threshold in volts on the secondary and the primary side.
    void computeRowVolts(const CString& percent, double ratio, CString& secondary, CString& primary) const;

    StatusComboBox& getThreshold(size_t row) { return m_lists[row]; }
    StatusEdit& getDelay() { return m_delay; }
    GroupComboBox& getLog() { return m_log; }
    GeneralEditID& getCounter(size_t i) { return m_counters[i]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    VoltageMonitorModelEx* voltageModel() const;
    void placeCounters();
    void writeControls();
    void readControls();

    mutable std::array<StatusComboBox, 4> m_lists;
    mutable StatusEdit m_delay{false};
    mutable GroupComboBox m_log{false, false};
    std::array<GeneralEditID, 6> m_counters;
    int m_nominal = 0;
    int m_delayValue = kDefaultDelay;
    int m_registeredIn = 0;
    std::array<CString, 4> m_thresholds;
};
