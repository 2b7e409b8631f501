#include "viewmodelcat/resourcemodelbased/monitors/MinPowerFactorModel.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "viewmodelcat/resourcemodelbased/monitors/MonitorParts.h"

MinPowerFactorModel::MinPowerFactorModel(const ModelInfo& references, const CString& specification)
    : OperatingTimeModel(references, specification)
{
    const std::vector<CString> names = monitorParts::objectNames(getModelInfo());
    if (names.size() >= 2)
        for (const CString& name : names)
            if (name.Find("PFC") >= 0)
                m_powerFactorObject = name;
    watchMeterConfiguration(1);
}

MinPowerFactorModel::~MinPowerFactorModel() = default;

bool MinPowerFactorModel::evaluateAvailable() const
{
    if (!OperatingTimeModel::evaluateAvailable())
        return false;
    const DD_Helper* helper = getDDHelper();
    return helper && helper->hasPowerFactor() &&
           (m_powerFactorObject.IsEmpty() || helper->objects().isObjectAvailable(m_powerFactorObject));
}
