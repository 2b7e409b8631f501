// The DLMS layer against meters that follow the standard as it stands: the
// option set for them, the association request it makes, the GET forms the
// negotiated conformance allows, and the answers such meters give (exception
// responses, provider diagnostics, action results without the marker, short-
// name blocks that carry the Data value itself).
#include <gtest/gtest.h>

#include <memory>

#include "comm/layer/OptionSet.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/client/tests/ProgramTexts.h"
#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_SequenceOf.h"

using namespace testing_support;

namespace {


ByteArray capturedAare(const char* file)
{
    const auto apdus = capture::readHdlcApdus(capture::path(file));
    return withAnswerHeader(capture::apdusStartingWith(apdus, true, 0x61).at(0));
}

// A layer with the option set for standard meters, opened, below it the
// scripted double.
struct StandardMeter : LayerWithFakeStack {
    StandardMeter()
    {
        EXPECT_TRUE(standardMeterOptionSet().applyTo(layer.getDLMSMgmt()));
        layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    }
    void associateWith(const ByteArray& answer)
    {
        stack->answers.push_back(answer);
        layer.connect();
        ASSERT_TRUE(layer.isInitiated()) << layer.getErrorCode();
    }
    void get(const ByteArray& name, WORD classId, BYTE attribute)
    {
        layer.clearCommands();
        layer.addCommand(0, 1, 1, name, classId, attribute, 0, nullptr, true, false);
        layer.executeCommands();
    }
    std::string sent(std::size_t index) const
    {
        return index < stack->sent.size() ? byteArrayToHexString(stack->sent[index]).GetString() : "<none>";
    }
};

TEST(StandardMeterOptions, OneSetReachesEverySettingsObjectOfTheChain)
{
    DLMSMgmt dlms(false);
    IEC1107Mgmt iec(false, false);
    HDLCMgmt hdlc(false, false);
    dlms.setNext(&iec);
    iec.setNext(&hdlc);
    // The maker's defaults stand until the set is applied (the proposed PDU
    // size is the same in both).
    EXPECT_EQ(dlms.getProposedMaxPduSize(), 0xFFFF);
    EXPECT_FALSE(dlms.isConformanceWithAdditionalApplicationTag());
    EXPECT_TRUE(dlms.isLoadSoftwareVersion());
    EXPECT_TRUE(dlms.isLLCOverWrapper());
    EXPECT_FALSE(dlms.isReleaseOverHDLC());
    EXPECT_TRUE(iec.isIPParity());
    EXPECT_EQ(hdlc.getMaxFrameSize(), 128);

    ASSERT_TRUE(standardMeterOptionSet().applyTo(dlms));
    EXPECT_EQ(dlms.getProposedMaxPduSize(), 0xFFFF);
    EXPECT_TRUE(dlms.isConformanceWithAdditionalApplicationTag());
    EXPECT_FALSE(dlms.isLoadSoftwareVersion());
    EXPECT_FALSE(dlms.isLLCOverWrapper());
    EXPECT_TRUE(dlms.isLLC()); // still over HDLC
    EXPECT_FALSE(dlms.isShortNameAddressing());
    EXPECT_TRUE(dlms.isReleaseOverHDLC());
    EXPECT_FALSE(iec.isIPParity());
    EXPECT_EQ(hdlc.getMaxFrameSize(), 2030);

    // The option text of a category is what a connection profile holds;
    // given to a fresh object it makes the same settings.
    const CString text = standardMeterOptionSet().getOptionText("DLMSCat");
    EXPECT_GE(text.Find("ProposedMaxPduSize=65535\n"), 0) << text.GetString();
    DLMSMgmt fromText(false);
    EXPECT_TRUE(fromText.setOptionsFromText(text));
    // The sealed password differs from seal to seal.
    fromText.setExportPasswords(false);
    dlms.setExportPasswords(false);
    EXPECT_EQ(fromText.exportAsRegistryText(CString(), false), dlms.exportAsRegistryText(CString(), false));
    EXPECT_TRUE(standardMeterOptionSet().getOptionText("NoSuchCat").IsEmpty());
}

// The set for short-name meters is the standard one but for the referencing.
TEST(StandardMeterOptions, ShortNameSetDiffersOnlyInTheReferencing)
{
    DLMSMgmt standard(false);
    DLMSMgmt shortNames(false);
    ASSERT_TRUE(standardMeterOptionSet().applyTo(standard));
    ASSERT_TRUE(standardShortNameMeterOptionSet().applyTo(shortNames));
    EXPECT_FALSE(standard.isShortNameAddressing());
    EXPECT_TRUE(shortNames.isShortNameAddressing());
    shortNames.setShortNameAddressing(false);
    standard.setExportPasswords(false);
    shortNames.setExportPasswords(false);
    EXPECT_EQ(shortNames.exportAsRegistryText(CString(), false), standard.exportAsRegistryText(CString(), false));
    EXPECT_EQ(standardShortNameMeterOptionSet().getOptions().size(), standardMeterOptionSet().getOptions().size());
}

TEST(StandardMeter, AssociationRequestIsTheStandardOne)
{
    StandardMeter t;
    t.associateWith(capturedAare("cppsrv_ln_hdlc_none.txt"));
    // Logical names, no protocol version, the conformance under 5F 1F and
    // the proposed PDU size 65535.
    EXPECT_EQ(t.sent(0), "E6E600601DA109060760857405080101BE10040E01000000065F1F0400007E1FFFFF");
    EXPECT_EQ(t.layer.getNegotiatedPduSize(), 1024);
}

TEST(StandardMeter, LogicalNamesHoldWhateverTheEdition)
{
    DLMSMgmt options(false);
    options.setShortNameAddressing(false);
    options.setWithTestServer(true); // no line is opened
    for (int edition : {0, 1, 2, 3}) {
        options.setACSEEdition(edition);
        DLMS_Interface layer(true, false, &options);
        EXPECT_TRUE(layer.isLogicalNameReferencing()) << edition;
    }
    // The switch an association made for a Schlumberger meter is undone.
    options.setACSEEdition(0);
    options.setSLB(true);
    DLMS_Interface switched(true, false, &options);
    EXPECT_FALSE(switched.isLogicalNameReferencing());
    EXPECT_FALSE(switched.getDLMSMgmt().isSLB());
}

TEST(StandardMeter, GetFormFollowsTheGrantedMultipleReferences)
{
    // Bits 11, 12 (blocks), 19, 20, 21, 23: no multiple references.
    StandardMeter t;
    t.associateWith(acceptingAare("00 18 1D"));
    t.stack->answers.push_back(hex("E6 E7 00 C4 02 C1 00 00 00 00 01 00 03 01 02 11"));
    t.stack->answers.push_back(hex("E6 E7 00 C4 02 C1 01 00 00 00 02 00 03 05 11 06"));
    t.get(kClock, 8, 2);
    EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
    EXPECT_EQ(t.sent(1), "E6E600C001C100080000010000FF0200");
    // The next block acknowledges the block received, by its number.
    EXPECT_EQ(t.sent(2).substr(0, 10), "E6E600C002");
    EXPECT_EQ(t.sent(2).substr(12), "00000001");
    ASSERT_EQ(t.layer.getResultCount(), 1);
    EXPECT_EQ(elementCount(t.layer.getResult(0)), 2);

    // Granted (the recorded meter): one attribute still goes in the normal
    // form.
    StandardMeter granted;
    granted.associateWith(capturedAare("cppsrv_ln_hdlc_none.txt"));
    granted.stack->answers.push_back(hex("E6 E7 00 C4 01 C1 00 11 05"));
    granted.get(kClock, 8, 2);
    EXPECT_EQ(granted.sent(1), "E6E600C001C100080000010000FF0200");
    EXPECT_EQ(granted.layer.getResultCount(), 1);
}

TEST(StandardMeter, ServiceNotNegotiatedIsNotSent)
{
    // Read and write only: no GET, SET or ACTION.
    StandardMeter t;
    t.associateWith(acceptingAare("18 00 00"));
    t.get(kClock, 8, 2);
    EXPECT_EQ(t.stack->sent.size(), 1u);
    EXPECT_EQ(t.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_NOT_NEGOTIATED));
    EXPECT_EQ(t.layer.getSeverity(), SEVERITY_WARNING);
    EXPECT_TRUE(t.layer.isInitiated());
    // "DLMSConfIgnore" lets every service pass.
    t.layer.reset();
    t.layer.getDLMSMgmt().setConfIgnore(true);
    t.stack->answers.push_back(hex("E6 E7 00 C4 01 C1 00 11 05"));
    t.get(kClock, 8, 2);
    EXPECT_FALSE(t.layer.hasError());
    EXPECT_EQ(t.stack->sent.size(), 2u);
}

