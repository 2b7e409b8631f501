#include "comm/link/hdlc/HDLC_Implementation.h"

#include <algorithm>

#include "base/ConfigKeys.h"
#include "base/ResourceMgmt.h"
#include "comm/layer/IdleLineCheck.h"
#include "comm/layer/SerialPhysicalInterface.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"
#include "comm/link/hdlc/HDLC_PhysicalInterfaceHandler.h"
#include "comm/link/hdlc/HDLC_State.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"
#include "comm/link/hdlc/HDLC_Thread.h"
#include "comm/physical/NetworkClient.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkTraceMask.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "platform/Clock.h"
#include "platform/Thread.h"

namespace {

constexpr DWORD kWaitAfterOpenMs = 200;
constexpr DWORD kCancelPollMs = 50;
// The serial port's "device does not respond": the state's retry sends again.
constexpr DWORD kSerialNoResponse = 6;
constexpr BYTE kNoSeverity = 0;

CString decimal(DWORD value)
{
    CString text;
    text.Format("%u", static_cast<unsigned>(value));
    return text;
}

} // namespace

// If the line has serial or network settings, they replace the successor that was copied from
// settingsSource. The worker is created last because it is given this object, so the members it
// may reach have to exist by then.
HDLC_Implementation::HDLC_Implementation(SerialPhysicalInterface* lowerLayer, bool server, bool registryBacked,
                                         const HDLCMgmt* settingsSource)
    : ErrorHandlerInterface(keys::hdlc::kCategory), m_settings(server, registryBacked), m_tracer("HDLC"),
      m_delay(&m_tracer, "HDLC-Delay-Thread"), m_registryBacked(registryBacked)
{
    // The caller, the worker and a cancel from another thread reach it.
    guardErrorState();
    if (settingsSource) {
        m_settings.copyFrom(*settingsSource);
        m_settings.setNext(settingsSource->getNext());
    }
    m_settings.setTracer(&m_tracer);
    m_responseTime = m_settings.getResponseTime();
    takeSettings();

    m_lineHandler = new HDLC_PhysicalInterfaceHandler(lowerLayer, registryBacked);
    if (SerialAsynchInterface* serial = m_lineHandler->getSerialLine())
        m_settings.setNext(serial->getSerialCommMgmt());
    else if (NetworkInterface* network = m_lineHandler->getNetworkLine())
        m_settings.setNext(network->getNetworkMgmt());

    m_thread = new HDLC_Thread(this, &m_tracer);
}

// The order matters: the worker stops, the line lets go of the receive buffer, tracing is cut off,
// and only then are the line, the thread and the pending request released. The wait for the
// called-back receive is bounded by kCancelWaitMs, so a line that does not complete it cannot
// block the destructor.
HDLC_Implementation::~HDLC_Implementation()
{
    // Normally the variant has stopped the worker already.
    stopWorker();
    // A receive still at the line is called back, so that the line leaves
    // the buffer alone once it is gone.
    if (m_receivePending && m_pendingReceive && m_lineHandler) {
        m_lineHandler->cancel();
        WaitForSingleObject(m_pendingReceive->getCompletionEvent(), kCancelWaitMs);
    }
    m_tracer.disable();
    m_tracer.attachTraceFile(nullptr);
    m_lineHandler.reset();
    m_thread.reset();
    m_pendingReceive.reset();
}

void HDLC_Implementation::stopWorker()
{
    if (!m_thread)
        return;
    // Set before the wake, so that a worker that wakes up already finds the reason.
    m_stopping.store(true);
    m_thread->getEvent(-1)->set();
    // A receive from TCP blocks the worker inside the line, where the wake
    // never reaches it: the connection is given up, so that the stop does
    // not wait for the meter (or for the receive's time-out).
    if (m_atLine.load() && m_lineHandler && m_lineHandler->isTCP()) {
        trace("stop: the worker waits at the line, give it up", 0);
        m_lineGivenUp.store(true);
        m_lineHandler->cancel();
    }
    m_thread->stop();
}

// More than a query: an error found at the line is also recorded as the link's own, so a later
// reset of the line alone does not make it go away. A line error that follows from giving up the
// connection is recorded as a cancel instead. Code that may still recover from a line error has to
// ask m_lineHandler directly, as sendFrame does after a transfer.
bool HDLC_Implementation::hasError() const
{
    if (ErrorHandlerInterface::hasError())
        return true;
    if (m_lineHandler && m_lineHandler->hasError()) {
        auto* self = const_cast<HDLC_Implementation*>(this);
        if (m_lineGivenUp.load())
            self->addError(ERR_CANCELLED, SEVERITY_ERROR);
        else
            self->addError(ERR_LOWER_LAYER, kNoSeverity, m_lineHandler->getError());
        self->noteLineCheckStep();
        return true;
    }
    return false;
}

