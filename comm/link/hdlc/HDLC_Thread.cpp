/*
 * Drives the state machine of an HDLC link step by step, on the worker thread or on the caller's.
 * An operation takes the operation lock, waits until the event handler is no longer busy, records
 * its end event and starts; frame events then carry it on until finishCurrentOperation sets that
 * end event. The steps dispatched here run under m_stepLock, so the two threads never work on the
 * current state at once. When the link stays quiet, the thread's time-out leads to a poll instead.
 */
#include "comm/link/hdlc/HDLC_Thread.h"

#include "base/Tracer.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_State.h"
#include "platform/Clock.h"
#include "platform/Thread.h"

HDLC_Thread::HDLC_Thread(HDLC_Implementation* implementation, Tracer* tracer)
    : GeneralThread("HDLC-Thread", tracer), m_eventHandler(tracer, implementation), m_implementation(implementation),
      m_tracer(tracer)
{
    // First in the list: taken up before the next operation starts.
    addEvent(&m_clearReceiveBufferEvent);
    addEvent(&m_startSendEvent);
    addEvent(&m_startReceiveEvent);
    addEvent(&m_startReceiveFrameEvent);
    addEvent(&m_frameReceivedEvent);
    addEvent(&m_startOpenEvent);
    addEvent(&m_startCloseEvent);
    addEvent(&m_cancelEvent);
    // The list is complete and reset before start(), since the worker may run from then on.
    resetEvents();
    start();
    setPriority(THREAD_PRIORITY_HIGHEST);
}

// Stopping in the body comes before the members are destroyed; until it ends, the worker still
// uses the events, the step lock and the event handler.
HDLC_Thread::~HDLC_Thread() { stop(); }

void HDLC_Thread::trace(const char* text, DWORD level)
{
    if (m_tracer && m_tracer->isEnabled())
        m_tracer->traceUpToLevel(text, level);
}

void HDLC_Thread::onEvent(platform::Event* event)
{
    if (!event)
        return;
    // Reset before the step, not after it: if the step sets the same event again, as
    // continueReceiving may do with the frame-received event, that signal survives and brings
    // another round.
    event->reset();
    // These three belong to the base thread and carry no step for the state machine, so they need
    // no step lock.
    if (event == getStopEvent() || event == getStoppedEvent() || event == getTimeoutChangedEvent())
        return;
    std::lock_guard<std::recursive_mutex> step(m_stepLock);
    handle(event);
}

// Maps an event to its step; the caller holds m_stepLock. The event's address alone decides, not
// whether it is set, so runOnCaller can pass a start event that was never signalled. An event not
// listed here does nothing.
void HDLC_Thread::handle(platform::Event* event)
{
    if (event == &m_clearReceiveBufferEvent) {
        m_implementation->dropReceivedOctets();
    } else if (event == &m_startReceiveEvent) {
        trace("StartReceiveEvent is set", 0);
        m_implementation->getCurrentState()->receive();
    } else if (event == &m_startReceiveFrameEvent) {
        trace("StartReceiveFrameEvent is set", 0);
        m_implementation->waitForFrame();
    } else if (event == &m_frameReceivedEvent || event == &m_callerFrameReceivedEvent) {
        trace("FrameReceivedEvent is set", 0);
        m_implementation->restartResponseInterval();
        m_implementation->handleReceivedFrame();
    } else if (event == &m_startSendEvent) {
        trace("StartSendEvent is set", 0);
        m_implementation->getCurrentState()->send();
    } else if (event == &m_startOpenEvent) {
        trace("StartOpenEvent is set", 0);
        m_implementation->getCurrentState()->open();
    } else if (event == &m_startCloseEvent) {
        trace("StartCloseEvent is set", 0);
        m_implementation->getCurrentState()->close();
    } else if (event == &m_cancelEvent) {
        trace("CancelEvent is set", 0);
        m_implementation->onCancelRequest();
    }
}

