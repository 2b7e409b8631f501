// The program's main job with a meter that speaks the standard, driven as
// a user would through its windows: File → New, the association view, the
// standard profile, the meter's line; its objects reach the tree, a
// register reads with its unit, a value changed in its view is written to
// the meter, and the saved document opens again with the same tree. Over
// each referencing and line the test meter speaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/options/CAccessLevelPropertyPage.h"
#include "app/options/CProtocolsPropertyPage.h"
#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "app/shell/NodeView.h"
#include "app/shell/QorTracer.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/physical/NetworkServer.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "platform/DataProtection.h"
#include "platform/SerialPort.h"
#include "testmeter/Axdr.h"
#include "testmeter/StartText.h"
#include "testmeter/TestMeter.h"
#include "ui/GuiThread.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "views/framework/GroupView.h"
#include "views/generic/ArrayRowView.h"

namespace devicedocsTest {
namespace {


TEST_P(StandardMeterRoadTest, TheUserReadsWritesSavesAndReopensTheMeter)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    boxes.clear();
    // A meter that answers a list badly gets no second one; the client asks
    // one by one, on a new association when the meter dropped the line.
    if (GetParam().faultyList != FaultyList::None) {
        EXPECT_EQ(meter->counts().getWithList, 1);
        EXPECT_EQ(meter->counts().associations, GetParam().faultyList == FaultyList::DropLine ? 2 : 1);
    }
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
    // The status bar shows the session that stands.
    EXPECT_NE(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");

    // Every object of the meter's list, under its logical name.
    const std::vector<std::string> read = treeTexts();
    EXPECT_EQ(read.front(), "QTM0000000012345");
    for (const char* name : {"0000280000FF", "00002A0000FF", "0000010000FF", "0000600100FF", "0000600101FF",
                             "0100010800FF", "0100020800FF", "0100200700FF", "01001F0700FF", "0100010400FF",
                             "0100630100FF"})
        EXPECT_NE(std::find(read.begin(), read.end(), std::string("LogicalName =  ") + name), read.end()) << name;

    // The energy register with its value, its scaler and its unit.
    ui::TreeItem energy = objectItem("0100010800FF");
    ASSERT_NE(energy, nullptr);
    clickItem(energy);
    EXPECT_NE(editShowing("113993"), nullptr) << shownEdits();
    ui::TreeItem scalerUnit = itemNamed("ScalerUnit", energy);
    ASSERT_NE(scalerUnit, nullptr);
    clickItem(scalerUnit);
    EXPECT_NE(editShowing("0"), nullptr) << shownEdits();
    EXPECT_EQ(shownTexts("ComboBox"), std::vector<std::string>{"Wh"});

    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());

    // Save As, close, open again: the same tree, its root named after the
    // meter as when it was read.
    const std::vector<std::string> shown = treeTexts();
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "StandardMeter.ddu"));
    EXPECT_EQ(treeTexts(), shown);
    ui::TreeItem site = objectItem("0000600101FF");
    ASSERT_NE(site, nullptr);
    clickItem(site);
    EXPECT_NE(editShowing("Site\u00B7" "C"), nullptr) << shownEdits();
}

using StandardMeterRefusalTest = StandardMeterRoadTest;

// The meter refuses the writing client's association for its password: the
// user is told why once, in the meter's words, and no document stays open.
TEST_P(StandardMeterRefusalTest, AWrongPasswordIsToldOnceInWords)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry("11111111"));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 30000)) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "Would you like to save the current profile settings?");
    EXPECT_EQ(boxes[1], "Authentication failure\n\nPlease check:\n- Password\n- Encryption Algorithm\n- Access level\n"
                        "- Service menu or hardware switches\nMake sure the device supports DLMS as defined in the "
                        "relevant standard.\nAssociation result: rejected permanently.");
    EXPECT_EQ(meter->counts().refusedAssociations, 1);
    EXPECT_EQ(meter->counts().associations, 0);
}

// The password the user types for the writing client in Advanced, with
// "Save Passwords" as the test says.
class StandardMeterPasswordTest : public StandardMeterRoadTest {
protected:
    static constexpr const char* kOwnPassword = "13572468";

    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        // A meter whose writing client has a password of its own.
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
            config.clients = {{16, "", false}, {17, kOwnPassword, true}};
        }));
    }

    void typeThePasswordInAdvanced(ui::Dialog& d, bool save)
    {
        const std::string interfaceShown = comboOf(d, C::ID_INTERFACE).getLBText(comboOf(d, C::ID_INTERFACE).getCurSel());
        ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AccessLevels", [&](PersistentPropertyPage& page) {
            typePassword(page, CAccessLevelPropertyPage::ID_LEVEL5, kOwnPassword);
            auto& saveBox = *page.getItemAs<ui::Button>(CAccessLevelPropertyPage::ID_SAVE_PASSWORDS);
            if ((saveBox.getCheck() == ui::BST_CHECKED) != save)
                ui::test::click(saveBox, {6, 6});
            EXPECT_EQ(saveBox.getCheck() == ui::BST_CHECKED, save);
        }));
        // The form's own choices stay.
        EXPECT_EQ(comboOf(d, C::ID_INTERFACE).getLBText(comboOf(d, C::ID_INTERFACE).getCurSel()), interfaceShown);
        EXPECT_NE(comboOf(d, C::ID_ACCESS_LEVEL).getLBText(comboOf(d, C::ID_ACCESS_LEVEL).getCurSel()).find(kWriterLevel),
                  std::string::npos);
    }

    // Connects with the typed password, saves the profile, reads, writes
    // and reads back.
    void connectWithTheTypedPassword(bool save)
    {
        startTheProgram();
        ASSERT_NO_FATAL_FAILURE(newDocument(
            kWriterLevel, [&](ui::Dialog& d) { typeThePasswordInAdvanced(d, save); }, ui::IDYES));
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        EXPECT_EQ(meter->counts().refusedAssociations, 0);
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());

        // The saved profile keeps the referencing it was chosen with.
        SessionComProfileHandler handler;
        handler.reload();
        ConnectionSettings profile(false);
        PropertyFileHandler file(PropertyFileHandler::COMMUNICATION_FILE, &profile);
        ASSERT_TRUE(file.importFile(handler.findProfilePath(profileName(), false)));
        EXPECT_EQ(profile.getDLMSMgmt()->isShortNameAddressing(), GetParam().referencing == Referencing::ShortNames);
        EXPECT_EQ(profile.getVAAAccessMgmt()->getSavePasswords(), save);
        EXPECT_EQ(profile.getVAAAccessMgmt()->getEntryPassword(kWriterEntry), save ? kOwnPassword : "");
    }

    // How many of the files under the test's root hold the password, in
    // clear or sealed.
    int filesHoldingThePassword() const
    {
        int holding = 0;
        forEachFile([&](const std::filesystem::path&, const std::string& text) {
            const std::vector<std::string> opened = openedSecrets(text);
            holding += text.find(kOwnPassword) != std::string::npos ||
                               std::find(opened.begin(), opened.end(), kOwnPassword) != opened.end()
                           ? 1
                           : 0;
        });
        return holding;
    }
};

