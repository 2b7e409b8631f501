// A line that ends without the user, on every line a standard meter is
// reached by (the wrapper and HDLC on TCP, HDLC on the optical probe's
// serial line) and by every way it ends (a line check that fails, a meter
// that closes the line, a meter that goes silent, while idle or in a Load,
// a carrier lost as the line below the session tells it, a serial port that
// hangs up):
// every part of the window says so at once, also while the box of the end
// is up (the status bar, the tool bar, the Communication menu and the
// communication centre, also one that is open meanwhile), and Connect in
// the centre calls the meter again at once. The end is told once, whichever
// part of the program meets it first: a Load picked after the idle line's
// check told it says in the message line that the line ended, with no
// second box and no centre.
// Beside it: the status bar tells of the document shown, also while the
// box of a refused Open is up, and the centre's status fields tell the
// open line whatever kind of document the user picks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/options/CAdvWRAPPERPropertyPage.h"
#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

constexpr int kDisconnect = 48069;
constexpr int kCloseSessions = 48073;
constexpr int kOpenDocument = 57601;

// How the line ends, and what the one box says of it (a part of its text,
// one of those given).
struct LineEnd {
    const char* name;
    // What the meter does, or the layer below the session tells.
    std::function<void(testmeter::TestMeter&, ParamSession&)> bring;
    // The user's Load meets the end; otherwise the line is idle, and the
    // document's centre is open meanwhile.
    bool inALoad;
    const char* told;
    const char* orTold = nullptr;
    // The Load is picked once the idle line's check has told the end.
    bool loadAfterTheEnd = false;
};

// The meter as it was before the end.
void recover(testmeter::TestMeter& meter)
{
    meter.setLineSilent(false);
    meter.setSilent(false);
    meter.setLineCheckAnswer(testmeter::LineCheckAnswer::Standard);
}

const char* const kNoAnswer = "Device does not respond\n\nPlease check:";

// As the modem tells its carrier lost, or any layer below the session a
// line it found gone.
const LineEnd kToldFromBelow{
    "carrier lost, told from below",
    [](testmeter::TestMeter&, ParamSession& session) { session.lineEnded("The carrier was lost."); }, false,
    "Session Error\nThe carrier was lost."};

const std::vector<LineEnd>& endsOf(Transport transport, LineKind line)
{
    static const std::vector<LineEnd> wrapper = {
        {"closed at the line check", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, false,
         "The meter closed the connection.\nAt the line check of the idle connection."},
        {"silent at the line check", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, false, kNoAnswer},
        {"closed in a Load", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, true,
         "The meter closed the connection."},
        {"silent in a Load", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, true, kNoAnswer},
        {"closed before a Load", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, true,
         "The meter closed the connection.\nAt the line check of the idle connection.", nullptr, true},
        kToldFromBelow,
    };
    static const std::vector<LineEnd> hdlcOnTcp = {
        {"closed at the line check", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, false,
         "The meter closed the connection.\nAt the line check of the idle connection."},
        {"silent at the line check", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, false, kNoAnswer},
        {"closed in a Load", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, true,
         "The meter closed the connection.\nStep: reading attribute",
         "The meter closed the connection.\nAt the line check of the idle connection."},
        {"silent in a Load", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, true, kNoAnswer},
        {"closed before a Load", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, true,
         "The meter closed the connection.\nAt the line check of the idle connection.", nullptr, true},
        kToldFromBelow,
    };
    static const std::vector<LineEnd> serial = {
        {"restarted at the line check", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, false,
         "Connection closed by device (DM-Frame received).", kNoAnswer},
        {"silent at the line check", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, false, kNoAnswer},
        {"silent in a Load", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, true, kNoAnswer},
        {"restarted in a Load", [](testmeter::TestMeter& m, ParamSession&) { m.closeAtNextRequest(); }, true,
         // Whether its station, starting again, answers the next frame.
         "Connection closed by device (DM-Frame received).", kNoAnswer},
        {"silent before a Load", [](testmeter::TestMeter& m, ParamSession&) { m.setLineSilent(true); }, true,
         kNoAnswer, nullptr, true},
        kToldFromBelow,
    };
    if (transport == Transport::Wrapper)
        return wrapper;
    return line == LineKind::Tcp ? hdlcOnTcp : serial;
}