void HDLC_Thread::onTimeout()
{
    // An operation under way on its caller's thread is activity enough.
    std::unique_lock<std::recursive_mutex> step(m_stepLock, std::try_to_lock);
    // runOnCaller holds the lock for its whole operation, so the try fails for as long as one runs
    // there, and the worker goes back to waiting instead of blocking.
    if (!step.owns_lock() || m_implementation->isStopping())
        return;
    const DWORD poll = m_pollTimeout.load();
    // So is a client's operation that the worker carries, or its last poll,
    // while the answer is awaited: over a serial line the receive waits at
    // the line between the steps, and a poll sent meanwhile would be refused
    // there and end the link, however sound the meter's late answer. The
    // next look is a whole keep-alive time later.
    if (!m_implementation->getSettings().isServer() && m_eventHandler.isBusy()) {
        trace("Thread timed out while an answer is awaited: no poll", 0);
        setTimeout(poll, false);
        return;
    }
    // Operations on a caller's thread may leave the worker's time-out running, so the quiet time
    // is taken from the end of the last one. With a poll time of 300 ms and an end 120 ms ago, the
    // worker waits 180 ms more; from 300 ms on it restores the full time and polls. An end time of
    // 0 means that no operation has run on a caller's thread yet.
    if (const std::uint64_t end = m_callerEndMs.load(); end != 0 && poll != INFINITE_WAIT) {
        const std::uint64_t quiet = platform::monotonicMs() - end;
        if (quiet < poll) {
            setTimeout(static_cast<DWORD>(poll - quiet), false);
            return;
        }
        setTimeout(poll, false);
    }
    trace("Thread timed out, excute poll", 0);
    // Only the client's poll clears the flag again; the server's idle time-out
    // must not block its next operation.
    if (!m_implementation->getSettings().isServer())
        m_eventHandler.setBusy(true);
    m_implementation->getCurrentState()->poll();
}

void HDLC_Thread::setPollTimeout(DWORD ms, bool applyNow)
{
    const DWORD before = m_pollTimeout.exchange(ms);
    // The third test matters after onTimeout has shortened the wait to a remainder, say 180 of 300
    // ms: the poll time is unchanged, but the thread's own differs, so the full time is set again.
    if (m_onCaller.load() && ms == before && getTimeout() == ms)
        return;
    setTimeout(ms, applyNow, ms == INFINITE_WAIT ? CString() : CString("(Timeout for polling)"));
}

void HDLC_Thread::resetEndEvents()
{
    m_openEndEvent.reset();
    m_closeEndEvent.reset();
    m_sendEndEvent.reset();
    m_receiveEndEvent.reset();
}

std::unique_lock<std::mutex> HDLC_Thread::takeOperation()
{
    return m_operationLock.take([this] { trace("Wait for the operation under way", 0); });
}

// Hands an operation to the worker and sleeps until its end event is set. The busy flag goes up
// before the start event, so a client's time-out in between finds the handler busy and does not
// poll.
bool HDLC_Thread::runOperation(platform::Event& start, platform::Event& end, bool emptyBuffer)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    // Waited for before taking m_stepLock: with the lock held, the worker could not run the step
    // that ends the busy time.
    m_eventHandler.waitWhileBusy();
    m_eventHandler.setBusy(true);
    {
        // After the worker's step under way, which may end the last
        // operation once more after its state ended it (see the header).
        const std::lock_guard<std::recursive_mutex> step(m_stepLock);
        resetEndEvents();
        m_currentEndEvent.store(&end);
        start.set();
    }
    // The step lock is free again here, as the worker needs it for the steps of this operation.
    end.wait(INFINITE_WAIT);
    resetEndEvents();
    // Posted while the operation lock is still held, and so ahead of the next operation's start
    // event.
    if (emptyBuffer)
        m_clearReceiveBufferEvent.set();
    m_eventHandler.setBusy(false);
    return false;
}

