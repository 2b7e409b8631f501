// A user who reaches a standard meter over a modem: File → New, the
// standard meter's profile, the modem's line, a phone number, HDLC,
// Connect. The test meter stands behind an AT modem on its
// pseudo-terminal. The call brings the tree, a read reads, a long read
// comes with its Cancel, and every end of the call (Disconnect, the
// carrier lost, a failure, Cancel, the document or the program closed)
// hangs it up, before any box waits for the user, and says so; busy, no
// answer, no dial tone and Cancel while dialling are told as what they
// are, and a new call works after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "comm/physical/Modem.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/ModemLineProvider.h"
#include "ui/Application.h"

namespace devicedocsTest {
namespace {

using Clock = std::chrono::steady_clock;
using testmeter::ModemAnswer;

constexpr const char* kPhone = "0123456";
constexpr const char* kSaveQuestion = "Would you like to save the current profile settings?";
// The site's name "Site\r\nNO CARRIER\r\nA" as its field of one line
// shows it, the line ends as blanks.
constexpr const char* kShownWords = "Site  NO\u00B7CARRIER  A";
constexpr const char* kHungUp = "The modem's call is hung up.";
constexpr const char* kNotConfirmed = "The modem did not confirm the hang-up: it gave no OK to ATH, and DTR was dropped "
                                      "where the port has it. The call may still stand: check the modem.";
constexpr const char* kRenamedTree =
    "The tree takes another name than the meter's.\nThe meter's logical device name can not become a file name "
    "(letters, digits, '_', '-' and inner dots, at most 64 characters): the tree is named QTM_0001.";
constexpr int kNewDocument = 57600;
constexpr int kExit = 57665;

// The machine with one serial port, which is the modem's.
class ModemMachine : public LoopbackMachine {
public:
    CStringArray modemLines() override
    {
        CStringArray lines;
        lines.Add("COM1");
        return lines;
    }
};

long long msSince(Clock::time_point begin)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count();
}

// The user while the window waits for the modem to end a call: once the
// test meter's modem holds its answer to the hang-up and the window waits
// (its input held, the wait cursor over it), he tries what he would, and
// then the modem answers as the test says. Without that moment within the
// time the test gives, the modem answers all the same and nothing was
// tried.
class UserAtTheHangUp {
public:
    UserAtTheHangUp(testmeter::TestMeter& meter, bool confirm, std::function<void()> tryAll)
        : m_state(std::make_shared<State>(meter, confirm, std::move(tryAll))), m_looks([state = m_state] { look(*state); })
    {
        meter.holdModemHangUps(true);
    }
    ~UserAtTheHangUp()
    {
        // A look still queued finds the user gone.
        m_state->done = true;
        m_state->meter.holdModemHangUps(false);
    }
    UserAtTheHangUp(const UserAtTheHangUp&) = delete;
    UserAtTheHangUp& operator=(const UserAtTheHangUp&) = delete;
    // Window's thread.
    bool tried() const { return m_state->tried; }

private:
    struct State {
        State(testmeter::TestMeter& m, bool c, std::function<void()> t) : meter(m), confirm(c), tryAll(std::move(t)) {}
        testmeter::TestMeter& meter;
        const bool confirm;
        const std::function<void()> tryAll;
        const Clock::time_point until = Clock::now() + std::chrono::seconds(60);
        bool done = false;
        bool answered = false;
        bool tried = false;
    };
    static void look(State& state)
    {
        if (state.done || state.answered || !state.meter.modemHoldsHangUp())
            return;
        const bool waiting = ui::Application::isInputHeld();
        if (!waiting && Clock::now() < state.until)
            return;
        if (waiting) {
            state.tried = true;
            state.tryAll();
        }
        state.answered = true;
        state.meter.answerModemHangUp(state.confirm);
    }

