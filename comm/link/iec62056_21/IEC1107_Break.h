/*
 * Parsing and encoding use the same command text, so a received break is compared with what
 * encode() sends.
 */
#pragma once
// The break: SOH "B0" ETX BCC (01 42 30 03 71).
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_Break : public IEC1107_Message {
public:
    IEC1107_Break();
    explicit IEC1107_Break(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_Break() override;
    ByteArray& encode() override;
    CString getCommand() const { return m_command; }

private:
    CString m_command = "B0";
};
