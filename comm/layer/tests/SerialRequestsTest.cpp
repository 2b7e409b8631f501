#include <gtest/gtest.h>

#include "comm/layer/SerialRequests.h"

namespace {

TEST(SerialRequestsTest, SendRequestDefaultsAndCompletion)
{
    platform::Event done(true, false);
    const ByteArray data{0x06, 0x30, 0x35, 0x30, 0x0D, 0x0A};
    SerialSendRequest request(&data, done.handle(), 1500, true);
    EXPECT_EQ(request.getData(), &data);
    EXPECT_EQ(request.getDataSize(), 6);
    EXPECT_EQ(request.getTimeout(), 1500);
    EXPECT_TRUE(request.isApplyParity());
    EXPECT_TRUE(request.isMeasureSendTime());
    EXPECT_TRUE(request.isPurgeBeforeSend());

    EXPECT_TRUE(request.signalCompletion());
    EXPECT_EQ(done.wait(0), WAIT_OBJECT_0);

    request.setCompletionEvent(nullptr);
    EXPECT_FALSE(request.signalCompletion());
    EXPECT_EQ(SerialSendRequest(nullptr, nullptr, 0, false).getDataSize(), 0);
}

TEST(SerialRequestsTest, ReceiveRequestKeepsItsBufferAndLimits)
{
    platform::Event done(false, false);
    ByteArray buffer{0x01};
    SerialReceiveRequest request(&buffer, done.handle(), 0, 2000, true);
    EXPECT_EQ(request.getBuffer(), &buffer);
    EXPECT_EQ(request.getExpectedCount(), 0);
    EXPECT_TRUE(request.isCheckParity());
    request.setExpectedCount(128);
    request.setTimeout(300);
    EXPECT_EQ(request.getExpectedCount(), 128);
    EXPECT_EQ(request.getTimeout(), 300);
    EXPECT_TRUE(request.signalCompletion());
    EXPECT_EQ(done.wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(done.wait(0), WAIT_TIMEOUT);
}

} // namespace
