/*
 * Defines the virtual destructor through which a derived server can be deleted by base pointer.
 */
#include "dlms/client/DLMS_TestServer.h"

DLMS_TestServer::~DLMS_TestServer() = default;
