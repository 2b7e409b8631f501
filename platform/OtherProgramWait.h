#pragma once
// A wait for a lock that another program holds (its copy into a file of
// several names, its change of the settings or of the event log, its write
// of a database): the lock is tried again, never blocking, until it is
// free, the wait is stopped or its bound has passed. How a thread waits
// between two tries is the program's: the window's thread, whose waits
// would freeze the window, is given a waiter that keeps it live, says what
// it waits for and lets the user stop; every other thread pauses.
#include <cerrno>
#include <functional>
#include <string>

#include "platform/Types.h"

namespace platform {

enum class WaitEnd {
    Done,     // the try went through, or failed for another reason
    Stopped,  // the user stopped waiting
    TimedOut, // still held past the bound
};

// The errno value of a wait for another program's lock that the user
// stopped: nothing was written.
constexpr int kWaitStopped = EINTR;

class OtherProgramWaiter {
public:
    virtual ~OtherProgramWaiter() = default;
    // Whether the calling thread may block on another program's lock: in a
    // system call, or in a library's own wait while it is busy. One that
    // may pauses between tries until the bound.
    virtual bool mayBlock() = 0;
    // For a thread that may not, once a first try failed: tries again,
    // keeping the thread live, until tryOnce answers true (Done) or the
    // user stops waiting (Stopped). No bound: the user is shown the wait.
    virtual WaitEnd waitLive(const std::string& what, const std::function<bool()>& tryOnce) = 0;
};

// The program's waiter, set once at start (null: every thread pauses).
void setOtherProgramWaiter(OtherProgramWaiter* waiter);
bool isOtherProgramWaiterInstalled();
// False on a thread that must not block on another program's lock.
bool mayBlockOnOtherPrograms();

// Tries at once, then waits as the thread may: what tells in words what
// waits for what, and what stopping leaves ("... is being written by
// another program at this moment ..."). boundMs and pause (20 ms when
// none) are those of a thread that pauses.
WaitEnd waitForOtherProgram(const std::string& what, const std::function<bool()>& tryOnce, int boundMs,
                            const std::function<void()>& pause = {});
// The wait of a thread that pauses between tries, until boundMs passed.
WaitEnd pauseWhileHeld(const std::function<bool()>& tryOnce, int boundMs, const std::function<void()>& pause = {});

// The flock (LOCK_EX or LOCK_SH) on fd, waited for so: 0; EWOULDBLOCK when
// it is still held past the bound; kWaitStopped; or another errno value.
// eachWait is told at each try that finds it held: an errno value it
// answers ends the wait with that value.
int lockWhenFree(int fd, int how, const std::string& what, int boundMs, const std::function<int()>& eachWait = {});

// The bound off the window's thread of a wait for the lock of a store that
// every program of ours changes in a moment (the settings, the event log).
constexpr int kSharedFileLockWaitMs = 10000;
// lockWhenFree's answer as a status of such a store: ERROR_SUCCESS,
// ERROR_OPERATION_ABORTED (stopped), ERROR_TIMEOUT (still held), otherwise.
LONG statusOfLockWait(int err, LONG otherwise);

} // namespace platform
