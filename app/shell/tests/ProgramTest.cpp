// The program object: start-up, the main and child frames, the commands'
// rules and the shut-down.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/BaseDoc.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/DesktopOpener.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "app/shell/SplashWnd.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/TreeContextMenus.h"
#include "app/shell/TreeFramePanes.h"
#include "app/shell/ViewReadMe.h"
#include "app/shell/tests/ShellFixture.h"
#include "platform/AtomicFile.h"
#include "platform/EventLog.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "ui/HelpWindow.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/FolderModel.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for the real tear-down steps: every call adds a line to the log, so a test can compare
// the order of the shut-down as a plain list, and nothing shared by the whole process is really
// taken down. The log is held by reference, so it has to outlive the program object that owns
// these steps.
class RecordingSteps : public ShutdownSteps {
public:
    explicit RecordingSteps(Log& log) : m_log(log) {}
    void logShutdown(const CString& text) override { m_log.push_back("log " + std::string(text)); }
    void deleteModelCaches() override { m_log.push_back("model caches"); }
    void deleteDlmsDescriptions() override { m_log.push_back("dlms descriptions"); }
    void deleteDescriptorManager() override { m_log.push_back("descriptor manager"); }
    void releaseButtonImages() override { m_log.push_back("button images"); }
    void deleteGenericViewStream() override { m_log.push_back("generic view stream"); }
    void stopNotificationCarrier() override { m_log.push_back("notification carrier"); }
    void releaseDatabase() override { m_log.push_back("database"); }
    void destroySingletons() override { m_log.push_back("singletons"); }

private:
    Log& m_log;
};

// A service document that records what the program asks of it.
class RecordingDoc : public BaseDoc {
public:
    // allowClose is the user's answer to the save question: true lets the document close, false
    // stands for Cancel.
    RecordingDoc(Log& log, bool allowClose) : m_log(log), m_allowClose(allowClose) {}
    bool isServiceDocument() const override { return true; }
    void disconnect(bool, bool) override { m_log.push_back("disconnect " + std::string(getTitle())); }
    void connectAndLoad() override { m_log.push_back("session dialog"); }
    // No box is shown. The call is logged even when the answer is no, so a log without an "ask"
    // line proves that the question was not put at all.
    bool saveModified() override
    {
        m_log.push_back("ask " + std::string(getTitle()));
        return m_allowClose;
    }

private:
    Log& m_log;
    bool m_allowClose;
};

class RecordingPanes : public ChildFramePanes {
public:
    explicit RecordingPanes(Log& log) : m_log(log) {}
    void commitPendingEdits() override { m_log.push_back("commit"); }
    bool selectParentNode() override
    {
        m_log.push_back("parent");
        return true;
    }
    // The saved state is just a running number, 1 for the first save and 2 for the next. A later
    // "restore 1" therefore shows that the window was given the very state saved first.
    std::shared_ptr<void> saveTreeState() override { return std::make_shared<int>(++m_saved); }
    // A null state is logged as "restore 0", a number that no save hands out, since the count is
    // raised before it is stored.
    void restoreTreeState(const std::shared_ptr<void>& state) override
    {
        m_log.push_back("restore " + std::to_string(state ? *static_cast<int*>(state.get()) : 0));
    }

private:
    Log& m_log;
    int m_saved = 0;
};

// A save of an earlier run, killed at that stage; its process id.
pid_t saveKilledAt(platform::AtomicWriteStage stage, const std::string& file, const std::string& content)
{
    // Static, because the hook below captures nothing and still has to know the stage. It is set
    // before the fork, so the child starts with its own copy of the value.
    static platform::AtomicWriteStage killAt;
    killAt = stage;
    // The save runs in a child process, so that it can be killed for real while the test goes on.
    // SIGKILL cannot be caught: no destructor and no clean-up runs, and whatever the save had
    // written stays on the disk.
    const pid_t killed = ::fork();
    if (killed == 0) {
        platform::setAtomicWriteHookForTesting([](platform::AtomicWriteStage at, const std::string&) {
            // The other stages pass with 0, so the save runs on until it comes to the wanted one.
            if (at == killAt)
                ::raise(SIGKILL);
            return 0;
        });
        // Should the wanted stage never come, the child leaves through _exit, which skips the exit
        // handlers and stream buffers it inherited from the test process. It must not return from
        // here, or a second process would run the remaining tests.
        platform::writeFileAtomically(file, content);
        ::_exit(0);
    }
    // Waiting also reaps the child. Until then its process id would still exist as a zombie, and
    // the caller needs the id of a process that is gone.
    EXPECT_EQ(::waitpid(killed, nullptr, 0), killed);
    return killed;
}

// Runs the real program object inside the test process with its outer edges replaced: documents,
// shut-down steps and the start-up timer. A test first writes the settings it needs, then calls
// start(), because the settings are read while the program starts. What is global to the process
// is put back in TearDown, so that the next test begins afresh.
class ProgramTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        // The module is global to the process. The earlier one is kept and put back in TearDown,
        // before m_strings, which the new one points to, is destroyed.
        m_previousModule = platform::setProgramModule(&m_strings);
        ui::registerImage(20059, ui::Image::blank(80, 40, {10, 20, 30}));
    }
    void TearDown() override
    {
        // The factory is static and outlives the test, while the one set by a test captures the
        // fixture. It is emptied first, so that no later frame can call into a fixture that is
        // gone.
        CChildFrame::setPanesFactory({});
        // Tests that start the program several times may have reset it already, hence the check.
        // The documents are closed while m_log still exists, because the recording ones write to
        // it as they are closed.
        if (m_app)
            m_app->closeAllDocuments();
        m_app.reset();
        closeSplash();
        setSplashEnabled(false);
        platform::setProgramModule(m_previousModule);
        platform::setWriteRecordFolder(std::string());
        ShellFixture::TearDown();
    }
    // Starts the program with the arguments; the start-up timer is ours.
    Quorla& start(std::vector<std::string> args = {}, bool allowClose = true)
    {
        // The new program is built before the assignment drops an old one, so two would exist for
        // a moment. Tests that start more than once therefore reset m_app between the starts.
        m_app = std::make_unique<Quorla>();
        m_app->setEndLoopOnClose(false); // the tests' loop goes on
        // The steps and the document factory have to be in place before initInstance, which may
        // itself create the first document when the session dialog is wanted at start-up.
        m_app->setShutdownSteps(std::make_unique<RecordingSteps>(m_log));
        if (m_documents)
            m_app->setDocumentFactory(m_documents);
        else
            m_app->setDocumentFactory([this, allowClose] { return std::make_unique<RecordingDoc>(m_log, allowClose); });
        // The timer never runs by itself. Its delay and its call are kept, so a test can look at
        // the state before the call, then make the call at once instead of waiting.
        m_app->setSingleShot([this](int ms, std::function<void()> call) {
            m_timerMs = ms;
            m_timerCall = std::move(call);
        });
        EXPECT_TRUE(m_app->initInstance(args));
        ui::test::pump();
        return *m_app;
    }
    // Valid only after start(); before that m_app is null.
    CMainFrame& frame() { return *m_app->getBaseMainFrame(); }
    // The rectangle and one further number of a placement section.
    static void writePlacement(const CString& section, const ui::Rect& r, const char* extra, DWORD value)
    {
        // The coordinates are stored as unsigned numbers, so a negative one would go in as a very
        // large value. The callers pass coordinates from zero upwards.
        write(section, "Left", static_cast<DWORD>(r.left));
        write(section, "Top", static_cast<DWORD>(r.top));
        write(section, "Right", static_cast<DWORD>(r.right));
        write(section, "Bottom", static_cast<DWORD>(r.bottom));
        write(section, extra, value);
    }
    size_t documentCount() { return m_app->getDocTemplate()->getDocuments().size(); }

    StringTable m_strings;
    HMODULE m_previousModule = nullptr;
    std::unique_ptr<Quorla> m_app;
    Log m_log;
    // Stays at -1 as long as the program asks for no timer. start() does not set it back, so a
    // test with several starts does that itself where it matters.
    int m_timerMs = -1;
    std::function<void()> m_timerCall;
    DocumentTemplate::DocumentFactory m_documents; // empty: recording documents
};

