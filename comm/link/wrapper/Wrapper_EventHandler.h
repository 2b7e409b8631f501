#pragma once
// Keeps the keep-alive and the caller's operations off the line at the same
// time. Not a lock: whoever runs waits in steps of the poll interval while
// the other holds the flag, and goes on anyway once the line is down or in
// error.
#include <atomic>

#include "base/GeneralThread.h"
#include "platform/Types.h"

class Wrapper_PhysicalInterfaceHandler;

class Wrapper_EventHandler {
public:
    static constexpr DWORD kPollIntervalMs = 200;

    explicit Wrapper_EventHandler(Wrapper_PhysicalInterfaceHandler* line);
    Wrapper_EventHandler(const Wrapper_EventHandler&) = delete;
    Wrapper_EventHandler& operator=(const Wrapper_EventHandler&) = delete;

    void waitWhileBusy();
    void setBusy(bool busy) { m_busy.store(busy); }
    bool isBusy() const { return m_busy.load(); }
    // waitWhileBusy and setBusy in one step, so that two threads that find
    // the flag clear at the same moment cannot both take the line.
    void enter();
    void leave() { setBusy(false); }

private:
    bool lineUnusable() const;

    Wrapper_PhysicalInterfaceHandler* m_line;
    std::atomic<bool> m_busy{false};
    DWORD m_pollInterval = kPollIntervalMs;
    Delay m_delay;
};
