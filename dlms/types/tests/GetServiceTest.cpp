// The logical-name GET request and response, their block transfer and the
// replies of a recorded meter session.
#include <gtest/gtest.h>

#include <memory>

#include "dlms/types/DLMS_BlockReassembly.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/tests/CaptureReader.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;
using valuetest::setInvokeC1;
using valuetest::traceOf;

TEST(GetRequest, WithoutKindWritesNothing)
{
    DLMS_GetRequest request;
    EXPECT_EQ(request.getKind(), 0);
    EXPECT_EQ(request.getSize(), 1);
    EXPECT_EQ(encode(request), "");
    EXPECT_EQ(request.getInvokeIdAndPriority(), nullptr);
    EXPECT_EQ(request.asNormal(), nullptr);
}

TEST(GetRequest, NormalRequest)
{
    DLMS_GetRequest request;
    request.setAttributeDescriptorFromText(3, "0100010800FF", 2);
    setInvokeC1(request);
    EXPECT_EQ(request.getKind(), DLMS_GetRequest::kNormal);
    EXPECT_EQ(encode(request), "01 C1 00 03 01 00 01 08 00 FF 02 00");
    EXPECT_EQ(request.getSize(), 12);
    EXPECT_EQ(traceOf(request).Find("Access-Selection"), -1);

    ASSERT_TRUE(request.asNormal()->setSelectiveAccess(1, createUnsigned8Data(5)));
    EXPECT_EQ(encode(request), "01 C1 00 03 01 00 01 08 00 FF 02 01 01 11 05");
    EXPECT_NE(traceOf(request).Find("Access-Selection"), -1);
}

TEST(GetRequest, KindIsFixedOnceSelected)
{
    DLMS_GetRequest normal(DLMS_GetRequest::kNormal);
    normal.setBlockNumber(7);
    EXPECT_EQ(normal.getKind(), DLMS_GetRequest::kNormal);
    EXPECT_EQ(normal.asNext(), nullptr);
    EXPECT_EQ(normal.select(DLMS_GetRequest::kNext), DLMS_RESULT_INVALID_CHOICE);

    DLMS_GetRequest next;
    next.setBlockNumber(2);
    setInvokeC1(next);
    EXPECT_EQ(next.getKind(), DLMS_GetRequest::kNext);
    EXPECT_EQ(encode(next), "02 C1 00 00 00 02");
    next.setAttributeDescriptor(1, bytesOf("00 00 2A 00 00 FF"), 2); // refused: another kind
    EXPECT_EQ(encode(next), "02 C1 00 00 00 02");

    DLMS_GetRequest bad;
    EXPECT_EQ(bad.select(4), DLMS_RESULT_INVALID_CHOICE);
    EXPECT_EQ(bad.select(0), DLMS_RESULT_INVALID_CHOICE);
    EXPECT_EQ(encode(bad), "");
}

TEST(GetRequest, WithList)
{
    DLMS_GetRequest request(DLMS_GetRequest::kWithList);
    setInvokeC1(request);
    auto* clock = static_cast<DLMS_AttributeDescriptorListElement*>(DLMS_AttributeDescriptorListElement::create());
    clock->setAttributeDescriptor(8, bytesOf("00 00 01 00 00 FF"), 2);
    ASSERT_TRUE(request.asWithList()->addListElement(clock));
    auto* name = static_cast<DLMS_AttributeDescriptorListElement*>(DLMS_AttributeDescriptorListElement::create());
    name->setAttributeDescriptorFromText(1, "00002A0000FF", 2);
    ASSERT_TRUE(request.asWithList()->addListElement(name));
    DLMS_AttributeDescriptor stranger; // not a list element: left to the caller
    EXPECT_FALSE(request.asWithList()->addListElement(&stranger));
    // As a client sent it in the recorded session.
    EXPECT_EQ(encode(request), "03 C1 02 00 08 00 00 01 00 00 FF 02 00 00 01 00 00 2A 00 00 FF 02 00");
}

