#pragma once
// The phase-sequence reversal event: the duration and the log; both fixed
// from software version P50 on.
#include "views/controls/StatusEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_PhaseSequenceReversal : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27839;
    static constexpr int kDurationId = 26146;
    static constexpr int kLogId = 26147;

    GMM_PhaseSequenceReversal();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    void enableInputs(bool on) override;

private:
    mutable StatusEdit m_duration{false};
};
