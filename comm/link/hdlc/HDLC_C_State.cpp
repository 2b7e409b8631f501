#include "comm/link/hdlc/HDLC_C_State.h"

#include <memory>

#include "base/ResourceMgmt.h"
#include "comm/link/hdlc/HDLC_C_StateMachine.h"
#include "comm/link/hdlc/HDLC_EventHandler.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_Thread.h"
#include "platform/DebugOutput.h"
#include "platform/Sync.h"

namespace {

constexpr DWORD kNoPolling = HDLC_Implementation::kInfinite;
// "(%s received)": the kind of frame that answered the line check.
constexpr UINT kFrameReceivedText = 29940;

BYTE previous(BYTE sequence)
{
    return static_cast<BYTE>((sequence + 7) % 8);
}

void clearBusy(HDLC_Implementation* implementation)
{
    if (HDLC_Thread* thread = implementation->getThread())
        thread->getEventHandler().setBusy(false);
}

} // namespace

// ---------------------------------------------------------------- defaults

HDLC_C_State::~HDLC_C_State() = default;

void HDLC_C_State::setImplementation(HDLC_Implementation* newImplementation)
{
    implementation = newImplementation;
}

void HDLC_C_State::attach(HDLC_Implementation* newImplementation, HDLC_C_StateMachine* newMachine, Tracer* newTracer)
{
    setImplementation(newImplementation);
    machine = newMachine;
    init(newTracer);
}

bool HDLC_C_State::isAccepted(const HDLC_Frame& frame) const
{
    return frame.isValid() && implementation->isAddressAccepted(frame.getSrcAddress(), frame.getDestAddress());
}

void HDLC_C_State::unexpected(const HDLC_Frame& frame)
{
    if (isAccepted(frame))
        machine->toError(HDLC_Implementation::ERR_PROTOCOL);
    else
        listen();
}

void HDLC_C_State::listen()
{
    implementation->startReceiving();
}

void HDLC_C_State::finish()
{
    implementation->finishCurrentOperation();
}

BYTE HDLC_C_State::limit() const
{
    return implementation->getRetryLimit();
}

bool HDLC_C_State::belowLimit() const
{
    return machine->getRetryCount() < limit();
}

bool HDLC_C_State::isCancelled() const
{
    return implementation->isCancelled();
}

bool HDLC_C_State::isCurrent() const
{
    return machine->getCurrentState() == this;
}

bool HDLC_C_State::sendDISC()
{
    HDLC_DISC_Frame frame(implementation->getOwnAddress(), implementation->getPeerAddress(),
                          implementation->isSecondEdition(), tracer);
    return implementation->sendFrame(&frame);
}

void HDLC_C_State::openAndFinish()
{
    machine->toOpen();
    // A cancel seen on entering Open moves on to Disconnecting, whose end
    // finishes the operation with the cancel error.
    if (machine->isOpen())
        finish();
}

void HDLC_C_State::handleRNR(HDLC_RNR_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    if (isCancelled()) {
        machine->toDisconnecting();
        return;
    }
    const BYTE nr = frame.getSeqNr();
    const BYTE vs = implementation->getSendSeq();
    if (vs != nr && vs != (nr + 1) % 8) {
        machine->toError(HDLC_Implementation::ERR_SEQUENCE);
        return;
    }
    if (!frame.isPoll()) {
        machine->resetRetryCount();
        listen();
        return;
    }
    Sleep(machine->getBusyPause());
    machine->incrementBusyCount();
    if (machine->getBusyCount() < implementation->getSettings().getBusyConditionRetryCounter()) {
        implementation->sendRR(true, false);
        if (isCurrent())
            listen();
        return;
    }
    sendDISC();
    machine->toError(HDLC_Implementation::ERR_BUSY);
}

void HDLC_C_State::close()
{
    machine->toClosed();
    finish();
}

void HDLC_C_State::open()
{
    finish();
}

void HDLC_C_State::receive()
{
    finish();
}

void HDLC_C_State::send()
{
    finish();
}

void HDLC_C_State::ev_receiveTimeout()
{
    machine->toError(HDLC_Implementation::ERR_TIMEOUT);
}

void HDLC_C_State::ev_unknownFrame_received(HDLC_Frame& /*frame*/)
{
    listen();
}

void HDLC_C_State::ev_DM_received(HDLC_DM_Frame& frame)
{
    if (isAccepted(frame))
        machine->toError(HDLC_Implementation::ERR_DM_RECEIVED);
    else
        listen();
}

