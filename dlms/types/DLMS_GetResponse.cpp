#include "dlms/types/DLMS_GetResponse.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_response;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_dataBlock;
WORD s_blockLastIndex;
WORD s_blockNumberIndex;
WORD s_blockResultIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_normal;
WORD s_normalInvokeIndex;
WORD s_normalResultIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withDataBlock;
WORD s_blockInvokeIndex;
WORD s_blockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withList;
WORD s_listInvokeIndex;
WORD s_listIndex;

DLMS_TypeDescription* invokeIdDescription()
{
    return new DLMS_TypeDescription(DLMS_InvokeIdPriority::create, "Invoke-Id-and-Priority");
}
} // namespace

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_DataBlock_G::buildDescription()
{
    return s_dataBlock.get([](DLMS_SequenceDescription* d) {
        s_blockLastIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Boolean::create, "Last-Block"));
        s_blockNumberIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned32::create, "Block-number"));
        auto* result = new DLMS_ChoiceDescription;
        result->setName("Result");
        result->addAlternative(kRawData, new DLMS_TypeDescription(DLMS_OctetString::create, "raw-data"));
        result->addAlternative(kDataAccessResult,
                               new DLMS_TypeDescription(createDataAccessResult, "data-access-result"));
        s_blockResultIndex = d->addElement(false, 0, result);
    });
}

void DLMS_DataBlock_G::releaseDescription()
{
    s_dataBlock.release();
}

DLMS_DataBlock_G::DLMS_DataBlock_G() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_DataBlock_G::create()
{
    return new DLMS_DataBlock_G;
}

bool DLMS_DataBlock_G::isLastBlock() const
{
    const DLMS_Boolean* last = getLastBlockObject();
    return last ? last->getValue() : true;
}

DWORD DLMS_DataBlock_G::getBlockNumber() const
{
    const DLMS_Unsigned32* number = getBlockNumberObject();
    return number ? number->getValue() : 0;
}

DLMS_OctetString* DLMS_DataBlock_G::getRawData() const
{
    return dynamic_cast<DLMS_OctetString*>(getResultValue());
}

DLMS_Object* DLMS_DataBlock_G::getResultValue() const
{
    const DLMS_Choice* result = getResultChoice();
    return result ? result->getValue() : nullptr;
}

DLMS_DataAccessResult* DLMS_DataBlock_G::getDataAccessResultObject() const
{
    return dynamic_cast<DLMS_DataAccessResult*>(getResultValue());
}

DLMS_Boolean* DLMS_DataBlock_G::getLastBlockObject() const
{
    return component<DLMS_Boolean>(s_blockLastIndex);
}

DLMS_Unsigned32* DLMS_DataBlock_G::getBlockNumberObject() const
{
    return component<DLMS_Unsigned32>(s_blockNumberIndex);
}

DLMS_Choice* DLMS_DataBlock_G::getResultChoice() const
{
    return component<DLMS_Choice>(s_blockResultIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_GetResponsePdu::buildDescription()
{
    return s_normal.get([](DLMS_SequenceDescription* d) {
        s_normalInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_normalResultIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_GetDataResult::create, "Result"));
    });
}

void DLMS_GetResponsePdu::releaseDescription()
{
    s_normal.release();
}

DLMS_GetResponsePdu::DLMS_GetResponsePdu() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_GetResponsePdu::create()
{
    return new DLMS_GetResponsePdu;
}

DLMS_InvokeIdPriority* DLMS_GetResponsePdu::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_normalInvokeIndex);
}

DLMS_GetDataResult* DLMS_GetResponsePdu::getResult() const
{
    return component<DLMS_GetDataResult>(s_normalResultIndex);
}

BYTE DLMS_GetResponsePdu::getDataAccessResult() const
{
    const DLMS_GetDataResult* result = getResult();
    return result ? result->getDataAccessResult() : 0;
}

DLMS_Object* DLMS_GetResponsePdu::getResultValue() const
{
    const DLMS_GetDataResult* result = getResult();
    return result ? result->getKindObject() : nullptr;
}

DLMS_Object* DLMS_GetResponsePdu::takeResultValue()
{
    DLMS_GetDataResult* result = getResult();
    return result ? result->takeValue() : nullptr;
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_GetResponseWithDataBlock::buildDescription()
{
    return s_withDataBlock.get([](DLMS_SequenceDescription* d) {
        s_blockInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_blockIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_DataBlock_G::create, "Result"));
    });
}

void DLMS_GetResponseWithDataBlock::releaseDescription()
{
    s_withDataBlock.release();
}

DLMS_GetResponseWithDataBlock::DLMS_GetResponseWithDataBlock() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_GetResponseWithDataBlock::create()
{
    return new DLMS_GetResponseWithDataBlock;
}

DLMS_InvokeIdPriority* DLMS_GetResponseWithDataBlock::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_blockInvokeIndex);
}

