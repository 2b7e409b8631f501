#pragma once
// Base of the protocol layers' workers: a thread that waits on a list of
// events with a settable time-out and hands each signalled event (the
// earliest in the list when several are set) or the time-out to a virtual
// operation. The first three events are its own: stop, stopped and
// time-out changed. Subclasses add theirs before the thread starts and stop
// the thread in their destructors.
#include <atomic>
#include <cstdint>

#include "base/TByValueList.h"
#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Types.h"

class Tracer;

class GeneralThread {
public:
    // The layers' value for a wait without end.
    static constexpr DWORD kInfiniteTimeout = INFINITE_WAIT;

    explicit GeneralThread(const CString& name = CString(), Tracer* tracer = nullptr);
    GeneralThread(const GeneralThread&) = delete;
    GeneralThread& operator=(const GeneralThread&) = delete;
    // Frees the events; does not stop the thread.
    virtual ~GeneralThread();

    // On the worker: one event of the wait list was signalled.
    virtual void onEvent(platform::Event* event);
    // On the worker: the wait timed out.
    virtual void onTimeout();
    // The worker loop; ends after the stop event was handed on.
    virtual void run();
    // Starts the worker unless it runs; returns once its loop runs.
    virtual void start();
    virtual void requestStop();
    // Records the priority; the worker gives itself the idle priority when
    // its loop starts. Nothing before the thread was started.
    virtual void setPriority(int priority);
    // With wake, a waiting worker wakes and waits again with the new
    // time-out; without, it applies from the next wait.
    virtual void setTimeout(DWORD ms, bool wake, const CString& text = CString());
    // When the worker runs: asks it to stop and waits until it has. A join,
    // without time-out: the worker uses this object, which must not go
    // while it runs. Whoever stops a worker first ends what blocks it (a
    // layer gives up its line under a blocked transfer, see
    // HDLC_Implementation::stopWorker); a stop that takes longer than
    // kStopReportMs is traced, and the wait goes on.
    virtual void stop();
    static constexpr DWORD kStopReportMs = 5000;

    // Before start only. Returns the event's index in the wait list.
    int addEvent(platform::Event* event);
    int resetEvents();
    void setName(const CString& name) { m_name = name; }
    const CString& getName() const { return m_name; }
    void setTracer(Tracer* tracer) { m_tracer = tracer; }
    Tracer* getTracer() const { return m_tracer; }

    DWORD getTimeout() const { return m_timeout.load(); }
    DWORD getLastWaitResult() const { return m_lastWaitResult.load(); }
    DWORD getThreadId() const { return m_threadId.load(); }
    bool isRunning() const { return m_running.load(); }
    int getEventCount() const { return m_waitList.getCount(); }
    platform::Event* getEventAt(int index) const { return m_waitList.getAt(index); }

protected:
    platform::Event* getStopEvent() { return &m_stopEvent; }
    platform::Event* getStoppedEvent() { return &m_stoppedEvent; }
    platform::Event* getTimeoutChangedEvent() { return &m_timeoutChangedEvent; }

private:
    void traceLine(const CString& text, unsigned lineClass) const;

    platform::Thread m_thread;
    std::atomic<DWORD> m_threadId{0};
    platform::Event m_stopEvent;
    platform::Event m_stoppedEvent;
    platform::Event m_timeoutChangedEvent;
    TByReferenceList<platform::Event> m_waitList;
    Tracer* m_tracer;
    std::atomic<DWORD> m_lastWaitResult{0};
    std::atomic<DWORD> m_timeout{kInfiniteTimeout};
    CString m_name;
    std::atomic<bool> m_running{false};
};

// A timer with early wake-up for the protocol layers: sleep or begin/waitRest
// on the caller's thread, ended early by setting the wake event; or set the
// trigger event and wait on the wake event, which the worker sets once the
// duration has passed. Its thread runs from construction to destruction.
class Delay : public GeneralThread {
public:
    Delay();
    Delay(Tracer* tracer, const CString& name);
    ~Delay() override;

    void onEvent(platform::Event* event) override;

    // Waits up to ms on the wake event.
    void sleep(DWORD ms);
    // Starts a delay before an action; waitRest after it waits for what is
    // left of the duration, so that at least the duration lies in between.
    void begin(DWORD ms);
    void waitRest();

    platform::Event* getWakeEvent() { return &m_wakeEvent; }
    platform::Event* getTriggerEvent() { return &m_triggerEvent; }
    bool isIdle() const { return m_idle.load(); }
    DWORD getDuration() const { return m_duration.load(); }

private:
    DWORD remaining() const;

    platform::Event m_wakeEvent;
    platform::Event m_triggerEvent;
    std::atomic<bool> m_idle{true};
    std::atomic<DWORD> m_duration{0};
    std::atomic<std::uint64_t> m_startMs{0};
};
