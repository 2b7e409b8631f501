#include "comm/link/hdlc/HDLC_S_State.h"

#include "comm/link/hdlc/HDLC_EventHandler.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"
#include "comm/link/hdlc/HDLC_S_StateMachine.h"
#include "comm/link/hdlc/HDLC_Thread.h"

namespace {

constexpr BYTE kReasonUndefinedControl = 1;
constexpr BYTE kReasonSequence = 8;

void clearBusy(HDLC_Implementation* implementation)
{
    if (HDLC_Thread* thread = implementation->getThread())
        thread->getEventHandler().setBusy(false);
}

bool hasMoreToSend(HDLC_Implementation* implementation)
{
    HDLC_DataReader* reader = implementation->getSendReader();
    return reader && reader->hasMore();
}

} // namespace

// ---------------------------------------------------------------- defaults

HDLC_S_State::~HDLC_S_State() = default;

void HDLC_S_State::attach(HDLC_Implementation* newImplementation, HDLC_S_StateMachine* newMachine, Tracer* newTracer)
{
    implementation = newImplementation;
    machine = newMachine;
    init(newTracer);
}

bool HDLC_S_State::isAccepted(const HDLC_Frame& frame) const
{
    return frame.isValid() && implementation->isAddressAccepted(frame.getSrcAddress(), frame.getDestAddress());
}

void HDLC_S_State::listen()
{
    implementation->startReceiving();
}

void HDLC_S_State::finish()
{
    implementation->finishCurrentOperation();
}

bool HDLC_S_State::belowLimit() const
{
    return machine->getRetryCount() < implementation->getRetryLimit();
}

void HDLC_S_State::reinit()
{
    machine->reinit();
}

void HDLC_S_State::rejectUnknown(const HDLC_Frame& frame)
{
    implementation->sendFRMR(frame.getControl(), 0, 0, kReasonUndefinedControl);
    reinit();
}

void HDLC_S_State::rejectSequence(const HDLC_Frame& frame, BYTE sendSeq, BYTE recvSeq)
{
    implementation->sendFRMR(frame.getControl(), sendSeq, recvSeq, kReasonSequence);
    reinit();
}

bool HDLC_S_State::takeSNRM(HDLC_SNRM_Frame& frame)
{
    if (!frame.isPoll() || !isAccepted(frame))
        return false;
    implementation->countFrameReceived();
    implementation->setPeerAddress(frame.getSrcAddress());
    // What the client may receive is what we may send, and the reverse.
    implementation->setMaxInfoLengthTransmit(frame.getMaxInfoLengthReceive());
    implementation->setMaxInfoLengthReceive(frame.getMaxInfoLengthTransmit());
    machine->toOpening();
    return true;
}

void HDLC_S_State::sendUA()
{
    HDLC_UA_Frame frame(implementation->getOwnAddress(), implementation->getPeerAddress(),
                        implementation->isSecondEdition(), tracer);
    implementation->sendFrame(&frame);
}

void HDLC_S_State::sendDM(DWORD destination)
{
    HDLC_DM_Frame frame(implementation->getOwnAddress(), destination, implementation->isSecondEdition(), tracer);
    implementation->sendFrame(&frame);
}

void HDLC_S_State::close()
{
    finish();
}

void HDLC_S_State::open()
{
    finish();
}

void HDLC_S_State::receive()
{
    finish();
}

void HDLC_S_State::send()
{
    finish();
}

void HDLC_S_State::poll()
{
    // The idle time-out set the worker's busy flag; no server state needs it.
    clearBusy(implementation);
}

void HDLC_S_State::ev_FRMR_received(HDLC_FRMR_Frame& /*frame*/)
{
    // Closed waits for the next open, which listens itself.
    reinit();
}

void HDLC_S_State::ev_frame_received(HDLC_Frame& /*frame*/)
{
    listen();
}

// ---------------------------------------------------------------- Closed

void HDLC_S_State_Closed::onEnter()
{
    finish();
}

void HDLC_S_State_Closed::open()
{
    implementation->setProtocolOptions();
    implementation->setReceiveTimeoutInitial();
    implementation->resetSequenceNumbers();
    listen();
}

