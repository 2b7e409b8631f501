#include "comm/link/wrapper/Wrapper_EventHandler.h"

#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"

Wrapper_EventHandler::Wrapper_EventHandler(Wrapper_PhysicalInterfaceHandler* line) : m_line(line) {}

bool Wrapper_EventHandler::lineUnusable() const
{
    return !m_line || m_line->isDisconnected() || m_line->hasError();
}

void Wrapper_EventHandler::waitWhileBusy()
{
    while (m_busy.load()) {
        if (lineUnusable())
            return;
        if (m_line) {
            CString line;
            line.Format("StateMachine is busy wait: %u", static_cast<unsigned>(m_pollInterval));
            m_line->traceText(line, nullptr, 0);
        }
        m_delay.sleep(m_pollInterval);
    }
}

void Wrapper_EventHandler::enter()
{
    for (;;) {
        bool expected = false;
        if (m_busy.compare_exchange_strong(expected, true))
            return;
        waitWhileBusy();
        if (m_busy.load() && lineUnusable()) {
            m_busy.store(true);
            return;
        }
    }
}
