#pragma once
// The form of the power monitor: the active- and reactive-power thresholds
// as percentages of the rated primary power, shown also as primary values
// in the unit the meter's prefix gives, and the activation delay.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class PowerMonitorModel;

class PowerMonitorView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25563;
    static constexpr int kNominalId = 25567;
    static constexpr int kNominalUnitId = 25728;
    static constexpr int kActiveId = 25568;
    static constexpr int kActivePrimaryId = 25571;
    static constexpr int kActiveUnitId = 25729;
    static constexpr int kReactiveId = 25569;
    static constexpr int kReactivePrimaryId = 25572;
    static constexpr int kReactiveUnitId = 25730;
    static constexpr int kDelayId = 25570;

    PowerMonitorView(PowerMonitorModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    PrecentComboBox& getActiveBox() { return m_active; }
    StatusEdit& getDelayEdit() { return m_delay; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    mutable PrecentComboBox m_active;
    mutable PrecentComboBox m_reactive;
    mutable StatusEdit m_delay{false};
    CString m_kept;
    CString m_nominal;
    int m_places = 0;
    CString m_prefix;
    CString m_units[3];
};
