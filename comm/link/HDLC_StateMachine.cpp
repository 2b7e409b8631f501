#include "comm/link/HDLC_StateMachine.h"

HDLC_StateMachine::~HDLC_StateMachine() = default;
