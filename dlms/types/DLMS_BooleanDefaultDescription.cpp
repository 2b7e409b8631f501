#include "dlms/types/DLMS_BooleanDefaultDescription.h"

DLMS_BooleanDefaultDescription::DLMS_BooleanDefaultDescription(bool defaultValue, const CString& name)
    : DLMS_TypeDescription(nullptr, name), m_default(defaultValue)
{
}

DLMS_Object* DLMS_BooleanDefaultDescription::create() const
{
    return new DLMS_BooleanDefault(m_default);
}
