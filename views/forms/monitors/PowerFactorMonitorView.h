#pragma once
// The form of one power-factor monitor: the threshold between 0 and 1 (sent
// as 16.16 code plus one), the control signal, the rate and, on P/Q/R
// meters, where the event is logged.
#include "views/controls/NumberField.h"
#include "views/controls/StatusComboBox.h"
#include "views/editors/GeneralEditID.h"
#include "views/framework/Res2ndGenView.h"

class PowerFactorMonitorModel;

class PowerFactorMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25274;
    static constexpr int kGroupBoxId = 26797;
    static constexpr int kThresholdId = 25283;
    static constexpr int kSignalId = 25276;
    static constexpr int kRateId = 25280;
    static constexpr int kLogLabelId = 26106;
    static constexpr int kLogId = 26107;
    static constexpr int kThresholdEditorId = 25278;
    static constexpr int kCounterEditorId = 25277;
    // The note beside a refused threshold.
    static constexpr int kThresholdNoteId = 30356;

    PowerFactorMonitorView(PowerFactorMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    double getThreshold() const { return m_threshold; }
    GeneralEditID& getThresholdEditor() { return m_thresholdEditor; }
    GeneralEditID& getCounterEditor() { return m_counterEditor; }
    static CString encode(double threshold);
    static double decode(const CString& code);

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable RefComboBox m_signal;
    mutable RateComboBox m_rate;
    GeneralEditID m_thresholdEditor;
    GeneralEditID m_counterEditor;
    double m_threshold = 0;
    NumberField m_thresholdField;
};
