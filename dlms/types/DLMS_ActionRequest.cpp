#include "dlms/types/DLMS_ActionRequest.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_request;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_method;
WORD s_methodClassIndex;
WORD s_methodInstanceIndex;
WORD s_methodIdIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_normal;
WORD s_normalInvokeIndex;
WORD s_normalMethodIndex;
WORD s_normalParametersIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_next;
WORD s_nextInvokeIndex;
WORD s_nextBlockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withList;
WORD s_listInvokeIndex;
WORD s_listMethodsIndex;
WORD s_listParametersIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_firstPBlock;
WORD s_firstInvokeIndex;
WORD s_firstMethodIndex;
WORD s_firstPBlockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_listFirstPBlock;
WORD s_listFirstInvokeIndex;
WORD s_listFirstMethodsIndex;
WORD s_listFirstPBlockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_pBlock;
WORD s_pBlockInvokeIndex;
WORD s_pBlockIndex;

DLMS_TypeDescription* invokeIdDescription()
{
    return new DLMS_TypeDescription(DLMS_InvokeIdPriority::create, "Invoke-Id-and-Priority");
}

DLMS_TypeDescription* listDescription(DLMS_ObjectFactory element, const char* name)
{
    auto* list = new DLMS_SequenceOfDescription(new DLMS_TypeDescription(element));
    list->setName(name);
    return list;
}

DLMS_TypeDescription* pBlockDescription()
{
    return new DLMS_TypeDescription(createDataBlockSA, "pBlock");
}

bool addNewMethodDescriptor(DLMS_SequenceOf* list, WORD classId, const ByteArray& instanceId, BYTE methodId)
{
    if (!list)
        return false;
    auto* descriptor = static_cast<DLMS_MethodDescriptor*>(createMethodDescriptor());
    descriptor->set(classId, instanceId, methodId);
    if (list->addElement(descriptor))
        return true;
    delete descriptor;
    return false;
}

ByteArray octetsOf(const CString& hex)
{
    ByteArray bytes;
    hexStringToByteArray(hex, bytes);
    return bytes;
}
} // namespace

// The pblock setters of the kinds that carry one.
#define DLMS_ACTION_PBLOCK(ClassName, index)                                                       \
    DLMS_DataBlock_SA* ClassName::getPBlock() const                                                 \
    {                                                                                               \
        return component<DLMS_DataBlock_SA>(index);                                                 \
    }                                                                                               \
    void ClassName::setBlockNumber(DWORD blockNumber)                                               \
    {                                                                                               \
        if (DLMS_DataBlock_SA* block = touch<DLMS_DataBlock_SA>(index))                             \
            block->setBlockNumber(blockNumber);                                                     \
    }                                                                                               \
    void ClassName::setLastBlock(bool last)                                                         \
    {                                                                                               \
        if (DLMS_DataBlock_SA* block = touch<DLMS_DataBlock_SA>(index))                             \
            block->setLastBlock(last);                                                              \
    }                                                                                               \
    void ClassName::setRawData(const DLMS_OctetString& rawData)                                     \
    {                                                                                               \
        if (DLMS_DataBlock_SA* block = touch<DLMS_DataBlock_SA>(index))                             \
            block->setRawData(rawData);                                                             \
    }

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_MethodDescriptor::buildDescription()
{
    return s_method.get([](DLMS_SequenceDescription* d) {
        s_methodClassIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_ClassID::create, "Cosem-Class-Id"));
        s_methodInstanceIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_COSEMObjectInstanceID::create, "Cosem-Object-Instance-Id"));
        s_methodIdIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_COSEMObjectMethodID::create, "Cosem-Object-Method-Id"));
    });
}

void DLMS_MethodDescriptor::releaseDescription()
{
    s_method.release();
}

DLMS_MethodDescriptor::DLMS_MethodDescriptor() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createMethodDescriptor()
{
    return new DLMS_MethodDescriptor;
}

