// Object availability by meter type: a first form that knows only which
// objects the description holds. The availability rules per meter family
// replace it.
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "base/StringList.h"

bool DD_Helper::isObjectAvailable(const CString& objectName) const
{
    if (m_description == nullptr)
        return false;
    CString name = objectName;
    name.Remove('$');
    const StringList pair(name, "+", true);
    if (pair.getCount() == 0)
        return false;
    for (int i = 0; i < pair.getCount(); ++i)
        if (m_description->findObjectByName(DD_ObjectName(pair.getAt(i)).getBaseName()) == nullptr)
            return false;
    return true;
}
