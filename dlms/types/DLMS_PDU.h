#pragma once
// The APDU: the outermost value of every application-layer message. Its
// first octet, the APDU tag, selects the service PDU that follows. Every
// outgoing PDU is encoded inside one and every received message decoded into
// one; decoding never throws, the caller tests getStatus.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_InitiateRequest;
class DLMS_InitiateResponse;
class DLMS_GetStatusRequest;
class DLMS_GetStatusResponse;
class DLMS_GetNameListRequest;
class DLMS_GetNameListResponse;
class DLMS_GetVariableAttributeRequest;
class DLMS_GetVariableAttributeResponse;
class DLMS_ReadRequest;
class DLMS_ReadResponse;
class DLMS_WriteRequest;
class DLMS_WriteResponse;
class DLMS_ConfirmedServiceError;
class DLMS_ExceptionResponse;
class DLMS_AbortRequest;
class DLMS_InformationReportRequest;
class DLMS_GetRequest;
class DLMS_GetResponse;
class DLMS_SetRequest;
class DLMS_SetResponse;
class DLMS_EventNotificationRequest;
class DLMS_ActionRequest;
class DLMS_ActionResponse;
class ACSE_ApplicationAssociationRequest;
class ACSE_ApplicationAssociationResponse;
class ACSE_ReleaseRequest;
class ACSE_ReleaseResponse;

// The tag octets of the requests that the client's readers of a request in
// flight tell apart, and of the answers that the idle line's check takes.
namespace DLMS_ApduTag {
constexpr BYTE kReadRequest = 5;
constexpr BYTE kWriteRequest = 6;
constexpr BYTE kReadResponse = 12;
constexpr BYTE kConfirmedServiceError = 14;
constexpr BYTE kAssociationRequest = 96;
constexpr BYTE kReleaseRequest = 98;
constexpr BYTE kGetRequest = 192;
constexpr BYTE kSetRequest = 193;
constexpr BYTE kActionRequest = 195;
constexpr BYTE kGetResponse = 196;
constexpr BYTE kExceptionResponse = 216;
} // namespace DLMS_ApduTag

class DLMS_PDU : public DLMS_Object {
public:
    static constexpr BYTE kNoTag = 0xFF;

    // Decodes from the reader's position; the result code becomes the status.
    explicit DLMS_PDU(AXDR_MessageReader& reader);
    // A new, empty object of the tag's class; status 20 for a tag without
    // alternative.
    explicit DLMS_PDU(BYTE tag);
    // Adopts the object (tag from its class). Status 20 when its class has
    // no tag; the object then stays the caller's.
    explicit DLMS_PDU(DLMS_Object* pdu);
    DLMS_PDU(const DLMS_PDU&) = delete;
    DLMS_PDU& operator=(const DLMS_PDU&) = delete;
    ~DLMS_PDU() override = default;
    DLMS_CLASS_NAME(DLMS_PDU)

    // Hands the selected object to the caller; the tag stays. Null when none.
    DLMS_Object* releaseValue();
    // Owned by the PDU; null when none.
    DLMS_Object* getValue() const;
    BYTE getTag() const;
    DWORD getTagValue() const { return getTag(); }
    DLMS_ResultCode getStatus() const { return m_status; }
    bool hasError() const { return m_status != DLMS_RESULT_NO_ERROR; }
    DLMS_ResultCode clearStatus()
    {
        m_status = DLMS_RESULT_NO_ERROR;
        return m_status;
    }

    // The selected object as that class, owned by the PDU; null otherwise.
    DLMS_InitiateRequest* asInitiateRequest() const;
    DLMS_InitiateResponse* asInitiateResponse() const;
    DLMS_GetStatusRequest* asGetStatusRequest() const;
    DLMS_GetStatusResponse* asGetStatusResponse() const;
    DLMS_GetNameListRequest* asGetNameListRequest() const;
    DLMS_GetNameListResponse* asGetNameListResponse() const;
    DLMS_GetVariableAttributeRequest* asGetVariableAttributeRequest() const;
    DLMS_GetVariableAttributeResponse* asGetVariableAttributeResponse() const;
    DLMS_ReadRequest* asReadRequest() const;
    DLMS_ReadResponse* asReadResponse() const;
    DLMS_WriteRequest* asWriteRequest() const;
    DLMS_WriteResponse* asWriteResponse() const;
    DLMS_ConfirmedServiceError* asConfirmedServiceError() const;
    DLMS_ExceptionResponse* asExceptionResponse() const;
    DLMS_AbortRequest* asAbortRequest() const;
    DLMS_InformationReportRequest* asInformationReportRequest() const;
    ACSE_ApplicationAssociationRequest* asApplicationAssociationRequest() const;
    ACSE_ApplicationAssociationResponse* asApplicationAssociationResponse() const;
    ACSE_ReleaseRequest* asReleaseRequest() const;
    ACSE_ReleaseResponse* asReleaseResponse() const;
    DLMS_GetRequest* asGetRequest() const;
    DLMS_GetResponse* asGetResponse() const;
    DLMS_SetRequest* asSetRequest() const;
    DLMS_SetResponse* asSetResponse() const;
    DLMS_EventNotificationRequest* asEventNotificationRequest() const;
    DLMS_ActionRequest* asActionRequest() const;
    DLMS_ActionResponse* asActionResponse() const;

    // The APDU tag of the object's class; kNoTag for any other object.
    static BYTE tagForPdu(const DLMS_Object* pdu);
    static bool hasAlternative(unsigned tag);
    // Null before the first PDU is constructed.
    static const DLMS_ChoiceDescription* getPduDescription();

    // The tag octet, then the selected object; nothing without one.
    void appendAXDRMessage(AXDR_Message& message) const override;
    // Leaves the status alone.
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override;
    void setExampleValues() override;
    CString getTypeValueText(BYTE level) override;

private:
    DLMS_Choice& choice();

    TOptionalByValue<DLMS_Choice> m_value;
    DLMS_ResultCode m_status = DLMS_RESULT_NO_ERROR;
};

// Frees every static PDU description; called once at exit, before
// releaseDataDescriptions. A second call does nothing.
void releasePduDescriptions();
// Only the APDU choice description.
void releaseApduDescription();
