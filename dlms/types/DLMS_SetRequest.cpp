#include "dlms/types/DLMS_SetRequest.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_request;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_normal;
WORD s_normalInvokeIndex;
WORD s_normalDescriptorIndex;
WORD s_normalAccessIndex;
WORD s_normalValueIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_firstBlock;
WORD s_firstInvokeIndex;
WORD s_firstDescriptorIndex;
WORD s_firstAccessIndex;
WORD s_firstBlockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_block;
WORD s_blockInvokeIndex;
WORD s_blockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withList;
WORD s_listInvokeIndex;
WORD s_listDescriptorsIndex;
WORD s_listValuesIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_listFirstBlock;
WORD s_listFirstInvokeIndex;
WORD s_listFirstDescriptorsIndex;
WORD s_listFirstBlockIndex;

DLMS_TypeDescription* invokeIdDescription()
{
    return new DLMS_TypeDescription(DLMS_InvokeIdPriority::create, "Invoke-Id-and-Priority");
}

DLMS_TypeDescription* accessSelectionDescription(const char* name)
{
    return new DLMS_CheckedOptionalDescription(new DLMS_TypeDescription(DLMS_SelectiveAccessDescriptor::create, name));
}

DLMS_TypeDescription* descriptorListDescription()
{
    auto* list = new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_AttributeDescriptorListElement::create));
    list->setName("Attribute-descriptor-list");
    return list;
}
} // namespace

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetRequestPdu::buildDescription()
{
    return s_normal.get([](DLMS_SequenceDescription* d) {
        s_normalInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_normalDescriptorIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_AttributeDescriptor::create, "Cosem-attribute-descriptor"));
        s_normalAccessIndex = d->addElement(false, 0, accessSelectionDescription("Access_Selection"));
        s_normalValueIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Data::create, "Value"));
    });
}

void DLMS_SetRequestPdu::releaseDescription()
{
    s_normal.release();
}

DLMS_SetRequestPdu::DLMS_SetRequestPdu() : DLMS_InvokeIdSequence(buildDescription(), s_normalInvokeIndex) {}

DLMS_Object* createSetRequestPdu()
{
    return new DLMS_SetRequestPdu;
}

DLMS_AttributeDescriptor* DLMS_SetRequestPdu::getAttributeDescriptor() const
{
    return touch<DLMS_AttributeDescriptor>(s_normalDescriptorIndex);
}

DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> DLMS_SetRequestPdu::getAccessSelection() const
{
    return DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor>(component<DLMS_Optional>(s_normalAccessIndex));
}

bool DLMS_SetRequestPdu::setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters)
{
    return dlmsSetSelectiveAccess(element(s_normalAccessIndex), accessSelector, parameters);
}

DLMS_Data* DLMS_SetRequestPdu::getValue() const
{
    return component<DLMS_Data>(s_normalValueIndex);
}

bool DLMS_SetRequestPdu::setValue(DLMS_Data* value)
{
    DLMS_SequenceElement* e = element(s_normalValueIndex);
    if (!e || !value)
        return false;
    delete e->takeValue();
    e->setValue(value);
    e->setPresent(true);
    return true;
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetRequestWithFirstDataBlock::buildDescription()
{
    return s_firstBlock.get([](DLMS_SequenceDescription* d) {
        s_firstInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_firstDescriptorIndex = d->addElement(
            false, 0, new DLMS_TypeDescription(DLMS_AttributeDescriptor::create, "Cosem-attribute-descriptor"));
        s_firstAccessIndex = d->addElement(false, 0, accessSelectionDescription("Access-Selection"));
        s_firstBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(createDataBlockSA, "Data-Block"));
    });
}

void DLMS_SetRequestWithFirstDataBlock::releaseDescription()
{
    s_firstBlock.release();
}

DLMS_SetRequestWithFirstDataBlock::DLMS_SetRequestWithFirstDataBlock()
    : DLMS_InvokeIdSequence(buildDescription(), s_firstInvokeIndex) {}

DLMS_Object* createSetRequestWithFirstDataBlock()
{
    return new DLMS_SetRequestWithFirstDataBlock;
}

DLMS_AttributeDescriptor* DLMS_SetRequestWithFirstDataBlock::getAttributeDescriptor() const
{
    return touch<DLMS_AttributeDescriptor>(s_firstDescriptorIndex);
}

DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> DLMS_SetRequestWithFirstDataBlock::getAccessSelection() const
{
    return DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor>(component<DLMS_Optional>(s_firstAccessIndex));
}

