// Meter runs on the session worker: what reaches the GUI thread and how,
// Cancel, the stop time-out, refused runs, and the write-side checks of the
// meter-field visitor, over the DLMS layer with a link-stack double and
// over a session to a recorded meter on loopback TCP.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/MeterFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/FakeClock.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "base/ResourceMgmt.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "platform/Thread.h"
#include "ui/GuiThread.h"
#include "ui/testing/UiTest.h"

namespace {

using testing_support::LayerWithFakeStack;

// A run whose steps are the test's; records the threads that do things.
class ScriptedRun : public MeterFieldParamVisitor {
public:
    using MeterFieldParamVisitor::MeterFieldParamVisitor;
    // Called on the run's worker thread, so whatever a test captures here by reference is shared
    // with the GUI thread; that is why the tests hand results over in atomics.
    std::function<void(ScriptedRun&)> steps;
    // Zero means the steps were never entered. The refused-run test relies on that value, and
    // helper threads poll it to learn that the worker has started.
    std::atomic<DWORD> stepThread{0};
    // Set after the steps have returned, so a callback on the GUI thread can tell whether it ran
    // during the steps or behind them.
    std::atomic<bool> stepsDone{false};

    void runSteps() override
    {
        // Stored before the steps, because a helper thread may already be waiting for a value
        // other than zero while the steps are still busy.
        stepThread.store(GetCurrentThreadId());
        if (steps)
            steps(*this);
        stepsDone.store(true);
    }
};

// The worker's side is the fake link stack below a DLMS layer, and the thread running the test
// body plays the GUI thread. Message boxes are answered by a sink that records them, so no test
// waits for a real user.
class MeterRunTest : public documentsTest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // The headless loop's check: a box asked for from a worker must be
        // shown on the GUI thread.
        m_boxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            // The sink may be entered from a worker if a run breaks the thread rule, so the list
            // and the counter are guarded even though correct runs come here on the GUI thread.
            std::lock_guard<std::mutex> lock(m_mutex);
            boxTexts.push_back(request.text);
            // Counted here and compared with zero in the test bodies, after the run has ended.
            offGuiCalls += ui::GuiThread::isGuiThread() ? 0 : 1;
            // Each box is answered with Yes, so a run that asks whether to continue goes on.
            return int(ui::IDYES);
        });
        fake.associate();
    }
    void TearDown() override
    {
        // The sink's lambda captures this fixture, so the earlier sink is put back before the
        // fixture goes away.
        ui::setMessageBoxSink(m_boxes);
        // The handler is shared by the tests of the process; removing it keeps addresses and ports
        // set by one test from reaching the next.
        if (ParamSessionHandler* handler = ParamSessionHandler::getInstance())
            handler->deleteInstance();
        DocumentsTest::TearDown();
    }

    // Cancel pressed as the user does, once the worker enabled it.
    void pressCancelLater(ParametrisationVisitor& run)
    {
        // Called from inside the steps, thus on the worker, before the exchange that is meant to
        // be cancelled.
        run.enableCancel(true);
        progress.pressCancelLater();
    }

    LayerWithFakeStack fake;
    ApplicationObject application;
    std::vector<std::string> boxTexts;
    int offGuiCalls = 0;

private:
    std::mutex m_mutex;
    ui::MessageBoxSink m_boxes;
};

TEST_F(MeterRunTest, RunsThatCannotReachAMeterReportAnErrorAndStartNothing)
{
    {
        // No session in the handler's list.
        ScriptedRun run(nullptr);
        // With a null layer the run has to get its interface from a session of the handler, and
        // none has been opened here.
        run.useSessionInterface();
        EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::SessionError));
        // The thread id is still zero, so the run was refused before its steps and not after them.
        EXPECT_EQ(run.stepThread.load(), 0u);
    }
    {
        ScriptedRun run(&fake.layer);
        // A stale error on the layer must not be taken for a failure of the new run.
        fake.layer.setError(DLMS_Interface::ERR_UNEXPECTED_ANSWER);
        // resetError at the start of the run clears the layer's old error.
        EXPECT_EQ(run.visit(&application, nullptr), 0);
        EXPECT_NE(run.stepThread.load(), 0u);
    }
}

