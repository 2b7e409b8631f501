/*
 * Runs a worker thread that blocks on a list of events and passes the signalled one to onEvent.
 * start() launches run(), which ends once the stop event has been handed on. stopAndWait() sets
 * that event, waits for the loop's answer through the stopped event and then joins the thread.
 */
#include "base/GeneralWinThread.h"

#include <vector>

namespace {

// See GeneralThread: a failed wait leaves the worker stoppable without spinning.
constexpr DWORD kFailedWaitPauseMs = 50;

} // namespace

GeneralWinThread::GeneralWinThread(const CString& name) : m_name(name)
{
    m_waitList.add(&m_stopEvent);
    m_waitList.add(&m_stoppedEvent);
}

GeneralWinThread::~GeneralWinThread()
{
    m_waitList.removeAll();
}

void GeneralWinThread::run()
{
    setPriority(THREAD_PRIORITY_IDLE);
    std::vector<HEVENT> handles;
    platform::Event* handed = nullptr;
    do {
        handed = nullptr;
        handles.clear();
        // The handles go in list order, so the index the wait returns also finds the event in
        // m_waitList. With several signalled the lowest index wins: stop at 0 comes before a
        // pending event at 2.
        for (int i = 0; i < m_waitList.getCount(); ++i)
            handles.push_back(m_waitList.getAt(i)->handle());
        const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE_WAIT);
        if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + handles.size()) {
            handed = m_waitList.getAt(static_cast<int>(result - WAIT_OBJECT_0));
            onEvent(handed);
        } else if (m_stopEvent.wait(kFailedWaitPauseMs) == WAIT_OBJECT_0) {
            handed = &m_stopEvent;
            onEvent(handed);
        }
    } while (handed != &m_stopEvent);
    m_stoppedEvent.set();
}

void GeneralWinThread::stopAndWait()
{
    if (!m_thread.started())
        return;
    // A finished worker has no loop left to answer the stop event, so only the join remains.
    if (m_thread.finished()) {
        m_thread.wait(INFINITE);
        return;
    }
    m_stopEvent.set();
    m_stoppedEvent.wait(INFINITE_WAIT);
    m_thread.wait(INFINITE);
}

void GeneralWinThread::start()
{
    // One worker at a time: a second loop would share the events.
    if (m_thread.started() && !m_thread.finished())
        return;
    if (m_thread.start(
            [this] {
                // Stored before run(), because run() starts with setPriority, which does nothing
                // while the id is 0.
                m_threadId.store(GetCurrentThreadId());
                run();
            },
            m_name))
        m_threadId.store(m_thread.id());
}

void GeneralWinThread::onEvent(platform::Event*) {}

void GeneralWinThread::requestStop()
{
    m_stopEvent.set();
}

void GeneralWinThread::setPriority(int priority)
{
    const DWORD worker = m_threadId.load();
    if (worker == 0)
        return;
    if (GetCurrentThreadId() == worker)
        platform::setCurrentThreadPriority(priority);
    else
        m_thread.setPriority(priority);
}

void GeneralWinThread::addEvent(platform::Event* event)
{
    m_waitList.add(event);
}