void HDLC_Implementation::trace(const CString& text, DWORD level)
{
    if (m_tracer.isEnabled())
        m_tracer.traceUpToLevel(text, level);
}

void HDLC_Implementation::trace(const char* text, DWORD level)
{
    if (m_tracer.isEnabled())
        m_tracer.traceUpToLevel(text, level);
}

void HDLC_Implementation::traceAlways(const CString& text)
{
    if (m_tracer.isEnabled())
        m_tracer.trace(text);
}

void HDLC_Implementation::traceReceiveBuffer()
{
    if (!m_tracer.isEnabled())
        return;
    if (m_receiveBuffer.empty())
        trace("No data in receive buffer", 1);
    else
        trace("R<- " + NetworkTraceMask::toTraceText(m_receiveBuffer, TraceWay::Received), 2);
}

// Does nothing without a file name or once a trace file is attached, so repeated calls do no harm.
void HDLC_Implementation::attachTraceFile()
{
    if (m_settings.getFile().IsEmpty() || m_traceFile)
        return;
    m_traceFile = new Trace(m_settings.getFile(), m_settings.getFlush(), false);
    m_tracer.attachTraceFile(m_traceFile.get());
}

// The info lengths go back to the configured maximum here, until setMaxInfoLengthReceive and
// setMaxInfoLengthTransmit lower them again. Edition 1 alone selects the first edition; 0 starts
// with the second and leaves room for one fall-back, which getOpeningTimeoutMs takes into account.
void HDLC_Implementation::takeSettings()
{
    m_ownAddress = HDLC_Address(m_settings.getSrcUpperMACAddress(), m_settings.getSrcLowerMACAddress(), false);
    m_peerAddress = HDLC_Address(m_settings.getDestUpperMACAddress(), m_settings.getDestLowerMACAddress(),
                                 m_settings.getLowerMACUsed());
    m_maxInfoLengthReceive = m_settings.getMaxFrameSize();
    m_maxInfoLengthTransmit = m_settings.getMaxFrameSize();
    m_secondEdition = m_settings.getEdition() != 1;
    m_responseTime = m_settings.getResponseTime();
}

// A line that is already open, or whose port is handled externally, is neither reset nor waited
// for. If opening the line fails, the call ends with the error before the worker is asked for
// anything.
void HDLC_Implementation::open()
{
    trace("HDLC OPEN", 1);
    if (!m_lineHandler->isOpen() && !m_lineHandler->isExternalPortHandling()) {
        m_lineHandler->reset();
        m_lineHandler->open();
        if (m_lineHandler->hasError()) {
            addError(ERR_LOWER_LAYER, kNoSeverity, m_lineHandler->getError());
            return;
        }
        trace("wait 200 ms", 1);
        m_delay.sleep(kWaitAfterOpenMs);
    }
    // The reload has to come before takeSettings, which copies addresses, lengths and edition into
    // the members that frames are built from.
    if (m_registryBacked && m_settings.getReloadOptionsBeforeOpening())
        m_settings.loadFromRegistry();
    takeSettings();
    m_thread->runOpen();
}

// The link goes first because closing it may still need the line. With closeLine false, as in
// cancel, the line stays open.
void HDLC_Implementation::close(bool closeLine)
{
    trace("HDLC CLOSE", 1);
    m_thread->runClose();
    if (closeLine)
        m_lineHandler->close();
}

// The mutex is held for the whole exchange, and it is recursive because sendReceive already holds
// it when it calls in here. Null data counts as an empty request.
void HDLC_Implementation::send(ByteArray* data)
{
    const std::lock_guard<std::recursive_mutex> exchange(m_exchangeMutex);
    if (m_lineHandler->hasError()) {
        getStateMachine()->toError(ERR_LOWER_LAYER);
        return;
    }
    waitWhileCancel();
    trace("HDLC DATA EXCHANGE", 1);
    // The reader works on m_sendData, also when a segment is repeated, so the request is copied
    // into the member and does not depend on the caller's array.
    m_sendData = data ? *data : ByteArray();
    m_sendReader = new HDLC_DataReader(&m_sendData, 0);
    m_thread->runSend(runsOnCaller());
}