TEST_F(MeterRunTest, StepsRunOnTheWorkerAndReachTheGuiOnlyThroughItsQueue)
{
    ScriptedRun run(&fake.layer);
    std::atomic<DWORD> deferredThread{0};
    std::atomic<bool> deferredBeforeEnd{false};
    // The four calls cover the ways from the worker to the GUI: a status text, a question that
    // waits for its answer, a callback deferred past the steps, and an error that becomes the
    // result of visit.
    run.steps = [&](ScriptedRun& r) {
        r.showStatus(MeterFieldParamVisitor::kLoadingData);
        ui::MessageBoxRequest box;
        box.text = "Would you like to continue?";
        box.type = ui::MB_YESNO;
        // The answer comes back on the worker, so askUser has to block until the GUI thread has
        // dealt with the box.
        EXPECT_EQ(r.askUser(box), int(ui::IDYES));
        r.deferToGui([&] {
            deferredThread.store(GetCurrentThreadId());
            // Reads the flag at the moment the callback runs. Were it called while the steps are
            // still going, stepsDone would be false and this would store true.
            deferredBeforeEnd.store(!r.stepsDone.load());
        });
        r.addError(DeviceDocError::ModelNotSupported);
    };

    EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::ModelNotSupported));
    EXPECT_NE(run.stepThread.load(), GetCurrentThreadId());
    EXPECT_EQ(boxTexts, std::vector<std::string>{"Would you like to continue?"});
    EXPECT_EQ(offGuiCalls, 0);
    EXPECT_EQ(deferredThread.load(), GetCurrentThreadId());
    // False is also the starting value, but the thread check above already proves that the
    // callback ran, since deferredThread would otherwise still be zero.
    EXPECT_FALSE(deferredBeforeEnd.load());
    // The last status text can still be read after the progress window has been closed.
    EXPECT_EQ(progress.text(), "Loading data");
    EXPECT_FALSE(progress.isShown());
}

TEST_F(MeterRunTest, CancelDuringAReadEndsTheExchangeAndTheRunAfterItsSteps)
{
    // Set before the run, so that the read in the steps is the exchange that hangs until Cancel
    // releases it.
    fake.stack->blockNextExchange = true;
    ScriptedRun run(&fake.layer);
    std::atomic<bool> stepsSawFailure{false};
    run.steps = [&](ScriptedRun& r) {
        // Has to come before the read: loadSoftwareVersion blocks this worker, and nothing after
        // it runs until the exchange has been cancelled.
        pressCancelLater(r);
        fake.layer.loadSoftwareVersion();
        stepsSawFailure.store(fake.layer.hasError());
        // The layer's error is passed along as the cause below LowerLayer, and LowerLayer is the
        // code that visit returns.
        if (fake.layer.hasError())
            r.addError(DeviceDocError::LowerLayer, SEVERITY_ERROR, fake.layer.getError());
    };

    EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::LowerLayer));
    EXPECT_TRUE(run.isCancelled());
    // Cancel does not cut the steps off. It makes the exchange fail, and the steps then see the
    // error and finish by themselves.
    EXPECT_TRUE(run.stepsDone.load());
    EXPECT_TRUE(stepsSawFailure.load());
    EXPECT_FALSE(run.workerTimedOut());
    // A lower bound, because the stack may be told to cancel more than once for one press.
    EXPECT_GE(fake.stack->cancels, 1);
}