TEST_P(StandardMeterPasswordTest, ASavedPasswordReachesTheMeterAndTheProfile)
{
    ASSERT_NO_FATAL_FAILURE(connectWithTheTypedPassword(true));
    EXPECT_GE(filesHoldingThePassword(), 1);
}

TEST_P(StandardMeterPasswordTest, AnUnsavedPasswordReachesTheMeterAndNoFile)
{
    ASSERT_NO_FATAL_FAILURE(connectWithTheTypedPassword(false));
    closeProgram();
    EXPECT_EQ(filesHoldingThePassword(), 0);
}

// A meter of small APDUs with a long load profile: its buffer takes
// thousands of blocks.
class StandardMeterLongReadTest : public StandardMeterRoadTest {
protected:
    static constexpr int kRows = 60000;

    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(restartMeter([this](testmeter::TestMeterConfig& config) {
            config.maxPduSize = 128;
            config.profileRows = profileRows();
        }));
    }
    virtual int profileRows() const { return kRows; }
    void TearDown() override
    {
        ticks.reset();
        StandardMeterRoadTest::TearDown();
    }
    // A window's timer whose ticks tell that the event loop turns.
    class Ticks : public ui::Panel {
    public:
        using Clock = std::chrono::steady_clock;
        void onTimer(int) override
        {
            const Clock::time_point now = Clock::now();
            if (count > 0)
                longestGap = std::max(longestGap, now - last);
            last = now;
            ++count;
        }
        // Counting anew from now.
        void restart()
        {
            count = 0;
            longestGap = {};
        }
        std::atomic<int> count{0};
        Clock::duration longestGap{};
        Clock::time_point last{};
    };
    void startTicking()
    {
        ticks = std::make_unique<Ticks>();
        ticks->create(&frame(), 9001, ui::Rect::fromSize(0, 0, 1, 1), ui::WS_CHILD);
        ticks->setTimer(1, 20);
    }
    // That the window turned, its ticks say; the longest it stood still
    // between two is the machine's speed, printed (the benchmark times it).
    void printLongestStill(const char* during) const
    {
        std::printf("the window stood still at most %lld ms %s\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(ticks->longestGap).count()),
                    during);
    }
    ui::TreeItem bufferItem() { return ProgramWindowsTest::itemNamed("Buffer"); }

    std::unique_ptr<Ticks> ticks;
};

// The connect reads no profile's buffer; the user reads it when he asks,
// and the window turns all the while: its timer ticks, the trace window
// takes the lines, and Cancel ends the read in moments with the tree as it
// was.
TEST_P(StandardMeterLongReadTest, TheBufferIsReadWhenAskedAndCancelStopsTheRead)
{
    using Clock = std::chrono::steady_clock;
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 50011));
    auto* tracer =
        dynamic_cast<QorTracer*>(NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false));
    ASSERT_NE(tracer, nullptr);
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    boxes.clear();
    EXPECT_LT(meter->counts().getNext, 50) << "the connect read the buffer";
    startTicking();

    std::atomic<int> linesAtFirst{-1};
    std::atomic<int> linesLater{-1};
    std::atomic<int> ticksAtFirst{-1};
    std::atomic<int> ticksLater{-1};
    std::atomic<bool> clicked{false};
    std::atomic<bool> gaveUp{false};
    Clock::time_point cancelledAt{};
    const auto waitForBlocks = [&](int blocks) {
        for (int i = 0; i < 60000 && meter->counts().getNext < blocks; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gaveUp = gaveUp || meter->counts().getNext < blocks;
    };
    std::thread user([&] {
        waitForBlocks(100);
        ui::GuiThread::post([&] {
            linesAtFirst = tracer->getLog()->getLineCount();
            ticksAtFirst = ticks->count.load();
        });
        // Long enough for a turning loop to tick several times however
        // fast the blocks come on a busy machine, counted from when the
        // window took the first count.
        for (int i = 0; i < 60000 && ticksAtFirst.load() < 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        waitForBlocks(600);
        ui::GuiThread::post([&] {
            linesLater = tracer->getLog()->getLineCount();
            ticksLater = ticks->count.load();
            StatusDialog* dialog = StatusDialog::getInstance(false);
            ui::Window* cancel = dialog != nullptr ? dialog->getItem(StatusDialog::kCancelId) : nullptr;
            if (cancel == nullptr || !dialog->isVisible() || !cancel->isEnabled())
                return;
            cancelledAt = Clock::now();
            ui::test::click(*cancel);
            clicked = true;
        });
    });
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ASSERT_TRUE(ui::test::waitUntil([&] { return clicked.load() || gaveUp.load(); }, 120000));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
    const Clock::time_point endedAt = Clock::now();
    user.join();
    ASSERT_TRUE(clicked.load()) << meter->counts().getNext;
    EXPECT_GT(linesLater.load(), linesAtFirst.load());
    EXPECT_GT(linesAtFirst.load(), 0);
    // The timer went on ticking while the blocks came. Both counts are taken
    // by the window's own loop, so a frozen window runs them back to back
    // without a tick between; a starved one on a busy machine still ticks.
    EXPECT_GE(ticksLater.load() - ticksAtFirst.load(), 1);
    // That the read stopped at the Cancel, the meter's count of blocks
    // says; how soon is the machine's speed, printed.
    std::printf("the long read's Cancel ended it in %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - cancelledAt).count()));
    const int blocksAtCancel = meter->counts().getNext;
    ui::test::pump();
    EXPECT_LT(meter->counts().getNext, blocksAtCancel + 200) << "the read went on";
    // Told once; the document and its tree stay as they were, the buffer
    // unread.
    EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes.empty() ? std::string() : boxes[0].substr(0, 24), "Communication cancelled.");
    ASSERT_NE(document(), nullptr);
    ASSERT_NE(bufferItem(), nullptr);
    EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), 0);
    EXPECT_NE(objectItem("0000600101FF"), nullptr);
}

