#pragma once
// The client (primary station) states. Each event ends in listening for the
// next frame, a state change or the end of the caller's operation, so no
// caller stays blocked.
#include "comm/link/hdlc/HDLC_State.h"
#include "platform/CString.h"

class HDLC_Implementation;
class HDLC_C_StateMachine;

class HDLC_C_State : public HDLC_State {
public:
    ~HDLC_C_State() override;

    virtual void setImplementation(HDLC_Implementation* implementation);
    void attach(HDLC_Implementation* implementation, HDLC_C_StateMachine* machine, Tracer* tracer);

    void close() override;
    void open() override;
    void receive() override;
    void send() override;
    void ev_receiveTimeout() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
    void ev_DM_received(HDLC_DM_Frame& frame) override;
    void ev_FRMR_received(HDLC_FRMR_Frame& frame) override;
    // Any other kind is unexpected here (a primary station gets no DISC
    // either): an accepted one is a protocol error (8).
    void ev_frame_received(HDLC_Frame& frame) override;

protected:
    // Valid, and its addresses are those of the peer talking to us.
    bool isAccepted(const HDLC_Frame& frame) const;
    // Accepted: error 8; otherwise wait for the next frame.
    void unexpected(const HDLC_Frame& frame);
    void listen();
    void finish();
    BYTE limit() const;
    bool belowLimit() const;
    bool isCancelled() const;
    // A DISC to the peer; false when it could not be sent.
    bool sendDISC();
    // False once a failure (or a cancel) moved the machine on: the state
    // then does nothing more.
    bool isCurrent() const;
    void openAndFinish();
    // The peer is busy; shared by Send and Receive.
    void handleRNR(HDLC_RNR_Frame& frame);

    HDLC_C_StateMachine* machine = nullptr;
    HDLC_Implementation* implementation = nullptr;
};

class HDLC_State_Open : public HDLC_C_State {
public:
    WORD getStateId() const override { return 1; }
    const char* getName() const override { return "HDLC_State_Open"; }
    void onEnter() override;
    void close() override;
    void open() override;
    void send() override;
    void receive() override;
    // Every frame handled here answers the poll, the line check.
    void poll() override;
    void ev_RR_received(HDLC_RR_Frame& frame) override;
    void ev_RNR_received(HDLC_RNR_Frame& frame) override;
    void ev_DM_received(HDLC_DM_Frame& frame) override;
    void ev_FRMR_received(HDLC_FRMR_Frame& frame) override;
    void ev_I_received(HDLC_I_Frame& frame) override;
    void ev_UA_received(HDLC_UA_Frame& frame) override;
    void ev_SNRM_received(HDLC_SNRM_Frame& frame) override;
    void ev_DISC_received(HDLC_DISC_Frame& frame) override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
    // Only a poll that got no answer counts towards the time-out.
    void ev_receiveTimeout() override;

private:
    // An RR or RNR: the meter is there, unless it acknowledges frames that
    // were never sent.
    void supervisoryAnswer(const HDLC_Frame& frame, BYTE receiveSeq);
    void unexpectedAnswer(const HDLC_Frame& frame, const char* kind);
    // Ends the link with the error and tells the layers above.
    void lineCheckFailed(DWORD code, const CString& detail);
};

class HDLC_State_Send : public HDLC_C_State {
public:
    WORD getStateId() const override { return 2; }
    const char* getName() const override { return "HDLC_State_Send"; }
    void onEnter() override;
    void close() override;
    void poll() override;
    void ev_receiveTimeout() override;
    void ev_RR_received(HDLC_RR_Frame& frame) override;
    void ev_I_received(HDLC_I_Frame& frame) override;
    void ev_RNR_received(HDLC_RNR_Frame& frame) override;

protected:
    bool resendLast = false;
};

class HDLC_State_Receive : public HDLC_C_State {
public:
    WORD getStateId() const override { return 3; }
    const char* getName() const override { return "HDLC_State_Receive"; }
    void onEnter() override;
    void close() override;
    void ev_receiveTimeout() override;
    void ev_I_received(HDLC_I_Frame& frame) override;
    void ev_RR_received(HDLC_RR_Frame& frame) override;
    void ev_RNR_received(HDLC_RNR_Frame& frame) override;

protected:
    bool peerHasMore = false;
};

class HDLC_State_Closed : public HDLC_C_State {
public:
    WORD getStateId() const override { return 4; }
    const char* getName() const override { return "HDLC_State_Closed"; }
    void onEnter() override;
    void open() override;
};

class HDLC_State_Opening : public HDLC_C_State {
public:
    WORD getStateId() const override { return 5; }
    const char* getName() const override { return "HDLC_State_Opening"; }
    void onEnter() override;
    void ev_receiveTimeout() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
    void ev_UA_received(HDLC_UA_Frame& frame) override;
    void ev_DM_received(HDLC_DM_Frame& frame) override;
    void ev_SNRM_received(HDLC_SNRM_Frame& frame) override;

private:
    // With HDLC_Edition 0 a peer that stays silent or answers DM may be of
    // the first edition; true when the switch was made.
    bool fallBackToFirstEdition();
};

class HDLC_State_Disconnecting : public HDLC_C_State {
public:
    WORD getStateId() const override { return 6; }
    const char* getName() const override { return "HDLC_State_Disconnecting"; }
    void onEnter() override;
    void ev_UA_received(HDLC_UA_Frame& frame) override;
    void ev_receiveTimeout() override;
    void ev_DM_received(HDLC_DM_Frame& frame) override;
    void ev_FRMR_received(HDLC_FRMR_Frame& frame) override;
    void ev_frame_received(HDLC_Frame& frame) override;

private:
    void closeDone();
};

class HDLC_State_Error : public HDLC_C_State {
public:
    WORD getStateId() const override { return 7; }
    const char* getName() const override { return "HDLC_State_Error"; }
    void onEnter() override;
    void close() override;
    void ev_receiveTimeout() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
    void ev_DM_received(HDLC_DM_Frame& frame) override;
    void ev_FRMR_received(HDLC_FRMR_Frame& frame) override;
    void ev_frame_received(HDLC_Frame& frame) override;
};
