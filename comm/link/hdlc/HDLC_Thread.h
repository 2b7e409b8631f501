#pragma once
// The worker thread of an HDLC layer, "HDLC-Thread". A caller's operation
// posts its start event and blocks on its end event; the worker hands the
// event to the current state, which ends the operation through
// finishCurrentOperation. Frame receipt runs through two more events, and a
// quiet spell of the thread's time-out runs the keep-alive poll.
//
// Over a line whose transfers end within the call (a TCP client), a send or
// receive runs on the caller's thread instead: handing each request to the
// worker and back cost two thread switches. The worker then only polls, and
// each step of the state machine, on either thread, holds the step lock.
// An operation handed to the worker begins only once the step under way is
// over: a step may finish its operation twice (the error state's entry, then
// the step's own end), and the late one must not end the next operation
// before the worker took it up, which would then run later, in whatever
// state the link is by then.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/Conversion.h"
#include "base/GeneralThread.h"
#include "comm/link/hdlc/HDLC_EventHandler.h"
#include "platform/Sync.h"

class HDLC_Implementation;
class Tracer;

class HDLC_Thread : public GeneralThread {
public:
    // Numbers of getEvent.
    enum : int {
        EV_START_SEND = 0,
        EV_SEND_END = 1,
        EV_START_RECEIVE = 2,
        EV_RECEIVE_END = 3,
        EV_START_CLOSE = 4,
        EV_CLOSE_END = 5,
        EV_START_RECEIVE_FRAME = 6,
        EV_START_OPEN = 7,
        EV_OPEN_END = 8,
        EV_FRAME_RECEIVED = 9,
    };
    // More octets than this in the buffer may hold a frame.
    static constexpr std::size_t kMinFrameOctets = 7;

    // Starts the thread.
    HDLC_Thread(HDLC_Implementation* implementation, Tracer* tracer);
    // Stops the thread and waits until it has ended.
    ~HDLC_Thread() override;

    void onEvent(platform::Event* event) override;
    void onTimeout() override;

    // Each blocks until the state machine ended the operation; the outcome
    // is in the engine's error state. Each returns false.
    bool runOpen();
    bool runClose();
    // With onCaller, on the calling thread (see above).
    bool runSend(bool onCaller);
    bool runReceive(bool onCaller);

    void finishCurrentOperation();
    // Another frame may already be buffered; otherwise a new wait begins.
    void continueReceiving(ByteArray& buffer);
    // 9 is the frame-received event; an unknown number the cancel event.
    platform::Event* getEvent(int number);
    // Resets the four end events.
    void resetEndEvents();
    // The keep-alive poll's time-out. Restarting an unchanged time-out from
    // the caller's thread wakes no worker: its time-out measures the quiet
    // spell from the end of the last operation instead.
    void setPollTimeout(DWORD ms, bool applyNow);

    HDLC_EventHandler& getEventHandler() { return m_eventHandler; }
    // Runs a step of the state machine on the calling thread while no other
    // step runs; a step may take a further step within it.
    template <class Step>
    void runStep(Step&& step)
    {
        std::lock_guard<std::recursive_mutex> guard(m_stepLock);
        step();
    }

private:
    // The operation lock; a caller that finds it taken says so in the trace.
    std::unique_lock<std::mutex> takeOperation();
    bool runOperation(platform::Event& start, platform::Event& end, bool emptyBuffer);
    void runOnCaller(platform::Event& start, platform::Event& end);
    void handle(platform::Event* event);
    void trace(const char* text, DWORD level);

    // The receive buffer is the worker's and the line's: a caller asks the
    // worker to empty it.
    platform::Event m_clearReceiveBufferEvent;
    platform::Event m_openEndEvent;
    platform::Event m_cancelEvent;
    platform::Event m_startOpenEvent;
    platform::Event m_startReceiveFrameEvent;
    platform::Event m_frameReceivedEvent;
    platform::Event m_closeEndEvent;
    platform::Event m_startCloseEvent;
    platform::Event m_receiveEndEvent;
    platform::Event m_startReceiveEvent;
    platform::Event m_sendEndEvent;
    platform::Event m_startSendEvent;
    HDLC_EventHandler m_eventHandler;
    HDLC_Implementation* m_implementation;
    Tracer* m_tracer;
    std::atomic<platform::Event*> m_currentEndEvent{nullptr};
    // One operation at a time, whoever calls: a cancel's close from the
    // window's thread would otherwise take over the end event of the
    // exchange under way, which then never ends.
    platform::OperationLock m_operationLock;
    std::recursive_mutex m_stepLock;
    // An operation runs on its caller's thread: the frame events are the
    // caller's own, which the worker does not wait on.
    std::atomic<bool> m_onCaller{false};
    platform::Event m_callerFrameReceivedEvent;
    bool m_callerStartReceiveFrame = false;
    std::atomic<DWORD> m_pollTimeout{INFINITE_WAIT};
    std::atomic<std::uint64_t> m_callerEndMs{0};
};
