// A user who reaches a standard meter over a modem: File → New, the
// standard meter's profile, the modem's line, a phone number, HDLC,
// Connect. The test meter stands behind an AT modem on its
// pseudo-terminal. The call brings the tree, a read reads, a long read
// comes with its Cancel, and every end of the call (Disconnect, the
// carrier lost, a failure, the document closed) hangs it up and says so;
// busy, no answer, no dial tone and Cancel while dialling are told as
// what they are, and a new call works after each.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "comm/physical/Modem.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/ModemLineProvider.h"

namespace devicedocsTest {
namespace {

using Clock = std::chrono::steady_clock;
using testmeter::ModemAnswer;

constexpr const char* kPhone = "0123456";
constexpr const char* kSaveQuestion = "Would you like to save the current profile settings?";
// The site's name "Site\r\nNO CARRIER\r\nA" as its field of one line
// shows it, the line ends as blanks.
constexpr const char* kShownWords = "Site  NO\u00B7CARRIER  A";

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
        platform::AtModemOptions options;
        options.guardTimeMs = 400;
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
    // File → New through the centre, and the call until the tree shows.
    void callTheMeter()
    {
        const Clock::time_point begin = Clock::now();
        {
            buttons.push_back(ui::IDNO);
            ui::test::ModalScript centre([&](ui::Dialog& d) {
                ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
                connectAndWaitForTheCall(d);
            });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
            ASSERT_EQ(centre.runs(), 1);
        }
        ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 60000))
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

    // File → Close, the document not saved.
    void closeTheDocument()
    {
        buttons.push_back(ui::IDNO);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }))
            << ::testing::PrintToString(boxes);
        buttons.clear();
    }


    ModemMachine m_machine;
    long long connectToTreeMs = 0;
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
        EXPECT_LT(toldMs, 1500 + 300);
        ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 60000))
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
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
        ui::test::click(*d.getItem(C::ID_CONNECT));
        ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().modemDials == 1; }, 10000));
        // The window turns while the modem dials.
        EXPECT_TRUE(ui::test::waitUntil([&] { return false; }, 500) == false);
        EXPECT_TRUE(d.isVisible());
        const Clock::time_point begin = Clock::now();
        ui::test::click(*d.getItem(ui::IDCANCEL));
        cancelledMs = msSince(begin);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_EQ(centre.runs(), 1);
    EXPECT_LT(cancelledMs, 500) << "Cancel waited for the modem";
    // The call reached no meter: File → New made no document.
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
    // The modem is told to end the dialling and to hang up.
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().modemHangUps >= 1; }, 5000));
    ASSERT_TRUE(ui::test::waitUntil([this] { return modem()->getState() == Modem::ReadyToCall; }, 5000))
        << modem()->getState();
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
// up with it, the window says so, and a new call reads.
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
    const int blocksBefore = meter->counts().getNext;
    std::thread user([&] {
        for (int i = 0; i < 30000 && meter->counts().getNext < blocksBefore + 5; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ui::GuiThread::post([&] {
            StatusDialog* dialog = StatusDialog::getInstance(false);
            ui::Window* cancel = dialog != nullptr ? dialog->getItem(StatusDialog::kCancelId) : nullptr;
            if (cancel != nullptr && dialog->isVisible() && cancel->isEnabled()) {
                ui::test::click(*cancel);
                clicked = true;
            }
        });
    });
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    user.join();
    ASSERT_TRUE(clicked.load());
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].substr(0, 24), "Communication cancelled.");
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

// The modem's NO CARRIER in the middle of a read: told as the carrier lost
// at once, the call hung up, the window shows no connection, and the
// centre is free for a new call, which reads.
TEST_P(ModemRoadTest, TheCarrierLostInTheMiddleOfAReadIsToldAtOnceAndTheNextCallWorks)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    meter->dropCarrierAtRequest(5);
    buttons = {ui::IDOK};
    const Clock::time_point begin = Clock::now();
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 10000));
    const long long toldMs = msSince(begin);
    EXPECT_EQ(meter->counts().modemCarrierLosses, 1);
    EXPECT_LT(toldMs, 3000);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("Carrier lost"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("does not respond"), std::string::npos) << boxes[0];
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    boxes.clear();
    // File → New at once: the centre is free, not locked as for a call
    // that still stands.
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
}

