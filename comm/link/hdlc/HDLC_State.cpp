/*
 * Gives a state its default reactions: operations, polls, time-outs and unknown frames do nothing,
 * and the events of the named frame kinds are passed to one common handler, which is empty as
 * well.
 */
#include "comm/link/hdlc/HDLC_State.h"

#include "comm/link/hdlc/HDLC_Frame.h"

HDLC_State::~HDLC_State() = default;

// An empty body sets no end event either, while the callers in HDLC_Thread wait for theirs without
// a time limit.
void HDLC_State::close() {}
void HDLC_State::onEnter() {}
void HDLC_State::open() {}
void HDLC_State::poll() {}
void HDLC_State::receive() {}
void HDLC_State::send() {}
void HDLC_State::ev_receiveTimeout() {}
void HDLC_State::ev_unknownFrame_received(HDLC_Frame& /*frame*/) {}
// The call is virtual, so a state's own ev_frame_received gets the frame, seen as an HDLC_Frame.
void HDLC_State::ev_DISC_received(HDLC_DISC_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_DM_received(HDLC_DM_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_FRMR_received(HDLC_FRMR_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_I_received(HDLC_I_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_RNR_received(HDLC_RNR_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_RR_received(HDLC_RR_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_SNRM_received(HDLC_SNRM_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_UA_received(HDLC_UA_Frame& frame) { ev_frame_received(frame); }
void HDLC_State::ev_frame_received(HDLC_Frame& /*frame*/) {}

void HDLC_State::init(Tracer* newTracer)
{
    tracer = newTracer;
}