// The response is emptied here and filled by appendReceivedData; with a null response the
// information octets are dropped.
void HDLC_Implementation::receive(ByteArray* response)
{
    const std::lock_guard<std::recursive_mutex> exchange(m_exchangeMutex);
    if (m_lineHandler->hasError()) {
        getStateMachine()->toError(ERR_LOWER_LAYER);
        return;
    }
    waitWhileCancel();
    trace("HDLC DATA EXCHANGE", 1);
    if (response)
        response->clear();
    m_receiveTarget = response;
    m_thread->runReceive(runsOnCaller());
}

void HDLC_Implementation::sendReceive(ByteArray* request, ByteArray* response)
{
    const std::lock_guard<std::recursive_mutex> exchange(m_exchangeMutex);
    if (!hasError() && response) {
        platform::setCurrentThreadPriority(THREAD_PRIORITY_ABOVE_NORMAL);
        const std::size_t before = response->size();
        m_receiveTarget = response;
        send(request);
        // The answer may have come in while the request was being sent.
        if (response->size() == before)
            receive(response);
    }
    platform::setCurrentThreadPriority(THREAD_PRIORITY_NORMAL);
}

// Holds a new exchange back until the previous cancel is cleared, looking every 50 ms, but for no
// longer than kCancelWaitMs.
void HDLC_Implementation::waitWhileCancel()
{
    const std::uint64_t start = platform::monotonicMs();
    while (m_cancelled.load() && platform::monotonicMs() - start < kCancelWaitMs) {
        trace("waitWhileCancel", 0);
        Sleep(kCancelPollMs);
    }
}

// The lock keeps another thread from detaching an upper layer in the middle of the notification.
// Being recursive, it does not block an observer that detaches itself from within its callback.
void HDLC_Implementation::tellLineLost()
{
    const std::lock_guard<std::recursive_mutex> guard(m_upperLayers);
    notify(this, nullptr);
}

void HDLC_Implementation::attachUpperLayer(AdvObserver* upper)
{
    const std::lock_guard<std::recursive_mutex> guard(m_upperLayers);
    attach(upper, nullptr);
}

void HDLC_Implementation::detachUpperLayer(AdvObserver* upper)
{
    const std::lock_guard<std::recursive_mutex> guard(m_upperLayers);
    detach(upper);
}

// Walks down the error chain past entries with codes up to ERRCODE_LOWER_LAYER, as long as they
// have an inner error, so that the text lands on the more specific cause. A detail text that is
// already there stays.
void HDLC_Implementation::noteLineCheckStep()
{
    if (!m_lineCheckRunning.load())
        return;
    auto lock = lockErrorState();
    RealError* shown = getErrorStatus()->getHead();
    while (shown && shown->getCode() <= ERRCODE_LOWER_LAYER && shown->hasInner())
        shown = shown->getInner();
    if (shown && shown->getDetailText().IsEmpty())
        shown->setDetailText(
            ResourceMgmt::loadStringOr(IdleLineCheck::kStepText, "At the line check of the idle connection."));
}

// Clearing the cancel clears m_lineGivenUp too; left set, it would make the next transfer look
// cancelled to waitForLine.
void HDLC_Implementation::setCancelled(bool flag)
{
    m_cancelled.store(flag);
    if (!flag)
        m_lineGivenUp.store(false);
}

// An open link is closed in the regular way with its line kept, then put into the cancelled error
// unless the close itself failed. In any other state the worker has to be interrupted: m_cancelled
// is set before the wake, because the woken code tests it and would otherwise just go on waiting.
void HDLC_Implementation::cancel()
{
    trace("cancel", 0);
    if (isOpen()) {
        trace("cancel: InOpenState call close ", 0);
        close(false);
        // A step as any other: the error state's end is not to meet the
        // next operation's.
        if (!hasError())
            runStep([this] { getStateMachine()->toError(ERR_CANCELLED); });
        return;
    }
    m_cancelled.store(true);
    if (m_lineHandler->isTCP() && m_lineHandler->isConnected()) {
        trace("cancel: Cancel Physical Connection", 0);
        // A receive from TCP blocks the worker inside the line, where the
        // wake below never reaches it: the connection is given up, which
        // ends that receive now.
        m_lineGivenUp.store(true);
        m_lineHandler->cancel();
    }
    // The worker calls the line's transfer back itself: the request is its own.
    m_thread->getEvent(-1)->set();
}