TEST_F(ProgramTest, TheMainFrameHasTheToolBarInOrderAndSixPanes)
{
    // With 0 the program creates no document for the session dialog. The tests that want to begin
    // with an empty main frame write this before start().
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start();
    ASSERT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().getToolBarCommands(),
              (std::vector<int>{57600, 57601, 57603, 0, 57608, 57609, 0, 48030, 0, 48010, 48007, 48069, 0, 50011, 0,
                                57664}));
    ASSERT_EQ(frame().getPaneCount(), 6);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), "Empty Tree");
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneCaps), "CAP");
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneNum), "NUM");
    // "Configuration Parameterisation" is off the main menu, "HQ Menu" and "&Test" are on it.
    EXPECT_EQ(frame().getMenu().find(50031), nullptr);
    // The assertion ends the test here if the menu is empty, since back() on an empty list would
    // be undefined.
    ASSERT_GE(frame().getMenu().items.size(), 2u);
    EXPECT_EQ(frame().getMenu().items.back().text, "&Test");
    EXPECT_NE(frame().getMenu().find(50011), nullptr);
    EXPECT_EQ(documentCount(), 0u);
}

TEST_F(ProgramTest, WithoutADocumentTheSessionDialogFollowsTheSetting)
{
    struct Case {
        const char* setting; // null: not written
        size_t documents;
    } cases[] = {{nullptr, 1}, {"1", 1}, {"0", 0}, {"2", 0}};
    // The order of the cases counts. The settings key keeps its value from one pass to the next,
    // so the case with nothing written has to come first. It behaves like "1", while "2" behaves
    // like "0": a number other than 1 opens no dialog.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "default");
        if (c.setting)
            write("ZuraViv", "SessionDlgAtStartUp", static_cast<DWORD>(std::stoi(c.setting)));
        m_log.clear();
        start();
        EXPECT_EQ(documentCount(), c.documents);
        EXPECT_EQ(m_log, c.documents ? Log{"session dialog"} : Log{});
        // The timer belongs to a document named at start-up. The session dialog comes without it,
        // during the start itself.
        EXPECT_EQ(m_timerMs, -1);
        if (c.documents) {
            ASSERT_NE(frame().getActiveChildFrame(), nullptr);
            EXPECT_TRUE(frame().getActiveChildFrame()->isMaximized());
        }
        m_app->closeAllDocuments();
        m_app.reset();
    }
}

TEST_F(ProgramTest, AGivenDocumentOpensFromTheTimerWithTheSplashClosed)
{
    const std::string doc = tempPath("meter one.prd");
    writeFile(doc, "x");
    start({doc});
    EXPECT_EQ(documentCount(), 0u); // not before the timer, and no session dialog
    EXPECT_TRUE(m_app->isStartupDocumentPending());
    // The program asks for at least two seconds, during which the splash is up. The test makes the
    // call itself, so it does not take that long.
    EXPECT_GE(m_timerMs, 2000);
    ASSERT_TRUE(m_timerCall);
    EXPECT_NE(CSplashWnd::current(), nullptr);
    m_timerCall();
    ui::test::pump();
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    ASSERT_EQ(documentCount(), 1u);
    EXPECT_EQ(std::string(m_app->getActiveDocument()->getPathName()), doc);
    EXPECT_FALSE(m_app->isStartupDocumentPending());
    // An empty log shows that the document was opened from its file without a session dialog.
    EXPECT_TRUE(m_log.empty());
}

// A name that opens no document opens nothing, and is told as File → Open
// tells it; a switch is no name. The arguments are the file system's
// text: a path of letters beyond ASCII opens, given whole, in quotes or
// split at its blank into several arguments.
TEST_F(ProgramTest, ANameThatOpensNoDocumentIsToldAQuotedOrSplitPathIsTried)
{
    const std::string spaced = tempPath("with blank.prd");
    const std::string letters = tempPath("Z\xC3\xA4hler \xE2\x82\xAC.prd");
    writeFile(spaced, "x");
    writeFile(letters, "x");
    std::filesystem::create_directories(tempPath("folder.prd"));
    struct Case {
        std::vector<std::string> args;
        // The document opened from the timer; empty: none, and the box.
        std::string opened;
        std::string box;
    } cases[] = {
        {{tempPath("missing.prd")}, "", "Can't open file for read\n" + tempPath("missing.prd") + " does not exist."},
        {{tempPath("Z\xC3\xA4hler.prd")}, "",
         "Can't open file for read\n" + tempPath("Z\xC3\xA4hler.prd") + " does not exist."},
        {{tempPath("folder.prd")}, "", "Can't open file for read\n" + tempPath("folder.prd") + " is a folder."},
        {{"-switch"}, "", ""},
        {{"-platform", "offscreen"}, "", ""},
        {{"\"" + spaced + "\""}, spaced, ""},
        {{letters}, letters, ""},
        {{tempPath("Z\xC3\xA4hler"), "\xE2\x82\xAC.prd"}, letters, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // Set back by hand, since the check below takes a delay left by the pass before for a new
        // request.
        m_timerMs = -1;
        m_log.clear();
        // One OK is laid ready when a box is expected and no answer otherwise, so the number of
        // boxes shown can be compared with the case.
        ui::test::MessageBoxScript boxes(c.box.empty() ? std::vector<int>() : std::vector<int>{ui::IDOK});
        start(c.args);
        // The timer is asked for exactly when a document will open. For the missing file the delay
        // is still -1, so the left side is false, and opened is empty, so the right side is false
        // as well.
        EXPECT_EQ(m_timerMs >= 2000, !c.opened.empty());
        EXPECT_EQ(documentCount(), 0u);
        EXPECT_TRUE(m_log.empty()); // no session dialog either
        if (c.box.empty()) {
            // The text after the << is worked out only when the check fails, that is when there is
            // a request. front() is therefore not called on an empty list.
            EXPECT_TRUE(boxes.requests().empty()) << boxes.requests().front().text;
        } else {
            ASSERT_EQ(boxes.requests().size(), 1u);
            EXPECT_EQ(boxes.requests()[0].text, c.box);
            EXPECT_EQ(CSplashWnd::current(), nullptr);
        }
        if (!c.opened.empty()) {
            m_timerCall();
            ASSERT_EQ(documentCount(), 1u);
            // The case holds the file system's bytes, while the document gives its path in the
            // program's own text. The name is converted before it is compared, or the paths with
            // letters beyond ASCII would not match.
            EXPECT_EQ(m_app->getActiveDocument()->getPathName(), platform::fromFileSystemPath(c.opened));
        }
        m_app->closeAllDocuments();
        m_app.reset();
        // The splash is reached through a static of its own and not through m_app, so destroying
        // the program is not relied on to take it away before the next pass looks for it.
        closeSplash();
    }
}

TEST_F(ProgramTest, TheSavedPlacementIsClampedToTheScreen)
{
    const CMainFrame::ScreenMetrics screen{{0, 0, 1920, 1040}, {1920, 1080}, {32, 32}};
    // The numbers come as top, left, bottom, right, while fromSize takes left, top, width, height.
    // Here the window is 5800 - 5000 = 800 wide and 610 - 10 = 600 high. Its left edge at 5000
    // lies beyond the screen and is pulled back to 1920 - 32 = 1888, so that a strip of 32 stays
    // in reach. The size is kept.
    auto placed = CMainFrame::placementFromSaved(10, 5000, 610, 5800, 1, screen);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->rect, ui::Rect::fromSize(1888, 10, 800, 600));
    const CMainFrame::ScreenMetrics shifted{{0, 30, 1920, 1080}, {1920, 1080}, {32, 32}};
    // The same downwards: top 2000 becomes 1080 - 32 = 1048. The left edge at 100 is on the screen
    // and stays, as does the size of 600 by 400.
    EXPECT_EQ(CMainFrame::placementFromSaved(2000, 100, 2400, 700, 1, shifted)->rect,
              ui::Rect::fromSize(100, 1048, 600, 400));
    EXPECT_EQ(CMainFrame::placementFromSaved(10, 10, 400, 400, -1, screen), std::nullopt); // "State" missing
    // A negative top, here -5, is not clamped to zero: the whole saved placement is refused.
    EXPECT_EQ(CMainFrame::placementFromSaved(-5, 10, 400, 400, 1, screen), std::nullopt);

    // Through the user's key: the saved rectangle is used, and saved again at close.
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    writePlacement("WindowPlacement\\MainFrame", {30, 40, 730, 540}, "State", 1);
    start();
    // The section was written as left 30, top 40, right 730, bottom 540, and the function wants
    // top and left first, so the pairs are swapped here. The expected rectangle is worked out with
    // the real screen, as the program does it, so the test does not depend on the screen's size.
    const auto expected = CMainFrame::placementFromSaved(40, 30, 540, 730, 1, CMainFrame::currentScreen());
    EXPECT_EQ(frame().getNormalRect(), expected->rect);
    frame().move(ui::Rect::fromSize(50, 60, 640, 480));
    ui::test::pump();
    EXPECT_TRUE(frame().onClose());
    // The rectangle is asked for after the close, for the frame object still exists then. The
    // stored numbers are compared with what the frame reports and not with the move above, since
    // the window system may place the window differently.
    const ui::Rect r = frame().getNormalRect();
    EXPECT_EQ(readNumber("WindowPlacement\\MainFrame", "Left"), static_cast<DWORD>(r.left));
    EXPECT_EQ(readNumber("WindowPlacement\\MainFrame", "Right"), static_cast<DWORD>(r.right));
    EXPECT_EQ(readNumber("WindowPlacement\\MainFrame", "State"), 1u);
}

