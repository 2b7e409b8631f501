/*
 * Takes DLMS_Interface through the life of an association over a scripted link stack: request,
 * answer, failure, release and reset. Answers come from captures or are built by aare, and are
 * queued before connect runs, since connect sends and evaluates in one call. What went out is then
 * compared octet by octet, and the outcome is read from the error code, the protocol state and the
 * counts of opens, closes and cancels. Further tests read the meter's identity by short name and
 * connect with a trace file switched on.
 */
#include <gtest/gtest.h>

#include "dlms/client/DLMS_Interface.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_GetRequest.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "platform/tests/PipeGuard.h"

using namespace testing_support;

namespace {

// Picks the APDU at index among those of the capture that start with tag, and puts the link header
// in front as the layer expects it. at() throws if the capture holds too few, so the test fails
// instead of reading past the end.
ByteArray captured(const char* file, BYTE tag, size_t index = 0)
{
    const auto apdus = capture::readHdlcApdus(capture::path(file));
    return withAnswerHeader(capture::apdusStartingWith(apdus, true, tag).at(index));
}

// An AARE with the given result and diagnostic and an initiate response that
// offers a PDU size of 0x0400.
ByteArray aare(int result, int diagnostic, const CString& context = "2,16,756,5,8,1,2")
{
    // 04 00 before the closing FA 00 is the offered PDU size, and 1C 03 20 are the conformance
    // bits.
    return aareAnswer(result, diagnostic, hex("08 00 06 5F 1F 04 00 1C 03 20 04 00 FA 00"), context);
}

// A layer in the state OPENED, from which connect sends its request. The associate() of the base
// leaves the state INITIATED instead, where connect is refused with error 24.
struct Association : LayerWithFakeStack {
    Association(int level, int edition)
    {
        layer.getDLMSMgmt().setLevel(static_cast<BYTE>(level));
        layer.getDLMSMgmt().setACSEEdition(edition);
        layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    }
};

// The second length octet shows what a level adds to the 0x20 octets of level 0. Level 1 has 0x39,
// 25 more: 4 for the ACSE requirements, 9 for the mechanism name and 12 for the password field.
// Level 2 has 0x31, 17 more: 4, 9 and an empty field of 4.
TEST(DlmsAssociation, RequestOctetsFollowTheLevel)
{
    struct Case {
        int level;
        const char* sent;
    } cases[] = {
        {0, "E6E600602080020780A109060760857405080102BE0F040D01000000065F0400181A20FFFF"},
        {1, "E6E600603980020780A1090607608574050801028A0207808B0760857405080201AC0A80083539313732363438"
            "BE0F040D01000000065F0400181A20FFFF"},
        {2, "E6E600603180020780A1090607608574050801028A0207808B0760857405080202AC028000"
            "BE0F040D01000000065F0400181A20FFFF"},
    };
    for (const Case& c : cases) {
        Association t(c.level, 3);
        // No answer is queued, so connect ends in an error; the request is recorded all the same
        // and is what counts here.
        t.layer.connect();
        ASSERT_EQ(t.stack->sent.size(), 1u) << c.level;
        EXPECT_EQ(byteArrayToHexString(t.stack->sent[0]), c.sent) << c.level;
    }
}

TEST(DlmsAssociation, EditionsChooseNamesAndRequirements)
{
    // Edition 2: no protocol version and no ACSE requirements; edition 1 on
    // a second-edition link turns into logical names with the Schlumberger
    // conformance.
    Association two(1, 2);
    two.layer.connect();
    ASSERT_EQ(two.stack->sent.size(), 1u);
    // Find gives -1 for text that is absent. Both fields looked for do appear in the level 1
    // request of edition 3.
    EXPECT_EQ(byteArrayToHexString(two.stack->sent[0]).Find("8A0207"), -1);
    EXPECT_EQ(byteArrayToHexString(two.stack->sent[0]).Find("800207"), -1);

    Association one(0, 1);
    one.layer.connect();
    ASSERT_EQ(one.stack->sent.size(), 1u);
    const CString sent = byteArrayToHexString(one.stack->sent[0]);
    // The context name ends in 01, where the short-name requests of edition 3 end in 02.
    EXPECT_NE(sent.Find("A109060760857405080101"), -1) << sent.GetString();
    // connect writes the change back into the settings, so they read differently after the call
    // than the test left them.
    EXPECT_TRUE(one.layer.getDLMSMgmt().isSLB());
    EXPECT_FALSE(one.layer.getDLMSMgmt().isShortNameAddressing());
}

TEST(DlmsAssociation, CapturedAnswerAssociates)
{
    Association t(0, 0);
    // Puts 1F after the 5F of the conformance tag: the request then holds 5F1F04, checked at the
    // end, in place of the 5F04 seen in the requests above.
    t.layer.getDLMSMgmt().setConformanceWithAdditionalApplicationTag(true);
    t.stack->answers.push_back(captured("cppsrv_sn_hdlc_none.txt", 0x61));
    const WORD mask = t.layer.connect();
    EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
    EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_INITIATED);
    EXPECT_EQ(t.layer.getNegotiatedPduSize(), 0x0400);
    // 1C 03 20: bits 3, 4, 5, 14, 15 of the first sixteen.
    EXPECT_EQ(mask, (1u << 3) | (1u << 4) | (1u << 5) | (1u << 14) | (1u << 15));
    EXPECT_TRUE(t.layer.isReadSupported());
    EXPECT_NE(byteArrayToHexString(t.stack->sent[0]).Find("5F1F04"), -1);
}

