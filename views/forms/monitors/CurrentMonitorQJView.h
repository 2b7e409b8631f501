#pragma once
// The overcurrent form of the QJ meters: the threshold as a percentage of
// the primary current, or for UNBALANCED the current unbalance alone.
#include "views/forms/monitors/PercentThresholdView.h"

class CurrentMonitorQJModel;

class CurrentMonitorQJView : public PercentThresholdView {
public:
    static constexpr int kTemplateId = 25572;
    static constexpr int kNominalId = 25659;
    static constexpr int kPercentId = 25661;
    static constexpr int kAbsoluteId = 25594;
    static constexpr int kAbsoluteUnitId = 26382;
    static constexpr int kPercentLabelId = 26381;
    static constexpr int kDelayId = 25593;
    static constexpr unsigned kThresholdTextId = 27845;

    CurrentMonitorQJView(CurrentMonitorQJModel* model, ui::Window* parent);
    static void registerTemplate();

    void afterRefresh() override;
    void enableControls(bool enable) override;

protected:
    int baseOf(const CString& nominal) const override;
    CString delayText() const override;

private:
    bool isUnbalanced() const;
};
