// The program's meter runs as the user sees them, in its window and its
// status dialog: a meter that stops answering during a parametrisation
// (the window is still served while the run waits, though it takes no
// close, Cancel ends the run within the run's time-out, the run is
// reported failed and the document stays usable), and a whole read, which
// shows which object of how many it reads and keeps what it read when the
// user cancels it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/documents/ParametrisationVisitor.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/shell/AdvancedTreeCtrl.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "base/tests/HeldAnswer.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "ui/GuiThread.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "views/dialogs/StatusDialog.h"

namespace devicedocsTest {
namespace {

using documentsTest::SimulatedMeter;
using Clock = std::chrono::steady_clock;

// Longer than the run's time-out: only Cancel can end the wait in time.
constexpr DWORD kMeterResponseMs = 2 * ParametrisationVisitor::kDefaultStopTimeoutMs;

// The program's own windows and runs; the communication centre hands out
// the session to the simulated meter.
class MeterEnvironment : public ServiceDocEnvironment {
public:
    bool runCommunicationCentre(ServiceDeviceDoc&, bool, int& treeKind) override
    {
        treeKind = serviceTreeMode::DlmsTree;
        return true;
    }
    // The session that stands, or a new call to the meter.
    ParamSession* getSession(int) override
    {
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        for (int i = 0; i < handler->getSessionCount(); ++i)
            if (handler->getParamSession(i) == session)
                return session;
        session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        return session != nullptr && session->connectMeter() ? session : nullptr;
    }
    int disconnect(ParamSession* s, ServiceDeviceDoc& document, bool, int silentResult) override
    {
        CSessionDisConnectorDlg::carryOut(silentResult, s, &document);
        return silentResult;
    }

    ParamSession* session = nullptr;
};

class RunWindowTest : public RunningProgramTest,
                         public ::testing::WithParamInterface<documentsTest::MeterLink>,
                         public documentsTest::LoopbackMeter {
protected:
    RunWindowTest() : LoopbackMeter(GetParam()) {}

    void SetUp() override
    {
        RunningProgramTest::SetUp();
        m_previousEnvironment = ServiceDocEnvironment::install(&meterEnvironment);
        // The generic tree shows a data object as a folder of its attributes.
        std::istringstream generic("Template 1 0 0 0 0 FolderModel 1 $Object$ \"\" \"\" \"\" \"0\" End_GenericView\r\n");
        GenericViewStreamCreate::getInstance()->readTemplates(generic);
        documentsTest::installSimulatedMeterType(data);
        ASSERT_NO_FATAL_FAILURE(fillMeter());
        documentsTest::holdTwoDataObjects(meter);
        meter.onRequest = [this](const ByteArray&) { requestsSeen++; };
        meterEnvironment.session = connectMeter(kMeterResponseMs, true);
        ASSERT_NE(meterEnvironment.session, nullptr);
    }
    void TearDown() override
    {
        meter.stopAnswering(false);
        closeProgram();
        ServiceDocEnvironment::install(m_previousEnvironment);
        RunningProgramTest::TearDown();
    }

    // The site's object, marked as the user marks a tree item (Ctrl+M).
    void markSite()
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        ui::TreeItem item = ui::test::findItem(tree, "Data / CosemObject_Nr_1");
        ASSERT_NE(item, nullptr);
        tree.ensureVisible(item);
        ui::test::pump();
        const ui::Rect r = tree.getItemRect(item);
        ui::test::click(tree, {r.left + 20, (r.top + r.bottom) / 2});
        ui::test::key(tree, 'M', ui::MOD_CONTROL);
        ui::test::pump();
        ASSERT_TRUE(document()->hasMarkedItems());
    }