TEST(DlmsAssociation, RejectedPasswordOfTheCaptureEndsInAuthenticationFailure)
{
    Association t(1, 3);
    // The recorded answer comes from a session with logical names, so the settings are switched to
    // them before connect.
    t.layer.getDLMSMgmt().setShortNameAddressing(false);
    t.layer.getDLMSMgmt().setPassword("wrong");
    t.stack->answers.push_back(captured("cppsrv_ln_hdlc_low_badpassword.txt", 0x61));
    EXPECT_EQ(t.layer.connect(), 0);
    EXPECT_EQ(t.layer.getErrorCode(), 8u);
    EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
    // With edition 3 the refusal is final after one request; edition 0 tries again, as a later
    // test shows.
    EXPECT_EQ(t.stack->sent.size(), 1u);
    EXPECT_GE(t.stack->closes, 1);
}

// Two ranges of diagnostics lead to the same errors: 11 and 17 give 6, 12 and 18 give 7, 14 and 20
// give 9. Values without an entry of their own, here 99 and 0, fall to error 33.
TEST(DlmsAssociation, DiagnosticsMapToErrors)
{
    struct Case {
        int result;
        int diagnostic;
        DWORD error;
    } cases[] = {
        // A context name refused on the last attempt is said as such.
        {1, 1, 4}, {1, 2, 5}, {1, 11, 6}, {1, 17, 6}, {1, 12, 7}, {1, 18, 7},
        {1, 14, 9}, {1, 20, 9}, {1, 99, 33}, {1, 0, 33},
    };
    for (const Case& c : cases) {
        Association t(0, 3);
        t.stack->answers.push_back(aare(c.result, c.diagnostic));
        t.layer.connect();
        EXPECT_EQ(t.layer.getErrorCode(), c.error) << c.diagnostic;
        EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_ERROR) << c.diagnostic;
    }
}

// Three ways to end without a usable initiate response are kept apart: an ACSE answer without user
// information gives 17, an answer of another kind 3, and silence 25.
TEST(DlmsAssociation, AnswersWithoutUsableInitiateResponse)
{
    Association noUserInformation(0, 3);
    {
        // The empty ByteArray leaves out the user information. The result is 0, so the error comes
        // from the missing content and not from a refusal.
        ACSE_ApplicationAssociationResponse response(ByteArray(), 0, 0, 1, 0, CString(), "2,16,756,5,8,1,2",
                                                     CString());
        AXDR_Message message;
        // The tag is written by hand ahead of the body; 0x61 is also the tag by which captured
        // finds its answers.
        message.appendByte(0x61);
        response.appendAXDRMessage(message);
        noUserInformation.stack->answers.push_back(withAnswerHeader(message.getBuffer()));
    }
    noUserInformation.layer.connect();
    EXPECT_EQ(noUserInformation.layer.getErrorCode(), 17u);

    // An answer that came is no missing ACSE response.
    Association otherAnswer(0, 3);
    otherAnswer.stack->answers.push_back(hex("E6 E7 00 0C 01 00 11 05"));
    otherAnswer.layer.connect();
    EXPECT_EQ(otherAnswer.layer.getErrorCode(), 3u);

    Association noAnswer(0, 3);
    noAnswer.layer.connect();
    EXPECT_EQ(noAnswer.layer.getErrorCode(), 25u);
}

