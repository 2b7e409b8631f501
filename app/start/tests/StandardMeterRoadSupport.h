#pragma once
// The program driven as a user would against the test meter of a standard
// meter: the meter of a case (its referencing, line and transport), the
// shipped profiles, the writing client's access entry, the communication
// centre filled in and File → New through it, and the tree's items by the
// logical names of their objects.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
#include "app/shell/QorTracer.h"
#include "app/start/tests/ProgramRoadSupport.h"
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
#include "viewmodelcat/framework/ModelRunHold.h"

namespace devicedocsTest {

using C = CSessionConnectorDlg;
using testmeter::FaultyList;
using testmeter::LineKind;
using testmeter::Referencing;
using testmeter::Transport;

constexpr const char* kAssociationView = "dlms User Association View (Base Meter)";
// The test meter's client that reads and writes, with its low-level
// password, and the access level that is this client.
constexpr const char* kWriterPassword = "00000000";
constexpr const char* kPublicLevel = "[0] Public Access";
constexpr const char* kWriterLevel = "[5] Extended Consumer";
constexpr int kWriterEntry = 5;
// The command of the menus that opens the communication centre.
constexpr int kCommunicationCenter = 48078;

struct RoadCase {
    const char* name;
    Referencing referencing;
    Transport transport;
    LineKind line;
    FaultyList faultyList;
    bool multipleReferences = true;
    // "Maximum Number of Attributes per dlms Request" as the user sets it in
    // Advanced; 0: as the profile holds it.
    int requestEntries = 0;
    // The version of the meter's logical-name association.
    BYTE associationVersion = 1;
};

inline void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

// The meter of a road that needs but one: logical names over the wrapper on
// TCP; and a case's name for the test's.
inline const RoadCase kWrapperRoad{"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp,
                                   FaultyList::None};
inline std::string roadCaseName(const ::testing::TestParamInfo<RoadCase>& info) { return info.param.name; }

constexpr const char* kSaveProfileQuestion = "Would you like to save the current profile settings?";

// A user's looks at the window: a thread of the test's posts the look to
// the window's thread every 20 ms, one at a time, until the scope ends. A
// look still queued then runs all the same: it finds out from its own
// state that the user has gone.
class PostedLooks {
public:
    explicit PostedLooks(std::function<void()> look) : m_state(std::make_shared<State>())
    {
        m_state->look = std::move(look);
        m_poster = std::thread([state = m_state] {
            while (!state->stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (state->looking.exchange(true))
                    continue;
                if (!ui::GuiThread::post([state] {
                        state->look();
                        state->looking = false;
                    }))
                    state->looking = false;
            }
        });
    }
    ~PostedLooks()
    {
        m_state->stop = true;
        m_poster.join();
    }
    PostedLooks(const PostedLooks&) = delete;
    PostedLooks& operator=(const PostedLooks&) = delete;

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<bool> looking{false};
        std::function<void()> look;
    };
    std::shared_ptr<State> m_state;
    std::thread m_poster;
};

// The user at the progress of a Connect that waits for a silent meter. He
// looks at the window now and then (a thread of the test's posts each look
// to the window's thread), reads what the wait shows, and once it has
// counted a second presses its Cancel. Times are from begin(), his click on
// Connect; what he saw is read on the window's thread once the command is
// over.
class UserAtTheWait {
public:
    using Clock = std::chrono::steady_clock;
    struct Seen {
        // When the wait first showed the meter it waits for; -1: never.
        long long shownMs = -1;
        std::string firstText;
        std::string countedText;
        int firstPosition = -1;
        int countedPosition = -1;
        bool cancelLive = false;
        // Every line of the counted text drawn whole, none wrapped.
        bool textWhole = false;
        bool repainted = false;
        bool cancelled = false;
        Clock::time_point cancelledAt{};
    };

    explicit UserAtTheWait(ui::Window& frame)
        : m_state(std::make_shared<State>()), m_looks([state = m_state, &frame] { look(*state, frame); })
    {
    }
    // A look still queued finds the user gone.
    ~UserAtTheWait() { m_state->done = true; }
    UserAtTheWait(const UserAtTheWait&) = delete;
    UserAtTheWait& operator=(const UserAtTheWait&) = delete;

