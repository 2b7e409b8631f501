#pragma once
// The client engine: signs on to a meter and runs mode C, mode E or a data
// readout, and the queue of programming-mode commands.
#include <memory>

#include "comm/link/iec62056_21/IEC1107_Implementation.h"

class IEC1107_C_StateMachine;

class IEC1107_C_Implementation : public IEC1107_Implementation {
public:
    IEC1107_C_Implementation(const CString& portName, bool useRegistry, BaseManagement* settingsChain);
    ~IEC1107_C_Implementation() override;

    IEC1107_State* getCurrentState() override;
    void openDataReadout(ByteArray* buffer) override;
    void openModeC() override;
    void openModeE() override;
    void executeCommands(bool closeAtEnd) override;
    void enterClosed() override;
    void enterError(bool sendBreak) override;
    CString getIdentificationLine() const override { return m_identificationLine; }
    CString getIdentificationSuffix() const override { return m_identificationSuffix; }
    void startOpening() override;
    int getRequestedMode() const override { return m_requestedMode; }

    // Keeps the line and the part after its first "."; sets the R1 length
    // flag from that part.
    void setIdentificationLine(const CString& line);
    bool isModeC() const override;
    IEC1107_C_StateMachine& getStateMachine() { return *m_machine; }

private:
    void open(int requestedMode, const char* traceText);

    std::unique_ptr<IEC1107_C_StateMachine> m_machine;
    int m_requestedMode = 3;
    CString m_identificationLine;
    CString m_identificationSuffix;
};