// Serves the receive that completes through the frame event, for which nobody stands in
// waitForLine. m_lineCancelled keeps this to one cancel of the line per transfer;
// handleReceivedFrame later finds the flag and tidies up through takeCancel.
void HDLC_Implementation::onCancelRequest()
{
    if ((m_cancelled.load() || m_stopping.load()) && m_receivePending && !m_lineCancelled) {
        m_lineCancelled = true;
        m_lineHandler->cancel();
    }
}

// Returns true if the transfer was cancelled; takeCancel has then already run, and the caller only
// has to leave. Even after a cancel the wait goes on until the completion, because the line may
// still be using the request, which in sendFrame lives on the stack.
bool HDLC_Implementation::waitForLine(HEVENT completion)
{
    // The completion stands first: if both events are signalled, WaitForMultipleObjects reports
    // the lower index, so a finished transfer wins over a wake.
    const HEVENT events[2] = {completion, m_thread->getEvent(-1)->handle()};
    // A stop asked for before this wait began (its wake taken by a step
    // before) still gives the line up: the worker would otherwise wait out
    // the receive's time-out and every retry of the poll.
    if (m_stopping.load() && !m_lineCancelled) {
        m_lineCancelled = true;
        m_lineHandler->cancel();
    }
    for (;;) {
        const DWORD result = WaitForMultipleObjects(2, events, FALSE, kInfinite);
        if (result == WAIT_OBJECT_0 + 1) {
            if ((m_cancelled.load() || m_stopping.load()) && !m_lineCancelled) {
                m_lineCancelled = true;
                m_lineHandler->cancel();
            }
            // A wake without a cancel or stop changes nothing, and the wait resumes.
            continue;
        }
        break;
    }
    // The receive ended by the cancel's giving up the connection.
    if (m_lineGivenUp.exchange(false))
        m_lineCancelled = true;
    if (!m_lineCancelled)
        return false;
    takeCancel();
    return true;
}

// The request is released before the buffer it points to is emptied. Unlike a cancel, a stop does
// not put the state machine into error.
void HDLC_Implementation::takeCancel()
{
    m_lineCancelled = false;
    m_receivePending = false;
    m_pendingReceive.reset();
    m_receiveBuffer.clear();
    // The line's cancel error is not the link's: the link was cancelled.
    m_lineHandler->reset();
    if (!m_stopping.load())
        getStateMachine()->toError(ERR_CANCELLED);
}

void HDLC_Implementation::runStep(const std::function<void()>& step)
{
    if (m_thread)
        m_thread->runStep(step);
    else
        step();
}

// While a receive is pending the line may be writing into this buffer; clearing it then would lose
// part of a frame.
void HDLC_Implementation::dropReceivedOctets()
{
    if (!m_receivePending)
        m_receiveBuffer.clear();
}

// Starts the pause that sendFrame waits out before the next frame on a paced line.
// handleReceivedFrame calls it, so the pause counts from the last reception.
void HDLC_Implementation::restartResponseInterval() { m_delay.begin(m_responseTime); }

// True means the transfer ended without error or cancel. False does not have to mean an error
// state: a serial line that does not respond leaves the state alone while retries remain, so that
// the frame can be sent again. The encoded octets have to live until waitForLine returns and are
// deleted at the end, whatever the outcome.
bool HDLC_Implementation::sendFrame(HDLC_Frame* frame)
{
    m_settings.notifyActivity();
    if (!frame)
        return false;
    platform::Event done(true);
    ByteArray* octets = frame->encode();
    bool sent = false;
    if (m_lineHandler->hasError())
        getStateMachine()->toError(ERR_LOWER_LAYER);
    if (hasError()) {
        getStateMachine()->toError(ERR_LOWER_LAYER);
    } else if (const DWORD rate = m_lineHandler->getTransmissionRate(); rate == 0) {
        traceAlways("Trying to send while communication was closed");
        getStateMachine()->toError(ERR_UNEXPECTED_END);
    } else {
        const DWORD size = octets ? static_cast<DWORD>(octets->size()) : 0;
        // Grows with the frame length: at a rate of 9600, 80000 / 9600 + 1 gives 9 per octet, so
        // 20 octets get 180. The + 1 keeps rates above 80000 from giving 0. The rate cannot be 0
        // here, as that case has its own branch.
        const DWORD timeout = size == 0 ? m_settings.getSendTimeout() : size * (80000 / rate + 1);
        SerialSendRequest request(octets, done.handle(), static_cast<int>(timeout), false);
        if (pacesTransmissions())
            m_delay.waitRest();
        if (m_tracer.isEnabled() && octets)
            trace("S-> " + NetworkTraceMask::toTraceText(*octets, TraceWay::Sent), 2);
        done.reset();
        trace("Start Frame Transfer", 0);
        bool cancelled = false;
        if (!m_lineHandler->hasError()) {
            // Counted before the transfer, so failed and cancelled ones are included.
            ++m_framesSent;
            m_lineHandler->send(&request);
            cancelled = waitForLine(done.handle());
        }
        if (cancelled) {
            sent = false;
        } else if (m_lineHandler->hasError()) {
            trace("Frame Transfer failed", 1);
            // The line is asked here, not hasError(), which would record the failure as the link's
            // own and leave no room for a retry.
            if (!(m_lineHandler->getErrorCode() == kSerialNoResponse && getRetryCount() <= getRetryLimit()))
                getStateMachine()->toError(ERR_LOWER_LAYER);
            if (!m_lineHandler->isTCP())
                m_lineHandler->reset();
            // An error still present at this point is final, whatever the retry count says.
            if (m_lineHandler->hasError()) {
                trace("Serial Interface Error", 0);
                getStateMachine()->toError(ERR_LOWER_LAYER);
            }
        } else {
            trace("Frame transferred", 0);
            sent = true;
        }
    }
    delete octets;
    return sent;
}

