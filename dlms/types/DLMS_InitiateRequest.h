#pragma once
// The xDLMS initiate exchange that opens an association: the client proposes
// a conformance block, a DLMS version and a maximum PDU size, the meter
// answers with what it accepts and the short-name base of its association
// object. Carried as user information of the ACSE association PDUs; the APDU
// tag in front is written by DLMS_PDU, not here.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Conformance.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"

class DLMS_InitiateRequest : public DLMS_Request {
public:
    // Version 6 proposed, response allowed, no key, no quality of service.
    DLMS_InitiateRequest();
    DLMS_InitiateRequest(const DLMS_InitiateRequest&) = delete;
    DLMS_InitiateRequest& operator=(const DLMS_InitiateRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_InitiateRequest)

    // Owned by the request; null (or an empty reference) when missing.
    DLMS_OptionalRef<DLMS_OctetString> getDedicatedKey() const;
    DLMS_BooleanDefault* getResponseAllowed() const;
    DLMS_OptionalRef<DLMS_Integer8> getProposedQualityOfService() const;
    DLMS_Unsigned8* getProposedDlmsVersionNumber() const;
    DLMS_Conformance* getProposedConformance() const;
    DLMS_Unsigned16* getProposedMaxPduSize() const;
    DLMS_Sequence* getSequence() const { return m_sequence.get(); }

    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_sequence->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence->getSize(); }

private:
    TOptionalByValue<DLMS_Sequence> m_sequence;
};

class DLMS_InitiateResponse : public DLMS_Response {
public:
    // Version 5 stated; the meter's own answer says what it really speaks.
    DLMS_InitiateResponse();
    DLMS_InitiateResponse(const DLMS_InitiateResponse&) = delete;
    DLMS_InitiateResponse& operator=(const DLMS_InitiateResponse&) = delete;
    DLMS_CLASS_NAME(DLMS_InitiateResponse)

    // Owned by the response; null (or an empty reference) when missing.
    DLMS_OptionalRef<DLMS_Integer8> getNegotiatedQualityOfService() const;
    DLMS_Unsigned8* getNegotiatedDlmsVersionNumber() const;
    DLMS_Conformance* getNegotiatedConformance() const;
    DLMS_Unsigned16* getNegotiatedMaxPduSize() const;
    DLMS_ObjectName* getVaaName() const;
    DLMS_Sequence* getSequence() const { return m_sequence.get(); }

    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_sequence->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence->getSize(); }

private:
    TOptionalByValue<DLMS_Sequence> m_sequence;
};

// Factories (caller owns).
DLMS_Object* createInitiateRequest();
DLMS_Object* createInitiateResponse();

// A second call does nothing.
void releaseInitiateRequestDescription();
void releaseInitiateResponseDescription();