class LineLostRoadTest : public StandardMeterRoadTest {
protected:
    void TearDown() override
    {
        recover(*meter);
        StandardMeterRoadTest::TearDown();
    }
    // File → New with the line check of the idle line shortened in
    // Advanced, until the tree shows.
    void connectWithAShortLineCheck()
    {
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [&](ui::Dialog& d) {
            if (GetParam().transport == Transport::Wrapper)
                ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedWRAPPER", [&](PersistentPropertyPage& page) {
                    retype(*page.getItem(CAdvWRAPPERPropertyPage::ID_KEEP_ALIVE), "300");
                    retype(*page.getItem(CAdvWRAPPERPropertyPage::ID_RECEIVE_TIMEOUT), "1500");
                }));
            else
                ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedHDLC", [&](PersistentPropertyPage& page) {
                    retype(*page.getItem(CAdvHdlcPropertyPage::ID_KEEP_ALIVE), "300");
                    // A silent meter is given up after one more try.
                    retype(*page.getItem(CAdvHdlcPropertyPage::ID_RECEIVE), "1500");
                    retype(*page.getItem(CAdvHdlcPropertyPage::ID_RETRY), "1");
                }));
        }));
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    std::string messagePane() { return frame().getPaneText(CMainFrame::kPaneMessage); }
    // The main window with the line open, or closed.
    void expectTheWindowShows(bool open)
    {
        if (open) {
            EXPECT_NE(connectionPane(), "Disconnected");
            EXPECT_EQ(messagePane(), "Meter at " + lineText());
            EXPECT_TRUE(toolBarEnables(kDisconnect));
            EXPECT_EQ(lineEntriesOfTheMenu(), (std::vector<int>{kDisconnect, kCommunicationCenter, kCloseSessions}));
        } else {
            EXPECT_EQ(connectionPane(), "Disconnected");
            EXPECT_EQ(messagePane().find("Meter at"), std::string::npos) << messagePane();
            EXPECT_FALSE(toolBarEnables(kDisconnect));
            EXPECT_EQ(lineEntriesOfTheMenu(), std::vector<int>{kCommunicationCenter});
        }
        EXPECT_EQ(document()->isConnected(), open);
    }
    // The document's centre with the line closed: free to connect, its
    // fields empty, nothing said of an open connection.
    static void expectTheCentreFree(ui::Dialog& d)
    {
        EXPECT_EQ(d.getItem(C::ID_CONNECT_HINT)->getText(), "");
        EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "");
        EXPECT_EQ(d.getItem(C::ID_STATUS_RIGHT)->getText(), "");
        EXPECT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        EXPECT_TRUE(d.getItem(C::ID_PROFILES)->isEnabled());
    }
    // The one box of the end.
    void expectTheEndTold(const LineEnd& end)
    {
        ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 60000));
        // Nothing more of it comes.
        ui::test::waitUntil([] { return false; }, 500);
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_TRUE(boxes[0].find(end.told) != std::string::npos ||
                    (end.orTold && boxes[0].find(end.orTold) != std::string::npos))
            << boxes[0];
        boxes.clear();
    }
    // Connect in the document's centre, as the user leaves it filled in.
    void connectAgain(ui::Dialog& d)
    {
        ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        ui::test::click(*d.getItem(C::ID_CONNECT));
    }
    // What the window shows while a box is up, as the box's own loop has it
    // once it is up: the tool bar's Disconnect, the status bar, and the
    // centre when one is open.
    std::string shownUnderTheBox()
    {
        std::string shown = toolBarEnables(kDisconnect) ? "Disconnect enabled; " : "";
        shown += connectionPane();
        if (messagePane().find("Meter at") != std::string::npos)
            shown += "; " + messagePane();
        if (openCentre)
            shown += "; centre '" + openCentre->getItem(C::ID_STATUS_LEFT)->getText() + "' '" +
                     openCentre->getItem(C::ID_STATUS_RIGHT)->getText() + "' '" +
                     openCentre->getItem(C::ID_CONNECT_HINT)->getText() + "'";
        return shown;
    }
    // Notes what each box meets, and answers it as the fixture does.
    class UnderTheBox {
    public:
        explicit UnderTheBox(LineLostRoadTest& test)
        {
            m_fixture = ui::setMessageBoxSink([this, &test](const ui::MessageBoxRequest& request) {
                shown.push_back(test.shownUnderTheBox());
                return m_fixture(request);
            });
        }
        ~UnderTheBox() { ui::setMessageBoxSink(std::move(m_fixture)); }
        UnderTheBox(const UnderTheBox&) = delete;
        UnderTheBox& operator=(const UnderTheBox&) = delete;
        std::vector<std::string> shown;

    private:
        ui::MessageBoxSink m_fixture;
    };
    ui::Dialog* openCentre = nullptr;

    void expectConnectedAgain(int associations)
    {
        ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == associations; }, 30000))
            << ::testing::PrintToString(boxes);
        ASSERT_TRUE(ui::test::waitUntil([&] { return connectionPane() != "Disconnected"; }, 30000));
        ui::test::pump();
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        expectTheWindowShows(true);
    }
};