TEST_F(ProgramTest, AChildFrameOpensWithTheTreePaneAt340)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start();
    ASSERT_TRUE(m_app->onCommand(57600));
    ui::test::pump();
    CChildFrame* child = frame().getActiveChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->getSplitter()->getSizes().size(), 2u);
    EXPECT_EQ(child->getSplitter()->getSizes()[0], 340);
    // Moves the splitter away from its default of 340, so the number read back after the documents
    // are closed can have come only from this window.
    child->getSplitter()->setSizes(280, 300);
    ui::test::pump();
    m_app->closeAllDocuments();
    EXPECT_EQ(readNumber("WindowPlacement\\ChildFrame", "Split"), 280u);
}

TEST_F(ProgramTest, ASavedChildFrameWiderThanTheMainWindowIsPlacedInside)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    // A main window that fits the screen with its frame, which keeps it.
    writePlacement("WindowPlacement\\MainFrame", {0, 0, 780, 600}, "State", 1);
    // The saved child is 1010 - 10 = 1000 wide and the main window only 780. It is therefore set
    // from 20 to 740, which makes it 720 wide. Its height of 300 fits, so top and bottom stay as
    // saved, and the saved split of 250 is still used.
    writePlacement("WindowPlacement\\ChildFrame", {10, 10, 1010, 310}, "Split", 250);
    start();
    m_app->onCommand(57600);
    ui::test::pump();
    CChildFrame* child = frame().getActiveChildFrame();
    ASSERT_NE(child, nullptr);
    const ui::Rect r = child->getNormalRect();
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.right, 740);
    EXPECT_EQ(r.top, 10); // the height fits
    EXPECT_EQ(r.bottom, 310);
    EXPECT_EQ(child->getSplitter()->getSizes()[0], 250);
}

TEST_F(ProgramTest, SaveFromAButtonCommitsTheEditsAnAcceleratorDoesNot)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    // Has to be set before the document is created, because the child frame takes its panes from
    // the factory as it opens.
    CChildFrame::setPanesFactory([this] { return std::make_unique<RecordingPanes>(m_log); });
    start();
    m_app->onCommand(57600);
    ui::test::pump();
    // Drops whatever was logged while the document and its window opened, so that the comparisons
    // below see the effect of one command each.
    m_log.clear();
    // The same command, 57603, is sent twice, first from the tool bar and then by Ctrl+S. The way
    // it comes in decides whether the panes are told to commit their edits.
    frame().sendCommandToActive(57603, ui::CommandSource::ToolBar);
    EXPECT_EQ(m_log, Log{"commit"});
    m_log.clear();
    ui::test::key(frame(), 'S', ui::MOD_CONTROL);
    ui::test::pump();
    EXPECT_EQ(m_log, Log{});
    ui::test::key(frame(), 'U', ui::MOD_CONTROL); // Folder Up
    ui::test::pump();
    EXPECT_EQ(m_log, Log{"parent"});
    // "&New Window" gives the second window the first one's tree state.
    m_log.clear();
    // The first window's state is saved under number 1 and handed to the new window's panes.
    // Saving itself writes no log line, so the restore is the only entry.
    frame().sendCommandToActive(57648, ui::CommandSource::Menu);
    EXPECT_EQ(m_log, Log{"restore 1"});
    EXPECT_EQ(m_app->getDocTemplate()->getFrames(m_app->getActiveDocument()).size(), 2u);
    ui::CommandState state;
    frame().onUpdateCommand(48027, state); // "&Generic View"
    EXPECT_FALSE(state.enabled);
}

TEST_F(ProgramTest, ShutDownAsksDisconnectsAndTearsDownInOrder)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    // The documents of this test answer the save question with Cancel. That matters as long as the
    // modified flag is set; without it the question is not put.
    start({}, false);
    m_app->onCommand(57600);
    m_app->getActiveDocument()->setModifiedFlag();
    m_log.clear();
    // The user cancels the save question: the program stays, and so do its
    // sessions.
    EXPECT_FALSE(frame().onClose());
    // No "disconnect" line may follow the question. The sessions are ended only once it is certain
    // that the program closes, or a cancelled close would leave the user without a connection.
    EXPECT_EQ(m_log, (Log{"ask Untitled"}));
    EXPECT_EQ(documentCount(), 1u);

    m_app->getActiveDocument()->setModifiedFlag(false);
    m_log.clear();
    // The document would still refuse if it were asked. The close succeeds because the flag is
    // cleared, and the log below has no "ask" line.
    EXPECT_TRUE(frame().onClose());
    EXPECT_EQ(documentCount(), 0u);
    EXPECT_EQ(m_app->exitInstance(), 0);
    // The documents are disconnected before any of the steps runs. The extra parentheses keep the
    // commas inside the braces from being read as further arguments of the macro.
    EXPECT_EQ(m_log, (Log{"disconnect Untitled", "log Application shut down", "model caches", "dlms descriptions",
                          "descriptor manager", "button images", "generic view stream", "notification carrier",
                          "database", "singletons"}));
    EXPECT_NE(readNumber("WindowPlacement\\MainFrame", "Right"), 0xDEADu);
}