// The frame carries m_recvSeq as its acknowledgement. Waiting for the answer starts only if the
// frame went out.
bool HDLC_Implementation::sendRR(bool poll, bool thenWait)
{
    if (hasError())
        return false;
    HDLC_RR_Frame frame(getOwnAddress(), getPeerAddress(), m_secondEdition, &m_tracer, poll, m_recvSeq);
    const bool sent = sendFrame(&frame);
    if (!sent)
        traceAlways("Send RR-Frame failed");
    else if (thenWait)
        waitForFrame();
    return sent;
}

// Also returns true when nothing is left to send, so true does not prove that a frame went out.
// With a limit of 128, a request of 300 octets goes as 128, 128 and 44, the first two marked as
// segmented.
bool HDLC_Implementation::sendNextIFrame()
{
    if (!m_sendReader)
        return true;
    // Passes to the frame once one is built; only an empty segment is deleted here.
    auto* segment = new ByteArray;
    m_sendReader->read(*segment, m_maxInfoLengthTransmit);
    if (segment->empty()) {
        delete segment;
        return true;
    }
    HDLC_I_Frame frame(getOwnAddress(), getPeerAddress(), m_secondEdition, &m_tracer, m_sendReader->hasMore(), true,
                       m_sendSeq, m_recvSeq, segment);
    const bool sent = sendFrame(&frame);
    // Moves on even after a failed send, because resendLastIFrame steps back by one to repeat the
    // frame under its old number.
    m_sendSeq = static_cast<BYTE>((m_sendSeq + 1) % 8);
    return sent;
}

// Repeats the segment read last and leaves m_sendSeq as it is, so it can be called several times
// in a row. The retry is counted even if there is nothing to repeat.
bool HDLC_Implementation::resendLastIFrame()
{
    trace("SendLastData", 1);
    getStateMachine()->incrementRetryCount();
    if (!m_sendReader)
        return true;
    auto* segment = new ByteArray;
    m_sendReader->reread(*segment, m_maxInfoLengthTransmit);
    trace("MaxFrameSizeSend=" + decimal(m_maxInfoLengthTransmit) + " SendDatSize=" +
              decimal(static_cast<DWORD>(segment->size())),
          0);
    if (segment->empty()) {
        delete segment;
        return true;
    }
    // Adding 7 modulo 8 steps back by one without going below zero: 3 gives 2, and 0 gives 7. The
    // receive number is the current one, so a repeat also acknowledges what has come in since.
    const BYTE sendSeq = static_cast<BYTE>((m_sendSeq + 7) % 8);
    HDLC_I_Frame frame(getOwnAddress(), getPeerAddress(), m_secondEdition, &m_tracer, m_sendReader->hasMore(), true,
                       sendSeq, m_recvSeq, segment);
    return sendFrame(&frame);
}

// continueFrame measures its timeout from the time taken here, so octets it discards along the way
// do not extend the wait.
void HDLC_Implementation::startReceiving()
{
    m_receiveStartMs = platform::monotonicMs();
    m_thread->continueReceiving(m_receiveBuffer);
}

