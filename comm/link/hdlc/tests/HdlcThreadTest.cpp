#include <gtest/gtest.h>

#include "comm/link/hdlc/HDLC_C_Implementation.h"
#include "comm/link/hdlc/HDLC_EventHandler.h"
#include "comm/link/hdlc/HDLC_Thread.h"

// Workers of engines without a line; the worker on a live line is tested
// with the link in HdlcEngineTest.
namespace {

TEST(HdlcThread, BusyFlagDoesNotHoldCallersOfAClosedLink)
{
    HDLC_C_Implementation engine(nullptr, false, nullptr);
    ASSERT_TRUE(engine.isClosed());
    HDLC_EventHandler& handler = engine.getThread()->getEventHandler();
    handler.setWaitTime(60000);
    handler.setBusy(true);
    // Would sleep a minute if it waited.
    handler.waitWhileBusy();
    EXPECT_TRUE(handler.isBusy());
}

TEST(HdlcThread, OperationsOnAnEngineWithoutLineReturnWithAnError)
{
    HDLC_C_Implementation engine(nullptr, false, nullptr);
    engine.open();
    EXPECT_TRUE(engine.hasError());
    EXPECT_FALSE(engine.getThread()->getEventHandler().isBusy());
    ByteArray data{1, 2, 3};
    ByteArray response;
    engine.sendReceive(&data, &response);
    EXPECT_TRUE(response.empty());
    engine.close(false);
    EXPECT_TRUE(engine.isClosed());
}

} // namespace
