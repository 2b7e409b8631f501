// The logical-name ACTION request and response, and a returned value sent
// in blocks.
#include <gtest/gtest.h>

#include <memory>

#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_ActionResponse.h"
#include "dlms/types/DLMS_BlockReassembly.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;
using valuetest::setInvokeC1;

TEST(ActionRequest, NormalRequest)
{
    DLMS_ActionRequest request(DLMS_ActionRequest::kNormal);
    request.setMethodDescriptor(70, bytesOf("00 00 60 03 0A FF"), 1);
    setInvokeC1(request);
    EXPECT_EQ(encode(request), "01 C1 00 46 00 00 60 03 0A FF 01 00");
    EXPECT_EQ(request.getSize(), 12);

    ASSERT_TRUE(request.asNormal()->setParameters(createUnsigned8Data(5)));
    EXPECT_EQ(encode(request), "01 C1 00 46 00 00 60 03 0A FF 01 01 11 05");
    EXPECT_EQ(request.getSize(), 14);
    DLMS_Data* second = createInteger8Data(-1);
    ASSERT_TRUE(request.asNormal()->setParameters(second)); // the first is deleted
    EXPECT_EQ(request.asNormal()->getParameters().getValue(), second);
    EXPECT_EQ(encode(request), "01 C1 00 46 00 00 60 03 0A FF 01 01 0F FF");
    EXPECT_FALSE(request.asNormal()->setParameters(nullptr));
}

