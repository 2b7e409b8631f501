// The service tree's run: which tree a software id takes, the file names
// it may load, the tree built from our simulated meter on loopback (over
// the wrapper and over HDLC), and communication jobs with their waits and
// result polling on a fake clock (result, Cancel, the polling limit).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/ServiceTreeVisitors.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/FakeClock.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "base/tests/HeldAnswer.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "comm/physical/NetworkMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/GuiThread.h"

namespace documentsTest {
namespace {

class ServiceDocument : public FakeDocument {
public:
    void setServiceTreeMode(int newMode) override { mode = newMode; }
    void setSoftwareId(const CString& id) override { softwareId = id; }
    bool loadServiceMasks() override
    {
        ++maskLoads;
        return true;
    }
    CString softwareId;
    int maskLoads = 0;
};

TEST(ServiceTreeChoice, TheSoftwareIdAndTheModeChooseTheTree)
{
    struct Case {
        const char* softwareId;
        int mode;
        bool secondGeneration;
        int modeAfter;
    };
    const Case cases[] = {
        {"B13", 9, true, 13}, {"B13", 6, false, 6},   {"B21", 6, true, 11}, {"B21", 7, true, 12},
        {"B12", 10, false, 10}, {"G05", 6, false, 6}, {"C30", 9, false, 9}, {"E01", 7, false, 7},
        {"P05", 10, true, 14}, {"P05", 8, false, 8},  {"P05", 15, true, 15}, {"", 6, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.softwareId) + " " + std::to_string(c.mode));
        ServiceDocument document;
        document.mode = c.mode;
        EXPECT_EQ(NewServiceTreeDocVisitor::needsSecondGenerationTree(c.softwareId, c.mode, &document),
                  c.secondGeneration);
        EXPECT_EQ(document.mode, c.modeAfter);
    }
}

TEST(ServiceTreeChoice, OnlyASoftwareIdOfItsOwnFormNamesATreeFile)
{
    EXPECT_EQ(NewServiceTreeDocVisitor::serviceTreeFileName("B13", 6), "ServiceTreeB.ddx");
    EXPECT_EQ(NewServiceTreeDocVisitor::serviceTreeFileName("G05", 8), "GSMInstallTreeG.ddx");
    for (const char* bad : {"", "/13", ".13", "B1", "B13x"})
        EXPECT_EQ(NewServiceTreeDocVisitor::serviceTreeFileName(bad, 6), "") << bad;
}

class ServiceTreeRunTest : public DocumentsTest, public ::testing::WithParamInterface<MeterLink>, public LoopbackMeter {
protected:
    ServiceTreeRunTest() : LoopbackMeter(GetParam()) {}

    void SetUp() override
    {
        DocumentsTest::SetUp();
        installSimulatedMeterType(data);
        m_boxes = ui::setMessageBoxSink([](const ui::MessageBoxRequest&) { return int(ui::IDOK); });
    }
    void TearDown() override
    {
        ui::setMessageBoxSink(m_boxes);
        endMeterRuns();
        DocumentsTest::TearDown();
    }

    void connect() { ASSERT_NE(connectMeter(kMeterHangMs), nullptr); }

    std::int64_t treeVoltage()
    {
        DeviceDescription* tree = application.getDeviceDescription();
        auto* voltage = tree != nullptr ? dynamic_cast<MorivaNumValue*>(tree->findPart("CFG01.NominalVoltage.0")) : nullptr;
        return voltage != nullptr ? voltage->getValue64() : -1;
    }