    // The click on Connect; window's thread.
    void begin()
    {
        m_state->begin = Clock::now();
        m_state->seen = Seen{};
        m_state->done = false;
        m_state->begun = true;
    }
    // Window's thread.
    const Seen& seen() const { return m_state->seen; }
    long long msFromCancelTo(Clock::time_point end) const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(end - m_state->seen.cancelledAt).count();
    }

private:
    struct State {
        bool begun = false;
        bool done = false;
        Clock::time_point begin{};
        Seen seen;
    };
    static int secondsCounted(const std::string& text)
    {
        const std::size_t at = text.find("Waited ");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 7);
    }
    static void look(State& state, ui::Window& frame)
    {
        StatusDialog* dialog = StatusDialog::getInstance(false);
        if (!state.begun || state.done || dialog == nullptr || !dialog->isVisible())
            return;
        const std::string text = dialog->getShownStatusText().GetString();
        if (text.find("Waiting for the meter at ") == std::string::npos)
            return;
        Seen& seen = state.seen;
        ui::Window* cancel = dialog->getItem(StatusDialog::kCancelId);
        if (seen.shownMs < 0) {
            seen.shownMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - state.begin).count();
            seen.firstText = text;
            seen.firstPosition = dialog->getProgressPos();
            seen.cancelLive = cancel != nullptr && cancel->isEnabled();
        }
        if (secondsCounted(text) < 1 || dialog->getProgressPos() == seen.firstPosition)
            return;
        seen.countedText = text;
        seen.countedPosition = dialog->getProgressPos();
        if (auto* shown = dialog->getItemAs<ui::Static>(StatusDialog::kStatusId)) {
            const ui::Rect at = shown->getRect();
            seen.textWhole = shown->heightForText() <= at.height() && at.right <= dialog->getClientRect().right;
            for (std::size_t from = 0, end = 0; from <= text.size(); from = end + 1) {
                end = std::min(text.find('\n', from), text.size());
                seen.textWhole = seen.textWhole && shown->textExtent(text.substr(from, end - from)).cx <= at.width();
            }
        }
        frame.invalidate();
        frame.updateNow();
        seen.repainted = true;
        seen.cancelLive = seen.cancelLive && cancel != nullptr && cancel->isEnabled();
        state.done = true;
        if (cancel == nullptr || !cancel->isEnabled())
            return;
        seen.cancelledAt = Clock::now();
        seen.cancelled = true;
        ui::test::click(*cancel);
    }

    std::shared_ptr<State> m_state;
    PostedLooks m_looks;
};