    std::shared_ptr<State> m_state;
    PostedLooks m_looks;
};

class ModemRoadTest : public StandardMeterRoadTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandardMeterRoadTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
            config.modemGuardTimeMs = 300;
            config.modemAnswerDelayMs = 300;
            config.profileRows = 3000;
        }));
        platform::setPortDevice("COM1", meter->device().c_str());
        ConnectorInterfaces::set(&m_machine);
        installModemWaiting(platform::AtModemOptions().commandTimeoutMs);
    }
    // The modem, which waits so long for each answer to its commands.
    static void installModemWaiting(DWORD commandTimeoutMs)
    {
        platform::AtModemOptions options;
        options.guardTimeMs = 400;
        options.commandTimeoutMs = commandTimeoutMs;
        CStringArray ports;
        ports.Add("COM1");
        ModemInstance::getInstance()->setModem(
            new Modem(std::make_shared<SerialModemLineProvider>(options, ports)));
    }
    void TearDown() override
    {
        StandardMeterRoadTest::TearDown();
        ModemInstance::getInstance()->deleteInstance();
    }
    // The boxes shown so far that tell what the modem did.
    std::size_t modemBoxes() const
    {
        return static_cast<std::size_t>(std::count_if(
            boxes.begin(), boxes.end(), [](const std::string& box) { return box.rfind("Modem:", 0) == 0; }));
    }

    // The centre filled in for the modem (the number typed unless the
    // profile shows it already).
    void fillInForTheModem(ui::Dialog& d, const std::string& phone)
    {
        if (d.getItem(C::ID_DOCUMENT_TYPE)->isEnabled())
            pickEntry(d, C::ID_DOCUMENT_TYPE, kAssociationView);
        pickEntry(d, C::ID_PROFILES, profileName());
        pickEntry(d, C::ID_INTERFACE, "Modem on COM1");
        if (comboOf(d, C::ID_PHONE).getText() != phone)
            retypeAndLeave(d, C::ID_PHONE, phone, C::ID_NETWORK_DELAYS);
        pickEntry(d, C::ID_START_PROTOCOL, startProtocol());
        pickEntry(d, C::ID_ACCESS_LEVEL, kWriterLevel);
        ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
    }
    // Connect; the centre stays while the modem dials, and closes on the call.
    static void connectAndWaitForTheCall(ui::Dialog& d)
    {
        ui::test::click(*d.getItem(C::ID_CONNECT));
        ui::test::waitUntil([&d] { return !d.hasWindow() || !d.isVisible(); }, 30000);
    }
    // File → New through the centre, and the call until its tree shows.
    void callTheMeter()
    {
        const Clock::time_point begin = Clock::now();
        CChildFrame* const earlier = child();
        {
            buttons.push_back(ui::IDNO);
            ui::test::ModalScript centre([&](ui::Dialog& d) {
                ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
                connectAndWaitForTheCall(d);
            });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
            ASSERT_EQ(centre.runs(), 1);
        }
        ASSERT_TRUE(ui::test::waitUntil([&] { return showsTheNewTree(earlier); }, 60000))
            << ::testing::PrintToString(boxes);
        connectToTreeMs = msSince(begin);
        EXPECT_TRUE(meter->modemInCall());
        EXPECT_EQ(meter->lastDialled(), std::string("T") + kPhone);
        boxes.clear();
    }
    void startWithTheWriter()
    {
        ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
        startTheProgram();
    }
    std::string shownState() { return frame().getPaneText(CMainFrame::kPaneConnection); }
    Modem* modem() { return ModemInstance::getInstance()->getModem(); }
    // The call hung up: the modem is back at its commands, idle.
    void expectHungUp(int hangUps)
    {
        EXPECT_TRUE(ui::test::waitUntil([this] { return !meter->modemInCall(); }, 15000));
        EXPECT_TRUE(ui::test::waitUntil([&] { return meter->counts().modemHangUps >= hangUps; }, 15000))
            << meter->counts().modemHangUps;
        EXPECT_TRUE(ui::test::waitUntil([this] { return !modem()->isConnected(); }, 15000));
    }

    // The tool bar's Disconnect, and OK to its question, which offers the
    // hang-up first.
    void disconnectAndHangUp()
    {
        ui::test::ModalScript question([](ui::Dialog& d) {
            EXPECT_EQ(d.isButtonChecked(CSessionDisConnectorDlg::kCurrentTreeHangUpId), ui::BST_CHECKED);
            ui::test::click(*d.getItem(ui::IDOK));
        });
        ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kLineDisconnect));
        EXPECT_EQ(question.runs(), 1);
    }

    // The user, once the meter has sent five more blocks of a read, presses
    // the progress's Cancel (posted to the window's thread); clicked tells
    // that he found it live.
    std::thread cancelAfterFiveBlocks(std::atomic<bool>& clicked)
    {
        const int blocksBefore = meter->counts().getNext;
        return std::thread([this, blocksBefore, &clicked] {
            for (int i = 0; i < 30000 && meter->counts().getNext < blocksBefore + 5; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ui::GuiThread::post([&clicked] {
                StatusDialog* dialog = StatusDialog::getInstance(false);
                ui::Window* cancel = dialog != nullptr ? dialog->getItem(StatusDialog::kCancelId) : nullptr;
                if (cancel != nullptr && dialog->isVisible() && cancel->isEnabled()) {
                    ui::test::click(*cancel);
                    clicked = true;
                }
            });
        });
    }

    // File → Close, the document not saved.
    void closeTheDocument()
    {
        buttons.push_back(ui::IDNO);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }))
            << ::testing::PrintToString(boxes);
        buttons.clear();
    }


    // What the window and the test meter's modem showed when a box came up
    // (the profile's question aside): the modem's own log of its escapes
    // and hang-ups (H) at that moment, and the centre's fields while one is
    // open.
    struct AtTheBox {
        std::string text;
        bool callStands = false;
        int escapes = 0;
        int hangUps = 0;
        std::string connection;
        std::string message;
        bool disconnectEnabled = true;
        std::string centreLeft;
        std::string centreRight;
        bool centreConnects = false;
        // How full the bar of the last wait stood; -1 without one.
        double waitFilled = -1;
    };
    AtTheBox atTheBox(const std::string& text)
    {
        AtTheBox at;
        at.text = text;
        at.callStands = meter->modemInCall();
        const testmeter::TestMeterCounts counts = meter->counts();
        at.escapes = counts.modemEscapes;
        at.hangUps = counts.modemHangUps;
        // Read as the box's own loop has it once it is up.
        at.disconnectEnabled = toolBarEnables(kLineDisconnect);
        at.connection = shownState();
        at.message = frame().getPaneText(CMainFrame::kPaneMessage);
        if (StatusDialog* wait = StatusDialog::getInstance(false)) {
            int lower = 0;
            int upper = 0;
            wait->getProgressRange(lower, upper);
            at.waitFilled = upper > lower ? double(wait->getProgressPos() - lower) / (upper - lower) : 0;
        }
        if (openCentre) {
            at.centreLeft = openCentre->getItem(C::ID_STATUS_LEFT)->getText();
            at.centreRight = openCentre->getItem(C::ID_STATUS_RIGHT)->getText();
            at.centreConnects = openCentre->getItem(C::ID_CONNECT)->isEnabled();
        }
        return at;
    }
    // Answers each box at once, the profile's question with No, the
    // document's whether to save as the test says, and any other with OK,
    // and notes what the other met.
    class BoxWatch {
    public:
        explicit BoxWatch(ModemRoadTest& test, int saveDocument = ui::IDOK)
            : m_previous(ui::setMessageBoxSink([this, &test, saveDocument](const ui::MessageBoxRequest& r) {
                  test.boxes.push_back(r.text);
                  if (r.text == kSaveQuestion)
                      return static_cast<int>(ui::IDNO);
                  if (r.text.find("Shall the changes be saved now?") != std::string::npos)
                      return saveDocument;
                  met.push_back(test.atTheBox(r.text));
                  return static_cast<int>(ui::IDOK);
              }))
        {
        }
        ~BoxWatch() { ui::setMessageBoxSink(std::move(m_previous)); }
        BoxWatch(const BoxWatch&) = delete;
        BoxWatch& operator=(const BoxWatch&) = delete;
        std::vector<AtTheBox> met;

    private:
        ui::MessageBoxSink m_previous;
    };
    // The call was hung up before the box came (the modem's log has the
    // hang-ups), and while it is up every part of the window says so.
    void expectHungUpBefore(const AtTheBox& at, int hangUps)
    {
        SCOPED_TRACE(at.text);
        EXPECT_FALSE(at.callStands);
        EXPECT_EQ(at.hangUps, hangUps);
        EXPECT_EQ(at.connection, "Disconnected");
        EXPECT_EQ(at.message, kHungUp);
        EXPECT_FALSE(at.disconnectEnabled);
    }
    // The HDLC link's tries at its opening cut to one in Advanced: a meter
    // that answers nothing is given up after one receive time-out.
    void shortenTheWaits(ui::Dialog& d)
    {
        ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedHDLC", [](PersistentPropertyPage& page) {
            retype(*page.getItem(CAdvHdlcPropertyPage::ID_OPENING_RETRY), "1");
        }));
    }

    // The centre open while it lives, for what a box meets.
    struct CentreShown {
        CentreShown(ModemRoadTest& test, ui::Dialog& centre) : m_test(test) { m_test.openCentre = &centre; }
        ~CentreShown() { m_test.openCentre = nullptr; }
        ModemRoadTest& m_test;
    };

    ModemMachine m_machine;
    long long connectToTreeMs = 0;
    ui::Dialog* openCentre = nullptr;
};