void DLMS_MethodDescriptor::set(WORD classId, const ByteArray& instanceId, BYTE methodId)
{
    setClassId(classId);
    setInstanceId(instanceId);
    setMethodId(methodId);
}

void DLMS_MethodDescriptor::set(WORD classId, const CString& instanceId, BYTE methodId)
{
    set(classId, octetsOf(instanceId), methodId);
}

void DLMS_MethodDescriptor::setClassId(WORD classId)
{
    if (DLMS_ClassID* value = getClassIdObject())
        value->setValue(classId);
}

void DLMS_MethodDescriptor::setInstanceId(const ByteArray& instanceId)
{
    if (DLMS_COSEMObjectInstanceID* value = getInstanceIdObject())
        value->setBytes(instanceId);
}

void DLMS_MethodDescriptor::setMethodId(BYTE methodId)
{
    if (DLMS_COSEMObjectMethodID* value = getMethodIdObject())
        value->setValue(static_cast<std::int8_t>(methodId));
}

WORD DLMS_MethodDescriptor::getClassId() const
{
    const DLMS_ClassID* value = getClassIdObject();
    return value ? value->getValue() : 0;
}

ByteArray* DLMS_MethodDescriptor::getInstanceId() const
{
    DLMS_COSEMObjectInstanceID* value = getInstanceIdObject();
    return value ? &value->getBytes() : nullptr;
}

BYTE DLMS_MethodDescriptor::getMethodId() const
{
    const DLMS_COSEMObjectMethodID* value = getMethodIdObject();
    return value ? static_cast<BYTE>(value->getValue()) : 0;
}

DLMS_ClassID* DLMS_MethodDescriptor::getClassIdObject() const
{
    return touch<DLMS_ClassID>(s_methodClassIndex);
}

DLMS_COSEMObjectInstanceID* DLMS_MethodDescriptor::getInstanceIdObject() const
{
    return touch<DLMS_COSEMObjectInstanceID>(s_methodInstanceIndex);
}

DLMS_COSEMObjectMethodID* DLMS_MethodDescriptor::getMethodIdObject() const
{
    return touch<DLMS_COSEMObjectMethodID>(s_methodIdIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_NormalActionRequest::buildDescription()
{
    return s_normal.get([](DLMS_SequenceDescription* d) {
        s_normalInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_normalMethodIndex = d->addElement(false, 0, new DLMS_TypeDescription(createMethodDescriptor, "Cosem-Method-Descriptor"));
        s_normalParametersIndex = d->addElement(
            false, 0, new DLMS_CheckedOptionalDescription(new DLMS_TypeDescription(createEmptyData, "Methode-Inv-Params")));
    });
}

void DLMS_NormalActionRequest::releaseDescription()
{
    s_normal.release();
}

DLMS_NormalActionRequest::DLMS_NormalActionRequest() : DLMS_InvokeIdSequence(buildDescription(), s_normalInvokeIndex) {}

DLMS_Object* createNormalActionRequest()
{
    return new DLMS_NormalActionRequest;
}

DLMS_MethodDescriptor* DLMS_NormalActionRequest::getMethodDescriptor() const
{
    return component<DLMS_MethodDescriptor>(s_normalMethodIndex);
}

void DLMS_NormalActionRequest::setMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId)
{
    if (DLMS_MethodDescriptor* descriptor = touch<DLMS_MethodDescriptor>(s_normalMethodIndex))
        descriptor->set(classId, instanceId, methodId);
}

DLMS_OptionalRef<DLMS_Data> DLMS_NormalActionRequest::getParameters() const
{
    return DLMS_OptionalRef<DLMS_Data>(component<DLMS_Optional>(s_normalParametersIndex));
}

bool DLMS_NormalActionRequest::setParameters(DLMS_Data* parameters)
{
    auto* optional = touch<DLMS_Optional>(s_normalParametersIndex);
    if (!optional || !parameters)
        return false;
    optional->setValue(parameters);
    optional->setPresent(true);
    return true;
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionRequestForNextPBlock::buildDescription()
{
    return s_next.get([](DLMS_SequenceDescription* d) {
        s_nextInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_nextBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned32::create, "Block-number"));
    });
}

