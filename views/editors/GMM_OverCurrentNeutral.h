#pragma once
// The neutral overcurrent event: a maximum current in hundredths of an
// ampere (one digit shown with primary values, else whole amperes), the
// duration and the log, which must be the dedicated one.
#include "views/controls/StatusEdit.h"
#include "views/controls/StatusParsedEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_OverCurrentNeutral : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27826;
    static constexpr int kCurrentId = 26104;
    static constexpr int kDurationId = 26105;
    static constexpr int kLogId = 26151;

    GMM_OverCurrentNeutral();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    void enableInputs(bool on) override;

private:
    int digits() const;

    mutable StatusParsedEdit m_current{false};
    mutable StatusEdit m_duration{false};
};
