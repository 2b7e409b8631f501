// The batch services against a scripted link stack: what each handler
// sends, how it joins and cuts blocks, and which results it keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CAppRegistry.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMS_LN_CommandHandler.h"
#include "dlms/client/DLMS_SN_CommandHandler.h"
#include "dlms/client/UserLog.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/client/tests/ProgramTexts.h"
#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_SetRequest.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "platform/Time.h"

using namespace testing_support;

namespace {

const ByteArray kClockName{0, 0, 1, 0, 0, 0xFF};

// An A-XDR length and the octets.
std::string counted(const ByteArray& octets)
{
    char length[16];
    if (octets.size() < 0x80)
        std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(octets.size()));
    else
        std::snprintf(length, sizeof length, "82 %04X", static_cast<unsigned>(octets.size()));
    return std::string(length) + " " + byteArrayToHexString(octets).GetString();
}

std::string u32(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

ByteArray octetStringValue(std::size_t length)
{
    ByteArray value(length);
    for (std::size_t i = 0; i < length; ++i)
        value[i] = static_cast<BYTE>(i);
    return value;
}

DLMS_Data* octetStringData(const ByteArray& octets) { return createOctetStringData(DLMS_OctetString(octets)); }

ByteArray encodingOf(const DLMS_Data& data)
{
    AXDR_Message message;
    data.appendAXDRMessage(message);
    return message.getBuffer();
}

ByteArray octetsOf(const DLMS_ResponseElement* result)
{
    const DLMS_Data* data = result ? result->asData() : nullptr;
    const DLMS_OctetString* octets = data ? data->asOctetString() : nullptr;
    return octets ? octets->getBytes() : ByteArray{0xEE};
}

class Batch {
public:
    Batch(bool shortNames, WORD pduSize)
    {
        DLMSMgmt& settings = t.layer.getDLMSMgmt();
        settings.setShortNameAddressing(shortNames);
        settings.setLoadSoftwareVersion(false);
        t.layer.initCommandHandler();
        t.associate(pduSize);
    }
    void answer(const std::string& apdu) { t.stack->answers.push_back(withAnswerHeader(hex(apdu))); }
    // The request sent at that index, decoded (header dropped).
    std::unique_ptr<DLMS_PDU> sent(std::size_t index)
    {
        const ByteArray& octets = t.stack->sent.at(index);
        m_keep = AXDR_Message(ByteArray(octets.begin() + 3, octets.end()));
        AXDR_MessageReader reader(m_keep);
        auto pdu = std::make_unique<DLMS_PDU>(reader);
        EXPECT_EQ(pdu->getStatus(), 0) << byteArrayToHexString(octets).GetString();
        return pdu;
    }
    void get(WORD classId, const ByteArray& name, BYTE attribute, BYTE invokeId = 1)
    {
        t.layer.addCommand(0, invokeId, 1, name, classId, attribute, 0, nullptr, true, false);
    }
    DLMS_CommandHandler& handler() { return *t.layer.getCommandHandler(); }

    LayerWithFakeStack t;

private:
    AXDR_Message m_keep;
};

// ---- logical names ----------------------------------------------------------

TEST(LogicalNameGet, ThreeBlocksAreAskedForInTurnAndJoinedIntoOneValue)
{
    Batch b(false, 512);
    const ByteArray value = octetStringValue(300);
    DLMS_Data* data = octetStringData(value);
    const ByteArray encoded = encodingOf(*data);
    delete data;
    const ByteArray part1(encoded.begin(), encoded.begin() + 100);
    const ByteArray part2(encoded.begin() + 100, encoded.begin() + 200);
    const ByteArray part3(encoded.begin() + 200, encoded.end());
    b.answer("C4 02 C1 00 " + u32(1) + " 00 " + counted(part1));
    b.answer("C4 02 C1 00 " + u32(2) + " 00 " + counted(part2));
    b.answer("C4 02 C1 01 " + u32(3) + " 00 " + counted(part3));
    b.get(7, {1, 0, 99, 1, 0, 0xFF}, 2);
    b.t.layer.executeCommands();

    ASSERT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
    ASSERT_EQ(b.t.stack->sent.size(), 3u);
    const auto first = b.sent(0);
    ASSERT_NE(first->asGetRequest(), nullptr);
    EXPECT_NE(first->asGetRequest()->asNormal(), nullptr);
    EXPECT_EQ(first->asGetRequest()->getInvokeIdAndPriority()->getOctet(), 0xC1);
    for (std::size_t i = 1; i < 3; ++i) {
        const auto next = b.sent(i);
        ASSERT_NE(next->asGetRequest(), nullptr);
        ASSERT_NE(next->asGetRequest()->asNext(), nullptr);
        // Each acknowledges the block received last.
        EXPECT_EQ(next->asGetRequest()->asNext()->getBlockNumber()->getValue(), i);
    }
    ASSERT_EQ(b.t.layer.getResultCount(), 1);
    EXPECT_EQ(octetsOf(b.t.layer.getResult(0)), value);
}

TEST(LogicalNameGet, BlockTransferFaultsEndTheCommand)
{
    struct Case {
        const char* what;
        std::string second;
        DWORD error;
        int results;
    };
    const Case cases[] = {
        {"a skipped block number", "C4 02 C1 01 " + u32(3) + " 00 02 09 00", DLMS_Interface::ERR_BLOCK_NUMBER, 0},
        {"a refusal replaces the data", "C4 02 C1 01 " + u32(2) + " 01 0F", 0, 1},
        {"joined octets that are no value", "C4 02 C1 01 " + u32(2) + " 00 01 09", DLMS_Interface::ERR_WRONG_ENCODING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Batch b(false, 512);
        b.answer("C4 02 C1 00 " + u32(1) + " 00 01 09");
        b.answer(c.second);
        b.get(1, kClockName, 2);
        b.t.layer.executeCommands();
        EXPECT_EQ(b.t.layer.getErrorCode(), c.error);
        ASSERT_EQ(b.t.layer.getResultCount(), c.results);
        if (c.results) {
            EXPECT_EQ(b.t.layer.getResult(0)->getResultCode(), DAR_LONG_GET_ABORTED);
        }
    }
}

// A meter that never sends its last block: any number of blocks is taken,
// and the transfer ends at the bound of the joined size, or at Cancel.
TEST(LogicalNameGet, EndlessTransferEndsAtTheSizeBoundOrAtCancel)
{
    {
        SCOPED_TRACE("the size bound");
        constexpr std::size_t kPart = 60000;
        Batch b(false, 0xFFFF);
        const std::size_t blocks = DLMS_Interface::kMaxReassembledOctets / kPart + 1;
        for (DWORD n = 1; n <= blocks + 1; ++n) {
            ByteArray block = hex("C4 02 C1 00 " + u32(n) + " 00 82 EA 60");
            block.resize(block.size() + kPart, 0x5A);
            b.t.stack->answers.push_back(withAnswerHeader(block));
        }
        b.get(1, kClockName, 2);
        b.t.layer.executeCommands();
        EXPECT_EQ(b.t.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_PDU_SIZE));
        EXPECT_EQ(b.t.stack->sent.size(), blocks);
        EXPECT_EQ(b.t.layer.getResultCount(), 0);
    }
    {
        SCOPED_TRACE("cancel");
        Batch b(false, 512);
        constexpr std::size_t kCancelAt = 5000;
        for (DWORD n = 1; n <= kCancelAt + 10; ++n)
            b.answer("C4 02 C1 00 " + u32(n) + " 00 01 00");
        b.t.stack->afterSend = [&b](std::size_t sent) {
            if (sent == kCancelAt)
                b.t.layer.requestCancel();
        };
        b.get(1, kClockName, 2);
        b.t.layer.executeCommands();
        EXPECT_TRUE(b.t.layer.wasCancelled());
        EXPECT_EQ(b.t.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_LOWER_LAYER));
        EXPECT_EQ(b.t.stack->sent.size(), kCancelAt);
        EXPECT_EQ(b.t.layer.getResultCount(), 0);
    }
}