// The request is kept in the member because it has to outlive this call. m_atLine is true only
// while the call into the line runs; stopWorker uses it to tell whether a worker blocked on TCP
// needs the connection given up.
void HDLC_Implementation::handToLine(SerialReceiveRequest* request)
{
    m_pendingReceive = request;
    m_atLine.store(true);
    m_lineHandler->receive(request);
    m_atLine.store(false);
}

// Reads in one of two ways. With inter-character receiving, one request covers the whole frame and
// ends at the frame event. Otherwise the first three octets, enough to reach the length, are read
// and waited for here, and continueFrame then asks for the rest.
void HDLC_Implementation::waitForFrame()
{
    m_settings.notifyActivity();
    if (hasError()) {
        finishCurrentOperation();
        return;
    }
    if (m_tracer.isEnabled())
        trace("Wait for Frame   Timeout: " + decimal(m_receiveTimeout), 0);
    m_pendingReceive.reset();
    platform::Event* frameReceived = m_thread->getEvent(HDLC_Thread::EV_FRAME_RECEIVED);
    // A signal left over from an earlier receive would be taken for this one.
    frameReceived->reset();
    if (m_settings.getInterCharBasedReceiving()) {
        // Completes through the worker's frame event: handleReceivedFrame.
        m_receivePending = true;
        // m_receivePending is already set, since the line may complete the request within this
        // call.
        handToLine(new SerialReceiveRequest(&m_receiveBuffer, frameReceived->handle(), kMaxReceiveCount,
                                            static_cast<int>(m_receiveTimeout), true));
        return;
    }
    m_headerEvent.reset();
    handToLine(new SerialReceiveRequest(&m_receiveBuffer, m_headerEvent.handle(), 3, static_cast<int>(m_receiveTimeout),
                                        true));
    if (waitForLine(m_headerEvent.handle()))
        return;
    if (m_lineHandler->hasError()) {
        getStateMachine()->toError(ERR_LOWER_LAYER);
        m_pendingReceive.reset();
        return;
    }
    if (m_lineHandler->hasTimedOut()) {
        trace("R<- timeout", 1);
        // Done before the event, since the state may want to use the line again at once.
        m_lineHandler->reset();
        m_pendingReceive.reset();
        getCurrentState()->ev_receiveTimeout();
        return;
    }
    m_headerEvent.reset();
    continueFrame();
}

// Finds the start of the frame in the buffer and requests the octets still to come. Only the
// branch that drops an octet loops; the others return.
void HDLC_Implementation::continueFrame()
{
    for (;;) {
        if (hasError()) {
            finishCurrentOperation();
            return;
        }
        if (m_receiveBuffer.size() < 3) {
            // Within the time limit, too few octets count as noise: they are dropped and reading
            // goes on. After it, TCP ends the operation with an error, while on other lines the
            // state decides what follows.
            if (platform::monotonicMs() < m_receiveStartMs + m_receiveTimeout) {
                if (!m_receiveBuffer.empty()) {
                    trace("Ignore invalid data", 1);
                    traceReceiveBuffer();
                    m_receiveBuffer.clear();
                }
                m_thread->continueReceiving(m_receiveBuffer);
                return;
            }
            trace("R<- Timeout", 1);
            m_lineHandler->reset();
            m_pendingReceive.reset();
            if (m_lineHandler->isTCP()) {
                getStateMachine()->toError(ERR_NO_RESPONSE);
                finishCurrentOperation();
            } else {
                getCurrentState()->ev_receiveTimeout();
            }
            return;
        }
        const bool flagFirst = m_receiveBuffer[0] == HDLC_Frame::kFlag;
        const std::size_t format = flagFirst ? 1 : 0;
        // The upper four bits of the first format octet must be 0xA, frame format type 3.
        // Otherwise one octet is dropped and the test repeated: 55 7E A0 07 loses the 55 and then
        // fits, with its flag in front.
        if ((m_receiveBuffer[format] & 0xF0) != 0xA0) {
            m_receiveBuffer.erase(m_receiveBuffer.begin());
            continue;
        }
        // The lower 11 bits give the length without the flags. After 7E A0 07 the length is 7 and
        // the frame has 9 octets in all, so 6 are due, which is length - 1. Without the leading
        // flag, the third octet read already belongs to the frame's content, and one fewer is due.
        // The first edition takes off one more.
        const int length = ((m_receiveBuffer[format] << 8) | m_receiveBuffer[format + 1]) & 0x7FF;
        int rest = length - 1;
        if (!flagFirst)
            --rest;
        if (!m_secondEdition)
            --rest;
        if (rest < 0)
            rest = 0;
        platform::Event* frameReceived = m_thread->getEvent(HDLC_Thread::EV_FRAME_RECEIVED);
        frameReceived->reset();
        m_receivePending = true;
        handToLine(new SerialReceiveRequest(&m_receiveBuffer, frameReceived->handle(), rest,
                                            static_cast<int>(m_receiveTimeout), true));
        // A line holding an error completes at once; the frame event then
        // finds the error as well.
        if (m_lineHandler->hasError())
            getStateMachine()->toError(ERR_LOWER_LAYER);
        return;
    }
}

