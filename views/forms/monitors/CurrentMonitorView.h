#pragma once
// The form of the overcurrent monitor: the phase and neutral thresholds
// entered on the secondary side (and shown on the primary side through the
// current ratio), the activation delay and, on P/Q/R meters, the log. The
// rows the meter lacks are hidden and the rows below close the gap.
#include <array>
#include <vector>

#include "views/controls/NumberField.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class CurrentMonitorModel;

class CurrentMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25308;
    static constexpr int kGroupBoxId = 25313;
    static constexpr int kSecondaryHeadId = 26668;
    static constexpr int kPrimaryHeadId = 26669;
    static constexpr int kPhaseLabelId = 25318;
    static constexpr int kPhaseId = 25319;
    static constexpr int kPhaseUnitId = 25323;
    static constexpr int kPhasePrimaryId = 26664;
    static constexpr int kPhasePrimaryUnitId = 26667;
    static constexpr int kNeutralLabelId = 25320;
    static constexpr int kNeutralId = 25321;
    static constexpr int kNeutralUnitId = 25322;
    static constexpr int kNeutralPrimaryId = 26665;
    static constexpr int kNeutralPrimaryUnitId = 26666;
    static constexpr int kDelayLabelId = 25309;
    static constexpr int kDelayId = 25310;
    static constexpr int kDelayUnitId = 25311;
    static constexpr int kLogLabelId = 26098;
    static constexpr int kLogId = 26097;
    static constexpr int kNoteId = 25312;
    static constexpr int kCounterL1Id = 25314;
    static constexpr int kCounterL2Id = 25315;
    static constexpr int kCounterL3Id = 25316;
    static constexpr int kCounterNeutralId = 25317;
    static constexpr int kCounterIds[4] = {kCounterL1Id, kCounterL2Id, kCounterL3Id, kCounterNeutralId};
    // The notes beside a refused phase and neutral threshold.
    static constexpr int kPhaseNoteId = 30357;
    static constexpr int kNeutralNoteId = 30358;

    CurrentMonitorView(CurrentMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    StatusEdit& getPhaseEdit() { return m_phase; }
    StatusEdit& getNeutralEdit() { return m_neutral; }
    double getPhaseThreshold() const { return m_phaseValue; }
    // L1, L2, L3, neutral.
    GeneralEditID& getCounterEditor(size_t i) { return m_counters[i]; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void layOut();
    // The control of the row list and every one after it.
    void moveRowsFrom(int id, int dy);
    // The editor placed at a counter's placeholder, if any.
    GeneralEditID* counterAt(int placeholderId);
    void hideCounter(int placeholderId);
    ui::Window* counterWindow(int placeholderId);
    void showPrimary(int id, const StatusEdit& edit, double value);
    // Leaving a threshold: a text that is no number of its range, or one
    // finer than hundredths, keeps the value and the focus.
    void leaveThreshold(int id, double& value);

    mutable StatusEdit m_phase{false};
    mutable StatusEdit m_neutral{false};
    mutable StatusEdit m_delay{true};
    NumberField m_phaseField;
    NumberField m_neutralField;
    double m_phaseValue = 1.0;
    double m_neutralValue = 1.0;
    std::vector<int> m_rows;
    std::array<GeneralEditID, 4> m_counters;
};