bool DLMS_SetRequestWithFirstDataBlock::setSelectiveAccess(BYTE accessSelector, DLMS_Data* parameters)
{
    return dlmsSetSelectiveAccess(element(s_firstAccessIndex), accessSelector, parameters);
}

DLMS_DataBlock_SA* DLMS_SetRequestWithFirstDataBlock::getDataBlock() const
{
    return touch<DLMS_DataBlock_SA>(s_firstBlockIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetRequestWithDataBlock::buildDescription()
{
    return s_block.get([](DLMS_SequenceDescription* d) {
        s_blockInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_blockIndex = d->addElement(false, 0, new DLMS_TypeDescription(createDataBlockSA, "Data-Block"));
    });
}

void DLMS_SetRequestWithDataBlock::releaseDescription()
{
    s_block.release();
}

DLMS_SetRequestWithDataBlock::DLMS_SetRequestWithDataBlock()
    : DLMS_InvokeIdSequence(buildDescription(), s_blockInvokeIndex) {}

DLMS_Object* createSetRequestWithDataBlock()
{
    return new DLMS_SetRequestWithDataBlock;
}

DLMS_DataBlock_SA* DLMS_SetRequestWithDataBlock::getDataBlock() const
{
    return touch<DLMS_DataBlock_SA>(s_blockIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetRequestWithList::buildDescription()
{
    return s_withList.get([](DLMS_SequenceDescription* d) {
        s_listInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listDescriptorsIndex = d->addElement(false, 0, descriptorListDescription());
        auto* values = new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_Data::create));
        values->setName("Value-list");
        s_listValuesIndex = d->addElement(false, 0, values);
    });
}

void DLMS_SetRequestWithList::releaseDescription()
{
    s_withList.release();
}

DLMS_SetRequestWithList::DLMS_SetRequestWithList() : DLMS_InvokeIdSequence(buildDescription(), s_listInvokeIndex) {}

DLMS_Object* createSetRequestWithList()
{
    return new DLMS_SetRequestWithList;
}

DLMS_SequenceOf* DLMS_SetRequestWithList::getAttributeDescriptorList() const
{
    return component<DLMS_SequenceOf>(s_listDescriptorsIndex);
}

DLMS_SequenceOf* DLMS_SetRequestWithList::getValueList() const
{
    return component<DLMS_SequenceOf>(s_listValuesIndex);
}

bool DLMS_SetRequestWithList::addAttributeDescriptor(DLMS_Object* listElement)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listDescriptorsIndex);
    return list && list->addElement(listElement);
}

bool DLMS_SetRequestWithList::addValue(DLMS_Object* value)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listValuesIndex);
    return list && list->addElement(value);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetRequestWithListAndFirstDatablock::buildDescription()
{
    return s_listFirstBlock.get([](DLMS_SequenceDescription* d) {
        s_listFirstInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listFirstDescriptorsIndex = d->addElement(false, 0, descriptorListDescription());
        s_listFirstBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(createDataBlockSA, "Data-Block"));
    });
}

void DLMS_SetRequestWithListAndFirstDatablock::releaseDescription()
{
    s_listFirstBlock.release();
}

DLMS_SetRequestWithListAndFirstDatablock::DLMS_SetRequestWithListAndFirstDatablock()
    : DLMS_InvokeIdSequence(buildDescription(), s_listFirstInvokeIndex)
{
}

DLMS_Object* createSetRequestWithListAndFirstDatablock()
{
    return new DLMS_SetRequestWithListAndFirstDatablock;
}

DLMS_SequenceOf* DLMS_SetRequestWithListAndFirstDatablock::getAttributeDescriptorList() const
{
    return component<DLMS_SequenceOf>(s_listFirstDescriptorsIndex);
}

bool DLMS_SetRequestWithListAndFirstDatablock::addAttributeDescriptor(DLMS_Object* listElement)
{
    DLMS_SequenceOf* list = touch<DLMS_SequenceOf>(s_listFirstDescriptorsIndex);
    return list && list->addElement(listElement);
}

DLMS_DataBlock_SA* DLMS_SetRequestWithListAndFirstDatablock::getDataBlock() const
{
    return touch<DLMS_DataBlock_SA>(s_listFirstBlockIndex);
}

// ---------------------------------------------------------------------------

