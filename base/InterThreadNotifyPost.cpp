/*
 * Moves notification records from the notifying threads to a window's message queue. post()
 * appends a record under the lock and signals the worker, whose onEvent takes the records out in
 * order and posts each address as a message. A record belongs to the queue, then to the worker,
 * and after a successful PostMessage to the message's receiver.
 */
#include "base/InterThreadNotifyPost.h"

#include <exception>
#include <mutex>

namespace {

std::atomic<InterThreadNotifyPost*> s_instance{nullptr};
std::atomic<HWND> s_mainWindow{nullptr};

// The mutex is never deleted, so it can still be locked while static objects are destroyed at
// exit.
std::mutex& instanceMutex()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

} // namespace

InterThreadNotifyPost::InterThreadNotifyPost(HWND window, UINT message)
    : GeneralWinThread("NotifyPost-Thread"), m_window(window), m_message(message)
{
    addEvent(&m_workEvent);
}

InterThreadNotifyPost::~InterThreadNotifyPost()
{
    // The worker must be gone before the queue and the lock are; then no
    // lock is needed to free what is left.
    stopAndWait();
    m_queue.removeAll();
}

InterThreadNotifyPost* InterThreadNotifyPost::getInstance()
{
    if (InterThreadNotifyPost* poster = s_instance.load())
        return poster;
    std::lock_guard<std::mutex> guard(instanceMutex());
    if (!s_instance.load()) {
        try {
            auto* poster = new InterThreadNotifyPost(getMainWindow(), UWM_NOTIFY_OBSERVER);
            s_instance.store(poster);
            poster->start();
        } catch (const std::exception&) {
            // The accessor answers with what was set up.
        }
    }
    return s_instance.load();
}

void InterThreadNotifyPost::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceMutex());
    // Cleared before the worker stops, so that a getInstance() call from now on waits for the
    // mutex and makes a new poster instead of returning the dying one.
    InterThreadNotifyPost* poster = s_instance.exchange(nullptr);
    if (!poster)
        return;
    poster->stopAndWait();
    delete poster;
}

void InterThreadNotifyPost::setMainWindow(HWND window)
{
    s_mainWindow.store(window);
}

HWND InterThreadNotifyPost::getMainWindow()
{
    return s_mainWindow.load();
}

void InterThreadNotifyPost::discardPostedRecord(WPARAM wParam)
{
    delete reinterpret_cast<SubjectObserverInfo*>(wParam);
}

void InterThreadNotifyPost::post(SubjectObserverInfo* record)
{
    if (!record)
        return;
    {
        platform::CriticalSectionLock lock(m_lock);
        m_queue.add(record);
    }
    // Set after the record is in the queue, so the woken worker finds it.
    m_workEvent.set();
}

SubjectObserverInfo* InterThreadNotifyPost::takeFirst()
{
    platform::CriticalSectionLock lock(m_lock);
    if (m_queue.getCount() == 0)
        return nullptr;
    SubjectObserverInfo* record = m_queue.getAt(0);
    m_queue.removeAt(0);
    return record;
}

void InterThreadNotifyPost::onEvent(platform::Event* event)
{
    if (event != &m_workEvent)
        return;
    // One wake-up empties the queue, since several post() calls may signal the event before the
    // worker runs. The lock is held only inside takeFirst(), not during PostMessage.
    while (SubjectObserverInfo* record = takeFirst()) {
        HWND window = m_window.load();
        if (!window) {
            window = getMainWindow();
            m_window.store(window);
        }
        // Without a window to take it, the record would never be freed.
        if (!window || !PostMessage(window, m_message, reinterpret_cast<WPARAM>(record), 0))
            delete record;
    }
}
