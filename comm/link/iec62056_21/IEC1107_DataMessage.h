#pragma once
// The three data messages: the data readout (STX data "!" CR LF ETX BCC), the
// programming-mode answer (STX "(" data ")" ETX BCC) and a profile block
// (STX data ETX-or-EOT BCC; EOT: more blocks follow).
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_DataMessage : public IEC1107_Message {
public:
    explicit IEC1107_DataMessage(const ByteArray& data);
    explicit IEC1107_DataMessage(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_DataMessage() override;
    ByteArray& encode() override;
    const ByteArray& getData() const { return m_data; }

private:
    ByteArray m_data;
};

class IEC1107_DataMessagePm : public IEC1107_Message {
public:
    explicit IEC1107_DataMessagePm(const ByteArray& data);
    explicit IEC1107_DataMessagePm(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_DataMessagePm() override;
    ByteArray& encode() override;
    const ByteArray& getData() const { return m_data; }

private:
    ByteArray m_data;
};

class IEC1107_DataMessageProfile : public IEC1107_Message {
public:
    explicit IEC1107_DataMessageProfile(const ByteArray& data);
    explicit IEC1107_DataMessageProfile(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_DataMessageProfile() override;
    // Built for sending: STX "(" data ")" ETX BCC.
    ByteArray& encode() override;
    const ByteArray& getData() const { return m_data; }
    // A received block that ended with EOT is not the last; its data ends
    // with CR LF.
    bool isLastBlock() const { return m_lastBlock; }

private:
    ByteArray m_data;
    bool m_lastBlock = true;
};
