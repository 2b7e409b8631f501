#pragma once
// The simple phase-loss event: only where it is registered.
#include "views/editors/MonitorEventEditor.h"

class GMM_PhaseLossesSimple : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27905;
    static constexpr int kLogId = 26553;

    GMM_PhaseLossesSimple();

    void setValueText(const CString& text) override;
    CString getValueText() const override;

protected:
    void enableInputs(bool on) override;
};