// A profile long enough that its read has phases a user can press Cancel
// in: the blocks coming, and after the last of them the answer decoded and
// the tree filled.
class StandardMeterCancelPhaseTest : public StandardMeterLongReadTest {
protected:
    static constexpr int kPhaseRows = 6000;
    static constexpr const char* kSaveProfileQuestion = "Would you like to save the current profile settings?";
    int profileRows() const override { return kPhaseRows; }
};

// The buffer read once; then its Load again, cancelled while the blocks
// come and once the last block has come. Cancel is there each time, ends
// the read in moments and says so once, in the same words; the tree keeps
// the rows it had, and the line, given up cleanly, connects again for the
// next Load.
TEST_P(StandardMeterCancelPhaseTest, CancelAtEachPhaseOfTheReadEndsItTheSameWayAndKeepsTheRows)
{
    using Clock = std::chrono::steady_clock;
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const int before = meter->counts().getNext;
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ui::test::pump();
    ASSERT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_EQ(treeCtrl()->getChildCount(bufferItem()), kPhaseRows);
    const int blocks = meter->counts().getNext - before;
    ASSERT_GT(blocks, 20);

    const struct {
        const char* phase;
        int atBlock;
    } phases[] = {{"the blocks coming", blocks / 4}, {"after the last block", blocks}};
    std::string firstBox;
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.phase);
        boxes.clear();
        std::atomic<bool> clicked{false};
        std::atomic<bool> enabled{false};
        Clock::time_point cancelledAt{};
        const int start = meter->counts().getNext;
        std::thread user([&] {
            for (int i = 0; i < 60000 && meter->counts().getNext < start + phase.atBlock; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ui::GuiThread::post([&] {
                StatusDialog* dialog = StatusDialog::getInstance(false);
                ui::Window* cancel = dialog != nullptr ? dialog->getItem(StatusDialog::kCancelId) : nullptr;
                enabled = cancel != nullptr && dialog->isVisible() && cancel->isEnabled();
                if (!enabled)
                    return;
                cancelledAt = Clock::now();
                ui::test::click(*cancel);
                clicked = true;
            });
        });
        {
            // The cancel before gave up the line: the Load connects again.
            ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
            ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
            EXPECT_EQ(centre.runs(), &phase == phases ? 0 : 1);
        }
        const Clock::time_point endedAt = Clock::now();
        user.join();
        ui::test::pump();
        // The centre's own question is not the read's.
        boxes.erase(std::remove(boxes.begin(), boxes.end(), kSaveProfileQuestion), boxes.end());
        ASSERT_TRUE(clicked.load()) << "Cancel was not there";
        // The read's end in words says that the Cancel ended it; how soon
        // is the machine's speed, printed.
        std::printf("the read's Cancel ended it in %lld ms\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - cancelledAt).count()));
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].substr(0, 24), "Communication cancelled.");
        if (firstBox.empty())
            firstBox = boxes[0];
        EXPECT_EQ(boxes[0], firstBox);
        ASSERT_NE(bufferItem(), nullptr);
        EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), kPhaseRows);
    }

    // The line was closed cleanly: the next Load connects again and reads
    // without a word.
    boxes.clear();
    ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ui::test::pump();
    EXPECT_EQ(centre.runs(), 1);
    EXPECT_EQ(boxes, std::vector<std::string>{kSaveProfileQuestion});
    EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), kPhaseRows);
}

using StandardMeterLongBufferTest = StandardMeterLongReadTest;

// The whole buffer read: the timer ticks on while it comes and while the
// window shows it; the buffer's node opens on its rows, labelled, and the
// detail pane shows the rows in sight, not all of them.
TEST_P(StandardMeterLongBufferTest, AReadBufferShowsItsRowsAsTheyComeIntoSight)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    startTicking();
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_GE(ticks->count.load(), 3);
    printLongestStill("while the buffer came");

    // The detail pane: a place per row, views only for those in sight.
    CDetailView& pane = *panes()->getDetailView();
    ASSERT_EQ(pane.getViewCount(), 1 + kRows);
    EXPECT_LT(pane.getMadeViewCount(), 200);
    ticks->restart();
    pane.scrollTo({0, 1 << 30});
    ui::test::pump();
    EXPECT_LT(pane.getMadeViewCount(), 400);
    ASSERT_NE(pane.getView(kRows), nullptr);
    EXPECT_EQ(pane.getView(kRows)->getModel(), pane.getView(0)->getModel()->child(kRows - 1));
    // The last row's box shows its values under its columns' names.
    auto* last = dynamic_cast<ArrayRowView*>(pane.getView(kRows));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getText(), "Entry " + std::to_string(kRows));
    ASSERT_EQ(last->valueCount(), 2);
    EXPECT_EQ(last->nameOf(0)->getText(), "Clock 0.0.1.0.0.255 Time");
    EXPECT_EQ(last->valueOf(0)->getText(), "2024-06-01 11:45:00.00 (Saturday), deviation *, status 0x00");
    EXPECT_EQ(last->nameOf(1)->getText(), "Register 1.0.1.8.0.255 Value");
    EXPECT_EQ(last->valueOf(1)->getText(), std::to_string(100000 + 7 * (kRows - 1)));

    // The tree: the node opens on its rows, each the meter's entry of its
    // number; the rows' own values come when a row opens.
    ui::TreeItem buffer = bufferItem();
    ASSERT_NE(buffer, nullptr);
    treeCtrl()->expand(buffer, true);
    ui::test::pump();
    ASSERT_EQ(treeCtrl()->getChildCount(buffer), kRows);
    ui::TreeItem lastRow = treeCtrl()->getChild(buffer);
    for (int i = 1; i < kRows; ++i)
        lastRow = treeCtrl()->getNextSibling(lastRow);
    EXPECT_EQ(treeCtrl()->getItemText(lastRow), "Entry " + std::to_string(kRows));
    EXPECT_FALSE(treeCtrl()->nodeViewOf(lastRow)->childrenMade());
    treeCtrl()->expand(lastRow, true);
    ui::test::pump();
    EXPECT_EQ(treeCtrl()->getChildCount(lastRow), 2);
    printLongestStill("while its rows were shown");
}

