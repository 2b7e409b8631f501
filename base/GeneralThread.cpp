#include "base/GeneralThread.h"

#include <vector>

#include "base/Tracer.h"
#include "platform/Clock.h"

namespace {

const char* priorityText(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE:
        return " Priority: IDLE";
    case THREAD_PRIORITY_LOWEST:
        return " Priority: LOWEST";
    case THREAD_PRIORITY_NORMAL:
        return " Priority: NORMAL";
    case THREAD_PRIORITY_ABOVE_NORMAL:
        return " Priority: ABOVE_NORMAL";
    case THREAD_PRIORITY_HIGHEST:
        return " Priority: HIGHEST";
    case THREAD_PRIORITY_TIME_CRITICAL:
        return " Priority: TIME_CRITICAL";
    default:
        return nullptr;
    }
}

// How long a worker whose wait failed looks only at its stop event before it
// tries the whole list again: it stays stoppable and does not spin.
constexpr DWORD kFailedWaitPauseMs = 50;

} // namespace

GeneralThread::GeneralThread(const CString& name, Tracer* tracer) : m_tracer(tracer), m_name(name)
{
    m_waitList.add(&m_stopEvent);
    m_waitList.add(&m_stoppedEvent);
    m_waitList.add(&m_timeoutChangedEvent);
}

GeneralThread::~GeneralThread()
{
    m_waitList.removeAll();
}

void GeneralThread::onEvent(platform::Event*) {}

void GeneralThread::onTimeout() {}

void GeneralThread::traceLine(const CString& text, unsigned lineClass) const
{
    if (m_tracer)
        m_tracer->traceUpToLevel(text, lineClass);
}

void GeneralThread::run()
{
    setPriority(THREAD_PRIORITY_IDLE);
    std::vector<HEVENT> handles;
    platform::Event* handed = nullptr;
    do {
        handed = nullptr;
        handles.clear();
        for (int i = 0; i < m_waitList.getCount(); ++i)
            handles.push_back(m_waitList.getAt(i)->handle());
        m_running.store(true);
        const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, m_timeout.load());
        m_lastWaitResult.store(result);
        if (result == WAIT_TIMEOUT) {
            onTimeout();
        } else if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + handles.size()) {
            handed = m_waitList.getAt(static_cast<int>(result - WAIT_OBJECT_0));
            onEvent(handed);
        } else if (m_stopEvent.wait(kFailedWaitPauseMs) == WAIT_OBJECT_0) {
            handed = &m_stopEvent;
            onEvent(handed);
        }
    } while (handed != &m_stopEvent);
    m_running.store(false);
    m_stoppedEvent.set();
}

void GeneralThread::start()
{
    if (m_running.load())
        return;
    // A worker that stopped before has still to be joined.
    if (m_thread.started()) {
        if (!m_thread.finished())
            return;
        m_thread.wait(INFINITE);
    }
    const bool started = m_thread.start(
        [this] {
            m_threadId.store(GetCurrentThreadId());
            run();
        },
        m_name);
    if (!started)
        return;
    m_threadId.store(m_thread.id());
    CString line;
    line.Format("%s (%X) started", m_name.GetString(), static_cast<unsigned>(m_threadId.load()));
    traceLine(line, 1);
    while (!m_running.load())
        Sleep(5);
}

void GeneralThread::requestStop()
{
    m_stopEvent.set();
}

void GeneralThread::setPriority(int priority)
{
    const DWORD worker = m_threadId.load();
    if (worker == 0)
        return;
    // Only recorded: the platform keeps the scheduling class unchanged.
    int current;
    if (GetCurrentThreadId() == worker) {
        platform::setCurrentThreadPriority(priority);
        current = platform::currentThreadPriority();
    } else {
        m_thread.setPriority(priority);
        current = m_thread.priority();
    }
    if (!m_tracer)
        return;
    if (const char* text = priorityText(current))
        traceLine(m_name + text, 0);
}

void GeneralThread::setTimeout(DWORD ms, bool wake, const CString& text)
{
    m_timeout.store(ms);
    if (!wake)
        return;
    m_timeoutChangedEvent.set();
    CString line;
    if (ms == kInfiniteTimeout)
        line = m_name + " Timeout: Infinite  " + text;
    else
        line.Format("%s Timeout: %u ms  %s", m_name.GetString(), static_cast<unsigned>(ms), text.GetString());
    traceLine(line, 1);
}

void GeneralThread::stop()
{
    if (!m_running.load())
        return;
    m_stopEvent.set();
    if (m_stoppedEvent.wait(kStopReportMs) != WAIT_OBJECT_0) {
        traceLine(m_name + " still busy: waiting for it to stop", 0);
        m_stoppedEvent.wait(kInfiniteTimeout);
    }
    // Joined, so that a subclass may go right after.
    m_thread.wait(INFINITE);
    CString line;
    line.Format("%s (%X) stoped", m_name.GetString(), static_cast<unsigned>(m_threadId.load()));
    traceLine(line, 1);
}

int GeneralThread::addEvent(platform::Event* event)
{
    return m_waitList.add(event) - 1;
}

int GeneralThread::resetEvents()
{
    const int count = m_waitList.getCount();
    for (int i = 0; i < count; ++i)
        m_waitList.getAt(i)->reset();
    return count;
}

Delay::Delay() : Delay(nullptr, CString()) {}

Delay::Delay(Tracer* tracer, const CString& name) : GeneralThread(name, tracer)
{
    addEvent(&m_triggerEvent);
    start();
}

Delay::~Delay()
{
    stop();
}

void Delay::onEvent(platform::Event* event)
{
    if (event != &m_triggerEvent)
        return;
    m_triggerEvent.reset();
    m_idle.store(false);
    if (m_duration.load() != 0) {
        m_wakeEvent.reset();
        m_wakeEvent.wait(m_duration.load());
    }
    m_idle.store(true);
    setPriority(THREAD_PRIORITY_NORMAL);
    m_wakeEvent.set();
}

void Delay::begin(DWORD ms)
{
    m_startMs.store(platform::monotonicMs());
    m_duration.store(ms);
}

DWORD Delay::remaining() const
{
    const std::uint64_t elapsed = platform::monotonicMs() - m_startMs.load();
    const DWORD duration = m_duration.load();
    return elapsed >= duration ? 0 : static_cast<DWORD>(duration - elapsed);
}

void Delay::waitRest()
{
    const DWORD rest = remaining();
    if (rest != 0)
        m_wakeEvent.wait(rest);
}

void Delay::sleep(DWORD ms)
{
    begin(ms);
    waitRest();
}
