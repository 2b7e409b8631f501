/*
 * Wraps any DLMS or ACSE message in one choice whose tag octet tells which message it is. One
 * table maps each tag to the factory used when decoding or selecting, and a second maps the class
 * of a finished message back to its tag. The choice object is made on first need by the
 * constructors or by load; the const methods only look at it and have a fallback while it does not
 * exist. The description of the choice is shared by all PDUs and stays until
 * releaseApduDescription.
 */
#include "dlms/types/DLMS_PDU.h"

#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/ACSE_Release.h"
#include "dlms/types/DLMS_AbortRequest.h"
#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_ActionResponse.h"
#include "dlms/types/DLMS_AttributeDescriptor.h"
#include "dlms/types/DLMS_DecodeArena.h"
#include "dlms/types/DLMS_EventNotificationRequest.h"
#include "dlms/types/DLMS_ExceptionResponse.h"
#include "dlms/types/DLMS_GetDataResult.h"
#include "dlms/types/DLMS_GetNameListRequest.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/DLMS_GetStatusRequest.h"
#include "dlms/types/DLMS_GetVariableAttributeRequest.h"
#include "dlms/types/DLMS_InformationReportRequest.h"
#include "dlms/types/DLMS_InitiateRequest.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_ServiceError.h"
#include "dlms/types/DLMS_SetRequest.h"
#include "dlms/types/DLMS_SetResponse.h"
#include "dlms/types/DLMS_TypeDescription.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"

