#pragma once
// The base of the DLMS layer's built-in test servers.
class DLMS_Object;

class DLMS_TestServer {
public:
    DLMS_TestServer() = default;
    virtual ~DLMS_TestServer();
    DLMS_TestServer(const DLMS_TestServer&) = delete;
    DLMS_TestServer& operator=(const DLMS_TestServer&) = delete;

    // The answer to one request (caller owns), or null.
    virtual DLMS_Object* respond(DLMS_Object* request) = 0;
};
