/*
 * Supplies the shared voltage-threshold editor with the overvoltage controls, ranges and limits;
 * the braced values are matched by position, so their order matters.
 */
#include "views/editors/GMM_Overvoltage.h"

#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"

GMM_Overvoltage::GMM_Overvoltage()
    : VoltageThresholdEditor(kTemplateId,
                             {kNominalId, kLabelId, kPictureId, kPercentId, kVoltsId, kDurationId, kLogId,
                              GeneralMonitorModel::kOvervoltageRange, GeneralMonitorModel::kOvervoltageDelayRange, 100, 130, 5},
                             true)
{
}