TEST_F(ProgramTest, ClosingTheLastWindowOfAModifiedDocumentAsks)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start({}, false);
    m_app->onCommand(57600);
    BaseDoc* doc = m_app->getActiveDocument();
    frame().sendCommandToActive(57648, ui::CommandSource::Menu); // a second window
    doc->setModifiedFlag();
    m_log.clear();
    // The list is a copy taken while both windows are open, so both frames can be reached by index
    // after the first close.
    std::vector<CChildFrame*> frames = m_app->getDocTemplate()->getFrames(doc);
    ASSERT_EQ(frames.size(), 2u);
    // The document lives on in the other window, so closing this one loses nothing and the Cancel
    // laid ready in the document does not come into play.
    EXPECT_TRUE(frames[1]->onClose()); // not the last one: no question
    EXPECT_EQ(m_log, Log{});
    EXPECT_FALSE(frames[0]->onClose()); // the user cancels
    EXPECT_EQ(m_log, Log{"ask Untitled"});
    EXPECT_EQ(documentCount(), 1u);
    doc->setModifiedFlag(false);
    EXPECT_TRUE(frames[0]->onClose());
    EXPECT_EQ(documentCount(), 0u);
    // Closed frames are purged at once here, so that the main frame can be asked for its active
    // child and has none.
    m_app->getDocTemplate()->purgeClosed();
    EXPECT_EQ(frame().getActiveChildFrame(), nullptr);
}

TEST_F(ProgramTest, OpenRemembersTheFolderInTheUsersKey)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start();
    const std::string doc = tempPath("docs/one.prd");
    writeFile(doc, "x");
    ui::FileDialogResult picked;
    picked.ok = true;
    picked.paths = {doc};
    {
        // The script answers two dialogs: first with the picked file, then with a default result
        // that stands for Cancel. It has to exist before the command is sent, because the command
        // does not return until its dialog has been answered.
        ui::test::FileDialogScript script({picked, ui::FileDialogResult{}});
        m_app->onCommand(57601);
        ASSERT_EQ(documentCount(), 1u);
        EXPECT_EQ(std::string(m_app->getActiveDocument()->getPathName()), doc);
        EXPECT_EQ(std::string(readString("ZuraViv", "ServiceDevicDescrPath")), tempPath("docs"));
        // The second dialog must start in the folder of the first pick. The stored folder is thus
        // both written and read again within one run.
        m_app->onCommand(57601); // cancelled: nothing more
        ASSERT_EQ(script.requests().size(), 2u);
        EXPECT_NE(script.requests()[0].filter.find("(*.prd)|*.prd"), std::string::npos);
        EXPECT_EQ(script.requests()[0].defaultExtension, "prd");
        EXPECT_EQ(script.requests()[1].folder, tempPath("docs"));
    }
    EXPECT_EQ(documentCount(), 1u);
}

TEST_F(ProgramTest, CommandRulesFollowTheDocumentAndItsState)
{
    // The contexts build on each other by copying. A copy takes the fields as they are at that
    // line, so a field set on service further down would not reach touMode9 or the others.
    AppCommandContext none;
    AppCommandContext service;
    service.serviceDocument = service.deviceDocument = service.hasDescription = true;
    service.treeMode = 13;
    AppCommandContext touMode9 = service;
    touMode9.treeMode = 9;
    touMode9.hasTou = true;
    AppCommandContext touMode11 = touMode9;
    touMode11.treeMode = 11;
    AppCommandContext production = service;
    production.productionFlag = true;
    production.lorneElements = true;
    AppCommandContext connected = service;
    connected.sessionConnected = true;
    AppCommandContext modem;
    modem.modemConnected = true;
    AppCommandContext configParam;
    configParam.configurationParametrisation = true;
    AppCommandContext configParamService = service;
    configParamService.configurationParametrisation = true;
    AppCommandContext p01T = service;
    p01T.firmwareP01 = p01T.variantLetterT = true;
    AppCommandContext p01 = service;
    p01.firmwareP01 = true;
    AppCommandContext tracer;
    tracer.shownTracerVisible = tracer.tracerWindowVisible = true;

    // The cases hold references to the contexts above, which live to the end of the test. Read the
    // rows in pairs to see a rule: 50022 is enabled in tree mode 9 and disabled in 11 with all
    // else equal, and 48094 is enabled for firmwareP01 alone but disabled once variantLetterT is
    // set too.
    struct Case {
        int id;
        const AppCommandContext& context;
        bool enabled;
        bool checked;
    } cases[] = {
        {57600, none, true, false},         {48078, none, true, false},         {48078, service, true, false},
        {50023, service, false, false},     {50023, touMode9, true, false},     {50022, service, false, false},
        {50022, touMode9, true, false},     {50022, touMode11, false, false},   {50039, touMode9, true, false},
        {50079, none, false, false},        {50079, service, true, false},      {50031, none, true, false},
        {50031, configParam, true, true},   {50031, service, false, false},     {50077, service, false, false},
        {50077, production, true, true},    {50035, production, true, false},   {50037, service, false, false},
        {48094, service, true, false},      {48094, p01, true, false},          {48094, p01T, false, false},
        {48094, configParamService, false, false}, {48094, touMode9, false, false}, {48069, none, false, false},
        {48069, service, false, false},     {48069, connected, true, false},    {48069, modem, true, false},
        {50011, none, true, false},         {50011, tracer, true, true},        {50017, none, false, false},
        {50017, tracer, true, false},       {57616, none, false, false},
    };
    for (const Case& c : cases) {
        ui::CommandState state;
        // Starts as the opposite of what is expected. A rule that forgets to set the mark leaves
        // the wrong value behind and fails, instead of passing by luck.
        state.checked = !c.checked;
        ASSERT_TRUE(updateApplicationCommand(c.id, c.context, state)) << c.id;
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
        // Only these three commands have their mark compared. For the others the last column
        // carries no meaning.
        if (c.id == 50031 || c.id == 50077 || c.id == 50011)
            EXPECT_EQ(state.checked, c.checked) << c.id;
    }
    ui::CommandState state;
    // False means that the application has no rule for the command and it is left to the document.
    // It does not mean disabled.
    EXPECT_FALSE(updateApplicationCommand(57603, none, state)); // Save is the document's
}

TEST_F(ProgramTest, TreeCommandsWaitForADocumentTheOthersRunFromTheMenu)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start();
    for (int id : {48001, 57607, 57608, 57609}) {
        ui::CommandState state;
        frame().onUpdateCommand(id, state);
        EXPECT_FALSE(state.enabled) << id;
    }
    for (int id : {57606, 50026}) {
        ui::CommandState state;
        frame().onUpdateCommand(id, state);
        EXPECT_TRUE(state.enabled) << id;
    }
    ui::CommandState state;
    frame().onUpdateCommand(50031, state);
    EXPECT_TRUE(state.enabled);
    // The command works as a switch: the update after it shows the mark, and the program object
    // reports the mode as on.
    m_app->onCommand(50031);
    frame().onUpdateCommand(50031, state);
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(m_app->isConfigurationParametrisation());

    // "Release Notes" shows the read-me until the user closes it.
    ui::test::ModalScript notes([](ui::Dialog& d) {
        // The test has no read-me file, so the dialog shows this text in its place. It still opens
        // and waits for the user.
        EXPECT_EQ(d.getItem(CViewReadMe::IDC_TEXT)->getText(), "File not found");
        ui::test::key(d, ui::VK_ESCAPE);
    });
    // The pick returns only after the dialog has closed, so the script that presses Escape is laid
    // ready before it.
    EXPECT_TRUE(ui::test::pickMenuItem(frame(), 50041));
    EXPECT_EQ(notes.runs(), 1);
}

