// The release at a close: answered, it ends the association; a meter that
// keeps silent at it holds the close no longer than the release's own
// bound, not the line's time-out, and what the cut leaves is no error; over
// the wrapper and over HDLC.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "testmeter/TestMeter.h"

using namespace testing_support;

namespace {

// Beyond the test's own time limit: a close that waited for the line's
// time-out would not end within it.
constexpr DWORD kLineTimeoutMs = 600000;

// A close with the meter answering, then with it silent; each time the
// layer connects again after it, as after any close.
void expectEachCloseWithinTheReleasesBound(testmeter::TestMeter& meter, DLMSMgmt& dlms)
{
    std::atomic<int> releases{0};
    meter.setRequestObserver([&releases](const ByteArray& apdu) {
        if (!apdu.empty() && apdu[0] == 0x62)
            ++releases;
    });
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "answering");
        DLMS_Interface layer(true, false, &dlms);
        layer.connect();
        ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
        meter.setSilent(silent);
        const auto before = std::chrono::steady_clock::now();
        layer.close(true);
        const auto took = std::chrono::steady_clock::now() - before;
        meter.setSilent(false);
        EXPECT_FALSE(layer.hasError()) << layer.getAllErrorTexts().GetString();
        EXPECT_FALSE(layer.isInitiated());
        if (silent)
            EXPECT_GE(took, std::chrono::milliseconds(DLMS_Interface::kReleaseAnswerMs));
        layer.connect();
        EXPECT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
        layer.close(true);
    }
    meter.setRequestObserver(nullptr);
    EXPECT_EQ(releases.load(), 4);
    EXPECT_EQ(meter.counts().releases, 3);
}

TEST(Release, ASilentMeterHoldsTheCloseOnlyForTheReleasesBound)
{
    tcptest::TempRegistry registry;
    NetworkMgmt network{false};
    WrapperMgmt wrapper{false};
    DLMSMgmt dlms{false};
    testmeter::TestMeter meter;
    ASSERT_TRUE(meter.start()) << meter.lastError();
    wireWrapperRoad(network, wrapper, dlms, meter.port(), kLineTimeoutMs);
    expectEachCloseWithinTheReleasesBound(meter, dlms);
}

// Over HDLC on TCP, where the user has the release sent before the link's
// disconnection.
TEST(Release, OverHdlcASilentMeterHoldsTheCloseOnlyForTheReleasesBound)
{
    tcptest::TempRegistry registry;
    NetworkMgmt network{false};
    HDLCMgmt hdlc{false, false};
    IEC1107Mgmt iec{false, false};
    DLMSMgmt dlms{false};
    testmeter::TestMeterConfig config;
    config.transport = testmeter::Transport::Hdlc;
    testmeter::TestMeter meter(config);
    ASSERT_TRUE(meter.start()) << meter.lastError();
    network.setGSMResponseTimeout(0);
    network.setServerIP("127.0.0.1");
    network.setPortNumber(meter.port());
    network.setNext(&hdlc);
    hdlc.setSrcUpperMACAddress(16);
    hdlc.setDestUpperMACAddress(1);
    hdlc.setReceiveTimeout(kLineTimeoutMs);
    iec.setIPComm(true);
    iec.setShunt(true);
    iec.setNext(&network);
    dlms.setWithHDLC(true);
    dlms.setReleaseOverHDLC(true);
    useLogicalNames(dlms);
    dlms.setNext(&iec);
    expectEachCloseWithinTheReleasesBound(meter, dlms);
}

} // namespace