TEST_F(MeterRunTest, AWorkerThatDoesNotEndAfterCancelIsReportedAfterTheStopTimeOut)
{
    // The stop time-out is measured on this clock, so five seconds pass as fast as the helper
    // thread advances it.
    documentsTest::FakeClock clock;
    clock.install();
    ScriptedRun run(&fake.layer);
    run.setStopTimeoutMs(5000);
    std::atomic<std::uint64_t> cancelledAt{0};
    std::atomic<std::uint64_t> givenUpAt{0};
    // The loop ends when the run reports the time-out. Its bound of 5000 sleeps of 2 ms, about ten
    // real seconds, lets a broken time-out fail the test instead of hanging it.
    run.steps = [&](ScriptedRun& r) {
        // Stuck below the layer until the GUI has given up on it.
        for (int i = 0; i < 5000 && !r.workerTimedOut(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        givenUpAt.store(clock.nowMs());
    };
    // visit occupies the GUI thread until the run is over, so the user has to act from a thread of
    // their own.
    std::thread user([&] {
        while (!run.stepThread.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Posted, so that cancel is called on the GUI thread as a button press would be.
        ui::GuiThread::post([&] { run.cancel(); });
        while (!run.isCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Nothing has advanced the clock yet, so this is also the clock's time at the cancel
        // itself.
        cancelledAt.store(clock.nowMs());
        for (int i = 0; i < 2000 && !run.workerTimedOut(); ++i) {
            // Twenty advances of 250 ms make up the 5000 ms. The short real sleep after each gives
            // the GUI thread a chance to look at the clock.
            clock.advance(250);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    // The steps add no error of their own; SessionError comes from the time-out alone.
    EXPECT_EQ(run.visit(&application, nullptr), int(DeviceDocError::SessionError));
    // The helper thread uses the clock and the run by reference, so it has to end before the clock
    // is released.
    user.join();
    clock.release();
    EXPECT_TRUE(run.workerTimedOut());
    EXPECT_TRUE(run.stepsDone.load());
    // Giving up earlier than 5000 ms after the cancel would fail here, for instance if the
    // time-out were counted in real time or from the start of the run.
    EXPECT_GE(givenUpAt.load(), cancelledAt.load() + 5000);
}

TEST_F(MeterRunTest, LinkLossIsAcceptedOnlyAfterTheObjectsThatRestartTheLink)
{
    struct Case {
        const char* category;
        DWORD code;
        const char* object;
        bool accepted;
    };
    // The three refused rows each differ from the accepted first row in one thing: the object, the
    // error code or the error category. So none of the three is enough alone.
    const Case cases[] = {
        {"HDLCCat", 4, "0x6780", true},  {"HDLCCat", 9, "0x6760", true},  {"HDLCCat", 4, "0x6768", true},
        {"HDLCCat", 4, "0x6770", false}, {"HDLCCat", 5, "0x6780", false}, {"WrapperCat", 4, "0x6780", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        MeterFieldParamVisitor run(&fake.layer);
        // The link's error is nested as the cause below the write error, whose text parameter
        // names the object. The visitor needs both levels to decide.
        ErrorHandlerInterface link(c.category);
        link.addError(c.code);
        ErrorHandlerInterface written("DDCat");
        written.setError(21, SEVERITY_ERROR, c.object, link.getError());
        // Taken anew for each case, because the fake and its counter are shared by the whole loop.
        const int opensBefore = fake.stack->opens;

        // Called directly, without visit, so the check runs on this thread and no worker is
        // involved.
        run.checkObjectError(&written, &fake.layer, true);
        // An accepted loss clears the error on both sides, the run's and the written object's, and
        // opens the link again. A refused one leaves both errors standing and opens nothing.
        EXPECT_EQ(!run.hasError(), c.accepted);
        EXPECT_EQ(!written.hasError(), c.accepted);
        EXPECT_EQ(fake.stack->opens > opensBefore, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(run.getErrorCode(), DWORD(DeviceDocError::DownloadFailed));
        }
    }
}

TEST_F(MeterRunTest, AccessLevelOfTheSessionAndTheLevelAskedFor)
{
    ParamSessionSettings* settings = ParamSessionHandler::getInstance()->getSessionSettings();
    // The level is taken from the HDLC client address here, so the settings have to say that HDLC
    // is in use.
    settings->getDLMSMgmt()->setWithHDLC(true);
    MeterFieldParamVisitor run(&fake.layer);
    settings->getHDLCMgmt()->setSrcUpperMACAddress(22);
    // Client address 22 belongs to level 10, and the mask has one bit per level: 1 << 10 = 0x0400.
    EXPECT_EQ(run.getAccessLevelMask(), WORD(1u << 10));
    settings->getHDLCMgmt()->setSrcUpperMACAddress(99); // no level
    // An address without a level gives an empty mask, not level 0, whose mask would be 1.
    EXPECT_EQ(run.getAccessLevelMask(), 0);

    CString level15;
    ASSERT_TRUE(ResourceMgmt::loadString(level15, MeterFieldParamVisitor::kLevel15Text));
    // The level is shown as a hexadecimal digit, so bit 10 reads as A.
    EXPECT_EQ(MeterFieldParamVisitor::accessLevelMessage(0x0400),
              "Security level insufficient. You should choose at least level A");
    // 0x0600 has bits 9 and 10 set. The message names the lowest level that will do, which is 9.
    EXPECT_EQ(MeterFieldParamVisitor::accessLevelMessage(0x0600),
              "Security level insufficient. You should choose at least level 9");
    // Bit 15 alone has a text of its own in the resources, so the expected string is loaded and
    // not spelled out.
    EXPECT_EQ(MeterFieldParamVisitor::accessLevelMessage(0x8000), level15);
    // With no bit set there is no lowest level to find, and the message falls back to level 0.
    EXPECT_EQ(MeterFieldParamVisitor::accessLevelMessage(0), "Security level insufficient. You should choose at least level 0");
}

TEST_F(MeterRunTest, SoftwareIdsNameConverterFilesOnlyInTheirOwnForm)
{
    // The accepted form is one letter, in either case, followed by two digits.
    for (const char* good : {"B21", "x07"})
        EXPECT_TRUE(MeterFieldParamVisitor::isSoftwareIdForFileName(good)) << good;
    // The id becomes part of a file name, so wrong lengths, path characters, a blank and a leading
    // digit are refused.
    for (const char* bad : {"", "B2", "B210", "../", "1AB", "B2/", "B 1"})
        EXPECT_FALSE(MeterFieldParamVisitor::isSoftwareIdForFileName(bad)) << bad;

    MeterFieldParamVisitor run(&fake.layer);
    run.loadConverter("..", "");
    // loadConverter applies the check itself and reports the bad id as an error of the run.
    EXPECT_EQ(run.getErrorCode(), DWORD(DeviceDocError::UnsafeFileName));
}

} // namespace

namespace {

TEST_F(MeterRunTest, ARefusedLevelIsToldAndTheReconnectRunsOnTheGuiThread)
{
    struct Case {
        bool userReconnects;
        bool expected;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        ScriptedRun run(&fake.layer);
        std::atomic<DWORD> reconnectThread{0};
        std::atomic<int> askedLevel{-1};
        // Stands in for the session connector. Its return value says whether the user reconnected,
        // and askForAccessLevel passes that on to the steps.
        run.setReconnector([&](int level) {
            reconnectThread.store(GetCurrentThreadId());
            askedLevel.store(level);
            return c.userReconnects;
        });
        // Starts as the opposite of what is expected, so steps that never ran cannot pass.
        std::atomic<bool> answer{!c.expected};
        run.steps = [&](ScriptedRun& r) { answer.store(r.askForAccessLevel(0x0400)); };
        boxTexts.clear();

        // A level the user does not raise is no error by itself here; the steps get false and
        // decide what to make of it.
        EXPECT_EQ(run.visit(&application, nullptr), 0);
        EXPECT_EQ(answer.load(), c.expected);
        // The mask 0x0400 reaches the connector as the level number 10, the position of its lowest
        // set bit.
        EXPECT_EQ(askedLevel.load(), 10);
        EXPECT_EQ(reconnectThread.load(), GetCurrentThreadId());
        EXPECT_EQ(boxTexts, std::vector<std::string>{"Security level insufficient. You should choose at least level A"});
        EXPECT_EQ(offGuiCalls, 0);
    }
}

// The association at the level the user chose is made anew on the run's
// worker, under the connect's wait, whose Cancel ends it at once: the
// window's thread only asks the user.
TEST_F(MeterRunTest, TheNewAssociationAtTheLevelChosenIsTheWorkersAndCancelEndsIt)
{
    std::atomic<DWORD> renewThread{0};
    // As a link's change: the line open again for the new association.
    fake.stack->onChangeVaa = [&] {
        renewThread.store(GetCurrentThreadId());
        fake.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
        return true;
    };
    // The steps make no read of their own, so the exchange that hangs is the one of the new
    // association.
    fake.stack->blockNextExchange = true;
    ScriptedRun run(&fake.layer);
    // Only says yes and touches no link, which leaves the association to the run.
    run.setReconnector([](int) { return true; });
    std::atomic<bool> answer{true};
    run.steps = [&](ScriptedRun& r) { answer.store(r.askForAccessLevel(0x0400)); };
    std::string shownInTheWait;
    std::thread user([&] {
        // Cancel is posted once the association is really waiting; pressed earlier it would not
        // show that a running exchange is ended.
        if (fake.stack->waitUntilExchangeStarted())
            ui::GuiThread::post([&] {
                // Read and later checked on the same thread, so the string needs no lock.
                shownInTheWait = progress.text();
                run.cancel();
            });
    });

    run.visit(&application, nullptr);
    user.join();
    EXPECT_NE(renewThread.load(), 0u);
    // The hook ran on the thread of the steps, not on the one that asked the user.
    EXPECT_EQ(renewThread.load(), run.stepThread.load());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and lets more text follow.
    EXPECT_EQ(shownInTheWait.rfind("Connecting Device...", 0), 0u) << shownInTheWait;
    // The user had agreed to reconnect, yet the steps must be told no, since the association did
    // not come about.
    EXPECT_FALSE(answer.load());
    EXPECT_TRUE(run.isConnectCancelled());
    EXPECT_GE(fake.stack->cancels, 1);
}

// The reconnect asks its question on the GUI thread and the user leaves it
// open: it closes itself as cancelled when the run's time-out has passed,
// on the run's clock, and the run goes on without the reconnect.
TEST_F(MeterRunTest, AReconnectQuestionLeftOpenClosesByTheRunsTimeOut)
{
    ui::DialogTemplate t;
    t.id = 7302;
    t.cx = 100;
    t.cy = 40;
    t.caption = "Reconnect";
    t.items = {{ui::ItemKind::Button, ui::IDOK, "OK", 25, 12, 50, 14, ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_PUSHBUTTON}};
    ui::registerDialogTemplate(t);
    documentsTest::FakeClock clock;
    clock.install();
    ScriptedRun run(&fake.layer);
    run.setStopTimeoutMs(5000);
    // Runs on the GUI thread, where the modal dialog keeps its own message loop going until it is
    // answered or closed.
    run.setReconnector([&](int) {
        ui::Dialog question(t.id, nullptr);
        return question.doModal() == ui::IDOK;
    });
    std::atomic<bool> answer{true};
    run.steps = [&](ScriptedRun& r) { answer.store(r.askForAccessLevel(0x0400)); };
    bool stillOpenBefore = false;
    // Acts while the dialog is open, since doModal does not return until then.
    ui::test::ModalScript script([&](ui::Dialog& d) {
        // 4000 of the 5000 ms have passed, so the question must still be open.
        clock.advance(4000);
        ui::test::pump();
        // Real time for a close that comes too early to arrive, so that the check after it would
        // notice.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ui::test::pump();
        stillOpenBefore = d.isVisible();
        // 4000 + 1000 reaches the time-out exactly, and the dialog has to close without an answer.
        clock.advance(1000);
        EXPECT_TRUE(ui::test::waitUntil([&] { return !d.isVisible(); }));
    });

    EXPECT_EQ(run.visit(&application, nullptr), 0);
    clock.release();
    EXPECT_EQ(script.runs(), 1);
    EXPECT_TRUE(stillOpenBefore);
    EXPECT_FALSE(answer.load());
    EXPECT_TRUE(run.stepsDone.load());
    // The time-out closed the question only; the worker was not given up and ended its steps
    // normally.
    EXPECT_FALSE(run.workerTimedOut());
}

} // namespace

// The run over a session of the handler, to a recorded meter behind the
// wrapper on loopback TCP.
namespace {

TEST_F(MeterRunTest, ARunHoldsItsSessionAndReadsThroughItsLayerOnTheWorker)
{
    // Long compared with a loopback exchange, so a slow machine does not turn into a time-out.
    constexpr DWORD kHangMs = 10000;
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    ParamSessionSettings* settings = handler->getSessionSettings();
    testing_support::useLogicalNames(*settings->getDLMSMgmt());
    settings->getNetworkMgmt()->setServerIP("127.0.0.1");
    settings->getNetworkMgmt()->setGSMResponseTimeout(0);
    // Declared before the peer that serves from it, so it is destroyed after the peer.
    testing_support::CaptureResponder responder(testing_support::wrapperApdus("cppsrv_ln_wrapper_none.txt"));
    tcptest::TcpPeer peer;
    testing_support::serveOverWrapper(peer, responder, kHangMs);
    settings->getSerialCommMgmt()->setPortName("TCP/IP", false);
    // Together with the next two settings this selects the wrapper over IP in place of HDLC
    // framing.
    settings->getDLMSMgmt()->setWithHDLC(false);
    settings->getDLMSMgmt()->setLLC(false);
    settings->getWrapperMgmt()->setIPComm(true);
    settings->getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(kHangMs));
    // The port is known once the peer is listening, and it has to be set before the session
    // connects.
    settings->getNetworkMgmt()->setPortNumber(peer.port());

    ParamSession* session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->connectMeter()) << session->getAllErrorTexts().GetString();

    ScriptedRun run(nullptr);
    run.useSessionInterface();
    std::atomic<bool> read{false};
    run.steps = [&](ScriptedRun& r) {
        // The document gives the session back meanwhile: deferred to the end.
        ui::GuiThread::runInGuiThread([&] { handler->ungetParamSession("TCP/IP", false); });
        // Fetched after the document has given the session back. The pointer is still good because
        // the run holds the session until it ends.
        DLMS_Interface* dlms = r.getRunInterface();
        // A failed assertion here leaves the lambda and not the test; read then stays false and
        // the check after the run fails too.
        ASSERT_NE(dlms, nullptr);
        dlms->clearCommands();
        dlms->addCommand(0, 1, 1, ByteArray{0, 0, 1, 0, 0, 0xFF}, 8, 2, 0, nullptr, true, false);
        dlms->executeCommands();
        read.store(dlms->getResultCount() == 1 && dlms->getResult(0)->asData() != nullptr);
    };

    EXPECT_EQ(run.visit(&application, nullptr), 0) << run.getAllErrorTexts().GetString();
    EXPECT_TRUE(read.load());
    // The release asked for during the steps has been carried out by the time visit returns.
    EXPECT_EQ(handler->getSessionCount(), 0);
    // Each request the layer sent was found in the recording, so the data did not come from a
    // default answer.
    EXPECT_TRUE(responder.unknown().empty());
}

} // namespace
