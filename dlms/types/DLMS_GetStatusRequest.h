#pragma once
// The short-name GET-STATUS service: the request is one identify flag; the
// response tells the VDE type, serial number, status, the virtual
// application associations and, when asked for, an identification block.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_EnumeratedDefault.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS_GetStatusRequest : public DLMS_Request {
public:
    DLMS_GetStatusRequest();
    DLMS_GetStatusRequest(const DLMS_GetStatusRequest&) = delete;
    DLMS_GetStatusRequest& operator=(const DLMS_GetStatusRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_GetStatusRequest)

    // Owned by the request.
    DLMS_Identify* getIdentify() const { return m_identify.get(); }

    // Identify true.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override;
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_identify ? m_identify->getSize() : 0; }

private:
    TOptionalByValue<DLMS_Identify> m_identify;
};

class DLMS_GetStatusResponse_Identify : public DLMS_SequenceWrapper {
public:
    DLMS_GetStatusResponse_Identify();
    DLMS_CLASS_NAME(DLMS_GetStatusResponse_Identify)

    // Owned by the block; null when missing.
    DLMS_VisibleString* getString1() const;
    DLMS_VisibleString* getString2() const;
    DLMS_VisibleString* getString3() const;
    DLMS_Unsigned8* getNumber() const;
};

class DLMS_GetStatusResponse : public DLMS_Response {
public:
    // No names are defined for the status values.
    enum Status : BYTE {};

    DLMS_GetStatusResponse();
    DLMS_GetStatusResponse(const DLMS_GetStatusResponse&) = delete;
    DLMS_GetStatusResponse& operator=(const DLMS_GetStatusResponse&) = delete;
    DLMS_CLASS_NAME(DLMS_GetStatusResponse)

    // Owned by the response; null when missing.
    DLMS_Integer16* getVdeType() const;
    DLMS_OctetString* getSerialNumber() const;
    DLMS_Enumerated_Default_T<Status>* getStatus() const;
    // Names are appended with DLMS_SequenceOf::addElement.
    DLMS_SequenceOf* getListOfVaa() const;
    DLMS_OptionalRef<DLMS_GetStatusResponse_Identify> getIdentify() const;
    DLMS_Sequence* getSequence() const { return m_sequence.get(); }

    // vde-type 13, serial number 40 41, status 2, names 13, 113, 213 and an
    // identify block.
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
DLMS_Object* createGetStatusRequest();
DLMS_Object* createGetStatusResponse();
DLMS_Object* createGetStatusIdentify();
DLMS_Object* createStatusEnumeration();

void releaseGetStatusIdentifyDescription();
// The identify block's description first, then the response's.
void releaseGetStatusResponseDescriptions();
