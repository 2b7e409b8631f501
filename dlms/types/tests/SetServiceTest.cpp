// The logical-name SET request and response, and a value written in blocks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dlms/types/DLMS_BlockReassembly.h"
#include "dlms/types/DLMS_SetRequest.h"
#include "dlms/types/DLMS_SetResponse.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;
using valuetest::setInvokeC1;
using valuetest::traceOf;

TEST(DataBlockSA, Encoding)
{
    DLMS_DataBlock_SA block;
    block.setLastBlock(true);
    block.setBlockNumber(2);
    block.setRawData(bytesOf("0A 0B"));
    // One octet for the last-block flag, four for the block number, one for the length and two of
    // raw data make the 8 that getSize reports.
    EXPECT_EQ(encode(block), "01 00 00 00 02 02 0A 0B");
    EXPECT_EQ(block.getSize(), 8);
    valuetest::expectRoundTrip(createDataBlockSA, "01 00 00 00 02 02 0A 0B");
    valuetest::expectEveryPrefixIncomplete(createDataBlockSA, "01 00 00 00 02 02 0A 0B");

    DLMS_DataBlock_SA decoded;
    // The number is big-endian, so 00 00 01 00 is 256. The final 00 is the length of empty raw
    // data, which is valid.
    ASSERT_EQ(decodeInto(decoded, bytesOf("05 00 00 01 00 00")).result, 0);
    EXPECT_TRUE(decoded.isLastBlock()); // any octet but 00 is true
    EXPECT_EQ(decoded.getBlockNumberValue(), 256u);
}

TEST(SetRequest, WithoutKindWritesNothing)
{
    DLMS_SetRequest request;
    // Without a kind the size is 1 while nothing is written, so getSize tells the length of the
    // encoding just for a request that has a kind.
    EXPECT_EQ(request.getSize(), 1);
    EXPECT_EQ(encode(request), "");
    EXPECT_TRUE(request.isLastBlock());
    EXPECT_EQ(request.getRawData(), nullptr);
    // setValue returns false when it does not take the value over, so the caller has to own it
    // here.
    std::unique_ptr<DLMS_Data> value(createUnsigned8Data(1));
    EXPECT_FALSE(request.setValue(value.get()));
}

TEST(SetRequest, NormalRequest)
{
    DLMS_SetRequest request(DLMS_SetRequest::kNormal);
    setInvokeC1(request);
    request.setAttributeDescriptor(3, bytesOf("01 01 15 19 00 FF"), 2);
    ASSERT_TRUE(request.setValue(createUnsigned32Data(1000)));
    // After the kind and the invoke octet come class 3, the six octets of the logical name,
    // attribute 2, and 00 for no selective access. The value is tag 06 with 1000 as 00 00 03 E8.
    // That is 1 + 1 + 2 + 6 + 1 + 1 + 5 = 17 octets.
    EXPECT_EQ(encode(request), "01 C1 00 03 01 01 15 19 00 FF 02 00 06 00 00 03 E8");
    EXPECT_EQ(request.getSize(), 17);

    // Block operations do nothing on it.
    EXPECT_EQ(request.getRawData(), nullptr);
    request.setBlockNumber(5);
    request.setLastBlock(false);
    // A request without blocks is complete in itself, so it reports the last block whatever was
    // set before.
    EXPECT_TRUE(request.isLastBlock());
    EXPECT_EQ(encode(request), "01 C1 00 03 01 01 15 19 00 FF 02 00 06 00 00 03 E8");

    ASSERT_TRUE(request.asNormal()->setSelectiveAccess(1, createUnsigned8Data(5)));
    // Find gives -1 when the text is missing.
    EXPECT_NE(traceOf(request).Find("Access_Selection"), -1);
}

TEST(SetRequest, FirstBlockNamesItsAccessSelectionWithAHyphen)
{
    DLMS_SetRequest request(DLMS_SetRequest::kWithFirstDataBlock);
    // The same optional part has an underscore in the trace of a normal request and a hyphen in
    // this kind. Both spellings are pinned, so code shared between the two kinds must keep them
    // apart.
    ASSERT_TRUE(request.asWithFirstDataBlock()->setSelectiveAccess(1, createUnsigned8Data(5)));
    EXPECT_NE(traceOf(request).Find("Access-Selection"), -1);
    EXPECT_EQ(traceOf(request).Find("Access_Selection"), -1);
}