class StandardMeterRoadTest : public ProgramWindowsTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        const RoadCase& c = GetParam();
        testmeter::TestMeterConfig config;
        config.referencing = c.referencing;
        config.transport = c.transport;
        config.line = c.line;
        config.faultyList = c.faultyList;
        config.multipleReferences = c.multipleReferences;
        config.associationVersion = c.associationVersion;
        // The meter gives up an idle line only when the test closes it
        // (closeIdleLines): a test's own long work on a slow machine meets
        // no end that it did not ask for.
        config.idleMs = 3600000;
        // By short names a name the meter did not list is a guess: the
        // meter closes the line at it.
        config.unlistedNameDropsLine = true;
        meter = std::make_unique<testmeter::TestMeter>(config);
        ASSERT_TRUE(meter->start()) << meter->lastError();
        if (c.line == LineKind::Pty)
            platform::setPortDevice("COM1", meter->device().c_str());
        ASSERT_NO_FATAL_FAILURE(installShippedProfiles());
    }
    void TearDown() override
    {
        ProgramWindowsTest::TearDown();
        meter.reset();
        platform::setPortDevice("COM1", "");
    }

    // The profiles shipped with the program, as the first use of the centre
    // finds them.
    static void installShippedProfiles()
    {
        SessionComProfileHandler handler;
        handler.reload();
        for (const char* name : {"NorvaneDefault", "StandardMeter", "StandardMeterShortNames"}) {
            const CString path = handler.findProfilePath(name, false);
            std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path());
            std::filesystem::copy_file(std::string(QUORLA_APP_DIR) + "/Profiles/" + name + ".mcp", path.GetString());
        }
    }
    // The access entry the user keeps for the writing client: its address,
    // a low-level password and that password, as the security dialog keeps
    // it.
    static void saveWriterEntry(const char* password)
    {
        namespace e = keys::vaa::element;
        CString stored;
        ASSERT_TRUE(platform::sealSecret(password, stored));
        CString key;
        key.Format("%s\\%s%d", keys::vaa::kVAAAccess, e::kVAA, kWriterEntry);
        CAppRegistry registry;
        ASSERT_TRUE(registry.writeNumber(key, e::kAddress, 17));
        ASSERT_TRUE(registry.writeNumber(key, e::kPasswordType, 1));
        ASSERT_TRUE(registry.writeString(key, e::kPassword, stored));
    }
    // The meter of the case again, with the test's changes.
    void restartMeter(const std::function<void(testmeter::TestMeterConfig&)>& change)
    {
        testmeter::TestMeterConfig config = meter->config();
        change(config);
        meter = std::make_unique<testmeter::TestMeter>(config);
        ASSERT_TRUE(meter->start()) << meter->lastError();
    }
    // Where the window says the meter is: over the modem the number called.
    std::string lineText() const
    {
        if (GetParam().line == LineKind::Modem)
            return meter->lastDialled().substr(1);
        return GetParam().line == LineKind::Tcp ? "127.0.0.1:" + std::to_string(meter->port())
                                                : "COM1 (" + meter->device() + ")";
    }
    // The shipped profile of the meter's referencing, unless the test
    // chose another.
    std::string profileName() const
    {
        if (!chosenProfile.empty())
            return chosenProfile;
        return GetParam().referencing == Referencing::ShortNames ? "StandardMeterShortNames" : "StandardMeter";
    }
    const char* startProtocol() const
    {
        switch (GetParam().transport) {
        case Transport::Wrapper: return "COSEM Wrapper";
        case Transport::Hdlc: return "HDLC";
        case Transport::ModeE: return "IEC";
        }
        return "";
    }

    // The user's answers in the communication centre; what the user does
    // before Connect, and the answer to saving the profile.
    void fillInTheCentre(ui::Dialog& d, const char* level, const std::function<void(ui::Dialog&)>& beforeConnect = {},
                         int saveProfile = ui::IDNO)
    {
        // The centre of a document that has its tree keeps the tree's kind.
        if (d.getItem(C::ID_DOCUMENT_TYPE)->isEnabled())
            pickEntry(d, C::ID_DOCUMENT_TYPE, kAssociationView);
        pickEntry(d, C::ID_PROFILES, profileName());
        // The profile fills the fields: the network by host, the wrapper.
        const auto selected = [&d](int id) { return comboOf(d, id).getLBText(comboOf(d, id).getCurSel()); };
        EXPECT_EQ(selected(C::ID_INTERFACE), C::kHostEntryText);
        EXPECT_EQ(selected(C::ID_START_PROTOCOL), "COSEM Wrapper");
        if (GetParam().line == LineKind::Tcp) {
            pickEntry(d, C::ID_INTERFACE, C::kHostEntryText);
            const int port = centrePort != 0 ? centrePort : meter->port();
            retypeAndLeave(d, C::ID_IP_ADDRESS, "127.0.0.1:" + std::to_string(port), C::ID_NETWORK_DELAYS);
        } else {
            pickEntry(d, C::ID_INTERFACE, "COM1");
        }
        pickEntry(d, C::ID_START_PROTOCOL, startProtocol());
        pickEntry(d, C::ID_ACCESS_LEVEL, level);
        if (beforeConnect)
            ASSERT_NO_FATAL_FAILURE(beforeConnect(d));
        ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
        buttons.push_back(saveProfile);
        ui::test::click(*d.getItem(C::ID_CONNECT));
    }
    // The program, started as main() starts it.
    void startTheProgram()
    {
        start();
        // The test meter's HDLC on TCP is served by the process's one TCP
        // server, whose callers the program would announce as meters that
        // call in.
        if (GetParam().line == LineKind::Tcp && GetParam().transport != Transport::Wrapper)
            NetworkServer::setCallAnnouncer({});
    }
    // File → New through the centre.
    void newDocument(const char* level, const std::function<void(ui::Dialog&)>& beforeConnect = {},
                     int saveProfile = ui::IDNO)
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, level, beforeConnect, saveProfile); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    // The tree of the document File → New made, in front of the window
    // that was (whose tree shows as well, also once the new one is refused).
    bool showsTheNewTree(const CChildFrame* earlier)
    {
        return child() != earlier && ui::test::showsBelowRoot(treeCtrl());
    }
    // The program started, and the writing client's document of the meter
    // (or the client of the level given) until its tree shows.
    void connectTheDocument(const char* level = kWriterLevel)
    {
        ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
        startTheProgram();
        ASSERT_NO_FATAL_FAILURE(newDocument(level));
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        boxes.clear();
    }

    // The object item whose logical name is the text (its own, not one
    // that a list of another object names).
    ui::TreeItem objectItem(const std::string& logicalName)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        for (ui::TreeItem at = tree.getRoot(); at; at = tree.nextItem(at)) {
            if (tree.getItemText(at) != "LogicalName =  " + logicalName)
                continue;
            ui::TreeItem object = tree.getParentItem(at);
            if (object && tree.getItemText(object).find(" / ") != std::string::npos)
                return object;
        }
        return nullptr;
    }
    // What a Load that reads the association's object names as not read,
    // in its box: by logical names what the association's view grants this
    // client no read of (the secret, and the attribute its list of rights
    // leaves out), by short names the attributes the meter has not.
    std::string associationNotRead()
    {
        const std::string head = "Not all of what was chosen was read.\nWhat was not read keeps the value it had, "
                                 "and its mark:\n" +
                                 treeCtrl()->getItemText(objectItem("0000280000FF")) + "\n";
        if (GetParam().referencing == Referencing::ShortNames)
            return head + "  AccessRightsList: refused by the meter: Access Error : Device reports a undefined object\n"
                          "  SecuritySetupReference: refused by the meter: Access Error : Device reports a undefined "
                          "object";
        return head + "  Secret: not read, the meter's association view grants this client no read access to it\n"
                      "  SecuritySetupReference: not read, the meter's association view grants this client no read "
                      "access to it";
    }
    // What a Load of the whole tree names as not read: the association's
    // attributes as associationNotRead() says, and the passwords of the IEC
    // local port, which the meter never gives.
    std::string treeNotRead()
    {
        const std::string port = "\n" + treeCtrl()->getItemText(objectItem("0000140000FF"));
        std::string passwords;
        for (const char* name : {"PassP1", "PassP2", "PassW5"})
            passwords += std::string("\n  ") + name +
                         (GetParam().referencing == Referencing::ShortNames
                              ? ": refused by the meter: No read or write access on current security level"
                              : ": not read, the meter's association view grants this client no read access to it");
        return associationNotRead() + port + passwords;
    }
    // The first item after the one given whose text begins so.
    ui::TreeItem itemNamed(const std::string& start, ui::TreeItem after)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        for (ui::TreeItem at = tree.nextItem(after); at; at = tree.nextItem(at))
            if (tree.getItemText(at).rfind(start, 0) == 0)
                return at;
        return nullptr;
    }
    // A right click on the tree's item and the pick of the command from its
    // menu, which must be the one menu shown until `meanwhile` is over.
    void pickFromItsMenu(ui::TreeItem item, int command, std::vector<ui::Menu>& shown,
                         const std::function<void()>& meanwhile = {})
    {
        ASSERT_NE(item, nullptr);
        CAdvancedTreeCtrl& tree = *treeCtrl();
        tree.ensureVisible(item);
        ui::test::pump();
        const ui::Rect r = tree.getItemRect(item);
        ui::test::PopupMenuScript menu({command});
        ui::test::click(tree, {r.left + 20, (r.top + r.bottom) / 2}, 2);
        if (meanwhile)
            ASSERT_NO_FATAL_FAILURE(meanwhile());
        shown = menu.menus();
        ASSERT_EQ(shown.size(), 1u);
    }
    // A right click on the item and the command of its menu; back when the
    // run has ended.
    void runFromItsMenu(ui::TreeItem item, int command)
    {
        std::vector<ui::Menu> shown;
        pickFromItsMenu(item, command, shown, [] {
            ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
            ui::test::pump();
        });
    }
    // What the detail view's windows of the class show.
    std::vector<std::string> shownTexts(const std::string& className)
    {
        std::vector<std::string> out;
        std::function<void(ui::Window&)> collect = [&](ui::Window& w) {
            for (ui::Window* c : w.getChildren()) {
                if (c->getClassName() == className && c->isVisible())
                    out.push_back(ui::test::shownText(*c));
                collect(*c);
            }
        };
        collect(*panes()->getDetailView());
        return out;
    }

    // The trace window open, the layers at the levels given (box, level).
    QorTracer& openTracer(const std::vector<std::pair<int, const char*>>& levels = {})
    {
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), kShowTracer));
        auto* tracer =
            dynamic_cast<QorTracer*>(NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false));
        EXPECT_NE(tracer, nullptr);
        ui::Dialog& window = *tracer;
        for (const auto& [box, level] : levels)
            pickEntry(window, box, level);
        return *tracer;
    }
    static constexpr int kShowTracer = 50011;

    // The site name's item chosen and "Site A" typed over as the name.
    void retypeTheSiteName(const std::string& name, ui::TreeItem& site)
    {
        site = objectItem("0000600101FF");
        ASSERT_NE(site, nullptr);
        clickItem(site);
        ui::Window* edit = editShowing("Site\u00B7A");
        ASSERT_NE(edit, nullptr) << shownEdits();
        retype(*edit, name);
    }
    // The site name typed anew and sent; then read again, as the meter
    // holds it now.
    void writeAndReadBackTheSiteName()
    {
        ui::TreeItem site = nullptr;
        ASSERT_NO_FATAL_FAILURE(retypeTheSiteName("Site B", site));
        ASSERT_NO_FATAL_FAILURE(markAndRun(site, ServiceDeviceDoc::kSendMarked));
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), testmeter::DataWriter().visibleString("Site B").octets());

        ASSERT_TRUE(
            meter->setValue(testmeter::obis::kSiteName, 2, testmeter::DataWriter().visibleString("Site C").octets()));
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
        ui::test::pump();
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        clickItem(site);
        EXPECT_NE(editShowing("Site\u00B7" "C"), nullptr) << shownEdits();
    }

    // The Buffer node selected, and Load Current Selected Items from Device;
    // back when the run has ended.
    void loadTheBuffer()
    {
        ui::TreeItem buffer = ProgramWindowsTest::itemNamed("Buffer");
        ASSERT_NE(buffer, nullptr);
        clickItem(buffer);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 120000));
    }
    std::string connectionPane() { return frame().getPaneText(CMainFrame::kPaneConnection); }
    // The boxes shown but the profile's question, which the test answers.
    std::vector<std::string> toldBoxes()
    {
        std::vector<std::string> told;
        for (const std::string& box : boxes)
            if (box != kSaveProfileQuestion)
                told.push_back(box);
        return told;
    }
    // What the user saw of the wait for a silent meter (UserAtTheWait), and
    // that his Cancel ended it, told nothing (the line's own time-out, 15 s
    // and more, would have told its end) and left the line closed. How soon
    // the wait showed and ended is printed: the machine's speed, no verdict.
    void expectTheWaitShownAndCancelled(const UserAtTheWait& user, UserAtTheWait::Clock::time_point ended,
                                        const char* road)
    {
        const UserAtTheWait::Seen& seen = user.seen();
        ASSERT_GE(seen.shownMs, 0) << "no wait shown for the meter";
        EXPECT_NE(seen.firstText.find("Connecting Device...\nWaiting for the meter at " + lineText() + "\nWaited "),
                  std::string::npos)
            << seen.firstText << " / " << lineText();
        EXPECT_NE(seen.countedText.find("Cancel gives it up."), std::string::npos) << seen.countedText;
        EXPECT_TRUE(seen.textWhole) << seen.countedText;
        EXPECT_GT(seen.countedPosition, seen.firstPosition);
        EXPECT_TRUE(seen.cancelLive);
        EXPECT_TRUE(seen.repainted);
        ASSERT_TRUE(seen.cancelled);
        const long long cancelMs = user.msFromCancelTo(ended);
        std::printf("connect wait, %s, %s: shown %lld ms after Connect, Cancel ended it in %lld ms\n",
                    GetParam().name, road, seen.shownMs, cancelMs);
        EXPECT_TRUE(toldBoxes().empty()) << ::testing::PrintToString(boxes);
        boxes.clear();
        EXPECT_TRUE(frame().isEnabled());
        EXPECT_FALSE(StatusDialog::getInstance(false) != nullptr && StatusDialog::getInstance(false)->isVisible());
        // A modem's call stands until its hang-up is done, and is shown so.
        EXPECT_TRUE(ui::test::waitUntil([this] { return connectionPane() == "Disconnected"; }, 10000))
            << connectionPane();
        // The line is closed: the wrapper's call is gone.
        if (GetParam().transport == Transport::Wrapper)
            EXPECT_TRUE(ui::test::waitUntil([this] { return meter->counts().openLines == 0; }, 5000));
    }
    // The line's commands of the window.
    static constexpr int kLineCentre = 48078;
    static constexpr int kLineDisconnect = 48069;
    static constexpr int kLineCloseSessions = 48073;
    // Whether the tool bar's button of the command is enabled.
    bool toolBarEnables(int id)
    {
        for (const ui::test::ShownMenuItem& b : ui::test::shownToolBar(frame()))
            if (b.id == id)
                return b.enabled;
        return false;
    }
    // The enabled entries of the Communication menu among the line's own.
    std::vector<int> lineEntriesOfTheMenu()
    {
        std::vector<int> ids;
        for (const ui::test::ShownMenuItem& i : ui::test::shownMenu(frame(), frame().getCommunicationPopupIndex()))
            if (i.enabled && (i.id == kLineDisconnect || i.id == kLineCloseSessions || i.id == kLineCentre))
                ids.push_back(i.id);
        return ids;
    }

    // In Advanced of the centre, on the page of that name, as the user does:
    // its tab, what the test does on it, OK.
    void onAdvancedPage(ui::Dialog& d, const char* pageName, const std::function<void(PersistentPropertyPage&)>& act)
    {
        ui::test::ModalScript sheet([&](ui::Dialog& s) {
            auto& options = static_cast<CQorOptions&>(s);
            PersistentPropertyPage* page = options.findPage(pageName);
            ASSERT_NE(page, nullptr) << pageName;
            ui::Window& tabs = *s.getItem(ui::PropertySheet::kTabId);
            for (int i = 0; i < options.getPageCount(); ++i)
                if (options.getPage(i) == page)
                    ui::test::click(tabs, ui::test::tabCentre(tabs, i));
            act(*page);
            ui::test::click(*s.getItem(ui::IDOK));
        });
        ui::test::click(*d.getItem(C::ID_ADVANCED));
        ASSERT_EQ(sheet.runs(), 1);
    }
    // Types the password over what the access level's field shows.
    static void typePassword(PersistentPropertyPage& page, int field, const std::string& password)
    {
        ui::Window& edit = *page.getItem(field);
        edit.setFocus();
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::key(edit, ui::VK_DELETE);
        ui::test::type(edit, password);
    }

    // Each file under the test's root, with its content.
    void forEachFile(const std::function<void(const std::filesystem::path&, const std::string&)>& visit) const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            visit(entry.path(), std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
    }
    // What the sealed values of the text open to.
    static std::vector<std::string> openedSecrets(const std::string& text)
    {
        std::vector<std::string> opened;
        // Each "dp1:" up to a quote or the line's end; plain scans, as the
        // files are many and long.
        for (std::size_t at = text.find("dp1:"); at != std::string::npos;) {
            const std::size_t end = std::min(text.find_first_of("\"\r\n", at), text.size());
            CString plain;
            if (platform::openStoredSecret(CString(text.substr(at, end - at).c_str()), plain))
                opened.push_back(plain.str());
            at = text.find("dp1:", end);
        }
        return opened;
    }

    std::unique_ptr<testmeter::TestMeter> meter;
    // The port the user types in the centre; 0: the meter's.
    int centrePort = 0;
    // The profile the user picks; empty: the one of the meter's referencing.
    std::string chosenProfile;
};

inline std::string caseName(const ::testing::TestParamInfo<RoadCase>& info)
{
    return info.param.name;
}

} // namespace devicedocsTest
