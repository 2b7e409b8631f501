#include "comm/link/wrapper/Wrapper_Thread.h"

#include "base/ResourceMgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Message.h"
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

void Wrapper_Thread::setLineCheck(std::shared_ptr<const IdleLineCheck> check)
{
    std::lock_guard<std::mutex> guard(m_checkMutex);
    m_check = std::move(check);
}

std::shared_ptr<const IdleLineCheck> Wrapper_Thread::getLineCheck() const
{
    std::lock_guard<std::mutex> guard(m_checkMutex);
    return m_check;
}

bool Wrapper_Thread::runLineCheck(const IdleLineCheck& check)
{
    m_line->traceText("line check: " + check.describe(), nullptr, 1);
    ++m_keepAlives;
    ByteArray response;
    m_line->sendReceive(check.request(), response);
    // Its answer is taken off the line here, whatever else the meter sent
    // first: the next exchange gets its own.
    for (int foreign = 0; !m_line->hasError() && !check.isAnswer(response); ++foreign) {
        if (foreign == kMaxForeignAnswers) {
            m_line->traceText("ERROR: no answer to the line check among the meter's messages", nullptr, 0);
            m_line->setError(Wrapper_Error::INVALID_DATA);
            break;
        }
        m_line->traceText("line check: not its answer, dropped:", &response, 1);
        response.clear();
        m_line->receive(response);
    }
    if (!m_line->hasError())
        return false;
    m_line->noteErrorStep(ResourceMgmt::loadStringOr(kLineCheckStepText, "At the line check of the idle connection."));
    return true;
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
    const std::shared_ptr<const IdleLineCheck> check = getLineCheck();
    if (!check) {
        // Nothing may be asked that the association did not agree to; the
        // line stays quiet until the next operation.
        m_line->traceText("no line check: the association allows none", nullptr, 1);
        m_eventHandler.leave();
        return;
    }
    m_checking.store(true);
    const bool lost = runLineCheck(*check);
    if (!lost && !m_line->isDisconnected()) {
        m_armedAtMs.store(platform::monotonicMs());
        setTimeout(wanted, false);
    }
    m_eventHandler.leave();
    // The user learns of it now, not at the next command.
    if (lost && m_lineLost)
        m_lineLost();
    m_checking.store(false);
}
