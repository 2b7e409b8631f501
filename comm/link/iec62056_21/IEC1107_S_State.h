#pragma once
// The server states: the layer plays the meter. It waits for a request,
// answers with its identification, accepts the option select for mode E or
// for a data readout, then hands the line to HDLC or sends the readout file.
#include "comm/link/iec62056_21/IEC1107_State.h"
#include "platform/CString.h"

class IEC1107_S_StateMachine;
class IEC1107Mgmt;

class IEC1107_S_State : public IEC1107_State {
public:
    // An operation a state does not serve ends at once with error 11, so
    // that its caller is released and sees the failure.
    void close() override;
    void open() override;
    void receive() override;
    void send() override;
    void sendReceive() override;

    void setMachine(IEC1107_S_StateMachine* machine) { m_machine = machine; }

protected:
    void refuseOperation();

    IEC1107_S_StateMachine* m_machine = nullptr;
};

class IEC1107_S_State_Closed : public IEC1107_S_State {
public:
    const char* getName() const override { return "class IEC1107_S_State_Closed"; }
    void onEnter() override;
    void open() override;
};

class IEC1107_S_State_Opening : public IEC1107_S_State {
public:
    const char* getName() const override { return "class IEC1107_S_State_Opening"; }
    void setOpeningTimeout(int ms) { m_openingTimeout = ms; }
    int getOpeningTimeout() const { return m_openingTimeout; }
    void setSettings(IEC1107Mgmt* settings) { m_settings = settings; }
    void onEnter() override;
    void ev_OpenRequest_received(IEC1107_OpenRequest& message) override;
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_ID_Message_received(IEC1107_ID_Message& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_SelectionMessage_received(IEC1107_SelectionMessage& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_Break_received(IEC1107_Break& message) override;
    void ev_Password_received(IEC1107_Password& message) override;
    void ev_DataMessage_received(IEC1107_DataMessage& message) override;
    void ev_DataMessagePm_received(IEC1107_DataMessagePm& message) override;
    void ev_DataMessageProfile_received(IEC1107_DataMessageProfile& message) override;
    void ev_R1_received(IEC1107_R1_Command& message) override;
    void ev_R2_received(IEC1107_R2_Command& message) override;
    void ev_W1_received(IEC1107_W1_Command& message) override;
    void ev_W2_received(IEC1107_W2_Command& message) override;
    void ev_timeout(BYTE errorCode) override;
    void ev_receiveError(BYTE errorCode) override;

private:
    void listenOn();

    int m_openingTimeout = 2000;
    IEC1107Mgmt* m_settings = nullptr;
};

class IEC1107_S_State_Open : public IEC1107_S_State {
public:
    const char* getName() const override { return "class IEC1107_S_State_Open"; }
    void setSupportModeE(bool support) { m_supportModeE = support ? 1 : 0; }
    void onEnter() override;
    void ev_SelectionMessage_received(IEC1107_SelectionMessage& message) override;
    void ev_ACK_received(IEC1107_ACK& message) override;
    void ev_ID_Message_received(IEC1107_ID_Message& message) override;
    void ev_NAK_received(IEC1107_NAK& message) override;
    void ev_OpenRequest_received(IEC1107_OpenRequest& message) override;
    void ev_noIECMessage(const ByteArray& octets) override;
    void ev_Break_received(IEC1107_Break& message) override;
    void ev_Password_received(IEC1107_Password& message) override;
    void ev_DataMessage_received(IEC1107_DataMessage& message) override;
    void ev_DataMessagePm_received(IEC1107_DataMessagePm& message) override;
    void ev_DataMessageProfile_received(IEC1107_DataMessageProfile& message) override;
    void ev_R1_received(IEC1107_R1_Command& message) override;
    void ev_R2_received(IEC1107_R2_Command& message) override;
    void ev_W1_received(IEC1107_W1_Command& message) override;
    void ev_W2_received(IEC1107_W2_Command& message) override;
    void ev_timeout(BYTE errorCode) override;
    void ev_receiveError(BYTE errorCode) override;

private:
    void unexpected();

    BYTE m_supportModeE = 1;
};

class IEC1107_S_State_Mode_E : public IEC1107_S_State {
public:
    const char* getName() const override { return "class IEC1107_S_State_Mode_E"; }
    void onEnter() override;
    void receive() override;
    void send() override;
    void close() override;
};

class IEC1107_S_State_DataReadout : public IEC1107_S_State {
public:
    const char* getName() const override { return "class IEC1107_S_State_DataReadout"; }
    // The name of a file in the readout folder.
    void setReadoutFile(const CString& path) { m_readoutFile = path; }
    const CString& getReadoutFile() const { return m_readoutFile; }
    void onEnter() override;

private:
    CString m_readoutFile;
};

class IEC1107_S_State_Error : public IEC1107_S_State {
public:
    const char* getName() const override { return "class IEC1107_S_State_Error"; }
    void onEnter() override;
};
