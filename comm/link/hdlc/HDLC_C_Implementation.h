#pragma once
// The client (primary station) engine: it connects to a meter, sends the
// requests and collects the answers through the client state machine.
#include <memory>

#include "base/TOptionalByValue.h"
#include "comm/layer/IdleLineCheck.h"
#include "comm/link/hdlc/HDLC_Implementation.h"

class HDLC_C_StateMachine;
class HDLC_LineCheck;

class HDLC_C_Implementation : public HDLC_Implementation {
public:
    HDLC_C_Implementation(SerialPhysicalInterface* lowerLayer, bool registryBacked, const HDLCMgmt* settingsSource);
    ~HDLC_C_Implementation() override;

    // Also true while the state machine is in its error state.
    bool hasError() const override;

    bool isAddressAccepted(DWORD frameSource, DWORD frameDestination) override;
    void open() override;
    void reset() override;
    bool isClosed() override;
    bool isError() override;
    bool isOpen() override;
    HDLC_State* getCurrentState() override;
    BYTE getRetryCount() override;
    bool isOpening() override;
    HDLC_StateMachine* getStateMachine() override;
    bool startLineCheck() override;

    HDLC_C_StateMachine* getClientMachine() { return m_machine.get(); }
    // From any thread: what the idle link asks in place of its RR poll;
    // null: the RR poll.
    void setIdleLineCheck(std::shared_ptr<const IdleLineCheck> check);
    HDLC_LineCheck& getLineCheck() { return *m_lineCheck; }

private:
    TOptionalByValue<HDLC_C_StateMachine> m_machine;
    std::unique_ptr<HDLC_LineCheck> m_lineCheck;
};