void DLMS_ActionRequestForNextPBlock::releaseDescription()
{
    s_next.release();
}

DLMS_ActionRequestForNextPBlock::DLMS_ActionRequestForNextPBlock()
    : DLMS_InvokeIdSequence(buildDescription(), s_nextInvokeIndex) {}

DLMS_Object* createActionRequestForNextPBlock()
{
    return new DLMS_ActionRequestForNextPBlock;
}

DLMS_Unsigned32* DLMS_ActionRequestForNextPBlock::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_nextBlockIndex);
}

void DLMS_ActionRequestForNextPBlock::setBlockNumber(DWORD blockNumber)
{
    if (DLMS_Unsigned32* value = touch<DLMS_Unsigned32>(s_nextBlockIndex))
        value->setValue(blockNumber);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionRequestWithList::buildDescription()
{
    return s_withList.get([](DLMS_SequenceDescription* d) {
        s_listInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listMethodsIndex = d->addElement(false, 0, listDescription(createMethodDescriptor, "Cosem-method-descriptor"));
        s_listParametersIndex = d->addElement(false, 0, listDescription(createEmptyData, "Methode-Inv-Params"));
    });
}

void DLMS_ActionRequestWithList::releaseDescription()
{
    s_withList.release();
}

DLMS_ActionRequestWithList::DLMS_ActionRequestWithList()
    : DLMS_InvokeIdSequence(buildDescription(), s_listInvokeIndex) {}

DLMS_Object* createActionRequestWithList()
{
    return new DLMS_ActionRequestWithList;
}

DLMS_SequenceOf* DLMS_ActionRequestWithList::getMethodDescriptorList() const
{
    return component<DLMS_SequenceOf>(s_listMethodsIndex);
}

bool DLMS_ActionRequestWithList::addMethodDescriptor(DLMS_Object* descriptor)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listMethodsIndex);
    return list && list->addElement(descriptor);
}

bool DLMS_ActionRequestWithList::addMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId)
{
    return addNewMethodDescriptor(touch<DLMS_SequenceOf>(s_listMethodsIndex), classId, instanceId, methodId);
}

DLMS_SequenceOf* DLMS_ActionRequestWithList::getParameterList() const
{
    return component<DLMS_SequenceOf>(s_listParametersIndex);
}

bool DLMS_ActionRequestWithList::addParameter(DLMS_Object* parameter)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listParametersIndex);
    return list && list->addElement(parameter);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionRequestWithFirstPBlock::buildDescription()
{
    return s_firstPBlock.get([](DLMS_SequenceDescription* d) {
        s_firstInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_firstMethodIndex = d->addElement(false, 0, new DLMS_TypeDescription(createMethodDescriptor, "Cosem-Method-Descriptor"));
        s_firstPBlockIndex = d->addElement(false, 0, pBlockDescription());
    });
}

void DLMS_ActionRequestWithFirstPBlock::releaseDescription()
{
    s_firstPBlock.release();
}

DLMS_ActionRequestWithFirstPBlock::DLMS_ActionRequestWithFirstPBlock()
    : DLMS_InvokeIdSequence(buildDescription(), s_firstInvokeIndex) {}

DLMS_Object* createActionRequestWithFirstPBlock()
{
    return new DLMS_ActionRequestWithFirstPBlock;
}

DLMS_ACTION_PBLOCK(DLMS_ActionRequestWithFirstPBlock, s_firstPBlockIndex)

DLMS_MethodDescriptor* DLMS_ActionRequestWithFirstPBlock::getMethodDescriptor() const
{
    return component<DLMS_MethodDescriptor>(s_firstMethodIndex);
}