    MeterEnvironment meterEnvironment;
    std::atomic<int> requestsSeen{0};

private:
    ServiceDocEnvironment* m_previousEnvironment = nullptr;
};

TEST_P(RunWindowTest, CancelEndsTheRunOfAMeterThatStoppedAnsweringAndTheWindowIsServedMeanwhile)
{
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    ASSERT_NO_FATAL_FAILURE(markSite());
    boxes.clear();

    // The meter takes the write and never answers it. Meanwhile the GUI
    // thread repaints the window and shows the run's state; then the user
    // presses Cancel.
    meter.stopAnswering(true);
    const int requestsBefore = requestsSeen.load();
    std::atomic<bool> repainted{false};
    std::atomic<bool> closesRefused{false};
    std::atomic<bool> cancelEnabled{false};
    std::atomic<bool> clicked{false};
    Clock::time_point cancelledAt{};
    std::thread user([&] {
        for (int i = 0; i < 10000 && requestsSeen.load() == requestsBefore; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ui::GuiThread::post([&] {
            frame().invalidate();
            frame().updateNow();
            repainted = true;
            // The user tries to close what the run holds: the program, the
            // document's window, the document, and gives his changes up.
            BaseDoc* const doc = document();
            buttons = {ui::IDNO, ui::IDNO, ui::IDNO};
            ui::test::closeWindow(frame());
            if (CChildFrame* window = child())
                ui::test::closeWindow(*window);
            ui::test::pickMenuItem(frame(), 57602);
            buttons.clear();
            closesRefused = frame().isVisible() && m_app->getDocTemplate()->getDocuments() == std::vector<BaseDoc*>{doc};
            StatusDialog* dialog = StatusDialog::getInstance(false);
            ui::Window* cancel = dialog != nullptr ? dialog->getItem(StatusDialog::kCancelId) : nullptr;
            if (cancel == nullptr || !dialog->isVisible())
                return;
            cancelEnabled = cancel->isEnabled();
            cancelledAt = Clock::now();
            ui::test::click(*cancel);
            clicked = true;
        });
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kSendMarked));
    const Clock::time_point endedAt = Clock::now();
    user.join();

    EXPECT_GT(requestsSeen.load(), requestsBefore);
    EXPECT_TRUE(repainted.load());
    EXPECT_TRUE(closesRefused.load());
    EXPECT_TRUE(cancelEnabled.load());
    ASSERT_TRUE(clicked.load());
    EXPECT_LT(endedAt - cancelledAt, std::chrono::milliseconds(ParametrisationVisitor::kDefaultStopTimeoutMs));
    // Told, once, in the program's words for a cancel; the document and its
    // tree stay, and so does the window.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().rfind("Communication cancelled.", 0), 0u) << boxes.front();
    ASSERT_NE(document(), nullptr);
    ASSERT_NE(document()->getDeviceDescription(), nullptr);
    EXPECT_EQ(document()->getDeviceDescription()->getObjectCount(), 2);
    EXPECT_TRUE(frame().isEnabled());
    EXPECT_FALSE(StatusDialog::getInstance(false) != nullptr && StatusDialog::getInstance(false)->isVisible());

    // The user goes on with the document: it saves as ever.
    const std::string path = work + "Stalled.ddu";
    answers.push_back(path);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The meter holds the read of the second object until the user has seen
// the progress and pressed Cancel: the tree keeps the first object and says
// that it is incomplete.
TEST_P(RunWindowTest, AWholeReadShowsWhichObjectOfHowManyAndCancelKeepsWhatWasRead)
{
    auto hold = std::make_shared<HeldAnswer>();
    meter.onRequest = [hold](const ByteArray& apdu) {
        // A read of the second object's attributes.
        const bool second =
            !apdu.empty() && apdu[0] == 0x05 &&
            std::search_n(apdu.begin(), apdu.end(), 1, static_cast<BYTE>(documentsTest::kSecondDataObject >> 8)) !=
                apdu.end();
        if (second)
            hold->hold(std::chrono::seconds(10));
    };
    start();
    std::string shownText;
    int shownPosition = -1;
    std::atomic<bool> clicked{false};
    std::thread user([&] {
        hold->waitUntilHeld(std::chrono::seconds(10));
        ui::GuiThread::post([&] {
            StatusDialog* dialog = StatusDialog::getInstance(false);
            if (dialog == nullptr || !dialog->isVisible())
                return;
            shownText = dialog->getShownStatusText().GetString();
            shownPosition = dialog->getProgressPos();
            if (ui::Window* cancel = dialog->getItem(StatusDialog::kCancelId); cancel && cancel->isEnabled()) {
                ui::test::click(*cancel);
                clicked = true;
            }
            hold->release();
        });
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    user.join();

    EXPECT_EQ(shownText, "\nLoading data\nObject 2 of 2: CosemObject_Nr_1");
    EXPECT_EQ(shownPosition, 1);
    ASSERT_TRUE(clicked.load());
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    ASSERT_NE(document(), nullptr);
    ASSERT_NE(document()->getDeviceDescription(), nullptr);
    EXPECT_EQ(document()->getDeviceDescription()->getObjectCount(), 1);
    EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getRoot()), "Meter_7 [B13] (incomplete: 1 of 2 objects read)");
    EXPECT_NE(ui::test::findItem(*treeCtrl(), "Value =  Meter_7"), nullptr);
    EXPECT_EQ(ui::test::findItem(*treeCtrl(), "Data / CosemObject_Nr_1"), nullptr);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

INSTANTIATE_TEST_SUITE_P(Links, RunWindowTest, documentsTest::bothLinks(), documentsTest::linkParamName);

} // namespace
} // namespace devicedocsTest