TEST(ActionRequest, WithoutKind)
{
    DLMS_ActionRequest request;
    request.setMethodDescriptor(70, bytesOf("00 00 60 03 0A FF"), 1);
    request.setBlockNumber(3);
    EXPECT_EQ(request.getInvokeIdAndPriority(), nullptr);
    EXPECT_EQ(request.asNormal(), nullptr);
    EXPECT_EQ(encode(request), "");
    EXPECT_EQ(request.getSize(), 1);
    EXPECT_EQ(request.select(7), DLMS_RESULT_INVALID_CHOICE);

    DLMS_ActionRequest normal(DLMS_ActionRequest::kNormal);
    EXPECT_EQ(normal.select(DLMS_ActionRequest::kNextPBlock), DLMS_RESULT_INVALID_CHOICE);
    EXPECT_NE(normal.asNormal(), nullptr);
    normal.setBlockNumber(3); // nothing on a normal request
    EXPECT_EQ(encode(normal), "01 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(ActionRequest, NextPBlockAndLists)
{
    DLMS_ActionRequest next(DLMS_ActionRequest::kNextPBlock);
    next.setBlockNumber(3);
    setInvokeC1(next);
    EXPECT_EQ(encode(next), "02 C1 00 00 00 03");

    DLMS_ActionRequest list(DLMS_ActionRequest::kWithList);
    for (BYTE method = 1; method <= 3; ++method)
        list.setMethodDescriptor(9, CString("00000A0000FF"), method);
    ASSERT_EQ(list.asWithList()->getMethodDescriptorList()->getElementCount(), 3);
    EXPECT_EQ(static_cast<DLMS_MethodDescriptor*>(list.asWithList()->getMethodDescriptorList()->getElement(2))
                  ->getMethodId(),
              3);
    DLMS_OctetString stranger; // not a Data: left to the caller
    EXPECT_FALSE(list.asWithList()->addParameter(&stranger));
    EXPECT_TRUE(list.asWithList()->addParameter(createUnsigned8Data(1)));
    EXPECT_EQ(encode(list), "03 00 03 00 09 00 00 0A 00 00 FF 01 00 09 00 00 0A 00 00 FF 02 00 09 00 00 0A 00 00 FF "
                            "03 01 11 01");
}

TEST(ActionRequest, PBlockKinds)
{
    DLMS_OctetString raw;
    raw.setBytes(bytesOf("AA BB"));
    DLMS_ActionRequest first(DLMS_ActionRequest::kWithFirstPBlock);
    first.setMethodDescriptor(70, bytesOf("00 00 60 03 0A FF"), 1);
    first.setBlockNumber(1);
    first.setLastBlock(false);
    first.setRawData(raw);
    EXPECT_EQ(encode(first), "04 00 00 46 00 00 60 03 0A FF 01 00 00 00 00 01 02 AA BB");
    EXPECT_NE(first.getInvokeIdAndPriority(), nullptr);

    DLMS_ActionRequest block(DLMS_ActionRequest::kWithPBlock);
    setInvokeC1(block);
    block.setBlockNumber(2);
    block.setLastBlock(true);
    block.setRawData(raw);
    EXPECT_EQ(encode(block), "06 C1 01 00 00 00 02 02 AA BB");
}

TEST(MethodDescriptor, InstanceIdFromText)
{
    struct Case {
        const char* text;
        const char* octets;
    };
    const Case cases[] = {
        {"0000010000FF", "00 0F 00 00 01 00 00 FF 03"},
        {"0000010000F", "00 0F 00 00 00 00 00 00 03"},  // odd: no octets
        {"00000100X0FF", "00 0F 00 00 00 00 00 00 03"}, // not hex
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DLMS_MethodDescriptor descriptor;
        EXPECT_EQ(descriptor.getMethodId(), 0);
        descriptor.set(15, CString(c.text), 3);
        EXPECT_EQ(encode(descriptor), c.octets);
        EXPECT_EQ(descriptor.getMethodId(), 3);
    }
}

TEST(ActionRequest, VectorsRoundTrip)
{
    const char* vectors[] = {
        "01 C1 00 46 00 00 60 03 0A FF 01 00",
        "01 C1 00 46 00 00 60 03 0A FF 01 01 02 02 11 05 09 02 AB CD",
        "02 C1 00 00 00 03",
        "03 C1 01 00 09 00 00 0A 00 00 FF 01 01 11 01",
        "04 C1 00 46 00 00 60 03 0A FF 01 00 00 00 00 01 02 AA BB",
        "05 C1 01 00 09 00 00 0A 00 00 FF 01 01 00 00 00 01 00",
        "06 C1 01 00 00 00 02 02 AA BB",
    };
    for (const char* octets : vectors) {
        valuetest::expectRoundTrip(createActionRequest, octets);
        valuetest::expectEveryPrefixIncomplete(createActionRequest, octets);
    }
    DLMS_ActionRequest decoded;
    ASSERT_EQ(decodeInto(decoded, bytesOf("01 C1 00 46 00 00 60 03 0A FF 01 00")).result, 0);
    EXPECT_FALSE(decoded.asNormal()->getParameters().isPresent());
    EXPECT_EQ(decoded.asNormal()->getMethodDescriptor()->getClassId(), 70);
    // A parameter with an invalid Data tag fails the request.
    DLMS_ActionRequest bad;
    EXPECT_EQ(decodeInto(bad, bytesOf("01 C1 00 46 00 00 60 03 0A FF 01 01 07")).result, 20);
}

// ---------------------------------------------------------------------------

TEST(ActionResponse, ReturnParametersAreAGetDataResult)
{
    // After the presence octet comes the choice: 00 and the Data, or 01 and
    // a data-access result.
    DLMS_ActionResponse data;
    ASSERT_EQ(decodeInto(data, bytesOf("01 C1 00 01 00 11 05")).result, 0);
    DLMS_ActionResponsePdu* single = data.asNormal()->getSingleResponse();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getResult(), 0);
    ASSERT_NE(single->getReturnParameters(), nullptr);
    EXPECT_EQ(single->getReturnParameters()->asUnsigned8()->getValue(), 5);
    EXPECT_EQ(single->getReturnDataAccessResult(), 0);
    EXPECT_EQ(data.asNormal()->getData(), nullptr);

    DLMS_ActionResponse refused;
    ASSERT_EQ(decodeInto(refused, bytesOf("01 C1 00 01 01 03")).result, 0);
    single = refused.asNormal()->getSingleResponse();
    EXPECT_EQ(single->getReturnParameters(), nullptr);
    EXPECT_EQ(single->getReturnDataAccessResult(), DAR_READ_WRITE_DENIED);

    DLMS_ActionResponse nothing;
    ASSERT_EQ(decodeInto(nothing, bytesOf("01 C1 00 00")).result, 0);
    EXPECT_EQ(nothing.asNormal()->getSingleResponse()->getReturnParameters(), nullptr);
    EXPECT_FALSE(nothing.asNormal()->getSingleResponse()->getReturnParametersRef().isPresent());

    DLMS_ActionResponse failed;
    ASSERT_EQ(decodeInto(failed, bytesOf("01 C1 03 00")).result, 0);
    EXPECT_EQ(failed.asNormal()->getSingleResponse()->getResult(), 3);

    // Return parameters without the choice octet are not misread as data.
    DLMS_ActionResponse bare;
    EXPECT_EQ(decodeInto(bare, bytesOf("01 C1 00 01 11 05")).result, 20);
}

TEST(ActionResponse, NormalResponseMayLeaveOutTheReturnParametersMarker)
{
    valuetest::expectRoundTrip(createActionResponse, "01 C1 03");
    DLMS_ActionResponse denied;
    ASSERT_EQ(decodeInto(denied, bytesOf("01 C1 03")).result, 0);
    DLMS_ActionResponsePdu* single = denied.asNormal()->getSingleResponse();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getResult(), AR_READ_WRITE_DENIED);
    EXPECT_EQ(single->getReturnParameters(), nullptr);
    EXPECT_EQ(denied.getSize(), 3);

    // Only at the end of the message: a list still needs every marker.
    DLMS_ActionResponse list;
    EXPECT_EQ(decodeInto(list, bytesOf("03 C1 02 00 00 0B")).result, 19);
    DLMS_ActionResponse cut;
    EXPECT_EQ(decodeInto(cut, bytesOf("01 C1")).result, 19);
}

