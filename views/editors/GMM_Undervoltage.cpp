/*
 * Supplies the shared voltage-threshold editor with the undervoltage controls, ranges and limits;
 * the braced values are matched by position, so their order matters.
 */
#include "views/editors/GMM_Undervoltage.h"

#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"

GMM_Undervoltage::GMM_Undervoltage()
    : VoltageThresholdEditor(kTemplateId,
                             {kNominalId, kLabelId, kPictureId, kPercentId, kVoltsId, kDurationId, kLogId,
                              GeneralMonitorModel::kUndervoltageRange, GeneralMonitorModel::kUndervoltageDelayRange, 40, 100, 10},
                             false)
{
}