TEST_P(ModemRoadTest, TheCallBringsTheTreeAReadAndDisconnectHangsUp)
{
    // What the test meter's tool tells the user to choose is what this road chooses.
    const std::string told = testmeter::startText(*meter);
    EXPECT_NE(told.find("Interface \"Modem on COM1\""), std::string::npos) << told;
    EXPECT_NE(told.find("Start Protocol \"HDLC\""), std::string::npos) << told;
    EXPECT_NE(told.find(meter->device()), std::string::npos) << told;
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    EXPECT_NE(shownState(), "Disconnected");
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());

    const Clock::time_point begin = Clock::now();
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    const long long hangUpMs = msSince(begin);
    // The window says so.
    EXPECT_TRUE(ui::test::waitUntil(
        [this] { return frame().getPaneText(CMainFrame::kPaneMessage) == "The modem's call is hung up."; }, 5000))
        << frame().getPaneText(CMainFrame::kPaneMessage);
    EXPECT_EQ(shownState(), "Disconnected");
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    std::printf("modem road: Connect to tree %lld ms, hang-up %lld ms\n", connectToTreeMs, hangUpMs);
}

// Each answer of a call that reaches no meter is told as what it is, in
// the centre, within moments; the centre stays for a new Connect, which
// reaches the meter.
TEST_P(ModemRoadTest, AFailedDialIsToldTrulyAndTheNextCallWorks)
{
    struct Case {
        ModemAnswer answer;
        const char* told;
    };
    const Case cases[] = {
        {ModemAnswer::Busy, "Modem:\n+ Line is busy, shutting down! +\n"},
        {ModemAnswer::NoAnswer, "Modem:\n+ Disconnected: No answer! +\n"},
        {ModemAnswer::NoDialtone, "Modem:\n+ Disconnected: No dial tone! +\n"},
        {ModemAnswer::NoCarrier, "Modem:\n+ Disconnected: No carrier! +\n"},
    };
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        meter->setModemAnswer(c.answer, 300);
        long long toldMs = -1;
        // The profile's question at each Connect, and OK to the modem's box.
        buttons = {ui::IDNO, ui::IDOK, ui::IDNO};
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
            const std::size_t before = boxes.size();
            const Clock::time_point begin = Clock::now();
            ui::test::click(*d.getItem(C::ID_CONNECT));
            ASSERT_TRUE(ui::test::waitUntil(
                [&] { return !boxes.empty() && boxes.back().rfind("Modem:", 0) == 0; }, 10000));
            toldMs = msSince(begin);
            EXPECT_EQ(boxes.back(), c.told);
            EXPECT_LE(boxes.size(), before + 2) << ::testing::PrintToString(boxes);
            ui::test::pump();
            // The centre stays, free for the next call.
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            EXPECT_TRUE(d.getItem(C::ID_INTERFACE)->isEnabled());
            meter->setModemAnswer(ModemAnswer::Connect, 300);
            connectAndWaitForTheCall(d);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        ASSERT_EQ(centre.runs(), 1);
        EXPECT_GE(toldMs, 0);
        // Told as what the modem answered, not as a time-out: how soon is
        // the machine's speed.
        std::printf("modem road: a failed dial told in %lld ms\n", toldMs);
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 60000))
            << ::testing::PrintToString(boxes);
        EXPECT_TRUE(meter->modemInCall());
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
        ASSERT_NO_FATAL_FAILURE(expectHungUp(meter->counts().modemHangUps));
        ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    }
}

// A modem that answers the dial late (or never): the window stays live
// while it dials, Cancel ends the dialling at once and the modem is hung
// up; a new call works after.
TEST_P(ModemRoadTest, CancelWhileDiallingEndsTheCallAndTheNextCallWorks)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    meter->setModemAnswer(ModemAnswer::Silent, 0);
    long long cancelledMs = -1;
    buttons = {ui::IDNO};
    // The status bar shows the call dialled, then hung up, each counting
    // its seconds.
    const auto shownCounting = [this](const std::string& what, int seconds) {
        const std::string shown = shownState();
        return shown.rfind(what + " (", 0) == 0 && std::atoi(shown.c_str() + what.size() + 2) >= seconds;
    };
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
        ui::test::click(*d.getItem(C::ID_CONNECT));
        ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().modemDials == 1; }, 10000));
        // The window turns while the modem dials.
        EXPECT_TRUE(ui::test::waitUntil([&] { return shownCounting("calling", 1); }, 10000)) << shownState();
        EXPECT_TRUE(d.isVisible());
        const Clock::time_point begin = Clock::now();
        ui::test::click(*d.getItem(ui::IDCANCEL));
        cancelledMs = msSince(begin);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_EQ(centre.runs(), 1);
    // A Cancel that waited for the silent modem would have met its end in
    // a box, which the boxes below would show.
    std::printf("modem road: Cancel while dialling took %lld ms\n", cancelledMs);
    EXPECT_TRUE(ui::test::waitUntil([&] { return shownCounting("disconnecting", 0); }, 5000)) << shownState();
    // The call reached no meter: File → New made no document.
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
    // The modem is told to end the dialling and to hang up.
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().modemHangUps >= 1; }, 5000));
    ASSERT_TRUE(ui::test::waitUntil([this] { return modem()->getState() == Modem::ReadyToCall; }, 5000))
        << modem()->getState();
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    // Nothing told but the profile's question before the call.
    EXPECT_EQ(boxes, std::vector<std::string>{kSaveQuestion});
    boxes.clear();

    meter->setModemAnswer(ModemAnswer::Connect, 300);
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(2));
}

// The load profile's buffer read over the call, whole; then read again
// and cancelled in the middle, which ends the connection: the call is hung
// up with it before the box tells of the cancel, the window says so, and a
// new call reads.
TEST_P(ModemRoadTest, ALongReadComesWholeAndItsCancelHangsUp)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    const Clock::time_point begin = Clock::now();
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    const long long readMs = msSince(begin);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_NE(ProgramWindowsTest::itemNamed("Buffer"), nullptr);
    EXPECT_GT(treeCtrl()->getChildCount(ProgramWindowsTest::itemNamed("Buffer")), 0);
    std::printf("modem road: the buffer of %d rows read in %lld ms\n", meter->config().profileRows, readMs);

    std::atomic<bool> clicked{false};
    std::thread user = cancelAfterFiveBlocks(clicked);
    {
        BoxWatch watch(*this);
        ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
        user.join();
        ASSERT_TRUE(clicked.load());
        ASSERT_EQ(watch.met.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(watch.met[0].text.substr(0, 24), "Communication cancelled.");
        expectHungUpBefore(watch.met[0], 1);
    }
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_EQ(shownState(), "Disconnected");
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

// The buffer marked and its Load cancelled, which hangs up: the centre's
// Connect calls again and associates, and reads none of the buffer's rows,
// which wait for the user's Load.
TEST_P(ModemRoadTest, TheCentresConnectAfterACancelledLoadReadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    clickItem(ProgramWindowsTest::itemNamed("Buffer"));
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    std::atomic<bool> clicked{false};
    std::thread user = cancelAfterFiveBlocks(clicked);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 120000));
    user.join();
    ASSERT_TRUE(clicked.load());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    boxes.clear();
    ASSERT_TRUE(document()->hasMarkedItems());
    meter->resetCounts();
    {
        buttons.push_back(ui::IDNO);
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
            connectAndWaitForTheCall(d);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
        ASSERT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return document()->isConnected(); }, 30000))
        << ::testing::PrintToString(boxes);
    ui::test::pump();
    const testmeter::TestMeterCounts c = meter->counts();
    EXPECT_EQ(c.associations, 1);
    EXPECT_EQ(c.getNormal + c.getWithList + c.getNext, 0);
    EXPECT_EQ(toldBoxes(), std::vector<std::string>{});
}

