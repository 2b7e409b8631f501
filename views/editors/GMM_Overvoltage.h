#pragma once
// The overvoltage event: the threshold in percent of the nominal voltage.
#include "views/editors/VoltageThresholdEditor.h"

class GMM_Overvoltage : public VoltageThresholdEditor {
public:
    static constexpr int kTemplateId = 27835;
    static constexpr int kNominalId = 25594;
    static constexpr int kLabelId = 26346;
    static constexpr int kPictureId = 26138;
    static constexpr int kPercentId = 25457;
    static constexpr int kVoltsId = 26135;
    static constexpr int kDurationId = 26137;
    static constexpr int kLogId = 26136;

    GMM_Overvoltage();
};