TEST(DlmsAssociation, AcceptedRepetitionClearsTheEarlierAuthenticationFailure)
{
    // Edition 0: the first answer fails authentication under the very
    // context name of the settings, so a second request is sent.
    Association t(1, 0);
    // The result 1 refuses the association. Were the error of this first answer kept, the accepted
    // second one would still end with hasError true.
    t.stack->answers.push_back(aare(1, 13, "2,16,756,5,8,1,2"));
    t.stack->answers.push_back(aare(0, 0));
    t.layer.connect();
    EXPECT_EQ(t.stack->sent.size(), 2u);
    // Two requests, but one open of the stack over the whole connect.
    EXPECT_EQ(t.stack->opens, 1);
    EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
    EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_INITIATED);
}

TEST(DlmsAssociation, RefusedStatesAndHeldErrors)
{
    Association initiated(0, 3);
    initiated.associate();
    // A second connect on a standing association is an error, and it also closes the link.
    initiated.layer.connect();
    EXPECT_EQ(initiated.layer.getErrorCode(), 24u);
    EXPECT_EQ(initiated.layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
    EXPECT_EQ(initiated.stack->closes, 1);

    // A held error: nothing is sent at all.
    EXPECT_EQ(initiated.layer.connect(), 0);
    EXPECT_TRUE(initiated.stack->sent.empty());

    // reset after an error of severity 0 starts again from state 1.
    initiated.layer.reset();
    EXPECT_FALSE(initiated.layer.hasError());
    EXPECT_EQ(initiated.layer.getProtocolState(), DLMS_Interface::STATE_CREATED);

    LayerWithFakeStack warned;
    warned.associate();
    warned.layer.addError(19, SEVERITY_WARNING);
    // A warning is cleared without losing the association, while the error above sent the layer
    // back to CREATED. The severity decides whether a caller has to connect again.
    warned.layer.reset();
    EXPECT_FALSE(warned.layer.hasError());
    EXPECT_EQ(warned.layer.getProtocolState(), DLMS_Interface::STATE_INITIATED);

    LayerWithFakeStack quiet;
    // Code 0 stands for no error: nothing is recorded and the state does not move to ERROR.
    quiet.layer.setError(0);
    EXPECT_FALSE(quiet.layer.hasError());
    EXPECT_EQ(quiet.layer.getProtocolState(), DLMS_Interface::STATE_CREATED);
}

TEST(DlmsAssociation, RequestWithoutAssociationFailsAtOnce)
{
    LayerWithFakeStack t;
    // An open link is not enough for a read; without an association the request is refused before
    // it reaches the stack.
    t.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    DLMS_ReadRequest request;
    // 0xFF08 is 65288, beyond the range of int16_t. The cast turns it into -248, which has the
    // same two octets, FF 08.
    request.appendVariableAccess(static_cast<std::int16_t>(0xFF08));
    EXPECT_EQ(t.layer.sendReceive(request), nullptr);
    EXPECT_EQ(t.layer.getErrorCode(), 24u);
    EXPECT_TRUE(t.stack->sent.empty());
}

// Over the wrapper a release request goes out before the link is closed; otherwise closing the
// link is enough. In both cases the state returns to CREATED and the negotiated PDU size to
// 0xFFFF, so that no value of the old association carries over.
TEST(DlmsAssociation, CloseSendsReleaseOnlyOverTheWrapper)
{
    for (bool wrapper : {false, true}) {
        LayerWithFakeStack t;
        t.stack->wrapper = wrapper;
        // Queued for both runs, but without the wrapper nothing is sent and this answer stays
        // unused.
        t.stack->answers.push_back(hex("E6 E7 00 63 00"));
        t.associate();
        t.layer.close(false);
        EXPECT_EQ(t.stack->sent.size(), wrapper ? 1u : 0u);
        if (wrapper) {
            EXPECT_EQ(byteArrayToHexString(t.stack->sent[0]), "E6E6006203800100"); // reason normal
        }
        EXPECT_EQ(t.stack->closes, 1);
        EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_CREATED);
        EXPECT_EQ(t.layer.getNegotiatedPduSize(), 0xFFFF);
    }
    LayerWithFakeStack opened;
    opened.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    // Without an association there is neither a release nor a close of the stack, just the return
    // to CREATED.
    opened.layer.close(false);
    EXPECT_EQ(opened.stack->closes, 0);
    EXPECT_EQ(opened.layer.getProtocolState(), DLMS_Interface::STATE_CREATED);
}