TEST(ActionResponse, PBlock)
{
    DLMS_ActionResponse last;
    ASSERT_EQ(decodeInto(last, bytesOf("02 C1 01 00 00 00 01 03 AA BB CC")).result, 0);
    ASSERT_NE(last.asWithPBlock(), nullptr);
    EXPECT_TRUE(last.asWithPBlock()->isLastBlock());
    EXPECT_TRUE(last.isLastBlock());
    EXPECT_EQ(last.asWithPBlock()->getBlockNumber(), 1u);
    EXPECT_EQ(hexOf(last.asWithPBlock()->getRawData()->getBytes()), "AA BB CC");

    DLMS_ActionResponse more;
    ASSERT_EQ(decodeInto(more, bytesOf("02 C1 00 00 00 00 01 03 AA BB CC")).result, 0);
    EXPECT_FALSE(more.asWithPBlock()->isLastBlock());
    EXPECT_FALSE(more.isLastBlock());

    DLMS_ActionResponse normal;
    ASSERT_EQ(decodeInto(normal, bytesOf("01 C1 00 00")).result, 0);
    EXPECT_TRUE(normal.isLastBlock());
}

TEST(ActionResponse, ReturnedValueInBlocks)
{
    // A structure of a long-unsigned and an octet string, in three pblocks.
    const char* blocks[] = {
        "02 C1 00 00 00 00 01 03 02 02 12",
        "02 C1 00 00 00 00 02 03 00 2A 09",
        "02 C1 01 00 00 00 03 03 02 AB CD",
    };
    DLMS_BlockReassembly joined;
    for (const char* octets : blocks) {
        DLMS_ActionResponse response;
        ASSERT_EQ(decodeInto(response, bytesOf(octets)).result, 0);
        ASSERT_EQ(joined.addBlock(*response.asWithPBlock()), DLMS_BlockStatus::Accepted);
    }
    DLMS_Data value;
    ASSERT_EQ(joined.decode(value), 0);
    ASSERT_EQ(value.asStructure()->getElementCount(), 2);
    EXPECT_EQ(static_cast<DLMS_Data*>(value.asStructure()->getElement(0))->asUnsigned16()->getValue(), 42);

    DLMS_ActionResponse repeated; // the meter sends block 3 again
    ASSERT_EQ(decodeInto(repeated, bytesOf(blocks[2])).result, 0);
    EXPECT_EQ(joined.addBlock(*repeated.asWithPBlock()), DLMS_BlockStatus::AfterLastBlock);
}

TEST(ActionResponse, VectorsRoundTrip)
{
    const char* vectors[] = {
        "01 C1 00 00",
        "01 C1 00 01 00 11 05",
        "01 C1 00 01 01 03",
        "02 C1 01 00 00 00 01 03 AA BB CC",
        "03 C1 02 00 00 0B 01 00 09 01 FF",
        "04 C1 00 00 00 02",
    };
    for (const char* octets : vectors) {
        valuetest::expectRoundTrip(createActionResponse, octets);
        const ByteArray bytes = bytesOf(octets);
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            // A normal response that ends after its result is complete.
            if (bytes[0] == 0x01 && cut == 3)
                continue;
            SCOPED_TRACE(std::string(octets) + " cut at " + std::to_string(cut));
            std::unique_ptr<DLMS_Object> object(createActionResponse());
            EXPECT_EQ(decodeInto(*object, ByteArray(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)))
                          .result,
                      19);
        }
    }
    DLMS_ActionResponse list;
    ASSERT_EQ(decodeInto(list, bytesOf("03 C1 02 00 00 0B 01 00 09 01 FF")).result, 0);
    ASSERT_EQ(list.asWithList()->getResponseList()->getElementCount(), 2);
}

TEST(ActionResponse, BadKind)
{
    DLMS_ActionResponse response;
    EXPECT_EQ(decodeInto(response, bytesOf("05 C1 00 00")).result, 20);
    EXPECT_EQ(response.asNormal(), nullptr);
    EXPECT_EQ(response.asWithPBlock(), nullptr);
    EXPECT_TRUE(response.isLastBlock());
    EXPECT_EQ(encode(response), "");
}

TEST(ActionDescriptions, ReleaseTwiceThenBuildAgain)
{
    releaseActionRequestDescriptions();
    releaseActionResponseDescriptions();
    releaseActionRequestDescriptions();
    releaseActionResponseDescriptions();
    valuetest::expectRoundTrip(createActionRequest, "01 C1 00 46 00 00 60 03 0A FF 01 00");
    valuetest::expectRoundTrip(createActionResponse, "01 C1 00 01 00 11 05");
}

} // namespace