DLMS_DataBlock_G* DLMS_GetResponseWithDataBlock::getDataBlock() const
{
    return component<DLMS_DataBlock_G>(s_blockIndex);
}

DWORD DLMS_GetResponseWithDataBlock::getBlockNumber() const
{
    const DLMS_DataBlock_G* block = getDataBlock();
    return block ? block->getBlockNumber() : 0;
}

bool DLMS_GetResponseWithDataBlock::isLastBlock() const
{
    const DLMS_DataBlock_G* block = getDataBlock();
    return block ? block->isLastBlock() : true;
}

BYTE DLMS_GetResponseWithDataBlock::getDataAccessResult() const
{
    const DLMS_DataAccessResult* result = getDataAccessResultObject();
    return result ? static_cast<BYTE>(result->getValue()) : 0;
}

DLMS_DataAccessResult* DLMS_GetResponseWithDataBlock::getDataAccessResultObject() const
{
    const DLMS_DataBlock_G* block = getDataBlock();
    return block ? block->getDataAccessResultObject() : nullptr;
}

DLMS_OctetString* DLMS_GetResponseWithDataBlock::getRawData() const
{
    const DLMS_DataBlock_G* block = getDataBlock();
    return block ? block->getRawData() : nullptr;
}

DLMS_Object* DLMS_GetResponseWithDataBlock::getResultValue() const
{
    const DLMS_DataBlock_G* block = getDataBlock();
    return block ? block->getResultValue() : nullptr;
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_GetResponseWithList::buildDescription()
{
    return s_withList.get([](DLMS_SequenceDescription* d) {
        s_listInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listIndex = d->addElement(
            false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_GetDataResult::create, "Result")));
    });
}

void DLMS_GetResponseWithList::releaseDescription()
{
    s_withList.release();
}

DLMS_GetResponseWithList::DLMS_GetResponseWithList() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_GetResponseWithList::create()
{
    return new DLMS_GetResponseWithList;
}

DLMS_InvokeIdPriority* DLMS_GetResponseWithList::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_listInvokeIndex);
}

DLMS_SequenceOf* DLMS_GetResponseWithList::getResultList() const
{
    return component<DLMS_SequenceOf>(s_listIndex);
}

int DLMS_GetResponseWithList::getResultCount() const
{
    const DLMS_SequenceOf* list = getResultList();
    return list ? list->getElementCount() : 0;
}

DLMS_GetDataResult* DLMS_GetResponseWithList::getResult(int index) const
{
    const DLMS_SequenceOf* list = getResultList();
    return list ? dynamic_cast<DLMS_GetDataResult*>(list->getElement(index)) : nullptr;
}

DLMS_Object* DLMS_GetResponseWithList::takeResultValue(int index)
{
    DLMS_GetDataResult* result = getResult(index);
    return result ? result->takeValue() : nullptr;
}

// ---------------------------------------------------------------------------

const DLMS_ChoiceDescription* DLMS_GetResponse::buildDescription()
{
    return s_response.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kNormal, new DLMS_TypeDescription(DLMS_GetResponsePdu::create, "Get-response-normal"));
        d->addAlternative(kWithDataBlock, new DLMS_TypeDescription(DLMS_GetResponseWithDataBlock::create,
                                                                   "Get-response-with-datablock"));
        d->addAlternative(kWithList,
                          new DLMS_TypeDescription(DLMS_GetResponseWithList::create, "Get-response-with-list"));
    });
}

void DLMS_GetResponse::releaseDescription()
{
    s_response.release();
}

DLMS_GetResponse::DLMS_GetResponse() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_GetResponse::DLMS_GetResponse(BYTE kind) : DLMS_GetResponse()
{
    select(kind);
}

DLMS_Object* DLMS_GetResponse::create()
{
    return new DLMS_GetResponse;
}

DLMS_Object* createGetResponse()
{
    return new DLMS_GetResponse;
}

BYTE DLMS_GetResponse::getDataAccessResult() const
{
    if (const DLMS_GetResponsePdu* normal = asNormal())
        return normal->getDataAccessResult();
    if (const DLMS_GetResponseWithDataBlock* block = asWithDataBlock())
        return block->getDataAccessResult();
    return 0;
}

bool DLMS_GetResponse::isLastBlock() const
{
    const DLMS_GetResponseWithDataBlock* block = asWithDataBlock();
    return block ? block->isLastBlock() : true;
}

DLMS_OctetString* DLMS_GetResponse::getRawData() const
{
    const DLMS_GetResponseWithDataBlock* block = asWithDataBlock();
    return block ? block->getRawData() : nullptr;
}

void releaseGetResponseDescriptions()
{
    DLMS_GetResponseWithDataBlock::releaseDescription();
    DLMS_GetResponsePdu::releaseDescription();
    DLMS_GetResponseWithList::releaseDescription();
    DLMS_DataBlock_G::releaseDescription();
    DLMS_GetDataResult::releaseDescription();
    DLMS_GetResponse::releaseDescription();
}