void HDLC_C_State::ev_FRMR_received(HDLC_FRMR_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    const BYTE reason = frame.getReasonCode();
    // A rejection without a reason bit must still end as a failure.
    machine->toError(reason != 0 ? reason : static_cast<DWORD>(HDLC_Implementation::ERR_PROTOCOL));
}

void HDLC_C_State::ev_frame_received(HDLC_Frame& frame)
{
    unexpected(frame);
}

// ---------------------------------------------------------------- Closed

void HDLC_State_Closed::onEnter()
{
    implementation->getSettings().notifyEvent(2);
    machine->resetRetryCount();
    implementation->setPollTimeout(kNoPolling, true);
    if (isCancelled()) {
        implementation->resetError();
        machine->toError(HDLC_Implementation::ERR_CANCELLED);
    }
}

void HDLC_State_Closed::open()
{
    implementation->setCancelled(false);
    implementation->setProtocolOptions();
    if (implementation->hasError())
        machine->toError(HDLC_Implementation::ERR_LOWER_LAYER);
    else
        machine->toOpening();
}

// ---------------------------------------------------------------- Opening

void HDLC_State_Opening::onEnter()
{
    implementation->setReceiveTimeoutNormal();
    if (!belowLimit() || implementation->hasError()) {
        machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
        return;
    }
    if (isCancelled()) {
        machine->toDisconnecting();
        return;
    }
    const WORD maxFrameSize = implementation->getSettings().getMaxFrameSize();
    std::unique_ptr<HDLC_SNRM_Frame> snrm;
    if (maxFrameSize == 128)
        snrm = std::make_unique<HDLC_SNRM_Frame>(implementation->getOwnAddress(), implementation->getPeerAddress(),
                                                 implementation->isSecondEdition(), tracer);
    else
        snrm = std::make_unique<HDLC_SNRM_Frame>(implementation->getOwnAddress(), implementation->getPeerAddress(),
                                                 implementation->isSecondEdition(), tracer, maxFrameSize,
                                                 maxFrameSize);
    implementation->restartResponseInterval();
    if (implementation->sendFrame(snrm.get()))
        listen();
    else if (isCurrent())
        ev_receiveTimeout();
}

bool HDLC_State_Opening::fallBackToFirstEdition()
{
    if (!implementation->isSecondEdition() || implementation->getSettings().getEdition() != 0)
        return false;
    implementation->traceAlways("Set 1st Edition HDLC (early COSEM Standard)");
    implementation->setSecondEdition(false);
    machine->resetRetryCount();
    return true;
}

void HDLC_State_Opening::ev_receiveTimeout()
{
    machine->incrementRetryCount();
    if (belowLimit()) {
        implementation->getSettings().notifyEvent(1);
        onEnter();
    } else if (fallBackToFirstEdition()) {
        onEnter();
    } else {
        machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
    }
}

void HDLC_State_Opening::ev_unknownFrame_received(HDLC_Frame& /*frame*/)
{
    ev_receiveTimeout();
}

void HDLC_State_Opening::ev_UA_received(HDLC_UA_Frame& frame)
{
    if (!frame.isValid()) {
        machine->incrementRetryCount();
        onEnter();
        return;
    }
    if (!isAccepted(frame)) {
        onEnter();
        return;
    }
    implementation->countFrameReceived();
    // The peer's receive length is what we may send, and the reverse.
    implementation->setMaxInfoLengthTransmit(frame.getMaxInfoLengthReceive());
    implementation->setMaxInfoLengthReceive(frame.getMaxInfoLengthTransmit());
    implementation->resetSequenceNumbers();
    machine->resetRetryCount();
    openAndFinish();
}

void HDLC_State_Opening::ev_DM_received(HDLC_DM_Frame& frame)
{
    if (!frame.isValid()) {
        machine->incrementRetryCount();
        onEnter();
        return;
    }
    if (!isAccepted(frame)) {
        onEnter();
        return;
    }
    implementation->countFrameReceived();
    if (fallBackToFirstEdition())
        onEnter();
    else
        machine->toError(HDLC_Implementation::ERR_DM_RECEIVED);
}

void HDLC_State_Opening::ev_SNRM_received(HDLC_SNRM_Frame& frame)
{
    // Our own SNRM echoed by the line carries our addresses swapped.
    if (frame.isValid() && implementation->isAddressAccepted(frame.getDestAddress(), frame.getSrcAddress())) {
        implementation->countFrameReceived();
        machine->resetRetryCount();
        implementation->setEchoHandler(true);
        listen();
        return;
    }
    HDLC_C_State::ev_SNRM_received(frame);
}

// ---------------------------------------------------------------- Open

