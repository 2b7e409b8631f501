#pragma once
// Worker threads with a name and a priority.
//
// A priority is recorded per thread and reported back, but never changes how
// the system schedules the thread: the workers set themselves to the idle
// priority when their loops start, and on this system that would let any busy
// process starve the protocol timing.
#include <functional>
#include <memory>
#include <thread>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/Types.h"

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// The system's id of the calling thread (the one a debugger shows).
DWORD GetCurrentThreadId();

namespace platform {

// The calling thread's recorded priority; false (ERROR_INVALID_PARAMETER) for
// a value that is not one of the THREAD_PRIORITY_* levels.
bool setCurrentThreadPriority(int priority);
int currentThreadPriority();

class Thread {
public:
    Thread() = default;
    // Joins a worker that has ended; one still running is let go and keeps
    // what it needs of this object alive by itself.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts body on a new thread and returns once the thread exists and its
    // id is known. The name is what traces and the debugger show (the
    // debugger sees its first 15 characters). False (ERROR_ALREADY_EXISTS)
    // while an earlier start is still running; a worker that has ended may be
    // started again.
    bool start(std::function<void()> body, const CString& name = CString(), int priority = THREAD_PRIORITY_NORMAL);

    bool started() const { return m_shared != nullptr; }
    // True once the body has returned.
    bool finished() const;

    // Waits for the body to return: WAIT_OBJECT_0 (the thread is then joined),
    // WAIT_TIMEOUT, or WAIT_FAILED (ERROR_INVALID_HANDLE) when never started.
    DWORD wait(DWORD timeoutMs = INFINITE);

    // Set when the body has returned, to wait on beside other events.
    HEVENT endEvent() const;

    DWORD id() const;
    CString name() const;

    // The worker's recorded priority, as the worker or anyone else set it.
    bool setPriority(int priority);
    int priority() const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace platform
