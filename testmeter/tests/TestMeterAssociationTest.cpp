// The association with the test meter: what it refuses and in which words
// of the AARE, what it negotiates of what the client proposes, and the
// recorded standard meter's answers beside its own.
#include <gtest/gtest.h>

#include "dlms/types/tests/CaptureReader.h"
#include "testmeter/tests/MeterTestSupport.h"

namespace testmeter {
namespace {

using namespace client;
using namespace support;

constexpr BYTE kAuthenticationFailure = 13;

// One request that the meter must turn down, and the answer expected. Diagnostics are those of the
// ACSE service user: 1 gives no reason, 2 is an unsupported application context, 13 a failed
// authentication and 14 a missing one.
struct Refusal {
    const char* name;
    int client;
    ByteArray request;
    int diagnostic;
    ByteArray userInformation; // empty: any
};

// An AARQ whose proposed DLMS version is the one given.
ByteArray withVersion(ByteArray request, BYTE version)
{
    // The five octets with which aarq() begins its initiate request; the last is the version. The
    // request must come from aarq(), because the result of the search is used without a check.
    const ByteArray initiate{0x01, 0x00, 0x00, 0x00, 0x06};
    auto at = std::search(request.begin(), request.end(), initiate.begin(), initiate.end());
    at[4] = version;
    return request;
}

class AssociationRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(AssociationRefusalTest, IsRefusedPermanentlyWithTheDiagnosticAndLeavesNoAssociation)
{
    Dialogue dialogue;
    // The client number is set by hand, since a dialogue has no wrapper or HDLC address to take it
    // from. It has to be there before the request is asked.
    dialogue.association.client = GetParam().client;
    const AareFields fields = fieldsOf(dialogue.ask(GetParam().request));
    // Result 1 is "rejected permanently", and source 1 says that the diagnostic comes from the
    // service user.
    EXPECT_EQ(fields.result, 1);
    EXPECT_EQ(fields.diagnosticSource, 1);
    EXPECT_EQ(fields.diagnostic, GetParam().diagnostic);
    if (!GetParam().userInformation.empty())
        EXPECT_EQ(fields.userInformation, GetParam().userInformation);
    EXPECT_EQ(dialogue.meter.counts().refusedAssociations, 1);
    // A get after the refusal must meet an exception response, which proves that the failed
    // attempt left no association behind.
    EXPECT_EQ(dialogue.ask(getRequest(8, obis::kClock, 2)), (ByteArray{0xD8, 0x01, 0x01}));
}

// Initiate errors travel as a confirmed service error of the initiate.
const ByteArray kPduSizeTooShort{0x0E, 0x01, 0x06, 0x03};

// Client 17 needs a password, client 16 does not, and 40 is unknown. The cases for 16 therefore
// fail for their own fault: read and write are short-name services, which a logical-name meter
// does not share, and the last request announces five octets but carries two. In the initiate
// errors the final octet is 1 for the version, 2 for the conformance and 3 for the PDU size.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AssociationRefusalTest,
    ::testing::Values(Refusal{"WrongPassword", 17, aarq(false, "wrong"), kAuthenticationFailure, {}},
                      Refusal{"NoPassword", 17, aarq(false), 14, {}},
                      Refusal{"ShortNamesToALogicalNameMeter", 16, aarq(true), 2, {}},
                      Refusal{"UnknownClient", 40, aarq(false), 1, {}},
                      Refusal{"ReceiveSizeZero", 16, aarq(false, "", 0xFFFFFF, 0), 1, kPduSizeTooShort},
                      Refusal{"ReceiveSizeTooSmall", 16, aarq(false, "", 0xFFFFFF, 11), 1, kPduSizeTooShort},
                      Refusal{"NoCommonService", 16, aarq(false, "", conformance::kRead | conformance::kWrite), 1,
                              {0x0E, 0x01, 0x06, 0x02}},
                      Refusal{"DlmsVersionTooLow", 16, withVersion(aarq(false), 5), 1, {0x0E, 0x01, 0x06, 0x01}},
                      Refusal{"NotAnAarq", 16, {0x60, 0x05, 0xA1, 0x09}, 1, {}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(TestMeterAssociationTest, WrongPasswordIsRefusedAsTheRecordedMeterRefusesIt)
{
    const std::vector<capture::Apdu> recorded =
        capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_low_badpassword.txt"));
    // The capture must hold just the request and its answer, as both are used by index below.
    ASSERT_EQ(recorded.size(), 2u);
    Dialogue dialogue;
    dialogue.association.client = 17;
    const AareFields ours = fieldsOf(dialogue.ask(recorded[0].octets));
    const AareFields theirs = fieldsOf(recorded[1].octets);
    EXPECT_EQ(ours.result, theirs.result);
    EXPECT_EQ(ours.diagnosticSource, theirs.diagnosticSource);
    // Pinned to the number as well, so the test does not rest on the recording alone.
    EXPECT_EQ(ours.diagnostic, kAuthenticationFailure);
    EXPECT_EQ(ours.diagnostic, theirs.diagnostic);
    // Both still tell what they would have negotiated.
    ASSERT_EQ(ours.userInformation.size(), theirs.userInformation.size());
    // Only the first seven octets are compared, up to where the conformance bits begin. The bits
    // and the PDU size behind them may differ between the two meters.
    EXPECT_EQ(ByteArray(ours.userInformation.begin(), ours.userInformation.begin() + 7),
              ByteArray(theirs.userInformation.begin(), theirs.userInformation.begin() + 7));
}

TEST(TestMeterAssociationTest, RecordedClientIsAcceptedAsTheRecordedMeterAcceptedIt)
{
    std::vector<capture::Apdu> lines = capture::readLines(capture::path("cppsrv_ln_wrapper_none.txt"));
    ASSERT_GE(lines.size(), 2u);
    // These captured lines still carry the eight-octet wrapper header, which the dialogue does not
    // expect.
    const ByteArray request(lines[0].octets.begin() + 8, lines[0].octets.end());
    const ByteArray answer(lines[1].octets.begin() + 8, lines[1].octets.end());
    Dialogue dialogue;
    dialogue.association.client = 16;
    const AareFields ours = fieldsOf(dialogue.ask(request));
    const AareFields theirs = fieldsOf(answer);
    EXPECT_EQ(ours.result, 0);
    EXPECT_EQ(ours.result, theirs.result);
    EXPECT_EQ(ours.diagnostic, theirs.diagnostic);
    EXPECT_EQ(ours.maxPduSize, theirs.maxPduSize);
    EXPECT_TRUE(dialogue.association.associated);
}

// One setting of the meter's switches and the conformance that must come out of it.
struct Grant {
    const char* name;
    bool multipleReferences;
    bool blockTransfer;
    bool selectiveAccess;
    DWORD expected;
    // Has a default so that only the case that turns it off needs to name it.
    bool blockWrites = true;
};

class GrantedConformanceTest : public ::testing::TestWithParam<Grant> {};

TEST_P(GrantedConformanceTest, NegotiatesWhatTheClientProposesAndTheMeterGrants)
{
    TestMeterConfig config;
    config.multipleReferences = GetParam().multipleReferences;
    config.blockTransfer = GetParam().blockTransfer;
    config.selectiveAccess = GetParam().selectiveAccess;
    config.blockWrites = GetParam().blockWrites;
    Dialogue dialogue(config);
    // What our client proposes by logical names.
    const DWORD proposed = 0x007E1F;
    // The proposal also holds bits 9, 10 and 22, which no case expects back, so a meter that
    // merely echoed the proposal would fail. With every switch on, 0x007E1F comes down to
    // 0x001E1D.
    const AareFields fields = dialogue.associate(16, proposed);
    EXPECT_EQ(fields.result, 0);
    EXPECT_EQ(fields.conformance, GetParam().expected);
    EXPECT_EQ(fields.maxPduSize, 1024);
}

using namespace conformance;
constexpr DWORD kServices = kGet | kSet | kAction;
// The blockTransfer switch takes away all three bits; blockWrites takes away only the one for set
// and write, and the one for action stays.
constexpr DWORD kBlocks = kBlockTransferWithGetOrRead | kBlockTransferWithSetOrWrite | kBlockTransferWithAction;

INSTANTIATE_TEST_SUITE_P(
    Switches, GrantedConformanceTest,
    ::testing::Values(
        Grant{"All", true, true, true, kServices | kBlocks | kMultipleReferences | kSelectiveAccess},
        Grant{"NoMultipleReferences", false, true, true, kServices | kBlocks | kSelectiveAccess},
        Grant{"NoBlockTransfer", true, false, true, kServices | kMultipleReferences | kSelectiveAccess},
        Grant{"NoSelectiveAccess", true, true, false, kServices | kBlocks | kMultipleReferences},
        Grant{"NoBlockWrites", true, true, true,
              kServices | (kBlocks & ~kBlockTransferWithSetOrWrite) | kMultipleReferences | kSelectiveAccess, false}),
    [](const ::testing::TestParamInfo<Grant>& info) { return std::string(info.param.name); });

TEST(TestMeterAssociationTest, ShortNamesNegotiateReadAndWriteAndNameTheirList)
{
    Dialogue dialogue(shortNameConfig());
    // What our client proposes by short names.
    const DWORD proposed = bit(3) | bit(4) | bit(11) | bit(12) | bit(14) | bit(18);
    const AareFields fields = dialogue.associate(16, proposed);
    EXPECT_EQ(fields.result, 0);
    EXPECT_EQ(fields.conformance, kRead | kWrite | kBlockTransferWithGetOrRead | kBlockTransferWithSetOrWrite |
                                      kMultipleReferences | kParameterizedAccess);
    // Seven fixed octets, three of conformance, two of PDU size and two of name make 14. The last
    // two are the base name of the association's object list, 0xFA00.
    ASSERT_EQ(fields.userInformation.size(), 14u);
    EXPECT_EQ(fields.userInformation[12], 0xFA);
    EXPECT_EQ(fields.userInformation[13], 0x00);
}

TEST(TestMeterAssociationTest, ReleaseEndsTheAssociation)
{
    Dialogue dialogue;
    ASSERT_EQ(dialogue.associate().result, 0);
    // The release response, again with the reason "normal".
    EXPECT_EQ(dialogue.ask(kRelease), (ByteArray{0x63, 0x03, 0x80, 0x01, 0x00}));
    EXPECT_FALSE(dialogue.association.associated);
    // The meter still answers after the release, but with an exception response instead of the
    // clock.
    EXPECT_EQ(dialogue.ask(getRequest(8, obis::kClock, 2)), (ByteArray{0xD8, 0x01, 0x01}));
    EXPECT_EQ(dialogue.meter.counts().releases, 1);
}

TEST(TestMeterAssociationTest, AssociationFaultsAnswerNothingOrDropTheLine)
{
    // Each fault gets a meter and a dialogue of its own, so nothing carries over. The fields that
    // associate() returns are ignored, as there is no answer to take them from; the kind of reply
    // is what counts.
    for (const auto& [fault, kind] : {std::pair{AssociationFault::Silent, Reply::Kind::Silent},
                                      std::pair{AssociationFault::DropLine, Reply::Kind::DropLine}}) {
        TestMeterConfig config;
        config.associationFault = fault;
        Dialogue dialogue(config);
        dialogue.associate();
        EXPECT_EQ(dialogue.lastKind, kind);
        EXPECT_FALSE(dialogue.association.associated);
    }
}

TEST(TestMeterAssociationTest, ClientsOfAnOpenMeterNeedNoPasswordAndMayProposeAnySize)
{
    TestMeterConfig config;
    // With the list empty, client 22 can only be let in by openToEveryClient.
    config.clients.clear();
    config.openToEveryClient = true;
    // Without this a receive size of zero is refused, as the ReceiveSizeZero case shows.
    config.minClientPduSize = 0;
    Dialogue dialogue(config);
    EXPECT_EQ(dialogue.associate(22, 0xFFFFFF, 0).result, 0);
    // A proposed size of zero sets no limit, so the meter's 1024 holds.
    EXPECT_EQ(dialogue.association.sendLimit, 1024u);
}

} // namespace
} // namespace testmeter
