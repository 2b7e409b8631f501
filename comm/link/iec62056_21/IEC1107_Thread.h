#pragma once
// The worker of one IEC 62056-21 layer ("IEC1107PlusCat-Thread"). Every line
// transfer and every state event of the layer runs here. A caller hands an
// operation over by resetting the end events, setting the operation's start
// event and waiting for its end event; the state that finishes the operation
// sets that end event. An operation begins only once the worker's step
// under way is over: a step may end its operation before its own end (an
// error's state sets the end event, the step's last line sets it again),
// and that late end must not end the next operation before the worker took
// it up, which would then run later, in whatever state the layer is by then.
#include <atomic>
#include <mutex>

#include "base/GeneralThread.h"
#include "platform/Sync.h"

class IEC1107_Implementation;
class Tracer;

class IEC1107_Thread : public GeneralThread {
public:
    // Starts the worker at once.
    IEC1107_Thread(IEC1107_Implementation* engine, Tracer* tracer);
    ~IEC1107_Thread() override;

    void onEvent(platform::Event* event) override;
    void onTimeout() override;

    // Caller side: each returns when its end event is set.
    void startOpen();
    void startClose();
    void startSend();
    void startReceive();
    void startSendReceive();

    void resetEndEvents();

    // Worker side.
    void signalMessageReceived() { m_messageReceived.set(); }
    void signalSendDone() { m_sendEnd.set(); }
    void signalOpenDone() { m_openEnd.set(); }
    void signalReceiveDone() { m_receiveEnd.set(); }
    void signalSendReceiveDone() { m_sendReceiveEnd.set(); }
    void signalCloseDone() { m_closeEnd.set(); }
    void signalCurrentOperationDone();
    bool isSendReceiveUnderWay() const { return m_currentEnd.load() == &m_sendReceiveEnd; }
    // A caller waits for an operation (a sign-on, a transfer) to end.
    bool isOperationUnderWay() const;

    // How long a caller waits for an end event.
    void setWaitTime(DWORD ms) { m_waitTime = ms; }
    DWORD getWaitTime() const { return m_waitTime; }

private:
    void runOperation(platform::Event& start, platform::Event& end);
    void traceEvent(const char* text);

    IEC1107_Implementation* m_engine;
    platform::Event m_startOpen;
    platform::Event m_startSend;
    platform::Event m_startReceive;
    platform::Event m_startSendReceive;
    platform::Event m_startClose;
    platform::Event m_messageReceived;
    platform::Event m_openEnd;
    platform::Event m_sendEnd;
    platform::Event m_receiveEnd;
    platform::Event m_sendReceiveEnd;
    platform::Event m_closeEnd;
    std::atomic<platform::Event*> m_currentEnd{nullptr};
    // Held by the worker for each step, and by a caller while it begins an
    // operation.
    std::recursive_mutex m_stepLock;
    DWORD m_waitTime = GeneralThread::kInfiniteTimeout;
};
