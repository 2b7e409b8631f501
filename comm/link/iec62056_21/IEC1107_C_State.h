#pragma once
// The client states: sign-on (request, identification, option select),
// password, programming mode (mode C), data readout and mode E (HDLC on the
// line). Whatever a state does not expect records an error and ends in
// Error, which releases the waiting caller.
#include "comm/link/iec62056_21/IEC1107_State.h"

class IEC1107_C_StateMachine;
class IEC1107Mgmt;

class IEC1107_C_State : public IEC1107_State {
public:
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_Break_received(IEC1107_Break& message) override;
    void ev_DataMessage_received(IEC1107_DataMessage& message) override;
    void ev_ID_Message_received(IEC1107_ID_Message& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_OpenRequest_received(IEC1107_OpenRequest& message) override;
    void ev_Password_received(IEC1107_Password& message) override;
    void ev_R1_received(IEC1107_R1_Command& message) override;
    void ev_R2_received(IEC1107_R2_Command& message) override;
    void ev_SelectionMessage_received(IEC1107_SelectionMessage& message) override;
    void ev_W1_received(IEC1107_W1_Command& message) override;
    void ev_W2_received(IEC1107_W2_Command& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void close() override;
    void onEnter() override;
    void open() override;
    void receive() override;
    void send() override;
    void sendReceive() override;
    void ev_timeout(BYTE errorCode) override;
    void ev_DataMessagePm_received(IEC1107_DataMessagePm& message) override;
    void ev_DataMessageProfile_received(IEC1107_DataMessageProfile& message) override;
    void ev_receiveError(BYTE errorCode) override;

    BYTE getRetries() const { return m_retries; }
    void countRetry() { ++m_retries; }
    void clearRetries() { m_retries = 0; }

    void setMachine(IEC1107_C_StateMachine* machine) { m_machine = machine; }

protected:
    // getRetries below "IEC1107_MaxRetrys".
    bool retriesLeft() const;
    // Records the code, then Error with break.
    void fail(BYTE code);
    void unexpectedMessage();

    IEC1107_C_StateMachine* m_machine = nullptr;
};

class IEC1107_C_State_Closed : public IEC1107_C_State {
public:
    const char* getName() const override { return "CLOSED"; }
    void onEnter() override;
    void open() override;
};

class IEC1107_C_State_Opening : public IEC1107_C_State {
public:
    const char* getName() const override { return "OPENING"; }
    void onEnter() override;
    void ev_ID_Message_received(IEC1107_ID_Message& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_OpenRequest_received(IEC1107_OpenRequest& message) override;
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_timeout(BYTE errorCode) override;
    void send() override;

private:
    void retryOrFail(BYTE code);
};

class IEC1107_C_State_Open : public IEC1107_C_State {
public:
    const char* getName() const override { return "OPEN"; }
    void onEnter() override;
    void ev_SelectionMessage_received(IEC1107_SelectionMessage& message) override;
    void ev_Password_received(IEC1107_Password& message) override;
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_ID_Message_received(IEC1107_ID_Message& message) override;
    void ev_OpenRequest_received(IEC1107_OpenRequest& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_timeout(BYTE errorCode) override;
    void ev_receiveError(BYTE errorCode) override;
    void close() override;

private:
    void repeatOptionSelect();
    bool shortReactionWithoutPassword() const;
};

class IEC1107_C_State_Password : public IEC1107_C_State {
public:
    const char* getName() const override { return "PASSWORD"; }
    void setSettings(IEC1107Mgmt* settings) { m_settings = settings; }
    void onEnter() override;
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_Break_received(IEC1107_Break& message) override;
    void ev_Password_received(IEC1107_Password& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_timeout(BYTE errorCode) override;
    void close() override;

private:
    IEC1107Mgmt* m_settings = nullptr;
};

class IEC1107_C_State_ModeC : public IEC1107_C_State {
public:
    enum Operation : BYTE { Entered = 1, Send = 2, Receive = 3, SendReceive = 4 };

    const char* getName() const override { return "MODEC"; }
    void onEnter() override;
    void send() override;
    void receive() override;
    void sendReceive() override;
    void close() override;
    void ev_DataMessagePm_received(IEC1107_DataMessagePm& message) override;
    void ev_DataMessageProfile_received(IEC1107_DataMessageProfile& message) override;
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_Break_received(IEC1107_Break& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_timeout(BYTE errorCode) override;
    void ev_receiveError(BYTE errorCode) override;
    void requestRepeat();

    BYTE getLastOperation() const { return m_lastOperation; }

private:
    BYTE m_lastOperation = Entered;
};

class IEC1107_C_State_DataReadout : public IEC1107_C_State {
public:
    const char* getName() const override { return "DATAREADOUT"; }
    void onEnter() override;
    void ev_DataMessage_received(IEC1107_DataMessage& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_timeout(BYTE errorCode) override;
};

class IEC1107_C_State_ModeE : public IEC1107_C_State {
public:
    const char* getName() const override { return "MODEE"; }
    void onEnter() override;
    void open() override;
    void close() override;
    void receive() override;
    void send() override;
    void sendReceive() override;
};

class IEC1107_C_State_Error : public IEC1107_C_State {
public:
    const char* getName() const override { return "ERROR"; }
    void setSendBreak(bool sendBreak) { m_sendBreak = sendBreak ? 1 : 0; }
    void onEnter() override;

private:
    BYTE m_sendBreak = 0;
};
