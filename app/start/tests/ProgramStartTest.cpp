// The program's start-up step with the real libraries: every seam a
// library declares is installed, and what the services do once they are.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/shell/LanguageHandler.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "app/start/ProgramServices.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "base/SaveStatusBar.h"
#include "comm/physical/NetworkServer.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "dlms/client/UserLog.h"
#include "dlms/types/DLMS_BcdString.h"
#include "dlms/types/DLMS_Data.h"
#include "ui/GuiThread.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/CountryDirectory.h"
#include "views/framework/ResourceView.h"

namespace devicedocsTest {
namespace {

class ProgramStartTest : public DeviceDocsTest {
protected:
    void SetUp() override
    {
        DeviceDocsTest::SetUp();
        m_app = startProgram();
    }
    void TearDown() override
    {
        m_app->closeAllDocuments();
        m_app.reset();
        removeProgramServices();
        DeviceDocsTest::TearDown();
    }

    std::unique_ptr<Quorla> m_app;
};

TEST_F(ProgramStartTest, NoSeamALibraryDeclaresIsLeftAtItsDefault)
{
    const seams::Table all = programSeams();
    ASSERT_FALSE(all.empty());
    for (const seams::Entry& seam : all)
        EXPECT_TRUE(seam.isInstalled()) << seam.name;
    // Taken out again, nothing points at the program's objects any more.
    removeProgramServices();
    EXPECT_EQ(getUserLogWriter(), nullptr);
    EXPECT_EQ(getCountryDirectory(), nullptr);
    EXPECT_FALSE(isStatusBarFinderInstalled());
    EXPECT_FALSE(groupSwitchHooks().documentChanged);
}

// A notice of a worker (a server's or a meter run's thread) reaches the
// user on the GUI thread; the worker does not wait for it.
TEST_F(ProgramStartTest, AWorkersNoticeIsShownOnTheGuiThreadWithoutTheWorkerWaiting)
{
    struct Case {
        const char* name;
        std::function<void()> onWorker;
        std::string shown;
    };
    const Case cases[] = {
        {"data warning",
         [] { const std::unique_ptr<DLMS_Data> data{createBcdStringData(DLMS_BcdString{})}; },
         "ERROR: This dlms-Tpye isn't part of the standard anymore!"},
        {"filter file",
         [] { DD_ObjectsFilterProfile().loadFilterNames(false, "/nonexistent/filters.ofp"); },
         "Fatal error:\nFilter file not found or file format invalid.\n/nonexistent/filters.ofp"},
        {"incoming call", [] { NetworkServer::getInstance(true)->OnConnect(); }, NetworkServer::kCallAnnouncement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        std::thread(c.onWorker).join();
        EXPECT_TRUE(boxes.empty());
        ui::test::pump();
        EXPECT_EQ(boxes, std::vector<std::string>{c.shown});
    }
    NetworkServer::getInstance(true)->deleteInstance();
}

TEST_F(ProgramStartTest, TheModelsAndLongOperationsReachTheShellsWindowsAndLists)
{
    // A long operation's text in the main window's status bar, and the
    // earlier text back after it.
    ui::Frame& frame = *m_app->getBaseMainFrame();
    frame.setPaneText(0, "Ready");
    {
        const SaveStatusBar status("Loading Device Description From DB");
        EXPECT_TRUE(status.hasStatusBar());
        EXPECT_EQ(frame.getPaneText(0), "Loading Device Description From DB");
    }
    EXPECT_EQ(frame.getPaneText(0), "Ready");

    // The countries are the language handler's.
    const CountryDirectory* countries = getCountryDirectory();
    ASSERT_NE(countries, nullptr);
    const auto& list = LanguageHandler::getInstance()->getCountries();
    ASSERT_FALSE(list.empty());
    CString name;
    ASSERT_TRUE(countries->findCountryName(list.front()->getCode(), name));
    EXPECT_EQ(name, list.front()->getName(true, false));
    EXPECT_EQ(countries->getCountryListText(",").Find(name + ","), 0);
}

// A run of a meter that asks the user while it holds the line: the
// question shows on the GUI thread and never holds the run's thread longer
// than the run's time-out.
TEST_F(ProgramStartTest, AQuestionOfAMeterRunEndsWithTheRunsTimeOut)
{
    class AskingRun : public ParametrisationVisitor {
    public:
        void runSteps() override { answer = askContinueWithCorruptedFile() ? 1 : 0; }
        std::atomic<int> answer{-1};
    };
    const auto run = [](AskingRun& asking) {
        asking.setStopTimeoutMs(300);
        GeneralCommThread worker(&asking, nullptr);
        worker.start();
        EXPECT_EQ(ui::GuiThread::waitWithLoop(worker.finishedEvent().handle(), 10000), WAIT_OBJECT_0);
        worker.stopAndWait();
        return asking.answer.load();
    };
    {
        ui::test::MessageBoxScript answers({ui::IDYES});
        AskingRun asking;
        EXPECT_EQ(run(asking), 1);
        ASSERT_EQ(answers.requests().size(), 1u);
        const ui::MessageBoxRequest& asked = answers.requests().front();
        EXPECT_EQ(asked.text, kCorruptedFileMessage);
        EXPECT_GT(asked.timeoutMs, 0u);
        EXPECT_LE(asked.timeoutMs, 300u);
    }
    // Nobody answers the box itself: it closes, and the run goes on with no.
    const ui::MessageBoxSink fixture = ui::setMessageBoxSink({});
    AskingRun unanswered;
    EXPECT_EQ(run(unanswered), 0);
    ui::setMessageBoxSink(fixture);
}

} // namespace
} // namespace devicedocsTest