TEST(LogicalNameGet, AnswerFormsGiveTheirResultOrAnError)
{
    // An answer that gives no result for the attribute ends in an error
    // that says so: nothing is dropped unsaid.
    struct Case {
        const char* answer;
        int results;
        BYTE firstCode;
        DWORD error;
    };
    const Case cases[] = {
        {"C4 01 C1 00 09 02 41 42", 1, 0, 0},
        {"C4 01 C1 01 04", 1, DAR_OBJECT_UNDEFINED, 0},
        {"C4 03 C1 01 00 11 05", 1, 0, 0},
        // A list of two answers no single attribute: the read has no
        // result of its own, and the batch goes on.
        {"C4 03 C1 02 00 11 05 01 03", 1, DAR_OTHER_REASON, 0},
        {"C5 01 C1 00", 0, 0, DLMS_Interface::ERR_UNEXPECTED_ANSWER},
        {"0E 05 05 03", 0, 0, DLMS_Interface::ERR_UNEXPECTED_ANSWER},
        {"", 0, 0, DLMS_Interface::ERR_UNEXPECTED_ANSWER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Batch b(false, 512);
        if (*c.answer)
            b.answer(c.answer);
        b.get(1, kClockName, 2);
        b.t.layer.executeCommands();
        EXPECT_EQ(b.t.layer.getErrorCode(), c.error);
        ASSERT_EQ(b.t.layer.getResultCount(), c.results);
        if (c.results) {
            EXPECT_EQ(b.t.layer.getResult(0)->getResultCode(), c.firstCode);
        }
    }
}

// A GET has no form in blocks: one longer than the PDU is left out, and
// the batch goes on with the next read.
TEST(LogicalNameGet, RequestLargerThanThePduIsLeftOut)
{
    Batch b(false, 20);
    auto* selection = octetStringData(octetStringValue(30));
    b.t.layer.addCommand(0, 1, 1, kClockName, 7, 2, 1, selection, true, false);
    b.get(8, kClockName, 2);
    b.answer("C4 01 C1 00 11 05");
    b.t.layer.executeCommands();
    EXPECT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
    ASSERT_EQ(b.t.stack->sent.size(), 1u);
    EXPECT_LE(b.t.stack->sent[0].size(), 20u);
    ASSERT_EQ(b.t.layer.getResultCount(), 2);
    EXPECT_TRUE(b.t.layer.getResult(0)->isLeftOut());
    EXPECT_GT(b.t.layer.getResult(0)->getLeftOutNeeded(), 20u);
    EXPECT_EQ(b.t.layer.getResult(0)->getLeftOutLimit(), 20u);
    EXPECT_NE(b.t.layer.getResult(1)->asData(), nullptr);
}

TEST(LogicalNameSet, LongValueTravelsInNumberedBlocksWithinThePdu)
{
    const WORD pduSize = 48;
    Batch b(false, pduSize);
    const ByteArray value = octetStringValue(100);
    DLMS_Data* data = octetStringData(value);
    const ByteArray encoded = encodingOf(*data);
    b.t.layer.addCommand(0, 1, 1, {0, 0, 96, 1, 0, 0xFF}, 1, 2, 0, data, false, false);
    for (DWORD n = 1; n <= 8; ++n)
        b.answer("C5 02 C1 " + u32(n));
    b.t.stack->answers.push_back(ByteArray());
    b.t.layer.executeCommands();

    // Acknowledge as many blocks as went out, then the last one.
    const std::size_t blocks = b.t.stack->sent.size();
    ASSERT_GE(blocks, 3u);
    b.t.stack->answers.clear();
    b.t.stack->sent.clear();
    for (DWORD n = 1; n < blocks; ++n)
        b.answer("C5 02 C1 " + u32(n));
    b.answer("C5 03 C1 00 " + u32(static_cast<DWORD>(blocks)));
    b.t.layer.executeCommands();

    ASSERT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
    ASSERT_EQ(b.t.stack->sent.size(), blocks);
    ByteArray joined;
    for (std::size_t i = 0; i < blocks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(b.t.stack->sent[i].size(), pduSize);
        const auto pdu = b.sent(i);
        DLMS_SetRequest* request = pdu->asSetRequest();
        ASSERT_NE(request, nullptr);
        if (i == 0)
            EXPECT_NE(request->asWithFirstDataBlock(), nullptr);
        else
            EXPECT_NE(request->asWithDataBlock(), nullptr);
        EXPECT_EQ(request->getDataBlock()->getBlockNumberValue(), i + 1);
        EXPECT_EQ(request->isLastBlock(), i + 1 == blocks);
        const ByteArray& raw = request->getRawData()->getBytes();
        joined.insert(joined.end(), raw.begin(), raw.end());
    }
    EXPECT_EQ(joined, encoded);
    // One result, the outcome of the last block: an acknowledgement is none.
    ASSERT_EQ(b.t.layer.getResultCount(), 1);
    EXPECT_NE(b.t.layer.getResult(0)->getValue(), nullptr);
    EXPECT_EQ(b.t.layer.getResult(0)->getResultCode(), 0);
}

// The outcome of a write in blocks is the meter's: a refusal of its last
// block, or one that ends the transfer before it, is the write's one result,
// and no block follows a refusal.
TEST(LogicalNameSet, ARefusedTransferIsTheWritesOneResult)
{
    constexpr BYTE kRefused = 3; // read-write denied
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "refused after the first block" : "refused at the last block");
        Batch b(false, 48);
        b.t.layer.addCommand(0, 1, 1, {0, 0, 96, 1, 0, 0xFF}, 1, 2, 0, octetStringData(octetStringValue(100)), false,
                             false);
        b.t.layer.addCommand(0, 1, 1, kClockName, 8, 3, 0, createInteger8Data(1), false, false);
        const std::string refusal = "C5 03 C1 03 " + u32(1);
        if (early) {
            b.answer(refusal);
        } else {
            for (DWORD n = 1; n < 3; ++n)
                b.answer("C5 02 C1 " + u32(n));
            b.answer("C5 03 C1 03 " + u32(3));
        }
        b.answer("C5 01 C1 00");
        b.t.layer.executeCommands();
        ASSERT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
        ASSERT_EQ(b.t.layer.getResultCount(), 2);
        EXPECT_EQ(b.t.layer.getResult(0)->getResultCode(), kRefused);
        EXPECT_EQ(b.t.layer.getResult(1)->getResultCode(), 0);
        // The blocks sent, then the next command's normal request.
        const std::size_t sent = b.t.stack->sent.size();
        ASSERT_GE(sent, 2u);
        EXPECT_EQ(sent, early ? 2u : 4u);
        EXPECT_NE(b.sent(sent - 1)->asSetRequest()->asNormal(), nullptr);
    }
}

