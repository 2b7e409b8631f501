#include "dlms/types/DLMS_ActionResponse.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_response;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_pdu;
WORD s_pduResultIndex;
WORD s_pduReturnIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_normal;
WORD s_normalInvokeIndex;
WORD s_normalSingleIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_pBlock;
WORD s_pBlockInvokeIndex;
WORD s_pBlockIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_withList;
WORD s_listInvokeIndex;
WORD s_listIndex;

DLMS_DescriptionHolder<DLMS_SequenceDescription> s_next;
WORD s_nextInvokeIndex;
WORD s_nextBlockIndex;

DLMS_TypeDescription* invokeIdDescription()
{
    return new DLMS_TypeDescription(DLMS_InvokeIdPriority::create, "Invoke-Id-and-Priority");
}
// The return parameters' marker where some meters leave it out: a response
// that ends after its result has none. Such a response encodes back as it
// came, without the marker.
class TrailingReturnParameters : public DLMS_CheckedOptional {
public:
    using DLMS_CheckedOptional::DLMS_CheckedOptional;

    DLMS_ResultCode load(AXDR_MessageReader& reader) override
    {
        m_markerLeftOut = !reader.failed() && !reader.hasMoreData();
        return m_markerLeftOut ? DLMS_RESULT_NO_ERROR : DLMS_CheckedOptional::load(reader);
    }
    void appendAXDRMessage(AXDR_Message& message) const override
    {
        if (!leftOut())
            DLMS_CheckedOptional::appendAXDRMessage(message);
    }
    int getSize() const override { return leftOut() ? 0 : DLMS_CheckedOptional::getSize(); }

private:
    bool leftOut() const { return m_markerLeftOut && !isPresent(); }

    bool m_markerLeftOut = false;
};

class TrailingReturnParametersDescription : public DLMS_CheckedOptionalDescription {
public:
    using DLMS_CheckedOptionalDescription::DLMS_CheckedOptionalDescription;

    DLMS_Object* create() const override
    {
        auto* optional = new TrailingReturnParameters(this);
        optional->setEncoding(getEncoding());
        optional->setTypeDescription(this);
        return optional;
    }
};
} // namespace

// ---------------------------------------------------------------------------

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_singlePdu;

void addResponsePduElements(DLMS_SequenceDescription* d, DLMS_CheckedOptionalDescription* returnParameters)
{
    s_pduResultIndex = d->addElement(false, 0, new DLMS_TypeDescription(createActionResult, "Result"));
    s_pduReturnIndex = d->addElement(false, 0, returnParameters);
}

DLMS_TypeDescription* returnParametersType()
{
    return new DLMS_TypeDescription(DLMS_GetDataResult::create, "Return-Parameters");
}

// The single response of a normal action response: the only place where the
// message may end after the result.
const DLMS_SequenceDescription* singleResponseDescription()
{
    return s_singlePdu.get([](DLMS_SequenceDescription* d) {
        addResponsePduElements(d, new TrailingReturnParametersDescription(returnParametersType()));
    });
}

class SingleActionResponsePdu : public DLMS_ActionResponsePdu {
public:
    SingleActionResponsePdu() : DLMS_ActionResponsePdu(singleResponseDescription()) {}
};

DLMS_Object* createSingleActionResponsePdu()
{
    return new SingleActionResponsePdu;
}
} // namespace

const DLMS_SequenceDescription* DLMS_ActionResponsePdu::buildDescription()
{
    return s_pdu.get([](DLMS_SequenceDescription* d) {
        addResponsePduElements(d, new DLMS_CheckedOptionalDescription(returnParametersType()));
    });
}

void DLMS_ActionResponsePdu::releaseDescription()
{
    s_pdu.release();
    s_singlePdu.release();
}

DLMS_ActionResponsePdu::DLMS_ActionResponsePdu() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_ActionResponsePdu::DLMS_ActionResponsePdu(const DLMS_SequenceDescription* description)
    : DLMS_SequenceWrapper(description)
{
}

DLMS_Object* createActionResponsePdu()
{
    return new DLMS_ActionResponsePdu;
}

BYTE DLMS_ActionResponsePdu::getResult() const
{
    const DLMS_ActionResult* result = getResultObject();
    return result ? static_cast<BYTE>(result->getValue()) : 0;
}

DLMS_ActionResult* DLMS_ActionResponsePdu::getResultObject() const
{
    return component<DLMS_ActionResult>(s_pduResultIndex);
}

DLMS_OptionalRef<DLMS_GetDataResult> DLMS_ActionResponsePdu::getReturnParametersRef() const
{
    return DLMS_OptionalRef<DLMS_GetDataResult>(component<DLMS_Optional>(s_pduReturnIndex));
}

DLMS_Data* DLMS_ActionResponsePdu::getReturnParameters() const
{
    const DLMS_OptionalRef<DLMS_GetDataResult> ref = getReturnParametersRef();
    return ref.isPresent() && ref.getValue() ? ref.getValue()->asData() : nullptr;
}

BYTE DLMS_ActionResponsePdu::getReturnDataAccessResult() const
{
    const DLMS_OptionalRef<DLMS_GetDataResult> ref = getReturnParametersRef();
    return ref.isPresent() && ref.getValue() ? ref.getValue()->getDataAccessResult() : 0;
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_NormalActionResponse::buildDescription()
{
    return s_normal.get([](DLMS_SequenceDescription* d) {
        s_normalInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_normalSingleIndex =
            d->addElement(false, 0, new DLMS_TypeDescription(createSingleActionResponsePdu, "single-response"));
    });
}

void DLMS_NormalActionResponse::releaseDescription()
{
    s_normal.release();
}

DLMS_NormalActionResponse::DLMS_NormalActionResponse() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createNormalActionResponse()
{
    return new DLMS_NormalActionResponse;
}

DLMS_InvokeIdPriority* DLMS_NormalActionResponse::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_normalInvokeIndex);
}

