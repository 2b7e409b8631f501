#pragma once
// The state machines of the IEC 62056-21 client and server. Each owns its
// states, keeps the current one and performs the transitions: make the
// target current, trace it, call its onEnter.
#include <atomic>

#include "comm/link/iec62056_21/IEC1107_C_State.h"
#include "comm/link/iec62056_21/IEC1107_S_State.h"

class IEC1107_Implementation;
class IEC1107Mgmt;
class Tracer;

class IEC1107_C_StateMachine {
public:
    // Ids passed with the transitions.
    enum StateId : int { Closed = 1, Opening = 2, Open = 3, ModeE = 4, DataReadout = 5, Password = 6, Error = 8, ModeC = 9 };

    IEC1107_C_StateMachine(Tracer* tracer, IEC1107_Implementation* engine, IEC1107Mgmt* settings);
    IEC1107_C_StateMachine(const IEC1107_C_StateMachine&) = delete;
    IEC1107_C_StateMachine& operator=(const IEC1107_C_StateMachine&) = delete;
    virtual ~IEC1107_C_StateMachine() = default;

    virtual void setClosed();
    virtual void setError(bool sendBreak);
    void setOpening();
    void setOpen();
    void setModeE();
    void setDataReadout();
    void setPassword();
    void setModeC();
    bool isModeC() const { return getCurrentState() == &m_modeC; }
    IEC1107_C_State* getCurrentState() const { return m_current.load(); }
    int getCurrentStateId() const;

private:
    void transition(IEC1107_C_State& target);

    IEC1107_C_State_Password m_password;
    IEC1107_C_State_DataReadout m_dataReadout;
    IEC1107_C_State_Error m_error;
    IEC1107_C_State_ModeE m_modeE;
    IEC1107_C_State_Open m_open;
    IEC1107_C_State_Opening m_opening;
    IEC1107_C_State_Closed m_closed;
    IEC1107_C_State_ModeC m_modeC;
    IEC1107_Implementation* m_engine;
    Tracer* m_tracer;
    std::atomic<IEC1107_C_State*> m_current{nullptr};
    IEC1107Mgmt* m_settings;
};

class IEC1107_S_StateMachine {
public:
    IEC1107_S_StateMachine(Tracer* tracer, IEC1107_Implementation* engine, IEC1107Mgmt* settings);
    IEC1107_S_StateMachine(const IEC1107_S_StateMachine&) = delete;
    IEC1107_S_StateMachine& operator=(const IEC1107_S_StateMachine&) = delete;
    virtual ~IEC1107_S_StateMachine() = default;

    // Takes the settings into the states again, then Closed.
    void reinitialise();

    virtual void setClosed();
    virtual void setError();
    void setModeE();
    void setOpen();
    void setOpening();
    void setDataReadout();
    void setCurrentState(IEC1107_S_State* state);
    IEC1107_S_State* getCurrentState() const { return m_current.load(); }
    bool isClosed() const { return getCurrentState() == &m_closed; }
    bool isError() const { return getCurrentState() == &m_error; }

private:
    void initialiseStates();

    std::atomic<IEC1107_S_State*> m_current{nullptr};
    IEC1107_S_State_DataReadout m_dataReadout;
    IEC1107_S_State_Mode_E m_modeE;
    IEC1107_S_State_Error m_error;
    IEC1107_S_State_Open m_open;
    IEC1107_S_State_Opening m_opening;
    IEC1107_S_State_Closed m_closed;
    IEC1107Mgmt* m_settings;
    IEC1107_Implementation* m_engine;
    Tracer* m_tracer;
};
