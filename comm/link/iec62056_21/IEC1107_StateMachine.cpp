#include "comm/link/iec62056_21/IEC1107_StateMachine.h"

#include "base/Tracer.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "platform/CString.h"

// Client

IEC1107_C_StateMachine::IEC1107_C_StateMachine(Tracer* tracer, IEC1107_Implementation* engine, IEC1107Mgmt* settings)
    : m_engine(engine), m_tracer(tracer), m_settings(settings)
{
    for (IEC1107_C_State* state : {static_cast<IEC1107_C_State*>(&m_password),
                                   static_cast<IEC1107_C_State*>(&m_dataReadout), static_cast<IEC1107_C_State*>(&m_error),
                                   static_cast<IEC1107_C_State*>(&m_modeE), static_cast<IEC1107_C_State*>(&m_open),
                                   static_cast<IEC1107_C_State*>(&m_opening), static_cast<IEC1107_C_State*>(&m_closed),
                                   static_cast<IEC1107_C_State*>(&m_modeC)}) {
        state->initialise(engine, tracer);
        state->setMachine(this);
    }
    m_password.setSettings(settings);
    setClosed();
}

void IEC1107_C_StateMachine::transition(IEC1107_C_State& target)
{
    m_current.store(&target);
    if (m_tracer && m_tracer->isEnabled()) {
        CString line("set State: ");
        line += target.getName();
        m_tracer->trace(line);
    }
    target.onEnter();
}

void IEC1107_C_StateMachine::setClosed() { transition(m_closed); }
void IEC1107_C_StateMachine::setOpening() { transition(m_opening); }
void IEC1107_C_StateMachine::setOpen() { transition(m_open); }
void IEC1107_C_StateMachine::setModeE() { transition(m_modeE); }
void IEC1107_C_StateMachine::setDataReadout() { transition(m_dataReadout); }
void IEC1107_C_StateMachine::setPassword() { transition(m_password); }
void IEC1107_C_StateMachine::setModeC() { transition(m_modeC); }

void IEC1107_C_StateMachine::setError(bool sendBreak)
{
    m_error.setSendBreak(sendBreak);
    transition(m_error);
}

int IEC1107_C_StateMachine::getCurrentStateId() const
{
    const IEC1107_C_State* current = getCurrentState();
    if (current == &m_closed)
        return Closed;
    if (current == &m_opening)
        return Opening;
    if (current == &m_open)
        return Open;
    if (current == &m_modeE)
        return ModeE;
    if (current == &m_dataReadout)
        return DataReadout;
    if (current == &m_password)
        return Password;
    if (current == &m_error)
        return Error;
    if (current == &m_modeC)
        return ModeC;
    return 0;
}

// Server

IEC1107_S_StateMachine::IEC1107_S_StateMachine(Tracer* tracer, IEC1107_Implementation* engine, IEC1107Mgmt* settings)
    : m_settings(settings), m_engine(engine), m_tracer(tracer)
{
    initialiseStates();
    setClosed();
}

void IEC1107_S_StateMachine::initialiseStates()
{
    for (IEC1107_S_State* state :
         {static_cast<IEC1107_S_State*>(&m_dataReadout), static_cast<IEC1107_S_State*>(&m_modeE),
          static_cast<IEC1107_S_State*>(&m_error), static_cast<IEC1107_S_State*>(&m_open),
          static_cast<IEC1107_S_State*>(&m_opening), static_cast<IEC1107_S_State*>(&m_closed)}) {
        state->initialise(m_engine, m_tracer);
        state->setMachine(this);
    }
    if (m_settings) {
        m_open.setSupportModeE(m_settings->isServerSupportModeE());
        m_opening.setOpeningTimeout(m_settings->getServerOpeningTimeout());
        m_opening.setSettings(m_settings);
        m_dataReadout.setReadoutFile(m_settings->getReadoutFile());
    }
}

void IEC1107_S_StateMachine::reinitialise()
{
    initialiseStates();
    setClosed();
}

void IEC1107_S_StateMachine::setCurrentState(IEC1107_S_State* state)
{
    if (!state)
        return;
    m_current.store(state);
    if (m_tracer && m_tracer->isEnabled())
        m_tracer->trace(state->getName());
    state->onEnter();
}

void IEC1107_S_StateMachine::setClosed() { setCurrentState(&m_closed); }
void IEC1107_S_StateMachine::setError() { setCurrentState(&m_error); }
void IEC1107_S_StateMachine::setModeE() { setCurrentState(&m_modeE); }
void IEC1107_S_StateMachine::setOpen() { setCurrentState(&m_open); }
void IEC1107_S_StateMachine::setOpening() { setCurrentState(&m_opening); }
void IEC1107_S_StateMachine::setDataReadout() { setCurrentState(&m_dataReadout); }