void DLMS_ActionRequestWithFirstPBlock::setMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId)
{
    if (DLMS_MethodDescriptor* descriptor = touch<DLMS_MethodDescriptor>(s_firstMethodIndex))
        descriptor->set(classId, instanceId, methodId);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionRequestWithListAndWithFirstPBlock::buildDescription()
{
    return s_listFirstPBlock.get([](DLMS_SequenceDescription* d) {
        s_listFirstInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listFirstMethodsIndex =
            d->addElement(false, 0, listDescription(createMethodDescriptor, "Cosem-method-descriptor-list"));
        s_listFirstPBlockIndex = d->addElement(false, 0, pBlockDescription());
    });
}

void DLMS_ActionRequestWithListAndWithFirstPBlock::releaseDescription()
{
    s_listFirstPBlock.release();
}

DLMS_ActionRequestWithListAndWithFirstPBlock::DLMS_ActionRequestWithListAndWithFirstPBlock()
    : DLMS_InvokeIdSequence(buildDescription(), s_listFirstInvokeIndex)
{
}

DLMS_Object* createActionRequestWithListAndFirstPBlock()
{
    return new DLMS_ActionRequestWithListAndWithFirstPBlock;
}

DLMS_ACTION_PBLOCK(DLMS_ActionRequestWithListAndWithFirstPBlock, s_listFirstPBlockIndex)

DLMS_SequenceOf* DLMS_ActionRequestWithListAndWithFirstPBlock::getMethodDescriptorList() const
{
    return component<DLMS_SequenceOf>(s_listFirstMethodsIndex);
}

bool DLMS_ActionRequestWithListAndWithFirstPBlock::addMethodDescriptor(DLMS_Object* descriptor)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listFirstMethodsIndex);
    return list && list->addElement(descriptor);
}

bool DLMS_ActionRequestWithListAndWithFirstPBlock::addMethodDescriptor(WORD classId, const ByteArray& instanceId,
                                                                       BYTE methodId)
{
    return addNewMethodDescriptor(touch<DLMS_SequenceOf>(s_listFirstMethodsIndex), classId, instanceId, methodId);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionRequestWithPBlock::buildDescription()
{
    return s_pBlock.get([](DLMS_SequenceDescription* d) {
        s_pBlockInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_pBlockIndex = d->addElement(false, 0, pBlockDescription());
    });
}

void DLMS_ActionRequestWithPBlock::releaseDescription()
{
    s_pBlock.release();
}

DLMS_ActionRequestWithPBlock::DLMS_ActionRequestWithPBlock()
    : DLMS_InvokeIdSequence(buildDescription(), s_pBlockInvokeIndex) {}

DLMS_Object* createActionRequestWithPBlock()
{
    return new DLMS_ActionRequestWithPBlock;
}

DLMS_ACTION_PBLOCK(DLMS_ActionRequestWithPBlock, s_pBlockIndex)

// ---------------------------------------------------------------------------

const DLMS_ChoiceDescription* DLMS_ActionRequest::buildDescription()
{
    return s_request.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kNormal, new DLMS_TypeDescription(createNormalActionRequest, "action-request-normal"));
        d->addAlternative(kNextPBlock,
                          new DLMS_TypeDescription(createActionRequestForNextPBlock, "action-request-next-pblock"));
        d->addAlternative(kWithList, new DLMS_TypeDescription(createActionRequestWithList, "action-request-with-list"));
        d->addAlternative(kWithFirstPBlock, new DLMS_TypeDescription(createActionRequestWithFirstPBlock,
                                                                     "action-request-with-first-pblock"));
        d->addAlternative(kWithListAndFirstPBlock,
                          new DLMS_TypeDescription(createActionRequestWithListAndFirstPBlock,
                                                   "Action-request-with-list-and-first-pblock"));
        d->addAlternative(kWithPBlock,
                          new DLMS_TypeDescription(createActionRequestWithPBlock, "Action-request-with-pblock"));
    });
}

void DLMS_ActionRequest::releaseDescription()
{
    s_request.release();
}

DLMS_ActionRequest::DLMS_ActionRequest() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_ActionRequest::DLMS_ActionRequest(BYTE kind) : DLMS_ActionRequest()
{
    select(kind);
}

