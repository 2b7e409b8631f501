#pragma once
// The release request (RLRQ, APDU tag 62) and response (RLRE, 63) that end
// an association, with their reasons. BER contents like the association
// PDUs; a new PDU has no element and encodes as one length octet 00.
#include "base/Conversion.h"
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"

// A reason is the one octet of its value; its element reads 80 01 and the
// value.
class ACSE_ReleaseReasonBase : public DLMS_Object {
public:
    // 0, 1 and 30: normal, urgent or not finished, user defined.
    static bool isValid(int value) { return value == 0 || value == 1 || value == 30; }

    // False, nothing changed, for any other value.
    bool setValue(int value);
    int getValue() const { return m_value.getValue(); }

    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_value.getSize(); }

protected:
    explicit ACSE_ReleaseReasonBase(int value);

private:
    DLMS_Integer8 m_value;
};

class ACSE_ReleaseRequestReason : public ACSE_ReleaseReasonBase {
public:
    explicit ACSE_ReleaseRequestReason(int value = 0) : ACSE_ReleaseReasonBase(value) {}
    DLMS_CLASS_NAME(ACSE_ReleaseRequestReason)
    static DLMS_Object* create() { return new ACSE_ReleaseRequestReason; }
};

class ACSE_ReleaseResponseReason : public ACSE_ReleaseReasonBase {
public:
    explicit ACSE_ReleaseResponseReason(int value = 0) : ACSE_ReleaseReasonBase(value) {}
    DLMS_CLASS_NAME(ACSE_ReleaseResponseReason)
    static DLMS_Object* create() { return new ACSE_ReleaseResponseReason; }
};

// What the request and the response share; Reason is their reason class.
template <class Base, class Reason>
class ACSE_ReleasePdu : public Base {
public:
    ACSE_ReleasePdu(const ACSE_ReleasePdu&) = delete;
    ACSE_ReleasePdu& operator=(const ACSE_ReleasePdu&) = delete;

    // 0, 1 or 30 marks the reason present; any other value leaves the
    // reason's value and marks it absent.
    void setReason(int value);
    // Present when there is at least one octet.
    void setUserInformation(const ByteArray& bytes);
    // Owned by the PDU; null while the element is absent.
    Reason* getReason() const;
    DLMS_OctetString* getUserInformation() const;

    // Reason 30 and the octets 01 to 06.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    int getSize() const override;

protected:
    explicit ACSE_ReleasePdu(const DLMS_SequenceDescription* description);

    TOptionalByValue<DLMS_Sequence> m_value;
};

class ACSE_ReleaseRequest : public ACSE_ReleasePdu<DLMS_Request, ACSE_ReleaseRequestReason> {
public:
    ACSE_ReleaseRequest();
    DLMS_CLASS_NAME(ACSE_ReleaseRequest)

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

class ACSE_ReleaseResponse : public ACSE_ReleasePdu<DLMS_Response, ACSE_ReleaseResponseReason> {
public:
    ACSE_ReleaseResponse();
    DLMS_CLASS_NAME(ACSE_ReleaseResponse)

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// Factories of the APDU choice (caller owns).
DLMS_Object* createReleaseRequest();
DLMS_Object* createReleaseResponse();

void releaseReleaseRequestDescription();
void releaseReleaseResponseDescription();
