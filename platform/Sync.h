#pragma once
// Events, waits on them, critical sections and Sleep: what the worker threads
// and protocol layers hand work and results over with.
//
// Time-outs are measured on platform::monotonicMs(), so a test that installs a
// ManualClock drives them: a waiting thread looks at the clock again every few
// milliseconds of real time while a test clock is installed.
#include <mutex>

#include "platform/Types.h"

// Handle of an event. Handles are never reused: a closed or made-up handle
// makes every call fail with ERROR_INVALID_HANDLE instead of touching another
// event.
struct HEVENT__;
using HEVENT = HEVENT__*;

// The layers' own value for a wait without end; INFINITE means the same.
constexpr DWORD INFINITE_WAIT = 0x7FFFFFFFu;

// A manual-reset event stays set until reset and releases every waiter; an
// auto-reset event releases exactly one waiter and is reset by the wait that
// takes it. Returns null (last error set) on failure.
HEVENT CreateEvent(BOOL manualReset, BOOL initialState);
BOOL CloseHandle(HEVENT event);
BOOL SetEvent(HEVENT event);
BOOL ResetEvent(HEVENT event);

// WAIT_OBJECT_0 when the event was set, WAIT_TIMEOUT after timeoutMs,
// WAIT_FAILED (last error set) for an invalid handle.
DWORD WaitForSingleObject(HEVENT event, DWORD timeoutMs);

// Waits until any one of the events is set: WAIT_OBJECT_0 + index of the
// earliest set event in the list (only that one is taken), WAIT_TIMEOUT, or
// WAIT_FAILED with the last error ERROR_INVALID_PARAMETER (no events, more than
// MAXIMUM_WAIT_OBJECTS), ERROR_INVALID_HANDLE or, for waitAll, which nothing
// in the program needs, ERROR_NOT_SUPPORTED.
DWORD WaitForMultipleObjects(DWORD count, const HEVENT* events, BOOL waitAll, DWORD timeoutMs);

// Suspends the calling thread for ms of real time (not the test clock: code
// that polls with short sleeps must keep running while a test holds its
// clock still). Sleep(0) gives up the rest of the time slice.
void Sleep(DWORD ms);

namespace platform {

// An event owned by one object; the handle goes with it.
class Event {
public:
    explicit Event(bool manualReset = false, bool initiallySet = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    HEVENT handle() const { return m_handle; }
    bool set() { return SetEvent(m_handle) != FALSE; }
    bool reset() { return ResetEvent(m_handle) != FALSE; }
    DWORD wait(DWORD timeoutMs) { return WaitForSingleObject(m_handle, timeoutMs); }

private:
    HEVENT m_handle;
};

// A critical section: recursive, as on the system (the owning thread may enter
// again and must leave as often). Usable with std::lock_guard as well.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter() { m_mutex.lock(); }
    void leave() { m_mutex.unlock(); }
    bool tryEnter() { return m_mutex.try_lock(); }

    void lock() { enter(); }
    void unlock() { leave(); }
    bool try_lock() { return tryEnter(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a critical section for its scope.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& cs) : m_cs(cs) { m_cs.enter(); }
    ~CriticalSectionLock() { m_cs.leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_cs;
};

// One operation at a time, whoever calls: take() returns once the operation
// under way has ended, and calls onWait first when it has to wait, so that a
// layer can say in its trace why a call stands still.
class OperationLock {
public:
    template <class OnWait>
    std::unique_lock<std::mutex> take(OnWait&& onWait)
    {
        std::unique_lock<std::mutex> operation(m_mutex, std::try_to_lock);
        if (!operation.owns_lock()) {
            onWait();
            operation.lock();
        }
        return operation;
    }

private:
    std::mutex m_mutex;
};

} // namespace platform