TEST(DlmsAssociation, ReleaseFromAnotherThreadWakesTheRunningRequest)
{
    LayerWithFakeStack t;
    t.associate();
    // Set before the thread starts, so that its exchange is sure to block.
    t.stack->blockNextExchange = true;
    // A marker that is not null and must not be dereferenced. Finding null later proves that
    // sendReceive returned and stored its result.
    DLMS_Response* answer = reinterpret_cast<DLMS_Response*>(1);
    std::thread request([&] {
        DLMS_ReadRequest read;
        read.appendVariableAccess(static_cast<std::int16_t>(0xFF08));
        answer = t.layer.sendReceive(read);
    });
    // Without this wait the release could run before the request had started, and there would be
    // nothing to wake.
    t.stack->waitUntilExchangeStarted();
    t.layer.release();
    // The thread writes answer through a reference, so it must have ended before answer is read.
    request.join();
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(t.layer.getErrorCode(), 1u);
    EXPECT_EQ(t.stack->cancels, 1);
    // No release request went out beside the running one.
    EXPECT_EQ(t.stack->sent.size(), 1u);
}

TEST(DlmsAssociation, LowerLayerFailureBecomesErrorOne)
{
    LayerWithFakeStack t;
    t.associate();
    t.stack->failNextExchange = true;
    DLMS_ReadRequest read;
    read.appendVariableAccess(static_cast<std::int16_t>(0xFF08));
    EXPECT_EQ(t.layer.sendReceive(read), nullptr);
    EXPECT_EQ(t.layer.getErrorCode(), 1u);
    // One failed exchange leaves a count of 2, and getErrorCode reports error 1 of these.
    EXPECT_EQ(t.layer.getErrorCount(), 2);
    EXPECT_EQ(t.layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
}

// getError lends a pointer that the caller does not delete. resetError takes the error from the
// layer but must not destroy the record, because another thread may still be reading it.
TEST(DlmsAssociation, AHandedOutErrorOutlivesAReset)
{
    LayerWithFakeStack t;
    EXPECT_EQ(t.layer.getError(), nullptr);
    const RealError cause(4, nullptr, "HDLCCat", SEVERITY_ERROR);
    t.layer.addError(DLMS_Interface::ERR_LOWER_LAYER, SEVERITY_ERROR, &cause);
    const RealError* held = t.layer.getError();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(t.layer.getError(), held); // the same error: the same record
    // Another thread (a release, a reset) may clear the error meanwhile: the
    // record handed out stays whole, with its cause.
    t.layer.resetError();
    EXPECT_FALSE(t.layer.hasError());
    EXPECT_EQ(t.layer.getError(), nullptr);
    EXPECT_EQ(held->getCode(), 1u);
    ASSERT_TRUE(held->hasInner());
    EXPECT_EQ(held->getInner()->getCode(), 4u);

    t.layer.addError(DLMS_Interface::ERR_UNKNOWN);
    // A new error gets a record of its own; reusing the old one would change what held shows.
    const RealError* next = t.layer.getError();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getCode(), 28u);
    EXPECT_EQ(held->getCode(), 1u);
}

