#pragma once
// The one-octet negative acknowledgement NAK.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_NAK : public IEC1107_Message {
public:
    IEC1107_NAK();
    explicit IEC1107_NAK(const ByteArray* received, Tracer* tracer = nullptr);
    ~IEC1107_NAK() override;
    ByteArray& encode() override;
};