TEST(GetRequest, VectorsRoundTrip)
{
    const char* vectors[] = {
        "01 C1 00 03 01 00 01 08 00 FF 02 00",
        "01 C1 00 07 01 00 63 01 00 FF 02 01 02 02 04 06 00 00 00 01 06 00 00 00 0A 12 00 01 12 00 00",
        "02 C1 00 00 00 02",
        "03 C1 01 00 03 01 00 01 08 00 FF 02 00",
    };
    for (const char* octets : vectors) {
        valuetest::expectRoundTrip(createGetRequest, octets);
        valuetest::expectEveryPrefixIncomplete(createGetRequest, octets);
    }
}

struct ResponseCase {
    const char* octets;
    BYTE kind;
    BYTE dataAccessResult;
    bool lastBlock;
};

TEST(GetResponse, VectorsDecodeToTheirKinds)
{
    const ResponseCase cases[] = {
        {"01 C1 00 11 05", DLMS_GetResponse::kNormal, 0, true},
        {"01 C1 01 04", DLMS_GetResponse::kNormal, 4, true},
        {"02 C1 00 00 00 00 01 00 03 0A 0B 0C", DLMS_GetResponse::kWithDataBlock, 0, false},
        {"02 C1 01 00 00 00 05 01 0B", DLMS_GetResponse::kWithDataBlock, 11, true},
        {"03 C1 02 00 11 05 01 03", DLMS_GetResponse::kWithList, 0, true},
    };
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(c.octets);
        valuetest::expectRoundTrip(createGetResponse, c.octets);
        valuetest::expectEveryPrefixIncomplete(createGetResponse, c.octets);
        DLMS_GetResponse response;
        ASSERT_EQ(decodeInto(response, bytesOf(c.octets)).result, 0);
        EXPECT_EQ(response.getKind(), c.kind);
        EXPECT_EQ(response.getDataAccessResult(), c.dataAccessResult);
        EXPECT_EQ(response.isLastBlock(), c.lastBlock);
    }
}

TEST(GetResponse, DataBlock)
{
    DLMS_GetResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf("02 C1 00 00 00 00 01 00 03 0A 0B 0C")).result, 0);
    DLMS_GetResponseWithDataBlock* block = response.asWithDataBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getBlockNumber(), 1u);
    EXPECT_FALSE(block->isLastBlock());
    ASSERT_NE(block->getRawData(), nullptr);
    EXPECT_EQ(hexOf(block->getRawData()->getBytes()), "0A 0B 0C");
    EXPECT_EQ(block->getInvokeIdAndPriority()->getInvokeId(), 1);

    DLMS_GetResponse refused;
    ASSERT_EQ(decodeInto(refused, bytesOf("02 C1 01 00 00 00 05 01 0B")).result, 0);
    EXPECT_EQ(refused.asWithDataBlock()->getBlockNumber(), 5u);
    EXPECT_EQ(refused.asWithDataBlock()->getRawData(), nullptr);
    EXPECT_EQ(refused.getRawData(), nullptr);
    ASSERT_NE(refused.asWithDataBlock()->getDataAccessResultObject(), nullptr);
}

TEST(GetResponse, TakenValueOutlivesTheResponse)
{
    std::unique_ptr<DLMS_Object> value;
    {
        DLMS_GetResponse response;
        ASSERT_EQ(decodeInto(response, bytesOf("01 C1 01 04")).result, 0);
        value.reset(response.asNormal()->takeResultValue());
        EXPECT_EQ(response.asNormal()->takeResultValue(), nullptr);
    }
    auto* result = dynamic_cast<DLMS_DataAccessResult*>(value.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getValue(), DAR_OBJECT_UNDEFINED);

    DLMS_GetResponse list;
    ASSERT_EQ(decodeInto(list, bytesOf("03 C1 02 00 11 05 01 03")).result, 0);
    ASSERT_EQ(list.asWithList()->getResultCount(), 2);
    std::unique_ptr<DLMS_Object> first(list.asWithList()->takeResultValue(0));
    ASSERT_NE(dynamic_cast<DLMS_Data*>(first.get()), nullptr);
    EXPECT_EQ(static_cast<DLMS_Data*>(first.get())->asUnsigned8()->getValue(), 5);
    EXPECT_EQ(list.asWithList()->getResult(1)->getDataAccessResult(), 3);
    EXPECT_EQ(list.asWithList()->takeResultValue(2), nullptr);
}

