#include "dlms/types/DLMS_PDUBases.h"

DLMS_Request* asRequest(DLMS_Object* object)
{
    return dynamic_cast<DLMS_Request*>(object);
}

const DLMS_Request* asRequest(const DLMS_Object* object)
{
    return dynamic_cast<const DLMS_Request*>(object);
}

DLMS_Response* asResponse(DLMS_Object* object)
{
    return dynamic_cast<DLMS_Response*>(object);
}

const DLMS_Response* asResponse(const DLMS_Object* object)
{
    return dynamic_cast<const DLMS_Response*>(object);
}