const DLMS_ChoiceDescription* DLMS_SetRequest::buildDescription()
{
    return s_request.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kNormal, new DLMS_TypeDescription(createSetRequestPdu, "Set-request-normal"));
        d->addAlternative(kWithFirstDataBlock, new DLMS_TypeDescription(createSetRequestWithFirstDataBlock,
                                                                        "Set-request-with-first-datablock"));
        d->addAlternative(kWithDataBlock,
                          new DLMS_TypeDescription(createSetRequestWithDataBlock, "Set-request-with-datablock"));
        d->addAlternative(kWithList, new DLMS_TypeDescription(createSetRequestWithList, "Set-request-with-list"));
        d->addAlternative(kWithListAndFirstDataBlock,
                          new DLMS_TypeDescription(createSetRequestWithListAndFirstDatablock,
                                                   "Set-request-with-list-and-first-datablock"));
    });
}

void DLMS_SetRequest::releaseDescription()
{
    s_request.release();
}

DLMS_SetRequest::DLMS_SetRequest() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_SetRequest::DLMS_SetRequest(BYTE kind) : DLMS_SetRequest()
{
    select(kind);
}

DLMS_Object* createSetRequest()
{
    return new DLMS_SetRequest;
}

void DLMS_SetRequest::setInvokeIdAndPriority(BYTE invokeId, BYTE priority)
{
    DLMS_KindInvokeId::set(getKindObject(), invokeId, priority);
}

DLMS_InvokeIdPriority* DLMS_SetRequest::getInvokeIdAndPriority() const
{
    return DLMS_KindInvokeId::get(getKindObject());
}

void DLMS_SetRequest::setAttributeDescriptor(WORD classId, const ByteArray& logicalName, std::int8_t attributeId)
{
    DLMS_AttributeDescriptor* descriptor = nullptr;
    if (DLMS_SetRequestPdu* normal = asNormal())
        descriptor = normal->getAttributeDescriptor();
    else if (DLMS_SetRequestWithFirstDataBlock* first = asWithFirstDataBlock())
        descriptor = first->getAttributeDescriptor();
    if (descriptor)
        descriptor->setAll(classId, logicalName, attributeId);
}

void DLMS_SetRequest::setAttributeDescriptorFromText(WORD classId, const CString& logicalName,
                                                     std::int8_t attributeId)
{
    ByteArray bytes;
    hexStringToByteArray(logicalName, bytes);
    setAttributeDescriptor(classId, bytes, attributeId);
}

DLMS_DataBlock_SA* DLMS_SetRequest::getDataBlock() const
{
    if (DLMS_SetRequestWithFirstDataBlock* first = asWithFirstDataBlock())
        return first->getDataBlock();
    if (DLMS_SetRequestWithDataBlock* block = asWithDataBlock())
        return block->getDataBlock();
    if (DLMS_SetRequestWithListAndFirstDatablock* listFirst = asWithListAndFirstDatablock())
        return listFirst->getDataBlock();
    return nullptr;
}

bool DLMS_SetRequest::setValue(DLMS_Data* value)
{
    if (!value)
        return false;
    if (DLMS_SetRequestPdu* normal = asNormal())
        return normal->setValue(value);
    if (DLMS_SetRequestWithList* list = asWithList())
        return list->addValue(value);
    if (DLMS_DataBlock_SA* block = getDataBlock())
        if (const DLMS_OctetString* octets = value->asOctetString())
            block->setRawData(*octets);
    return false;
}

void DLMS_SetRequest::setBlockNumber(DWORD blockNumber)
{
    if (DLMS_DataBlock_SA* block = getDataBlock())
        block->setBlockNumber(blockNumber);
}

void DLMS_SetRequest::setLastBlock(bool last)
{
    if (DLMS_DataBlock_SA* block = getDataBlock())
        block->setLastBlock(last);
}

DLMS_OctetString* DLMS_SetRequest::getRawData() const
{
    DLMS_DataBlock_SA* block = getDataBlock();
    if (!block)
        return nullptr;
    return block->editRawData();
}

bool DLMS_SetRequest::isLastBlock() const
{
    const DLMS_DataBlock_SA* block = getDataBlock();
    return block ? block->isLastBlock() : true;
}

void releaseSetRequestDescriptions()
{
    DLMS_SetRequestPdu::releaseDescription();
    DLMS_SetRequestWithFirstDataBlock::releaseDescription();
    DLMS_SetRequestWithDataBlock::releaseDescription();
    DLMS_SetRequestWithList::releaseDescription();
    DLMS_SetRequestWithListAndFirstDatablock::releaseDescription();
    DLMS_DataBlock_SA::releaseDescription();
    DLMS_SetRequest::releaseDescription();
}
