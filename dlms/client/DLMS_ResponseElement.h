#pragma once
// One result of a command run: the value read or returned, the meter's
// short-name data-access error or logical-name data-access result, another
// DLMS value such as an action result, or nothing.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_Data;
class DLMS_DataAccessError;

class DLMS_ResponseElement {
public:
    // Takes over the object (may be null).
    explicit DLMS_ResponseElement(DLMS_Object* object);
    virtual ~DLMS_ResponseElement();
    DLMS_ResponseElement(const DLMS_ResponseElement&) = delete;
    DLMS_ResponseElement& operator=(const DLMS_ResponseElement&) = delete;

    DLMS_Object* getValue() const { return value.get(); }
    DLMS_Data* asData() const;
    DLMS_DataAccessError* asDataAccessError() const;
    // The value of a held data-access error or result; 0 (success) otherwise.
    BYTE getResultCode() const;

    TOptionalByValue<DLMS_Object> value;
};
