#include "comm/link/iec62056_21/IEC1107_Thread.h"

#include "base/Tracer.h"
#include "comm/link/iec62056_21/IEC1107_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_State.h"
#include "platform/Thread.h"

IEC1107_Thread::IEC1107_Thread(IEC1107_Implementation* engine, Tracer* tracer)
    : GeneralThread("IEC1107PlusCat-Thread", tracer), m_engine(engine)
{
    addEvent(&m_startOpen);
    addEvent(&m_startSend);
    addEvent(&m_startReceive);
    addEvent(&m_startSendReceive);
    addEvent(&m_startClose);
    addEvent(&m_messageReceived);
    start();
    setPriority(THREAD_PRIORITY_ABOVE_NORMAL);
}

IEC1107_Thread::~IEC1107_Thread() { stop(); }

void IEC1107_Thread::traceEvent(const char* text)
{
    if (Tracer* tracer = getTracer(); tracer && tracer->isEnabled())
        tracer->traceUpToLevel(text, 0);
}

void IEC1107_Thread::onEvent(platform::Event* event)
{
    if (!event)
        return;
    const std::lock_guard<std::recursive_mutex> step(m_stepLock);
    event->reset();
    if (event == &m_messageReceived) {
        traceEvent("IECMessageReceivedEvent is set");
        m_engine->handleReceivedMessage();
        return;
    }
    IEC1107_State* state = m_engine->getCurrentState();
    if (!state)
        return;
    if (event == &m_startOpen) {
        traceEvent("StartOpenEvent is set");
        state->open();
    } else if (event == &m_startSend) {
        traceEvent("StartSendEvent is set");
        state->send();
    } else if (event == &m_startReceive) {
        traceEvent("StartReceiveEvent is set");
        state->receive();
    } else if (event == &m_startSendReceive) {
        traceEvent("StartSendReceiveEvent is set");
        state->sendReceive();
    } else if (event == &m_startClose) {
        traceEvent("StartCloseEvent is set");
        state->close();
    }
}

void IEC1107_Thread::onTimeout()
{
    traceEvent("Thread timed out (hanlde timeout)");
    const std::lock_guard<std::recursive_mutex> step(m_stepLock);
    if (IEC1107_State* state = m_engine->getCurrentState())
        state->ev_timeout(0);
}

void IEC1107_Thread::resetEndEvents()
{
    m_openEnd.reset();
    m_sendEnd.reset();
    m_receiveEnd.reset();
    m_sendReceiveEnd.reset();
    m_closeEnd.reset();
}

void IEC1107_Thread::runOperation(platform::Event& start, platform::Event& end)
{
    {
        const std::lock_guard<std::recursive_mutex> step(m_stepLock);
        resetEndEvents();
        m_currentEnd.store(&end);
        start.set();
    }
    end.wait(m_waitTime);
}

void IEC1107_Thread::startOpen() { runOperation(m_startOpen, m_openEnd); }
void IEC1107_Thread::startClose() { runOperation(m_startClose, m_closeEnd); }
void IEC1107_Thread::startSend() { runOperation(m_startSend, m_sendEnd); }
void IEC1107_Thread::startReceive() { runOperation(m_startReceive, m_receiveEnd); }
void IEC1107_Thread::startSendReceive() { runOperation(m_startSendReceive, m_sendReceiveEnd); }

bool IEC1107_Thread::isOperationUnderWay() const
{
    platform::Event* end = m_currentEnd.load();
    return end != nullptr && end->wait(0) == WAIT_TIMEOUT;
}

void IEC1107_Thread::signalCurrentOperationDone()
{
    if (platform::Event* end = m_currentEnd.load())
        end->set();
}