TEST(GetResponse, BadInput)
{
    struct Case {
        const char* octets;
        DLMS_ResultCode result;
    };
    const Case cases[] = {
        {"04 C1 00", 20},                            // no such kind
        {"00", 20},
        {"01 C1 02 04", 20},                         // get-data-result tag 2
        {"02 C1 00 00 00 00 01 02 01", 20},          // data-block result tag 2
        {"02 C1 00 00 00 00 01 00 05 0A 0B", 19},    // raw data claims more than it holds
        {"02 C1 00 00 00 00 01 00 82 FF FF 0A", 19},
        {"03 C1 82 FF FF 00 11 05", 19},             // count beyond the octets
        {"01 C1 00 01 05 01 02 01 02 01 02", 19},    // array claims more elements
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.octets);
        DLMS_GetResponse response;
        EXPECT_EQ(decodeInto(response, bytesOf(c.octets)).result, c.result);
        (void)traceOf(response);
        (void)encode(response);
    }
    DLMS_GetResponse none;
    ASSERT_EQ(decodeInto(none, bytesOf("04 C1 00")).result, 20);
    EXPECT_EQ(none.asNormal(), nullptr);
    EXPECT_TRUE(none.isLastBlock());
    EXPECT_EQ(none.getDataAccessResult(), 0);
}

TEST(GetResponse, DeepNestingIsRefused)
{
    // 200 nested arrays of one element: beyond the reader's nesting limit.
    ByteArray octets = bytesOf("01 C1 00");
    for (int i = 0; i < 200; ++i) {
        octets.push_back(0x01);
        octets.push_back(0x01);
    }
    octets.push_back(0x00);
    DLMS_GetResponse response;
    EXPECT_EQ(decodeInto(response, octets).result, 19);
}

// ---------------------------------------------------------------------------
// Block reassembly

TEST(BlockReassembly, ChecksTheBlockNumbers)
{
    DLMS_BlockReassembly blocks;
    EXPECT_EQ(blocks.addBlock(7, false, bytesOf("01 02")), DLMS_BlockStatus::Accepted); // the first as it comes
    EXPECT_EQ(blocks.addBlock(7, false, bytesOf("03")), DLMS_BlockStatus::NumberInvalid);
    EXPECT_EQ(blocks.addBlock(9, false, bytesOf("03")), DLMS_BlockStatus::NumberInvalid);
    EXPECT_EQ(blocks.addBlock(8, true, bytesOf("11 05 11 06")), DLMS_BlockStatus::Accepted);
    EXPECT_EQ(blocks.addBlock(9, true, bytesOf("00")), DLMS_BlockStatus::AfterLastBlock);
    EXPECT_EQ(blocks.getBlockNumber(), 8u);
    EXPECT_EQ(hexOf(blocks.getData()), "01 02 11 05 11 06");
    DLMS_Data value;
    EXPECT_EQ(blocks.decode(value), 0);
    EXPECT_EQ(value.asArray()->getElementCount(), 2);
}

TEST(BlockReassembly, IncompleteValueIsAnError)
{
    DLMS_BlockReassembly blocks;
    ASSERT_EQ(blocks.addBlock(1, false, bytesOf("11 05")), DLMS_BlockStatus::Accepted);
    DLMS_Data early;
    EXPECT_EQ(blocks.decode(early), 19); // decodes, but blocks are missing

    DLMS_BlockReassembly shortValue;
    ASSERT_EQ(shortValue.addBlock(1, true, bytesOf("09 06 00 00")), DLMS_BlockStatus::Accepted);
    DLMS_Data value;
    EXPECT_EQ(shortValue.decode(value), 19);
}

TEST(BlockReassembly, RefusedBlock)
{
    DLMS_GetResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf("02 C1 01 00 00 00 05 01 0B")).result, 0);
    DLMS_BlockReassembly blocks;
    EXPECT_EQ(blocks.addBlock(*response.asWithDataBlock()), DLMS_BlockStatus::Refused);
    EXPECT_FALSE(blocks.hasBlocks());
}

// ---------------------------------------------------------------------------
// A recorded session

class RecordedSession : public testing::Test {
protected:
    void SetUp() override
    {
        apdus = capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt"));
        ASSERT_FALSE(apdus.empty());
    }
    std::vector<capture::Apdu> apdus;
};

