#pragma once
// The threshold of a temperature monitor in degrees Celsius, checked
// against the model's range as it is typed; its events always go to the
// event log.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class TemperatureMonitorModel;

class TemperatureMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27933;
    static constexpr int kThresholdId = 26753;
    static constexpr int kUnitId = 26756;
    static constexpr int kLogId = 26755;

    TemperatureMonitorView(TemperatureMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    StatusEdit& getThreshold() { return m_threshold; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    void validate();

    mutable StatusEdit m_threshold{false};
    mutable StatusComboBox m_log;
};
