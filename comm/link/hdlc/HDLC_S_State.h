#pragma once
// The server (secondary station) states. Protocol violations are answered
// with FRMR and a return to Closed, not recorded as errors.
#include "comm/link/hdlc/HDLC_State.h"

class HDLC_Implementation;
class HDLC_S_StateMachine;

class HDLC_S_State : public HDLC_State {
public:
    ~HDLC_S_State() override;

    void attach(HDLC_Implementation* implementation, HDLC_S_StateMachine* machine, Tracer* tracer);

    void close() override;
    void open() override;
    void receive() override;
    void send() override;
    void poll() override;
    void ev_FRMR_received(HDLC_FRMR_Frame& frame) override;
    // Any other kind: wait for the next frame.
    void ev_frame_received(HDLC_Frame& frame) override;

protected:
    bool isAccepted(const HDLC_Frame& frame) const;
    void listen();
    void finish();
    bool belowLimit() const;
    void reinit();
    // FRMR with reason 1 (undefined control field), then Closed.
    void rejectUnknown(const HDLC_Frame& frame);
    // Reason 8: N(S) or N(R) out of step.
    void rejectSequence(const HDLC_Frame& frame, BYTE sendSeq, BYTE recvSeq);
    // An SNRM with P/F that is accepted: the client becomes the peer and the
    // lengths are negotiated; true when it was taken.
    bool takeSNRM(HDLC_SNRM_Frame& frame);
    void sendUA();
    void sendDM(DWORD destination);

    HDLC_Implementation* implementation = nullptr;
    HDLC_S_StateMachine* machine = nullptr;
};

class HDLC_S_State_Open : public HDLC_S_State {
public:
    WORD getStateId() const override { return 1; }
    const char* getName() const override { return "HDLC_S_State_Open"; }
    void onEnter() override;
    void receive() override;
    void send() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
};

class HDLC_S_State_Send : public HDLC_S_State {
public:
    WORD getStateId() const override { return 2; }
    const char* getName() const override { return "HDLC_S_State_Send"; }
    void onEnter() override;
    void ev_RR_received(HDLC_RR_Frame& frame) override;
    void ev_I_received(HDLC_I_Frame& frame) override;
    void ev_SNRM_received(HDLC_SNRM_Frame& frame) override;
    void ev_DISC_received(HDLC_DISC_Frame& frame) override;
    void ev_receiveTimeout() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
};

class HDLC_S_State_Receive : public HDLC_S_State {
public:
    WORD getStateId() const override { return 3; }
    const char* getName() const override { return "HDLC_S_State_Receive"; }
    void onEnter() override;
    void poll() override;
    void ev_I_received(HDLC_I_Frame& frame) override;
    void ev_RR_received(HDLC_RR_Frame& frame) override;
    void ev_SNRM_received(HDLC_SNRM_Frame& frame) override;
    void ev_DISC_received(HDLC_DISC_Frame& frame) override;
    void ev_receiveTimeout() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;

private:
    // An invalid frame or a time-out: ask again while retries remain.
    void askAgain();
};

class HDLC_S_State_Closed : public HDLC_S_State {
public:
    WORD getStateId() const override { return 4; }
    const char* getName() const override { return "HDLC_S_State_Closed"; }
    void onEnter() override;
    void open() override;
    void ev_receiveTimeout() override;
    void ev_SNRM_received(HDLC_SNRM_Frame& frame) override;
    // A DM is not answered: wait for the next frame.
    void ev_DM_received(HDLC_DM_Frame& frame) override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
    // A station polling a closed server gets DM; then Closed again.
    void ev_frame_received(HDLC_Frame& frame) override;
};

class HDLC_S_State_Opening : public HDLC_S_State {
public:
    WORD getStateId() const override { return 5; }
    const char* getName() const override { return "HDLC_S_State_Opening"; }
    void onEnter() override;
    void ev_unknownFrame_received(HDLC_Frame& frame) override;
};
