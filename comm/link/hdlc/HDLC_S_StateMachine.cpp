#include "comm/link/hdlc/HDLC_S_StateMachine.h"

#include "comm/link/hdlc/HDLC_PhysicalInterfaceHandler.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"

HDLC_S_StateMachine::HDLC_S_StateMachine(Tracer* newTracer, HDLC_S_Implementation* newImplementation)
    : implementation(newImplementation), tracer(newTracer)
{
    HDLC_Implementation* engine = implementation;
    closed.attach(engine, this, tracer);
    openState.attach(engine, this, tracer);
    opening.attach(engine, this, tracer);
    receiving.attach(engine, this, tracer);
    sending.attach(engine, this, tracer);
    implementation->setPollTimeout(HDLC_Implementation::kInfinite, false);
    implementation->clearReceiveBuffer();
    changeState(&closed, STATE_CLOSED);
}

HDLC_S_StateMachine::~HDLC_S_StateMachine() = default;

void HDLC_S_StateMachine::traceState() const
{
    if (tracer && tracer->isEnabled() && currentState)
        tracer->trace(CString("class ") + currentState.load()->getName());
}

void HDLC_S_StateMachine::changeState(HDLC_S_State* state, WORD id)
{
    currentState = state;
    implementation->getSettings().setState(id);
    traceState();
    state->onEnter();
}

void HDLC_S_StateMachine::toOpen()
{
    implementation->setPollTimeout(implementation->getSettings().getKeepAlive(), true);
    changeState(&openState, STATE_OPEN);
}

void HDLC_S_StateMachine::toOpening()
{
    implementation->setPollTimeout(HDLC_Implementation::kInfinite, false);
    changeState(&opening, STATE_OPENING);
}

void HDLC_S_StateMachine::toReceive()
{
    changeState(&receiving, STATE_RECEIVE);
}

void HDLC_S_StateMachine::toSend()
{
    changeState(&sending, STATE_SEND);
}

void HDLC_S_StateMachine::reinit()
{
    implementation->setPollTimeout(HDLC_Implementation::kInfinite, false);
    implementation->clearReceiveBuffer();
    changeState(&closed, STATE_CLOSED);
}

void HDLC_S_StateMachine::toError(DWORD code)
{
    const RealError* cause = nullptr;
    if (code == HDLC_Implementation::ERR_LOWER_LAYER && implementation->isLineGivenUp())
        code = HDLC_Implementation::ERR_CANCELLED;
    if (code == HDLC_Implementation::ERR_LOWER_LAYER) {
        if (HDLC_PhysicalInterfaceHandler* line = implementation->getLineHandler())
            cause = line->getError();
    }
    implementation->addError(code, SEVERITY_ERROR, cause);
    implementation->getSettings().setState(STATE_ERROR);
    traceState();
    implementation->finishCurrentOperation();
}

void HDLC_S_StateMachine::incrementRetryCount()
{
    ++retryCount;
}

void HDLC_S_StateMachine::resetRetryCount()
{
    retryCount = 0;
}