namespace {
// Filled by apduDescription through get; getPduDescription only peeks at it.
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_apdu;

// One row of the decoding table. A new message needs a row here and one with the same tag in
// kTagOf; without the second, a finished object of that class cannot be wrapped.
struct Alternative {
    BYTE tag;
    const char* name;
    DLMS_ObjectFactory factory;
};

// In the order the description is built.
const Alternative kAlternatives[] = {
    {1, "initiateRequest", createInitiateRequest},
    {2, "getStatusRequest", createGetStatusRequest},
    {3, "getNameListRequest", createGetNameListRequest},
    {4, "getVariableAttributeRequest", createGetVariableAttributeRequest},
    {DLMS_ApduTag::kReadRequest, "readRequest", createReadRequest},
    {DLMS_ApduTag::kWriteRequest, "writeRequest", createWriteRequest},
    {8, "initiateResponse", createInitiateResponse},
    {9, "getStatusResponse", createGetStatusResponse},
    {10, "getNameListResponse", createGetNameListResponse},
    {11, "getVariableAttributeResponse", createGetVariableAttributeResponse},
    {DLMS_ApduTag::kReadResponse, "readResponse", createReadResponse},
    {13, "writeResponse", createWriteResponse},
    {DLMS_ApduTag::kConfirmedServiceError, "confirmedServiceError", createConfirmedServiceError},
    {21, "abortRequest", createAbortRequest},
    {24, "informationReportRequest", createInformationReportRequest},
    // The ACSE PDUs' BER application tags serve as plain tag octets.
    {DLMS_ApduTag::kAssociationRequest, "ApplicationAssociationRequest", createApplicationAssociationRequest},
    {97, "ApplicationAssociationResponse", createApplicationAssociationResponse},
    {DLMS_ApduTag::kReleaseRequest, "ReleaseRequest", createReleaseRequest},
    {99, "ReleaseResponse", createReleaseResponse},
    {DLMS_ApduTag::kGetRequest, "getRequest", createGetRequest},
    {DLMS_ApduTag::kSetRequest, "setRequest", createSetRequest},
    {194, "EventNotificationRequest", createEventNotificationRequest},
    {DLMS_ApduTag::kActionRequest, "ActionRequest", createActionRequest},
    {DLMS_ApduTag::kGetResponse, "GetResponse", createGetResponse},
    {197, "SetResponse", createSetResponse},
    {199, "ActionResponse", createActionResponse},
    {DLMS_ApduTag::kExceptionResponse, "ExceptionResponse", createExceptionResponse},
};

// Reach the description through this function wherever it must exist, since it passes along the
// code that fills it from the table.
DLMS_ChoiceDescription* apduDescription()
{
    return s_apdu.get([](DLMS_ChoiceDescription* d) {
        for (const Alternative& a : kAlternatives)
            d->addAlternative(a.tag, new DLMS_TypeDescription(a.factory, a.name));
    });
}

// Gives each class test the same function type, so the tests can stand in a table. The cast also
// accepts classes derived from T, which is why the order of the rows counts: a derived class must
// come before its base. Null matches nothing.
template <class T>
bool is(const DLMS_Object* pdu)
{
    return dynamic_cast<const T*>(pdu) != nullptr;
}

// One row of the reverse table, from class to tag.
struct TagOf {
    BYTE tag;
    bool (*matches)(const DLMS_Object*);
};

// Tested in this order, so a class is found by its own row first.
const TagOf kTagOf[] = {
    {1, is<DLMS_InitiateRequest>},
    {2, is<DLMS_GetStatusRequest>},
    {3, is<DLMS_GetNameListRequest>},
    {4, is<DLMS_GetVariableAttributeRequest>},
    {DLMS_ApduTag::kReadRequest, is<DLMS_ReadRequest>},
    {DLMS_ApduTag::kWriteRequest, is<DLMS_WriteRequest>},
    {8, is<DLMS_InitiateResponse>},
    {9, is<DLMS_GetStatusResponse>},
    {10, is<DLMS_GetNameListResponse>},
    {11, is<DLMS_GetVariableAttributeResponse>},
    {DLMS_ApduTag::kReadResponse, is<DLMS_ReadResponse>},
    {13, is<DLMS_WriteResponse>},
    {DLMS_ApduTag::kConfirmedServiceError, is<DLMS_ConfirmedServiceError>},
    {21, is<DLMS_AbortRequest>},
    {24, is<DLMS_InformationReportRequest>},
    {DLMS_ApduTag::kAssociationRequest, is<ACSE_ApplicationAssociationRequest>},
    {97, is<ACSE_ApplicationAssociationResponse>},
    {DLMS_ApduTag::kReleaseRequest, is<ACSE_ReleaseRequest>},
    {99, is<ACSE_ReleaseResponse>},
    {DLMS_ApduTag::kGetRequest, is<DLMS_GetRequest>},
    {DLMS_ApduTag::kSetRequest, is<DLMS_SetRequest>},
    {194, is<DLMS_EventNotificationRequest>},
    {DLMS_ApduTag::kActionRequest, is<DLMS_ActionRequest>},
    {DLMS_ApduTag::kGetResponse, is<DLMS_GetResponse>},
    {197, is<DLMS_SetResponse>},
    {199, is<DLMS_ActionResponse>},
    {DLMS_ApduTag::kExceptionResponse, is<DLMS_ExceptionResponse>},
};
} // namespace

DLMS_PDU::DLMS_PDU(AXDR_MessageReader& reader)
{
    // A constructor returns nothing, so the result of decoding is kept in m_status. The qualified
    // call shows that this class's own load runs, as no derived override is reachable during
    // construction.
    m_status = DLMS_PDU::load(reader);
}

DLMS_PDU::DLMS_PDU(BYTE tag)
{
    // The outcome of the selection, such as for a tag without an alternative, is found in m_status
    // only.
    m_status = choice().select(tag);
}

DLMS_PDU::DLMS_PDU(DLMS_Object* pdu)
{
    // The tag is found from the object's class before the choice gets the object. A null pointer
    // or a class without a row gives kNoTag; the object is then not handed to the choice and the
    // status is DLMS_RESULT_INVALID_CHOICE.
    const BYTE tag = tagForPdu(pdu);
    DLMS_Choice& selected = choice();
    m_status = tag == kNoTag ? DLMS_RESULT_INVALID_CHOICE : selected.select(tag, pdu);
}

