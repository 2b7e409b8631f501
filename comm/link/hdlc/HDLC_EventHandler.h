#pragma once
// The busy flag of an HDLC layer: set while a caller's operation or a
// keep-alive poll runs, so that the next caller waits until it is over. The
// flag is shared between the callers and the worker thread.
#include <atomic>

#include "base/GeneralThread.h"
#include "platform/Types.h"

class HDLC_Implementation;
class Tracer;

class HDLC_EventHandler {
public:
    static constexpr DWORD kDefaultWaitTime = 1000;

    HDLC_EventHandler(Tracer* tracer, HDLC_Implementation* implementation);
    HDLC_EventHandler(const HDLC_EventHandler&) = delete;
    HDLC_EventHandler& operator=(const HDLC_EventHandler&) = delete;
    virtual ~HDLC_EventHandler();

    bool setBusy(bool flag);
    bool isBusy() const { return m_busy.load(); }
    void setWaitTime(DWORD ms) { m_waitTime.store(ms); }
    DWORD getWaitTime() const { return m_waitTime.load(); }
    // Returns once the flag is clear, or at once while the link is Closed
    // or in error.
    void waitWhileBusy();

private:
    Delay m_delay;
    Tracer* m_tracer;
    HDLC_Implementation* m_implementation;
    std::atomic<bool> m_busy{false};
    std::atomic<DWORD> m_waitTime{kDefaultWaitTime};
};
