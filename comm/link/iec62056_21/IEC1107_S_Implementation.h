#pragma once
// The server engine: plays the meter for tests of the client and of the DLMS
// stack. It answers a sign-on, accepts mode E or a data readout and then
// hands the line to HDLC or sends the readout file.
#include <memory>

#include "comm/link/iec62056_21/IEC1107_Implementation.h"

class IEC1107_S_StateMachine;

class IEC1107_S_Implementation : public IEC1107_Implementation {
public:
    IEC1107_S_Implementation(const CString& portName, bool useRegistry, BaseManagement* settingsChain);
    ~IEC1107_S_Implementation() override;

    IEC1107_State* getCurrentState() override;
    // Both refused with error 8: the server serves mode E and readouts only.
    void openDataReadout(ByteArray* buffer) override;
    void openModeC() override;
    void openModeE() override;
    // Refused with error 11: the server only receives and sends.
    void sendReceive(const ByteArray* octets, ByteArray* buffer) override;
    void enterClosed() override;
    void enterError(bool sendBreak) override;
    void startOpening() override;

    IEC1107_S_StateMachine& getStateMachine() { return *m_machine; }

private:
    std::unique_ptr<IEC1107_S_StateMachine> m_machine;
};