DLMS_Object* createActionRequest()
{
    return new DLMS_ActionRequest;
}

DLMS_InvokeIdPriority* DLMS_ActionRequest::getInvokeIdAndPriority() const
{
    return DLMS_KindInvokeId::get(getKindObject());
}

void DLMS_ActionRequest::setInvokeIdAndPriority(BYTE invokeId, BYTE priority)
{
    if (DLMS_InvokeIdPriority* value = getInvokeIdAndPriority()) {
        DLMS_InvokeIdPriority wanted(*value);
        wanted.setInvokeId(invokeId);
        wanted.setPriority(priority);
        setInvokeIdAndPriority(wanted);
    }
}

void DLMS_ActionRequest::setInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority)
{
    DLMS_KindInvokeId::copy(getKindObject(), invokeIdPriority);
}

void DLMS_ActionRequest::setMethodDescriptor(WORD classId, const ByteArray& instanceId, BYTE methodId)
{
    if (DLMS_NormalActionRequest* kind = asNormal())
        kind->setMethodDescriptor(classId, instanceId, methodId);
    else if (DLMS_ActionRequestWithFirstPBlock* kind = asWithFirstPBlock())
        kind->setMethodDescriptor(classId, instanceId, methodId);
    else if (DLMS_ActionRequestWithList* kind = asWithList())
        kind->addMethodDescriptor(classId, instanceId, methodId);
    else if (DLMS_ActionRequestWithListAndWithFirstPBlock* kind = asWithListAndFirstPBlock())
        kind->addMethodDescriptor(classId, instanceId, methodId);
}

void DLMS_ActionRequest::setMethodDescriptor(WORD classId, const CString& instanceId, BYTE methodId)
{
    setMethodDescriptor(classId, octetsOf(instanceId), methodId);
}

void DLMS_ActionRequest::setBlockNumber(DWORD blockNumber)
{
    if (DLMS_ActionRequestForNextPBlock* kind = asNextPBlock())
        kind->setBlockNumber(blockNumber);
    else if (DLMS_ActionRequestWithFirstPBlock* kind = asWithFirstPBlock())
        kind->setBlockNumber(blockNumber);
    else if (DLMS_ActionRequestWithListAndWithFirstPBlock* kind = asWithListAndFirstPBlock())
        kind->setBlockNumber(blockNumber);
    else if (DLMS_ActionRequestWithPBlock* kind = asWithPBlock())
        kind->setBlockNumber(blockNumber);
}

void DLMS_ActionRequest::setLastBlock(bool last)
{
    if (DLMS_ActionRequestWithFirstPBlock* kind = asWithFirstPBlock())
        kind->setLastBlock(last);
    else if (DLMS_ActionRequestWithListAndWithFirstPBlock* kind = asWithListAndFirstPBlock())
        kind->setLastBlock(last);
    else if (DLMS_ActionRequestWithPBlock* kind = asWithPBlock())
        kind->setLastBlock(last);
}

void DLMS_ActionRequest::setRawData(const DLMS_OctetString& rawData)
{
    if (DLMS_ActionRequestWithFirstPBlock* kind = asWithFirstPBlock())
        kind->setRawData(rawData);
    else if (DLMS_ActionRequestWithListAndWithFirstPBlock* kind = asWithListAndFirstPBlock())
        kind->setRawData(rawData);
    else if (DLMS_ActionRequestWithPBlock* kind = asWithPBlock())
        kind->setRawData(rawData);
}

void releaseActionRequestDescriptions()
{
    DLMS_NormalActionRequest::releaseDescription();
    DLMS_ActionRequestForNextPBlock::releaseDescription();
    DLMS_ActionRequestWithList::releaseDescription();
    DLMS_ActionRequestWithFirstPBlock::releaseDescription();
    DLMS_ActionRequestWithListAndWithFirstPBlock::releaseDescription();
    DLMS_ActionRequestWithPBlock::releaseDescription();
    DLMS_MethodDescriptor::releaseDescription();
    DLMS_ActionRequest::releaseDescription();
}
