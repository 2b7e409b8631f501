#pragma once
// The missing-current form: the threshold as a percentage of the nominal
// current, fixed by the meter.
#include "views/forms/monitors/PercentThresholdView.h"

class MissingCurrentModel;

class MissingCurrentView : public PercentThresholdView {
public:
    static constexpr int kTemplateId = 25561;
    static constexpr int kNominalId = 25564;
    static constexpr int kAbsoluteId = 25561;
    static constexpr int kPercentId = 25562;
    static constexpr int kDelayId = 25563;

    MissingCurrentView(MissingCurrentModel* model, ui::Window* parent);
    static void registerTemplate();

    void enableControls(bool enable) override;

protected:
    int baseOf(const CString& nominal) const override;
};
