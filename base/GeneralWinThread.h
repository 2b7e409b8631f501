#pragma once
// The simpler worker base: waits without end on its event list and hands
// each signalled event on until the stop event came. Its own events are the
// stop event (index 0) and the stopped event (index 1).
#include <atomic>

#include "base/TByValueList.h"
#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Types.h"

class GeneralWinThread {
public:
    explicit GeneralWinThread(const CString& name = CString());
    GeneralWinThread(const GeneralWinThread&) = delete;
    GeneralWinThread& operator=(const GeneralWinThread&) = delete;
    // Frees the events; does not stop the thread.
    virtual ~GeneralWinThread();

    // The worker loop.
    virtual void run();
    // Sets the stop event and waits until the worker has ended its loop;
    // nothing when the thread was never started.
    virtual void stopAndWait();
    virtual void start();
    // On the worker; the stop event is handed on too, last.
    virtual void onEvent(platform::Event* event);
    virtual void requestStop();
    // Records the priority (the worker gives itself the idle priority).
    virtual void setPriority(int priority);

    // Before start only.
    void addEvent(platform::Event* event);

    DWORD getThreadId() const { return m_threadId.load(); }
    int getEventCount() const { return m_waitList.getCount(); }
    platform::Event* getEventAt(int index) const { return m_waitList.getAt(index); }

protected:
    platform::Event* getStopEvent() { return &m_stopEvent; }
    platform::Event* getStoppedEvent() { return &m_stoppedEvent; }

private:
    platform::Thread m_thread;
    std::atomic<DWORD> m_threadId{0};
    CString m_name;
    platform::Event m_stopEvent;
    platform::Event m_stoppedEvent;
    TByReferenceList<platform::Event> m_waitList;
};
