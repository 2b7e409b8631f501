#pragma once
// The unbalance supervision: the voltage and current unbalance thresholds
// in half percent steps and the delay before an unbalance counts. A meter
// without instantaneous values has no current row; the UNBALANCED kind
// has no delay.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class UnbalanceMonitorModel;

class UnbalanceMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 27914;
    static constexpr int kVoltageLabelId = 26633;
    static constexpr int kVoltageId = 26566;
    static constexpr int kVoltageUnitId = 26642;
    static constexpr int kCurrentLabelId = 26635;
    static constexpr int kCurrentId = 26640;
    static constexpr int kCurrentUnitId = 26644;
    static constexpr int kDelayLabelId = 26636;
    static constexpr int kDelayId = 26639;
    static constexpr int kDelayUnitId = 26645;

    UnbalanceMonitorView(UnbalanceMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void enableControls(bool enable) override;

    GroupComboBox& getVoltage() { return m_voltage; }
    GroupComboBox& getCurrent() { return m_current; }
    StatusEdit& getDelay() { return m_delay; }

protected:
    // The values reach the model with the next composed value text.
    bool onContentNotify(const ui::Notification& /*n*/) override { return true; }

private:
    mutable GroupComboBox m_voltage{false, false};
    mutable GroupComboBox m_current{false, false};
    mutable StatusEdit m_delay{true};
};
