#pragma once
// The marker bases of all PDUs: after decoding a message the client tells a
// request from a response by them.
#include "dlms/types/DLMS_Object.h"

class DLMS_Request : public DLMS_Object {
public:
    DLMS_Request() = default;
    ~DLMS_Request() override = default;
};

class DLMS_Response : public DLMS_Object {
public:
    DLMS_Response() = default;
    ~DLMS_Response() override = default;
};

// The object as a request or response, or null; ownership does not change.
DLMS_Request* asRequest(DLMS_Object* object);
const DLMS_Request* asRequest(const DLMS_Object* object);
DLMS_Response* asResponse(DLMS_Object* object);
const DLMS_Response* asResponse(const DLMS_Object* object);