// Creates the choice on first use and returns the same one afterwards. The static cast relies on
// the choice description creating a DLMS_Choice.
DLMS_Choice& DLMS_PDU::choice()
{
    if (!m_value)
        m_value.set(static_cast<DLMS_Choice*>(apduDescription()->create()));
    return *m_value;
}

// Only the message leaves; the choice object itself stays in m_value.
DLMS_Object* DLMS_PDU::releaseValue()
{
    return m_value ? m_value->takeValue() : nullptr;
}

DLMS_Object* DLMS_PDU::getValue() const
{
    return m_value ? m_value->getValue() : nullptr;
}

BYTE DLMS_PDU::getTag() const
{
    return m_value ? m_value->getTag() : 0;
}

// Each accessor gives the held message as its class, or null when there is no message or it is of
// another class. Callers can therefore test the kind of a PDU by asking for it, without looking at
// the tag. The pointer refers to the object still held by the choice.
#define DLMS_PDU_ACCESSOR(Name, Class) \
    Class* DLMS_PDU::Name() const { return dynamic_cast<Class*>(getValue()); }

DLMS_PDU_ACCESSOR(asInitiateRequest, DLMS_InitiateRequest)
DLMS_PDU_ACCESSOR(asInitiateResponse, DLMS_InitiateResponse)
DLMS_PDU_ACCESSOR(asGetStatusRequest, DLMS_GetStatusRequest)
DLMS_PDU_ACCESSOR(asGetStatusResponse, DLMS_GetStatusResponse)
DLMS_PDU_ACCESSOR(asGetNameListRequest, DLMS_GetNameListRequest)
DLMS_PDU_ACCESSOR(asGetNameListResponse, DLMS_GetNameListResponse)
DLMS_PDU_ACCESSOR(asGetVariableAttributeRequest, DLMS_GetVariableAttributeRequest)
DLMS_PDU_ACCESSOR(asGetVariableAttributeResponse, DLMS_GetVariableAttributeResponse)
DLMS_PDU_ACCESSOR(asReadRequest, DLMS_ReadRequest)
DLMS_PDU_ACCESSOR(asReadResponse, DLMS_ReadResponse)
DLMS_PDU_ACCESSOR(asWriteRequest, DLMS_WriteRequest)
DLMS_PDU_ACCESSOR(asWriteResponse, DLMS_WriteResponse)
DLMS_PDU_ACCESSOR(asConfirmedServiceError, DLMS_ConfirmedServiceError)
DLMS_PDU_ACCESSOR(asExceptionResponse, DLMS_ExceptionResponse)
DLMS_PDU_ACCESSOR(asAbortRequest, DLMS_AbortRequest)
DLMS_PDU_ACCESSOR(asInformationReportRequest, DLMS_InformationReportRequest)
DLMS_PDU_ACCESSOR(asApplicationAssociationRequest, ACSE_ApplicationAssociationRequest)
DLMS_PDU_ACCESSOR(asApplicationAssociationResponse, ACSE_ApplicationAssociationResponse)
DLMS_PDU_ACCESSOR(asReleaseRequest, ACSE_ReleaseRequest)
DLMS_PDU_ACCESSOR(asReleaseResponse, ACSE_ReleaseResponse)
DLMS_PDU_ACCESSOR(asGetRequest, DLMS_GetRequest)
DLMS_PDU_ACCESSOR(asGetResponse, DLMS_GetResponse)
DLMS_PDU_ACCESSOR(asSetRequest, DLMS_SetRequest)
DLMS_PDU_ACCESSOR(asSetResponse, DLMS_SetResponse)
DLMS_PDU_ACCESSOR(asEventNotificationRequest, DLMS_EventNotificationRequest)
DLMS_PDU_ACCESSOR(asActionRequest, DLMS_ActionRequest)
DLMS_PDU_ACCESSOR(asActionResponse, DLMS_ActionResponse)

#undef DLMS_PDU_ACCESSOR

