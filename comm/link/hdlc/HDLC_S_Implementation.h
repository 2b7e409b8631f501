#pragma once
// The server (secondary station) engine: it waits for a client's SNRM,
// receives the requests and sends the responses through the server state
// machine.
#include "base/TOptionalByValue.h"
#include "comm/link/hdlc/HDLC_Implementation.h"

class HDLC_S_StateMachine;

class HDLC_S_Implementation : public HDLC_Implementation {
public:
    HDLC_S_Implementation(SerialPhysicalInterface* lowerLayer, bool registryBacked, const HDLCMgmt* settingsSource);
    ~HDLC_S_Implementation() override;

    bool isAddressAccepted(DWORD frameSource, DWORD frameDestination) override;
    void reset() override;
    // The server answers; it never starts an exchange.
    void sendReceive(ByteArray* request, ByteArray* response) override;
    bool isClosed() override;
    // The server has no error state.
    bool isError() override { return false; }
    bool isOpen() override;
    HDLC_State* getCurrentState() override;
    BYTE getRetryCount() override;
    bool isOpening() override;
    HDLC_StateMachine* getStateMachine() override;

    HDLC_S_StateMachine* getServerMachine() { return m_machine.get(); }

private:
    TOptionalByValue<HDLC_S_StateMachine> m_machine;
};