void HDLC_S_State_Closed::ev_receiveTimeout()
{
    finish();
}

void HDLC_S_State_Closed::ev_SNRM_received(HDLC_SNRM_Frame& frame)
{
    if (!takeSNRM(frame))
        reinit();
}

void HDLC_S_State_Closed::ev_frame_received(HDLC_Frame& frame)
{
    if (frame.isPoll() && isAccepted(frame))
        sendDM(frame.getSrcAddress());
    reinit();
}

void HDLC_S_State_Closed::ev_DM_received(HDLC_DM_Frame& /*frame*/)
{
    listen();
}

void HDLC_S_State_Closed::ev_unknownFrame_received(HDLC_Frame& frame)
{
    rejectUnknown(frame);
}

// ---------------------------------------------------------------- Opening

void HDLC_S_State_Opening::onEnter()
{
    implementation->setReceiveTimeoutNormal();
    implementation->resetSequenceNumbers();
    machine->resetRetryCount();
    HDLC_UA_Frame ua(implementation->getOwnAddress(), implementation->getPeerAddress(),
                     implementation->isSecondEdition(), tracer, implementation->getMaxInfoLengthTransmit(),
                     implementation->getMaxInfoLengthReceive());
    implementation->sendFrame(&ua);
    if (implementation->hasError()) {
        implementation->reset();
        reinit();
        return;
    }
    machine->toOpen();
    finish();
}

void HDLC_S_State_Opening::ev_unknownFrame_received(HDLC_Frame& frame)
{
    rejectUnknown(frame);
}

// ---------------------------------------------------------------- Open

void HDLC_S_State_Open::onEnter()
{
    implementation->setReceiveTimeoutInfinite();
}

void HDLC_S_State_Open::receive()
{
    machine->toReceive();
}

void HDLC_S_State_Open::send()
{
    machine->toSend();
}

void HDLC_S_State_Open::ev_unknownFrame_received(HDLC_Frame& frame)
{
    rejectUnknown(frame);
}

// ---------------------------------------------------------------- Receive

void HDLC_S_State_Receive::onEnter()
{
    listen();
}

void HDLC_S_State_Receive::poll()
{
    // An idle link is given up.
    clearBusy(implementation);
    implementation->reset();
}

void HDLC_S_State_Receive::askAgain()
{
    if (!belowLimit()) {
        machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
        return;
    }
    machine->incrementRetryCount();
    implementation->sendRR(true, false);
    implementation->setReceiveTimeoutNormal();
    machine->toReceive();
}

void HDLC_S_State_Receive::ev_I_received(HDLC_I_Frame& frame)
{
    if (!frame.isValid()) {
        askAgain();
        return;
    }
    if (!isAccepted(frame)) {
        implementation->setReceiveTimeoutNormal();
        machine->toReceive();
        return;
    }
    implementation->countFrameReceived();
    if (frame.getSendSeqNr() != implementation->getRecvSeq()) {
        rejectSequence(frame, frame.getSendSeqNr(), frame.getRecvSeqNr());
        return;
    }
    implementation->appendReceivedData(&frame);
    implementation->incrementRecvSeq();
    if (!frame.isSegmented()) {
        implementation->setReceiveTimeoutInfinite();
        machine->toOpen();
        finish();
        return;
    }
    if (frame.isPoll())
        implementation->sendRR(true, false);
    implementation->setReceiveTimeoutNormal();
    machine->toReceive();
}

void HDLC_S_State_Receive::ev_RR_received(HDLC_RR_Frame& frame)
{
    if (!frame.isValid()) {
        implementation->sendRR(true, false);
        implementation->setReceiveTimeoutNormal();
        machine->toReceive();
        return;
    }
    if (!isAccepted(frame)) {
        implementation->setReceiveTimeoutNormal();
        machine->toReceive();
        return;
    }
    implementation->countFrameReceived();
    const BYTE nr = frame.getSeqNr();
    const BYTE vs = implementation->getSendSeq();
    if (nr == vs) {
        if (!frame.isPoll())
            implementation->setReceiveTimeoutInfinite();
        else if (auto* station = dynamic_cast<HDLC_S_Implementation*>(implementation))
            station->answerPoll();
        else
            implementation->sendRR(true, false);
        machine->toReceive();
        return;
    }
    if (vs != (nr + 1) % 8) {
        rejectSequence(frame, nr, nr);
        return;
    }
    if (frame.isPoll())
        implementation->resendLastIFrame();
    implementation->setReceiveTimeoutNormal();
    machine->toReceive();
}