    ApplicationObject application;
    ServiceDocument document;

private:
    ui::MessageBoxSink m_boxes;
};

TEST_P(ServiceTreeRunTest, TheServiceTreeIsBuiltFromTheMeter)
{
    writeServiceDocument(data + "ServiceTreeB.ddx");
    fillMeter(415);
    connect();
    document.mode = 6;
    NewServiceTreeDocVisitor run(nullptr, &document, CString(), false, true, nullptr);
    run.useSessionInterface();

    EXPECT_EQ(run.visit(&application, nullptr), 0) << run.getAllErrorTexts().GetString();
    EXPECT_EQ(document.softwareId, "B13");
    EXPECT_EQ(document.mode, 6);
    EXPECT_EQ(document.maskLoads, 1);
    EXPECT_EQ(treeVoltage(), 415);
    ASSERT_NE(application.getDeviceDescription(), nullptr);
    EXPECT_EQ(application.getDeviceDescription()->getName(), "Meter_7");
    EXPECT_GT(meter.reads(), 3);
}

TEST_P(ServiceTreeRunTest, ATreeOfAnotherSoftwareIdIsNeitherReadNorWritten)
{
    fillMeter(400);
    connect();
    document.mode = 6;
    const int readsBefore = meter.reads();
    NewServiceTreeDocVisitor run(nullptr, &document, "B21", true, true, nullptr);
    run.useSessionInterface();
    EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::FirmwareVersionMismatch));
    // Only the identification was read.
    EXPECT_LE(meter.reads() - readsBefore, 3);
}

// A maker's tree on a meter of its firmware but of another configuration:
// refused before the meter's identification names the tree, which keeps
// its own name and configuration.
TEST_P(ServiceTreeRunTest, ATreeOfAnotherConfigurationKeepsItsName)
{
    fillMeter(400, "B13", "Meter_8", "CFG8");
    connect();
    document.mode = 13;
    auto* tree = new DeviceDescription;
    ASSERT_TRUE(tree->createFromLogicalModel("Param21", false));
    tree->setName("Meter_7");
    auto* configuration = dynamic_cast<MorivaVisibleString*>(tree->findPart("CFG01.MeterConfiguration.0"));
    ASSERT_NE(configuration, nullptr);
    configuration->setValue("CFG7");
    application.setDeviceDescription(tree, false);
    NewServiceTreeDocVisitor run(nullptr, &document, "B13", true, true, nullptr);
    run.useSessionInterface();
    EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::TreeConfigurationMismatch));
    EXPECT_EQ(tree->getName(), "Meter_7");
    EXPECT_EQ(configuration->getValue(), "CFG7");
}

TEST_P(ServiceTreeRunTest, AMissingServiceTreeFileIsReportedWithItsName)
{
    fillMeter(400);
    connect();
    document.mode = 6;
    NewServiceTreeDocVisitor run(nullptr, &document, CString(), false, true, nullptr);
    run.useSessionInterface();
    EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::FirmwareNotSupported));
    EXPECT_EQ(run.getDetailText(), "ServiceTreeB.ddx");
}

TEST_P(ServiceTreeRunTest, CancelDuringAReadEndsTheRunAfterItsStepsWithAnError)
{
    writeServiceDocument(data + "ServiceTreeB.ddx");
    fillMeter(400);
    connect();
    document.mode = 6;
    // The meter holds the first read of the run until Cancel was pressed.
    auto hold = std::make_shared<HeldAnswer>();
    meter.onRequest = [hold](const ByteArray& apdu) {
        if (!apdu.empty() && apdu[0] == 0x05)
            hold->hold(std::chrono::seconds(5));
    };
    NewServiceTreeDocVisitor run(nullptr, &document, CString(), false, true, nullptr);
    run.useSessionInterface();
    std::thread user([&run, hold] {
        hold->waitUntilHeld(std::chrono::seconds(5));
        ui::GuiThread::post([&run] { run.cancel(); });
        while (!run.isCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hold->release();
    });

    EXPECT_NE(run.visit(&application, nullptr), 0);
    user.join();
    EXPECT_TRUE(run.isCancelled());
    EXPECT_FALSE(run.workerTimedOut());
    EXPECT_FALSE(progress.isShown());
}

INSTANTIATE_TEST_SUITE_P(Links, ServiceTreeRunTest, bothLinks(), linkParamName);

// --- communication jobs

// A run whose meter steps the test scripts: each step counts and may set
// the part the job checks.
class JobVisitor : public NewServiceTreeDocVisitor {
public:
    JobVisitor(DocumentAccess* document, ComSpec* job)
        : NewServiceTreeDocVisitor(nullptr, document, CString(), true, true, job)
    {
    }
    std::function<void(int)> onStep;
    std::atomic<int> steps{0};
    void runSteps() override
    {
        const int n = ++steps;
        if (onStep)
            onStep(n);
    }
};

class CommunicationJobTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        ASSERT_TRUE(tree.createFromLogicalModel("Param21", false));
        status = dynamic_cast<MorivaNumValue*>(tree.findPart("CFG01.NominalVoltage.0"));
        ASSERT_NE(status, nullptr);
        status->setValue64(0);
        clock.install();
    }
    void TearDown() override
    {
        clock.release();
        DocumentsTest::TearDown();
    }

    // Fake time runs while the job waits: 50 ms a real millisecond.
    void startClock() { clock.startTicking(50); }
    void stopClock() { clock.stopTicking(); }

    // The job of the short-message test: its own read, a pause, then a
    // polling read of the status until it is 4.
    void buildPollingJob(int pauseMs)
    {
        job.addPart(status);
        auto* pause = new ServiceTreeComSpec(1, 0, 0, 1);
        pause->setWaitBefore(pauseMs);
        job.addSubJob(pause);
        poll = new ServiceTreeComSpec(1, 0, 0, 1);
        poll->addPart(status);
        poll->setCheckEnabled(1);
        poll->setExpectedResult(0, "4");
        job.addSubJob(poll);
        job.setRetryWait(1000);
    }

    std::uint64_t runJob(JobVisitor& visitor)
    {
        const std::uint64_t start = clock.nowMs();
        startClock();
        NewServiceTreeDocVisitorThread::runComSpecJob(visitor, job);
        stopClock();
        return clock.nowMs() - start;
    }

    FakeClock clock;
    DeviceDescription tree;
    MorivaNumValue* status = nullptr;
    ServiceTreeComSpec job{1, 0, 0, 1};
    ServiceTreeComSpec* poll = nullptr;
    FakeDocument document;
};

