#pragma once
// The neutral overcurrent event: a maximum current in hundredths of an
// ampere (one digit shown with primary values, else whole amperes); only
// the dedicated log is right, and only a wrong one opens the list.
#include "views/controls/StatusParsedEdit.h"
#include "views/editors/CurrentThresholdEditor.h"

class GMM_OverCurrentNeutral : public CurrentThresholdEditor {
public:
    static constexpr int kTemplateId = 27826;
    static constexpr int kCurrentId = 26104;
    static constexpr int kDurationId = 26105;
    static constexpr int kLogId = 26151;

    GMM_OverCurrentNeutral();

    bool onInitDialog() override;

protected:
    CString thresholdOf(const CString& field) const override;
    numberEntry::Step step() const override { return {digits(), 1}; }
    int encodeShown() const override;
    bool needsDedicatedLog() const override { return true; }
    bool isLogOpen() const override { return false; }

private:
    int digits() const;

    mutable StatusParsedEdit m_current{false};
};