TEST_F(ProgramTest, OptionsTracerSettingsAndLanguageOpenFromTheMenu)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start();
    struct Case {
        int id;
        const char* caption;
    };
    for (const Case c : {Case{50009, "Quorla - Options"}, Case{50042, "Quorla - Tracer Settings"},
                         Case{50044, "Quorla - Language"}}) {
        ui::CommandState state;
        frame().onUpdateCommand(c.id, state);
        EXPECT_TRUE(state.enabled) << c.id;
        // The script captures the case by reference. That holds because the dialog opens and
        // closes within the same pass.
        ui::test::ModalScript shown([&](ui::Dialog& d) {
            EXPECT_EQ(d.getText(), c.caption);
            if (c.id == 50042) {
                // A switch is stored when the sheet is confirmed.
                ui::Window& tabs = *d.getItem(ui::PropertySheet::kTabId);
                // The switch 4626 is clicked after the second tab has been chosen, as a user would
                // do it, and OK comes last, since only confirming the sheet stores the switch.
                ui::test::click(tabs, ui::test::tabCentre(tabs, 1));
                ui::test::click(*d.getItem(4626), {6, 6});
                ui::test::click(*d.getItem(ui::IDOK));
            } else {
                ui::test::click(*d.getItem(ui::IDCANCEL));
            }
        });
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), c.id));
        EXPECT_EQ(shown.runs(), 1) << c.id;
    }
    EXPECT_EQ(CAppRegistry().readNumber("ZuraViv", "DDPLoadCheck", 0), 1u);
}

// The File menu (popup 0) as the user sees it: the recent-file entries.
std::vector<std::string> recentEntries(CMainFrame& frame)
{
    std::vector<std::string> texts;
    // The entries have the ids 57616 up to and including 57621, so there is room for six. Other
    // items of the File menu are passed over. A disabled entry is marked in its text, so one
    // comparison covers both wording and state.
    for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame, 0))
        if (item.id >= 57616 && item.id < 57622)
            texts.push_back(item.text + (item.enabled ? "" : " (grayed)"));
    return texts;
}

TEST_F(ProgramTest, OpenedDocumentsAreListedNewestFirstAndReopenFromTheMenu)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    start();
    // An empty list still shows one entry, a disabled placeholder, under the first id.
    EXPECT_EQ(recentEntries(frame()), (std::vector<std::string>{"Recent File (grayed)"}));
    const std::string one = tempPath("one.prd");
    const std::string two = tempPath("R&D.prd");
    writeFile(one, "x");
    writeFile(two, "y");
    ASSERT_NE(m_app->openDocumentFile(one.c_str()), nullptr);
    ASSERT_NE(m_app->openDocumentFile(two.c_str()), nullptr);
    // The file opened last comes first. The & in "R&D.prd" is doubled for the menu, because a
    // single one would be taken as the mark of an access key, as it is in "&1".
    EXPECT_EQ(recentEntries(frame()), (std::vector<std::string>{"&1 " + tempPath("R&&D.prd"), "&2 " + one}));
    m_app->closeAllDocuments();

    // 57617 is the second entry, the older file. Opening it again moves it to the top of the list,
    // which the check on the first element below shows.
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57617));
    ASSERT_EQ(documentCount(), 1u);
    EXPECT_EQ(std::string(m_app->getActiveDocument()->getPathName()), one);
    EXPECT_EQ(std::string(m_app->getRecentFileList()[0]), one);

    // The list outlives the program.
    m_app->closeAllDocuments();
    m_app->exitInstance();
    EXPECT_EQ(std::string(readString(RecentFileList::kSection, "File1")), one);
    EXPECT_EQ(std::string(readString(RecentFileList::kSection, "File2")), two);
    EXPECT_EQ(std::string(readString(RecentFileList::kSection, "File3")), "<none>");
}

TEST_F(ProgramTest, TheStartAndEverySaveRemoveWhatKilledSavesLeftAndNothingElse)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    // The saves made by this test must leave their records where the program looks for them at its
    // start, and the children forked below inherit the setting.
    platform::setWriteRecordFolder(platform::programWriteRecordFolder());
    const std::string documents = platform::userDocumentsFolder();
    const std::string work = tempPath("work");
    const std::string settings = platform::userConfigFolder() + "/profiles";
    const std::string data = platform::userDataFolder();
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(settings);
    write(RecentFileList::kSection, "File1", CString((work + "/meter.prd").c_str()));
    // A child that ends at once and is waited for gives a process id that no longer runs. The file
    // name built from it looks just like a leftover of ours, yet no record names it, so it has to
    // stay.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string ofGone = "." + std::to_string(gone) + "-a1B2c3" + platform::kTempFileSuffix;
    // In the user's folders and in the program's own: names of older
    // writers, other programs' and files in our own form that no record
    // of ours names.
    const std::vector<std::string> names{"thesis.tmp-a1b2c3",  "photo.jpg.tmp-Xy12Zw", "notes.txt.tmp-abc123",
                                         "report.tmp-Q1w2E3",  "data.csv.tmp-2026ab",  "com.mcp.tmp-000000",
                                         "meter.prd" + ofGone};
    std::vector<std::string> kept;
    for (const std::string& folder : {documents, work, settings, data})
        for (const std::string& name : names)
            kept.push_back(folder + "/" + name);
    // All these files hold the same word, so a later look at the content shows both that a file
    // still exists and that it was not touched.
    for (const std::string& f : kept)
        writeFile(f, "whole");
    // A save of another instance, going on.
    platform::AtomicFileWriter live;
    // This writer belongs to the test process, which is alive, and its save is open but not
    // committed. Its temporary file is therefore in use, unlike those of the killed children.
    ASSERT_EQ(live.open(work + "/other.prd"), 0);
    // Saves of an earlier run killed before their rename.
    std::vector<std::string> stale;
    for (const std::string& file : {documents + "/meter.prd", work + "/meter.prd", settings + "/com.mcp"}) {
        const pid_t killed = saveKilledAt(platform::AtomicWriteStage::BeforeRename, file, "half");
        // The temporary file's name begins with the target's full path, a dot, the writer's
        // process id and a hyphen. The id tells the killed child's file from the look-alikes laid
        // out above.
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            if (e.path().string().starts_with(file + "." + std::to_string(killed) + "-"))
                stale.push_back(e.path().string());
    }
    // Makes sure that each killed save really left one file. Without this, the check that they are
    // gone would pass with nothing to remove.
    ASSERT_EQ(stale.size(), 3u);

    start();
    // If the start armed the timer, its call is made too, so that the whole start-up is over
    // before the folders are looked at.
    if (m_timerCall)
        m_timerCall();
    ui::test::pump();
    for (const std::string& f : stale)
        EXPECT_FALSE(std::filesystem::exists(f)) << f;
    for (const std::string& f : kept)
        EXPECT_EQ(readFile(f), "whole") << f;
    EXPECT_TRUE(std::filesystem::exists(live.tempPath())) << "another instance's save goes on";
    // A save into a folder that holds them.
    ASSERT_EQ(platform::writeFileAtomically(work + "/meter.prd", "saved"), 0);
    for (const std::string& f : kept)
        EXPECT_EQ(readFile(f), "whole") << f;
    // The commit can succeed only if the temporary file survived the start and the save above, so
    // this shows that the open save was really spared.
    ASSERT_EQ(live.commit(), 0);
}

