// A recorded meter session drives our DLMS client over the wrapper on
// loopback TCP: association, the association view in blocks, the GETs of
// clock, register and profile, and the release.
#include <gtest/gtest.h>

#include <memory>

#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/RecordedMeters.h"

using namespace testing_support;

namespace {

TEST(CaptureResponder, AnswersByServiceAndObjectInOurInvokeIdAndForm)
{
    const std::vector<capture::Apdu> session = {
        {false, capture::octetsOf("C0 01 C1 00 08 00 00 01 00 00 FF 02 00")},
        {true, capture::octetsOf("C4 01 C1 00 11 05")},
        {false, capture::octetsOf("C0 01 C1 00 0F 00 00 28 00 00 FF 02 00")},
        {true, capture::octetsOf("C4 02 C1 00 00 00 00 01 00 01 00")},
        {false, capture::octetsOf("C0 02 C1 00 00 00 01")},
        {true, capture::octetsOf("C4 02 C1 01 00 00 00 02 00 01 00")},
    };
    CaptureResponder responder(session);
    EXPECT_EQ(responder.answer(capture::octetsOf("C0 03 C5 01 00 08 00 00 01 00 00 FF 02 00")),
              capture::octetsOf("C4 03 C5 01 00 11 05"));
    EXPECT_EQ(responder.answer(capture::octetsOf("C0 03 C2 01 00 0F 00 00 28 00 00 FF 02 00")),
              capture::octetsOf("C4 02 C2 00 00 00 00 01 00 01 00"));
    EXPECT_EQ(responder.answer(capture::octetsOf("C0 02 C3 00 00 00 01")),
              capture::octetsOf("C4 02 C3 01 00 00 00 02 00 01 00"));
    EXPECT_TRUE(responder.answer(capture::octetsOf("C0 02 C3 00 00 00 07")).empty());
    EXPECT_EQ(responder.unknown().size(), 1u);

    // A list the session never saw: the results of its attributes, the
    // blocks of one joined.
    EXPECT_EQ(responder.answer(capture::octetsOf("C0 03 C4 02 00 08 00 00 01 00 00 FF 02 00"
                                                 " 00 0F 00 00 28 00 00 FF 02 00")),
              capture::octetsOf("C4 03 C4 02 00 11 05 00 00 00"));
    EXPECT_EQ(responder.composedLists(), 1);
    EXPECT_EQ(responder.listsInBlocks(), 0);
}

class WrapperRoadTest : public ::testing::Test {
protected:
    WrapperRoadTest()
    {
        wireWrapperRoad(m_network, m_wrapper, m_dlms, m_peer.port(), kHangMs);
    }

    void serve(CaptureResponder& responder) { serveOverWrapper(m_peer, responder, kHangMs); }

    static constexpr DWORD kHangMs = 10000;
    tcptest::TempRegistry m_registry;
    tcptest::TcpPeer m_peer;
    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
};

TEST_F(WrapperRoadTest, RecordedMeterAnswersTheWholeSession)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    serve(responder);
    DLMS_Interface layer(true, false, &m_dlms);
    ASSERT_TRUE(layer.getComInterfaceHandler()->hasWrapper());
    EXPECT_EQ(layer.getAccessLevelIndex(), -1);

    runRecordedSession(layer, 24);
    EXPECT_TRUE(responder.unknown().empty()) << responder.unknown().front();
    // The arrays went alone, the association view in blocks; the clock with
    // the scaler and unit, whose answers fit, in one list: no list needed
    // blocks, which many meters cannot send.
    EXPECT_EQ(responder.composedLists(), 1);
    EXPECT_EQ(responder.listsInBlocks(), 0);
    // The release went out over the wrapper before the line closed.
    EXPECT_EQ(CaptureResponder::keyOf(responder.lastRequest()), "RLRQ");
}

TEST_F(WrapperRoadTest, ChangeOfAssociationIsRefusedAndNothingIsInitiated)
{
    CaptureResponder responder(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    serve(responder);
    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getErrorCode();
    const int before = responder.answered();
    layer.changeAssociation();
    EXPECT_EQ(responder.answered(), before);
    EXPECT_TRUE(layer.isInitiated());
    layer.close(false);
}

} // namespace
