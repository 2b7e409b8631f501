#include "dlms/client/PDU_TestServer.h"

PDU_TestServer::PDU_TestServer(DLMSMgmt* settingsToOwn) : settings(settingsToOwn) {}

PDU_TestServer::~PDU_TestServer() = default;

DLMS_Object* PDU_TestServer::respond(DLMS_Object*) { return nullptr; }
