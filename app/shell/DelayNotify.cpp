#include "app/shell/DelayNotify.h"

#include <utility>

DelayNotify::DelayNotify(DWORD delayMs) : m_event(false, false), m_delayMs(delayMs)
{
    addEvent(&m_event);
    start();
}

DelayNotify::~DelayNotify()
{
    stop();
}

void DelayNotify::updateWithHint(AdvSubject* source, const Hint* hint)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_pendingSubject = source;
        m_pendingHint.reset(source && hint ? hint->clone() : nullptr);
    }
    m_event.set();
}

void DelayNotify::onEvent(platform::Event* event)
{
    if (event != &m_event)
        return;
    // Every further trigger within the delay starts the wait again.
    do {
        m_event.reset();
    } while (m_event.wait(m_delayMs) == WAIT_OBJECT_0);
    AdvSubject* subject = nullptr;
    std::unique_ptr<Hint> hint;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        subject = std::exchange(m_pendingSubject, nullptr);
        hint = std::move(m_pendingHint);
    }
    if (subject)
        notify(subject, hint.get());
    else
        notify();
}