TEST(SetRequest, BlockRequest)
{
    DLMS_SetRequest request(DLMS_SetRequest::kWithDataBlock);
    setInvokeC1(request);
    request.setBlockNumber(2);
    request.setLastBlock(true);
    // This is the request's own raw data, so octets written through the pointer show up in the
    // next encoding.
    DLMS_OctetString* raw = request.getRawData();
    ASSERT_NE(raw, nullptr);
    raw->getBytes() = bytesOf("0A 0B");
    EXPECT_EQ(encode(request), "03 C1 01 00 00 00 02 02 0A 0B");
    EXPECT_TRUE(request.isLastBlock());

    // An octet-string value replaces the raw data; the caller keeps it.
    std::unique_ptr<DLMS_Data> octets(static_cast<DLMS_Data*>(DLMS_Data::create()));
    ASSERT_EQ(decodeInto(*octets, bytesOf("09 03 01 02 03")).result, 0);
    // False speaks of ownership here, not of failure, as the encoding below has changed. Just the
    // content 01 02 03 is taken over: the tag 09 is dropped, and the raw data writes its own
    // length 03.
    EXPECT_FALSE(request.setValue(octets.get()));
    EXPECT_EQ(encode(request), "03 C1 01 00 00 00 02 03 01 02 03");
    std::unique_ptr<DLMS_Data> other(createUnsigned8Data(9));
    EXPECT_FALSE(request.setValue(other.get())); // no octet string: unchanged
    EXPECT_EQ(encode(request), "03 C1 01 00 00 00 02 03 01 02 03");
}

// A block write: the value's encoding cut into blocks that keep each
// request within the PDU size.
std::vector<ByteArray> writeInBlocks(const ByteArray& encoded, std::size_t maxPduSize)
{
    // The size limit must leave room for at least one octet of raw data in a request, as the loop
    // advances by what fits. The check adds 5 to the request size, so a limit of 64 allows
    // requests of up to 59 octets.
    std::vector<ByteArray> sent;
    std::size_t position = 0;
    DWORD blockNumber = 1;
    bool first = true;
    // The test on first sends one request even for an empty value, and that request is then marked
    // as the last.
    while (first || position < encoded.size()) {
        // The first request names the attribute; the later ones carry nothing but a block and are
        // tied to it by the running number, which starts at 1.
        DLMS_SetRequest request(first ? DLMS_SetRequest::kWithFirstDataBlock : DLMS_SetRequest::kWithDataBlock);
        setInvokeC1(request);
        if (first)
            request.setAttributeDescriptor(1, bytesOf("00 00 2A 00 00 FF"), 2);
        request.setBlockNumber(blockNumber++);
        // The flag is needed before anything is measured, and its final value is known just after
        // the filling. It takes one octet either way, so changing it later does not alter the
        // size.
        request.setLastBlock(false);
        // A reference into the request, so every octet pushed below counts in its getSize at once.
        ByteArray& raw = request.getRawData()->getBytes();
        // An octet goes in only when the request still fits with it (the
        // length form of the raw data may grow by an octet as well).
        while (position < encoded.size()) {
            // Put in first and measured afterwards, then taken out again if it was too much. The
            // position moves on just for octets that stay, so the one taken out opens the next
            // block.
            raw.push_back(encoded[position]);
            if (static_cast<std::size_t>(request.getSize()) + 5 > maxPduSize) {
                raw.pop_back();
                break;
            }
            ++position;
        }
        // A first request that does not finish the value keeps the false from above; in the other
        // cases the flag says whether the value is used up.
        if (!first || position == encoded.size())
            request.setLastBlock(position == encoded.size());
        first = false;
        AXDR_Message message;
        request.appendAXDRMessage(message);
        // Checks the real encoding against the limit, since the loop above relied on getSize
        // alone.
        EXPECT_LE(message.getLength() + 5, maxPduSize);
        sent.push_back(message.getBuffer());
    }
    return sent;
}

