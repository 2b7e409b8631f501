// Short-name READ and WRITE: the PDUs, their size limit, the results lined
// up by position, and a session recorded from a real short-name server.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;
using valuetest::traceOf;

struct Vector {
    // Makes an empty PDU of the type that the octets belong to; the same octets mean something
    // else to another PDU.
    valuetest::Factory factory;
    const char* hex;
};

TEST(ShortNameReadWrite, VectorsRoundTripAndEveryCutIsIncomplete)
{
    // The octets start with the element count, as these classes do not handle the APDU tag. In the
    // second vector entry tag 04 is followed by the name 01 F0, selector 02 and a structure of two
    // 32-bit numbers, 1 and 10. In 01 02 00 00 03 03 01 02 03 the result tag 02 brings a block:
    // not the last, number 3, then three octets of raw data.
    const Vector vectors[] = {
        {createReadRequest, "02 02 FF 08 02 3C F8"},
        {createReadRequest, "01 04 01 F0 02 02 02 06 00 00 00 01 06 00 00 00 0A"},
        {createReadRequest, "01 05 00 07"},
        {createReadResponse, "02 00 12 00 05 01 03"},
        {createReadResponse, "01 02 00 00 03 03 01 02 03"},
        {createReadResponse, "01 03 00 02"},
        {createWriteRequest, "01 02 12 34 01 11 07"},
        {createWriteRequest, "00 00"},
        {createWriteResponse, "02 00 01 03"},
        {createWriteResponse, "01 02 00 01"},
    };
    for (const Vector& v : vectors) {
        valuetest::expectRoundTrip(v.factory, v.hex);
        valuetest::expectEveryPrefixIncomplete(v.factory, v.hex);
    }
}

TEST(ShortNameReadWrite, ExampleValuesRoundTrip)
{
    for (const valuetest::Factory& factory :
         std::vector<valuetest::Factory>{createReadRequest, createReadResponse, createWriteRequest, createWriteResponse}) {
        std::unique_ptr<DLMS_Object> example(factory());
        example->setExampleValues();
        // The expected octets come from the object itself, so this loop shows that size, encoding
        // and decoding agree; the fixed strings after it pin the example values as such.
        const std::string hex = encode(*example);
        EXPECT_EQ(example->getSize(), static_cast<int>(bytesOf(hex).size())) << hex;
        valuetest::expectRoundTrip(factory, hex);
        valuetest::expectEveryPrefixIncomplete(factory, hex);
    }
    DLMS_WriteResponse write;
    write.setExampleValues();
    // Three results: success, then the errors 13 and 9.
    EXPECT_EQ(encode(write), "03 00 01 0D 01 09");
    DLMS_ReadRequest read;
    read.setExampleValues();
    // The second entry has tag 04, the name 00 9C, selector 00 and the parameter 03 01.
    EXPECT_EQ(encode(read), "02 02 00 9B 04 00 9C 00 03 01");
}

