#pragma once
// The overcurrent event: a threshold in hundredths of an ampere, the
// duration and the log.
#include "views/controls/StatusEdit.h"
#include "views/controls/StatusParsedEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_OverCurrent : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27846;
    static constexpr int kCurrentId = 26177;
    static constexpr int kDurationId = 26178;
    static constexpr int kLogId = 26179;

    GMM_OverCurrent();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;
    CString tooltipText(int controlId) const override;
    bool onInitDialog() override;

protected:
    void enableInputs(bool on) override;

private:
    mutable StatusParsedEdit m_current{false};
    mutable StatusEdit m_duration{false};
};