// A long buffer already in the tree: a few thousand rows freeze a window
// that looks at every row for each part.
class StandardMeterLongTreeTest : public StandardMeterLongReadTest {
protected:
    static constexpr int kTreeRows = 6000;
    int profileRows() const override { return kTreeRows; }
};

// With the rows in the tree, the window turns on while the Buffer's node is
// read again, while it is left alone (its timer ticks on)
// and while the saved document opens.
TEST_P(StandardMeterLongTreeTest, TheWindowTurnsOnWithTheRowsInTheTree)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ui::test::pump();
    ASSERT_EQ(treeCtrl()->getChildCount(bufferItem()), kTreeRows);
    startTicking();

    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), kTreeRows);
    EXPECT_GE(ticks->count.load(), 3);
    printLongestStill("while the buffer was read again");

    // Left alone, the window ticks on; at what pace is the machine's
    // (the benchmark gives the idle window's share of a core).
    constexpr int kIdleTicks = 25;
    ticks->restart();
    const auto idleFrom = std::chrono::steady_clock::now();
    EXPECT_TRUE(ui::test::waitUntil([this] { return ticks->count.load() >= kIdleTicks; }, 60000))
        << ticks->count.load();
    std::printf("the idle window ticked %d times in %lld ms\n", kIdleTicks,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - idleFrom)
                                           .count()));

    ticks->restart();
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "LongProfile.ddu"));
    ui::test::pump();
    ASSERT_NE(bufferItem(), nullptr);
    treeCtrl()->expand(bufferItem(), true);
    ui::test::pump();
    EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), kTreeRows);
    EXPECT_GE(ticks->count.load(), 3);
    printLongestStill("while the saved document opened");
}

using StandardMeterWindowsTest = StandardMeterRoadTest;

// A document opened over the maximised one: its frame comes to the front,
// and the Window menu lists both, the active one checked.
TEST_P(StandardMeterWindowsTest, AnOpenedDocumentComesToTheFrontAndTheWindowMenuListsTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
    CChildFrame* first = child();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isMaximized());
    // Saved twice: the document is the second file now, and the first
    // opens in a frame of its own.
    for (const char* name : {"First.ddu", "Second.ddu"}) {
        answers.push_back(work + name);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
    }
    answers.push_back(work + "First.ddu");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57601));
    ASSERT_TRUE(ui::test::waitUntil([&] { return child() != first && ui::test::showsBelowRoot(treeCtrl()); }))
        << ::testing::PrintToString(boxes);
    CChildFrame* front = child();
    EXPECT_TRUE(front->isMaximized());
    EXPECT_EQ(frame().getChildren().size(), 2u);
    EXPECT_NE(front->getText().find("First.ddu"), std::string::npos) << front->getText();

    // The "&Window" popup: the one that holds "&Cascade".
    int windowPopup = 0;
    for (; windowPopup < 10; ++windowPopup) {
        const std::vector<ui::test::ShownMenuItem> items = ui::test::shownMenu(frame(), windowPopup);
        if (std::any_of(items.begin(), items.end(), [](const ui::test::ShownMenuItem& i) { return i.id == 57650; }))
            break;
    }
    std::vector<std::string> listed;
    for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), windowPopup))
        if (item.id >= CMainFrame::kFirstWindowEntry)
            listed.push_back(item.text + (item.checked ? " (checked)" : ""));
    EXPECT_EQ(listed, (std::vector<std::string>{"&1 " + first->getText(), "&2 " + front->getText() + " (checked)"}));

    // Picking the first brings it back.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), CMainFrame::kFirstWindowEntry));
    EXPECT_EQ(child(), first);
}

using StandardMeterFailureTest = StandardMeterRoadTest;

// A meter that takes no call: the user is told where the call went and
// why the system refused it, after the program's own words.
TEST_P(StandardMeterFailureTest, AFailedConnectionSaysTheHostThePortAndTheReason)
{
    centrePort = meter->port();
    meter->stop();
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 30000)) << ::testing::PrintToString(boxes);
    const std::string& told = boxes[1];
    const std::string where = "Connecting Server failed. \n127.0.0.1:" + std::to_string(centrePort) + " - ";
    const std::size_t at = told.find(where);
    ASSERT_NE(at, std::string::npos) << told;
    // The system's reason follows.
    EXPECT_EQ(told.find_first_not_of(" \n\t", at + where.size()), at + where.size()) << told;
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");
}

// A meter of one connection that does not answer the association: the
// program gives up the line before it tells the user, so that the meter is
// free while the box waits, and the window shows no line meanwhile.
TEST_P(StandardMeterFailureTest, AFailedAssociationReleasesTheLineBeforeTheBoxWaits)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
        config.associationFault = testmeter::AssociationFault::Silent;
        config.oneConnectionAtATime = true;
    }));
    int openWhileTold = -1;
    std::string shownWhileTold;
    std::vector<std::string> told;
    const ui::MessageBoxSink previous = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        told.push_back(request.text);
        if (request.text.find("save the current profile") != std::string::npos)
            return int(ui::IDNO);
        for (int i = 0; i < 300 && meter->counts().openLines > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        openWhileTold = meter->counts().openLines;
        shownWhileTold = frame().getPaneText(CMainFrame::kPaneConnection);
        return int(ui::IDOK);
    });
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([&] { return told.size() >= 2; }, 60000)) << ::testing::PrintToString(told);
    ui::setMessageBoxSink(previous);
    EXPECT_EQ(told[1].rfind("Device does not respond", 0), 0u) << told[1];
    EXPECT_EQ(openWhileTold, 0);
    EXPECT_EQ(shownWhileTold, "Disconnected");
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");
}

