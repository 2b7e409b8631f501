#include "meterinterfacecat/morivacat/DeviceDescInfo.h"

#include "base/Conversion.h"
#include "base/LocalTime.h"

DeviceDescInfo::DeviceDescInfo() : m_version(kFormatName)
{
    setFormatName(m_version);
    // Descriptions and production files keep passwords and keys as they are.
    setOwnerOnly(true);
}

DeviceDescInfo::~DeviceDescInfo() = default;

void DeviceDescInfo::setHeaderValues(int persistenceId, bool locked, WORD updateVersion, const CString& treeType)
{
    setValue(kPersistenceIdKey, uint32ToString(static_cast<std::uint32_t>(persistenceId)));
    setValue(kLockedKey, locked ? "1" : "0");
    if (updateVersion != 0)
        setValue(kUpdateVersionKey, uint32ToString(updateVersion));
    if (!treeType.IsEmpty() && treeType != "undefined")
        setValue(kTreeTypeKey, treeType);
}

void DeviceDescInfo::setDateValues(const CString& prefix, std::int64_t time)
{
    int day = 0, month = 0, year = 0;
    int hour = -1, minute = -1, second = -1;
    CalendarFields local;
    if (localTimeFields(time, local)) {
        day = local.day;
        month = local.month;
        year = local.year;
        hour = local.hour;
        minute = local.minute;
        second = local.second;
    }
    setValue(prefix + "_Day", int32ToString(day));
    setValue(prefix + "_Month", int32ToString(month));
    setValue(prefix + "_Year", int32ToString(year));
    setValue(prefix + "_Hour", int32ToString(hour));
    setValue(prefix + "_Minute", int32ToString(minute));
    setValue(prefix + "_Second", int32ToString(second));
}
