#include "dlms/types/DLMS_GetRequest.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_request;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_normal;
WORD s_normalInvokeIndex;
WORD s_normalDescriptorIndex;
WORD s_normalAccessIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_next;
WORD s_nextInvokeIndex;
WORD s_nextBlockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withList;
WORD s_listInvokeIndex;
WORD s_listIndex;

DLMS_TypeDescription* invokeIdDescription()
{
    return new DLMS_TypeDescription(DLMS_InvokeIdPriority::create, "Invoke-Id-and-Priority");
}
} // namespace

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_NormalGetRequest::buildDescription()
{
    return s_normal.get([](DLMS_SequenceDescription* d) {
        s_normalInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_normalDescriptorIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_AttributeDescriptor::create, "Cosem-Attribute-Descriptor"));
        s_normalAccessIndex = d->addElement(
            false, 0,
            new DLMS_CheckedOptionalDescription(
                new DLMS_TypeDescription(DLMS_SelectiveAccessDescriptor::create, "Access-Selection")));
    });
}

void DLMS_NormalGetRequest::releaseDescription()
{
    s_normal.release();
}

DLMS_NormalGetRequest::DLMS_NormalGetRequest() : DLMS_InvokeIdSequence(buildDescription(), s_normalInvokeIndex) {}

DLMS_Object* DLMS_NormalGetRequest::create()
{
    return new DLMS_NormalGetRequest;
}

void DLMS_NormalGetRequest::setAttributeDescriptor(WORD classId, const ByteArray& logicalName,
                                                   std::int8_t attributeId)
{
    if (DLMS_AttributeDescriptor* descriptor = touch<DLMS_AttributeDescriptor>(s_normalDescriptorIndex))
        descriptor->setAll(classId, logicalName, attributeId);
}

void DLMS_NormalGetRequest::setAttributeDescriptorFromText(WORD classId, const CString& logicalName,
                                                           std::int8_t attributeId)
{
    if (DLMS_AttributeDescriptor* descriptor = touch<DLMS_AttributeDescriptor>(s_normalDescriptorIndex))
        descriptor->setAllFromText(classId, logicalName, attributeId);
}

DLMS_AttributeDescriptor* DLMS_NormalGetRequest::getAttributeDescriptor() const
{
    return component<DLMS_AttributeDescriptor>(s_normalDescriptorIndex);
}

bool DLMS_NormalGetRequest::setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters)
{
    return dlmsSetSelectiveAccess(element(s_normalAccessIndex), accessSelector, parameters);
}

DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> DLMS_NormalGetRequest::getAccessSelection() const
{
    return DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor>(component<DLMS_Optional>(s_normalAccessIndex));
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_GetRequestForNextDatablock::buildDescription()
{
    return s_next.get([](DLMS_SequenceDescription* d) {
        s_nextInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_nextBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned32::create, "Block-number"));
    });
}

void DLMS_GetRequestForNextDatablock::releaseDescription()
{
    s_next.release();
}

DLMS_GetRequestForNextDatablock::DLMS_GetRequestForNextDatablock()
    : DLMS_InvokeIdSequence(buildDescription(), s_nextInvokeIndex) {}

DLMS_Object* DLMS_GetRequestForNextDatablock::create()
{
    return new DLMS_GetRequestForNextDatablock;
}

void DLMS_GetRequestForNextDatablock::setBlockNumber(DWORD blockNumber)
{
    if (DLMS_Unsigned32* value = touch<DLMS_Unsigned32>(s_nextBlockIndex))
        value->setValue(blockNumber);
}

DLMS_Unsigned32* DLMS_GetRequestForNextDatablock::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_nextBlockIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_GetRequestWithList::buildDescription()
{
    return s_withList.get([](DLMS_SequenceDescription* d) {
        s_listInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listIndex = d->addElement(
            false, 0,
            new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_AttributeDescriptorListElement::create,
                                                                    "Attribute-descriptor-list-with-selection")));
    });
}

void DLMS_GetRequestWithList::releaseDescription()
{
    s_withList.release();
}

DLMS_GetRequestWithList::DLMS_GetRequestWithList() : DLMS_InvokeIdSequence(buildDescription(), s_listInvokeIndex) {}

DLMS_Object* DLMS_GetRequestWithList::create()
{
    return new DLMS_GetRequestWithList;
}

bool DLMS_GetRequestWithList::addListElement(DLMS_Object* listElement)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listIndex);
    return list && list->addElement(listElement);
}

DLMS_SequenceOf* DLMS_GetRequestWithList::getList() const
{
    return component<DLMS_SequenceOf>(s_listIndex);
}

// ---------------------------------------------------------------------------

const DLMS_ChoiceDescription* DLMS_GetRequest::buildDescription()
{
    return s_request.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kNormal, new DLMS_TypeDescription(DLMS_NormalGetRequest::create, "Get-request-normal"));
        d->addAlternative(kNext, new DLMS_TypeDescription(DLMS_GetRequestForNextDatablock::create, "Get-request-next"));
        d->addAlternative(kWithList,
                          new DLMS_TypeDescription(DLMS_GetRequestWithList::create, "Get-request-with-list"));
    });
}

void DLMS_GetRequest::releaseDescription()
{
    s_request.release();
}

DLMS_GetRequest::DLMS_GetRequest() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_GetRequest::DLMS_GetRequest(BYTE kind) : DLMS_GetRequest()
{
    select(kind);
}

DLMS_Object* DLMS_GetRequest::create()
{
    return new DLMS_GetRequest;
}

DLMS_Object* createGetRequest()
{
    return new DLMS_GetRequest;
}

void DLMS_GetRequest::setInvokeIdAndPriority(BYTE invokeId, BYTE priority)
{
    DLMS_KindInvokeId::set(getKindObject(), invokeId, priority);
}

void DLMS_GetRequest::copyInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority)
{
    DLMS_KindInvokeId::copy(getKindObject(), invokeIdPriority);
}

DLMS_InvokeIdPriority* DLMS_GetRequest::getInvokeIdAndPriority() const
{
    return DLMS_KindInvokeId::get(getKindObject());
}

void DLMS_GetRequest::setAttributeDescriptor(WORD classId, const ByteArray& logicalName, std::int8_t attributeId)
{
    select(kNormal);
    if (DLMS_NormalGetRequest* normal = asNormal())
        normal->setAttributeDescriptor(classId, logicalName, attributeId);
}

void DLMS_GetRequest::setAttributeDescriptorFromText(WORD classId, const CString& logicalName,
                                                     std::int8_t attributeId)
{
    select(kNormal);
    if (DLMS_NormalGetRequest* normal = asNormal())
        normal->setAttributeDescriptorFromText(classId, logicalName, attributeId);
}

void DLMS_GetRequest::setBlockNumber(DWORD blockNumber)
{
    select(kNext);
    if (DLMS_GetRequestForNextDatablock* next = asNext())
        next->setBlockNumber(blockNumber);
}

void releaseGetRequestDescriptions()
{
    DLMS_NormalGetRequest::releaseDescription();
    DLMS_GetRequestWithList::releaseDescription();
    DLMS_GetRequestForNextDatablock::releaseDescription();
    DLMS_GetRequest::releaseDescription();
}
