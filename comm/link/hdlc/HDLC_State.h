#pragma once
// One state of an HDLC station's state machine. The worker thread hands
// every caller operation, poll, receive time-out and received frame to the
// current state; the base ignores them all. Frames stay owned by the engine.
#include "platform/Types.h"

class Tracer;
class HDLC_Frame;
class HDLC_I_Frame;
class HDLC_RR_Frame;
class HDLC_RNR_Frame;
class HDLC_SNRM_Frame;
class HDLC_UA_Frame;
class HDLC_DISC_Frame;
class HDLC_DM_Frame;
class HDLC_FRMR_Frame;

class HDLC_State {
public:
    HDLC_State() = default;
    HDLC_State(const HDLC_State&) = delete;
    HDLC_State& operator=(const HDLC_State&) = delete;
    virtual ~HDLC_State();

    virtual void close();
    virtual void onEnter();
    virtual void open();
    virtual void poll();
    virtual void receive();
    virtual void send();
    virtual void ev_receiveTimeout();
    // A frame of a class no other event takes (UI).
    virtual void ev_unknownFrame_received(HDLC_Frame& frame);
    // The events of the named frame kinds below hand their frame to
    // ev_frame_received unless a state takes the kind itself, so that a
    // state answering most kinds alike says so once.
    virtual void ev_DISC_received(HDLC_DISC_Frame& frame);
    virtual void ev_DM_received(HDLC_DM_Frame& frame);
    virtual void ev_FRMR_received(HDLC_FRMR_Frame& frame);
    virtual void ev_I_received(HDLC_I_Frame& frame);
    virtual void ev_RNR_received(HDLC_RNR_Frame& frame);
    virtual void ev_RR_received(HDLC_RR_Frame& frame);
    virtual void ev_SNRM_received(HDLC_SNRM_Frame& frame);
    virtual void ev_UA_received(HDLC_UA_Frame& frame);
    // A named frame kind the state does not take itself; ignored here.
    virtual void ev_frame_received(HDLC_Frame& frame);
    virtual void init(Tracer* tracer);

    // The id kept in the settings (1 Open ... 7 Error).
    virtual WORD getStateId() const { return 0; }
    // The class name, as traced on a state change.
    virtual const char* getName() const { return "HDLC_State"; }

    Tracer* getTracer() const { return tracer; }

protected:
    Tracer* tracer = nullptr;
};