TEST_P(LineLostRoadTest, EveryPartOfTheWindowShowsTheLineGoneAndConnectCallsAgain)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(connectWithAShortLineCheck());
    expectTheWindowShows(true);
    int associations = meter->counts().associations;
    for (const LineEnd& end : endsOf(GetParam().transport, GetParam().line)) {
        SCOPED_TRACE(end.name);
        // Nothing more goes out on a line that ended, not even a release.
        const int releases = meter->counts().releases;
        if (!end.inALoad) {
            // The user looks at the document's centre while the line ends.
            ui::test::ModalScript centre([&](ui::Dialog& d) {
                EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "Connected");
                EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
                {
                    UnderTheBox watch(*this);
                    openCentre = &d;
                    end.bring(*meter, *document()->getSession());
                    const bool told = ui::test::waitUntil([&] { return !watch.shown.empty(); }, 60000);
                    openCentre = nullptr;
                    ASSERT_TRUE(told);
                    ASSERT_NO_FATAL_FAILURE(expectTheEndTold(end));
                    EXPECT_EQ(watch.shown, std::vector<std::string>{"Disconnected; centre '' '' ''"});
                }
                ASSERT_TRUE(ui::test::waitUntil([&] { return d.getItem(C::ID_CONNECT)->isEnabled(); }, 10000));
                EXPECT_EQ(meter->counts().releases, releases);
                expectTheCentreFree(d);
                EXPECT_EQ(connectionPane(), "Disconnected");
                EXPECT_EQ(messagePane().find("Meter at"), std::string::npos) << messagePane();
                recover(*meter);
                connectAgain(d);
            });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
            ASSERT_EQ(centre.runs(), 1);
        } else {
            UnderTheBox watch(*this);
            end.bring(*meter, *document()->getSession());
            if (end.loadAfterTheEnd)
                ASSERT_NO_FATAL_FAILURE(expectTheEndTold(end));
            clickItem(objectItem("0000600101FF"));
            // A centre would be a modal window no script of this test expects.
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
            if (end.loadAfterTheEnd) {
                ui::test::waitUntil([] { return false; }, 500);
                EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
                EXPECT_EQ(messagePane(), "The line to the meter at " + lineText() +
                                             " ended: nothing was read or written. Connect in the Communication "
                                             "Center calls the meter again.");
            } else {
                ASSERT_NO_FATAL_FAILURE(expectTheEndTold(end));
            }
            EXPECT_EQ(watch.shown, std::vector<std::string>{"Disconnected"});
            ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
            ui::test::pump();
            expectTheWindowShows(false);
            EXPECT_EQ(meter->counts().releases, releases);
            recover(*meter);
            ui::test::ModalScript centre([&](ui::Dialog& d) {
                expectTheCentreFree(d);
                connectAgain(d);
            });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
            ASSERT_EQ(centre.runs(), 1);
        }
        ASSERT_NO_FATAL_FAILURE(expectConnectedAgain(++associations));
    }
}

using IdleLineClosedTest = LineLostRoadTest;

// The meter closes the idle wrapper line before any line check was due:
// the program's watch of the line finds it at once, the open centre is
// free with nothing said of an open connection, and its Connect calls the
// meter again; no box, the message line says what happened.
TEST_P(IdleLineClosedTest, TheOpenCentreIsFreeAtOnceAndConnectCallsAgain)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const int associations = meter->counts().associations;
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
        meter->closeIdleLines();
        ASSERT_TRUE(ui::test::waitUntil([&] { return d.getItem(C::ID_CONNECT)->isEnabled(); }, 10000));
        expectTheCentreFree(d);
        EXPECT_EQ(connectionPane(), "Disconnected");
        EXPECT_EQ(messagePane(), "The meter at " + lineText() +
                                     " closed the line while it was idle; the next command calls it again.");
        connectAgain(d);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
    ASSERT_EQ(centre.runs(), 1);
    ASSERT_NO_FATAL_FAILURE(expectConnectedAgain(associations + 1));
}

using EndUnderARunTest = LineLostRoadTest;

