#include "dlms/types/DLMS_SetResponse.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_response;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_normal;
WORD s_normalInvokeIndex;
WORD s_normalResultIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_block;
WORD s_blockInvokeIndex;
WORD s_blockNumberIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_last;
WORD s_lastInvokeIndex;
WORD s_lastResultIndex;
WORD s_lastNumberIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_lastWithList;
WORD s_lastListInvokeIndex;
WORD s_lastListResultIndex;
WORD s_lastListNumberIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withList;
WORD s_listInvokeIndex;
WORD s_listResultIndex;

DLMS_TypeDescription* invokeIdDescription()
{
    return new DLMS_TypeDescription(DLMS_InvokeIdPriority::create, "Invoke-Id-and-Priority");
}

DLMS_TypeDescription* resultDescription()
{
    return new DLMS_TypeDescription(createDataAccessResult, "Result");
}

DLMS_TypeDescription* resultListDescription()
{
    auto* list = new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createDataAccessResult));
    list->setName("Result");
    return list;
}

DLMS_TypeDescription* blockNumberDescription()
{
    return new DLMS_TypeDescription(DLMS_Unsigned32::create, "Block-number");
}

DLMS_DataAccessResult* resultAt(const DLMS_SequenceOf* list, unsigned index)
{
    if (!list || index >= static_cast<unsigned>(list->getElementCount()))
        return nullptr;
    return dynamic_cast<DLMS_DataAccessResult*>(list->getElement(static_cast<int>(index)));
}
} // namespace

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetResponsePdu::buildDescription()
{
    return s_normal.get([](DLMS_SequenceDescription* d) {
        s_normalInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_normalResultIndex = d->addElement(false, 0, resultDescription());
    });
}

void DLMS_SetResponsePdu::releaseDescription()
{
    s_normal.release();
}

DLMS_SetResponsePdu::DLMS_SetResponsePdu() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createSetResponsePdu()
{
    return new DLMS_SetResponsePdu;
}

DLMS_InvokeIdPriority* DLMS_SetResponsePdu::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_normalInvokeIndex);
}

DLMS_DataAccessResult* DLMS_SetResponsePdu::getResult() const
{
    return component<DLMS_DataAccessResult>(s_normalResultIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetResponseForDataBlock::buildDescription()
{
    return s_block.get([](DLMS_SequenceDescription* d) {
        s_blockInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_blockNumberIndex = d->addElement(false, 0, blockNumberDescription());
    });
}

void DLMS_SetResponseForDataBlock::releaseDescription()
{
    s_block.release();
}

DLMS_SetResponseForDataBlock::DLMS_SetResponseForDataBlock() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createSetResponseForDataBlock()
{
    return new DLMS_SetResponseForDataBlock;
}

DLMS_InvokeIdPriority* DLMS_SetResponseForDataBlock::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_blockInvokeIndex);
}

DLMS_Unsigned32* DLMS_SetResponseForDataBlock::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_blockNumberIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetResponseForLastDataBlock::buildDescription()
{
    return s_last.get([](DLMS_SequenceDescription* d) {
        s_lastInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_lastResultIndex = d->addElement(false, 0, resultDescription());
        s_lastNumberIndex = d->addElement(false, 0, blockNumberDescription());
    });
}

void DLMS_SetResponseForLastDataBlock::releaseDescription()
{
    s_last.release();
}

DLMS_SetResponseForLastDataBlock::DLMS_SetResponseForLastDataBlock() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createSetResponseForLastDataBlock()
{
    return new DLMS_SetResponseForLastDataBlock;
}

DLMS_InvokeIdPriority* DLMS_SetResponseForLastDataBlock::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_lastInvokeIndex);
}

DLMS_DataAccessResult* DLMS_SetResponseForLastDataBlock::getResult() const
{
    return component<DLMS_DataAccessResult>(s_lastResultIndex);
}

DLMS_Unsigned32* DLMS_SetResponseForLastDataBlock::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_lastNumberIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetResponseForLastDataBlockWithList::buildDescription()
{
    return s_lastWithList.get([](DLMS_SequenceDescription* d) {
        s_lastListInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_lastListResultIndex = d->addElement(false, 0, resultListDescription());
        s_lastListNumberIndex = d->addElement(false, 0, blockNumberDescription());
    });
}

void DLMS_SetResponseForLastDataBlockWithList::releaseDescription()
{
    s_lastWithList.release();
}