TEST(ReadRequest, EntriesEncodeAndCountTheirOctets)
{
    DLMS_ReadRequest request;
    // 0xFF08 does not fit a signed 16-bit number, hence the cast; the bits are kept and go out as
    // FF 08. The next call takes the name as a DLMS_ObjectName instead.
    EXPECT_TRUE(request.appendVariableAccess(static_cast<std::int16_t>(0xFF08)));
    EXPECT_TRUE(request.appendVariableAccess(DLMS_ObjectName(0x3CF8)));
    EXPECT_EQ(encode(request), "02 02 FF 08 02 3C F8");
    EXPECT_EQ(request.getSize(), 7);
    EXPECT_EQ(request.getEncodedSize(), 6u); // the entries, not the count

    DLMS_ReadRequest decoded;
    ASSERT_EQ(decodeInto(decoded, bytesOf("02 02 FF 08 02 3C F8")).result, 0);
    // A decoded request counts the whole PDU, here one octet for the count and twice three for the
    // entries, while one built by appending arrives at 6.
    EXPECT_EQ(decoded.getEncodedSize(), 7u);
    EXPECT_EQ(decoded.getEntryCount(), 2);
    EXPECT_EQ(decoded.getShortName(1), 0x3CF8);
    // Past the end there is no name: -1 from one accessor, null from the other.
    EXPECT_EQ(decoded.getShortName(2), -1);
    EXPECT_EQ(decoded.getVariableName(2), nullptr);

    DLMS_ReadRequest mixed;
    EXPECT_TRUE(mixed.appendParametrizedAccess(0x01F0, 2, createUnsigned8Data(9)));
    EXPECT_TRUE(mixed.appendBlockNumberAccess(7));
    EXPECT_TRUE(mixed.appendVariableAccess(0x0100));
    // The entries take 6, 3 and 3 octets: 04 01 F0 02 with the parameter 11 09, then 05 00 07,
    // then 02 01 00.
    EXPECT_EQ(encode(mixed), "03 04 01 F0 02 11 09 05 00 07 02 01 00");
    // getShortName also answers for a parametrised access, whereas getVariableName returns null
    // for it and answers just for a plain variable entry.
    EXPECT_EQ(mixed.getShortName(0), 0x01F0);
    EXPECT_EQ(mixed.getShortName(1), -1);
    EXPECT_EQ(mixed.getVariableName(0), nullptr);
    ASSERT_NE(mixed.getVariableName(2), nullptr);
}

TEST(ReadRequest, SizeLimitAcceptsUpToTheLimitAndRefusesBeyond)
{
    // A plain variable access takes 3 octets, its tag and a 16-bit name, so a limit of 9 holds
    // three of them. The count octet is not part of this sum.
    DLMS_ReadRequest request(9);
    EXPECT_TRUE(request.appendVariableAccess(1));
    EXPECT_TRUE(request.appendVariableAccess(2));
    EXPECT_TRUE(request.appendVariableAccess(3)); // exactly 9
    // A refused append leaves the request as it was, which the count and size further down
    // confirm.
    EXPECT_FALSE(request.appendVariableAccess(4));
    EXPECT_FALSE(request.appendBlockNumberAccess(5));
    // Refused entries that the request made are freed, parameters too.
    EXPECT_FALSE(request.appendParametrizedAccess(6, 0, createUnsigned16Data(1)));
    auto* mine = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kVariableName);
    EXPECT_FALSE(request.appendVariableAccessSpecification(mine));
    delete mine; // a refused ready-made entry stays the caller's
    EXPECT_EQ(request.getEntryCount(), 3);
    EXPECT_EQ(request.getEncodedSize(), 9u);

    // A limit below what is already used is refused, and the old limit stays in force.
    EXPECT_FALSE(request.setSizeLimit(5));
    EXPECT_EQ(request.getSizeLimit(), 9u);
    EXPECT_TRUE(request.setSizeLimit(12));
    EXPECT_EQ(request.getEncodedSize(), 10u); // now the whole PDU
    // With 10 octets counted, 3 more would make 13, one above the limit of 12.
    EXPECT_FALSE(request.appendVariableAccess(7));
    // 0 means no limit, so the same append now succeeds.
    EXPECT_TRUE(request.setSizeLimit(0));
    EXPECT_TRUE(request.appendVariableAccess(7));
}

