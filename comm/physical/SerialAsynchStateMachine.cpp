#include "comm/physical/SerialAsynchStateMachine.h"

#include "base/Tracer.h"
#include "comm/physical/SerialCommErrors.h"
#include "comm/physical/SerialPortAsynch.h"

void SerialAsynch_State_Closed::onEnter() { m_port->setCurrentEndEvent(); }

void SerialAsynch_State_Closed::finishOperation() { m_port->raiseError(SerialCommError::NotOpened); }

void SerialAsynch_State_Open::cancel() { m_port->cancelIo(); }

void SerialAsynch_State_Open::send()
{
    // Nothing to write: stay open rather than wait in Send for a write
    // that never comes.
    if (!m_port->getCurrentSendRequest())
        return;
    m_port->getStateMachine().toSend();
    m_port->startSend();
}

void SerialAsynch_State_Open::receive()
{
    if (!m_port->getCurrentReceiveRequest())
        return;
    m_port->getStateMachine().toReceive();
    m_port->startReceive();
}

void SerialAsynch_State_Open::finishOperation() { m_port->setCurrentEndEvent(); }

void SerialAsynch_State_Send::cancel() { m_port->cancelIo(); }

void SerialAsynch_State_Send::writeCompleted() { m_port->endSend(); }

void SerialAsynch_State_Send::finishOperation()
{
    m_port->getStateMachine().toOpen();
    m_port->setCurrentEndEvent();
}

void SerialAsynch_State_Receive::cancel() { m_port->cancelIo(); }

void SerialAsynch_State_Receive::readCompleted() { m_port->endReceive(); }

void SerialAsynch_State_Receive::receive() { m_port->startReceive(); }

void SerialAsynch_State_Receive::finishOperation() { m_port->setCurrentEndEvent(); }

void SerialAsynch_State_Error::onEnter()
{
    m_port->abortRunningIo();
    m_port->setCurrentEndEvent();
}

SerialAsynchStateMachine::SerialAsynchStateMachine(Tracer* tracer) : m_tracer(tracer) {}

void SerialAsynchStateMachine::attachPort(SerialPortAsynch* port)
{
    for (Kind kind : {Kind::Closed, Kind::Open, Kind::Send, Kind::Receive, Kind::Error})
        stateFor(kind)->attachPort(port);
}

void SerialAsynchStateMachine::reinitialise(SerialPortAsynch* port)
{
    attachPort(port);
    toClosed();
}

SerialAsynchState* SerialAsynchStateMachine::stateFor(Kind kind)
{
    switch (kind) {
    case Kind::Open: return &m_open;
    case Kind::Send: return &m_send;
    case Kind::Receive: return &m_receive;
    case Kind::Error: return &m_error;
    case Kind::Closed: break;
    }
    return &m_closed;
}

void SerialAsynchStateMachine::change(Kind kind)
{
    SerialAsynchState* state = stateFor(kind);
    if (m_tracer)
        m_tracer->traceUpToLevel(state->getName(), 1);
    m_kind.store(kind);
    state->onEnter();
}
