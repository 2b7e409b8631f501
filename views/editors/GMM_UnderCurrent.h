#pragma once
// The undercurrent event: a minimum current (16.16 fixed point, in steps of
// 5 mA), the duration and the log.
#include "views/controls/StatusEdit.h"
#include "views/controls/StatusParsedEdit.h"
#include "views/editors/MonitorEventEditor.h"

class GMM_UnderCurrent : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27841;
    static constexpr int kCurrentId = 26148;
    static constexpr int kDurationId = 26149;
    static constexpr int kLogId = 26150;

    GMM_UnderCurrent();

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