TEST(ReadResponse, ResultsLineUpByPosition)
{
    DLMS_ReadResponse response;
    // Position 0 is data: tag 00, then 12 00 05. Position 1 is an access error: tag 01, then code
    // 3.
    ASSERT_EQ(decodeInto(response, bytesOf("02 00 12 00 05 01 03")).result, 0);
    ASSERT_EQ(response.getElementCount(), 2);
    ASSERT_NE(response.getData(0), nullptr);
    ASSERT_NE(response.getData(0)->asUnsigned16(), nullptr);
    EXPECT_EQ(response.getData(0)->asUnsigned16()->getValue(), 5);
    // The code is 0 for a result with data, and also for an index past the end, as shown below. It
    // takes hasAccessError or getElement to tell whether something is there.
    EXPECT_EQ(response.getAccessErrorCode(0), 0);
    EXPECT_FALSE(response.hasAccessError(0));
    EXPECT_EQ(response.getData(1), nullptr);
    EXPECT_TRUE(response.hasAccessError(1));
    EXPECT_EQ(response.getAccessErrorCode(1), 3);
    EXPECT_EQ(response.getAccessErrorCode(2), 0);
    EXPECT_EQ(response.getData(2), nullptr);
    EXPECT_EQ(response.getElement(2), nullptr);
    EXPECT_EQ(response.getEncodedSize(), 7u);

    DLMS_ReadResponseElement* element = response.getElement(0);
    // The value now belongs to the caller. The element stays in the response and keeps its tag 0,
    // but asData returns null from here on, so code that runs after a take must not go by the tag
    // alone.
    std::unique_ptr<DLMS_Object> taken(element->takeValue());
    EXPECT_NE(dynamic_cast<DLMS_Data*>(taken.get()), nullptr);
    EXPECT_EQ(element->getTag(), 0);
    EXPECT_EQ(element->asData(), nullptr);
}