// A meter that closes the line once the client has been quiet a while: the
// status bar shows it when it happens and the message line says so, once
// and without a box; the next command calls the meter again.
TEST_P(StandardMeterFailureTest, ALineTheMeterClosesWhileIdleIsToldOnceAndTheNextCommandCallsAgain)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
    boxes.clear();
    const auto shownState = [this] { return frame().getPaneText(CMainFrame::kPaneConnection); };
    const auto message = [this] { return frame().getPaneText(CMainFrame::kPaneMessage); };
    const std::string line = "127.0.0.1:" + std::to_string(meter->port());
    // The meter idles until the test lets it give up the line.
    EXPECT_NE(shownState(), "Disconnected");
    EXPECT_EQ(message(), "Meter at " + line);
    meter->closeIdleLines();
    ASSERT_TRUE(ui::test::waitUntil([&] { return shownState() == "Disconnected"; }, 30000)) << shownState();
    const std::string told =
        "The meter at " + line + " closed the line while it was idle; the next command calls it again.";
    EXPECT_EQ(message(), told);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(meter->counts().openLines, 0);

    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    EXPECT_EQ(meter->counts().associations, 2);
    EXPECT_NE(shownState(), "Disconnected");
    EXPECT_EQ(message(), "Meter at " + line);
}

// File → New over a maximised document read from a file: the new
// document's frame comes to the front.
TEST_P(StandardMeterWindowsTest, ANewDocumentComesToTheFrontOfTheMaximisedOne)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "Kept.ddu"));
    CChildFrame* kept = child();
    ASSERT_NE(kept, nullptr);
    // As the user keeps it.
    kept->showMaximized();
    ui::test::pump();
    ASSERT_TRUE(kept->isMaximized());
    boxes.clear();

    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == 2 && !modelRunHold::isRunActive(); }, 30000));
    ui::test::pump();
    ASSERT_TRUE(ui::test::waitUntil([&] { return child() != kept && ui::test::showsBelowRoot(treeCtrl()); }))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(frame().getChildren().size(), 2u);
    EXPECT_TRUE(child()->isMaximized());
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
}

class StandardMeterMenuTest : public StandardMeterRoadTest {
protected:
    static constexpr int kDisconnect = 48069;
    static constexpr int kCloseAllSessions = 48073;
    static constexpr int kCommunicationCenter = 48078;
    static constexpr int kSave = 57603;

    // A right click on the tree's item and the pick from its menu, which
    // must offer the command.
    void pickFromTheTreesMenu(ui::TreeItem item, int command)
    {
        std::vector<ui::Menu> shown;
        ASSERT_NO_FATAL_FAILURE(pickFromItsMenu(item, command, shown));
        EXPECT_NE(shown[0].find(command), nullptr) << command;
    }
    // The session's and the meter's state, then the tool bar as the user
    // sees it before any menu opens, then the menus: Disconnect and Close
    // all Sessions only while connected, and the tool bar's Save as the
    // File menu's.
    void expectOffered(bool connected, bool document)
    {
        ParamSession* session = this->document() ? this->document()->getDocumentSession() : nullptr;
        EXPECT_EQ(session && session->isConnected(), connected);
        EXPECT_EQ(meter->counts().openLines > 0, connected);

        std::map<int, bool> buttons;
        for (const ui::test::ShownMenuItem& b : ui::test::shownToolBar(frame()))
            buttons[b.id] = b.enabled;
        ASSERT_EQ(buttons.count(kDisconnect), 1u);
        EXPECT_EQ(buttons[kDisconnect], connected) << "the tool bar's Disconnect";
        EXPECT_EQ(buttons[kSave], document) << "the tool bar's Save";

        std::vector<std::pair<int, bool>> offered;
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), frame().getCommunicationPopupIndex()))
            if (item.id == kDisconnect || item.id == kCloseAllSessions || item.id == kCommunicationCenter)
                offered.emplace_back(item.id, item.enabled);
        const std::vector<std::pair<int, bool>> expected =
            connected ? std::vector<std::pair<int, bool>>{{kDisconnect, true}, {kCommunicationCenter, true},
                                                          {kCloseAllSessions, true}}
                      : std::vector<std::pair<int, bool>>{{kCommunicationCenter, true}};
        EXPECT_EQ(offered, expected);
        bool saveInFile = false;
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), 0))
            if (item.id == kSave)
                saveInFile = item.enabled;
        EXPECT_EQ(saveInFile, buttons[kSave]) << "File's Save";
    }
};

// What the Communication menu and the tool bar offer is the session's state
// as it stands, through the states a user meets, whatever brought it (a
// menu, the tree's own menu, the meter).
TEST_P(StandardMeterMenuTest, TheMenusAndTheToolBarOfferWhatTheSessionAllows)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    const auto shownState = [this] { return frame().getPaneText(CMainFrame::kPaneConnection); };
    const auto seenDisconnected = [&] {
        ASSERT_TRUE(ui::test::waitUntil([&] { return shownState() == "Disconnected"; }, 30000));
    };
    // The meter's idle time runs out when the test says so.
    const auto closedWhileIdle = [&] {
        meter->closeIdleLines();
        ASSERT_NO_FATAL_FAILURE(seenDisconnected());
    };

    struct Step {
        const char* name;
        std::function<void()> act;
        bool connected;
        bool document;
    };
    const Step steps[] = {
        {"before connecting", [] {}, false, false},
        {"connected",
         [&] {
             ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
             ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
             boxes.clear();
         },
         true, true},
        {"closed by the meter while idle", closedWhileIdle, false, true},
        {"called again from the tree's menu",
         [&] {
             ASSERT_NO_FATAL_FAILURE(pickFromTheTreesMenu(objectItem("0000600101FF"), ServiceDeviceDoc::kLoadSelected));
             ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
             EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
         },
         true, true},
        {"closed again by the meter while idle", closedWhileIdle, false, true},
        {"called again by the next command", [&] { ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName()); }, true, true},
        // The meter is gone: the next command's call fails.
        {"after a failed connection",
         [&] {
             meter->stop();
             ASSERT_NO_FATAL_FAILURE(seenDisconnected());
             ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
             ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 30000));
             ui::test::pump();
         },
         false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(step.act());
        ASSERT_NO_FATAL_FAILURE(expectOffered(step.connected, step.document));
    }
}

