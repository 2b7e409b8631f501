// The release at a close: answered, it ends the association; a meter that
// keeps silent at it holds the close no longer than the release's own
// bound, not the line's time-out, and what the cut leaves is no error.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "testmeter/TestMeter.h"

using namespace testing_support;

namespace {

// Far above the release's bound: a close that waited for it would show.
constexpr DWORD kLineTimeoutMs = 20000;

TEST(Release, ASilentMeterHoldsTheCloseOnlyForTheReleasesBound)
{
    tcptest::TempRegistry registry;
    NetworkMgmt network{false};
    WrapperMgmt wrapper{false};
    DLMSMgmt dlms{false};
    testmeter::TestMeter meter;
    ASSERT_TRUE(meter.start()) << meter.lastError();
    wireWrapperRoad(network, wrapper, dlms, meter.port(), kLineTimeoutMs);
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
        EXPECT_LT(took, std::chrono::milliseconds(DLMS_Interface::kReleaseAnswerMs + 5000));
        if (silent)
            EXPECT_GE(took, std::chrono::milliseconds(DLMS_Interface::kReleaseAnswerMs));
        // The layer connects again after it, as after any close.
        layer.connect();
        EXPECT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
        layer.close(true);
    }
    EXPECT_EQ(releases.load(), 4);
    EXPECT_EQ(meter.counts().releases, 3);
}

} // namespace
