#pragma once
// The missing-voltage form: the threshold as a percentage of the phase
// voltage; ABT and the voltage detection of QJ meters offer their own
// percentages. The delay travels unseen.
#include "views/forms/monitors/PercentThresholdView.h"

class MissingVoltageModel;

class MissingVoltageView : public PercentThresholdView {
public:
    static constexpr int kTemplateId = 25560;
    static constexpr int kNominalId = 25560;
    static constexpr int kAbsoluteId = 25561;
    static constexpr int kPercentId = 25562;
    static constexpr int kDelayId = 25563;
    static constexpr int kPercentLabelId = 26358;
    static constexpr int kDelayLabelId = 26363;
    static constexpr int kDelayUnitId = 26364;
    static constexpr int kIdGroupId = 26386;
    static constexpr int kMarkerId = 25645;
    static constexpr int kMarkerPictureId = 25646;
    static constexpr unsigned kThresholdTextId = 14863;

    MissingVoltageView(MissingVoltageModel* model, ui::Window* parent);
    static void registerTemplate();

    void afterRefresh() override;
    void enableControls(bool enable) override;

protected:
    int baseOf(const CString& nominal) const override;
    CString delayText() const override;
    double absoluteThreshold() override;

private:
    bool isDetectionMode() const;
};