// The user ends the session with the tool bar's button, then, connected
// again, from the tree's own menu: each time the tool bar's Disconnect
// grays with the menus'.
TEST_P(StandardMeterMenuTest, ADisconnectFromTheToolBarOrTheTreesMenuGraysBoth)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    const auto connectAndEnd = [&](const std::function<void()>& disconnect) {
        CChildFrame* const earlier = child();
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
        ASSERT_TRUE(ui::test::waitUntil([&] { return showsTheNewTree(earlier); }, 30000))
            << ::testing::PrintToString(boxes);
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(expectOffered(true, true));
        ASSERT_NO_FATAL_FAILURE(disconnect());
        ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().openLines == 0; }, 10000));
        ASSERT_NO_FATAL_FAILURE(expectOffered(false, true));
        EXPECT_FALSE(ui::test::clickToolBarButton(frame(), kDisconnect)) << "grayed";
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    };
    ASSERT_NO_FATAL_FAILURE(connectAndEnd([&] { ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kDisconnect)); }));
    ASSERT_NO_FATAL_FAILURE(
        connectAndEnd([&] { ASSERT_NO_FATAL_FAILURE(pickFromTheTreesMenu(treeCtrl()->getRoot(), kDisconnect)); }));
}

using StandardMeterReferencingTest = StandardMeterRoadTest;

// The profile of the other referencing than the meter's: the meter refuses
// the association, the user is told which profile to try, and with that one
// the meter reads.
TEST_P(StandardMeterReferencingTest, TheRefusalNamesTheProfileOfTheMetersReferencing)
{
    const bool shortNames = GetParam().referencing == Referencing::ShortNames;
    chosenProfile = shortNames ? "StandardMeter" : "StandardMeterShortNames";
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 30000)) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    const std::string hint = shortNames ? "The meter may use short names: choose a profile with short-name "
                                          "referencing, such as \"StandardMeterShortNames\"."
                                        : "The meter may use logical names: choose a profile with logical-name "
                                          "referencing, such as \"StandardMeter\".";
    const std::string& told = boxes[1];
    const std::size_t at = told.find(hint);
    ASSERT_NE(at, std::string::npos) << told;
    EXPECT_EQ(at + hint.size(), told.size()) << "the hint ends the message: " << told;
    EXPECT_EQ(meter->counts().associations, 0);

    // The profile the message names.
    const std::size_t open = told.find('"', at);
    chosenProfile = told.substr(open + 1, told.find('"', open + 1) - open - 1);
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(meter->counts().associations, 1);
    EXPECT_NE(objectItem("0100010800FF"), nullptr);
}

using StandardMeterListLimitTest = StandardMeterRoadTest;

// "Maximum Number of Attributes per dlms Request", chosen in Advanced,
// bounds every request of the read: 1 sends single requests only, to a
// meter that answers lists badly as to one that grants none; and the whole
// association view arrives.
TEST_P(StandardMeterListLimitTest, TheAttributesPerRequestChosenInAdvancedBoundEveryRequest)
{
    const int limit = GetParam().requestEntries;
    const bool shortNames = GetParam().referencing == Referencing::ShortNames;
    // The number of attributes each get or read request asks for.
    struct Seen {
        std::mutex mutex;
        std::vector<int> perRequest;
    };
    // Kept by the meter's line as long as it may call.
    const auto seen = std::make_shared<Seen>();
    meter->setRequestObserver([seen, shortNames](const ByteArray& apdu) {
        std::lock_guard<std::mutex> lock(seen->mutex);
        if (!shortNames && apdu.size() > 3 && apdu[0] == 0xC0 && (apdu[1] == 0x01 || apdu[1] == 0x03))
            seen->perRequest.push_back(apdu[1] == 0x03 ? apdu[3] : 1);
        else if (shortNames && apdu.size() > 1 && apdu[0] == 0x05)
            seen->perRequest.push_back(apdu[1]);
    });
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel, [&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "Protocols", [&](PersistentPropertyPage& page) {
            ui::ComboBox& entries = *page.getItemAs<ui::ComboBox>(CProtocolsPropertyPage::ID_ENTRIES);
            const int index = entries.findStringExact(-1, std::to_string(limit));
            ASSERT_GE(index, 0);
            entries.setFocus();
            for (int i = 0; i < entries.getCount() && entries.getCurSel() != index; ++i)
                ui::test::key(entries, entries.getCurSel() < index ? ui::VK_DOWN : ui::VK_UP);
            ASSERT_EQ(entries.getLBText(entries.getCurSel()), std::to_string(limit));
        }));
    }));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 60000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    meter->setRequestObserver({});
    std::vector<int> asked;
    {
        std::lock_guard<std::mutex> lock(seen->mutex);
        asked = seen->perRequest;
    }
    const testmeter::TestMeterCounts counts = meter->counts();
    if (limit == 1)
        EXPECT_EQ(counts.getWithList, 0);
    EXPECT_FALSE(asked.empty()) << "no request of attributes at all";
    EXPECT_TRUE(limit == 1 || std::any_of(asked.begin(), asked.end(), [](int n) { return n > 1; }))
        << "no request of several";
    for (int attributes : asked)
        EXPECT_LE(attributes, limit);
    // No list went wrong: one association read it all.
    EXPECT_EQ(counts.associations, 1);
    const std::vector<std::string> read = treeTexts();
    for (const char* name : {"0000280000FF", "0000010000FF", "0000600101FF", "0100010800FF", "0100630100FF"})
        EXPECT_NE(std::find(read.begin(), read.end(), std::string("LogicalName =  ") + name), read.end()) << name;
}

