#include "dlms/types/DLMS_InitiateRequest.h"

#include "dlms/types/DLMS_BooleanDefaultDescription.h"
#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_request;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_response;

WORD s_dedicatedKey = 0;
WORD s_responseAllowed = 1;
WORD s_proposedQos = 2;
WORD s_proposedVersion = 3;
WORD s_proposedConformance = 4;
WORD s_proposedMaxPduSize = 5;

WORD s_negotiatedQos = 0;
WORD s_negotiatedVersion = 1;
WORD s_negotiatedConformance = 2;
WORD s_negotiatedMaxPduSize = 3;
WORD s_vaaName = 4;

// The quality of service carries the context tag [0]; A-XDR never writes it.
constexpr bool kQosTagged = true;
constexpr BYTE kQosTag = 0;

const DLMS_SequenceDescription* requestDescription()
{
    return s_request.get([](DLMS_SequenceDescription* d) {
        s_dedicatedKey = d->addElement(
            false, 0, new DLMS_OptionalDescription(new DLMS_TypeDescription(DLMS_OctetString::create, "dedicated-key")));
        s_responseAllowed = d->addElement(false, 0, new DLMS_BooleanDefaultDescription(true, "response-allowed"));
        s_proposedQos = d->addElement(kQosTagged, kQosTag,
                                      new DLMS_OptionalDescription(new DLMS_TypeDescription(
                                          DLMS_Integer8::create, "proposed-quality-of-service")));
        s_proposedVersion = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_Unsigned8::create, "proposed-dlms-version-number"));
        s_proposedConformance =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Conformance::create, "proposed-conformance"));
        s_proposedMaxPduSize =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned16::create, "proposed-max-pdu-size"));
    });
}

const DLMS_SequenceDescription* responseDescription()
{
    return s_response.get([](DLMS_SequenceDescription* d) {
        s_negotiatedQos = d->addElement(kQosTagged, kQosTag,
                                        new DLMS_OptionalDescription(new DLMS_TypeDescription(
                                            DLMS_Integer8::create, "negotiated-quality-of-service")));
        s_negotiatedVersion = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_Unsigned8::create, "negotiated-dlms-version-number"));
        s_negotiatedConformance =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Conformance::create, "negotiated-conformance"));
        s_negotiatedMaxPduSize =
            d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned16::create, "negotiated-max-pdu-size"));
        s_vaaName = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_ObjectName::create, "vaa-name"));
    });
}

DLMS_Sequence* newSequence(const DLMS_SequenceDescription* description)
{
    DLMS_Sequence* sequence = static_cast<DLMS_Sequence*>(description->create());
    for (int i = 0; i < sequence->getElementCount(); ++i)
        sequence->getElement(static_cast<WORD>(i))->setPresent(true);
    return sequence;
}

template <class T>
T* valueAt(const DLMS_Sequence* sequence, WORD index)
{
    return sequence ? dynamic_cast<T*>(sequence->getElementValue(index)) : nullptr;
}

template <class T>
DLMS_OptionalRef<T> optionalAt(const DLMS_Sequence* sequence, WORD index)
{
    return DLMS_OptionalRef<T>(valueAt<DLMS_Optional>(sequence, index));
}

void setExampleConformance(DLMS_Conformance* conformance)
{
    if (!conformance)
        return;
    for (WORD bit : {3, 4, 14})
        conformance->setBit(bit);
}

const ByteArray kExampleDedicatedKey{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
} // namespace

DLMS_Object* createInitiateRequest()
{
    return new DLMS_InitiateRequest;
}

DLMS_Object* createInitiateResponse()
{
    return new DLMS_InitiateResponse;
}

void releaseInitiateRequestDescription()
{
    s_request.release();
}

void releaseInitiateResponseDescription()
{
    s_response.release();
}

// ---------------------------------------------------------------------------

DLMS_InitiateRequest::DLMS_InitiateRequest() : m_sequence(newSequence(requestDescription()))
{
    // A new default boolean holds false; the request must allow a response.
    if (DLMS_BooleanDefault* allowed = getResponseAllowed())
        allowed->setValue(true);
    if (DLMS_Unsigned8* version = getProposedDlmsVersionNumber())
        version->setValue(6);
}