TEST_F(WithProgramTexts, ExceptionResponseSaysServiceNotSupported)
{
    StandardMeter t;
    t.associateWith(capturedAare("cppsrv_ln_hdlc_none.txt"));
    t.stack->answers.push_back(hex("E6 E7 00 D8 01 02"));
    t.get(kClock, 8, 2);
    EXPECT_EQ(t.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_SERVICE_NOT_SUPPORTED));
    EXPECT_EQ(t.layer.getResultCount(), 0);
    EXPECT_EQ(t.layer.getErrorText().Find("Service not supported"), 0) << t.layer.getErrorText().GetString();
    // A refusal, not a broken association.
    EXPECT_TRUE(t.layer.isInitiated());
    EXPECT_EQ(t.stack->closes, 0);

    StandardMeter other;
    other.associateWith(capturedAare("cppsrv_ln_hdlc_none.txt"));
    other.stack->answers.push_back(hex("E6 E7 00 D8 01 01"));
    other.get(kClock, 8, 2);
    EXPECT_EQ(other.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_SERVICE_REFUSED));
}

TEST_F(WithProgramTexts, ProviderDiagnosticHasItsOwnText)
{
    // Rejected permanently by the ACSE service provider: no common ACSE
    // version, under the same number as a user's "context name".
    StandardMeter t;
    t.stack->answers.push_back(
        hex("E6 E7 00 61 1F A1 09 06 07 60 85 74 05 08 01 01 A2 03 02 01 01 A3 05 A2 03 02 01 02 BE 06 04 04 0E 01 06 00"));
    EXPECT_EQ(t.layer.connect(), 0);
    EXPECT_EQ(t.layer.getErrorCode(), static_cast<DWORD>(DLMS_Interface::ERR_NO_COMMON_ACSE_VERSION));
    EXPECT_EQ(t.layer.getErrorText().Find("No common ACSE version"), 0) << t.layer.getErrorText().GetString();
    EXPECT_EQ(t.stack->sent.size(), 1u);
}