DLMS_SetResponseForLastDataBlockWithList::DLMS_SetResponseForLastDataBlockWithList()
    : DLMS_SequenceWrapper(buildDescription())
{
}

DLMS_Object* createSetResponseForLastDataBlockWithList()
{
    return new DLMS_SetResponseForLastDataBlockWithList;
}

DLMS_InvokeIdPriority* DLMS_SetResponseForLastDataBlockWithList::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_lastListInvokeIndex);
}

DLMS_SequenceOf* DLMS_SetResponseForLastDataBlockWithList::getResultList() const
{
    return component<DLMS_SequenceOf>(s_lastListResultIndex);
}

DLMS_DataAccessResult* DLMS_SetResponseForLastDataBlockWithList::getResult(unsigned index) const
{
    return resultAt(getResultList(), index);
}

DLMS_Unsigned32* DLMS_SetResponseForLastDataBlockWithList::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_lastListNumberIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_SetResponseWithList::buildDescription()
{
    return s_withList.get([](DLMS_SequenceDescription* d) {
        s_listInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listResultIndex = d->addElement(false, 0, resultListDescription());
    });
}

void DLMS_SetResponseWithList::releaseDescription()
{
    s_withList.release();
}

DLMS_SetResponseWithList::DLMS_SetResponseWithList() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createSetResponseWithList()
{
    return new DLMS_SetResponseWithList;
}

DLMS_InvokeIdPriority* DLMS_SetResponseWithList::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_listInvokeIndex);
}

DLMS_SequenceOf* DLMS_SetResponseWithList::getResultList() const
{
    return component<DLMS_SequenceOf>(s_listResultIndex);
}

DLMS_DataAccessResult* DLMS_SetResponseWithList::getResult(unsigned index) const
{
    return resultAt(getResultList(), index);
}

// ---------------------------------------------------------------------------

const DLMS_ChoiceDescription* DLMS_SetResponse::buildDescription()
{
    return s_response.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kNormal, new DLMS_TypeDescription(createSetResponsePdu, "Set-response-normal"));
        d->addAlternative(kDataBlock, new DLMS_TypeDescription(createSetResponseForDataBlock, "Set-response-datablock"));
        d->addAlternative(kLastDataBlock,
                          new DLMS_TypeDescription(createSetResponseForLastDataBlock, "Set-response-last-datablock"));
        d->addAlternative(kLastDataBlockWithList,
                          new DLMS_TypeDescription(createSetResponseForLastDataBlockWithList,
                                                   "Set-response-last-datablock-with-list"));
        d->addAlternative(kWithList, new DLMS_TypeDescription(createSetResponseWithList, "Set-response-with-list"));
    });
}

void DLMS_SetResponse::releaseDescription()
{
    s_response.release();
}

DLMS_SetResponse::DLMS_SetResponse() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_SetResponse::DLMS_SetResponse(BYTE kind) : DLMS_SetResponse()
{
    select(kind);
}

DLMS_Object* createSetResponse()
{
    return new DLMS_SetResponse;
}

DLMS_DataAccessResult* DLMS_SetResponse::getResult(unsigned index) const
{
    if (const DLMS_SetResponsePdu* normal = asNormal())
        return normal->getResult();
    if (const DLMS_SetResponseForLastDataBlock* last = asLastDataBlock())
        return last->getResult();
    if (const DLMS_SetResponseForLastDataBlockWithList* lastList = asLastDataBlockWithList())
        return lastList->getResult(index);
    if (const DLMS_SetResponseWithList* list = asWithList())
        return list->getResult(index);
    return nullptr;
}

DWORD DLMS_SetResponse::getBlockNumber() const
{
    const DLMS_Unsigned32* number = nullptr;
    if (const DLMS_SetResponseForDataBlock* block = asDataBlock())
        number = block->getBlockNumber();
    else if (const DLMS_SetResponseForLastDataBlock* last = asLastDataBlock())
        number = last->getBlockNumber();
    else if (const DLMS_SetResponseForLastDataBlockWithList* lastList = asLastDataBlockWithList())
        number = lastList->getBlockNumber();
    return number ? number->getValue() : 0;
}

void releaseSetResponseDescriptions()
{
    DLMS_SetResponsePdu::releaseDescription();
    DLMS_SetResponseForDataBlock::releaseDescription();
    DLMS_SetResponseForLastDataBlock::releaseDescription();
    DLMS_SetResponseForLastDataBlockWithList::releaseDescription();
    DLMS_SetResponseWithList::releaseDescription();
    DLMS_SetResponse::releaseDescription();
}
