#pragma once
// The test server that the DLMS layer makes while "WithTestServer" is set:
// it keeps its settings and answers nothing; in that mode the layer leaves
// the line closed.
#include "base/TOptionalByValue.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_TestServer.h"

class PDU_TestServer : public DLMS_TestServer {
public:
    // Takes over the settings (may be null).
    explicit PDU_TestServer(DLMSMgmt* settings);
    ~PDU_TestServer() override;

    // Always null.
    DLMS_Object* respond(DLMS_Object* request) override;
    DLMSMgmt* getSettings() const { return settings.get(); }

private:
    TOptionalByValue<DLMSMgmt> settings;
};
