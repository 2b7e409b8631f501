/*
 * Fixes unit, decimals and step for the shared current-threshold editor and holds the edit the
 * current is typed in.
 */
#pragma once
// The undercurrent event: a minimum current (16.16 fixed point, in steps of
// 5 mA).
#include "views/controls/StatusParsedEdit.h"
#include "views/editors/CurrentThresholdEditor.h"

class GMM_UnderCurrent : public CurrentThresholdEditor {
public:
    static constexpr int kTemplateId = 27841;
    static constexpr int kCurrentId = 26148;
    static constexpr int kDurationId = 26149;
    static constexpr int kLogId = 26150;

    GMM_UnderCurrent();

    bool onInitDialog() override;

protected:
    CString thresholdOf(const CString& field) const override;
    // Three decimals, moving by five in the last place, so 0.005 and 0.010 fit while 0.007 does
    // not.
    numberEntry::Step step() const override { return {3, 5}; }
    int encodeShown() const override;

private:
    mutable StatusParsedEdit m_current{false};
};