DLMS_OptionalRef<DLMS_OctetString> DLMS_InitiateRequest::getDedicatedKey() const
{
    return optionalAt<DLMS_OctetString>(m_sequence.get(), s_dedicatedKey);
}

DLMS_BooleanDefault* DLMS_InitiateRequest::getResponseAllowed() const
{
    return valueAt<DLMS_BooleanDefault>(m_sequence.get(), s_responseAllowed);
}

DLMS_OptionalRef<DLMS_Integer8> DLMS_InitiateRequest::getProposedQualityOfService() const
{
    return optionalAt<DLMS_Integer8>(m_sequence.get(), s_proposedQos);
}

DLMS_Unsigned8* DLMS_InitiateRequest::getProposedDlmsVersionNumber() const
{
    return valueAt<DLMS_Unsigned8>(m_sequence.get(), s_proposedVersion);
}

DLMS_Conformance* DLMS_InitiateRequest::getProposedConformance() const
{
    return valueAt<DLMS_Conformance>(m_sequence.get(), s_proposedConformance);
}

DLMS_Unsigned16* DLMS_InitiateRequest::getProposedMaxPduSize() const
{
    return valueAt<DLMS_Unsigned16>(m_sequence.get(), s_proposedMaxPduSize);
}

void DLMS_InitiateRequest::setExampleValues()
{
    DLMS_OptionalRef<DLMS_OctetString> key = getDedicatedKey();
    if (DLMS_OctetString* octets = key.getValue()) {
        key.setPresent(true);
        octets->setBytes(kExampleDedicatedKey);
    }
    DLMS_OptionalRef<DLMS_Integer8> qos = getProposedQualityOfService();
    if (DLMS_Integer8* value = qos.getValue()) {
        qos.setPresent(true);
        value->setValue(113);
    }
    setExampleConformance(getProposedConformance());
    if (DLMS_Unsigned8* version = getProposedDlmsVersionNumber())
        version->setValue(6);
    if (DLMS_Unsigned16* size = getProposedMaxPduSize())
        size->setValue(213);
}

CString DLMS_InitiateRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    return prefix + m_sequence->getTraceText(line, static_cast<BYTE>(level + 1), getCommentText(name, 1),
                                             withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_InitiateResponse::DLMS_InitiateResponse() : m_sequence(newSequence(responseDescription()))
{
    if (DLMS_Unsigned8* version = getNegotiatedDlmsVersionNumber())
        version->setValue(5);
}

DLMS_OptionalRef<DLMS_Integer8> DLMS_InitiateResponse::getNegotiatedQualityOfService() const
{
    return optionalAt<DLMS_Integer8>(m_sequence.get(), s_negotiatedQos);
}

DLMS_Unsigned8* DLMS_InitiateResponse::getNegotiatedDlmsVersionNumber() const
{
    return valueAt<DLMS_Unsigned8>(m_sequence.get(), s_negotiatedVersion);
}

DLMS_Conformance* DLMS_InitiateResponse::getNegotiatedConformance() const
{
    return valueAt<DLMS_Conformance>(m_sequence.get(), s_negotiatedConformance);
}

DLMS_Unsigned16* DLMS_InitiateResponse::getNegotiatedMaxPduSize() const
{
    return valueAt<DLMS_Unsigned16>(m_sequence.get(), s_negotiatedMaxPduSize);
}

DLMS_ObjectName* DLMS_InitiateResponse::getVaaName() const
{
    return valueAt<DLMS_ObjectName>(m_sequence.get(), s_vaaName);
}

void DLMS_InitiateResponse::setExampleValues()
{
    DLMS_OptionalRef<DLMS_Integer8> qos = getNegotiatedQualityOfService();
    if (DLMS_Integer8* value = qos.getValue()) {
        qos.setPresent(true);
        value->setValue(13);
    }
    if (DLMS_Unsigned8* version = getNegotiatedDlmsVersionNumber())
        version->setValue(188);
    setExampleConformance(getNegotiatedConformance());
    if (DLMS_Unsigned16* size = getNegotiatedMaxPduSize())
        size->setValue(113);
    if (DLMS_ObjectName* vaa = getVaaName())
        vaa->setValue(213);
}

CString DLMS_InitiateResponse::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                            bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, -1);
    const CString line = DLMS_Object::getTraceText(positions, level, name, false, position);
    return prefix + m_sequence->getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}