void HDLC_S_State_Receive::ev_SNRM_received(HDLC_SNRM_Frame& frame)
{
    if (takeSNRM(frame))
        return;
    implementation->setReceiveTimeoutNormal();
    machine->toReceive();
}

void HDLC_S_State_Receive::ev_DISC_received(HDLC_DISC_Frame& frame)
{
    if (isAccepted(frame)) {
        implementation->countFrameReceived();
        implementation->setReceiveTimeoutNormal();
        sendUA();
        reinit();
        return;
    }
    // Also a foreign DISC: keep waiting, so that the pending receive still ends.
    implementation->setReceiveTimeoutNormal();
    machine->toReceive();
}

void HDLC_S_State_Receive::ev_receiveTimeout()
{
    askAgain();
}

void HDLC_S_State_Receive::ev_unknownFrame_received(HDLC_Frame& frame)
{
    rejectUnknown(frame);
}

// ---------------------------------------------------------------- Send

void HDLC_S_State_Send::onEnter()
{
    implementation->setReceiveTimeoutNormal();
    implementation->sendNextIFrame();
    if (hasMoreToSend(implementation)) {
        listen();
        return;
    }
    machine->toOpen();
    finish();
}

void HDLC_S_State_Send::ev_RR_received(HDLC_RR_Frame& frame)
{
    if (!frame.isValid()) {
        implementation->sendRR(true, false);
        listen();
        return;
    }
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    machine->resetRetryCount();
    const BYTE nr = frame.getSeqNr();
    const BYTE vs = implementation->getSendSeq();
    if (nr == vs) {
        if (frame.isPoll() && hasMoreToSend(implementation)) {
            machine->toSend();
        } else {
            machine->toOpen();
            finish();
        }
        return;
    }
    if (vs != (nr + 1) % 8) {
        rejectSequence(frame, nr, nr);
        return;
    }
    if (frame.isPoll()) {
        implementation->resendLastIFrame();
        listen();
    } else {
        machine->toOpen();
        finish();
    }
}

void HDLC_S_State_Send::ev_I_received(HDLC_I_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    const BYTE ns = frame.getSendSeqNr();
    const BYTE vr = implementation->getRecvSeq();
    if (ns == vr) {
        implementation->appendReceivedData(&frame);
        implementation->incrementRecvSeq();
        machine->resetRetryCount();
        if (frame.isPoll())
            implementation->sendRR(true, false);
        machine->toSend();
        return;
    }
    if (vr != (ns + 1) % 8) {
        rejectSequence(frame, ns, frame.getRecvSeqNr());
        return;
    }
    implementation->resendLastIFrame();
    listen();
}

void HDLC_S_State_Send::ev_SNRM_received(HDLC_SNRM_Frame& frame)
{
    if (!takeSNRM(frame))
        listen();
}

void HDLC_S_State_Send::ev_DISC_received(HDLC_DISC_Frame& frame)
{
    if (frame.isPoll() && isAccepted(frame)) {
        implementation->countFrameReceived();
        implementation->setReceiveTimeoutNormal();
        sendUA();
        reinit();
        return;
    }
    listen();
}

void HDLC_S_State_Send::ev_receiveTimeout()
{
    if (!belowLimit()) {
        reinit();
        return;
    }
    machine->incrementRetryCount();
    // Window 1: the segment not yet asked for is sent again, never the next.
    implementation->resendLastIFrame();
    listen();
}

void HDLC_S_State_Send::ev_unknownFrame_received(HDLC_Frame& frame)
{
    rejectUnknown(frame);
}