// The modem's NO CARRIER in the middle of a read: told as the carrier lost
// at once, the call hung up before the box, the window shows no
// connection, and the centre is free for a new call, which reads.
TEST_P(ModemRoadTest, TheCarrierLostInTheMiddleOfAReadIsToldAtOnceAndTheNextCallWorks)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    meter->dropCarrierAtRequest(5);
    {
        BoxWatch watch(*this);
        const Clock::time_point begin = Clock::now();
        ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
        ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 10000));
        const long long toldMs = msSince(begin);
        EXPECT_EQ(meter->counts().modemCarrierLosses, 1);
        std::printf("modem road: the carrier lost in a read told in %lld ms\n", toldMs);
        ASSERT_EQ(watch.met.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(watch.met[0].text.find("Carrier lost"), std::string::npos) << watch.met[0].text;
        EXPECT_EQ(watch.met[0].text.find("does not respond"), std::string::npos) << watch.met[0].text;
        // Back at its commands, the modem takes ATH alone.
        expectHungUpBefore(watch.met[0], 1);
        EXPECT_EQ(watch.met[0].escapes, 0);
    }
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    boxes.clear();
    // File → New at once: the centre is free, not locked as for a call
    // that still stands.
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

// Every failure after CONNECT (a meter that refuses the association, one
// that answers nothing, whether File → New or the document's centre calls
// it): the call is hung up before the box waits for the user, and while
// the box is up the window says so; the next call reads.
TEST_P(ModemRoadTest, EveryFailureAfterConnectHangsUpBeforeItsBox)
{
    struct Case {
        const char* name;
        const char* password;
        bool silent;
        bool fromTheCentre;
        const char* told;
    };
    const Case cases[] = {
        {"a refused association", "11111111", false, false, "Authentication failure"},
        {"a silent meter, File → New", kWriterPassword, true, false, "Device does not respond"},
        {"a silent meter, the centre's Connect", kWriterPassword, true, true, "Device does not respond"},
    };
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(saveWriterEntry(c.password));
        if (c.fromTheCentre) {
            ASSERT_NO_FATAL_FAILURE(callTheMeter());
            ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
            ASSERT_NO_FATAL_FAILURE(expectHungUp(meter->counts().modemHangUps));
            ASSERT_TRUE(ui::test::waitUntil([this] { return frame().getPaneText(CMainFrame::kPaneMessage) == kHungUp; }));
        }
        meter->setLineSilent(c.silent);
        const int hangUps = meter->counts().modemHangUps;
        {
            BoxWatch watch(*this);
            ui::test::ModalScript centre([&](ui::Dialog& d) {
                ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
                // A meter that answers nothing is given up soon (one that
                // answers keeps its tries, under load too).
                if (c.silent)
                    ASSERT_NO_FATAL_FAILURE(shortenTheWaits(d));
                connectAndWaitForTheCall(d);
                // The new call: the last one's end is no longer told.
                EXPECT_TRUE(ui::test::waitUntil(
                    [this] { return frame().getPaneText(CMainFrame::kPaneMessage) != kHungUp; }, 5000));
            });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), c.fromTheCentre ? kLineCentre : kNewDocument));
            ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 30000))
                << ::testing::PrintToString(boxes);
            ASSERT_EQ(watch.met.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_NE(watch.met[0].text.find(c.told), std::string::npos) << watch.met[0].text;
            expectHungUpBefore(watch.met[0], hangUps + 1);
            // The wait's bar was scaled to the call's own time-out: nearly
            // full when it gave the silent meter up (File → New's wait
            // stands under its box).
            if (c.silent && !c.fromTheCentre)
                EXPECT_GE(watch.met[0].waitFilled, 0.75);
            EXPECT_EQ(watch.met[0].escapes, meter->counts().modemEscapes);
        }
        meter->setLineSilent(false);
        boxes.clear();
        // File → New leaves no document; the centre's document keeps its tree.
        if (c.fromTheCentre) {
            ASSERT_NO_FATAL_FAILURE(closeTheDocument());
        } else {
            EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
        }
    }
    EXPECT_EQ(meter->counts().refusedAssociations, 1);
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

// A carrier lost a moment after CONNECT, before the meter is reached or
// while it is: told as the carrier lost (not as a port the session could
// not open, nor as a connect that failed), by the centre while it waits
// for the call or by the session made after, in the same words and under
// the same heading however soon it goes, the call ended before the box;
// the next call reads.
TEST_P(ModemRoadTest, ACarrierLostRightAfterConnectIsToldAsTheCarrierLost)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    for (const DWORD afterMs : {1, 3, 50}) {
        SCOPED_TRACE(afterMs);
        meter->dropCarrierAfterConnect(afterMs);
        const int hangUps = meter->counts().modemHangUps;
        {
            BoxWatch watch(*this);
            ui::test::ModalScript centre([&](ui::Dialog& d) {
                ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
                ui::test::click(*d.getItem(C::ID_CONNECT));
                // Whichever comes first of the call and the end the modem heard.
                ui::test::waitUntil([&] { return !d.hasWindow() || !d.isVisible() || !watch.met.empty(); }, 30000);
                if (d.hasWindow() && d.isVisible())
                    ui::test::click(*d.getItem(ui::IDCANCEL));
            });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNewDocument));
            ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 10000)) << ::testing::PrintToString(boxes);
            ASSERT_EQ(watch.met.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_EQ(watch.met[0].text, "Carrier lost: the modem's call has ended (NO CARRIER).");
            expectHungUpBefore(watch.met[0], hangUps + 1);
        }
        boxes.clear();
        // Whichever told it, File → New made no document.
        EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
    }
    EXPECT_EQ(meter->counts().modemCarrierLosses, 3);
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