TEST_F(RecordedSession, RequestsAreBuiltAsTheClientSentThem)
{
    const std::vector<ByteArray> requests = capture::apdusStartingWith(apdus, false, 0xC0);
    ASSERT_GE(requests.size(), 2u);

    DLMS_GetRequest view;
    view.setAttributeDescriptorFromText(15, "0000280000FF", 2);
    setInvokeC1(view);
    EXPECT_EQ("C0 " + encode(view), hexOf(requests[0]));

    DLMS_GetRequest next;
    next.setBlockNumber(1);
    setInvokeC1(next);
    EXPECT_EQ("C0 " + encode(next), hexOf(requests[1]));

    for (const ByteArray& request : requests) // every recorded request
        valuetest::expectRoundTrip(createGetRequest, hexOf(ByteArray(request.begin() + 1, request.end())));
}

TEST_F(RecordedSession, EveryGetResponseRoundTrips)
{
    const std::vector<ByteArray> responses = capture::apdusStartingWith(apdus, true, 0xC4);
    ASSERT_GE(responses.size(), 10u);
    for (const ByteArray& response : responses)
        valuetest::expectRoundTrip(createGetResponse, hexOf(ByteArray(response.begin() + 1, response.end())));
}

TEST_F(RecordedSession, AssociationViewInTwoBlocks)
{
    const std::vector<ByteArray> responses = capture::apdusStartingWith(apdus, true, 0xC4);
    DLMS_BlockReassembly blocks;
    int blockCount = 0;
    for (const ByteArray& octets : responses) {
        DLMS_GetResponse response;
        ASSERT_EQ(decodeInto(response, ByteArray(octets.begin() + 1, octets.end())).result, 0);
        DLMS_GetResponseWithDataBlock* block = response.asWithDataBlock();
        if (!block)
            continue;
        ASSERT_EQ(blocks.addBlock(*block), DLMS_BlockStatus::Accepted);
        ++blockCount;
        if (blocks.isComplete())
            break;
    }
    EXPECT_EQ(blockCount, 2);
    EXPECT_EQ(blocks.getBlockNumber(), 2u);

    DLMS_Data view;
    std::size_t consumed = 0;
    ASSERT_EQ(blocks.decode(view, &consumed), 0);
    EXPECT_EQ(consumed, blocks.getData().size());
    ASSERT_NE(view.asArray(), nullptr);
    ASSERT_EQ(view.asArray()->getElementCount(), 25);

    // Each entry: class id, version, logical name, access rights.
    auto entry = [&](int index) { return dynamic_cast<DLMS_Data*>(view.asArray()->getElement(index)); };
    auto field = [&](int index, int component) {
        return dynamic_cast<DLMS_Data*>(entry(index)->asStructure()->getElement(component));
    };
    ASSERT_EQ(entry(0)->asStructure()->getElementCount(), 4);
    EXPECT_EQ(field(0, 0)->asUnsigned16()->getValue(), 15);
    EXPECT_EQ(hexOf(field(0, 2)->asOctetString()->getBytes()), "00 00 28 00 00 FF");
    EXPECT_EQ(hexOf(field(24, 2)->asOctetString()->getBytes()), "00 00 0C 00 00 FF");
}

TEST_F(RecordedSession, ReassembledBlocksThatClaimMoreFail)
{
    // The first block of the view cut by one octet: the raw data's length
    // now claims more than the block holds.
    const std::vector<ByteArray> responses = capture::apdusStartingWith(apdus, true, 0xC4);
    ASSERT_FALSE(responses.empty());
    ByteArray cut(responses[0].begin() + 1, responses[0].end() - 1);
    DLMS_GetResponse response;
    EXPECT_EQ(decodeInto(response, cut).result, 19);
}

TEST(GetDescriptions, ReleaseTwiceThenBuildAgain)
{
    releaseGetRequestDescriptions();
    releaseGetResponseDescriptions();
    releaseGetRequestDescriptions();
    releaseGetResponseDescriptions();
    valuetest::expectRoundTrip(createGetResponse, "02 C1 00 00 00 00 01 00 03 0A 0B 0C");
    valuetest::expectRoundTrip(createGetRequest, "01 C1 00 03 01 00 01 08 00 FF 02 00");
}

} // namespace
