#include "comm/link/hdlc/HDLC_EventHandler.h"

#include "base/Tracer.h"
#include "comm/link/hdlc/HDLC_Implementation.h"

HDLC_EventHandler::HDLC_EventHandler(Tracer* tracer, HDLC_Implementation* implementation)
    : m_delay(tracer, "HDLC_EventHandler"), m_tracer(tracer), m_implementation(implementation)
{
}

HDLC_EventHandler::~HDLC_EventHandler() = default;

bool HDLC_EventHandler::setBusy(bool flag)
{
    m_busy.store(flag);
    return flag;
}

void HDLC_EventHandler::waitWhileBusy()
{
    while (m_busy.load()) {
        if (m_implementation && (m_implementation->isClosed() || m_implementation->isError()))
            return;
        const DWORD waitTime = m_waitTime.load();
        if (m_tracer && m_tracer->isEnabled()) {
            CString line;
            line.Format("StateMachine is busy wait: %u", static_cast<unsigned>(waitTime));
            m_tracer->traceUpToLevel(line, 0);
        }
        m_delay.sleep(waitTime);
    }
}