// The session's end that comes while a run holds the document is the run's
// to tell; a run that told nothing of it leaves it to be told once the run
// is over, as when the line check met the end just before a Load.
TEST_P(EndUnderARunTest, IsToldOnceAfterARunThatToldNothingOfIt)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ServiceDeviceDoc& doc = *document();
    ParamSession& session = *doc.getSession();
    doc.setSessionBusy(true);
    // As a layer's thread tells the session that the line ended.
    session.lineEnded("The meter closed the connection.");
    ASSERT_TRUE(ui::test::waitUntil([&] { return session.hasError(); }, 10000));
    ui::test::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    doc.setSessionBusy(false);
    ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 10000));
    ui::test::waitUntil([] { return false; }, 300);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("The meter closed the connection."), std::string::npos) << boxes[0];
    EXPECT_FALSE(doc.isConnected());
}

// The message line tells the line of the document in front as it is now:
// what it said of the idle line's end goes when another document comes in
// front, and when the next command starts, which then fails (the meter
// gone) and is told without it, neither under its box nor after.
TEST_P(IdleLineClosedTest, TheMessageLineTellsTheLineOfTheDocumentInFrontNow)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::string idleClosed =
        "The meter at " + lineText() + " closed the line while it was idle; the next command calls it again.";
    meter->closeIdleLines();
    ASSERT_TRUE(ui::test::waitUntil([&] { return messagePane() == idleClosed; }, 10000)) << messagePane();
    // File → New: the new document in front has no line yet.
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            EXPECT_EQ(messagePane(), "");
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNew));
        ASSERT_EQ(centre.runs(), 1);
    }
    ui::test::pump();
    EXPECT_EQ(messagePane(), "");
    // The next command calls the meter again; its line ends while idle
    // once more, and the meter goes.
    clickItem(objectItem("0000600101FF"));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
    ASSERT_TRUE(ui::test::waitUntil([this] { return connectionPane() != "Disconnected"; }, 10000));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    meter->closeIdleLines();
    ASSERT_TRUE(ui::test::waitUntil([&] { return messagePane() == idleClosed; }, 10000)) << messagePane();
    meter->stop();
    std::vector<std::string> underTheBox;
    ui::MessageBoxSink fixture;
    fixture = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        underTheBox.push_back(messagePane());
        return fixture(request);
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
    ui::test::pump();
    ui::setMessageBoxSink(fixture);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("Connecting Server failed."), std::string::npos) << boxes[0];
    EXPECT_EQ(underTheBox, std::vector<std::string>{""});
    EXPECT_EQ(messagePane(), "");
    EXPECT_EQ(connectionPane(), "Disconnected");
}

// A file that does not open, chosen while a document is connected: while
// its box is up the status bar still tells of the connected document.
TEST_P(LineLostRoadTest, TheStatusBarTellsOfTheDocumentShownWhileARefusedOpenSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::string connection = connectionPane();
    const std::string treeKind = frame().getPaneText(CMainFrame::kPaneTreeMode);
    ASSERT_NE(connection, "Disconnected");
    const std::string path = work + "NoTree.ddu";
    std::ofstream(path) << "no tree in here\r\n";
    std::vector<std::string> shownMeanwhile;
    ui::MessageBoxSink fixture;
    fixture = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        shownMeanwhile.push_back(connectionPane() + " / " + frame().getPaneText(CMainFrame::kPaneTreeMode));
        return fixture(request);
    });
    answers.push_back(path);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kOpenDocument));
    ui::setMessageBoxSink(fixture);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(shownMeanwhile, std::vector<std::string>(boxes.size(), connection + " / " + treeKind));
    EXPECT_EQ(connectionPane(), connection);
}

// File → New while the line is open: whichever kind of document the user
// picks, and after a look at Advanced, the centre's two fields keep telling
// the open line.
TEST_P(LineLostRoadTest, TheCentresFieldsKeepTellingTheOpenLineWhateverKindIsPicked)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::test::ModalScript centre([&](ui::Dialog& d) {
        const std::string info = d.getItem(C::ID_STATUS_RIGHT)->getText();
        EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "Connected");
        EXPECT_EQ(info.rfind(GetParam().line == LineKind::Tcp ? "TCP/IP - dlms" : "COM1 - dlms", 0), 0u) << info;
        for (const char* kind : {"Billing Values and Profiles (Base Meter)", kAssociationView}) {
            SCOPED_TRACE(kind);
            pickEntry(d, C::ID_DOCUMENT_TYPE, kind);
            EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "Connected");
            EXPECT_EQ(d.getItem(C::ID_STATUS_RIGHT)->getText(), info);
        }
        // The line's settings looked at in Advanced, and OK.
        {
            ui::test::ModalScript sheet([](ui::Dialog& s) { ui::test::click(*s.getItem(ui::IDOK)); });
            ui::test::click(*d.getItem(C::ID_ADVANCED));
            ASSERT_EQ(sheet.runs(), 1);
        }
        EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), "Connected");
        EXPECT_EQ(d.getItem(C::ID_STATUS_RIGHT)->getText(), info);
        ui::test::click(*d.getItem(ui::IDCANCEL));
    });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNew));
    EXPECT_EQ(centre.runs(), 1);
}

