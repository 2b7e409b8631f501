/*
 * Plays scripted meter answers to DLMS_Interface and checks what the layer sends, returns and
 * reports. A test queues whole answers, link header included, in the fake stack before it starts a
 * request, because the exchange runs inside the sendReceive or readShortNames call. Afterwards the
 * response, the error code, the protocol state and the recorded requests are compared. The tests
 * cover the joining of blocks, the checks on header, size and content, and the splitting of a list
 * of short names into requests.
 */
#include <gtest/gtest.h>

#include "dlms/client/DLMS_Interface.h"

#include <memory>
#include <string>
#include <vector>

#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"

using namespace testing_support;

namespace {

// Hands out a raw pointer that the caller has to take over; send does so with a unique_ptr.
DLMS_ReadRequest* readOf(std::int16_t name)
{
    auto* request = new DLMS_ReadRequest;
    request->appendVariableAccess(name);
    return request;
}

// Gives back null when the layer returns no response, which several tests expect. The unique_ptr
// also frees a response that a test ignores.
std::unique_ptr<DLMS_Response> send(LayerWithFakeStack& t, std::int16_t name = 0x1234)
{
    std::unique_ptr<DLMS_ReadRequest> request(readOf(name));
    return std::unique_ptr<DLMS_Response>(t.layer.sendReceive(*request));
}

// A null response, another response type, missing data and data of another type all end in the
// placeholder text, since dynamic_cast of null gives null and the later steps pass it on. A
// comparison then fails instead of the test crashing.
CString firstText(const DLMS_Response* response)
{
    auto* read = dynamic_cast<const DLMS_ReadResponse*>(response);
    const DLMS_Data* data = read ? read->getData(0) : nullptr;
    const DLMS_OctetString* octets = data ? data->asOctetString() : nullptr;
    return octets ? byteArrayToText(octets->getBytes()) : CString("<none>");
}

TEST(DlmsBlockTransfer, ShortNameBlocksAreJoinedIntoOneResponse)
{
    // One octet-string element "ABC", cut after its tag; numbering starts
    // wherever the meter starts it.
    for (const char* first : {"00 01", "00 07"}) {
        // Takes the low octet alone, so the high one has to stay 00: "00 07" gives 7.
        const WORD number = static_cast<WORD>(std::stoi(std::string(first).substr(3), nullptr, 16));
        LayerWithFakeStack t;
        t.associate();
        t.layer.getDLMSMgmt().setLSAPSourceReceive(0xE9);
        // After 01 02 come the last-block flag 00, the block number, and the length 03 of the
        // piece 01 00 09.
        t.stack->answers.push_back(hex(std::string("E6 E9 00 0C 01 02 00 ") + first + " 03 01 00 09"));
        char second[64];
        // The number runs on by one, 00 08 after 00 07, and the flag 01 marks the last block.
        // Joined, the pieces read 01 00 09 03 41 42 43: one element of three octets.
        std::snprintf(second, sizeof second, "E6 E9 00 0C 01 02 01 %02X %02X 04 03 41 42 43", (number + 1) >> 8,
                      (number + 1) & 0xFF);
        t.stack->answers.push_back(hex(second));
        const auto response = send(t);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_EQ(firstText(response.get()), "ABC");
        ASSERT_EQ(t.stack->sent.size(), 2u);
        char next[32];
        // The follow-up names the block just received, not the one wanted: for number 7 the
        // literal 0 and %03X give 0007.
        std::snprintf(next, sizeof next, "E6E6000501050%03X", number);
        EXPECT_EQ(byteArrayToHexString(t.stack->sent[1]), next);
    }
}

TEST(DlmsBlockTransfer, WrongBlockNumberAbortsTheTransfer)
{
    LayerWithFakeStack t;
    t.associate();
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 02 00 00 01 03 01 00 09"));
    // The first block sets the count at 1, so 2 is due and 3 breaks the sequence. The second
    // request had gone out before this answer came; no third follows.
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 02 01 00 03 04 03 41 42 43"));
    EXPECT_EQ(send(t), nullptr);
    EXPECT_EQ(t.layer.getErrorCode(), 26u);
    EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
    EXPECT_EQ(t.stack->sent.size(), 2u);
}

// Block numbers run on, but no block is the last: any number of blocks is
// taken, and the transfer ends at the bound of the joined size, or at
// Cancel.
TEST(DlmsBlockTransfer, EndlessTransferEndsAtTheSizeBoundOrAtCancel)
{
    const auto block = [](unsigned n, std::size_t octets) {
        ByteArray answer = hex("E6 E7 00 0C 01 02 00");
        answer.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
        answer.push_back(static_cast<BYTE>(n & 0xFF));
        // Lengths below 0x80 take one octet, larger ones 0x82 and two octets: 60000 becomes 82 EA
        // 60. The limit of this form is 65535.
        const ByteArray length = octets < 0x80 ? ByteArray{static_cast<BYTE>(octets)}
                                               : ByteArray{0x82, static_cast<BYTE>(octets >> 8),
                                                           static_cast<BYTE>(octets & 0xFF)};
        answer.insert(answer.end(), length.begin(), length.end());
        answer.resize(answer.size() + octets, 0x5A);
        return answer;
    };
    {
        SCOPED_TRACE("the size bound");
        constexpr std::size_t kPart = 60000;
        LayerWithFakeStack t;
        t.associate();
        // The smallest number of parts that exceeds the bound; with a bound of 150000 it would be
        // 3 parts, 180000 octets.
        const std::size_t blocks = DLMS_Interface::kMaxReassembledOctets / kPart + 1;
        // One answer more than needed, so that the size bound and not an empty queue ends the
        // transfer.
        for (unsigned n = 1; n <= blocks + 1; ++n)
            t.stack->answers.push_back(block(n, kPart));
        EXPECT_EQ(send(t), nullptr);
        EXPECT_EQ(t.layer.getErrorCode(), 23u);
        // One read plus a follow-up after each block but the last: 1 + (blocks - 1).
        EXPECT_EQ(t.stack->sent.size(), blocks);
    }
    {
        SCOPED_TRACE("cancel");
        constexpr std::size_t kCancelAt = 5000;
        LayerWithFakeStack t;
        t.associate();
        for (unsigned n = 1; n <= kCancelAt + 10; ++n)
            t.stack->answers.push_back(block(n & 0xFFFF, 1));
        // Runs inside the exchange, so the cancel arrives while the transfer is under way and
        // answers are still queued.
        t.stack->afterSend = [&t](std::size_t sent) {
            if (sent == kCancelAt)
                t.layer.requestCancel();
        };
        EXPECT_EQ(send(t), nullptr);
        EXPECT_TRUE(t.layer.wasCancelled());
        EXPECT_EQ(t.stack->sent.size(), kCancelAt);
    }
}

// E6 E6 is the header that requests carry; on an answer it gives error 10, as does an answer cut
// off after two octets.
TEST(DlmsExchange, AnswerHeaderIsChecked)
{
    struct Case {
        const char* answer;
        DWORD error;
    } cases[] = {
        {"E6 E7 00 0C 01 00 09 01 41", 0},
        {"FF 33 00 0C 01 00 09 01 41", 0},
        {"E6 E6 00 0C 01 00 09 01 41", 10},
        {"E6 E7", 10},
    };
    for (const Case& c : cases) {
        LayerWithFakeStack t;
        t.associate();
        t.stack->answers.push_back(hex(c.answer));
        send(t);
        EXPECT_EQ(t.layer.getErrorCode(), c.error) << c.answer;
    }
}

TEST(DlmsExchange, DecodingFaultsAreWarningsOrErrors)
{
    LayerWithFakeStack cut;
    cut.associate();
    // The octet string claims five octets and one follows. That costs a warning; the association
    // stays up and the link is not closed.
    cut.stack->answers.push_back(hex("E6 E7 00 0C 01 00 09 05 41"));
    send(cut);
    EXPECT_EQ(cut.layer.getErrorCode(), 19u);
    EXPECT_EQ(cut.layer.getSeverity(), SEVERITY_WARNING);
    EXPECT_EQ(cut.layer.getProtocolState(), DLMS_Interface::STATE_INITIATED);
    EXPECT_EQ(cut.stack->closes, 0);

    LayerWithFakeStack badChoice;
    badChoice.associate();
    // EE stands where the other answers carry 0C. Unlike the short octet string, this puts the
    // layer into the error state.
    badChoice.stack->answers.push_back(hex("E6 E7 00 EE 01"));
    send(badChoice);
    EXPECT_EQ(badChoice.layer.getErrorCode(), 20u);
    EXPECT_EQ(badChoice.layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
}

TEST(DlmsExchange, PduSizeIsCheckedOnlyWhenAssociated)
{
    // A read of one name is 3 + 1 + 1 + 3 = 8 octets with the header.
    for (WORD size : {8, 7}) {
        LayerWithFakeStack t;
        t.associate(size);
        t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 09 01 41"));
        send(t);
        EXPECT_EQ(t.layer.getErrorCode(), size == 8 ? 0u : 23u) << size;
        // At 7 the request is refused before it reaches the stack, so nothing is recorded as sent.
        EXPECT_EQ(t.stack->sent.size(), size == 8 ? 1u : 0u) << size;
    }
    LayerWithFakeStack initiating;
    initiating.associate(1);
    // Set after associate, which would otherwise leave the state INITIATED. During initiation the
    // limit of 1 does not hold back the request of 8 octets.
    initiating.layer.setProtocolState(DLMS_Interface::STATE_INITIATING);
    initiating.stack->answers.push_back(hex("E6 E7 00 0C 01 00 09 01 41"));
    EXPECT_NE(send(initiating), nullptr);
}

TEST(DlmsExchange, RequestKindsAndStates)
{
    LayerWithFakeStack t;
    t.associate();
    DLMS_ReadResponse notARequest;
    // A response passed as a request is turned away with null but without an error, so hasError
    // alone does not show that nothing was sent.
    EXPECT_EQ(t.layer.sendReceive(notARequest), nullptr);
    EXPECT_FALSE(t.layer.hasError());
    EXPECT_TRUE(t.stack->sent.empty());

    t.layer.setProtocolState(DLMS_Interface::STATE_RELEASING);
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 09 01 41"));
    EXPECT_NE(send(t), nullptr);

    DLMS_PDU pdu(readOf(0x10));
    // In this same state sendReceive went through, while sendReceivePDU reports error 24.
    EXPECT_EQ(t.layer.sendReceivePDU(pdu), nullptr);
    EXPECT_EQ(t.layer.getErrorCode(), 24u);
}

TEST(DlmsExchange, RawResponseKeepsTheOctets)
{
    LayerWithFakeStack t;
    t.associate();
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 09 01 41"));
    std::unique_ptr<DLMS_ReadRequest> request(readOf(0x10));
    ByteArray raw;
    // With a buffer given, null is the expected return; the answer comes back in raw, header
    // included.
    EXPECT_EQ(t.layer.sendReceive(*request, &raw), nullptr);
    EXPECT_EQ(byteArrayToHexString(raw), "E6E7000C0100090141");
}

// What the names hold is not known: each goes alone, so that no answer of
// several needs blocks; every name is read once, in order.
TEST(DlmsShortNameRead, EachNameIsReadOnceInItsOwnRequest)
{
    LayerWithFakeStack t;
    // Three names would fit, 3 + 1 + 1 + 3 * 3 = 14, and still the requests carry one name apiece.
    t.associate(14);
    t.stack->repeatLast = true;
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 11 01"));
    // Comma, semicolon and bar separate the entries, and x yields neither a request nor an error.
    // 0x0028-40 gives two requests for 0x0028, 40 being decimal for 0x28.
    std::unique_ptr<DLMS_ReadResponse> response(t.layer.readShortNames("0x0010,0x0018;x;0x0020|0x0028-40"));
    std::vector<std::string> sent;
    for (const ByteArray& request : t.stack->sent)
        sent.push_back(byteArrayToHexString(request).GetString());
    EXPECT_EQ(sent, (std::vector<std::string>{"E6E6000501020010", "E6E6000501020018", "E6E6000501020020",
                                              "E6E6000501020028", "E6E6000501020028"}));
    EXPECT_EQ(response->getElementCount(), 5);
    EXPECT_FALSE(t.layer.hasError());
}

TEST(DlmsShortNameRead, EntryLargerThanThePduIsAnError)
{
    LayerWithFakeStack t;
    t.associate(3);
    // The result is an object without elements, not null, so the error code has to be asked for.
    std::unique_ptr<DLMS_ReadResponse> response(t.layer.readShortNames("0xFF08"));
    EXPECT_EQ(response->getElementCount(), 0);
    EXPECT_EQ(t.layer.getErrorCode(), 23u);
    EXPECT_TRUE(t.stack->sent.empty());
}

TEST(DlmsShortNameRead, OtherAnswerIsUnexpected)
{
    LayerWithFakeStack t;
    t.associate();
    // 0D in place of the 0C of a read response gives error 3, although the header is good.
    t.stack->answers.push_back(hex("E6 E7 00 0D 01 00"));
    std::unique_ptr<DLMS_ReadResponse> response(t.layer.readShortNames("0xFF08"));
    EXPECT_EQ(t.layer.getErrorCode(), 3u);
}

} // namespace
