#include "comm/link/wrapper/Wrapper_Thread.h"

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"
#include "platform/Clock.h"

Wrapper_Thread::Wrapper_Thread(Wrapper_PhysicalInterfaceHandler* line, Tracer* tracer, WrapperMgmt* settings)
    : GeneralThread("WRAPPER-Thread", tracer), m_line(line), m_eventHandler(line), m_settings(settings)
{
}

Wrapper_Thread::~Wrapper_Thread()
{
    stop();
}

void Wrapper_Thread::onEvent(platform::Event* event)
{
    if (event)
        event->reset();
}

DWORD Wrapper_Thread::keepAliveTime() const
{
    const int ms = m_settings->getKeepAliveTimeout();
    if (ms <= 0 || static_cast<DWORD>(ms) >= kInfiniteTimeout)
        return kInfiniteTimeout;
    return static_cast<DWORD>(ms);
}

void Wrapper_Thread::armKeepAlive()
{
    m_armedAtMs.store(platform::monotonicMs());
    setTimeout(keepAliveTime(), true);
}

void Wrapper_Thread::stopKeepAlive(bool wake)
{
    setTimeout(kInfiniteTimeout, wake);
}

void Wrapper_Thread::onTimeout()
{
    m_eventHandler.enter();
    setTimeout(kInfiniteTimeout, false);
    if (m_line->hasError() || m_line->isDisconnected()) {
        m_eventHandler.leave();
        return;
    }
    // An operation may have ended, and armed the time again, while this
    // wait ran out: the line is idle only once the full time has passed.
    const std::uint64_t idle = platform::monotonicMs() - m_armedAtMs.load();
    const DWORD wanted = keepAliveTime();
    if (wanted == kInfiniteTimeout) {
        m_eventHandler.leave();
        return;
    }
    if (idle < wanted) {
        setTimeout(static_cast<DWORD>(wanted - idle), false);
        m_eventHandler.leave();
        return;
    }
    ByteArray request;
    hexStringToByteArray(kKeepAliveRequest, request);
    ByteArray response;
    ++m_keepAlives;
    m_line->sendReceive(request, response);
    // The user learns of it at the next command: it came while idle.
    if (m_line->hasError())
        m_line->noteErrorStep(ResourceMgmt::loadStringOr(kLineCheckStepText, "At the line check of the idle connection."));
    if (!m_line->hasError() && !m_line->isDisconnected()) {
        m_armedAtMs.store(platform::monotonicMs());
        setTimeout(wanted, false);
    }
    m_eventHandler.leave();
}
