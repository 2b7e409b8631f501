#include "dlms/types/DLMS_GetStatusRequest.h"

#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_response;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_identify;
WORD s_vdeType = 0;
WORD s_serialNumber = 1;
WORD s_status = 2;
WORD s_listOfVaa = 3;
WORD s_identifyIndex = 4;
WORD s_string1 = 0;
WORD s_string2 = 1;
WORD s_string3 = 2;
WORD s_number = 3;

const DLMS_SequenceDescription* responseDescription()
{
    return s_response.get([](DLMS_SequenceDescription* d) {
        s_vdeType = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Integer16::create, "vde-type"));
        s_serialNumber = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_OctetString::create, "serial-number"));
        s_status = d->addElement(false, 0, new DLMS_EnumeratedDefaultDescription(0, createStatusEnumeration, "status"));
        s_listOfVaa = d->addElement(
            false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_ObjectName::create), "list-of-vaa"));
        s_identifyIndex = d->addElement(
            false, 0, new DLMS_OptionalDescription(new DLMS_TypeDescription(createGetStatusIdentify, "identify")));
    });
}

const DLMS_SequenceDescription* identifyDescription()
{
    return s_identify.get([](DLMS_SequenceDescription* d) {
        s_string1 = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_VisibleString::create));
        s_string2 = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_VisibleString::create));
        s_string3 = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_VisibleString::create));
        s_number = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned8::create));
    });
}

void markAllPresent(DLMS_Sequence* sequence)
{
    for (int i = 0; sequence && i < sequence->getElementCount(); ++i)
        sequence->getElement(static_cast<WORD>(i))->setPresent(true);
}

template <class T>
T* valueAt(const DLMS_Sequence* sequence, WORD index)
{
    return sequence ? dynamic_cast<T*>(sequence->getElementValue(index)) : nullptr;
}

ByteArray textBytes(const char* text)
{
    const CString value(text);
    return ByteArray(value.GetString(), value.GetString() + value.GetLength());
}
} // namespace

DLMS_Object* createGetStatusRequest()
{
    return new DLMS_GetStatusRequest;
}

DLMS_Object* createGetStatusResponse()
{
    return new DLMS_GetStatusResponse;
}

DLMS_Object* createGetStatusIdentify()
{
    return new DLMS_GetStatusResponse_Identify;
}

DLMS_Object* createStatusEnumeration()
{
    return DLMS_Enumerated_Default_T<DLMS_GetStatusResponse::Status>::create();
}

void releaseGetStatusIdentifyDescription()
{
    s_identify.release();
}

void releaseGetStatusResponseDescriptions()
{
    releaseGetStatusIdentifyDescription();
    s_response.release();
}

// ---------------------------------------------------------------------------

DLMS_GetStatusRequest::DLMS_GetStatusRequest() : m_identify(new DLMS_Identify) {}

void DLMS_GetStatusRequest::setExampleValues()
{
    m_identify->setValue(true);
}

void DLMS_GetStatusRequest::appendAXDRMessage(AXDR_Message& message) const
{
    if (m_identify)
        m_identify->appendAXDRMessage(message);
}

DLMS_ResultCode DLMS_GetStatusRequest::load(AXDR_MessageReader& reader)
{
    return m_identify ? m_identify->load(reader) : DLMS_RESULT_NO_ERROR;
}

CString DLMS_GetStatusRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                            bool withPositions, int position)
{
    if (!m_identify)
        return DLMS_Object::getTraceText(prefix, level, name, withPositions, position) + "\n";
    return dlmsWrapperTrace(*this, *m_identify, prefix, level, name, CString(), withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_GetStatusResponse_Identify::DLMS_GetStatusResponse_Identify() : DLMS_SequenceWrapper(identifyDescription())
{
    markAllPresent(getSequence());
}

DLMS_VisibleString* DLMS_GetStatusResponse_Identify::getString1() const
{
    return component<DLMS_VisibleString>(s_string1);
}

DLMS_VisibleString* DLMS_GetStatusResponse_Identify::getString2() const
{
    return component<DLMS_VisibleString>(s_string2);
}

DLMS_VisibleString* DLMS_GetStatusResponse_Identify::getString3() const
{
    return component<DLMS_VisibleString>(s_string3);
}

DLMS_Unsigned8* DLMS_GetStatusResponse_Identify::getNumber() const
{
    return component<DLMS_Unsigned8>(s_number);
}

// ---------------------------------------------------------------------------

DLMS_GetStatusResponse::DLMS_GetStatusResponse()
    : m_sequence(static_cast<DLMS_Sequence*>(responseDescription()->create()))
{
    markAllPresent(m_sequence.get());
}

DLMS_Integer16* DLMS_GetStatusResponse::getVdeType() const
{
    return valueAt<DLMS_Integer16>(m_sequence.get(), s_vdeType);
}

DLMS_OctetString* DLMS_GetStatusResponse::getSerialNumber() const
{
    return valueAt<DLMS_OctetString>(m_sequence.get(), s_serialNumber);
}

DLMS_Enumerated_Default_T<DLMS_GetStatusResponse::Status>* DLMS_GetStatusResponse::getStatus() const
{
    return valueAt<DLMS_Enumerated_Default_T<Status>>(m_sequence.get(), s_status);
}

DLMS_SequenceOf* DLMS_GetStatusResponse::getListOfVaa() const
{
    return valueAt<DLMS_SequenceOf>(m_sequence.get(), s_listOfVaa);
}

DLMS_OptionalRef<DLMS_GetStatusResponse_Identify> DLMS_GetStatusResponse::getIdentify() const
{
    return DLMS_OptionalRef<DLMS_GetStatusResponse_Identify>(valueAt<DLMS_Optional>(m_sequence.get(), s_identifyIndex));
}

void DLMS_GetStatusResponse::setExampleValues()
{
    if (DLMS_Integer16* vdeType = getVdeType())
        vdeType->setValue(13);
    if (DLMS_OctetString* serial = getSerialNumber())
        serial->setBytes(ByteArray{0x40, 0x41});
    if (auto* status = getStatus())
        status->setValue(static_cast<Status>(2));
    if (DLMS_SequenceOf* names = getListOfVaa()) {
        for (std::int16_t name : {13, 113, 213}) {
            auto* objectName = new DLMS_ObjectName(name);
            if (!names->addElement(objectName))
                delete objectName;
        }
    }
    DLMS_OptionalRef<DLMS_GetStatusResponse_Identify> identify = getIdentify();
    if (DLMS_GetStatusResponse_Identify* block = identify.getValue()) {
        identify.setPresent(true);
        block->getString1()->setBytes(textBytes("ABC"));
        block->getString2()->setBytes(textBytes("DEF"));
        block->getString3()->setBytes(textBytes("GHI"));
        block->getNumber()->setValue(213);
    }
}

CString DLMS_GetStatusResponse::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                             bool withPositions, int position)
{
    return dlmsWrapperTrace(*this, *m_sequence, prefix, level, name, CString(), withPositions, position);
}