TEST(LogicalNameSet, QueueRunsTwiceWithTheSameValue)
{
    Batch b(false, 512);
    b.t.layer.addCommand(0, 1, 1, kClockName, 1, 2, 0, octetStringData({1, 2, 3}), false, false);
    for (int run = 0; run < 2; ++run) {
        b.answer("C5 01 C1 00");
        b.t.layer.executeCommands();
        ASSERT_EQ(b.t.layer.getResultCount(), 1);
        EXPECT_EQ(b.t.layer.getResult(0)->getResultCode(), 0);
    }
    ASSERT_EQ(b.t.stack->sent.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto pdu = b.sent(i);
        ASSERT_NE(pdu->asSetRequest()->asNormal(), nullptr);
        EXPECT_EQ(pdu->asSetRequest()->asNormal()->getValue()->asOctetString()->getBytes(), (ByteArray{1, 2, 3}));
    }
}

TEST(LogicalNameSet, WriteWithoutValueSendsNothing)
{
    Batch b(false, 512);
    b.t.layer.addCommand(0, 1, 1, kClockName, 1, 2, 0, nullptr, false, false);
    b.t.layer.executeCommands();
    EXPECT_TRUE(b.t.stack->sent.empty());
    ASSERT_EQ(b.t.layer.getResultCount(), 1);
    EXPECT_TRUE(b.t.layer.getResult(0)->hadNoValue());
}