// Turns a completed receive into one event of the current state. A cancel is looked for before
// errors and timeouts, because the line may report an error for the very transfer that was called
// back.
void HDLC_Implementation::handleReceivedFrame()
{
    m_receivePending = false;
    if (m_lineGivenUp.exchange(false))
        m_lineCancelled = true;
    if (m_lineCancelled) {
        takeCancel();
        return;
    }
    if (hasError()) {
        trace("Error while frame receiving", 0);
        finishCurrentOperation();
        return;
    }
    if (m_lineHandler->hasTimedOut()) {
        trace("R<- Timeout", 1);
        getCurrentState()->ev_receiveTimeout();
        return;
    }
    restartResponseInterval();
    traceReceiveBuffer();
    HDLC_Frame* frame = HDLC_FrameFactory::createFrame(&m_receiveBuffer, &m_tracer);
    if (frame && !frame->isValid()) {
        // What follows a broken frame cannot be relied on to start a new one, so the remaining
        // input is dropped. The frame itself still goes to the state, with its valid flag cleared.
        m_receiveBuffer.clear();
        m_lineHandler->clearInput();
    }
    if (hasError()) {
        trace("Error while frame receiving", 0);
        finishCurrentOperation();
        delete frame;
        return;
    }
    trace("State-Machine handles frame", 0);
    // Has to come before the dispatch: the state may start the next receive, whose request would
    // be lost if this were done afterwards.
    m_pendingReceive.reset();
    HDLC_State* state = getCurrentState();
    // The classes tested are siblings, so at most one cast succeeds and their order does not
    // matter.
    if (auto* i = dynamic_cast<HDLC_I_Frame*>(frame)) {
        state->ev_I_received(*i);
    } else if (auto* ua = dynamic_cast<HDLC_UA_Frame*>(frame)) {
        state->ev_UA_received(*ua);
    } else if (auto* rr = dynamic_cast<HDLC_RR_Frame*>(frame)) {
        state->ev_RR_received(*rr);
    } else if (auto* rnr = dynamic_cast<HDLC_RNR_Frame*>(frame)) {
        state->ev_RNR_received(*rnr);
    } else if (auto* snrm = dynamic_cast<HDLC_SNRM_Frame*>(frame)) {
        state->ev_SNRM_received(*snrm);
    } else if (auto* disc = dynamic_cast<HDLC_DISC_Frame*>(frame)) {
        state->ev_DISC_received(*disc);
    } else if (auto* frmr = dynamic_cast<HDLC_FRMR_Frame*>(frame)) {
        state->ev_FRMR_received(*frmr);
    } else if (auto* dm = dynamic_cast<HDLC_DM_Frame*>(frame)) {
        state->ev_DM_received(*dm);
    } else {
        trace("Clear input buffer", 0);
        m_receiveBuffer.clear();
        // Null, as for a REJ, only starts another receive; a parsed frame without an event of its
        // own, such as UI, is still passed to the state.
        m_lineHandler->clearInput();
        if (!frame)
            startReceiving();
        else
            state->ev_unknownFrame_received(*frame);
    }
    delete frame;
}

BYTE HDLC_Implementation::getRetryLimit()
{
    return isClosed() || isOpening() ? m_settings.getOpeningRetry() : m_settings.getRetry();
}

void HDLC_Implementation::setReceiveTimeoutNormal()
{
    m_receiveTimeout = useModemTimeouts() ? m_settings.getGSMReceiveTimeout() : m_settings.getReceiveTimeout();
}

void HDLC_Implementation::setReceiveTimeoutInfinite() { m_receiveTimeout = kInfinite; }

void HDLC_Implementation::setReceiveTimeoutInitial() { m_receiveTimeout = m_settings.getInitialTimeout(); }

void HDLC_Implementation::setPollTimeout(DWORD ms, bool applyNow) { m_thread->setPollTimeout(ms, applyNow); }

