#pragma once
// The server (secondary station) engine: it waits for a client's SNRM,
// receives the requests and sends the responses through the server state
// machine.
#include <functional>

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

    // What the station sends for a client's poll that finds all taken and
    // nothing to send: the RR of the standard, unless it was given another
    // answer (a test meter answers as some meters do). Given before the
    // first request is awaited; called on the worker.
    using PollAnswer = std::function<void(HDLC_S_Implementation&)>;
    void setPollAnswer(PollAnswer answer) { m_pollAnswer = std::move(answer); }
    void answerPoll();

private:
    TOptionalByValue<HDLC_S_StateMachine> m_machine;
    PollAnswer m_pollAnswer;
};