BYTE DLMS_PDU::tagForPdu(const DLMS_Object* pdu)
{
    if (!pdu)
        return kNoTag;
    // The first matching row decides, at the cost of one cast for each row tried.
    for (const TagOf& row : kTagOf)
        if (row.matches(pdu))
            return row.tag;
    return kNoTag;
}

bool DLMS_PDU::hasAlternative(unsigned tag)
{
    // The tag is passed on as unsigned, so a value above 255 is not cut down to a tag that exists.
    return apduDescription()->hasAlternative(tag);
}

const DLMS_ChoiceDescription* DLMS_PDU::getPduDescription()
{
    // No filling code is passed here, so asking for the description this way does not build it.
    return s_apdu.peek();
}

void DLMS_PDU::appendAXDRMessage(AXDR_Message& message) const
{
    // The PDU adds no octets of its own; without a choice nothing is written.
    if (m_value)
        m_value->appendAXDRMessage(message);
}

DLMS_ResultCode DLMS_PDU::load(AXDR_MessageReader& reader)
{
    // The scope must be a named local: it lasts until the return expression is done, so the
    // objects made while decoding, the choice included if it is new, are created under it. An
    // unnamed temporary would end before load starts.
    const DLMS_DecodeArena::Scope arena(reader.getRemaining());
    return choice().load(reader);
}

int DLMS_PDU::getSize() const
{
    return m_value ? m_value->getSize() : 1;
}

void DLMS_PDU::setExampleValues()
{
    // Does nothing until a message is selected, for example by the constructor that takes a tag.
    if (DLMS_Object* value = getValue())
        value->setExampleValues();
}

CString DLMS_PDU::getTypeValueText(BYTE level)
{
    // Uses the full class name, where the base version would drop the family prefix. The base
    // getTraceText calls this virtual method, so the PDU's trace line carries the full name too.
    return getIndent(level) + getClassName();
}

CString DLMS_PDU::getTraceText(const CString& prefix, BYTE level, const CString&, bool withPositions, int position)
{
    setTagPosition(position);
    setValuePosition(position + 2);
    const CString positions = withPositions ? getPositionText(2 * getSize(), -1) : CString();
    // The PDU's own line has no line end yet. It goes to the choice as the prefix of its text, one
    // level deeper, or gets its line end here when there is no choice. The choice receives the
    // same position because the PDU puts no octets before it.
    const CString line = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    if (!m_value)
        return prefix + line + "\n";
    return prefix + m_value->getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}

// Call this only when no PDU is in use any more, since decoded objects keep pointers to
// descriptions they do not own. The descriptions of the single services go first, then those of
// the shared components, and the choice over all messages last. A new message with descriptions of
// its own needs its release call here.
void releasePduDescriptions()
{
    releaseEventNotificationDescription();
    releaseInitiateRequestDescription();
    releaseInitiateResponseDescription();
    releaseAssociationRequestDescriptions();
    releaseAssociationResponseDescriptions();
    releaseReleaseRequestDescription();
    releaseReleaseResponseDescription();
    releaseGetRequestDescriptions();
    releaseGetResponseDescriptions();
    releaseGetVariableAttributeResponseDescriptions();
    releaseSetRequestDescriptions();
    releaseSetResponseDescriptions();
    releaseServiceErrorDescriptions();
    releaseActionRequestDescriptions();
    releaseActionResponseDescriptions();
    releaseReadRequestDescriptions();
    releaseReadResponseDescriptions();
    releaseWriteRequestDescriptions();
    releaseWriteResponseDescriptions();
    releaseVariableAccessDescriptions();
    releaseGetStatusResponseDescriptions();
    releaseGetNameListRequestDescription();
    releaseGetNameListResponseDescription();
    releaseInformationReportRequestDescriptions();
    // The components shared by the get and set services.
    releaseAttributeDescriptorDescriptions();
    DLMS_DataBlock_G::releaseDescription();
    DLMS_GetDataResult::releaseDescription();
    releaseApduDescription();
}

// The holder is local to this source, so releasing it has to go through this function.
void releaseApduDescription()
{
    s_apdu.release();
}
