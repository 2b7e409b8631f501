#pragma once
// The server (secondary station) state machine. It has no error state: an
// error is recorded, reported through the state id 7, and the current state
// stays.
#include <atomic>

#include "comm/link/hdlc/HDLC_S_State.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"

class HDLC_S_Implementation;

class HDLC_S_StateMachine : public HDLC_StateMachine {
public:
    // Starts in Closed with no polling.
    HDLC_S_StateMachine(Tracer* tracer, HDLC_S_Implementation* implementation);
    ~HDLC_S_StateMachine() override;

    void toError(DWORD code) override;
    void incrementRetryCount() override;
    void resetRetryCount() override;
    BYTE getRetryCount() const override { return retryCount; }

    void changeState(HDLC_S_State* state, WORD id);
    void toOpen();
    void toOpening();
    void toReceive();
    void toSend();
    // Back to Closed with no polling and an empty receive buffer.
    void reinit();

    HDLC_State* getCurrentState() const override { return currentState.load(); }
    bool isClosed() const override { return currentState == &closed; }
    bool isOpening() const override { return currentState == &opening; }
    bool isOpen() const override { return currentState == &openState; }
    bool isError() const override { return false; }
    bool isReceiving() const { return currentState == &receiving; }
    bool isSending() const { return currentState == &sending; }

private:
    void traceState() const;

    HDLC_S_State_Receive receiving;
    HDLC_S_State_Send sending;
    HDLC_S_State_Open openState;
    HDLC_S_State_Opening opening;
    HDLC_S_State_Closed closed;
    // Changed by the worker, asked by callers.
    std::atomic<HDLC_S_State*> currentState{nullptr};
    HDLC_S_Implementation* implementation;
    Tracer* tracer;
    BYTE retryCount = 0;
};
