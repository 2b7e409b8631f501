#pragma once
// A demand register: current and last average, capture time, start and
// length of the period and the number of subintervals, which a meter of
// family I does not have (its row is hidden, its field still carried).
#include <array>

#include "views/editors/RegisterValueEditor.h"

class RegisterValueDemand : public RegisterValueEditor {
public:
    static constexpr int kTemplateId = 25606;
    static constexpr int kCurrentAverageId = 25821;
    static constexpr int kLastAverageId = 25818;
    static constexpr int kCaptureTimeId = 25822;
    static constexpr int kStartOfPeriodId = 25819;
    static constexpr int kPeriodId = 25820;
    static constexpr int kSubintervalsId = 25823;
    static constexpr int kSubintervalsLabelId = 25825;
    // The labels in the order of the value text's fields.
    static constexpr std::array<int, 6> kFieldIds = {kCurrentAverageId, kCaptureTimeId,   kLastAverageId,
                                                     kStartOfPeriodId,  kPeriodId,        kSubintervalsId};

    RegisterValueDemand();
    // Six fields, read by position.
    CString getValueText() const override;
    void setValueText(const CString& text) override;

private:
    std::array<CString, 6> m_fields;
};
