#pragma once
// The client (primary station) state machine: one object per state and the
// current one, retry and busy counters that are reset together on progress.
#include <atomic>

#include "comm/link/hdlc/HDLC_C_State.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"

class HDLC_C_Implementation;

class HDLC_C_StateMachine : public HDLC_StateMachine {
public:
    // Starts in Closed.
    HDLC_C_StateMachine(Tracer* tracer, HDLC_C_Implementation* implementation);
    ~HDLC_C_StateMachine() override;

    void toError(DWORD code) override;
    // With the detail the error's text is followed by.
    void toError(DWORD code, const CString& detail);
    void incrementRetryCount() override;
    void resetRetryCount() override;

    virtual void toClosed();
    virtual void toDisconnecting();
    virtual void toOpen();
    virtual void toOpening();
    virtual void toReceive();
    virtual void toSend();
    BYTE getRetryCount() const override { return retryCount; }
    virtual BYTE getBusyCount() const { return busyCount; }
    virtual void incrementBusyCount();

    // Runs the state's entry action, also when it is the current state.
    void changeState(HDLC_C_State* state, WORD id);

    HDLC_State* getCurrentState() const override { return currentState.load(); }
    bool isClosed() const override { return currentState == &closed; }
    bool isOpening() const override { return currentState == &opening; }
    bool isOpen() const override { return currentState == &openState; }
    bool isError() const override { return currentState == &error; }
    bool isDisconnecting() const { return currentState == &disconnecting; }
    bool isSending() const { return currentState == &sending; }
    bool isReceiving() const { return currentState == &receiving; }

    // The pause before answering a busy peer's RNR, and before asking a peer
    // that announced more segments; tests shorten them.
    void setBusyPause(DWORD ms) { busyPause = ms; }
    DWORD getBusyPause() const { return busyPause; }
    void setMoreDataPause(DWORD ms) { moreDataPause = ms; }
    DWORD getMoreDataPause() const { return moreDataPause; }

private:
    HDLC_State_Error error;
    HDLC_State_Disconnecting disconnecting;
    HDLC_State_Receive receiving;
    HDLC_State_Send sending;
    HDLC_State_Open openState;
    HDLC_State_Opening opening;
    HDLC_State_Closed closed;
    // Changed by the worker, asked by callers (hasError, isClosed).
    std::atomic<HDLC_C_State*> currentState{nullptr};
    Tracer* tracer;
    HDLC_C_Implementation* implementation;
    BYTE retryCount = 0;
    BYTE busyCount = 0;
    DWORD busyPause = 500;
    DWORD moreDataPause = 200;
};
