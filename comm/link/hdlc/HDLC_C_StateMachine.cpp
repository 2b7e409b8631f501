#include "comm/link/hdlc/HDLC_C_StateMachine.h"

#include <cstring>

#include "comm/link/hdlc/HDLC_C_Implementation.h"
#include "comm/link/hdlc/HDLC_PhysicalInterfaceHandler.h"


HDLC_C_StateMachine::HDLC_C_StateMachine(Tracer* newTracer, HDLC_C_Implementation* newImplementation)
    : tracer(newTracer), implementation(newImplementation)
{
    HDLC_Implementation* engine = implementation;
    closed.attach(engine, this, tracer);
    opening.attach(engine, this, tracer);
    openState.attach(engine, this, tracer);
    sending.attach(engine, this, tracer);
    receiving.attach(engine, this, tracer);
    disconnecting.attach(engine, this, tracer);
    error.attach(engine, this, tracer);
    toClosed();
}

HDLC_C_StateMachine::~HDLC_C_StateMachine() = default;

void HDLC_C_StateMachine::toError(DWORD code) { toError(code, CString()); }

void HDLC_C_StateMachine::toError(DWORD code, const CString& detail)
{
    const RealError* cause = nullptr;
    if (code == HDLC_Implementation::ERR_LOWER_LAYER && implementation->isLineGivenUp())
        code = HDLC_Implementation::ERR_CANCELLED;
    if (code == HDLC_Implementation::ERR_LOWER_LAYER) {
        if (HDLC_PhysicalInterfaceHandler* line = implementation->getLineHandler())
            cause = line->getError();
    }
    implementation->setError(code, SEVERITY_ERROR, detail, cause);
    implementation->noteLineCheckStep();
    changeState(&error, STATE_ERROR);
}

void HDLC_C_StateMachine::incrementRetryCount()
{
    ++retryCount;
}

void HDLC_C_StateMachine::resetRetryCount()
{
    retryCount = 0;
    busyCount = 0;
}

void HDLC_C_StateMachine::incrementBusyCount()
{
    ++busyCount;
}

void HDLC_C_StateMachine::toClosed()
{
    changeState(&closed, STATE_CLOSED);
}

void HDLC_C_StateMachine::toDisconnecting()
{
    changeState(&disconnecting, STATE_DISCONNECTING);
}

void HDLC_C_StateMachine::toOpen()
{
    changeState(&openState, STATE_OPEN);
}

void HDLC_C_StateMachine::toOpening()
{
    changeState(&opening, STATE_OPENING);
}

void HDLC_C_StateMachine::toReceive()
{
    changeState(&receiving, STATE_RECEIVE);
}

void HDLC_C_StateMachine::toSend()
{
    changeState(&sending, STATE_SEND);
}

void HDLC_C_StateMachine::changeState(HDLC_C_State* state, WORD id)
{
    currentState = state;
    implementation->getSettings().setState(id);
    if (tracer && tracer->isEnabled() && tracer->getLevel() == 0) {
        const char* name = state->getName();
        constexpr const char* kPrefix = "HDLC_State_";
        if (std::strncmp(name, kPrefix, std::strlen(kPrefix)) == 0)
            name += std::strlen(kPrefix);
        CString upper(name);
        upper.MakeUpper();
        tracer->trace(CString("set State: ") + upper);
    }
    state->onEnter();
}