// A meter whose logical device name cannot be a file name (it holds a line
// break): the tree takes a name made of it that can be, the user is told
// once, and the call stands: no Disconnect, no question of one; the tree
// reads and writes over it.
TEST_P(ModemRoadTest, AMeterNameThatCanNotBeAFileNameGivesTheTreeOneAndTheCallStands)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& c) { c.logicalDeviceName = "QTM\r\n0001"; }));
    platform::setPortDevice("COM1", meter->device().c_str());
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    {
        BoxWatch watch(*this);
        ASSERT_NO_FATAL_FAILURE(callTheMeter());
        ASSERT_EQ(watch.met.size(), 1u);
        EXPECT_EQ(watch.met[0].text, kRenamedTree);
        EXPECT_TRUE(watch.met[0].callStands);
        EXPECT_EQ(watch.met[0].hangUps, 0);
    }
    EXPECT_EQ(treeTexts().front(), "QTM_0001");
    EXPECT_NE(shownState(), "Disconnected");
    EXPECT_TRUE(toolBarEnables(kLineDisconnect));
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    EXPECT_TRUE(meter->modemInCall());
    EXPECT_EQ(meter->counts().modemHangUps, 0);
}

// Closing the document, or the program, ends its call.
TEST_P(ModemRoadTest, ClosingTheDocumentOrTheProgramHangsUp)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    // Only the document's own question.
    EXPECT_LE(boxes.size(), 1u) << ::testing::PrintToString(boxes);

    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    buttons = {ui::IDNO, ui::IDNO};
    closeProgram();
    EXPECT_TRUE(ui::test::waitUntil([this] { return !meter->modemInCall(); }, 10000));
    EXPECT_EQ(meter->counts().modemHangUps, 2);
}

// Exit with a call up asks its question first, as Close does: Cancel
// keeps the program, the document and its call, which still reads; No
// then ends the call.
TEST_P(ModemRoadTest, ExitAsksBeforeItHangsUp)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    bool callStoodWhenAsked = false;
    int hangUpsWhenAsked = -1;
    {
        ui::MessageBoxSink previous = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            callStoodWhenAsked = meter->modemInCall() && modem()->isConnected();
            hangUpsWhenAsked = meter->counts().modemHangUps;
            return static_cast<int>(ui::IDCANCEL);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExit));
        ui::setMessageBoxSink(std::move(previous));
    }
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("was modified"), std::string::npos) << boxes[0];
    EXPECT_TRUE(callStoodWhenAsked);
    EXPECT_EQ(hangUpsWhenAsked, 0);
    // Cancel: the program, the document and the call as they were.
    ui::test::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 1u);
    EXPECT_TRUE(meter->modemInCall());
    EXPECT_EQ(meter->counts().modemHangUps, 0);
    EXPECT_TRUE(document()->isConnected());
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());

    buttons = {ui::IDNO};
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kExit));
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
}

// The carrier lost while the document is idle: told at once as the
// carrier lost, not as a meter that stopped answering; the call is hung
// up before the box and the status bar no longer names the meter.
TEST_P(ModemRoadTest, TheCarrierLostWhileIdleIsToldAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    {
        BoxWatch watch(*this);
        const Clock::time_point begin = Clock::now();
        meter->dropCarrier();
        ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 20000)) << shownState();
        std::printf("modem road: the carrier lost while idle told in %lld ms\n", msSince(begin));
        ui::test::waitUntil([] { return false; }, 300);
        ASSERT_EQ(watch.met.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(watch.met[0].text.find("Carrier lost"), std::string::npos) << watch.met[0].text;
        EXPECT_EQ(watch.met[0].text.find("timeout"), std::string::npos) << watch.met[0].text;
        expectHungUpBefore(watch.met[0], 1);
        EXPECT_EQ(watch.met[0].message.find("Meter at"), std::string::npos);
    }
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
}

// The carrier lost while the user looks at the document's centre: the
// box tells it once, and every part of the window shows no line while it
// is up (the centre, the status bar, the tool bar) and after (the
// Communication menu too); the centre's Connect dials again and reads.
TEST_P(ModemRoadTest, EveryPartOfTheWindowShowsTheCarrierLostAndConnectCallsAgain)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    EXPECT_TRUE(toolBarEnables(kLineDisconnect));
    EXPECT_EQ(lineEntriesOfTheMenu(), (std::vector<int>{kLineDisconnect, kLineCentre, kLineCloseSessions}));
    {
        BoxWatch watch(*this);
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            // The centre tells the call as the modem does.
            EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "connected");
            EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
            {
                const CentreShown shown(*this, d);
                meter->dropCarrier();
                ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 5000));
            }
            const AtTheBox& at = watch.met[0];
            EXPECT_NE(at.text.find("Carrier lost"), std::string::npos) << at.text;
            expectHungUpBefore(at, 1);
            EXPECT_EQ(at.centreLeft, "Disconnected");
            EXPECT_EQ(at.centreRight, "No Info");
            EXPECT_TRUE(at.centreConnects);
            ASSERT_TRUE(ui::test::waitUntil([&] { return d.getItem(C::ID_CONNECT)->isEnabled(); }, 5000));
            EXPECT_EQ(d.getItem(C::ID_CONNECT_HINT)->getText(), "");
            EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "Disconnected");
            EXPECT_EQ(d.getItem(C::ID_STATUS_RIGHT)->getText(), "No Info");
            EXPECT_TRUE(d.getItem(C::ID_INTERFACE)->isEnabled());
            EXPECT_TRUE(d.getItem(C::ID_PROFILES)->isEnabled());
            EXPECT_EQ(shownState(), "Disconnected");
            EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneMessage).find("Meter at"), std::string::npos);
            EXPECT_FALSE(meter->modemInCall());
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
        ASSERT_EQ(centre.runs(), 1);
    }
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    boxes.clear();
    EXPECT_FALSE(toolBarEnables(kLineDisconnect));
    EXPECT_EQ(lineEntriesOfTheMenu(), std::vector<int>{kLineCentre});

    // The centre's Connect dials again.
    buttons = {ui::IDNO};
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
            connectAndWaitForTheCall(d);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
        ASSERT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return meter->counts().associations == 2; }, 30000))
        << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([this] { return shownState() != "Disconnected"; }, 30000));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
    ui::test::pump();
    EXPECT_TRUE(toolBarEnables(kLineDisconnect));
    EXPECT_EQ(meter->counts().modemDials, 2);
}

