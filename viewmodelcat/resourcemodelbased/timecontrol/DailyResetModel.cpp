#include "viewmodelcat/resourcemodelbased/timecontrol/DailyResetModel.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

DailyResetModel::DailyResetModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const MorivaObject* object = getModelInfo() ? getModelInfo()->getObject(0) : nullptr;
    m_snapshot = timeParts::numberMember(object, "SnapshotTime");
}

DailyResetModel::~DailyResetModel() = default;

CString DailyResetModel::getValueString() const
{
    return int32ToString(static_cast<std::int32_t>(timeParts::number(m_snapshot)));
}

CString DailyResetModel::printText() const
{
    CString hour;
    hour.Format("%.2d:00", static_cast<int>(timeParts::number(m_snapshot)));
    CString when;
    ResourceMgmt::formatString(when, 14936, {hour});
    return getFullTitle() + "\t" + when;
}

void DailyResetModel::writeDefaultValues(bool enabled)
{
    if (!m_snapshot)
        return;
    writeDefaultValue("SnapshotTime.0", "NUM", "0", "0", enabled, getResourceName());
    setObjectsState(getResourceName(), enabled);
}

void DailyResetModel::applyValueString(const CString& text)
{
    timeParts::setNumber(m_snapshot, static_cast<std::int64_t>(stringToUInt64(text)));
}
