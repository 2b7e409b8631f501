#pragma once
// Base of the states of the IEC 62056-21 client and server state machines.
// Every event arrives on the layer's worker thread; a message event carries
// the valid message the engine's dispatcher built (and deletes afterwards).
#include "base/Conversion.h"
#include "platform/Types.h"

class IEC1107_Implementation;
class Tracer;
class IEC1107_ACK;
class IEC1107_Break;
class IEC1107_DataMessage;
class IEC1107_DataMessagePm;
class IEC1107_DataMessageProfile;
class IEC1107_ID_Message;
class IEC1107_NAK;
class IEC1107_OpenRequest;
class IEC1107_Password;
class IEC1107_R1_Command;
class IEC1107_R2_Command;
class IEC1107_SelectionMessage;
class IEC1107_W1_Command;
class IEC1107_W2_Command;

class IEC1107_State {
public:
    IEC1107_State() = default;
    IEC1107_State(const IEC1107_State&) = delete;
    IEC1107_State& operator=(const IEC1107_State&) = delete;
    virtual ~IEC1107_State() = default;

    virtual void ev_ACK_received(IEC1107_ACK& message);
    virtual void ev_Break_received(IEC1107_Break& message);
    virtual void ev_DataMessage_received(IEC1107_DataMessage& message);
    virtual void ev_ID_Message_received(IEC1107_ID_Message& message);
    virtual void ev_NAK_received(IEC1107_NAK& message);
    virtual void ev_OpenRequest_received(IEC1107_OpenRequest& message);
    virtual void ev_Password_received(IEC1107_Password& message);
    virtual void ev_R1_received(IEC1107_R1_Command& message);
    virtual void ev_R2_received(IEC1107_R2_Command& message);
    virtual void ev_SelectionMessage_received(IEC1107_SelectionMessage& message);
    virtual void ev_W1_received(IEC1107_W1_Command& message);
    virtual void ev_W2_received(IEC1107_W2_Command& message);
    virtual void ev_noIECMessage(const ByteArray& octets);
    virtual void close();
    virtual void onEnter();
    virtual void open();
    virtual void receive();
    virtual void send();
    virtual void sendReceive();
    virtual void ev_timeout(BYTE errorCode);
    virtual void ev_DataMessagePm_received(IEC1107_DataMessagePm& message);
    virtual void ev_DataMessageProfile_received(IEC1107_DataMessageProfile& message);
    virtual void ev_receiveError(BYTE errorCode);

    // The name in the machine's "set State: " trace line.
    virtual const char* getName() const = 0;

    void initialise(IEC1107_Implementation* engine, Tracer* tracer)
    {
        m_engine = engine;
        m_tracer = tracer;
    }

protected:
    // Traces when tracing is on and the tracer's level is at most level.
    void trace(const char* text, DWORD level = 0) const;

    Tracer* m_tracer = nullptr;
    BYTE m_retries = 0;
    IEC1107_Implementation* m_engine = nullptr;
};