TEST_F(CommunicationJobTest, AJobWaitsAndThenPollsUntilItsResult)
{
    buildPollingJob(1100);
    JobVisitor visitor(&document, &job);
    // Step 1 is the job's own read, steps 2 to 4 the polls.
    visitor.onStep = [this](int step) {
        EXPECT_TRUE(status->hasFlagsDeep(0x14));
        if (step == 4)
            status->setValue64(4);
    };

    const std::uint64_t elapsed = runJob(visitor);
    EXPECT_EQ(visitor.steps.load(), 4);
    EXPECT_FALSE(visitor.hasError()) << visitor.getAllErrorTexts().GetString();
    EXPECT_FALSE(job.hasError());
    // The pause and two retry waits.
    EXPECT_GE(elapsed, 1100u + 2 * 1000u);
    EXPECT_EQ(poll->getWaitBefore(), 0);
    // The marks of a request are taken off after its step.
    EXPECT_FALSE(status->hasFlagsDeep(0x14));
}

TEST_F(CommunicationJobTest, PollingEndsAtCancelOrAtTheLimit)
{
    struct Case {
        const char* name;
        bool cancel;
        DWORD code;
    };
    for (const Case c : {Case{"cancel", true, DeviceDocError::LowerLayer}, Case{"limit", false, DeviceDocError::NotCompleted}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "JobPollingLimit", 30));
        ServiceTreeComSpec pollingJob(1, 0, 0, 1);
        pollingJob.addPart(status);
        pollingJob.setCheckEnabled(1);
        pollingJob.setExpectedResult(0, "4");
        pollingJob.setRetryWait(1000);
        JobVisitor visitor(&document, &pollingJob);
        visitor.onStep = [&](int step) {
            if (c.cancel && step == 3)
                visitor.cancel();
        };
        const std::uint64_t start = clock.nowMs();
        startClock();
        NewServiceTreeDocVisitorThread::runComSpecJob(visitor, pollingJob);
        stopClock();
        EXPECT_EQ(visitor.getErrorCode(), c.code);
        ASSERT_TRUE(pollingJob.hasError());
        EXPECT_EQ(pollingJob.getError()->getErrorCode(), c.code);
        if (c.cancel) {
            EXPECT_EQ(visitor.steps.load(), 3);
        } else {
            EXPECT_GE(clock.nowMs() - start, 30000u);
            // Polled over and over, until the limit.
            EXPECT_GE(visitor.steps.load(), 2);
        }
    }
}

} // namespace
} // namespace documentsTest