// Runs a whole operation on the calling thread, from the start step through the frame steps to its
// end. It keeps m_stepLock throughout; the mutex is recursive, so a step may still call runStep on
// this thread.
void HDLC_Thread::runOnCaller(platform::Event& start, platform::Event& end)
{
    const std::unique_lock<std::mutex> operation = takeOperation();
    m_eventHandler.waitWhileBusy();
    std::lock_guard<std::recursive_mutex> step(m_stepLock);
    m_eventHandler.setBusy(true);
    resetEndEvents();
    m_currentEndEvent.store(&end);
    // Leftovers of an earlier operation are cleared before m_onCaller goes up, because from then
    // on getEvent and continueReceiving direct the frame signals to this thread instead of the
    // worker.
    m_callerFrameReceivedEvent.reset();
    m_callerStartReceiveFrame = false;
    m_onCaller.store(true);
    handle(&start);
    const HEVENT events[2] = {end.handle(), m_callerFrameReceivedEvent.handle()};
    // The worker's loop, for the steps of this operation only.
    while (end.wait(0) != WAIT_OBJECT_0) {
        if (m_callerStartReceiveFrame) {
            // Cleared before the step, which may ask for yet another wait through
            // continueReceiving.
            m_callerStartReceiveFrame = false;
            handle(&m_startReceiveFrameEvent);
            continue;
        }
        // Index 1 is the frame event and leads to another frame step. Any other result leaves the
        // loop, be it the end event at index 0 or a failed wait.
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE_WAIT) != WAIT_OBJECT_0 + 1)
            break;
        handle(&m_callerFrameReceivedEvent);
    }
    m_onCaller.store(false);
    m_callerStartReceiveFrame = false;
    // Stored while m_stepLock is still held, so onTimeout cannot get the lock and then measure
    // from an older end.
    m_callerEndMs.store(platform::monotonicMs());
    resetEndEvents();
    m_eventHandler.setBusy(false);
}

// Open and close have the receive buffer emptied once they end; send and receive leave it as it
// is.
bool HDLC_Thread::runOpen() { return runOperation(m_startOpenEvent, m_openEndEvent, true); }

bool HDLC_Thread::runClose() { return runOperation(m_startCloseEvent, m_closeEndEvent, true); }

bool HDLC_Thread::runSend(bool onCaller)
{
    if (!onCaller)
        return runOperation(m_startSendEvent, m_sendEndEvent, false);
    runOnCaller(m_startSendEvent, m_sendEndEvent);
    return false;
}

bool HDLC_Thread::runReceive(bool onCaller)
{
    if (!onCaller)
        return runOperation(m_startReceiveEvent, m_receiveEndEvent, false);
    runOnCaller(m_startReceiveEvent, m_receiveEndEvent);
    return false;
}

// The pointer is kept after the end, so a second call sets the same event again. It is null until
// the first operation has begun, and then nothing happens.
void HDLC_Thread::finishCurrentOperation()
{
    platform::Event* end = m_currentEndEvent.load();
    if (!end)
        return;
    trace("set CurrentEndEvent (finish current operation)", 0);
    end->set();
}

void HDLC_Thread::continueReceiving(ByteArray& buffer)
{
    // Read once, so that both branches below serve the same thread. Eight octets or more are
    // handed on as a possible frame; seven or fewer are discarded before the new wait.
    const bool onCaller = m_onCaller.load();
    if (buffer.size() > kMinFrameOctets) {
        (onCaller ? m_callerFrameReceivedEvent : m_frameReceivedEvent).set();
        return;
    }
    buffer.clear();
    if (onCaller)
        m_callerStartReceiveFrame = true;
    else
        m_startReceiveFrameEvent.set();
}

platform::Event* HDLC_Thread::getEvent(int number)
{
    switch (number) {
    case EV_START_SEND:
        return &m_startSendEvent;
    case EV_SEND_END:
        return &m_sendEndEvent;
    case EV_START_RECEIVE:
        return &m_startReceiveEvent;
    case EV_RECEIVE_END:
        return &m_receiveEndEvent;
    case EV_START_CLOSE:
        return &m_startCloseEvent;
    case EV_CLOSE_END:
        return &m_closeEndEvent;
    case EV_START_RECEIVE_FRAME:
        return &m_startReceiveFrameEvent;
    case EV_START_OPEN:
        return &m_startOpenEvent;
    case EV_OPEN_END:
        return &m_openEndEvent;
    case EV_FRAME_RECEIVED:
        // The choice is made at the moment of the call, so the pointer should be fetched anew for
        // each operation and not kept.
        return m_onCaller.load() ? &m_callerFrameReceivedEvent : &m_frameReceivedEvent;
    default:
        return &m_cancelEvent;
    }
}