DLMS_ActionResponsePdu* DLMS_NormalActionResponse::getSingleResponse() const
{
    return component<DLMS_ActionResponsePdu>(s_normalSingleIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionResponseWithPBlock::buildDescription()
{
    return s_pBlock.get([](DLMS_SequenceDescription* d) {
        s_pBlockInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_pBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(createDataBlockSA, "pBlock"));
    });
}

void DLMS_ActionResponseWithPBlock::releaseDescription()
{
    s_pBlock.release();
}

DLMS_ActionResponseWithPBlock::DLMS_ActionResponseWithPBlock() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createActionResponseWithPBlock()
{
    return new DLMS_ActionResponseWithPBlock;
}

DLMS_InvokeIdPriority* DLMS_ActionResponseWithPBlock::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_pBlockInvokeIndex);
}

DLMS_DataBlock_SA* DLMS_ActionResponseWithPBlock::getPBlock() const
{
    return component<DLMS_DataBlock_SA>(s_pBlockIndex);
}

bool DLMS_ActionResponseWithPBlock::isLastBlock() const
{
    const DLMS_DataBlock_SA* block = getPBlock();
    return block ? block->isLastBlock() : true;
}

DWORD DLMS_ActionResponseWithPBlock::getBlockNumber() const
{
    const DLMS_DataBlock_SA* block = getPBlock();
    return block ? block->getBlockNumberValue() : 0;
}

DLMS_OctetString* DLMS_ActionResponseWithPBlock::getRawData() const
{
    const DLMS_DataBlock_SA* block = getPBlock();
    return block ? block->getRawData() : nullptr;
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionResponseWithList::buildDescription()
{
    return s_withList.get([](DLMS_SequenceDescription* d) {
        s_listInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_listIndex = d->addElement(
            false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createActionResponsePdu, "Response")));
    });
}

void DLMS_ActionResponseWithList::releaseDescription()
{
    s_withList.release();
}

DLMS_ActionResponseWithList::DLMS_ActionResponseWithList() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createActionResponseWithList()
{
    return new DLMS_ActionResponseWithList;
}

DLMS_InvokeIdPriority* DLMS_ActionResponseWithList::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_listInvokeIndex);
}

DLMS_SequenceOf* DLMS_ActionResponseWithList::getResponseList() const
{
    return component<DLMS_SequenceOf>(s_listIndex);
}

// ---------------------------------------------------------------------------

const DLMS_SequenceDescription* DLMS_ActionResponseForNextPBlock::buildDescription()
{
    return s_next.get([](DLMS_SequenceDescription* d) {
        s_nextInvokeIndex = d->addElement(false, 0, invokeIdDescription());
        s_nextBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned32::create, "Block-number"));
    });
}

void DLMS_ActionResponseForNextPBlock::releaseDescription()
{
    s_next.release();
}

DLMS_ActionResponseForNextPBlock::DLMS_ActionResponseForNextPBlock() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* createActionResponseForNextPBlock()
{
    return new DLMS_ActionResponseForNextPBlock;
}

DLMS_InvokeIdPriority* DLMS_ActionResponseForNextPBlock::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(s_nextInvokeIndex);
}

DLMS_Unsigned32* DLMS_ActionResponseForNextPBlock::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_nextBlockIndex);
}

// ---------------------------------------------------------------------------

const DLMS_ChoiceDescription* DLMS_ActionResponse::buildDescription()
{
    return s_response.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(kNormal, new DLMS_TypeDescription(createNormalActionResponse, "Action-Response-normal"));
        d->addAlternative(kWithPBlock,
                          new DLMS_TypeDescription(createActionResponseWithPBlock, "Action-Response-with-pblock"));
        d->addAlternative(kWithList,
                          new DLMS_TypeDescription(createActionResponseWithList, "Action-Response-with-list"));
        d->addAlternative(kNextPBlock, new DLMS_TypeDescription(createActionResponseForNextPBlock,
                                                                "Action-Response-for-next-pblock"));
    });
}

void DLMS_ActionResponse::releaseDescription()
{
    s_response.release();
}

DLMS_ActionResponse::DLMS_ActionResponse() : DLMS_ChoiceWrapper(buildDescription()) {}

DLMS_ActionResponse::DLMS_ActionResponse(BYTE kind) : DLMS_ActionResponse()
{
    select(kind);
}

DLMS_Object* createActionResponse()
{
    return new DLMS_ActionResponse;
}

bool DLMS_ActionResponse::isLastBlock() const
{
    const DLMS_ActionResponseWithPBlock* block = asWithPBlock();
    return block ? block->isLastBlock() : true;
}

void releaseActionResponseDescriptions()
{
    DLMS_NormalActionResponse::releaseDescription();
    DLMS_ActionResponseWithPBlock::releaseDescription();
    DLMS_ActionResponseWithList::releaseDescription();
    DLMS_ActionResponseForNextPBlock::releaseDescription();
    DLMS_ActionResponsePdu::releaseDescription();
    DLMS_ActionResponse::releaseDescription();
}