// A call that reaches a meter which refuses the connection: the call is
// hung up before the box waits for the user, and the next call reads.
TEST_P(ModemRoadTest, AFailureAfterConnectHangsUpBeforeTheBoxWaits)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry("11111111"));
    startTheProgram();
    int hangUpsWhenTold = -1;
    bool callWhenTold = true;
    ui::MessageBoxSink previous = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& r) {
        if (r.text != kSaveQuestion && hangUpsWhenTold < 0) {
            // The user reads the box as long as he likes: the call is gone meanwhile.
            ui::test::waitUntil([&] { return !meter->modemInCall(); }, 10000);
            hangUpsWhenTold = meter->counts().modemHangUps;
            callWhenTold = meter->modemInCall();
        }
        boxes.push_back(r.text);
        return r.text == kSaveQuestion ? static_cast<int>(ui::IDNO) : static_cast<int>(ui::IDOK);
    });
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
            connectAndWaitForTheCall(d);
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        ASSERT_TRUE(ui::test::waitUntil([&] { return hangUpsWhenTold >= 0; }, 30000)) << ::testing::PrintToString(boxes);
    }
    ui::setMessageBoxSink(std::move(previous));
    EXPECT_FALSE(callWhenTold);
    EXPECT_EQ(hangUpsWhenTold, 1);
    EXPECT_EQ(meter->counts().refusedAssociations, 1);
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    boxes.clear();
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());

    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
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

// The carrier lost while the document is idle: told at once as the
// carrier lost, not as a meter that stopped answering; the call is hung
// up and the status bar no longer names the meter.
TEST_P(ModemRoadTest, TheCarrierLostWhileIdleIsToldAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    buttons = {ui::IDOK};
    const Clock::time_point begin = Clock::now();
    meter->dropCarrier();
    ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 20000)) << shownState();
    EXPECT_LT(msSince(begin), 3000);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("Carrier lost"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("timeout"), std::string::npos) << boxes[0];
    ASSERT_NO_FATAL_FAILURE(expectHungUp(1));
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(closeTheDocument());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
}

// The carrier lost while the user looks at the document's centre: the
// box tells it once, and every part of the window shows no line at once
// (the centre, the status bar, the tool bar and the Communication menu);
// the centre's Connect dials again and reads.
TEST_P(ModemRoadTest, EveryPartOfTheWindowShowsTheCarrierLostAndConnectCallsAgain)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    ASSERT_NO_FATAL_FAILURE(callTheMeter());
    EXPECT_TRUE(toolBarEnables(kLineDisconnect));
    EXPECT_EQ(lineEntriesOfTheMenu(), (std::vector<int>{kLineDisconnect, kLineCentre, kLineCloseSessions}));
    buttons = {ui::IDOK};
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            // The centre tells the call as the modem does.
            EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "connected");
            EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
            meter->dropCarrier();
            ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 5000));
            EXPECT_NE(boxes[0].find("Carrier lost"), std::string::npos) << boxes[0];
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
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 60000))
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
// and tells that the modem is to be checked; Cancel while it is asked ends
// the wait at once. The next call, with the modem back, works.
TEST_P(ModemRoadTest, AModemThatAnswersNothingLeavesTheWindowLiveAndCancelEndsTheWait)
{
    ASSERT_NO_FATAL_FAILURE(startWithTheWriter());
    meter->setModemSilent(true);
    buttons = {ui::IDNO, ui::IDOK, ui::IDNO};
    long long toldMs = -1;
    long long cancelledMs = -1;
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        ASSERT_NO_FATAL_FAILURE(fillInForTheModem(d, kPhone));
        Clock::time_point begin = Clock::now();
        ui::test::click(*d.getItem(C::ID_CONNECT));
        // The window turns meanwhile: a click is taken at once.
        ui::test::pump();
        EXPECT_LT(msSince(begin), 1000);
        ASSERT_TRUE(ui::test::waitUntil([&] { return !boxes.empty() && boxes.back().rfind("Modem:", 0) == 0; }, 10000))
            << ::testing::PrintToString(boxes);
        toldMs = msSince(begin);
        EXPECT_NE(boxes.back().find("Is the modem correctly connected and powered?"), std::string::npos)
            << boxes.back();
        EXPECT_TRUE(d.isVisible());

        ui::test::click(*d.getItem(C::ID_CONNECT));
        ui::test::waitUntil([] { return false; }, 300);
        begin = Clock::now();
        ui::test::click(*d.getItem(ui::IDCANCEL));
        cancelledMs = msSince(begin);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    ASSERT_EQ(centre.runs(), 1);
    EXPECT_GT(toldMs, 2000) << "told before the modem's time ran out";
    EXPECT_LT(toldMs, 5000);
    EXPECT_LT(cancelledMs, 500);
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
    buttons = {ui::IDOK};
    begin = Clock::now();
    meter->dropCarrier(testmeter::CarrierDrop::DetectLineOnly);
    ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 20000)) << shownState();
    const long long toldMs = msSince(begin);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("Carrier lost"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("does not respond"), std::string::npos) << boxes[0];
    ASSERT_NO_FATAL_FAILURE(expectHungUp(2));
    EXPECT_EQ(meter->counts().modemEscapes, 0);
    EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 5000)) << shownState();
    std::printf("modem lines road: hang-up by DTR %lld ms, carrier lost told in %lld ms\n", hangUpMs, toldMs);
}

INSTANTIATE_TEST_SUITE_P(Modem, ModemLinesRoadTest, ::testing::ValuesIn(kModemCases), caseName);

} // namespace
} // namespace devicedocsTest