class StandardMeterListRuleTest : public StandardMeterRoadTest {
protected:
    struct Item {
        WORD classId;
        testmeter::Obis name;
        int attribute;
        bool operator<(const Item& o) const
        {
            return std::tie(classId, name, attribute) < std::tie(o.classId, o.name, o.attribute);
        }
    };
    // The attributes of every list request, the reads of the object list,
    // and the listed attributes that a request before had read, as the
    // meter's line saw them.
    struct Seen {
        std::mutex mutex;
        std::vector<std::vector<Item>> lists;
        int objectListReads = 0;
        std::set<Item> read;
        std::vector<Item> listedAgain;
    };
    std::shared_ptr<Seen> watchRequests()
    {
        const auto seen = std::make_shared<Seen>();
        meter->setRequestObserver([seen](const ByteArray& apdu) {
            const auto itemAt = [&apdu](std::size_t at) {
                Item item{static_cast<WORD>((apdu[at] << 8) | apdu[at + 1]), {}, apdu[at + 8]};
                std::copy(apdu.begin() + static_cast<std::ptrdiff_t>(at + 2),
                          apdu.begin() + static_cast<std::ptrdiff_t>(at + 8), item.name.begin());
                return item;
            };
            std::lock_guard<std::mutex> lock(seen->mutex);
            if (apdu.size() > 12 && apdu[0] == 0xC0 && apdu[1] == 0x01) {
                const Item item = itemAt(3);
                seen->objectListReads += item.classId == 15 && item.attribute == 2;
                seen->read.insert(item);
            } else if (apdu.size() > 4 && apdu[0] == 0xC0 && apdu[1] == 0x03) {
                // Each item: class, name, attribute and no selective access.
                std::vector<Item> list;
                for (std::size_t at = 4; at + 10 <= apdu.size(); at += 10)
                    list.push_back(itemAt(at));
                for (const Item& item : list)
                    if (!seen->read.insert(item).second)
                        seen->listedAgain.push_back(item);
                seen->lists.push_back(list);
            }
        });
        return seen;
    }
    // The tag of the Data that the meter holds for the attribute.
    BYTE dataTagOf(const Item& item)
    {
        testmeter::Association direct = meter->associationOf(16);
        ByteArray get{0xC0, 0x01, 0xC1, static_cast<BYTE>(item.classId >> 8), static_cast<BYTE>(item.classId)};
        get.insert(get.end(), item.name.begin(), item.name.end());
        get.insert(get.end(), {static_cast<BYTE>(item.attribute), 0x00});
        const ByteArray answer = meter->answer(direct, get).apdu;
        return answer.size() > 4 && answer[3] == 0x00 ? answer[4] : 0xFF;
    }
};

// A meter's server that cannot answer a list whose answer needs blocks, and
// dies at one: the connect reads the object list once, lists only what fits,
// and the whole tree arrives.
TEST_P(StandardMeterListRuleTest, TheConnectListsNoAttributeReadAlreadyOrOfArrayType)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
        config.faultyList = FaultyList::DropLongList;
        config.dropEndsMeter = true;
        // The object list in blocks.
        config.maxPduSize = 256;
    }));
    const auto seen = watchRequests();
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 60000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    meter->setRequestObserver({});
    EXPECT_FALSE(meter->hasEnded());
    EXPECT_EQ(meter->counts().associations, 1);
    std::lock_guard<std::mutex> lock(seen->mutex);
    EXPECT_EQ(seen->objectListReads, 1);
    EXPECT_FALSE(seen->lists.empty()) << "lists of what fits are still used";
    for (const Item& item : seen->listedAgain)
        ADD_FAILURE() << "listed again: " << testmeter::obisText(item.name) << " attribute " << item.attribute;
    for (const std::vector<Item>& list : seen->lists)
        for (const Item& item : list) {
            const std::string name = testmeter::obisText(item.name) + " attribute " + std::to_string(item.attribute);
            EXPECT_FALSE(item.classId == 15 && item.attribute == 2) << name;
            EXPECT_NE(dataTagOf(item), testmeter::tag::kArray) << name;
        }
    const std::vector<std::string> read = treeTexts();
    for (const char* name : {"0000280000FF", "0000010000FF", "0100010800FF", "0100630100FF"})
        EXPECT_NE(std::find(read.begin(), read.end(), std::string("LogicalName =  ") + name), read.end()) << name;
}

// A meter that closes the line at the list request and takes no call after:
// the user is told that the meter closed the connection and where, and that
// the call to read one by one was refused.
TEST_P(StandardMeterListRuleTest, AMeterThatClosesTheLineAtTheListIsToldInWords)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
        config.faultyList = FaultyList::DropLine;
        config.dropEndsMeter = true;
    }));
    const int port = meter->port();
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kPublicLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 60000)) << ::testing::PrintToString(boxes);
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    const std::regex told("The meter closed the connection\\.\nStep: reading a list of [0-9]+ attributes\\.\n\n"
                          "Connecting Server failed\\. \n127\\.0\\.0\\.1:" + std::to_string(port) + " - .+");
    EXPECT_TRUE(std::regex_match(boxes[1], told)) << boxes[1];
    EXPECT_TRUE(meter->hasEnded());
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");
}

using StandardMeterStateTest = StandardMeterRoadTest;

// While a document is connected the status bar says where the meter is, and
// the centre of File → New shows the live line; after a disconnection the
// document's centre comes back with the settings it connected with, and
// Connect alone calls the meter again.
TEST_P(StandardMeterStateTest, TheWindowsShowTheLiveLineAndADocumentComesBackToItsOwnSettings)
{
    const bool tcp = GetParam().line == LineKind::Tcp;
    const std::string line =
        tcp ? "127.0.0.1:" + std::to_string(meter->port()) : "COM1 (" + meter->device() + ")";
    const auto message = [this] { return frame().getPaneText(CMainFrame::kPaneMessage); };
    const auto shownState = [this] { return frame().getPaneText(CMainFrame::kPaneConnection); };
    const auto selected = [](ui::Dialog& d, int id) { return comboOf(d, id).getLBText(comboOf(d, id).getCurSel()); };
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000));
    boxes.clear();
    EXPECT_EQ(message(), "Meter at " + line);
    EXPECT_EQ(shownState(), tcp ? "TCP/IP - dlms" : "COM1 - dlms");

    // File → New while connected: the session as it stands.
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "Connected");
            EXPECT_EQ(selected(d, C::ID_ACCESS_LEVEL).find(kWriterLevel), 0u) << selected(d, C::ID_ACCESS_LEVEL);
            if (tcp)
                EXPECT_EQ(ui::test::shownText(*d.getItem(C::ID_IP_ADDRESS)), line);
            else
                EXPECT_EQ(selected(d, C::ID_INTERFACE), "COM1");
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().size() == 1; }));

    // Disconnected, then the document's own centre: its last settings.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48069));
    ASSERT_TRUE(ui::test::waitUntil([&] { return shownState() == "Disconnected"; }));
    EXPECT_EQ(message(), "");
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            EXPECT_EQ(selected(d, C::ID_PROFILES), profileName());
            EXPECT_EQ(selected(d, C::ID_START_PROTOCOL), startProtocol());
            EXPECT_EQ(selected(d, C::ID_ACCESS_LEVEL).find(kWriterLevel), 0u) << selected(d, C::ID_ACCESS_LEVEL);
            if (tcp)
                EXPECT_EQ(ui::test::shownText(*d.getItem(C::ID_IP_ADDRESS)), line);
            else
                EXPECT_EQ(selected(d, C::ID_INTERFACE), "COM1");
            ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48078));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == 2; }, 30000))
        << ::testing::PrintToString(boxes);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(meter->counts().refusedAssociations, 0);
    EXPECT_EQ(message(), "Meter at " + line);
    EXPECT_NE(shownState(), "Disconnected");
}

