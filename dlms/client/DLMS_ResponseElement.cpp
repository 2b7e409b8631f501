#include "dlms/client/DLMS_ResponseElement.h"

#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_ResultCodes.h"

DLMS_ResponseElement::DLMS_ResponseElement(DLMS_Object* object) : value(object) {}

DLMS_ResponseElement::~DLMS_ResponseElement() = default;

DLMS_Data* DLMS_ResponseElement::asData() const { return dynamic_cast<DLMS_Data*>(value.get()); }

DLMS_DataAccessError* DLMS_ResponseElement::asDataAccessError() const
{
    return dynamic_cast<DLMS_DataAccessError*>(value.get());
}

BYTE DLMS_ResponseElement::getResultCode() const
{
    if (const DLMS_DataAccessError* error = asDataAccessError())
        return static_cast<BYTE>(error->getValue());
    if (const auto* result = dynamic_cast<const DLMS_DataAccessResult*>(value.get()))
        return static_cast<BYTE>(result->getValue());
    return 0;
}