void HDLC_State_Open::onEnter()
{
    if (isCancelled()) {
        machine->toDisconnecting();
        return;
    }
    clearBusy(implementation);
    implementation->setPollTimeout(implementation->getSettings().getKeepAlive(), true);
    implementation->getSettings().notifyEvent(1);
}

void HDLC_State_Open::close()
{
    machine->toDisconnecting();
}

void HDLC_State_Open::open()
{
    machine->toOpening();
}

void HDLC_State_Open::send()
{
    machine->toSend();
}

void HDLC_State_Open::receive()
{
    machine->toReceive();
}

void HDLC_State_Open::poll()
{
    // The check the layer above gave is asked in place of the RR, as an
    // exchange of its own: the link is idle until it starts.
    if (implementation->startLineCheck()) {
        clearBusy(implementation);
        return;
    }
    // A link being stopped is not checked again: its line is going.
    if (!implementation->sendRR(true, true) && isCurrent() && !implementation->isStopping()) {
        clearBusy(implementation);
        ev_receiveTimeout();
    }
}

void HDLC_State_Open::ev_RR_received(HDLC_RR_Frame& frame)
{
    supervisoryAnswer(frame, frame.getSeqNr());
}

void HDLC_State_Open::ev_RNR_received(HDLC_RNR_Frame& frame)
{
    supervisoryAnswer(frame, frame.getSeqNr());
}

void HDLC_State_Open::supervisoryAnswer(const HDLC_Frame& frame, BYTE receiveSeq)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    if (receiveSeq != implementation->getSendSeq()) {
        lineCheckFailed(HDLC_Implementation::ERR_LINE_CHECK_SEQUENCE, CString());
        return;
    }
    machine->resetRetryCount();
    machine->toOpen();
}

// Disconnected mode: the meter has ended the link on its side.
void HDLC_State_Open::ev_DM_received(HDLC_DM_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    lineCheckFailed(HDLC_Implementation::ERR_LINE_CHECK_DM, CString());
}

void HDLC_State_Open::ev_FRMR_received(HDLC_FRMR_Frame& frame) { unexpectedAnswer(frame, "FRMR-Frame"); }
void HDLC_State_Open::ev_UA_received(HDLC_UA_Frame& frame) { unexpectedAnswer(frame, "UA-Frame"); }
void HDLC_State_Open::ev_SNRM_received(HDLC_SNRM_Frame& frame) { unexpectedAnswer(frame, "SNRM-Frame"); }
void HDLC_State_Open::ev_DISC_received(HDLC_DISC_Frame& frame) { unexpectedAnswer(frame, "DISC-Frame"); }

// A UI frame (an event the meter reports) with the final bit ends the
// meter's answer: it is there.
// An I frame that holds nothing answers the poll as an RR does, when its
// numbers are in step: the meter counted it sent, and the link counts it
// taken, so that the next exchange's numbers are in step as well. One that
// holds data answers nothing that was asked.
void HDLC_State_Open::ev_I_received(HDLC_I_Frame& frame)
{
    const ByteArray* information = frame.getInfoField();
    if (!isAccepted(frame) || (information && !information->empty())) {
        unexpectedAnswer(frame, "I-Frame");
        return;
    }
    implementation->countFrameReceived();
    if (frame.getSendSeqNr() != implementation->getRecvSeq() || frame.getRecvSeqNr() != implementation->getSendSeq()) {
        lineCheckFailed(HDLC_Implementation::ERR_LINE_CHECK_SEQUENCE, CString());
        return;
    }
    implementation->incrementRecvSeq();
    if (!frame.isPoll()) {
        listen();
        return;
    }
    machine->resetRetryCount();
    machine->toOpen();
}

void HDLC_State_Open::ev_unknownFrame_received(HDLC_Frame& frame)
{
    if (!isAccepted(frame) || !frame.isPoll()) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    machine->resetRetryCount();
    machine->toOpen();
}

void HDLC_State_Open::unexpectedAnswer(const HDLC_Frame& frame, const char* kind)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    CString detail;
    if (!ResourceMgmt::formatString(detail, kFrameReceivedText, {kind}))
        detail.Format("(%s received)", kind);
    lineCheckFailed(HDLC_Implementation::ERR_LINE_CHECK_FRAME, detail);
}

void HDLC_State_Open::lineCheckFailed(DWORD code, const CString& detail)
{
    machine->toError(code, detail);
    implementation->tellLineLost();
}

void HDLC_State_Open::ev_receiveTimeout()
{
    if (belowLimit()) {
        machine->incrementRetryCount();
        poll();
        return;
    }
    lineCheckFailed(HDLC_Implementation::ERR_TIMEOUT, CString());
}

