#pragma once
// The energy-flow event: a minimum current (16.16 fixed point, one digit
// shown), the integrated occurrence duration and the log.
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_EnergyFlow : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 25637;
    static constexpr int kCurrentId = 25457;
    static constexpr int kDurationId = 26037;
    static constexpr int kLogId = 26085;

    GMM_EnergyFlow();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    void enableInputs(bool on) override;

private:
    // Before P05 (and from P50) only the dedicated log is right.
    bool needsDedicatedLog() const;

    mutable StatusComboBox m_current;
    mutable StatusEdit m_duration{false};
};