// While the window waits for the modem to end a call after its carrier was
// lost (until the modem confirms the hang-up, or refuses to), whether the
// document is idle, in a read or its centre is open: every command the
// user picks is refused, by its menu, its key, its button and the close
// boxes, and leaves the document, its session and the program as they
// were; then the carrier lost is told once, and the window takes commands
// again.
TEST_P(ModemRoadTest, NothingPickedWhileTheCallEndsRunsInsideTheWait)
{
    // Longer than the user takes at the held hang-up, under any load.
    installModemWaiting(20000);
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    enum class Road { Idle, Read, Centre };
    struct Case {
        const char* name;
        Road road;
        bool confirm;
    };
    const Case cases[] = {
        {"idle, the hang-up confirmed", Road::Idle, true},
        {"idle, the hang-up refused", Road::Idle, false},
        {"in a read", Road::Read, true},
        {"the centre open", Road::Centre, true},
    };
    struct Pick {
        const char* name;
        std::function<void()> pick;
    };
    const std::vector<Pick> windowPicks = {
        {"File → Close", [this] { ui::test::pickMenuItem(frame(), 57602); }},
        {"File → New", [this] { ui::test::pickMenuItem(frame(), kNewDocument); }},
        {"File → Exit", [this] { ui::test::pickMenuItem(frame(), kExit); }},
        {"Communication → Close all Sessions", [this] { ui::test::pickMenuItem(frame(), kLineCloseSessions); }},
        {"Communication → Disconnect", [this] { ui::test::pickMenuItem(frame(), kLineDisconnect); }},
        {"Disconnect's key", [this] { ui::test::key(*treeCtrl(), 'D', ui::MOD_CONTROL); }},
        {"the tool bar's Disconnect", [this] { ui::test::clickToolBarButton(frame(), kLineDisconnect); }},
        {"the document window's close box", [this] { ui::test::closeWindow(*child()); }},
        {"the program's close box", [this] { ui::test::closeWindow(frame()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(callTheMeter());
        ServiceDeviceDoc* const doc = document();
        const int sessions = ParamSessionHandler::getInstance()->getSessionCount();
        const int hangUps = meter->counts().modemHangUps;
        ui::Dialog* centre = nullptr;
        std::vector<Pick> picks = windowPicks;
        if (c.road == Road::Centre)
            picks = {
                {"the centre's Connect", [&centre] { ui::test::click(*centre->getItem(C::ID_CONNECT)); }},
                {"the centre's Disconnect", [&centre] { ui::test::click(*centre->getItem(C::ID_DISCONNECT)); }},
                {"the centre's Cancel", [&centre] { ui::test::click(*centre->getItem(ui::IDCANCEL)); }},
                {"the centre's close box", [&centre] { ui::test::closeWindow(*centre); }},
                {"File → Close", [this] { ui::test::pickMenuItem(frame(), 57602); }},
            };
        {
            // A user who gives his changes up: a close asked goes through.
            BoxWatch watch(*this, ui::IDNO);
            const auto tryAll = [&] {
                for (const Pick& p : picks) {
                    SCOPED_TRACE(p.name);
                    p.pick();
                    const bool stands = m_app->getDocTemplate()->getDocuments() == std::vector<BaseDoc*>{doc};
                    EXPECT_TRUE(stands && doc->isDocumentOpen());
                    EXPECT_TRUE(frame().isVisible());
                    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), sessions);
                    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
                    if (centre)
                        EXPECT_TRUE(centre->isVisible());
                    // Still inside the wait.
                    EXPECT_TRUE(meter->modemHoldsHangUp());
                    if (!stands)
                        return;
                }
            };
            UserAtTheHangUp user(*meter, c.confirm, tryAll);
            const auto toldOnce = [&] {
                ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 90000)) << shownState();
                EXPECT_TRUE(user.tried()) << "the window never showed its wait";
                ui::test::pump();
                ASSERT_EQ(watch.met.size(), 1u) << ::testing::PrintToString(boxes);
                EXPECT_NE(watch.met[0].text.find("Carrier lost"), std::string::npos) << watch.met[0].text;
                EXPECT_FALSE(watch.met[0].callStands);
                EXPECT_EQ(watch.met[0].connection, "Disconnected");
                EXPECT_EQ(watch.met[0].message, c.confirm ? kHungUp : kNotConfirmed);
                EXPECT_EQ(watch.met[0].hangUps, hangUps + (c.confirm ? 1 : 0));
            };
            switch (c.road) {
            case Road::Idle:
                meter->dropCarrier();
                ASSERT_NO_FATAL_FAILURE(toldOnce());
                break;
            case Road::Read:
                meter->dropCarrierAtRequest(5);
                ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
                ASSERT_NO_FATAL_FAILURE(toldOnce());
                break;
            case Road::Centre: {
                ui::test::ModalScript centreShown([&](ui::Dialog& d) {
                    centre = &d;
                    const CentreShown shown(*this, d);
                    meter->dropCarrier();
                    ASSERT_NO_FATAL_FAILURE(toldOnce());
                    centre = nullptr;
                    ASSERT_TRUE(ui::test::waitUntil([&] { return d.getItem(C::ID_CONNECT)->isEnabled(); }, 5000));
                    ui::test::click(*d.getItem(ui::IDCANCEL));
                });
                ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
                ASSERT_EQ(centreShown.runs(), 1);
                break;
            }
            }
        }
        // The window takes commands again, and the document stood throughout.
        ASSERT_EQ(m_app->getDocTemplate()->getDocuments(), std::vector<BaseDoc*>{doc});
        ASSERT_NO_FATAL_FAILURE(closeTheDocument());
        boxes.clear();
    }
}

// The modem set up by the user where the line's other settings are: its
// init string, its dial command and its port's rate reach the modem, and
// the profile keeps them.
TEST_P(ModemRoadTest, TheModemIsSetUpAsTheUserSaysInAdvanced)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    buttons = {ui::IDYES};
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
            ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "Protocols", [](PersistentPropertyPage& page) {
                EXPECT_EQ(ui::test::shownText(*page.getItem(CProtocolsPropertyPage::ID_MODEM_INIT)), "AT&FE0V1&C1&D2");
                retype(*page.getItem(CProtocolsPropertyPage::ID_MODEM_INIT), "AT&FE0V1X3");
                retype(*page.getItem(CProtocolsPropertyPage::ID_DIAL_COMMAND), "ATDP");
                pickEntry(page, CProtocolsPropertyPage::ID_MODEM_RATE, "19200");
            }));
            connectAndWaitForTheCall(d);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        ASSERT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 60000))
        << ::testing::PrintToString(boxes);
    const std::vector<std::string> commands = meter->modemCommands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], "AT&FE0V1X3");
    EXPECT_EQ(commands[1], std::string("ATDP") + kPhone) << "pulses, as the dial command says";
    EXPECT_EQ(meter->lastDialRate(), 19200u);
    // The profile the user saved keeps the set-up.
    ConnectionSettings saved(false);
    PropertyFileHandler reader(PropertyFileHandler::COMMUNICATION_FILE, &saved);
    SessionComProfileHandler profiles;
    profiles.reload();
    const CString path = profiles.findProfilePath(profileName().c_str(), true);
    ASSERT_FALSE(path.IsEmpty());
    ASSERT_TRUE(reader.importFile(path));
    EXPECT_EQ(saved.getSerialCommMgmt()->getModemInitString(), "AT&FE0V1X3");
    EXPECT_EQ(saved.getSerialCommMgmt()->getModemDialCommand(), "ATDP");
    EXPECT_EQ(saved.getSerialCommMgmt()->getModemBaudrate(), 19200);
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
}