// ---------------------------------------------------------------- Send

void HDLC_State_Send::onEnter()
{
    for (;;) {
        if (isCancelled()) {
            machine->toDisconnecting();
            return;
        }
        const bool ok = resendLast ? implementation->resendLastIFrame() : implementation->sendNextIFrame();
        if (!isCurrent())
            return; // the transmission failed into the error state
        if (ok) {
            resendLast = false;
            machine->resetRetryCount();
            listen();
            return;
        }
        if (!belowLimit()) {
            machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
            return;
        }
        resendLast = true;
        machine->incrementRetryCount();
    }
}

void HDLC_State_Send::close()
{
    machine->toDisconnecting();
}

void HDLC_State_Send::poll()
{
    if (!implementation->sendRR(true, true) && isCurrent())
        ev_receiveTimeout();
}

void HDLC_State_Send::ev_receiveTimeout()
{
    while (isCurrent()) {
        if (!belowLimit()) {
            machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
            return;
        }
        machine->incrementRetryCount();
        if (implementation->sendRR(true, false)) {
            if (isCurrent())
                listen();
            return;
        }
    }
}

void HDLC_State_Send::ev_RR_received(HDLC_RR_Frame& frame)
{
    if (!isAccepted(frame)) {
        OutputDebugString("HdlcCat:HDLC_State_Send:ev_RR_received: Invalid RR frame\n");
        if (implementation->sendRR(true, false)) {
            if (isCurrent())
                listen();
        } else if (isCurrent()) {
            ev_receiveTimeout();
        }
        return;
    }
    implementation->countFrameReceived();
    const BYTE nr = frame.getSeqNr();
    const BYTE vs = implementation->getSendSeq();
    if (nr == vs) {
        machine->resetRetryCount();
        if (!frame.isPoll()) {
            listen();
            return;
        }
        HDLC_DataReader* reader = implementation->getSendReader();
        if (reader && reader->hasMore())
            machine->toSend();
        else
            openAndFinish();
        return;
    }
    if (vs == (nr + 1) % 8) {
        // The peer did not take the last I frame.
        if (!frame.isPoll()) {
            listen();
            return;
        }
        if (!belowLimit()) {
            machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
            return;
        }
        implementation->resendLastIFrame();
        if (isCurrent())
            listen();
        return;
    }
    machine->toError(HDLC_Implementation::ERR_SEQUENCE);
}

void HDLC_State_Send::ev_I_received(HDLC_I_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    if (frame.getSendSeqNr() == implementation->getRecvSeq()) {
        implementation->appendReceivedData(&frame);
        implementation->incrementRecvSeq();
        machine->resetRetryCount();
        const bool more = frame.isSegmented();
        if (frame.isPoll() && more) {
            machine->toReceive();
        } else if (frame.isPoll()) {
            if (implementation->getSettings().getAckAfterRecive() && !implementation->sendRR(false, false)) {
                machine->toError(HDLC_Implementation::ERR_LOWER_LAYER);
                return;
            }
            if (isCurrent())
                openAndFinish();
        } else if (more) {
            listen();
        } else {
            openAndFinish();
        }
        return;
    }
    if (frame.isPoll()) {
        // The peer answers a frame it did not get: send it again.
        resendLast = true;
        while (isCurrent() && resendLast) {
            if (!belowLimit()) {
                machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
                break;
            }
            if (implementation->resendLastIFrame()) {
                resendLast = false;
                machine->resetRetryCount();
            } else {
                machine->incrementRetryCount();
            }
        }
        resendLast = false;
    }
    if (isCurrent())
        listen();
}

void HDLC_State_Send::ev_RNR_received(HDLC_RNR_Frame& frame)
{
    handleRNR(frame);
}

// ---------------------------------------------------------------- Receive

void HDLC_State_Receive::onEnter()
{
    if (isCancelled()) {
        peerHasMore = false;
        machine->toDisconnecting();
        return;
    }
    // The RR asks the peer to send.
    if (implementation->sendRR(true, false)) {
        if (isCurrent())
            listen();
        return;
    }
    peerHasMore = false;
    if (isCurrent())
        ev_receiveTimeout();
}

void HDLC_State_Receive::close()
{
    peerHasMore = false;
    machine->toDisconnecting();
}

void HDLC_State_Receive::ev_receiveTimeout()
{
    if (belowLimit()) {
        machine->incrementRetryCount();
        onEnter();
        return;
    }
    peerHasMore = false;
    machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
}

