#pragma once
// The acknowledgement/option select: ACK V Z Y CR LF.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_SelectionMessage : public IEC1107_Message {
public:
    // Only Mode_C, Mode_E and DataReadout encode to octets.
    IEC1107_SelectionMessage(int mode, char baudChar, Tracer* tracer = nullptr);
    explicit IEC1107_SelectionMessage(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_SelectionMessage() override;

    BYTE getErrorCode() const override;
    ByteArray& encode() override;

    int getMode() const { return m_mode; }
    char getBaudChar() const { return m_baudChar; }
    int getBaudRate() const { return baudRateFromChar(m_baudChar); }

private:
    int m_mode = IEC1107_ProtocolMode::Closed;
    char m_baudChar = '0';
};