// What the test meter tool says at its start, followed in the windows: the
// choices it names, and the password typed where it says, read the meter.
using StandardMeterListedNamesTest = StandardMeterRoadTest;

// A meter that speaks short names and dies at a name it did not list, as
// servers do: the connect reads its list, then its logical device name where
// the list puts it, and no name the client would only guess at.
TEST_P(StandardMeterListedNamesTest, AShortNameConnectReadsOnlyTheNamesTheMeterListed)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.dropEndsMeter = true; }));
    std::mutex lock;
    std::vector<std::string> read;
    meter->setRequestObserver([&](const ByteArray& apdu) {
        // The first name of each short-name read of a name.
        if (apdu.size() >= 5 && apdu[0] == 0x05 && apdu[2] == 0x02) {
            const std::lock_guard<std::mutex> held(lock);
            read.push_back(byteArrayToHexString(ByteArray(apdu.begin() + 3, apdu.begin() + 5)).GetString());
        }
    });
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    EXPECT_FALSE(meter->hasEnded());
    EXPECT_EQ(meter->counts().unlistedNames, 0);
    EXPECT_EQ(treeTexts().front(), "QTM0000000012345");
    const std::lock_guard<std::mutex> held(lock);
    ASSERT_GE(read.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + 2), (std::vector<std::string>{"FA08", "0108"}));
}

class StandardMeterStartTextTest : public StandardMeterRoadTest {
protected:
    // A standard meter's secret of 5 characters.
    static constexpr const char* kOwnPassword = "Qz7#k";

    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
            config.clients = {{16, "", false}, {17, kOwnPassword, true}};
        }));
    }
    // The text between the quotes that follow the words; empty without them.
    static std::string named(const std::string& text, const std::string& words)
    {
        const std::size_t at = text.find(words + " \"");
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + words.size() + 2;
        return text.substr(from, text.find('"', from) - from);
    }
};

TEST_P(StandardMeterStartTextTest, FollowingTheTestMetersStartTextReadsTheMeter)
{
    const std::string text = testmeter::startText(*meter);
    // Nothing in it says that something is missing.
    EXPECT_EQ(text.find("not there yet"), std::string::npos) << text;
    EXPECT_EQ(text.find("of your own"), std::string::npos) << text;
    const std::string password = named(text, "low-level password");
    EXPECT_EQ(password, kOwnPassword) << text;
    const std::string level = named(text, "its password at");
    ASSERT_FALSE(level.empty()) << text;
    const std::string form = named(text, "typed as");
    EXPECT_EQ(form, "Text") << text;

    startTheProgram();
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        pickEntry(d, C::ID_DOCUMENT_TYPE, named(text, "Document Type"));
        pickEntry(d, C::ID_PROFILES, named(text, "Communication Profile"));
        pickEntry(d, C::ID_INTERFACE, named(text, "Interface"));
        retypeAndLeave(d, C::ID_IP_ADDRESS, named(text, "IP Address"), C::ID_NETWORK_DELAYS);
        pickEntry(d, C::ID_START_PROTOCOL, named(text, "Start Protocol"));
        pickEntry(d, C::ID_ACCESS_LEVEL, level);
        ASSERT_NE(text.find("page \"Access Levels\""), std::string::npos) << text;
        ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AccessLevels", [&](PersistentPropertyPage& page) {
            ASSERT_EQ(level, kWriterLevel);
            ASSERT_NO_FATAL_FAILURE(pickEntry(page, CAccessLevelPropertyPage::ID_LEVEL5_FORM, form));
            typePassword(page, CAccessLevelPropertyPage::ID_LEVEL5, password);
        }));
        buttons.push_back(ui::IDNO);
        ui::test::click(*d.getItem(C::ID_CONNECT));
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    EXPECT_EQ(centre.runs(), 1);
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes) << text;
    EXPECT_EQ(meter->counts().refusedAssociations, 0);
    EXPECT_EQ(meter->counts().associations, 1);
    // The client that writes: the site name reaches the meter.
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

const RoadCase kCases[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"SerialLine", Referencing::LogicalNames, Transport::Hdlc, LineKind::Pty, FaultyList::None},
    {"ModeE", Referencing::LogicalNames, Transport::ModeE, LineKind::Tcp, FaultyList::None},
    {"TruncatedList", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::Truncated},
    {"ListDropsTheLine", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::DropLine},
};

// The meter modes that take lists badly, or grant none, with the request
// limit the user chooses.
const RoadCase kListLimitCases[] = {
    {"OneTruncatedList", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::Truncated, true, 1},
    {"OneListDropsTheLine", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::DropLine, true, 1},
    {"OneNoMultipleReferences", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None, false,
     1},
    {"OneShortNamesTruncated", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::Truncated, true,
     1},
    {"Three", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None, true, 3},
};

INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterRoadTest, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterPasswordTest, ::testing::Values(kCases[0], kCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterLongReadTest, ::testing::Values(kCases[0], kCases[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterCancelPhaseTest, ::testing::Values(kCases[0], kCases[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterLongBufferTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterLongTreeTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterWindowsTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterFailureTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterMenuTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterReferencingTest, ::testing::Values(kCases[1], kCases[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterListLimitTest, ::testing::ValuesIn(kListLimitCases), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterListRuleTest, ::testing::Values(kCases[0], kCases[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterStateTest, ::testing::Values(kCases[0], kCases[4]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterListedNamesTest, ::testing::Values(kCases[1], kCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterStartTextTest, ::testing::Values(kCases[0], kCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterRefusalTest,
                         ::testing::Values(kCases[0], kCases[3]), caseName);

} // namespace
} // namespace devicedocsTest

