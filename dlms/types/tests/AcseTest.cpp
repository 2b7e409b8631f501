/*
 * Checks the ACSE values of an association, from object identifiers and small components up to the
 * association and release PDUs. Most tests build a value, compare its octets and its told size
 * with hex text, then decode that text into a fresh object and ask for its fields. Bodies are
 * decoded without their APDU tag, so recorded PDUs lose that octet first; only the last test goes
 * through DLMS_PDU with the tag in place. The tag choice of the association response is a static
 * switch shared by all responses, so the test that turns it on also turns it off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/ACSE_AssociationComponents.h"
#include "dlms/types/ACSE_Release.h"
#include "dlms/types/DLMS_AssociationSettings.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/tests/CaptureReader.h"
#include "dlms/types/tests/ValueTestSupport.h"

using namespace valuetest;

namespace {

// Settings with fixed answers for the request's constructor. Tests change the public fields before
// they build the request.
class SettingsStub : public DLMS_AssociationSettings {
public:
    BYTE level = 1;
    CString password = "59172648";
    bool shortNames = true;
    BYTE getLevel() const override { return level; }
    CString getPassword() const override { return password; }
    // The last arc here is 2, yet the request built with shortNames false is expected to write 1:
    // the referencing flag decides that arc, not this text.
    CString getApplNameBreva() const override { return "2,16,756,5,8,1,2"; }
    CString getMechNameBreva() const override { return "2,16,756,5,8,2,1"; }
    CString getApplNameNuba() const override { return "3,3,1,11,1,1"; }
    CString getMechNameNuba() const override { return "3,3,1,11,2,1"; }
    CString getSupportedProtocolVersion() const override { return "1"; }
    bool isShortNameAddressing() const override { return shortNames; }
};

// An initiate request of 14 octets (0E), which is why the expected request frames it as BE 10 04
// 0E: 16 octets of content, made of a 2-octet header and these 14.
const char* const kInitiate14 = "01 00 00 00 06 5F 1F 04 00 00 1E 5D FF FF";

// The AARQ and AARE (after the APDU tag) of a recorded session.
ByteArray captured(const char* file, bool fromServer, BYTE tag)
{
    // Takes the first PDU of that direction and tag, and cuts off the tag octet because load()
    // starts after it.
    const auto apdus = capture::apdusStartingWith(capture::readHdlcApdus(capture::path(file)), fromServer, tag);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and an empty array returned instead of indexing an empty list.
    EXPECT_FALSE(apdus.empty());
    return apdus.empty() ? ByteArray() : ByteArray(apdus[0].begin() + 1, apdus[0].end());
}

} // namespace

TEST(AcseObjectIdentifier, EncodesAndDecodesArcs)
{
    // The first two arcs share one number, 40 * first + second: 2,16 gives 96 (60) and 3,3 gives
    // 123 (7B). Larger arcs are split into groups of 7 bits, with the top bit set on all but the
    // last: 756 = 5 * 128 + 116 becomes 85 74. Braces are optional on input and always present in
    // the text read back. A single arc cannot form the first pair and writes nothing.
    struct Case {
        const char* text;
        const char* octets;
        const char* readBack;
    } cases[] = {
        {"{2,16,756,5,8,1,1}", "07 60 85 74 05 08 01 01", "{2,16,756,5,8,1,1}"},
        {"3,3,1,11,2,1", "05 7B 01 0B 02 01", "{3,3,1,11,2,1}"},
        {"{5}", "", "{}"},
        {"1,2,16384", "04 2A 81 80 00", "{1,2,16384}"},
        {"2,16,4294967295", "06 60 8F FF FF FF 7F", "{2,16,4294967295}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ACSE_ObjectIdentifier id{CString(c.text)};
        EXPECT_EQ(encode(id), c.octets);
        EXPECT_EQ(id.getSize(), static_cast<int>(bytesOf(c.octets).size()));
        // The single-arc case writes no octets, so there is nothing to read back.
        if (*c.octets) {
            ACSE_ObjectIdentifier back;
            EXPECT_EQ(decodeInto(back, bytesOf(c.octets)).result, 0);
            EXPECT_EQ(std::string(back.getText().GetString()), c.readBack);
        }
    }
    expectEveryPrefixIncomplete([] { return new ACSE_ObjectIdentifier; }, "07 60 85 74 05 08 01 01");
}

TEST(AcseObjectIdentifier, GroupRunningPastItsLengthIsWrongEncoding)
{
    // The length of 2 covers 60 85, but the top bit of 85 announces another octet of the same arc.
    // The 74 that would end it lies outside the length and must not be used.
    ACSE_ObjectIdentifier id;
    EXPECT_EQ(decodeInto(id, bytesOf("02 60 85 74")).result, 19);
}

TEST(AcseObjectIdentifier, MechanismTraceNamesArcs)
{
    ACSE_ObjectIdentifier id{CString("{2,16,756,5,8,2,5}")};
    // The kind tells the trace to name the arcs as a mechanism; the last arc, 5, is the one that
    // gives the GMAC name.
    id.setKind(ACSE_ObjectIdentifier::kMechanismName);
    const std::string trace = id.getTraceText(CString(), 0, "mechanism-name", true, 0).GetString();
    EXPECT_NE(trace.find("COSEM_high_level_security_mechanism_name_using_GMAC"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Unsigned32"), std::string::npos) << trace;
    EXPECT_NE(trace.find("VarLengthInteger"), std::string::npos);
}

TEST(AcseComponents, AuthenticationValueResultAndDiagnostic)
{
    // An empty value of kind 0 is still written, as tag 80 with length 0, while an empty one of
    // kind 2 writes nothing and has size 0.
    EXPECT_EQ(encode(ACSE_AuthenticationValue(0, "")), "80 00");
    EXPECT_EQ(encode(ACSE_AuthenticationValue(2, "")), "");
    EXPECT_EQ(ACSE_AuthenticationValue(2, "").getSize(), 0);
    ACSE_AuthenticationValue bits(1, "AB");
    // The length of kind 1 counts bits, not octets: two characters give 2 * 8 = 16, hence 10.
    EXPECT_EQ(encode(bits), "81 10 41 42");

    ACSE_Result result(1);
    // A value of 3 is ignored, and the result keeps the 1 it was built with.
    result.setValue(3);
    EXPECT_EQ(result.getValue(), 1);
    EXPECT_EQ(encode(result), "02 01 01");

    ACSE_AssociateResultDiagnostic diagnostic;
    // The first argument is the source and becomes the tag (2 gives A2); the second is the
    // diagnostic inside it.
    diagnostic.setValue(2, 1);
    EXPECT_EQ(encode(diagnostic), "A2 03 02 01 01");
    const std::string trace = diagnostic.getTraceText(CString(), 0, CString(), false, 0).GetString();
    EXPECT_NE(trace.find("    (NoReasonGiven)\n"), std::string::npos) << trace;
    expectRoundTrip([] { return new ACSE_AssociateResultDiagnostic; }, "A1 03 02 01 0D");
    ACSE_AssociateResultDiagnostic wrong;
    // A4 is neither of the two source tags, so the choice fails with 20.
    EXPECT_EQ(decodeInto(wrong, bytesOf("A4 03 02 01 00")).result, 20);
}

TEST(AcseAssociationRequest, EncodesTheClientsRequest)
{
    // The leading 3A is the length, 58 = 4 + 11 + 4 + 9 + 12 + 18 for the six fields. The password
    // sits in two frames, AC 0A around 80 08, and its eight octets are the characters 59172648.
    const std::string lls = "3A 80 02 07 80 A1 09 06 07 60 85 74 05 08 01 01 8A 02 07 80 "
                            "8B 07 60 85 74 05 08 02 01 AC 0A 80 08 35 39 31 37 32 36 34 38 "
                            "BE 10 04 0E " + std::string(kInitiate14);
    SettingsStub settings;
    settings.shortNames = false;
    ACSE_ApplicationAssociationRequest request(bytesOf(kInitiate14), settings, 0);
    EXPECT_EQ(encode(request), lls);
    EXPECT_EQ(request.getSize(), static_cast<int>(bytesOf(lls).size()));
    expectRoundTrip(createApplicationAssociationRequest, lls);
    expectEveryPrefixIncomplete(createApplicationAssociationRequest, lls);

    ACSE_ApplicationAssociationRequest back;
    ASSERT_EQ(decodeInto(back, bytesOf(lls)).result, 0);
    // The mechanism is not a field of its own in the PDU: it is read from the last arc of the name
    // under 8B.
    EXPECT_EQ(back.getMechanism(), 1);
    EXPECT_EQ(std::string(back.getAuthenticationValue().GetString()), "59172648");
}

TEST(AcseAssociationRequest, MechanismsAndReferencing)
{
    // Every case passes the same two names, so the differences come from the number and the flags.
    // Short names make the context end in 02, otherwise 01. Mechanism 0 leaves out 8B and AC, and
    // mechanism 6 travels as last arc 00 yet reads back as 6. With the ACSE requirements, fields
    // 80 and 8A appear and the empty authentication value is written as 80 00 inside AC; without
    // them AC stays empty.
    struct Case {
        int mechanism;
        bool acse;
        bool shortNames;
        const char* octets;
    } cases[] = {
        {0, false, true, "13 A1 09 06 07 60 85 74 05 08 01 02 BE 06 04 04 01 02 03 04"},
        {0, false, false, "13 A1 09 06 07 60 85 74 05 08 01 01 BE 06 04 04 01 02 03 04"},
        {6, false, false,
         "1E A1 09 06 07 60 85 74 05 08 01 01 8B 07 60 85 74 05 08 02 00 AC 00 BE 06 04 04 01 02 03 04"},
        {2, true, false,
         "28 80 02 07 80 A1 09 06 07 60 85 74 05 08 01 01 8A 02 07 80 8B 07 60 85 74 05 08 02 02 "
         "AC 02 80 00 BE 06 04 04 01 02 03 04"},
        {2, false, false,
         "1E A1 09 06 07 60 85 74 05 08 01 01 8B 07 60 85 74 05 08 02 02 AC 00 BE 06 04 04 01 02 03 04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.octets);
        ACSE_ApplicationAssociationRequest request("", bytesOf("01 02 03 04"), c.mechanism, "2,16,756,5,8,1,2",
                                                   "2,16,756,5,8,2,1");
        // Both setters must run before the encoding, as they change which fields and arcs are
        // written.
        request.setWithAcseRequirements(c.acse);
        request.setShortNameReferencing(c.shortNames);
        EXPECT_EQ(encode(request), c.octets);
        EXPECT_EQ(request.getSize(), static_cast<int>(bytesOf(c.octets).size()));
        ACSE_ApplicationAssociationRequest back;
        ASSERT_EQ(decodeInto(back, bytesOf(c.octets)).result, 0);
        EXPECT_EQ(back.getMechanism(), c.mechanism);
    }
}

TEST(AcseAssociationRequest, LongContentUsesTheLongLengthForm)
{
    // 200 octets exceed the 127 that a one-octet length can tell, so the lengths around them take
    // the form 81 xx. The inner string becomes 04 81 C8 and its frame BE 81 CB, and getSize() has
    // to count those extra octets at each level.
    const ByteArray big(200, 0x11);
    ACSE_ApplicationAssociationRequest request("", big, 0, "2,16,756,5,8,1,1", "2,16,756,5,8,2,1");
    AXDR_Message message;
    request.appendAXDRMessage(message);
    EXPECT_EQ(static_cast<int>(message.getLength()), request.getSize());
    ACSE_ApplicationAssociationRequest back;
    AXDR_MessageReader reader(message);
    ASSERT_EQ(back.load(reader), 0);
    EXPECT_EQ(back.getUserInformation(), big);
    // Everything written was consumed; a wrong long length would leave octets over or run short.
    EXPECT_EQ(reader.getPosition(), message.getLength());
}

TEST(AcseAssociationRequest, TraceMasksThePasswordAndShowsTheInitiateRequest)
{
    SettingsStub settings;
    settings.password = "Secret99";
    ACSE_ApplicationAssociationRequest request(bytesOf(kInitiate14), settings, 0);
    AXDR_Message message;
    request.appendAXDRMessage(message);
    // The password has to be masked in both forms of the trace, with and without positions.
    for (bool positions : {false, true}) {
        const std::string trace = request.getTraceText(CString(), 0, CString(), positions, 0).GetString();
        EXPECT_EQ(trace.find("Secret99"), std::string::npos) << trace;
        EXPECT_NE(trace.find("********"), std::string::npos) << trace;
        EXPECT_NE(trace.find("InitiateRequest"), std::string::npos) << trace;
    }
    // FF FF stands where an initiate request is expected, so the trace cannot show a decoded PDU
    // there.
    ACSE_ApplicationAssociationRequest garbage(CString(), bytesOf("FF FF"), 0, "2,16,756,5,8,1,1", "1,2");
    AXDR_Message scratch;
    garbage.appendAXDRMessage(scratch);
    const std::string trace = garbage.getTraceText(CString(), 0, CString(), false, 0).GetString();
    // Octets that are no PDU add no lines of their own.
    EXPECT_NE(trace.find("user-information"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("DLMS_PDU"), std::string::npos) << trace;
}

TEST(AcseAssociationRequest, ExampleValuesCarryAnInitiateRequest)
{
    ACSE_ApplicationAssociationRequest request;
    request.setExampleValues();
    ASSERT_FALSE(request.getUserInformation().empty());
    // 01 is the tag of the initiate request, the same octet that kInitiate14 starts with.
    EXPECT_EQ(request.getUserInformation()[0], 0x01);
    EXPECT_EQ(request.getMechanism(), 0);
    // The password can be read from the object although the mechanism is 0.
    EXPECT_EQ(std::string(request.getAuthenticationValue().GetString()), "59172648");
}

TEST(AcseAssociationResponse, DecodesAndJudgesResults)
{
    // A2 carries the result, and A3 the diagnostic under the tag of its source, A1 for source 1.
    // There is no mechanism name, so the mechanism reads as 0.
    const std::string accepted = "29 A1 09 06 07 60 85 74 05 08 01 01 A2 03 02 01 00 A3 05 A1 03 02 01 00 "
                                 "BE 10 04 0E 08 00 06 5F 1F 04 00 00 1E 5D 04 00 00 07";
    expectRoundTrip(createApplicationAssociationResponse, accepted);
    expectEveryPrefixIncomplete(createApplicationAssociationResponse, accepted);
    ACSE_ApplicationAssociationResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf(accepted)).result, 0);
    EXPECT_EQ(response.getResult(), 0);
    EXPECT_EQ(response.getDiagnosticSource(), 1);
    EXPECT_EQ(response.getMechanism(), 0);
    EXPECT_EQ(response.getAssociationError(), 0);

    // The error depends on all three numbers. Diagnostic 2 gives 5 from source 1 but 32 from
    // source 2, and 13 is known only for source 1. A rejection with diagnostic 0 or an unknown one
    // such as 99 gives the general 28. Acceptance alone is not enough for 0: result 0 with
    // diagnostic 14 gives 9, as authentication is still to be completed.
    struct Case {
        int result;
        int source;
        int diagnostic;
        DLMS_ResultCode error;
    } cases[] = {{0, 1, 0, 0},  {1, 1, 13, 8}, {1, 1, 0, 28}, {2, 1, 1, 4},  {1, 1, 99, 28}, {0, 1, 14, 9},
                 {1, 1, 2, 5},  {1, 2, 2, 32}, {1, 2, 1, 4},  {1, 2, 0, 28}, {1, 2, 13, 28}, {0, 2, 0, 0}};
    for (const Case& c : cases) {
        // The constructor takes the diagnostic before the source, the reverse of the table's
        // order.
        ACSE_ApplicationAssociationResponse r(ByteArray(), c.result, c.diagnostic, c.source, 0, "",
                                              "2,16,756,5,8,1,1", "2,16,756,5,8,2,1");
        EXPECT_EQ(r.getAssociationError(), c.error) << c.result << "/" << c.source << "/" << c.diagnostic;
    }
    // The provider's diagnostic arrives under its own tag (A2).
    ACSE_ApplicationAssociationResponse provider;
    ASSERT_EQ(decodeInto(provider, bytesOf("17 A1 09 06 07 60 85 74 05 08 01 01 A2 03 02 01 01 A3 05 A2 03 02 01 02"))
                  .result,
              0);
    EXPECT_EQ(provider.getDiagnosticSource(), 2);
    EXPECT_EQ(provider.getDiagnostic(), 2);
    // The same three numbers as the table row 1, 2, 2, so this constant is the 32 expected there.
    EXPECT_EQ(provider.getAssociationError(), ACSE_ApplicationAssociationResponse::kNoCommonAcseVersion);
}

TEST(AcseAssociationResponse, HighLevelSecurityRoundTripsAndMechanism3SendsNoName)
{
    ACSE_ApplicationAssociationResponse hls(bytesOf("08 00"), 0, 14, 1, 2, "CHALLENGE", "2,16,756,5,8,1,1",
                                            "2,16,756,5,8,2,1");
    hls.setResponderAcseRequirements(true);
    const std::string octets = encode(hls);
    EXPECT_EQ(hls.getSize(), static_cast<int>(bytesOf(octets).size()));
    ACSE_ApplicationAssociationResponse back;
    ASSERT_EQ(decodeInto(back, bytesOf(octets)).result, 0);
    EXPECT_EQ(back.getMechanism(), 2);
    EXPECT_TRUE(back.hasResponderAcseRequirements());
    EXPECT_EQ(std::string(back.getAuthenticationValue().GetString()), "CHALLENGE");
    // The challenge is kept out of the trace just as a password is, though the object still
    // returns it.
    EXPECT_EQ(std::string(back.getTraceText(CString(), 0, CString(), true, 0).GetString()).find("CHALLENGE"),
              std::string::npos);

    // With mechanism 3 neither the name nor the value "x" is written. Empty user information still
    // gets its frame, BE 02 04 00.
    ACSE_ApplicationAssociationResponse md5(ByteArray(), 0, 0, 1, 3, "x", "2,16,756,5,8,1,1", "2,16,756,5,8,2,1");
    EXPECT_EQ(encode(md5), "1B A1 09 06 07 60 85 74 05 08 01 01 A2 03 02 01 00 A3 05 A1 03 02 01 00 BE 02 04 00");
}

TEST(AcseAssociationResponse, RequestTagsSelectTheMechanismNameTag)
{
    // The mechanism name and the authentication value stand under 8B and AC here, the tags that a
    // request uses for them.
    const std::string withRequestTags = "2B A1 09 06 07 60 85 74 05 08 01 01 A2 03 02 01 00 A3 05 A1 03 02 01 0E "
                                        "8B 07 60 85 74 05 08 02 02 AC 04 80 02 41 42 BE 03 04 01 08";
    // The switch is static and holds for every response until it is set back. The inner block ends
    // before that, and the second half needs it off.
    ACSE_ApplicationAssociationResponse::setUseRequestTags(true);
    {
        ACSE_ApplicationAssociationResponse response;
        ASSERT_EQ(decodeInto(response, bytesOf(withRequestTags)).result, 0);
        EXPECT_EQ(response.getMechanism(), 2);
        EXPECT_EQ(std::string(response.getAuthenticationValue().GetString()), "AB");
    }
    ACSE_ApplicationAssociationResponse::setUseRequestTags(false);
    ACSE_ApplicationAssociationResponse response;
    ASSERT_EQ(decodeInto(response, bytesOf(withRequestTags)).result, 0);
    // With the switch off, 8B does not count as the mechanism name, so the same octets give
    // mechanism 0.
    EXPECT_EQ(response.getMechanism(), 0);
    // Unknown elements are skipped, so the initiate response still arrives.
    EXPECT_EQ(response.getUserInformation(), bytesOf("08"));
}

TEST(AcseAssociationResponse, CapturedSessions)
{
    ACSE_ApplicationAssociationResponse accepted;
    // 61 is the tag of the association response, 60 that of the request and 63 that of the release
    // response; true selects what the server sent.
    ASSERT_EQ(decodeInto(accepted, captured("cppsrv_ln_hdlc_none.txt", true, 0x61)).result, 0);
    EXPECT_EQ(accepted.getResult(), 0);
    EXPECT_EQ(accepted.getAssociationError(), 0);
    EXPECT_EQ(std::string(accepted.getApplicationContextName().GetString()), "{2,16,756,5,8,1,1}");
    ASSERT_FALSE(accepted.getUserInformation().empty());
    EXPECT_EQ(accepted.getUserInformation()[0], 0x08);

    ACSE_ApplicationAssociationResponse rejected;
    ASSERT_EQ(decodeInto(rejected, captured("cppsrv_ln_hdlc_low_badpassword.txt", true, 0x61)).result, 0);
    EXPECT_EQ(rejected.getResult(), 1);
    EXPECT_EQ(rejected.getDiagnostic(), 13);
    // The recorded rejection carries diagnostic 13 and maps to 8, as in the table of the test
    // above.
    EXPECT_EQ(rejected.getAssociationError(), 8);

    ACSE_ApplicationAssociationRequest request;
    ASSERT_EQ(decodeInto(request, captured("cppsrv_ln_hdlc_low_badpassword.txt", false, 0x60)).result, 0);
    EXPECT_EQ(request.getMechanism(), 1);
    EXPECT_EQ(std::string(request.getAuthenticationValue().GetString()), "wrong");
    const std::string trace = request.getTraceText(CString(), 0, CString(), true, 0).GetString();
    // The password was decoded as "wrong", yet the trace of a received request must hide it just
    // like that of a built one.
    EXPECT_EQ(trace.find("wrong"), std::string::npos) << trace;
}

TEST(AcseRelease, EncodesReasonsAndUserInformation)
{
    ACSE_ReleaseRequest request;
    // With no fields the body is only its length octet, 00.
    EXPECT_EQ(encode(request), "00");
    EXPECT_EQ(request.getSize(), 1);
    // 2 is not taken as a reason and leaves none set, while 30 (1E) is taken.
    request.setReason(2);
    EXPECT_EQ(request.getReason(), nullptr);
    request.setReason(30);
    EXPECT_EQ(encode(request), "03 80 01 1E");

    ACSE_ReleaseResponse response;
    // Setting empty user information is the same as having none: the getter returns null.
    response.setUserInformation(ByteArray());
    EXPECT_EQ(response.getUserInformation(), nullptr);
    expectRoundTrip(createReleaseResponse, "03 80 01 00");
    ACSE_ReleaseResponse back;
    ASSERT_EQ(decodeInto(back, bytesOf("03 80 01 00")).result, 0);
    // Reason 0 is a real value and differs from an absent reason, which is null. Callers have to
    // test the pointer before they read it.
    ASSERT_NE(back.getReason(), nullptr);
    EXPECT_EQ(back.getReason()->getValue(), 0);

    ACSE_ReleaseRequest example;
    example.setExampleValues();
    // The length 0D is 13: 3 octets for the reason and 10 for the user information, whose 6 octets
    // sit inside 04 06 and BE 08.
    const std::string octets = "0D 80 01 1E BE 08 04 06 01 02 03 04 05 06";
    EXPECT_EQ(encode(example), octets);
    expectRoundTrip(createReleaseRequest, octets);
    expectEveryPrefixIncomplete(createReleaseRequest, octets);
    EXPECT_FALSE(example.getTraceText(CString(), 0, "rlrq", true, 0).IsEmpty());
}

TEST(AcseRelease, MetersReleaseResponsesGiveTheirReason)
{
    for (const char* name : {"cppsrv_ln_hdlc_none.txt", "csrv_ln_hdlc_modeE_over_tcp.txt"}) {
        SCOPED_TRACE(name);
        ACSE_ReleaseResponse response;
        ASSERT_EQ(decodeInto(response, captured(name, true, 0x63)).result, 0);
        ASSERT_NE(response.getReason(), nullptr);
        EXPECT_EQ(response.getReason()->getValue(), 0);
    }
    // The constructed form is no reason and no error.
    ACSE_ReleaseResponse constructed;
    // A0 is the constructed counterpart of tag 80. Its content is passed over by its length, so
    // decoding succeeds without a reason.
    EXPECT_EQ(decodeInto(constructed, bytesOf("04 A0 02 01 00")).result, 0);
    EXPECT_EQ(constructed.getReason(), nullptr);
}

// Each field of the four association PDUs present and empty, alone or with
// an empty value inside its frame: a PDU either refuses it or writes what
// reads back to the same octets; an empty object identifier is no encoding.
TEST(AcseRoundTrip, EmptyFieldsAreRefusedOrWrittenBackAsRead)
{
    // The tag of each PDU with the fields to try in it, one field per message.
    struct Pdu {
        BYTE tag;
        std::vector<BYTE> fields;
    } pdus[] = {
        {0x60, {0x80, 0xA1, 0x8A, 0x8B, 0xAC, 0xBE}},
        {0x61, {0x80, 0xA1, 0xA2, 0xA3, 0x88, 0x89, 0x8B, 0xAA, 0xAC, 0xBE}},
        {0x62, {0x80, 0xBE}},
        {0x63, {0x80, 0xBE}},
    };
    // Elements of length 0 under the tags that occur inside the frames: object identifier, octet
    // string, integer and context tags.
    const std::vector<ByteArray> emptyInside = {{0x06, 0x00}, {0x04, 0x00}, {0x02, 0x00}, {0x80, 0x00},
                                                {0x81, 0x00}, {0xA1, 0x00}};
    for (const Pdu& pdu : pdus)
        for (const BYTE field : pdu.fields) {
            // Starts with one empty content, so every field is first tried with length 0.
            std::vector<ByteArray> contents = {{}};
            // 20 is the BER bit for a constructed element. A1, AC or BE can therefore hold a
            // nested element and get six more contents, while a primitive field such as 8B gets
            // only the empty one.
            if (field & 0x20)
                contents.insert(contents.end(), emptyInside.begin(), emptyInside.end());
            for (const ByteArray& content : contents) {
                // For tag 60, field A1 and content 06 00 this gives 60 04 A1 02 06 00. The content
                // has at most two octets, so one length octet is enough at both levels.
                ByteArray octets{pdu.tag, static_cast<BYTE>(2 + content.size()), field,
                                 static_cast<BYTE>(content.size())};
                octets.insert(octets.end(), content.begin(), content.end());
                SCOPED_TRACE(byteArrayToHexString(octets).GetString());
                AXDR_Message message(octets);
                AXDR_MessageReader reader(message);
                DLMS_PDU decoded(reader);
                // Refusing the message is a valid outcome; only what was accepted has to survive
                // the round trip.
                if (decoded.getStatus() != 0)
                    continue;
                AXDR_Message written;
                decoded.appendAXDRMessage(written);
                AXDR_MessageReader again(written);
                DLMS_PDU back(again);
                ASSERT_EQ(back.getStatus(), 0) << byteArrayToHexString(written.getBuffer()).GetString();
                AXDR_Message rewritten;
                back.appendAXDRMessage(rewritten);
                // The two written forms are compared, not the input, because an accepted empty
                // field may be written differently from how it arrived.
                EXPECT_EQ(rewritten.getBuffer(), written.getBuffer());
            }
        }
    // These may not be accepted at all. 8B and 89 hold the arcs of the identifier directly, while
    // A1 wraps a complete identifier with its own tag 06; both ways of being empty are covered.
    for (const char* empty : {"60 02 8B 00", "61 02 89 00", "60 04 A1 02 06 00", "61 04 A1 02 06 00"}) {
        AXDR_Message message(bytesOf(empty));
        AXDR_MessageReader reader(message);
        EXPECT_NE(DLMS_PDU(reader).getStatus(), 0) << empty;
    }
    ACSE_ObjectIdentifier id;
    // Length 0 is refused by the identifier itself, without any PDU around it.
    EXPECT_NE(decodeInto(id, bytesOf("00")).result, 0);
}