TEST(ReadResponse, BadInputIsRefused)
{
    struct Case {
        const char* hex;
        DLMS_ResultCode result;
        int elements;
    };
    // Results decoded before the error stay in the list, while the encoded size remains 0. The
    // count 82 FF FF claims 65535 results with three octets left and is refused before the first
    // is read; a count of 2 with three octets left gets as far as one result.
    const Case cases[] = {
        {"01 05 00 01", 20, 0},          // no result of tag 5
        {"02 00 11 01 04", 20, 1},       // the second result's tag
        {"02 00 11 01", 19, 1},          // a count beyond the results
        {"82 FF FF 00 11 01", 19, 0},    // a count beyond the octets
        {"01 00 07", 20, 0},             // a Data tag without alternative
        {"01 02 00 00 01 05 AA", 19, 0}, // a block that claims more than it holds
        {"01 01", 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        DLMS_ReadResponse response;
        EXPECT_EQ(decodeInto(response, bytesOf(c.hex)).result, c.result);
        EXPECT_EQ(response.getElementCount(), c.elements);
        EXPECT_EQ(response.getEncodedSize(), 0u);
    }
}

TEST(ReadResponse, DeeplyNestedDataIsRefusedNotRecursedInto)
{
    std::string hex = "01 00";
    // Each 01 01 is an array with one element, so this is 5000 arrays inside one another around
    // the innermost 11 00. No octet is missing: the 19 comes from the depth, which has to be
    // limited because recursing into input like this could use up the stack.
    for (int i = 0; i < 5000; ++i)
        hex += " 01 01";
    hex += " 11 00";
    DLMS_ReadResponse response;
    EXPECT_EQ(decodeInto(response, bytesOf(hex)).result, 19);
}

TEST(ReadResponse, AppendsBuildResultsAndRespectTheLimit)
{
    // The first result takes 4 of the 5 octets: its tag and 12 00 05. The access error would need
    // 2 more.
    DLMS_ReadResponse response(5);
    EXPECT_EQ(response.appendData(createUnsigned16Data(5)), 0); // 4 octets
    auto* error = new DLMS_DataAccessError;
    error->setValue(DAE_READ_WRITE_DENIED);
    // The return value decides who owns the argument. With the size limit the response has already
    // freed it, so a delete here would free it twice; with 20 it still belongs to the caller, who
    // has to delete it.
    EXPECT_EQ(response.appendAccessError(error), DLMS_RESULT_SIZE_LIMIT); // freed
    auto* wrong = new DLMS_Unsigned8;
    EXPECT_EQ(response.appendData(wrong), 20); // not a Data: still mine
    delete wrong;
    // A null pointer is refused with the same code as a wrong type.
    EXPECT_EQ(response.appendData(nullptr), 20);
    EXPECT_EQ(encode(response), "01 00 12 00 05");

    DLMS_ReadResponse unlimited;
    auto* element = new DLMS_ReadResponseElement(DLMS_ReadResponseTag::kBlockNumber);
    // Building the element with a tag also creates its alternative, so it can be filled in at
    // once.
    element->asBlockNumber()->setValue(2);
    EXPECT_TRUE(unlimited.appendElement(element));
    EXPECT_EQ(encode(unlimited), "01 03 00 02");
}

TEST(ReadResponse, TakeElementsFromMovesThemInOrder)
{
    DLMS_ReadResponse first;
    ASSERT_EQ(decodeInto(first, bytesOf("01 00 11 01")).result, 0);
    DLMS_ReadResponse second;
    ASSERT_EQ(decodeInto(second, bytesOf("03 00 11 02 01 04 00 11 03")).result, 0);
    // The moved results go behind those already present, in their old order, and the source is
    // left empty.
    first.takeElementsFrom(second);
    EXPECT_EQ(second.getElementCount(), 0);
    EXPECT_EQ(encode(first), "04 00 11 01 00 11 02 01 04 00 11 03");

    DLMS_ReadResponse limited(4);
    // An emptied response can be decoded into again. Each of its two results takes 3 octets, so a
    // limit of 4 has room for one.
    ASSERT_EQ(decodeInto(second, bytesOf("02 00 11 05 00 11 06")).result, 0);
    limited.takeElementsFrom(second);
    EXPECT_EQ(encode(limited), "01 00 11 05");
    // The source is empty even though one result did not fit: what the limit keeps out is dropped
    // and does not stay behind for a later call.
    EXPECT_EQ(second.getElementCount(), 0);
}

TEST(WriteRequest, EntriesAndValuesPairByIndex)
{
    DLMS_WriteRequest request;
    EXPECT_TRUE(request.appendVariableAccess(DLMS_ObjectName(0x1234)));
    EXPECT_TRUE(request.addData(createUnsigned8Data(7)));
    // First the list of entries, 01 with 02 12 34, then the list of values, 01 with 11 07. Nothing
    // but the position ties a value to its entry, so both must be added in the same order.
    EXPECT_EQ(encode(request), "01 02 12 34 01 11 07");
    EXPECT_EQ(request.getVariableName(0), 0x1234);
    EXPECT_EQ(request.getVariableName(1), -1);
    ASSERT_NE(request.getData(0), nullptr);
    EXPECT_EQ(request.getData(1), nullptr);

    EXPECT_TRUE(request.appendParametrizedAccess(0x2000, createUnsigned8Data(1)));
    EXPECT_TRUE(request.addData(createUnsigned8Data(8)));
    EXPECT_TRUE(request.appendVariableAccess(0x1234));
    // Kept as a bare pointer to recognise the object after the removal; the request owns it until
    // then.
    DLMS_Data* third = createUnsigned8Data(9);
    EXPECT_TRUE(request.addData(third));
    EXPECT_EQ(request.getVariableName(1), -1); // a parametrised access

    // Both entries of 0x1234 go; the value of the last goes to the caller.
    std::unique_ptr<DLMS_Object> taken(request.removeVariable(0x1234));
    EXPECT_EQ(taken.get(), third);
    // Before the removal the pairs were 1234 with 7, 2000 with 8 and 1234 with 9. Entries and
    // values go together, so 2000 keeps its 8 even though its position moves from 1 to 0.
    EXPECT_EQ(encode(request), "01 04 20 00 00 11 01 01 11 08");
    // After the removal the counter covers the whole PDU with both count octets, here 10.
    EXPECT_EQ(request.getEncodedSize(), static_cast<DWORD>(request.getSize()));
    EXPECT_EQ(request.removeVariable(0x7777), nullptr);

    // The return value is the new encoded size: 10 less the two octets of 11 08. The entry stays,
    // so the request now has one entry and no value until another is added.
    EXPECT_EQ(request.removeData(request.getData(0)), 8u);
    EXPECT_EQ(encode(request), "01 04 20 00 00 11 01 00");
    request.clear();
    // Two empty lists still write their counts, which is why a cleared request has size 2.
    EXPECT_EQ(encode(request), "00 00");
    EXPECT_EQ(request.getEncodedSize(), 2u);
}

TEST(WriteRequest, SizeLimitCountsEntriesAndValues)
{
    DLMS_WriteRequest request(5);
    EXPECT_TRUE(request.appendVariableAccess(1)); // 3
    DLMS_Data* value = createUnsigned16Data(1);   // 3 more: refused
    // 3 octets for the entry and 3 for the value would be 6. The refused value still belongs to
    // the caller, hence the delete.
    EXPECT_FALSE(request.addData(value));
    delete value;
    // Entries and values share one budget, without the two count octets: 3 + 2 fills the limit of
    // 5 exactly, though the PDU itself is 7 octets long.
    EXPECT_TRUE(request.addData(createUnsigned8Data(1))); // 2: exactly 5
    EXPECT_FALSE(request.appendParametrizedAccess(2, createUnsigned8Data(2)));
    EXPECT_EQ(encode(request), "01 02 00 01 01 11 01");
}

TEST(WriteResponse, SuccessAndErrorsLineUpByPosition)
{
    DLMS_WriteResponse response;
    // A success is its tag 00 alone; an error is tag 01 and a code.
    ASSERT_EQ(decodeInto(response, bytesOf("02 00 01 03")).result, 0);
    EXPECT_NE(response.getSuccess(0), nullptr);
    EXPECT_FALSE(response.hasAccessError(0));
    EXPECT_EQ(response.getAccessErrorCode(0), 0);
    EXPECT_EQ(response.getSuccess(1), nullptr);
    EXPECT_TRUE(response.hasAccessError(1));
    EXPECT_EQ(response.getAccessErrorCode(1), 3);
    // An index past the end is not reported as an error, and its code is 0 as for a success.
    // Compare the index with the number of results before taking this as an answer.
    EXPECT_FALSE(response.hasAccessError(2));
    EXPECT_EQ(response.getAccessErrorCode(2), 0);
    EXPECT_EQ(traceOf(response).str(),
              "WriteResponse ::= SequenceOf 2 Element(s)\n"
              "      0: WriteResponseElement  [0]    {** success ** }\n"
              "      1: WriteResponseElement  [1]    {** data-access-error ** }\n"
              "            DataAccessError = 3    (read-write-denied)\n");

    DLMS_WriteResponse bad;
    // Tag 03 has no alternative, which gives 20. The same object is then decoded into again, and a
    // count of 3 over two results gives 19.
    EXPECT_EQ(decodeInto(bad, bytesOf("01 03 00 01")).result, 20);
    EXPECT_EQ(decodeInto(bad, bytesOf("03 00 00")).result, 19);

    DLMS_WriteResponse built(2);
    // A success takes one octet of the limit of 2, so an error with its two would make 3.
    EXPECT_EQ(built.appendSuccess(new DLMS_Null), 0);
    auto* error = new DLMS_DataAccessError;
    EXPECT_EQ(built.appendAccessError(error), DLMS_RESULT_SIZE_LIMIT);
    EXPECT_EQ(encode(built), "01 00");
}

TEST(ShortNameReadWrite, TraceMarksCountAndEntries)
{
    DLMS_ReadRequest request;
    ASSERT_EQ(decodeInto(request, bytesOf("02 02 FF 08 05 00 01")).result, 0);
    // Positions count hex characters, two to an octet, and 0,0 marks a part that does not exist.
    // The count stands at 0 and the entries fill 12 characters from 2 on. Entry 0 has its tag at 2
    // and its name at 4; entry 1 has its tag at 8 and its block number at 10. The nested lines
    // repeat the position of the value they describe.
    EXPECT_EQ(traceOf(request, true).str(),
              "0,0|0,2|2,12$ReadRequest ::= SequenceOf 2 Element(s)\n"
              "2,2|0,0|4,4$      0: VariableAccessSpecification  [2]    {** variable-name ** }\n"
              "0,0|0,0|4,4$            ObjectName = 0xFF08\n"
              "8,2|0,0|10,4$      1: VariableAccessSpecification  [5]    {** block-number-access ** }\n"
              "0,0|0,0|10,4$            Block_Number_Access ::= Sequence\n"
              "0,0|0,0|10,4$                  Unsigned16 = 1   (0x0001)    {** block-number ** }\n");
}

// --- a session recorded from a short-name server over HDLC -------------

struct SessionApdu {
    bool fromServer;
    // Begins with the APDU tag and is never empty, as captureApdus drops anything that has no
    // octet after the LLC header.
    ByteArray octets;
};

// The APDUs of a capture: the information fields of its HDLC I-frames,
// segments joined, without the LLC header.
std::vector<SessionApdu> captureApdus(const std::string& path)
{
    std::vector<SessionApdu> apdus;
    // A capture that cannot be opened yields no lines and so an empty list, which the test's lower
    // bounds on its counts turn into a failure.
    std::ifstream file(path);
    std::string line;
    // One buffer per direction, indexed by fromServer, so segments of one side are not mixed with
    // frames of the other.
    ByteArray pending[2];
    while (std::getline(file, line)) {
        // rfind with position 0 tests for a prefix. Lines that begin with neither direction mark
        // are skipped.
        const bool fromServer = line.rfind("S>C ", 0) == 0;
        if (!fromServer && line.rfind("C>S ", 0) != 0)
            continue;
        const ByteArray frame = bytesOf(line.substr(4));
        // A complete frame starts and ends with the flag 7E.
        if (frame.size() < 9 || frame.front() != 0x7E || frame.back() != 0x7E)
            continue;
        // Skips the opening flag and the two octets of the frame format field.
        std::size_t at = 3;
        for (int address = 0; address < 2; ++address) { // destination, source
            // An HDLC address has no fixed length: its last octet is the one with the lowest bit
            // set. The bound keeps a damaged frame from being read past its end.
            while (at < frame.size() && !(frame[at] & 1))
                ++at;
            ++at;
        }
        // An I-frame has the lowest bit of its control octet clear. The 6 covers control, header
        // check sequence, frame check sequence and closing flag, which guarantees that the range
        // copied below does not end before it begins.
        if (at + 6 > frame.size() || (frame[at] & 1)) // no I-frame
            continue;
        at += 3; // control, header check sequence
        ByteArray& joined = pending[fromServer];
        // The last three octets are the frame check sequence and the closing flag.
        joined.insert(joined.end(), frame.begin() + static_cast<std::ptrdiff_t>(at), frame.end() - 3);
        // This is the segmentation bit of the format field. While it is set the buffer is kept,
        // and the next frame in the same direction adds to it.
        if (frame[1] & 0x08) // more segments follow
            continue;
        // The LLC header is three octets long and starts with E6. Requiring more than three leaves
        // at least one octet for the APDU.
        if (joined.size() > 3 && joined[0] == 0xE6)
            apdus.push_back({fromServer, ByteArray(joined.begin() + 3, joined.end())});
        // Cleared even when nothing was stored, so that rejected octets do not end up in front of
        // the next APDU.
        joined.clear();
    }
    return apdus;
}

TEST(ShortNameCapture, AssociationViewIsReadAndDecoded)
{
    const std::vector<SessionApdu> apdus =
        captureApdus(std::string(QUORLA_TESTDATA_DIR) + "/peer-captures/cppsrv_sn_hdlc_none.txt");
    int reads = 0;
    int responses = 0;
    for (const SessionApdu& apdu : apdus) {
        const BYTE tag = apdu.octets.front();
        // 05 is a ReadRequest and 0C a ReadResponse. The association and everything else in the
        // session is passed over.
        if (tag != 0x05 && tag != 0x0C)
            continue;
        SCOPED_TRACE(hexOf(apdu.octets).substr(0, 60));
        // The PDU classes begin with the element count, so the tag is taken off first.
        const ByteArray body(apdu.octets.begin() + 1, apdu.octets.end());
        std::unique_ptr<DLMS_Object> pdu(tag == 0x05 ? createReadRequest() : createReadResponse());
        // The number of consumed octets is kept because the answer may be longer than what its
        // count covers.
        const valuetest::Decoded decoded = decodeInto(*pdu, body);
        ASSERT_EQ(decoded.result, 0);
        // This server counts the rows of a selective read one short: the
        // answer ends where its own count says.
        EXPECT_EQ(encode(*pdu),
                  hexOf(ByteArray(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(decoded.consumed))));
        EXPECT_GT(pdu->getTraceText(CString(), 0, CString(), true, 2).GetLength(), 0);
        ++(tag == 0x05 ? reads : responses);
    }
    // The lower bound keeps the test from passing on an empty or cut capture, where the loop would
    // check little or nothing.
    EXPECT_GE(reads, 8);
    EXPECT_EQ(reads, responses);

    // After the association, the first exchange reads the association view, 0xFA00 attribute 2.
    ASSERT_GE(apdus.size(), 4u);
    // The first two APDUs are the association request and its answer, so the first read is at 2
    // and its response at 3.
    DLMS_ReadRequest request;
    ASSERT_EQ(apdus[2].octets.front(), 0x05);
    ASSERT_EQ(decodeInto(request, ByteArray(apdus[2].octets.begin() + 1, apdus[2].octets.end())).result, 0);
    ASSERT_EQ(request.getEntryCount(), 1);
    // Attribute 2 lies 8 above the base name 0xFA00. The cast undoes the sign, as a name this high
    // is negative in 16 bits.
    EXPECT_EQ(static_cast<WORD>(request.getShortName(0)), 0xFA08);

    DLMS_ReadResponse response;
    ASSERT_EQ(apdus[3].octets.front(), 0x0C);
    const ByteArray answer(apdus[3].octets.begin() + 1, apdus[3].octets.end());
    ASSERT_EQ(decodeInto(response, answer).result, 0);
    // Here the whole answer must come back, not just the consumed part, since a full read has a
    // count that fits.
    EXPECT_EQ(encode(response), hexOf(answer));
    ASSERT_EQ(response.getElementCount(), 1);
    DLMS_Data* view = response.getData(0);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->asArray(), nullptr);
    EXPECT_EQ(view->asArray()->getElementCount(), 24);
    // Elements come back as the base type, so each step down casts to DLMS_Data and asserts before
    // going on: array, then structure, then its first field.
    auto* first = dynamic_cast<DLMS_Data*>(view->asArray()->getElement(0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->asStructure(), nullptr);
    auto* baseName = dynamic_cast<DLMS_Data*>(first->asStructure()->getElement(0));
    ASSERT_NE(baseName, nullptr);
    ASSERT_NE(baseName->asInteger16(), nullptr);
    // The first object in the view is the association itself. Its base name travels as a signed
    // 16-bit number, so 0xFA00 arrives as -1536 and is cast back.
    EXPECT_EQ(static_cast<WORD>(baseName->asInteger16()->getValue()), 0xFA00);
}


TEST(ShortNameReadWrite, ReleasedDescriptionsAreBuiltAnew)
{
    // The second round releases descriptions that the first one has certainly built by using them,
    // whatever ran before this test.
    for (int round = 0; round < 2; ++round) {
        releaseReadRequestDescriptions();
        releaseReadRequestDescriptions(); // a second call does nothing
        releaseWriteRequestDescriptions();
        releaseReadResponseDescriptions();
        releaseWriteResponseDescriptions();
        DLMS_ReadRequest request;
        // A parametrised access brings in the parameter's Data as well, so more than the plain
        // entry has to work after the release.
        EXPECT_TRUE(request.appendParametrizedAccess(0x0100, 1, createUnsigned8Data(2)));
        EXPECT_EQ(encode(request), "01 04 01 00 01 11 02");
        DLMS_ReadResponse response;
        EXPECT_EQ(decodeInto(response, bytesOf("01 00 11 05")).result, 0);
        DLMS_WriteResponse write;
        EXPECT_EQ(decodeInto(write, bytesOf("01 00")).result, 0);
    }
}

} // namespace