using PortHungUpTest = LineLostRoadTest;

// The one box of a serial line whose port hung up.
std::string portHungUpBox(const std::string& line)
{
    return "Session Error\nThe line to the meter at " + line +
           " ended: its port hung up, the device behind it is gone or closed its side of the line.";
}

// The meter's side of the serial line goes, as when its process ends: the
// idle line's end is told at once, as the port shows it, not at the next
// line check, and the window shows the line closed.
TEST_P(PortHungUpTest, AnIdleSerialLineWhosePortHangsUpIsToldAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::string line = lineText();
    const auto begin = std::chrono::steady_clock::now();
    meter->stop();
    ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 30000));
    const long long toldMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
    // Nothing more of it comes.
    ui::test::waitUntil([] { return false; }, 500);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], portHungUpBox(line));
    // Long before the idle line's check, which comes after 11 s.
    EXPECT_LT(toldMs, 5000);
    std::printf("serial port hung up: told after %lld ms\n", toldMs);
    boxes.clear();
    EXPECT_EQ(connectionPane(), "Disconnected");
    EXPECT_FALSE(toolBarEnables(kDisconnect));
    EXPECT_FALSE(document()->isConnected());
}

// The same end under a Load of the buffer and under a Send of the whole
// tree: told once, in the same words, whichever exchange meets it, and
// the window shows the line closed.
TEST_P(PortHungUpTest, ASerialPortThatHangsUpUnderAnExchangeIsToldInTheSameWords)
{
    struct Exchange {
        const char* name;
        // What the meter has counted of the exchange.
        std::function<int(const testmeter::TestMeterCounts&)> asked;
        std::function<void()> run;
    };
    const Exchange exchanges[] = {
        {"a Load of the buffer", [](const testmeter::TestMeterCounts& c) { return c.getNext + c.readItems; },
         [this] { loadTheBuffer(); }},
        {"a Send of the tree",
         [](const testmeter::TestMeterCounts& c) { return c.setNormal + c.setWithList + c.writes; },
         [this] {
             markAndRun(treeCtrl()->getRoot(), ServiceDeviceDoc::kSendMarked);
             ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
         }},
    };
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.name);
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig&) {}));
        platform::setPortDevice("COM1", meter->device().c_str());
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        boxes.clear();
        const std::string line = lineText();
        const int before = exchange.asked(meter->counts());
        std::thread gone([&] {
            for (int i = 0; i < 60000 && exchange.asked(meter->counts()) < before + 3; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            meter->hangUpLine();
        });
        exchange.run();
        gone.join();
        ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 30000));
        ui::test::waitUntil([] { return false; }, 500);
        EXPECT_EQ(boxes, std::vector<std::string>{portHungUpBox(line)});
        boxes.clear();
        ui::test::pump();
        EXPECT_EQ(connectionPane(), "Disconnected");
        EXPECT_FALSE(toolBarEnables(kDisconnect));
        EXPECT_FALSE(document()->isConnected());
        buttons.push_back(ui::IDNO);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
        boxes.clear();
    }
}

const RoadCase kLines[] = {
    {"Wrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"HdlcOnTcp", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"SerialLine", Referencing::LogicalNames, Transport::Hdlc, LineKind::Pty, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Lines, LineLostRoadTest, ::testing::ValuesIn(kLines), caseName);
INSTANTIATE_TEST_SUITE_P(Lines, IdleLineClosedTest, ::testing::Values(kLines[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Lines, EndUnderARunTest, ::testing::Values(kLines[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Lines, PortHungUpTest,
                         ::testing::Values(kLines[2], RoadCase{"ModeESerialLine", Referencing::LogicalNames,
                                                               Transport::ModeE, LineKind::Pty, FaultyList::None}),
                         caseName);

} // namespace
} // namespace devicedocsTest