TEST(StandardMeter, ActionResultWithoutTheMarkerIsTheResult)
{
    StandardMeter t;
    t.associateWith(capturedAare("cppsrv_ln_hdlc_none.txt"));
    t.stack->answers.push_back(hex("E6 E7 00 C7 01 C1 03"));
    t.layer.clearCommands();
    t.layer.addCommand(0, 1, 1, ByteArray{0, 0, 10, 0, 0, 0xFF}, 9, 1, 0, createInteger8Data(0), false, true);
    t.layer.executeCommands();
    EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
    ASSERT_EQ(t.layer.getResultCount(), 2);
    const auto* result = dynamic_cast<const DLMS_ActionResult*>(t.layer.getResult(1)->getValue());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getValue(), AR_READ_WRITE_DENIED);
}

TEST(StandardMeter, ShortNameBlocksCarryResultsOrTheDataItself)
{
    // The same array of two unsigned values, once as the list of read
    // results and once as the Data value, each cut into two blocks.
    const struct {
        const char* first;
        const char* second;
    } forms[] = {
        {"03 01 00 01", "05 02 11 05 11 06"},
        {"03 01 02 11", "03 05 11 06"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.first);
        LayerWithFakeStack t;
        t.associate();
        t.stack->answers.push_back(hex(std::string("E6 E7 00 0C 01 02 00 00 01 ") + form.first));
        t.stack->answers.push_back(hex(std::string("E6 E7 00 0C 01 02 01 00 02 ") + form.second));
        DLMS_ReadRequest request;
        request.appendVariableAccess(static_cast<std::int16_t>(0xFA08));
        std::unique_ptr<DLMS_Response> response(t.layer.sendReceive(request));
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        auto* read = dynamic_cast<DLMS_ReadResponse*>(response.get());
        ASSERT_NE(read, nullptr);
        const DLMS_Data* data = read->getData(0);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->asArray(), nullptr);
        EXPECT_EQ(data->asArray()->getElementCount(), 2);
    }
}

TEST(StandardMeter, ReleaseGoesBeforeTheDisconnectionWhereAsked)
{
    for (bool asked : {false, true}) {
        LayerWithFakeStack t;
        t.layer.getDLMSMgmt().setReleaseOverHDLC(asked);
        t.stack->withHdlc = true;
        // The recorded meter's release response, which counts its user
        // information short.
        const auto apdus = capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt"));
        t.stack->answers.push_back(withAnswerHeader(capture::apdusStartingWith(apdus, true, 0x63).at(0)));
        t.associate();
        t.layer.close(false);
        ASSERT_EQ(t.stack->sent.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(byteArrayToHexString(t.stack->sent[0]), "E6E6006203800100");
        }
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_EQ(t.stack->closes, 1);
    }
}

TEST(StandardMeter, WrapperCarriesNoLlcHeader)
{
    StandardMeter t;
    t.stack->wrapper = true;
    const auto apdus = capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt"));
    t.stack->answers.push_back(capture::apdusStartingWith(apdus, true, 0x61).at(0));
    t.layer.connect();
    ASSERT_TRUE(t.layer.isInitiated()) << t.layer.getErrorCode();
    EXPECT_EQ(t.sent(0).substr(0, 4), "601D");
}

TEST(StandardMeter, SoftwareVersionThatTheMeterDoesNotServeKeepsTheAssociation)
{
    for (const char* answer : {"E6 E7 00 D8 01 02", "E6 E7 00 0E 05 03 02", ""}) {
        SCOPED_TRACE(answer);
        LayerWithFakeStack t;
        t.associate();
        if (*answer)
            t.stack->answers.push_back(hex(answer));
        t.stack->repeatLast = true;
        EXPECT_TRUE(t.layer.loadSoftwareVersion().IsEmpty());
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_TRUE(t.layer.isInitiated());
        EXPECT_EQ(t.stack->closes, 0);
    }
}

} // namespace
