/*
 * Received octets are judged in the constructor; encode() fills the inherited buffer for sending.
 */
#pragma once
// The one-octet acknowledgement ACK.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_ACK : public IEC1107_Message {
public:
    IEC1107_ACK();
    explicit IEC1107_ACK(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_ACK() override;
    ByteArray& encode() override;
};