TEST(SetRequest, ValueWrittenInBlocksIsReassembledByTheMeter)
{
    // 300 octets need the long length form, and the values wrap after 255, so octet 256 is 0
    // again.
    ByteArray octets(300);
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<BYTE>(i);
    DLMS_OctetString text;
    text.setBytes(octets);
    std::unique_ptr<DLMS_Data> value(createOctetStringData(text));
    AXDR_Message encoded;
    value->appendAXDRMessage(encoded);

    // The value is 304 octets with its tag and three length octets. Of the 59 allowed, the first
    // request spends 18 on its header and carries 41; a later one spends 8 and carries 51. The
    // remaining 263 octets take six more requests, seven in all.
    const std::vector<ByteArray> sent = writeInBlocks(encoded.getBuffer(), 64);
    ASSERT_GT(sent.size(), 5u);
    // Twelve octets print as 12 * 3 - 1 = 35 characters. They end before the block itself, with 00
    // for no selective access.
    EXPECT_EQ(hexOf(sent[0]).substr(0, 35), "02 C1 00 01 00 00 2A 00 00 FF 02 00");
    // Seven octets: the kind, the invoke octet, not the last block, and block number 2.
    EXPECT_EQ(hexOf(sent[1]).substr(0, 20), "03 C1 00 00 00 00 02");

    // What a meter does with them: decode each, join the blocks.
    DLMS_BlockReassembly blocks;
    for (const ByteArray& request : sent) {
        DLMS_SetRequest decoded;
        ASSERT_EQ(decodeInto(decoded, request).result, 0);
        DLMS_DataBlock_SA* block = decoded.getDataBlock();
        ASSERT_NE(block, nullptr);
        // Blocks go in by ascending number, as they were sent. The decoded request ends with each
        // pass, while the joined octets are read after the loop.
        ASSERT_EQ(blocks.addBlock(block->getBlockNumberValue(), block->isLastBlock(), block->getRawData()->getBytes()),
                  DLMS_BlockStatus::Accepted);
    }
    ASSERT_TRUE(blocks.isComplete());
    // Compares the joined octets before decoding them, so a fault in the joining is not mistaken
    // for one in the decoding.
    EXPECT_EQ(hexOf(blocks.getData()), hexOf(encoded.getBuffer()));
    DLMS_Data received;
    ASSERT_EQ(blocks.decode(received), 0);
    EXPECT_EQ(hexOf(received.asOctetString()->getBytes()), hexOf(octets));
}

TEST(SetRequest, WithList)
{
    // Two lists, each with its own count: one descriptor (class 3, logical name, attribute 2, no
    // selective access), then one value, 11 05. They belong together by position.
    const char* octets = "04 C1 01 00 03 01 00 01 08 00 FF 02 00 01 11 05";
    valuetest::expectRoundTrip(createSetRequest, octets);
    valuetest::expectEveryPrefixIncomplete(createSetRequest, octets);
    DLMS_SetRequest request;
    ASSERT_EQ(decodeInto(request, bytesOf(octets)).result, 0);
    ASSERT_NE(request.asWithList(), nullptr);
    EXPECT_EQ(request.asWithList()->getAttributeDescriptorList()->getElementCount(), 1);
    ASSERT_EQ(request.asWithList()->getValueList()->getElementCount(), 1);

    DLMS_SetRequest built(DLMS_SetRequest::kWithList);
    setInvokeC1(built);
    auto* entry = static_cast<DLMS_AttributeDescriptorListElement*>(DLMS_AttributeDescriptorListElement::create());
    entry->setAttributeDescriptor(3, bytesOf("01 00 01 08 00 FF"), 2);
    // The entry is handed over as a bare pointer and is not deleted here once the list has
    // accepted it.
    ASSERT_TRUE(built.asWithList()->addAttributeDescriptor(entry));
    // On this kind setValue appends to the value list, which writes the count 01 in front of 11
    // 05.
    ASSERT_TRUE(built.setValue(createUnsigned8Data(5)));
    EXPECT_EQ(encode(built), octets);
}

TEST(SetRequest, VectorsRoundTrip)
{
    // The second vector has selective access: 01 for present, selector 01 and the parameter 11 05,
    // before the value 11 06. The last one joins a descriptor list with a first block that is
    // marked as last, has number 1 and holds no raw data.
    const char* vectors[] = {
        "01 C1 00 03 01 01 15 19 00 FF 02 00 06 00 00 03 E8",
        "01 C1 00 07 01 00 63 01 00 FF 02 01 01 11 05 11 06",
        "02 C1 00 01 00 00 2A 00 00 FF 02 00 00 00 00 00 01 02 09 04",
        "03 C1 01 00 00 00 02 02 0A 0B",
        "05 C1 01 00 03 01 00 01 08 00 FF 02 00 01 00 00 00 01 00",
    };
    for (const char* octets : vectors) {
        valuetest::expectRoundTrip(createSetRequest, octets);
        valuetest::expectEveryPrefixIncomplete(createSetRequest, octets);
    }
}