TEST(DlmsAssociation, SoftwareVersionTriesTheSecondNameAfterAWrongLength)
{
    LayerWithFakeStack t;
    t.associate();
    // The string here has four characters, 42 30 38 58, and is passed over; the next answer has
    // three and is taken as B09.
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 0A 04 42 30 38 58"));
    t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 0A 03 42 30 39"));
    EXPECT_EQ(t.layer.loadSoftwareVersion(), "B09");
    ASSERT_EQ(t.stack->sent.size(), 2u);
    EXPECT_EQ(byteArrayToHexString(t.stack->sent[0]), "E6E600050102FF08");
    EXPECT_EQ(byteArrayToHexString(t.stack->sent[1]), "E6E6000501023CF8");

    LayerWithFakeStack logical;
    // With logical names there is no short name to read, so the result is empty and no request
    // goes out.
    logical.layer.getDLMSMgmt().setShortNameAddressing(false);
    logical.associate();
    EXPECT_EQ(logical.layer.loadSoftwareVersion(), "");
    EXPECT_TRUE(logical.stack->sent.empty());
}

// The identity is read where the association's object list puts it; the
// built-in names stay for a meter that keeps the maker's layout, and are not
// guessed at a meter whose list shows another.
TEST(DlmsAssociation, IdentityReadsTakeTheirNamesFromTheObjectList)
{
    // One object of the list. The reads below go to base + 8: an object at 0x00D0 is read at 00D8.
    struct Listed {
        WORD base;
        ByteArray logicalName;
    };
    const ByteArray deviceName{0, 0, 42, 0, 0, 0xFF};
    const ByteArray configurationId{0, 0, 96, 90, 0xFF, 0xFF};
    const ByteArray serialNumber{0, 0, 96, 1, 0, 0xFF};
    // A list moves the reads once it shows the device name away from 0xFD00. Names then come from
    // the list, and a built-in name is used just where the list has an object at its base: 0x3CF0
    // allows the version read at 3CF8. Without a device name in the list, the built-in names stay.
    const struct Case {
        const char* name;
        bool listRead;
        std::vector<Listed> list;
        // Where the logical device name, the configuration id and the
        // software version are read; empty: not read.
        std::string device, configuration, version;
    } cases[] = {
        {"no list read", false, {}, "FD08", "3848", "FF08"},
        {"a list without the identity", true, {{0x0100, serialNumber}}, "FD08", "3848", "FF08"},
        {"the maker's layout", true, {{0xFD00, deviceName}}, "FD08", "3848", "FF08"},
        {"the identity elsewhere", true, {{0x00D0, deviceName}, {0x2000, configurationId}}, "00D8", "2008", ""},
        {"the device name elsewhere, nothing else listed", true, {{0x00D0, deviceName}}, "00D8", "", ""},
        {"an object listed at a built-in name", true, {{0x00D0, deviceName}, {0x3CF0, serialNumber}}, "00D8", "",
         "3CF8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerWithFakeStack t;
        t.layer.getDLMSMgmt().setLoadSoftwareVersion(false);
        t.layer.initCommandHandler();
        t.associate();
        if (c.listRead) {
            ByteArray answer = hex("E6 E7 00 0C 01 00 01");
            // The element count is a single octet, enough for lists shorter than 0x80 entries.
            answer.push_back(static_cast<BYTE>(c.list.size()));
            for (const Listed& object : c.list) {
                // A structure of four elements: base name, class 1, version 0 and a logical name
                // of six octets. The closing 09 06 fixes that length, so logicalName must hold
                // exactly six.
                const ByteArray entry{0x02, 0x04, 0x10, static_cast<BYTE>(object.base >> 8),
                                      static_cast<BYTE>(object.base), 0x12, 0x00, 0x01, 0x11, 0x00, 0x09, 0x06};
                answer.insert(answer.end(), entry.begin(), entry.end());
                answer.insert(answer.end(), object.logicalName.begin(), object.logicalName.end());
            }
            t.stack->answers.push_back(answer);
            // Reading the object list is what teaches the layer where the objects lie; its own
            // request is then dropped so that the comparison covers the identity reads alone.
            std::unique_ptr<DLMS_ReadResponse> list(t.layer.readShortNames("0xFA08"));
            ASSERT_FALSE(t.layer.hasError());
            t.stack->sent.clear();
        }
        t.stack->answers.push_back(hex("E6 E7 00 0C 01 00 0A 03 41 42 43"));
        // Switched on after the list was read, so one answer serves up to three reads.
        t.stack->repeatLast = true;
        // A read that takes place yields ABC from the repeated answer; one that is skipped yields
        // an empty text.
        const auto readAt = [](const std::string& at) { return CString(at.empty() ? "" : "ABC"); };
        EXPECT_EQ(t.layer.loadLogicalDeviceName(0), readAt(c.device));
        EXPECT_EQ(t.layer.loadConfigurationID(0), readAt(c.configuration));
        EXPECT_EQ(t.layer.loadSoftwareVersion(), readAt(c.version));
        EXPECT_FALSE(t.layer.hasError());
        std::vector<std::string> sent, wanted;
        for (const ByteArray& request : t.stack->sent)
            sent.push_back(byteArrayToHexString(request).GetString());
        // The order has to match the three load calls above, because the requests are compared as
        // a sequence.
        for (const std::string& at : {c.device, c.configuration, c.version})
            if (!at.empty())
                wanted.push_back("E6E600050102" + at);
        EXPECT_EQ(sent, wanted);
    }
}

// Without HDLC there is no client address and the index is -1. Addresses 16 and 32 give 0 and 1,
// and at both ends of the run from 17 to 23 the index is the address less 12: 5 and 11.
TEST(DlmsAssociation, AccessLevelFollowsTheClientAddress)
{
    LayerWithFakeStack wrapper;
    EXPECT_EQ(wrapper.layer.getAccessLevelIndex(), -1);
    struct Case {
        int address;
        int index;
    } cases[] = {{16, 0}, {32, 1}, {17, 5}, {23, 11}, {96, 12}, {104, 15}, {1, 16}};
    for (const Case& c : cases) {
        LayerWithFakeStack t;
        t.stack->withHdlc = true;
        t.stack->clientAddress = c.address;
        EXPECT_EQ(t.layer.getAccessLevelIndex(), c.index) << c.address;
    }
}

// A Connect with the trace on, into the file at path: how many messages
// went to the meter.
size_t connectTracedTo(const char* path)
{
    // Declared before the layer, which receives its address, so that the options are destroyed
    // after it.
    DLMSMgmt options(false);
    options.setTraceOn(true);
    options.setTraceLevel(0);
    options.setTraceInfo(true);
    options.setTraceFile(path);
    options.setFlush(true);
    // Level 1 puts the password into the request; at level 0 there would be nothing for the trace
    // to hide.
    options.setLevel(1);
    options.setACSEEdition(3);
    DLMS_Interface layer(false, false, &options);
    auto* stack = new FakeLinkStack(&layer);
    // The layer takes the stack over, so there is no delete here, and sent has to be read while
    // the layer lives.
    layer.adoptComInterfaceHandler(stack);
    layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    // A refusal: with edition 3 it ends the connect after one request, hence the 1 that both
    // callers expect.
    stack->answers.push_back(aare(1, 13));
    layer.connect();
    return stack->sent.size();
}

TEST(DlmsAssociation, TraceNeverShowsThePassword)
{
    char path[] = "/tmp/quorla-dlms-trace-XXXXXX";
    // mkstemp replaces the X's in place, hence the writable array, and creates the file. The
    // descriptor is closed because the layer opens the file by its name.
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(connectTracedTo(path), 1u);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    // Shows that the request was traced at all; with an empty file the two checks below would pass
    // without proving anything. They look for the password as hex octets and as plain text.
    EXPECT_NE(text.str().find("S-> E6E6"), std::string::npos);
    EXPECT_EQ(text.str().find("3539313732363438"), std::string::npos);
    EXPECT_EQ(text.str().find("59172648"), std::string::npos);
}

// A trace file the user named that is a named pipe nobody reads: the
// Connect goes on at once without the trace, instead of waiting for a reader.
TEST(DlmsAssociation, ATraceFileThatIsANamedPipeNeverHoldsTheConnect)
{
    char folder[] = "/tmp/quorla-dlms-trace-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string pipe = std::string(folder) + "/dlms.trc";
    // Opening a pipe for writing normally blocks until somebody opens it for reading, and here
    // nobody does.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Set up before the connect, so that a connect that hangs on the pipe is noticed instead of
    // stalling the test run.
    PipeGuard guard(pipe);
    EXPECT_EQ(connectTracedTo(pipe.c_str()), 1u);
    EXPECT_FALSE(guard.stop()) << "the connect waited for a reader of its trace";
    ::unlink(pipe.c_str());
    ::rmdir(folder);
}

} // namespace
