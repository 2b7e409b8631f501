#pragma once
// The energy-flow event: a minimum current (16.16 fixed point, one digit
// shown); before P05 only the dedicated log is right, from P50 the
// duration is fixed.
#include "views/controls/StatusComboBox.h"
#include "views/editors/CurrentThresholdEditor.h"

class GMM_EnergyFlow : public CurrentThresholdEditor {
public:
    static constexpr int kTemplateId = 25637;
    static constexpr int kCurrentId = 25457;
    static constexpr int kDurationId = 26037;
    static constexpr int kLogId = 26085;

    GMM_EnergyFlow();

    bool onInitDialog() override;

protected:
    CString thresholdOf(const CString& field) const override;
    numberEntry::Step step() const override { return {1, 1}; }
    int encodeShown() const override;
    bool needsDedicatedLog() const override;
    bool isLogOpen() const override { return !needsDedicatedLog(); }
    bool isDurationFixed() const override;

private:
    mutable StatusComboBox m_current;
};
