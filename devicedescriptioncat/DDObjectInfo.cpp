#include "devicedescriptioncat/DDObjectInfo.h"

#include "devicedescriptioncat/DeviceDescription.h"

DDObjectInfo::DDObjectInfo(bool isTemplate, const CString& name, BYTE kind, bool fullRead, bool owns)
    : ObjectInfo(name, kind, owns), m_template(isTemplate), m_fullRead(fullRead)
{
}

DDObjectInfo::DDObjectInfo(DeviceDescription* description, bool owns)
    : ObjectInfo(CString(), 0, owns), m_template(false), m_fullRead(true)
{
    setObject(description);
}

bool DDObjectInfo::isArticle() const
{
    const auto* description = dynamic_cast<const DeviceDescription*>(getObject());
    return description != nullptr && description->isArticle();
}