struct SetResponseCase {
    const char* octets;
    BYTE kind;
    int result; // -1: none
    // 0 for the kinds that carry no block number.
    DWORD blockNumber;
};

TEST(SetResponse, EveryKind)
{
    // In the list kinds the expected result is the first of the list: 04 C1 02 0C 00 holds 12 and
    // 0, followed by block number 5.
    const SetResponseCase cases[] = {
        {"01 C1 00", DLMS_SetResponse::kNormal, 0, 0},
        {"01 C1 03", DLMS_SetResponse::kNormal, 3, 0},
        {"02 C1 00 00 00 01", DLMS_SetResponse::kDataBlock, -1, 1},
        {"03 C1 00 00 00 00 02", DLMS_SetResponse::kLastDataBlock, 0, 2},
        {"04 C1 02 0C 00 00 00 00 05", DLMS_SetResponse::kLastDataBlockWithList, 12, 5},
        {"05 C1 02 03 00", DLMS_SetResponse::kWithList, 3, 0},
    };
    for (const SetResponseCase& c : cases) {
        SCOPED_TRACE(c.octets);
        valuetest::expectRoundTrip(createSetResponse, c.octets);
        valuetest::expectEveryPrefixIncomplete(createSetResponse, c.octets);
        DLMS_SetResponse response;
        ASSERT_EQ(decodeInto(response, bytesOf(c.octets)).result, 0);
        EXPECT_EQ(response.getKind(), c.kind);
        DLMS_DataAccessResult* result = response.getResult(0);
        // A plain block acknowledgement has no result, so a null pointer is right there; elsewhere
        // the pointer is asserted before it is read.
        if (c.result < 0) {
            EXPECT_EQ(result, nullptr);
        } else {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->getValue(), c.result);
        }
        EXPECT_EQ(response.getBlockNumber(), c.blockNumber);
    }
}

TEST(SetResponse, ListsAndBadInput)
{
    DLMS_SetResponse list;
    ASSERT_EQ(decodeInto(list, bytesOf("04 C1 02 0C 00 00 00 00 05")).result, 0);
    ASSERT_NE(list.asLastDataBlockWithList(), nullptr);
    EXPECT_EQ(list.getResult(1)->getValue(), 0);
    // An index past the list gives null, not a default result. The typed accessors go by the kind:
    // this response has a list, yet asWithList is null because its kind is the last block with
    // list.
    EXPECT_EQ(list.getResult(2), nullptr);
    EXPECT_EQ(list.asWithList(), nullptr);

    // The tags 00, 06 and FF lie outside the five kinds. After the refusal no kind is selected, so
    // the accessors return null.
    for (const char* octets : {"00 C1 00", "06 C1 00", "FF"}) {
        SCOPED_TRACE(octets);
        DLMS_SetResponse response;
        EXPECT_EQ(decodeInto(response, bytesOf(octets)).result, 20);
        EXPECT_EQ(response.asNormal(), nullptr);
        EXPECT_EQ(response.getResult(0), nullptr);
    }
    DLMS_SetResponse shortList;
    // The list claims five results and holds two.
    EXPECT_EQ(decodeInto(shortList, bytesOf("05 C1 05 00 00")).result, 19);
}

TEST(SetDescriptions, ReleaseTwiceThenBuildAgain)
{
    // The second pair of calls finds nothing left to release and must do no harm. The round trips
    // afterwards work just if the descriptions are set up again on demand.
    releaseSetRequestDescriptions();
    releaseSetResponseDescriptions();
    releaseSetRequestDescriptions();
    releaseSetResponseDescriptions();
    valuetest::expectRoundTrip(createSetRequest, "03 C1 01 00 00 00 02 02 0A 0B");
    valuetest::expectRoundTrip(createSetResponse, "04 C1 01 00 00 00 00 05");
}

} // namespace
