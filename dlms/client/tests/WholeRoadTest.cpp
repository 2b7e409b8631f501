// The whole road over a pseudo-terminal pair: our DLMS client signs on in
// IEC 62056-21 mode E, switches to HDLC and associates with our own IEC and
// HDLC servers, behind which a recorded meter session answers the APDUs.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/iec62056_21/tests/ModeELinkTest.h"
#include "comm/physical/tests/PtyLine.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "platform/Folders.h"
#include "platform/SerialPort.h"

using namespace testing_support;

namespace {

constexpr const char* kClientPort = "COM220";
constexpr const char* kServerPort = "COM221";

class WholeRoadTest : public ModeELinkTest {
protected:
    WholeRoadTest() : ModeELinkTest(kClientPort, kServerPort) {}

    void SetUp() override
    {
        ModeELinkTest::SetUp();
        if (HasFatalFailure())
            return;
        // The meter's own address is the client's destination.
        m_serverHdlc.setSrcUpperMACAddress(m_clientHdlc.getDestUpperMACAddress());
        m_serverHdlc.setDestUpperMACAddress(m_clientHdlc.getSrcUpperMACAddress());
        m_dlms.setWithHDLC(true);
        useLogicalNames(m_dlms);
        m_dlms.setNext(&m_clientIec);
    }

    void startMeter(CaptureResponder& responder) { m_meter.start(kServerPort, &m_serverIec, responder); }
    void stopMeter() { m_meter.stop(); }

    DLMSMgmt m_dlms{false};
    ModeEMeter m_meter;
};

TEST_F(WholeRoadTest, ModeEThenHdlcCarriesTheRecordedSession)
{
    CaptureResponder responder(capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt")));
    startMeter(responder);
    {
        DLMS_Interface layer(true, false, &m_dlms);
        DLMS_ComInterfaceHandler* stack = layer.getComInterfaceHandler();
        ASSERT_NE(stack->getIEC1107Interface(), nullptr);
        EXPECT_EQ(layer.getLowerLayer(), stack->getIEC1107Interface());
        ASSERT_NE(stack->getHDLCInterface(), nullptr);
        EXPECT_EQ(layer.getAccessLevelIndex(), 0); // client address 16

        runRecordedSession(layer, 25);
        EXPECT_EQ(responder.composedLists(), 1);
        EXPECT_EQ(responder.listsInBlocks(), 0);
        if (layer.hasError())
            ADD_FAILURE() << layer.getAllErrorTexts().GetString();
        EXPECT_TRUE(responder.unknown().empty()) << responder.unknown().front();
        // Over HDLC the disconnection ends the association: no release.
        EXPECT_NE(CaptureResponder::keyOf(responder.lastRequest()), "RLRQ");
        EXPECT_TRUE(stack->getIEC1107Interface()->isClosed());
    }
    stopMeter();
}

TEST_F(WholeRoadTest, RejectedAssociationEndsInTheDlmsError)
{
    CaptureResponder responder(capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_low_badpassword.txt")));
    m_dlms.setLevel(1);
    m_dlms.setPassword("wrong");
    startMeter(responder);
    {
        DLMS_Interface layer(true, false, &m_dlms);
        EXPECT_EQ(layer.connect(), 0);
        EXPECT_TRUE(layer.hasError());
        EXPECT_EQ(layer.getProtocolState(), DLMS_Interface::STATE_ERROR);
        EXPECT_EQ(layer.getErrorCode(), 8u);
        // The failed association closed the line again.
        EXPECT_TRUE(layer.getComInterfaceHandler()->getIEC1107Interface()->isClosed());
    }
    stopMeter();
}

} // namespace