// A save into a file of two names that an earlier run left cut, the file
// written by another program since: the start leaves both, logs it and
// tells it in words that name the file and where the save's content lies.
TEST_F(ProgramTest, TheStartTellsAndLogsACutSaveItDoesNotFinish)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    platform::setWriteRecordFolder(platform::programWriteRecordFolder());
    const std::string file = tempPath("work/meter.prd");
    writeFile(file, std::string(200000, 'o'));
    // With a second name on the same file, a rename would replace one name and cut the link. The
    // save has to copy its content into the existing file, and so it can be stopped half-way.
    std::filesystem::create_hard_link(file, tempPath("work/copy.prd"));
    // The old content is 200000 letters o and the new one 100000 letters n. Killed at this stage,
    // the save has the file partly overwritten, while the temporary file holds the new content in
    // full.
    saveKilledAt(platform::AtomicWriteStage::PartlyCopied, file, std::string(100000, 'n'));
    std::string temp;
    for (const auto& e : std::filesystem::directory_iterator(tempPath("work")))
        if (e.path().string().ends_with(platform::kTempFileSuffix))
            temp = e.path().string();
    ASSERT_FALSE(temp.empty());
    // Written through the second name, which is the same file, so the change shows under both. The
    // program can no longer take the content for its own half-made copy and must not write over
    // it.
    writeFile(tempPath("work/copy.prd"), "another program's");

    ui::test::MessageBoxScript boxes({ui::IDOK});
    start();
    ASSERT_EQ(boxes.requests().size(), 1u);
    const std::string& text = boxes.requests()[0].text;
    // A position of 0 means that the text begins with these words, where a mere search would
    // accept them anywhere.
    EXPECT_EQ(text.find("A save that an earlier run of the program did not end is not finished:\n\nA save of " + file),
              0u) << text;
    EXPECT_NE(text.find("kept in " + temp), std::string::npos) << text;
    EXPECT_EQ(readFile(file), "another program's");
    // The temporary file is now the only place that holds the save's content, so it has to be
    // complete and may not be removed.
    EXPECT_EQ(readFile(temp), std::string(100000, 'n'));
    EXPECT_NE(readFile(platform::eventLogFile()).find("A save of " + file), std::string::npos);
}

TEST_F(ProgramTest, APickedDocumentThatIsGoneLeavesTheList)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    write(RecentFileList::kSection, "File1", CString(tempPath("gone.prd").c_str()));
    start();
    ASSERT_EQ(recentEntries(frame()).size(), 1u);
    // The entry is still enabled, since the menu does not know that the file is gone, so the pick
    // itself succeeds. No document opens, and the entry is then taken off the list.
    EXPECT_TRUE(ui::test::pickMenuItem(frame(), 57616));
    EXPECT_EQ(documentCount(), 0u);
    EXPECT_EQ(recentEntries(frame()), (std::vector<std::string>{"Recent File (grayed)"}));
    EXPECT_FALSE(ui::test::pickMenuItem(frame(), 57616));
}

TEST_F(ProgramTest, TheLastDocumentReopensAtStartWhenTheUserAsks)
{
    const std::string last = tempPath("last.prd");
    writeFile(last, "x");
    // The session dialog's own setting is not written and so counts as on. With reload 1 and a
    // listed file that file opens and no dialog comes. With reload 0, or with nothing listed, a
    // new document with the dialog takes its place.
    struct Case {
        DWORD reload;
        bool listed;
        size_t documents; // after the timer
        bool sessionDialog; // a new document with the session dialog
    } cases[] = {{1, true, 1, false}, {0, true, 1, true}, {1, false, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reload << c.listed);
        write("ZuraViv", "ReLoadLastDocumentAtStartUp", c.reload);
        // The passes share one settings key, and the first opens a file that goes on the list. The
        // entry is removed, so that the last case really starts with an empty list.
        CAppRegistry().deleteValue(RecentFileList::kSection, "File1");
        if (c.listed)
            write(RecentFileList::kSection, "File1", CString(last.c_str()));
        m_log.clear();
        // A call kept from the pass before belongs to a program that has been destroyed. It is
        // dropped, so that the check after the start finds only a call asked for by this one.
        m_timerCall = nullptr;
        start();
        if (m_timerCall)
            m_timerCall();
        ui::test::pump();
        EXPECT_EQ(documentCount(), c.documents);
        EXPECT_EQ(m_log, c.sessionDialog ? Log{"session dialog"} : Log{});
        if (c.documents == 1 && !c.sessionDialog)
            EXPECT_EQ(std::string(m_app->getActiveDocument()->getPathName()), last);
        m_app->closeAllDocuments();
        m_app.reset();
    }
}

TEST_F(ProgramTest, HelpShowsTheStartPageInItsOwnWindowOnlyWhenItIsThere)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    write("Path", "DataPath", CString(tempPath("data").c_str()));
    std::vector<std::string> opened;
    // Takes the place of the desktop's opener and notes what it is asked to open. The earlier one
    // is put back at the end, because this one refers to a local list.
    const DesktopOpener previous = setDesktopOpener([&opened](const std::string& t) { opened.push_back(t); });
    start();
    // Whether the page exists is asked each time the menu opens. The same entry works a few lines
    // further down, once the file is there, without a new start.
    EXPECT_FALSE(ui::test::pickMenuItem(frame(), 57667)); // grayed: no pages
    EXPECT_EQ(ui::HelpWindow::current(), nullptr);
    std::filesystem::create_directories(tempPath("data/Quorla.help"));
    writeFile(tempPath("data/Quorla.help/index.html"), "<html><head><title>Quorla Help</title></head></html>");
    EXPECT_TRUE(ui::test::pickMenuItem(frame(), 57667));
    ui::HelpWindow* help = ui::HelpWindow::current();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->page(), tempPath("data/Quorla.help/index.html"));
    EXPECT_EQ(help->title(), "Quorla Help");
    EXPECT_FALSE(ui::test::shownHelpBar().empty()) << "shown";

    // A topic without its page says so; with "DebugHelp" the id and page come first.
    write("Settings", "DebugHelp", 1);
    {
        // Two answers, for two boxes in a row: the first names the help id and the page looked
        // for, the second says that the page does not exist.
        ui::test::MessageBoxScript boxes({ui::IDOK, ui::IDOK});
        QorObject::showHelpTopic(&frame(), 4711);
        ASSERT_EQ(boxes.requests().size(), 2u);
        EXPECT_NE(boxes.requests()[0].text.find("HelpID [4711] called from \n["), std::string::npos)
            << boxes.requests()[0].text;
        EXPECT_NE(boxes.requests()[0].text.find("Quorla.help/4711.html]"), std::string::npos);
        EXPECT_EQ(boxes.requests()[1].text, "There is no help page for this topic.");
    }
    // A topic without a page leaves the help window where it was.
    EXPECT_EQ(help->page(), tempPath("data/Quorla.help/index.html"));
    EXPECT_TRUE(opened.empty()) << "nothing goes to the desktop";
    setDesktopOpener(previous);
}

