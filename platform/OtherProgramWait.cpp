/*
 * Repeats a non-blocking try until it succeeds, is stopped or runs out of time. A thread that may
 * block pauses between tries; one that may not is handed to the installed waiter. lockWhenFree
 * builds on this for flock, and statusOfLockWait turns its errno result into a status code.
 */
#include "platform/OtherProgramWait.h"

#include <atomic>
#include <cerrno>
#include <sys/file.h>
#include <chrono>
#include <thread>

namespace platform {

namespace {
// Not owned: the waiter must outlive every call that may still use it.
std::atomic<OtherProgramWaiter*> g_waiter{nullptr};
}

void setOtherProgramWaiter(OtherProgramWaiter* waiter)
{
    g_waiter.store(waiter);
}

bool isOtherProgramWaiterInstalled()
{
    return g_waiter.load() != nullptr;
}

bool mayBlockOnOtherPrograms()
{
    OtherProgramWaiter* waiter = g_waiter.load();
    return waiter == nullptr || waiter->mayBlock();
}

WaitEnd pauseWhileHeld(const std::function<bool()>& tryOnce, int boundMs, const std::function<void()>& pause)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point first = Clock::now();
    for (;;) {
        if (tryOnce())
            return WaitEnd::Done;
        // Checked after a try, so a bound of 0 still gives one. With a bound of 50 and pauses of
        // 20 ms, tries fall at about 0, 20, 40 and 60 ms.
        if (Clock::now() - first >= std::chrono::milliseconds(boundMs))
            return WaitEnd::TimedOut;
        if (pause)
            pause();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WaitEnd waitForOtherProgram(const std::string& what, const std::function<bool()>& tryOnce, int boundMs,
                            const std::function<void()>& pause)
{
    OtherProgramWaiter* waiter = g_waiter.load();
    if (waiter == nullptr || waiter->mayBlock())
        return pauseWhileHeld(tryOnce, boundMs, pause);
    // A lock that is free costs no live wait, so the waiter is not troubled for it.
    if (tryOnce())
        return WaitEnd::Done;
    return waiter->waitLive(what, tryOnce);
}

int lockWhenFree(int fd, int how, const std::string& what, int boundMs, const std::function<int()>& eachWait)
{
    int result = 0;
    const WaitEnd end = waitForOtherProgram(what, [&] {
        for (;;) {
            if (::flock(fd, how | LOCK_NB) == 0) {
                result = 0;
                return true;
            }
            // Repeated at once, so flock's own EINTR never reaches the caller, where it would read
            // as kWaitStopped, which has the same value.
            if (errno != EINTR)
                break;
        }
        result = errno;
        // True means only that waiting is over: an error that waiting cannot cure ends it too,
        // with its errno in result.
        if (result != EWOULDBLOCK)
            return true;
        if (const int stop = eachWait ? eachWait() : 0) {
            result = stop;
            return true;
        }
        return false;
    }, boundMs);
    switch (end) {
    case WaitEnd::Done: return result;
    case WaitEnd::Stopped: return kWaitStopped;
    case WaitEnd::TimedOut: break;
    }
    return EWOULDBLOCK;
}

LONG statusOfLockWait(int err, LONG otherwise)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case kWaitStopped: return ERROR_OPERATION_ABORTED;
    case EWOULDBLOCK: return ERROR_TIMEOUT;
    default: return otherwise;
    }
}

} // namespace platform
