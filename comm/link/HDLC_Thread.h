#pragma once
// The worker thread of an HDLC layer, "HDLC-Thread". A caller's operation
// posts its start event and blocks on its end event; the worker hands the
// event to the current state, which ends the operation through
// finishCurrentOperation. Frame receipt runs through two more events, and a
// quiet spell of the thread's time-out runs the keep-alive poll.
#include <atomic>

#include "base/Conversion.h"
#include "base/GeneralThread.h"
#include "comm/link/HDLC_EventHandler.h"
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
    bool runSend();
    bool runReceive();

    void finishCurrentOperation();
    // Another frame may already be buffered; otherwise a new wait begins.
    void continueReceiving(ByteArray& buffer);
    // 9 is the frame-received event; an unknown number the cancel event.
    platform::Event* getEvent(int number);
    // Resets the four end events.
    void resetEndEvents();

    HDLC_EventHandler& getEventHandler() { return m_eventHandler; }

private:
    bool runOperation(platform::Event& start, platform::Event& end, bool emptyBuffer);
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
};
