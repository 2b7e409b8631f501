/*
 * Gives the abstract state machine its out-of-line virtual destructor.
 */
#include "comm/link/hdlc/HDLC_StateMachine.h"

HDLC_StateMachine::~HDLC_StateMachine() = default;
