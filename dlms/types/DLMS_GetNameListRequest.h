#pragma once
// The short-name GET-NAME-LIST service: a request of five optional
// selections and a response with a more-follows flag and the names.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS_SequenceOf.h"

class DLMS_GetNameListRequest_LifetimeSelection;
class DLMS_GetNameListRequest_ObjectClassSelection;

class DLMS_GetNameListRequest : public DLMS_Request {
public:
    // No names are defined for the selection values.
    enum LifetimeSelection : BYTE {};
    enum ObjectClassSelection : BYTE {};

    // Every selection absent.
    DLMS_GetNameListRequest();
    DLMS_GetNameListRequest(const DLMS_GetNameListRequest&) = delete;
    DLMS_GetNameListRequest& operator=(const DLMS_GetNameListRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_GetNameListRequest)

    DLMS_OptionalRef<DLMS_GetNameListRequest_LifetimeSelection> getLifetimeSelection() const;
    DLMS_OptionalRef<DLMS_GetNameListRequest_ObjectClassSelection> getObjectClassSelection() const;
    DLMS_OptionalRef<DLMS_ScopeOfAccessIsVde> getScopeOfAccessSelection() const;
    DLMS_OptionalRef<DLMS_ObjectName> getVaaName() const;
    DLMS_OptionalRef<DLMS_ObjectName> getContinueAfter() const;
    DLMS_Sequence* getSequence() const { return m_sequence.get(); }

    // Every selection present: lifetime 1, object class 5, scope true,
    // vaa-name 13, continue-after 113.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_sequence->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence->getSize(); }

private:
    TOptionalByValue<DLMS_Sequence> m_sequence;
};

class DLMS_GetNameListRequest_LifetimeSelection
    : public DLMS_Enumerated_T<DLMS_GetNameListRequest::LifetimeSelection> {
public:
    DLMS_CLASS_NAME(DLMS_GetNameListRequest_LifetimeSelection)
};

class DLMS_GetNameListRequest_ObjectClassSelection
    : public DLMS_Enumerated_T<DLMS_GetNameListRequest::ObjectClassSelection> {
public:
    DLMS_CLASS_NAME(DLMS_GetNameListRequest_ObjectClassSelection)
};

class DLMS_GetNameListResponse : public DLMS_Response {
public:
    DLMS_GetNameListResponse();
    DLMS_GetNameListResponse(const DLMS_GetNameListResponse&) = delete;
    DLMS_GetNameListResponse& operator=(const DLMS_GetNameListResponse&) = delete;
    DLMS_CLASS_NAME(DLMS_GetNameListResponse)

    // Owned by the response; null when missing.
    DLMS_BooleanDefault* getMoreFollows() const;
    DLMS_SequenceOf* getNameList() const;

    // more-follows true; names 13, 113, 213.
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
DLMS_Object* createGetNameListRequest();
DLMS_Object* createGetNameListResponse();
DLMS_Object* createLifetimeSelection();
DLMS_Object* createObjectClassSelection();

void releaseGetNameListRequestDescription();
void releaseGetNameListResponseDescription();
