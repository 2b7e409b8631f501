#include "dlms/types/ACSE_Release.h"

#include "dlms/types/DLMS_TypeDescription.h"

namespace {
enum : WORD { kReason, kUserInformation };

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_request;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_response;

void fill(DLMS_SequenceDescription* d, DLMS_ObjectFactory reason, const char* userInformationName)
{
    // [0] IMPLICIT INTEGER: a primitive tag (80 01 and the value).
    d->addElement(true, 0, new DLMS_TypeDescription(reason, "Reason", DLMS_ENCODING_BER), DLMS_ENCODING_BER, false,
                  true, false);
    d->addElement(true, 30, new DLMS_TypeDescription(DLMS_OctetString::create, userInformationName, DLMS_ENCODING_BER),
                  DLMS_ENCODING_BER, false, true, true);
}

const DLMS_SequenceDescription* requestDescription()
{
    return s_request.get([](DLMS_SequenceDescription* d) {
        d->setName("RLRQ");
        fill(d, ACSE_ReleaseRequestReason::create, "user-information");
    });
}

const DLMS_SequenceDescription* responseDescription()
{
    return s_response.get([](DLMS_SequenceDescription* d) {
        d->setName("RLRE");
        fill(d, ACSE_ReleaseResponseReason::create, "User-information");
    });
}
} // namespace

DLMS_Object* createReleaseRequest()
{
    return new ACSE_ReleaseRequest;
}

DLMS_Object* createReleaseResponse()
{
    return new ACSE_ReleaseResponse;
}

void releaseReleaseRequestDescription()
{
    s_request.release();
}

void releaseReleaseResponseDescription()
{
    s_response.release();
}

// ---------------------------------------------------------------------------

ACSE_ReleaseReasonBase::ACSE_ReleaseReasonBase(int value)
{
    setValue(value);
}

bool ACSE_ReleaseReasonBase::setValue(int value)
{
    if (!isValid(value))
        return false;
    m_value.setValue(static_cast<std::int8_t>(value));
    return true;
}

void ACSE_ReleaseReasonBase::appendAXDRMessage(AXDR_Message& message) const
{
    m_value.appendAXDRMessage(message);
}

DLMS_ResultCode ACSE_ReleaseReasonBase::load(AXDR_MessageReader& reader)
{
    if (reader.failed())
        return reader.getResultCode();
    return m_value.load(reader);
}

CString ACSE_ReleaseReasonBase::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                             bool withPositions, int position)
{
    CString positions;
    if (withPositions) {
        setPositions(position, -1, position + 2);
        positions = getPositionText(2, -1);
    }
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    text += " = " + int32ToString(getValue()) + getCommentText(name, 1) + "\n";
    return prefix + text;
}

// ---------------------------------------------------------------------------

template <class Base, class Reason>
ACSE_ReleasePdu<Base, Reason>::ACSE_ReleasePdu(const DLMS_SequenceDescription* description)
    : m_value(static_cast<DLMS_Sequence*>(description->create()))
{
    this->setEncoding(DLMS_ENCODING_BER);
}

template <class Base, class Reason>
void ACSE_ReleasePdu<Base, Reason>::setReason(int value)
{
    DLMS_SequenceElement* element = m_value->getElement(kReason);
    auto* reason = element ? dynamic_cast<Reason*>(element->getValue()) : nullptr;
    if (!reason)
        return;
    element->setPresent(reason->setValue(value));
}

template <class Base, class Reason>
void ACSE_ReleasePdu<Base, Reason>::setUserInformation(const ByteArray& bytes)
{
    DLMS_SequenceElement* element = m_value->getElement(kUserInformation);
    auto* octets = element ? dynamic_cast<DLMS_OctetString*>(element->getValue()) : nullptr;
    if (!octets)
        return;
    octets->setBytes(bytes);
    element->setPresent(!bytes.empty());
}

template <class Base, class Reason>
Reason* ACSE_ReleasePdu<Base, Reason>::getReason() const
{
    DLMS_SequenceElement* element = m_value->getElement(kReason);
    return element && element->isPresent() ? dynamic_cast<Reason*>(element->getValue()) : nullptr;
}

template <class Base, class Reason>
DLMS_OctetString* ACSE_ReleasePdu<Base, Reason>::getUserInformation() const
{
    DLMS_SequenceElement* element = m_value->getElement(kUserInformation);
    return element && element->isPresent() ? dynamic_cast<DLMS_OctetString*>(element->getValue()) : nullptr;
}

template <class Base, class Reason>
void ACSE_ReleasePdu<Base, Reason>::setExampleValues()
{
    setReason(30);
    setUserInformation(ByteArray{1, 2, 3, 4, 5, 6});
}

template <class Base, class Reason>
void ACSE_ReleasePdu<Base, Reason>::appendAXDRMessage(AXDR_Message& message) const
{
    AXDR_Message content;
    m_value->appendAXDRMessage(content);
    message.appendLength(static_cast<DWORD>(content.getLength()));
    message.appendMessage(content);
}

template <class Base, class Reason>
int ACSE_ReleasePdu<Base, Reason>::getSize() const
{
    const int size = m_value->getSize();
    return size + AXDR_Message::lengthFormSize(static_cast<DWORD>(size));
}

template <class Base, class Reason>
DLMS_ResultCode ACSE_ReleasePdu<Base, Reason>::load(AXDR_MessageReader& reader)
{
    m_value.set(static_cast<DLMS_Sequence*>(m_value->getDescription()->create()));
    // A PDU cut after its tag, or content longer than the message, is a
    // wrong encoding, not an empty release.
    reader.readBoundedLength();
    if (reader.failed())
        return reader.getResultCode();
    // Meters whose release response runs past its own length (the user
    // information counted short) are read by the elements' own lengths.
    return m_value->load(reader);
}

template class ACSE_ReleasePdu<DLMS_Request, ACSE_ReleaseRequestReason>;
template class ACSE_ReleasePdu<DLMS_Response, ACSE_ReleaseResponseReason>;

// ---------------------------------------------------------------------------

ACSE_ReleaseRequest::ACSE_ReleaseRequest() : ACSE_ReleasePdu(requestDescription()) {}

CString ACSE_ReleaseRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                          bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, name, false, position);
    return prefix + m_value->getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}

ACSE_ReleaseResponse::ACSE_ReleaseResponse() : ACSE_ReleasePdu(responseDescription()) {}

CString ACSE_ReleaseResponse::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    return prefix + m_value->getTraceText(line, static_cast<BYTE>(level + 1), getCommentText(name, 1),
                                          withPositions, position);
}