TEST(LogicalNameAction, NormalAnswerGivesTheReturnedDataAndTheResult)
{
    Batch b(false, 512);
    b.t.layer.addCommand(0, 1, 1, {0, 0, 10, 0, 0, 0xFF}, 9, 1, 0, createInteger8Data(5), false, true);
    b.answer("C7 01 C1 00 01 00 09 01 41");
    b.t.layer.executeCommands();
    ASSERT_EQ(b.t.layer.getResultCount(), 2);
    EXPECT_EQ(octetsOf(b.t.layer.getResult(0)), (ByteArray{0x41}));
    EXPECT_NE(dynamic_cast<DLMS_ActionResult*>(b.t.layer.getResult(1)->getValue()), nullptr);
    const auto pdu = b.sent(0);
    ASSERT_NE(pdu->asActionRequest(), nullptr);
    DLMS_NormalActionRequest* normal = pdu->asActionRequest()->asNormal();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getMethodDescriptor()->getClassId(), 9);
    EXPECT_EQ(normal->getMethodDescriptor()->getMethodId(), 1);
}

TEST(LogicalNameAction, ReturnedValueInBlocksIsAskedForAndJoined)
{
    Batch b(false, 512);
    b.t.layer.addCommand(0, 1, 1, {0, 0, 10, 0, 0, 0xFF}, 9, 1, 0, nullptr, false, true);
    b.answer("C7 02 C1 00 " + u32(1) + " 02 09 02");
    b.answer("C7 02 C1 01 " + u32(2) + " 02 41 42");
    b.t.layer.executeCommands();
    ASSERT_EQ(b.t.stack->sent.size(), 2u);
    const auto next = b.sent(1);
    ASSERT_NE(next->asActionRequest()->asNextPBlock(), nullptr);
    EXPECT_EQ(next->asActionRequest()->asNextPBlock()->getBlockNumber()->getValue(), 1u);
    // The returned data, then the result, as a normal answer gives them.
    ASSERT_EQ(b.t.layer.getResultCount(), 2);
    EXPECT_EQ(octetsOf(b.t.layer.getResult(0)), (ByteArray{0x41, 0x42}));
    EXPECT_NE(dynamic_cast<DLMS_ActionResult*>(b.t.layer.getResult(1)->getValue()), nullptr);
    EXPECT_EQ(b.t.layer.getResult(1)->getResultCode(), 0);
}