// On a desktop whose opener knows no browser, or has no opener at all, Help
// → Help still shows the pages, and asks the desktop for nothing; a web
// address on a page goes to the desktop's opener as one argument, and when
// that opens nothing the user is told so with the address.
TEST_F(ProgramTest, HelpNeedsNoProgramOfTheDesktopAndItsWebLinksGoToTheOpener)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    write("Path", "DataPath", CString(tempPath("data").c_str()));
    const std::string page = tempPath("data/Quorla.help/index.html");
    const std::string address = "https://example.invalid/quorla?page=1";
    writeFile(page, "<html><body><p>The pages.</p><p><a href=\"" + address + "\">Web</a></p></body></html>");
    const std::string bin = tempPath("bin");
    std::filesystem::create_directories(bin);
    // Makes the test's folder the whole search path, so that an opener installed on the machine is
    // not found. The old value is copied before it is replaced, as the pointer from getenv may not
    // survive setenv. The destructor puts it back, also when an assertion leaves the test early.
    struct OnlyThisPath {
        explicit OnlyThisPath(const std::string& path) : saved(std::getenv("PATH") ? std::getenv("PATH") : "")
        {
            setenv("PATH", path.c_str(), 1);
        }
        ~OnlyThisPath() { setenv("PATH", saved.c_str(), 1); }
        std::string saved;
    } onlyBin(bin);
    start();
    const std::string received = tempPath("received");
    struct Case {
        const char* name;
        int exitCode; // -1: no opener
        bool told;
    };
    for (const Case& c : {Case{"opened", 0, false}, Case{"no program for it", 3, true}, Case{"no opener", -1, true}}) {
        SCOPED_TRACE(c.name);
        // Each pass starts without an opener and without its output, so neither the script nor the
        // text of the pass before can answer for this one.
        std::filesystem::remove(bin + "/xdg-open");
        std::filesystem::remove(received);
        if (c.exitCode >= 0) {
            // The script writes the number of its arguments and then each argument, with a bar
            // after every one. A single address gives "1|address|"; had a shell split it at the
            // question mark or elsewhere, the count would differ. It ends with the case's exit
            // code, which tells the program whether the opening worked.
            writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + received + "'\nexit " +
                                             std::to_string(c.exitCode) + "\n");
            std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        }
        {
            // No box is expected while the page is shown, and the opener must not have written its
            // file, even in the passes where one is installed.
            ui::test::MessageBoxScript none({});
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57667));
            ASSERT_NE(ui::HelpWindow::current(), nullptr);
            EXPECT_NE(ui::HelpWindow::current()->text().find("The pages."), std::string::npos);
            ui::test::pump();
            EXPECT_FALSE(std::filesystem::exists(received));
        }
        ui::test::MessageBoxScript boxes(c.told ? std::vector<int>{ui::IDOK} : std::vector<int>{});
        ASSERT_TRUE(ui::test::clickHelpLink("Web"));
        // The opener's failure is noticed some time after the click, so the test lets the loop run
        // until the box has come.
        if (c.told)
            ASSERT_TRUE(ui::test::waitUntil([&] { return !boxes.requests().empty(); }));
        if (c.exitCode >= 0) {
            // The shell creates the output file before printf fills it. Waiting for the file to
            // exist could read it empty, so the wait is for content.
            ASSERT_TRUE(ui::test::waitUntil([&] { return !readFile(received).empty(); }));
            EXPECT_EQ(readFile(received), "1|" + address + "|");
        }
        ASSERT_EQ(boxes.requests().size(), c.told ? 1u : 0u);
        if (c.told)
            EXPECT_NE(boxes.requests()[0].text.find("No program could be started to open\n" + address + "\n"),
                      std::string::npos)
                << boxes.requests()[0].text;
        // A web address leaves the help window on its page, whether or not the desktop could open
        // it.
        EXPECT_EQ(ui::HelpWindow::current()->page(), page);
    }
}

} // namespace

namespace {

TEST_F(ProgramTest, CopyCutAndPasteNeedAViewAndF1AsksForTheFramesHelpContext)
{
    write("ZuraViv", "SessionDlgAtStartUp", 0);
    // With this setting the program shows the help id in a box, which lets the test read what F1
    // asked for.
    write("Settings", "DebugHelp", 1);
    start();
    for (const int command : {57634, 57635, 57637}) {
        ui::CommandState state;
        frame().onUpdateCommand(command, state);
        EXPECT_FALSE(state.enabled) << command;
    }
    // The main window's own context: its resource id above the base.
    ui::test::MessageBoxScript boxes({ui::IDOK});
    ui::test::key(frame(), ui::VK_F1);
    ui::test::pump();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text.find("HelpID [151082] called from \n["), 0u) << boxes.requests()[0].text;
}

} // namespace

namespace {

// What the menus look at in a service document; set by the test.
struct ServiceState {
    // The documents keep a reference to this, so a test can change a field while a document is
    // open and the next menu to open follows it. Nothing has to be told of the change.
    int mode = 0;
    bool description = true;
    bool marked = true;
    bool connected = false;
    bool exchangeEnabled = false; // the document's rule for 48007 and 48010
    bool groupFieldModel = false; // the document's rule for 48063
};

// A service document with a two-item tree; the commands that reach it are
// logged.
class MenuDoc : public BaseDoc, public TreeDocument, public ServiceTreeDocument {
public:
    MenuDoc(const ServiceState& state, Log& log) : m_state(state), m_log(log)
    {
        m_root.setTitle("Meter");
        auto* identity = new FolderModel;
        identity->setTitle("Identity");
        m_root.addChild(identity, false);
    }
    bool isServiceDocument() const override { return true; }
    bool isDeviceDocument() const override { return true; }
    bool hasDescription() const override { return m_state.description; }
    int getServiceTreeMode() const override { return m_state.mode; }
    bool isSessionConnected() const override { return m_state.connected; }
    // The id is logged before it is decided whether the document serves it. An empty log therefore
    // proves that a command was stopped before it got here, not that the document turned it down.
    bool onCommand(int id) override
    {
        m_log.push_back("document " + std::to_string(id));
        return id == 48007 || id == 48010 || id == 48063 || isAlwaysServed(id);
    }
    // The return value tells whether the document has a rule for the command at all, and enabled
    // holds the rule's answer. 48007 with exchangeEnabled off gives true and disabled, while an
    // unknown id gives false and leaves enabled as it was.
    bool onUpdateCommand(int id, bool& enabled, bool&) override
    {
        if (id == 48063) {
            enabled = m_state.groupFieldModel;
            return true;
        }
        if (isAlwaysServed(id)) {
            enabled = true;
            return true;
        }
        if (id != 48007 && id != 48010)
            return false;
        enabled = m_state.exchangeEnabled;
        return true;
    }
    // Unmark All, the selected node's exchange and the association view;
    // not the Norvane view, which no one serves.
    static bool isAlwaysServed(int id) { return id == 48045 || id == 48056 || id == 48058 || id == 48008; }

    // The method is const and yet has to hand out a pointer that can be changed, hence the cast.
    // The root is a member of the document and lives and dies with it.
    NodeModel* getRootModel() const override { return const_cast<FolderModel*>(&m_root); }
    AdvSubject* getTreeSettings() override { return &m_settings; }
    bool isDocumentOpen() const override { return true; }
    bool showTreeLeaves() const override { return true; }
    // The base is named in the call, because without it the method would call itself without end.
    void setModifiedFlag(bool modified) override { BaseDoc::setModifiedFlag(modified); }
    ServiceTreeDocument* getServiceDocument() override { return this; }

    // The same fields answer here for the tree as answer above for the frame's command rules, so
    // the menu bar and the tree's menu cannot be told different things.
    int getTreeMode() const override { return m_state.mode; }
    bool hasDeviceDescription() const override { return m_state.description; }
    bool isOpDescription() const override { return false; }
    bool hasMarkedItems() const override { return m_state.marked; }
    bool hasConnectedSession() const override { return m_state.connected; }

private:
    const ServiceState& m_state;
    Log& m_log;
    FolderModel m_root;
    AdvSubject m_settings;
};

class CommunicationMenuTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        write("ZuraViv", "SessionDlgAtStartUp", 0);
        // Has to be set before start(), which takes this factory instead of the recording
        // documents if it is not empty. The documents refer to m_state and m_log, and TearDown
        // closes them while both still exist.
        m_documents = [this] { return std::make_unique<MenuDoc>(m_state, m_log); };
    }
    // The popup's entries as the user sees them once it opened.
    std::vector<std::string> communicationEntries()
    {
        std::vector<std::string> out;
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), kCommunication))
            out.push_back(item.text + (item.enabled ? "" : " (grayed)"));
        return out;
    }
    // Needs an open child frame with the program's own panes, so a document has to be created
    // first. With the recording panes the cast would give null.
    CAdvancedTreeCtrl& tree()
    {
        auto* panes = dynamic_cast<TreeFramePanes*>(frame().getActiveChildFrame()->getPanes());
        return panes->getTreeView()->getTreeCtrl();
    }

    static constexpr int kCommunication = 2;
    ServiceState m_state;
};

