#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

MissingCurrentModel::MissingCurrentModel(const ModelInfo& references, const CString& specification)
    : MissingBaseModel(references, specification, 3, 5, kPrintId, 1.0f)
{
    if (const DD_Helper* helper = getDDHelper(); helper && helper->versions().isVersionH03To89())
        setThresholdPercent(2);
}