bool HDLC_Implementation::runsOnCaller()
{
    // A TCP client's transfers end within the call; a serial line's end on
    // its own thread, and the server answers from its worker.
    NetworkInterface* network = m_lineHandler->getNetworkLine();
    return !m_settings.isServer() && network && network->getClient();
}

// Appends, so that the segments of one response join up in the order they arrive.
void HDLC_Implementation::appendReceivedData(const HDLC_I_Frame* frame)
{
    if (!m_receiveTarget || !frame)
        return;
    const ByteArray* info = frame->getInfoField();
    if (info && !info->empty())
        m_receiveTarget->insert(m_receiveTarget->end(), info->begin(), info->end());
}

void HDLC_Implementation::finishCurrentOperation() { m_thread->finishCurrentOperation(); }

// Zero and values above the configured size give that size: with 128 configured, 0 and 200 become
// 128, while 64 stays 64. The return value is the length now in force.
WORD HDLC_Implementation::setMaxInfoLengthReceive(WORD n)
{
    const WORD limit = m_settings.getMaxFrameSize();
    m_maxInfoLengthReceive = n != 0 && n < limit ? n : limit;
    return m_maxInfoLengthReceive;
}

// Limited in the same way as for receiving; the result decides how much sendNextIFrame puts into
// one frame.
WORD HDLC_Implementation::setMaxInfoLengthTransmit(WORD n)
{
    const WORD limit = m_settings.getMaxFrameSize();
    m_maxInfoLengthTransmit = n != 0 && n < limit ? n : limit;
    return m_maxInfoLengthTransmit;
}

void HDLC_Implementation::setEchoHandler(bool on)
{
    SerialAsynchInterface* serial = m_lineHandler->getSerialLine();
    if (!serial)
        return;
    trace(on ? "EchoHandler on" : "EchoHandler off", 1);
    serial->setWaitForEcho(on);
}

void HDLC_Implementation::setPeerAddress(DWORD value) { m_peerAddress.split(value); }

void HDLC_Implementation::sendFRMR(BYTE rejectedControl, BYTE sendSeq, BYTE recvSeq, BYTE reason)
{
    HDLC_FRMR_Frame frame(getOwnAddress(), getPeerAddress(), m_secondEdition, &m_tracer, rejectedControl, sendSeq,
                          recvSeq, reason);
    sendFrame(&frame);
    if (hasError())
        reset();
}

// Both directions restart together; the send number runs from 0 to 7 and wraps.
void HDLC_Implementation::resetSequenceNumbers()
{
    m_sendSeq = 0;
    m_recvSeq = 0;
}

bool HDLC_Implementation::pacesTransmissions()
{
    // The meter's turnaround on a serial or modem line. A network takes
    // longer than any turnaround; pacing there held back every frame of a
    // read on a local network, since the centre asks for network delays on
    // each network entry.
    return !m_lineHandler->isTCP();
}

// Tries times receive timeout: 3 tries of 2000 ms with edition 0 give 6 * 2000 = 12000 ms. A retry
// setting of 0 still counts as one try, and once the link works with the first edition the
// doubling no longer applies.
DWORD HDLC_Implementation::getOpeningTimeoutMs()
{
    // As the opening state counts its tries, and falls back once to the
    // first edition.
    DWORD tries = std::max<DWORD>(1, m_settings.getOpeningRetry());
    if (m_secondEdition && m_settings.getEdition() == 0)
        tries *= 2;
    DWORD receive = useModemTimeouts() ? m_settings.getGSMReceiveTimeout() : m_settings.getReceiveTimeout();
    if (NetworkInterface* network = m_lineHandler->getNetworkLine(); network && network->getClient())
        receive = static_cast<DWORD>(network->getClient()->effectiveTimeout(static_cast<int>(receive)));
    return tries * receive;
}

// For a registry-backed link the line itself tells whether it is a modem; otherwise the network
// delay setting decides.
bool HDLC_Implementation::useModemTimeouts()
{
    return m_registryBacked ? m_lineHandler->isModemLine() : m_settings.getUseNetworkDelays();
}

void HDLC_Implementation::setProtocolOptions() { m_lineHandler->setProtocolOptions(*this); }

// A line without an error is left alone, so a running transfer is not disturbed. The cancel
// precedes the reset to end whatever is still under way.
void HDLC_Implementation::resetLine()
{
    if (m_lineHandler->hasError()) {
        m_lineHandler->cancel();
        m_lineHandler->reset();
    }
}
