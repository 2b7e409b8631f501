#include "comm/link/iec62056_21/IEC1107_State.h"

#include "base/Tracer.h"

void IEC1107_State::ev_ACK_received(IEC1107_ACK&) {}
void IEC1107_State::ev_Break_received(IEC1107_Break&) {}
void IEC1107_State::ev_DataMessage_received(IEC1107_DataMessage&) {}
void IEC1107_State::ev_ID_Message_received(IEC1107_ID_Message&) {}
void IEC1107_State::ev_NAK_received(IEC1107_NAK&) {}
void IEC1107_State::ev_OpenRequest_received(IEC1107_OpenRequest&) {}
void IEC1107_State::ev_Password_received(IEC1107_Password&) {}
void IEC1107_State::ev_R1_received(IEC1107_R1_Command&) {}
void IEC1107_State::ev_R2_received(IEC1107_R2_Command&) {}
void IEC1107_State::ev_SelectionMessage_received(IEC1107_SelectionMessage&) {}
void IEC1107_State::ev_W1_received(IEC1107_W1_Command&) {}
void IEC1107_State::ev_W2_received(IEC1107_W2_Command&) {}
void IEC1107_State::ev_noIECMessage(const ByteArray&) {}
void IEC1107_State::close() {}
void IEC1107_State::onEnter() {}
void IEC1107_State::open() {}
void IEC1107_State::receive() {}
void IEC1107_State::send() {}
void IEC1107_State::sendReceive() {}
void IEC1107_State::ev_timeout(BYTE) {}
void IEC1107_State::ev_DataMessagePm_received(IEC1107_DataMessagePm&) {}
void IEC1107_State::ev_DataMessageProfile_received(IEC1107_DataMessageProfile&) {}
void IEC1107_State::ev_receiveError(BYTE) {}

void IEC1107_State::trace(const char* text, DWORD level) const
{
    if (m_tracer && m_tracer->isEnabled())
        m_tracer->traceUpToLevel(text, level);
}