// A modem that answers nothing: the window stays live while it is asked
// and tells that the modem did not answer its init string and is to be
// checked; Cancel while it is asked ends the wait at once. The next call,
// with the modem back, works.
TEST_P(ModemRoadTest, AModemThatAnswersNothingLeavesTheWindowLiveAndCancelEndsTheWait)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    // A call before, hung up: the message line says so, until the next
    // call is asked.
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    ASSERT_TRUE(ui::test::waitUntil([this] { return frame().getPaneText(CMainFrame::kPaneMessage) == kHungUp; }));
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    meter->setModemSilent(true);
    buttons = {ui::IDNO, ui::IDOK, ui::IDNO};
    long long toldMs = -1;
    long long cancelledMs = -1;
    std::string messageAtTheBox = "(no box)";
    ui::MessageBoxSink fixture;
    fixture = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        if (request.text.rfind("Modem:", 0) == 0)
            messageAtTheBox = frame().getPaneText(CMainFrame::kPaneMessage);
        return fixture(request);
    });
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
        Clock::time_point begin = Clock::now();
        ui::test::click(*d.getItem(C::ID_CONNECT));
        // The window turns meanwhile: the click is over before the
        // modem's wait ends in its box.
        ui::test::pump();
        EXPECT_EQ(modemBoxes(), 0u) << ::testing::PrintToString(boxes);
        ASSERT_TRUE(ui::test::waitUntil([&] { return !boxes.empty() && boxes.back().rfind("Modem:", 0) == 0; }, 10000))
            << ::testing::PrintToString(boxes);
        toldMs = msSince(begin);
        EXPECT_NE(boxes.back().find("did not answer its init string \"AT&FE0V1&C1&D2\""), std::string::npos)
            << boxes.back();
        EXPECT_NE(boxes.back().find("Is the modem correctly connected and powered?"), std::string::npos)
            << boxes.back();
        EXPECT_EQ(boxes.back().find("TAPI"), std::string::npos) << boxes.back();
        EXPECT_TRUE(d.isVisible());

        ui::test::click(*d.getItem(C::ID_CONNECT));
        ui::test::waitUntil([] { return false; }, 300);
        begin = Clock::now();
        ui::test::click(*d.getItem(ui::IDCANCEL));
        cancelledMs = msSince(begin);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_EQ(centre.runs(), 1);
    ui::setMessageBoxSink(fixture);
    // No call was made: the last one's hang-up is no news of this one.
    EXPECT_EQ(messageAtTheBox, "");
    EXPECT_GT(toldMs, 2000) << "told before the modem's time ran out";
    // A Cancel that waited for the modem would have met the second wait's
    // end in a box of its own.
    EXPECT_EQ(modemBoxes(), 1u) << ::testing::PrintToString(boxes);
    std::printf("modem road: a silent modem told in %lld ms, Cancel took %lld ms\n", toldMs, cancelledMs);
    // The modem's wait ended with the Cancel: nothing more is told.
    ASSERT_TRUE(ui::test::waitUntil([this] { return !modem()->isBusy(); }, 2000));
    const std::size_t told = boxes.size();
    ui::test::waitUntil([] { return false; }, 500);
    EXPECT_EQ(boxes.size(), told) << ::testing::PrintToString(boxes);
    boxes.clear();
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());

    meter->setModemSilent(false);
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
}

// A call to a meter that takes it and answers nothing: after CONNECT the
// wait for the meter counts while the window repaints, and its Cancel ends
// it at once and hangs the call up, by File → New and by the centre's
// Connect of a document whose call was hung up; the next call reads.
TEST_P(ModemRoadTest, TheWaitForASilentMeterOverTheCallCountsAndItsCancelHangsUp)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    const auto callAndCancel = [&](int command, const char* road, int hangUps) {
        UserAtTheWait user(frame());
        buttons = {ui::IDNO};
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
            user.begin();
            connectAndWaitForTheCall(d);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        const Clock::time_point ended = Clock::now();
        ASSERT_EQ(centre.runs(), 1);
        ASSERT_NO_FATAL_FAILURE(expectTheWaitShownAndCancelled(user, ended, road));
        ASSERT_NO_FATAL_FAILURE(expectHungUp(hangUps));
        buttons.clear();
    };
    meter->setLineSilent(true);
    ASSERT_NO_FATAL_FAILURE(callAndCancel(57600, "File → New", 1));
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());

    meter->setLineSilent(false);
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    // The window says where the meter is as the wait did: at the number called.
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneMessage), std::string("Meter at ") + kPhone);
    const int treeItems = treeCtrl()->getCount();
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(2));
    meter->setLineSilent(true);
    ASSERT_NO_FATAL_FAILURE(callAndCancel(kLineCentre, "the centre's Connect", 3));
    EXPECT_EQ(treeCtrl()->getCount(), treeItems);

    meter->setLineSilent(false);
    const int associations = meter->counts().associations;
    buttons = {ui::IDNO};
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
        connectAndWaitForTheCall(d);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == associations + 1; }, 30000))
        << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([this] { return shownState() != "Disconnected"; }, 30000));
    EXPECT_TRUE(toldBoxes().empty()) << ::testing::PrintToString(boxes);
}

// A number the modem cannot dial is refused at Connect in the modem's
// words, before the profile's question and before anything reaches the
// modem; the centre stays, and the number put right calls the meter.
TEST_P(ModemRoadTest, ANumberTheModemCannotDialIsRefusedBeforeAnythingElse)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    // The refusal, then the profile's question.
    buttons = {ui::IDOK, ui::IDNO};
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, "0123;"));
        ui::test::click(*d.getItem(C::ID_CONNECT));
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind("Modem:\n+ Phone number contains what cannot be dialled: \";\"\n", 0), 0u) << boxes[0];
        EXPECT_TRUE(meter->modemCommands().empty()) << ::testing::PrintToString(meter->modemCommands());
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        boxes.clear();
        retypeAndLeave(d, C::ID_PHONE, kPhone, C::ID_NETWORK_DELAYS);
        connectAndWaitForTheCall(d);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNewDocument));
    ASSERT_EQ(centre.runs(), 1);
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 60000))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes, std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(meter->lastDialled(), std::string("T") + kPhone);
    EXPECT_EQ(meter->counts().modemDials, 1);
}

