// A load profile far longer than the meter's APDU, read whole by the
// session's client: 60,000 rows from a meter of 128-octet APDUs take some
// ten thousand blocks, over the wrapper and over HDLC.
#include <gtest/gtest.h>

#include <memory>

#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/OptionSet.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_SequenceOf.h"
#include "testmeter/CosemObjects.h"
#include "testmeter/TestMeter.h"

namespace documentsTest {
namespace {

constexpr int kProfileRows = 60000;
constexpr DWORD kLongReadHangMs = 20000;

class LongProfileReadTest : public DocumentsTest, public ::testing::WithParamInterface<MeterLink> {
protected:
    void TearDown() override
    {
        ParamSessionHandler::getInstance()->deleteInstance();
        meter.reset();
        DocumentsTest::TearDown();
    }

    // The standard meter with the long profile, and the handler's session
    // to it as the standard profile sets it up, logical names.
    ParamSession* connect()
    {
        testmeter::TestMeterConfig config;
        config.transport = GetParam() == MeterLink::Hdlc ? testmeter::Transport::Hdlc : testmeter::Transport::Wrapper;
        config.maxPduSize = 128;
        config.profileRows = kProfileRows;
        meter = std::make_unique<testmeter::TestMeter>(config);
        EXPECT_TRUE(meter->start()) << meter->lastError();
        ParamSessionSettings& settings = *ParamSessionHandler::getInstance()->getSessionSettings();
        standardMeterOptionSet().applyTo(*settings.getDLMSMgmt());
        standardMeterOptionSet().applyTo(*settings.getIEC1107Mgmt());
        standardMeterOptionSet().applyTo(*settings.getHDLCMgmt());
        settings.getDLMSMgmt()->setShortNameAddressing(false);
        settings.getDLMSMgmt()->setLevel(0);
        wireLoopbackLine(settings, GetParam(), kClient, meter->port(), kLongReadHangMs);
        ParamSession* session = ParamSessionHandler::getInstance()->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        return session != nullptr && session->connectMeter() ? session : nullptr;
    }

    static constexpr int kClient = 16;
    std::unique_ptr<testmeter::TestMeter> meter;
};

TEST_P(LongProfileReadTest, EveryRowOfAProfileInThousandsOfBlocksArrives)
{
    ParamSession* session = connect();
    ASSERT_NE(session, nullptr);
    DLMS_Interface* layer = session->getDLMSInterface();
    ASSERT_NE(layer, nullptr);
    const testmeter::Obis& name = testmeter::obis::kLoadProfile;
    layer->addCommand(0, 1, 1, ByteArray(name.begin(), name.end()), 7, 2, 0, nullptr, true, false);
    layer->executeCommands();
    ASSERT_FALSE(layer->hasError()) << layer->getErrorCode();
    ASSERT_EQ(layer->getResultCount(), 1);
    const DLMS_Data* buffer = layer->getResult(0)->asData();
    ASSERT_NE(buffer, nullptr);
    ASSERT_NE(buffer->asArray(), nullptr);
    EXPECT_EQ(buffer->asArray()->getElementCount(), kProfileRows);
    // Far more blocks than a bound on their number would have let through.
    EXPECT_GT(meter->counts().getNext, 4096);
}

INSTANTIATE_TEST_SUITE_P(Links, LongProfileReadTest, bothLinks(), linkParamName);

} // namespace
} // namespace documentsTest
