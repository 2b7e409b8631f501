/*
 * Checks the high-level password exchange, first as a bare calculation, then within an
 * association. The association tests share a fixture that queues the meter's challenge as the
 * first answer, so the reply to our response has to be queued before connect runs. The frames
 * sent, the error code and the protocol state then show how far the association got.
 */
#include <gtest/gtest.h>

#include "dlms/client/Authentication_Handler.h"

#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/AXDR_Message.h"

using namespace testing_support;

namespace {

// The last challenge digit picks the mode and also ends the response as its eighth digit. For
// ABCDEF1 and 1234562, A xor 1 gives B, the seventh pair 1 xor 2 gives 3, and the 2 follows:
// B9F9B932. A wrong length gives an empty response.
TEST(HighLevelSecurityResponse, CombinesDigitsByMode)
{
    struct Case {
        const char* password;
        const char* challenge;
        const char* response;
    } cases[] = {
        {"ABCDEF1", "1234562", "B9F9B932"}, // XOR for all seven
        {"ABCDEF1", "1234561", "BBFDFF11"}, // OR for all seven
        {"1111111", "1234563", "23456743"},  // sum on even, OR on odd digits; sum for the last
        {"1111111", "1234564", "23456754"},  // sum on even, XOR on odd digits
        {"FFFFFFF", "1111119", "00000089"}, // sums wrap at 16
        {"123456", "1234562", ""},          // six-character password
        {"12345678", "1234562", ""},        // eight-character password
        {"1234567", "123456", ""},          // challenge too short
    };
    for (const Case& c : cases)
        EXPECT_EQ(DLMS_Password::computeResponse(c.password, c.challenge), c.response)
            << c.password << " " << c.challenge;
}

ByteArray challengeAnswer(const CString& challenge)
{
    ACSE_ApplicationAssociationResponse response(hex("08 00 06 5F 1F 04 00 1C 03 20 04 00 FA 00"), 0, 14, 1, 2,
                                                 challenge, "2,16,756,5,8,1,2", "2,16,756,5,8,2,2");
    AXDR_Message message;
    message.appendByte(0x61);
    response.appendAXDRMessage(message);
    return withAnswerHeader(message.getBuffer());
}

struct HighLevelAssociation : LayerWithFakeStack {
    HighLevelAssociation()
    {
        layer.getDLMSMgmt().setLevel(2);
        layer.getDLMSMgmt().setACSEEdition(3);
        layer.getDLMSMgmt().setPassword("ABCDEF1");
        layer.setProtocolState(DLMS_Interface::STATE_OPENED);
        stack->answers.push_back(challengeAnswer("1234562"));
    }
};

TEST(HighLevelSecurity, ResponseIsWrittenToTheChallengeName)
{
    HighLevelAssociation t;
    t.stack->answers.push_back(hex("E6 E7 00 0D 01 00"));
    t.layer.connect();
    ASSERT_EQ(t.stack->sent.size(), 2u);
    // The response travels as the ASCII codes of its eight digits, not as four packed octets: B9
    // goes out as 42 39.
    EXPECT_EQ(byteArrayToHexString(t.stack->sent[1]), "E6E600060102FA580109084239463942393332");
    // The line's traces hide the reply: a short name tells them nothing.
    EXPECT_EQ(t.stack->lineTrace[1], "E6E600" + std::string(2 * 16, '*'));
    EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
    EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_INITIATED);
}

TEST(HighLevelSecurity, RefusedResponsesMapToErrors)
{
    // In the first four answers the last octet is the meter's reason, so 03 becomes error 27. The
    // last two do not fit a single write, with two results or a read response's tag, and both give
    // 2.
    struct Case {
        const char* answer;
        DWORD error;
    } cases[] = {
        {"E6 E7 00 0D 01 01 03", 27}, {"E6 E7 00 0D 01 01 01", 11}, {"E6 E7 00 0D 01 01 0D", 18},
        {"E6 E7 00 0D 01 01 07", 28}, {"E6 E7 00 0D 02 00 00", 2},  {"E6 E7 00 0C 01 00 00", 2},
    };
    for (const Case& c : cases) {
        HighLevelAssociation t;
        t.stack->answers.push_back(hex(c.answer));
        t.layer.connect();
        EXPECT_EQ(t.layer.getErrorCode(), c.error) << c.answer;
        EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_ERROR) << c.answer;
    }
}

TEST(HighLevelSecurity, ChallengeRequiredAtAnotherLevelIsError9)
{
    HighLevelAssociation t;
    // The fixture's challenge still arrives, but connect ends without writing a response, so one
    // request is sent.
    t.layer.getDLMSMgmt().setLevel(1);
    t.layer.connect();
    EXPECT_EQ(t.layer.getErrorCode(), 9u);
    EXPECT_EQ(t.stack->sent.size(), 1u);
}

} // namespace