TEST_F(CommunicationMenuTest, ThePopupIsFilledForTheActiveServiceDocumentAsItOpens)
{
    start();
    ASSERT_EQ(frame().getCommunicationPopupIndex(), kCommunication);
    EXPECT_EQ(frame().getMenu().items[kCommunication].text, "&Communication");
    // No document and no modem line: a new connection and the centre.
    const std::vector<std::string> start = {"&New Connection...", "Communication Center..."};
    // Read once before any document is opened and again at the end, after the last one has closed.
    // The list has the same name as the method start(), which it hides for the rest of this test.
    EXPECT_EQ(communicationEntries(), start);

    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_NE(frame().getActiveChildFrame(), nullptr);
    // The exchange entries follow the document's rules, the centre the
    // application's.
    EXPECT_EQ(communicationEntries(),
              (std::vector<std::string>{"&Mark for Exchange\tCtrl+M", "&Unmark Item", "Unmar&k All",
                                        "&Load Marked Items from Device (grayed)",
                                        "&Send Marked Items to Device (grayed)",
                                        "Load &Current Selected Items from Device",
                                        "Send Current Selected &Items to Device", "Communication Center..."}));

    // Only the state changes; no one tells the frame. The new entries can appear only because the
    // popup is filled again each time it opens.
    m_state.mode = 10;
    m_state.connected = true;
    m_state.exchangeEnabled = true;
    EXPECT_EQ(communicationEntries(),
              (std::vector<std::string>{"Load from Device", "Send to Device", "Disconnect &from Device\tCtrl+D",
                                        "Communication Center...", "Close all Sess&ions"}));

    // Without a description neither marking nor exchange is offered. The two views take their
    // place, and the second is disabled, since neither the document nor the application has a rule
    // that enables it.
    m_state.description = false;
    m_state.mode = 0;
    m_state.connected = false;
    EXPECT_EQ(communicationEntries(),
              (std::vector<std::string>{"&Association View (dlms UA View)",
                                        "Association &View (Norvane View) (grayed)", "Communication Center..."}));

    m_app->closeAllDocuments();
    ui::test::pump();
    EXPECT_EQ(communicationEntries(), start);
}

// The tree's menu offers its entries as the menu bar does, by the same
// rule: what no one serves, or the document's rule grays, is gray there too,
// and a click on it does nothing.
TEST_F(CommunicationMenuTest, TheTreesContextMenuGraysWhatTheMenuBarGrays)
{
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    // Opens the tree's menu on the root item, picks the given command and returns the entries as
    // they were shown. The script has to exist before the click, since it answers the menu while
    // the click is being handled. The click lies a little inside the item, half-way down its
    // height.
    const auto treeMenu = [this](int pick) {
        const ui::Rect r = tree().getItemRect(tree().getRoot());
        ui::test::PopupMenuScript script({pick});
        ui::test::click(tree(), {r.left + 20, (r.top + r.bottom) / 2}, 2);
        ui::test::pump();
        std::vector<std::string> texts;
        for (const ui::Menu& menu : script.menus())
            for (const ui::MenuItem& i : menu.items)
                texts.push_back(i.isSeparator() ? "-" : i.text + (i.grayed ? " (grayed)" : ""));
        return texts;
    };
    m_log.clear();
    // The pick, 48010, is one of the disabled entries. The log stays empty after it, so the
    // document was not reached, although it would have served that command.
    EXPECT_EQ(treeMenu(48010),
              (std::vector<std::string>{"&Mark for Exchange	Ctrl+M", "&Unmark Item", "Unmar&k All", "-",
                                        "&Load Marked Items from Device (grayed)",
                                        "&Send Marked Items to Device (grayed)", "-",
                                        "Load &Current Selected Items from Device",
                                        "Send Current Selected &Items to Device"}));
    EXPECT_TRUE(m_log.empty()) << m_log.front();

    // No description: the Norvane view, which no one serves, is gray.
    m_state.description = false;
    // 48064 is the disabled view and is picked here. The other entry, 48008, is picked next and
    // does reach the document, which shows that the empty log is due to the graying and not to a
    // pick that went astray.
    EXPECT_EQ(treeMenu(48064), (std::vector<std::string>{"&Association View (dlms UA View)",
                                                         "Association &View (Norvane View) (grayed)"}));
    EXPECT_TRUE(m_log.empty()) << m_log.front();
    EXPECT_EQ(treeMenu(48008).size(), 2u);
    EXPECT_EQ(m_log, Log{"document 48008"});
}

TEST_F(CommunicationMenuTest, WithoutADocumentTheCentreStartsANewConnection)
{
    start();
    ASSERT_EQ(frame().getActiveChildFrame(), nullptr);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48078));
    EXPECT_NE(frame().getActiveChildFrame(), nullptr);
}

TEST_F(CommunicationMenuTest, APickFromThePopupReachesTheDocument)
{
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    m_log.clear();
    // The pick fails while the document's rule says no. After the field has changed, the same pick
    // succeeds without reopening the document, and the log holds just the one command.
    EXPECT_FALSE(ui::test::pickMenuItem(frame(), 48010)); // grayed by the document
    m_state.exchangeEnabled = true;
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48010));
    EXPECT_EQ(m_log, Log{"document 48010"});
}

TEST_F(CommunicationMenuTest, GroupFieldParamRunsFromTheToolsMenuWhereTheDocumentAllowsIt)
{
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    // Gives an empty text when the entry is not in that popup at all, so a missing entry fails the
    // comparisons below and is not mistaken for a disabled one.
    const auto shown = [&] {
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), 3))
            if (item.id == 48063)
                return item.text + (item.enabled ? "" : " (grayed)");
        return std::string();
    };
    EXPECT_EQ(shown(), "Group Field Param (grayed)");
    m_log.clear();
    EXPECT_FALSE(ui::test::pickMenuItem(frame(), 48063));
    m_state.groupFieldModel = true;
    EXPECT_EQ(shown(), "Group Field Param");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48063));
    EXPECT_EQ(m_log, Log{"document 48063"});
}

TEST_F(CommunicationMenuTest, TheTreesContextMenuShowsTheTemplateTextsAndItsPickReachesTheDocument)
{
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    // The connected session adds the last entry with the separator before it, and exchangeEnabled
    // below takes the graying off the two entries for marked items. This list leaves out the
    // graying, which the test above compares.
    m_state.connected = true;
    ui::TreeItem item = tree().getRoot();
    ASSERT_NE(item, nullptr);
    const ui::Rect r = tree().getItemRect(item);
    m_log.clear();
    m_state.exchangeEnabled = true;
    // The pick of 48007 is laid ready before the click, and the loop is pumped after it, so that
    // the command has reached the document by the time the log is compared.
    ui::test::PopupMenuScript script({48007});
    ui::test::click(tree(), {r.left + 20, (r.top + r.bottom) / 2}, 2);
    ui::test::pump();
    ASSERT_EQ(script.menus().size(), 1u);
    std::vector<std::string> texts;
    for (const ui::MenuItem& i : script.menus()[0].items)
        texts.push_back(i.isSeparator() ? "-" : i.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Mark for Exchange\tCtrl+M", "&Unmark Item", "Unmar&k All", "-",
                                               "&Load Marked Items from Device", "&Send Marked Items to Device", "-",
                                               "Load &Current Selected Items from Device",
                                               "Send Current Selected &Items to Device", "-",
                                               "Disconnect &from Device\tCtrl+D"}));
    EXPECT_EQ(m_log, Log{"document 48007"});
}

} // namespace
