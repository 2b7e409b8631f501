#pragma once
// The invoke-id-and-priority octet of the xDLMS services: bits 0 to 3 (the
// least significant) the invoke id, bit 6 the service class (1 confirmed),
// bit 7 the priority (1 high). A new one is 0: id 0, unconfirmed, normal.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_BitString.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_InvokeIdPriority : public DLMS_Object {
public:
    DLMS_InvokeIdPriority();
    DLMS_InvokeIdPriority(const DLMS_InvokeIdPriority& other);
    DLMS_InvokeIdPriority& operator=(const DLMS_InvokeIdPriority& other);
    DLMS_CLASS_NAME(DLMS_InvokeIdPriority)

    static DLMS_Object* create();

    // Keeps the low four bits of the value.
    void setInvokeId(BYTE value);
    BYTE getInvokeId() const { return getOctet() & 0x0F; }
    // High when the argument is 1.
    void setPriority(BYTE high);
    bool isHighPriority() const { return (getOctet() & 0x80) != 0; }
    void setConfirmed(bool confirmed);
    bool isConfirmed() const { return (getOctet() & 0x40) != 0; }
    BYTE getOctet() const;

    void appendAXDRMessage(AXDR_Message& message) const override { message.appendByte(getOctet()); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return 1; }

private:
    void setOctet(BYTE octet);

    TOptionalByValue<DLMS_BitString_Fixed> m_bits;
};