// A modem that confirms nothing of the hang-up (it takes the escape, then
// answers nothing): the window says the hang-up was not confirmed, not
// that the call is hung up.
TEST_P(ModemRoadTest, AHangUpTheModemDoesNotConfirmIsToldSo)
{
    installModemWaiting(1000);
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    meter->setModemSilent(true);
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    EXPECT_TRUE(ui::test::waitUntil([&] { return frame().getPaneText(CMainFrame::kPaneMessage) == kNotConfirmed; }, 15000))
        << frame().getPaneText(CMainFrame::kPaneMessage);
    // Whole, on as many lines as the message line needs.
    const ui::test::ShownPane shown = ui::test::shownPane(frame(), CMainFrame::kPaneMessage);
    EXPECT_TRUE(shown.whole()) << shown.width << " x " << shown.height << " for " << shown.textWidth << " on one line";
    // As told: the modem took the escape and holds the call still.
    EXPECT_EQ(meter->counts().modemEscapes, 1);
    EXPECT_EQ(meter->counts().modemHangUps, 0);
    EXPECT_TRUE(meter->modemInCall());
    EXPECT_EQ(shownState(), "Disconnected");
}

// Disconnect of the tree alone keeps the modem's call: the status bar says
// the call is up still, not that the line is gone; Disconnect then hangs
// the call up, and the status bar follows.
TEST_P(ModemRoadTest, ACallKeptWithoutItsTreeIsShownAsUp)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    {
        ui::test::ModalScript question([](ui::Dialog& d) {
            ui::test::click(*d.getItem(CSessionDisConnectorDlg::kCurrentTreeId));
            ui::test::click(*d.getItem(ui::IDOK));
        });
        ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kLineDisconnect));
        ASSERT_EQ(question.runs(), 1);
    }
    // The modem's work handed over is done: a hang-up asked would show now.
    ASSERT_TRUE(ui::test::waitUntil([this] { return !modem()->isBusy(); }, 15000));
    ui::test::pump();
    EXPECT_TRUE(meter->modemInCall());
    EXPECT_TRUE(modem()->isConnected());
    EXPECT_EQ(shownState(), "Modem - call up");
    EXPECT_TRUE(toolBarEnables(kLineDisconnect));

    ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kLineDisconnect));
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

const RoadCase kModemCases[] = {
    {"Hdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Modem, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Modem, ModemRoadTest, ::testing::ValuesIn(kModemCases), caseName);

// The other start protocol a line carries, and the other referencing,
// each with a CONNECT that comes late: the call reads the meter, and its
// end hangs up.
using ModemStartRoadTest = ModemRoadTest;

TEST_P(ModemStartRoadTest, ALateCallReadsAndItsEndHangsUp)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    meter->setModemAnswer(ModemAnswer::Connect, 2500);
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
}

const RoadCase kOtherStarts[] = {
    {"ModeE", Referencing::LogicalNames, Transport::ModeE, LineKind::Modem, FaultyList::None},
    {"HdlcShortNames", Referencing::ShortNames, Transport::Hdlc, LineKind::Modem, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Modem, ModemStartRoadTest, ::testing::ValuesIn(kOtherStarts), caseName);

// A text the meter holds that carries the modem's very words, on a line of
// their own, comes over the call as any text does, by every start protocol
// a modem line carries: the call stands, the next read reads, and only the
// user's Disconnect ends it.
using ModemWordsRoadTest = ModemRoadTest;

TEST_P(ModemWordsRoadTest, AMetersTextThatHoldsTheModemsWordsIsReadAndTheCallStands)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ui::TreeItem site = objectItem("0000600101FF");
    ASSERT_NE(site, nullptr);
    const std::string words = "Site\r\nNO CARRIER\r\nA";
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, testmeter::DataWriter().visibleString(words).octets()));
    ASSERT_NO_FATAL_FAILURE(markAndRun(site, ServiceDeviceDoc::kLoadMarked));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    clickItem(site);
    EXPECT_NE(editShowing(kShownWords), nullptr) << shownEdits();

    // Read again over the same call: had the words ended it, nothing would come.
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, testmeter::DataWriter().visibleString("Site D").octets()));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    clickItem(site);
    EXPECT_NE(editShowing("Site\u00B7" "D"), nullptr) << shownEdits();
    EXPECT_EQ(meter->counts().modemCarrierLosses, 0);
    EXPECT_EQ(meter->counts().modemHangUps, 0);
    EXPECT_TRUE(meter->modemInCall());
    EXPECT_NE(shownState(), "Disconnected");

    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

const RoadCase kEveryStart[] = {
    {"Hdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Modem, FaultyList::None},
    {"ModeE", Referencing::LogicalNames, Transport::ModeE, LineKind::Modem, FaultyList::None},
    {"HdlcShortNames", Referencing::ShortNames, Transport::Hdlc, LineKind::Modem, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Modem, ModemWordsRoadTest, ::testing::ValuesIn(kEveryStart), caseName);

// The modem on a serial port that has its modem lines: Disconnect hangs up
// by a drop of DTR, which the modem follows, without the escape and its
// guard times; a carrier that goes without the modem's words is told at
// once from the carrier-detect line, as the carrier lost, not as a meter
// that stopped answering.
class ModemLinesRoadTest : public ModemRoadTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ModemRoadTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.modemLines = true; }));
        platform::setPortDevice("COM1", meter->device().c_str());
    }
};

TEST_P(ModemLinesRoadTest, DisconnectDropsDtrAndTheCarrierDetectLineTellsTheCarrierLost)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    Clock::time_point begin = Clock::now();
    ASSERT_NO_FATAL_FAILURE(disconnectAndHangUp());
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    const long long hangUpMs = msSince(begin);
    EXPECT_EQ(meter->counts().modemDtrHangUps, 1);
    EXPECT_EQ(meter->counts().modemEscapes, 0);
    EXPECT_TRUE(ui::test::waitUntil(
        [this] { return frame().getPaneText(CMainFrame::kPaneMessage) == "The modem's call is hung up."; }, 5000))
        << frame().getPaneText(CMainFrame::kPaneMessage);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());

    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    long long toldMs = -1;
    {
        BoxWatch watch(*this);
        begin = Clock::now();
        meter->dropCarrier(testmeter::CarrierDrop::DetectLineOnly);
        ASSERT_TRUE(ui::test::waitUntil([&] { return !watch.met.empty(); }, 20000)) << shownState();
        toldMs = msSince(begin);
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(watch.met[0].text.find("Carrier lost"), std::string::npos) << watch.met[0].text;
        EXPECT_EQ(watch.met[0].text.find("does not respond"), std::string::npos) << watch.met[0].text;
        // The call ended on the line before the box, as after the modem's words.
        expectHungUpBefore(watch.met[0], 2);
        EXPECT_EQ(watch.met[0].escapes, 0);
    }
    ASSERT_NO_FATAL_FAILURE(expectHungUp(2));
    EXPECT_EQ(meter->counts().modemEscapes, 0);
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    std::printf("modem lines road: hang-up by DTR %lld ms, carrier lost told in %lld ms\n", hangUpMs, toldMs);
}

INSTANTIATE_TEST_SUITE_P(Modem, ModemLinesRoadTest, ::testing::ValuesIn(kModemCases), caseName);

} // namespace
} // namespace devicedocsTest
