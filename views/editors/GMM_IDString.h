#pragma once
// The events that carry only their log: the identification string, the DC
// field and the terminal cover (and phase losses before P50).
#include "views/editors/MonitorEventEditor.h"

class GMM_IDString : public MonitorEventEditor {
public:
    static constexpr int kTemplateId = 27821;
    static constexpr int kLogId = 26090;

    GMM_IDString();

    void setValueText(const CString& text) override;
    CString getValueText() const override;
    bool isValid() const override;

protected:
    void enableInputs(bool on) override;
};
