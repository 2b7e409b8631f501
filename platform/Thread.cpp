/*
 * Runs a function on a std::thread behind an interface of thread ids, priorities and waitable
 * events. Thread and its worker share one Shared block, which lives until both have let go of it.
 * The worker adopts the block's ThreadInfo as its t_info, so calls made inside the thread and
 * calls on the Thread object see the same id and priority. start() returns once the worker has
 * filled these in, and the ended event marks the end of the body.
 */
#include "platform/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <system_error>

#include "platform/LastError.h"

namespace {

struct ThreadInfo {
    std::atomic<DWORD> id{0};
    // A number kept for the callers to read back; setting it does not alter how the system
    // schedules the thread.
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
};

thread_local std::shared_ptr<ThreadInfo> t_info;

ThreadInfo& currentInfo()
{
    // Reached by threads that Thread did not start, such as the main one; a worker has its record
    // set before its body runs.
    if (!t_info) {
        t_info = std::make_shared<ThreadInfo>();
        t_info->id = static_cast<DWORD>(gettid());
    }
    return *t_info;
}

bool validPriority(int p)
{
    switch (p) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
        return true;
    default:
        return false;
    }
}

} // namespace

DWORD GetCurrentThreadId()
{
    return currentInfo().id;
}

namespace platform {

struct Thread::Shared {
    std::shared_ptr<ThreadInfo> info = std::make_shared<ThreadInfo>();
    CString name;
    // Has to stay set once set, since finished() and wait() may each look at it many times.
    Event ended{true, false};
    std::function<void()> body;
};

bool setCurrentThreadPriority(int priority)
{
    if (!validPriority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    currentInfo().priority = priority;
    return true;
}

int currentThreadPriority()
{
    return currentInfo().priority;
}

Thread::~Thread()
{
    // Destroying a std::thread that is still joinable would terminate the program. A running
    // worker is detached rather than waited for, and its own reference keeps the Shared block
    // alive.
    if (m_thread.joinable()) {
        if (finished())
            m_thread.join();
        else
            m_thread.detach();
    }
}

bool Thread::start(std::function<void()> body, const CString& name, int priority)
{
    if (m_shared && !finished()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!validPriority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The earlier run has ended, but its std::thread must be joined before another can be assigned
    // to m_thread.
    if (m_thread.joinable())
        m_thread.join();

    auto shared = std::make_shared<Shared>();
    shared->name = name;
    shared->body = std::move(body);
    shared->info->priority = priority;

    std::promise<void> running;
    std::future<void> isRunning = running.get_future();
    // The worker owns the promise, so nothing it touches can go away under it.
    try {
        m_thread = std::thread([shared, running = std::move(running)]() mutable {
            t_info = shared->info;
            t_info->id = static_cast<DWORD>(gettid());
            // The debugger's limit is 15 bytes plus the terminating zero.
            pthread_setname_np(pthread_self(), shared->name.Left(15).GetString());
            running.set_value();
            // The body must be callable and handle its own exceptions; one that escapes calls
            // std::terminate.
            shared->body();
            shared->body = nullptr; // release what the body captured before anyone is told
            shared->ended.set();
        });
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    isRunning.wait();
    // Replaced only after success, so a failed start leaves id(), name() and wait() answering for
    // the earlier run, if there was one.
    m_shared = std::move(shared);
    return true;
}

bool Thread::finished() const
{
    // A timeout of 0 only polls. A Thread never started counts as not finished.
    return m_shared && WaitForSingleObject(m_shared->ended.handle(), 0) == WAIT_OBJECT_0;
}

DWORD Thread::wait(DWORD timeoutMs)
{
    if (!m_shared) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const DWORD r = WaitForSingleObject(m_shared->ended.handle(), timeoutMs);
    // The event is set just before the worker returns, so this join is short. After a timeout the
    // thread stays joinable for a later wait().
    if (r == WAIT_OBJECT_0 && m_thread.joinable())
        m_thread.join();
    return r;
}

HEVENT Thread::endEvent() const
{
    return m_shared ? m_shared->ended.handle() : nullptr;
}

DWORD Thread::id() const
{
    return m_shared ? m_shared->info->id.load() : 0;
}

CString Thread::name() const
{
    // The full name, whereas the system gets 15 bytes: "DownloadScheduler" is shown there as
    // "DownloadSchedul".
    return m_shared ? m_shared->name : CString();
}

bool Thread::setPriority(int priority)
{
    if (!m_shared || !validPriority(priority)) {
        // A Thread never started gives ERROR_INVALID_HANDLE, even when the priority is wrong as
        // well.
        SetLastError(m_shared ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return false;
    }
    m_shared->info->priority = priority;
    return true;
}

int Thread::priority() const
{
    return m_shared ? m_shared->info->priority.load() : THREAD_PRIORITY_NORMAL;
}

} // namespace platform