void HDLC_State_Receive::ev_I_received(HDLC_I_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    peerHasMore = frame.isSegmented();
    const BYTE ns = frame.getSendSeqNr();
    const BYTE vr = implementation->getRecvSeq();
    if (ns == vr) {
        implementation->appendReceivedData(&frame);
        implementation->incrementRecvSeq();
        machine->resetRetryCount();
        if (frame.isPoll() && peerHasMore) {
            machine->toReceive();
        } else if (frame.isPoll()) {
            if (implementation->getSettings().getAckAfterRecive() && !implementation->sendRR(false, false)) {
                peerHasMore = false;
                if (isCurrent())
                    ev_receiveTimeout();
                return;
            }
            if (isCurrent())
                openAndFinish();
        } else if (peerHasMore) {
            listen();
        } else {
            openAndFinish();
        }
        return;
    }
    if (ns == previous(vr)) {
        // The peer repeated the frame already taken: tell it again what we expect.
        machine->toReceive();
        return;
    }
    peerHasMore = false;
    machine->toError(HDLC_Implementation::ERR_SEQUENCE);
}

void HDLC_State_Receive::ev_RR_received(HDLC_RR_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    if (frame.getSeqNr() != implementation->getSendSeq()) {
        peerHasMore = false;
        machine->toError(HDLC_Implementation::ERR_SEQUENCE);
        return;
    }
    if (!frame.isPoll()) {
        listen();
        return;
    }
    machine->resetRetryCount();
    if (peerHasMore) {
        Sleep(machine->getMoreDataPause());
        machine->toReceive();
    } else {
        openAndFinish();
    }
}

void HDLC_State_Receive::ev_RNR_received(HDLC_RNR_Frame& frame)
{
    handleRNR(frame);
}

// ---------------------------------------------------------------- Disconnecting

void HDLC_State_Disconnecting::onEnter()
{
    implementation->getSettings().notifyEvent(1);
    if (!sendDISC()) {
        if (isCurrent())
            ev_receiveTimeout();
        return;
    }
    if (implementation->getSettings().getSchlumberger())
        closeDone(); // the peer does not answer a DISC
    else
        listen();
}

void HDLC_State_Disconnecting::closeDone()
{
    // Closed's entry clears the cancel into error 17, which finishes itself.
    const bool cancelled = isCancelled();
    machine->toClosed();
    if (!cancelled)
        finish();
}

void HDLC_State_Disconnecting::ev_UA_received(HDLC_UA_Frame& frame)
{
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    machine->resetRetryCount();
    closeDone();
}

void HDLC_State_Disconnecting::ev_receiveTimeout()
{
    machine->incrementRetryCount();
    if (isCancelled())
        machine->toError(HDLC_Implementation::ERR_CANCELLED);
    else if (belowLimit())
        onEnter();
    else
        machine->toError(HDLC_Implementation::ERR_NO_RESPONSE);
}

void HDLC_State_Disconnecting::ev_DM_received(HDLC_DM_Frame& frame)
{
    // A peer that already regards the link as down answers DISC with DM.
    if (!isAccepted(frame)) {
        listen();
        return;
    }
    implementation->countFrameReceived();
    machine->resetRetryCount();
    closeDone();
}

// While closing, any frame but UA or DM (a rejection too) is a protocol
// error when it is for us.
void HDLC_State_Disconnecting::ev_frame_received(HDLC_Frame& frame)
{
    if (isAccepted(frame)) {
        implementation->countFrameReceived();
        machine->toError(HDLC_Implementation::ERR_PROTOCOL);
        return;
    }
    listen();
}

void HDLC_State_Disconnecting::ev_FRMR_received(HDLC_FRMR_Frame& frame)
{
    ev_frame_received(frame);
}

// ---------------------------------------------------------------- Error

void HDLC_State_Error::onEnter()
{
    implementation->setPollTimeout(kNoPolling, true);
    implementation->setCancelled(false);
    finish();
}

void HDLC_State_Error::close()
{
    machine->toClosed();
    finish();
}

void HDLC_State_Error::ev_receiveTimeout()
{
    machine->toError(HDLC_Implementation::ERR_TIMEOUT);
}

// No wait is started from here: one would end a later operation early.
void HDLC_State_Error::ev_unknownFrame_received(HDLC_Frame& /*frame*/) {}
void HDLC_State_Error::ev_DM_received(HDLC_DM_Frame& /*frame*/) {}
void HDLC_State_Error::ev_FRMR_received(HDLC_FRMR_Frame& /*frame*/) {}
void HDLC_State_Error::ev_frame_received(HDLC_Frame& /*frame*/) {}
