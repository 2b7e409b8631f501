#pragma once
// The phase-loss event: the first field passes through, the duration is
// only shown (120 s on P50 meters whose log is DEL12) and the log.
#include "views/editors/MonitorEventEditor.h"

class GMM_PhaseLosses : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 25644;
    static constexpr int kDurationId = 26046;
    static constexpr int kLogId = 26086;

    GMM_PhaseLosses();

    void setValueText(const CString& text) override;
    CString getValueText() const override;

protected:
    void enableInputs(bool on) override;

private:
    bool isP50() const;
    bool isFixedDelay() const;

    CString m_first;
};
