/*
 * Fixes unit, decimals and step for the shared current-threshold editor and holds the edit the
 * threshold is typed in.
 */
#pragma once
// The overcurrent event: a threshold in hundredths of an ampere.
#include "views/controls/StatusParsedEdit.h"
#include "views/editors/CurrentThresholdEditor.h"

class GMM_OverCurrent : public CurrentThresholdEditor {
public:
    static constexpr int kTemplateId = 27846;
    static constexpr int kCurrentId = 26177;
    static constexpr int kDurationId = 26178;
    static constexpr int kLogId = 26179;

    GMM_OverCurrent();

    bool onInitDialog() override;

protected:
    CString thresholdOf(const CString& field) const override;
    // Two decimals, moving by one in the last place: 0.01 A, which is one unit of the written
    // field.
    numberEntry::Step step() const override { return {2, 1}; }
    int encodeShown() const override;

private:
    mutable StatusParsedEdit m_current{false};
};