TEST(LogicalNameBatch, InvokeCounterWrapsAfterSeven)
{
    Batch b(false, 512);
    for (int i = 0; i < 9; ++i) {
        b.t.layer.addCommand(0, 1, 1, kClockName, 1, 2, 0, createInteger8Data(1), false, false);
        b.answer("C5 01 C1 00");
    }
    b.t.layer.executeCommands();
    ASSERT_EQ(b.t.stack->sent.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(b.sent(i)->asSetRequest()->getInvokeIdAndPriority()->getInvokeId(), i % 8) << i;
}

// ---- short names --------------------------------------------------------------

std::string readAnswer(int entries)
{
    char count[8];
    std::snprintf(count, sizeof count, "%02X", entries);
    std::string text = std::string("0C ") + count;
    for (int i = 0; i < entries; ++i)
        text += " 00 11 07";
    return text;
}

// The Data of the unsigned 8 that readAnswer gives for each name.
constexpr std::size_t kUnsigned8Answer = 2;

std::vector<int> readEntryCounts(Batch& b)
{
    std::vector<int> counts;
    for (std::size_t i = 0; i < b.t.stack->sent.size(); ++i) {
        const auto pdu = b.sent(i);
        counts.push_back(pdu->asReadRequest() ? pdu->asReadRequest()->getEntryCount() : -1);
    }
    return counts;
}

TEST(ShortNameBatch, ReadsAreBatchedUpToTheEntryLimit)
{
    struct Case {
        const char* what;
        int option;
        WORD pduSize;
        const char* version;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"limit capped at 45", 100, 1024, nullptr, {45, 5}},
        {"option below the cap", 10, 1024, nullptr, {10, 10, 10, 10, 10}},
        {"single requests for listed versions", 10, 1024, "B09", std::vector<int>(50, 1)},
        {"one entry without negotiated size", 100, 0xFFFF, nullptr, std::vector<int>(50, 1)},
        {"cut by the PDU size", 100, 40, nullptr, {11, 11, 11, 11, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Batch b(true, c.pduSize);
        b.t.layer.getDLMSMgmt().setMaxShortNameRequestEntries(c.option);
        if (c.version) {
            b.t.layer.getDLMSMgmt().setLoadSoftwareVersion(true);
            b.t.layer.getDLMSMgmt().setOptionsFromText("NotMultiRequestSWVersions=B08;B09;B10");
            b.answer("0C 01 00 09 03 42 30 39");
        }
        for (int i = 0; i < 50; ++i) {
            b.t.layer.addShortNameCommand(static_cast<WORD>(0x1000 + 8 * i), 0, nullptr, true, false);
            b.t.layer.boundLastAnswer(kUnsigned8Answer);
        }
        for (int n : c.expected)
            b.answer(readAnswer(n));
        b.t.layer.executeCommands();
        ASSERT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
        std::vector<int> counts = readEntryCounts(b);
        if (c.version)
            counts.erase(counts.begin());
        EXPECT_EQ(counts, c.expected);
        EXPECT_EQ(b.t.layer.getResultCount(), 50);
        for (std::size_t i = 0; i < b.t.stack->sent.size(); ++i)
            EXPECT_LE(b.t.stack->sent[i].size(), c.pduSize);
    }
}

TEST(ShortNameBatch, SelectiveReadTravelsAlone)
{
    Batch b(true, 1024);
    b.t.layer.getDLMSMgmt().setMaxShortNameRequestEntries(10);
    const auto add = [&b](WORD name, BYTE selector, DLMS_Object* data) {
        b.t.layer.addShortNameCommand(name, selector, data, true, false);
        b.t.layer.boundLastAnswer(kUnsigned8Answer);
    };
    for (int i = 0; i < 3; ++i)
        add(static_cast<WORD>(0x2000 + 8 * i), 0, nullptr);
    add(0x3000, 1, createInteger8Data(7));
    for (int i = 0; i < 2; ++i)
        add(static_cast<WORD>(0x4000 + 8 * i), 0, nullptr);
    for (int n : {3, 1, 2})
        b.answer(readAnswer(n));
    b.t.layer.executeCommands();
    EXPECT_EQ(readEntryCounts(b), (std::vector<int>{3, 1, 2}));
    const auto selective = b.sent(1);
    DLMS_VariableAccessSpecification* entry = selective->asReadRequest()->getEntry(0);
    ASSERT_NE(entry->asParametrizedAccess(), nullptr);
    EXPECT_EQ(entry->asParametrizedAccess()->getSelector()->getValue(), 1);
    EXPECT_EQ(b.t.layer.getResultCount(), 6);
}

// Entries that no request can carry (a PDU of 8 octets leaves not one for
// a block beside the names) are left out, each with its result; nothing
// too long is sent and the batch ends without an error.
TEST(ShortNameBatch, EntryLargerThanThePduIsLeftOut)
{
    Batch b(true, 8);
    b.t.layer.addShortNameCommand(0x3000, 1, octetStringData(octetStringValue(20)), true, false);
    b.t.layer.addShortNameCommand(0x3008, 0, octetStringData(octetStringValue(20)), false, false);
    b.t.layer.executeCommands();
    EXPECT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
    EXPECT_TRUE(b.t.stack->sent.empty());
    ASSERT_EQ(b.t.layer.getResultCount(), 2);
    EXPECT_TRUE(b.t.layer.getResult(0)->isLeftOut());
    EXPECT_TRUE(b.t.layer.getResult(1)->isLeftOut());
}

TEST(ShortNameBatch, WritesJoinUntilAServiceAndKeepErrorsInOrder)
{
    Batch b(true, 1024);
    b.t.layer.addShortNameCommand(0x5000, 0, createInteger8Data(1), false, false);
    b.t.layer.addShortNameCommand(0x5008, 0, nullptr, false, false); // no value: not sent
    b.t.layer.addShortNameCommand(0x5010, 0, createInteger8Data(2), false, false);
    b.t.layer.addShortNameCommand(0x5018, 0, createInteger8Data(3), false, false);
    b.t.layer.addShortNameCommand(0x6768, 0, createInteger8Data(0), false, true);
    b.answer("0D 01 00");
    b.answer("0D 02 00 01 03");
    b.answer("0D 01 00");

    struct Log : UserLogWriter {
        void log(const CString&, int kind) override { kinds.push_back(kind); }
        std::vector<int> kinds;
    } log;
    setUserLogWriter(&log);
    b.t.layer.executeCommands();
    setUserLogWriter(nullptr);

    ASSERT_EQ(b.t.stack->sent.size(), 3u);
    const int expectedNames[3][2] = {{0x5000, -1}, {0x5010, 0x5018}, {0x6768, -1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto pdu = b.sent(i);
        ASSERT_NE(pdu->asWriteRequest(), nullptr);
        EXPECT_EQ(pdu->asWriteRequest()->getVariableName(0), expectedNames[i][0]);
        EXPECT_EQ(pdu->asWriteRequest()->getVariableName(1), expectedNames[i][1]);
    }
    EXPECT_EQ(log.kinds, std::vector<int>{3});
    // A result for each command in its place, the one not sent among them.
    ASSERT_EQ(b.t.layer.getResultCount(), 5);
    EXPECT_TRUE(b.t.layer.getResult(1)->hadNoValue());
    EXPECT_EQ(b.t.layer.getResult(3)->getResultCode(), DAE_READ_WRITE_DENIED);
    EXPECT_NE(b.t.layer.getResult(3)->asDataAccessError(), nullptr);
}

// An answer that holds no result of an entry's own gives that entry no
// success: a count of results that differs, a refusal of the whole
// request, a block number where no block was sent, the answer of a read to
// a write. Each entry has its result in its place, the line stays, and the
// batch goes on to the next command, which the last answer of each script
// answers.
class BatchAnswers : public testing_support::WithProgramTexts {};

TEST_F(BatchAnswers, AnAnswerWithoutAResultOfTheEntrysOwnIsNoSuccess)
{
    struct Case {
        const char* name;
        bool shortNames;
        bool write; // else a read; by logical names a method where several
        int entries;
        const char* answer;
        std::vector<bool> answered; // per entry: a result of its own
    };
    const Case cases[] = {
        {"WRITE of two answered once", true, true, 2, "0D 01 00", {false, false}},
        {"WRITE answered with a block number", true, true, 2, "0D 02 00 02 00 01", {true, false}},
        {"WRITE refused by a service error", true, true, 2, "0E 06 03 02", {false, false}},
        {"WRITE answered as asked", true, true, 2, "0D 02 00 01 03", {true, true}},
        {"WRITE answered as a READ", true, true, 2, "0C 02 00 11 01 00 11 02", {false, false}},
        {"READ answered twice", true, false, 1, "0C 02 00 11 01 00 11 02", {false}},
        {"READ answered with a block number", true, false, 1, "0C 01 03 00 05", {false}},
        {"SET answered with a block's acknowledgement", false, true, 1, "C5 02 C1 00 00 00 00", {false}},
        {"SET answered as a last block", false, true, 1, "C5 03 C1 00 00 00 00 01", {false}},
        {"SET refused by a service error", false, true, 1, "0E 05 03 02", {false}},
        {"ACTION refused by a service error", false, false, 2, "0E 05 03 02", {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch b(c.shortNames, 512);
        b.answer(c.answer);
        b.answer(c.shortNames ? "0D 01 00" : "C5 01 C1 00");
        if (c.shortNames) {
            for (int e = 0; e < c.entries; ++e)
                b.t.layer.addShortNameCommand(static_cast<WORD>(0x5000 + 8 * e), 0,
                                              c.write ? createInteger8Data(1) : nullptr, !c.write, false);
            b.t.layer.addShortNameCommand(0x6000, 0, createInteger8Data(1), false, true);
        } else {
            const bool method = !c.write;
            b.t.layer.addCommand(0, 1, 1, kClockName, 8, method ? 1 : 2, 0, createInteger8Data(1), false, method);
            b.t.layer.addCommand(0, 1, 1, kClockName, 8, 3, 0, createInteger16Data(60), false, false);
        }
        b.t.layer.executeCommands();
        EXPECT_FALSE(b.t.layer.hasError()) << b.t.layer.getErrorCode();
        EXPECT_EQ(b.t.stack->sent.size(), 2u);
        ASSERT_EQ(b.t.layer.getResultCount(), static_cast<int>(c.answered.size()) + 1);
        for (std::size_t e = 0; e < c.answered.size(); ++e) {
            const DLMS_ResponseElement* result = b.t.layer.getResult(static_cast<int>(e));
            EXPECT_EQ(!result->isUnanswered(), c.answered[e]) << "entry " << e;
            if (!c.answered[e]) {
                EXPECT_NE(result->getResultCode(), 0);
                EXPECT_FALSE(result->getUnansweredWhy().IsEmpty());
            }
        }
        EXPECT_EQ(b.t.layer.getResult(b.t.layer.getResultCount() - 1)->getResultCode(), 0);
    }
}

TEST(ShortNameBatch, ClockWriteGoesAloneWithThePcTime)
{
    tcptest::TempRegistry registry;
    struct Case {
        const char* value;
        int timeFeed; // "TimeFeed" of the "DLMS" section; 0 when not set
        int shiftSeconds;
    };
    const Case cases[] = {
        {"FF00FFFFFFFFFFFFFF8000FF", 0, 0},
        {"FF00FFFFFFFFFFFFFFFFC400", 0, -3600}, // a negative deviation
        {"FF00FFFFFFFFFFFFFF800000", 0, 0},     // deviation not specified: no shift
        {"FF00FFFFFFFFFFFFFF8000FF", 5, 4},     // the time lead, less one
        {"FF00FFFFFFFFFFFFFF8000FF", 90, 89},   // carried into the minute
        {"FF00FFFFFFFFFFFFFF8000FF", -3, -4},   // a lead back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " lead " + std::to_string(c.timeFeed));
        CAppRegistry().writeNumber("DLMS", "TimeFeed", static_cast<DWORD>(c.timeFeed));
        Batch b(true, 1024);
        const ByteArray pattern = hex(c.value);
        b.t.layer.addShortNameCommand(0x5000, 0, createInteger8Data(1), false, false);
        b.t.layer.addCommand(0x6000, 0, 1, kClockName, 8, 2, 0, octetStringData(pattern), false, false);
        b.t.layer.addShortNameCommand(0x5008, 0, createInteger8Data(2), false, false);
        b.answer("0D 01 00");
        b.answer("0D 01 00");
        b.answer("0D 01 00");
        const __time64_t before = _time64(nullptr);
        b.t.layer.executeCommands();
        const __time64_t after = _time64(nullptr);
        ASSERT_EQ(b.t.stack->sent.size(), 3u);
        const auto clock = b.sent(1);
        DLMS_WriteRequest* write = clock->asWriteRequest();
        ASSERT_EQ(write->getVariableName(0), 0x6000);
        EXPECT_EQ(write->getVariableName(1), -1);
        const ByteArray sentTime = write->getData(0)->asOctetString()->getBytes();
        ASSERT_EQ(sentTime.size(), 12u);
        EXPECT_LE(sentTime[7], 59); // a real second
        EXPECT_EQ(sentTime[9], 0x80); // deviation and status not specified
        EXPECT_EQ(sentTime[10], 0x00);
        EXPECT_EQ(sentTime[11], 0xFF);
        std::tm local{};
        local.tm_year = ((sentTime[0] << 8) | sentTime[1]) - 1900;
        local.tm_mon = sentTime[2] - 1;
        local.tm_mday = sentTime[3];
        local.tm_hour = sentTime[5];
        local.tm_min = sentTime[6];
        local.tm_sec = sentTime[7];
        local.tm_isdst = -1;
        const __time64_t sent = _mktime64(&local);
        EXPECT_GE(sent, before + c.shiftSeconds);
        EXPECT_LE(sent, after + c.shiftSeconds);
        // The command keeps its pattern for the next run.
        const DLMS_Data* kept = b.t.layer.getCommand(1)->getDataValue();
        EXPECT_EQ(kept->asOctetString()->getBytes(), pattern);
    }
}

// ---- layer side ----------------------------------------------------------------

TEST(CommandHandlerChoice, FollowsTheReferencingOptionAndKeepsAFittingHandler)
{
    LayerWithFakeStack t;
    t.layer.getDLMSMgmt().setShortNameAddressing(true);
    t.layer.initCommandHandler();
    DLMS_CommandHandler* shortNames = t.layer.getCommandHandler();
    ASSERT_NE(dynamic_cast<DLMS_SN_CommandHandler*>(shortNames), nullptr);
    t.layer.addShortNameCommand(0x100, 0, nullptr, true, false);
    t.layer.initCommandHandler();
    EXPECT_EQ(t.layer.getCommandHandler(), shortNames);
    EXPECT_EQ(t.layer.getCommand(0)->getInvokeId(), 0x40);
    t.layer.getDLMSMgmt().setShortNameAddressing(false);
    t.layer.initCommandHandler();
    EXPECT_NE(dynamic_cast<DLMS_LN_CommandHandler*>(t.layer.getCommandHandler()), nullptr);
    EXPECT_EQ(t.layer.getCommand(0), nullptr);
}

TEST(CommandHandlerChoice, IdentityReadsUseTheBatch)
{
    LayerWithFakeStack t;
    t.layer.getDLMSMgmt().setLoadSoftwareVersion(false);
    t.layer.initCommandHandler();
    t.associate(1024);
    t.stack->answers.push_back(withAnswerHeader(hex("0C 01 00 0A 04 4C 44 4E 31")));
    EXPECT_EQ(t.layer.loadLogicalDeviceName(0), "LDN1");
    ASSERT_EQ(t.stack->sent.size(), 1u);
    EXPECT_EQ(byteArrayToHexString(t.stack->sent[0]), "E6E600050102FD08");
}

} // namespace
