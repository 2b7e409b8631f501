#pragma once
// The undervoltage event: the threshold in percent of the nominal voltage;
// checked only once a value text was read.
#include "views/editors/VoltageThresholdEditor.h"

class GMM_Undervoltage : public VoltageThresholdEditor {
public:
    static constexpr int kTemplateId = 27837;
    static constexpr int kNominalId = 26139;
    static constexpr int kLabelId = 26347;
    static constexpr int kPictureId = 26144;
    static constexpr int kPercentId = 26140;
    static constexpr int kVoltsId = 26143;
    static constexpr int kDurationId = 26141;
    static constexpr int kLogId = 26142;

    GMM_Undervoltage();
};
