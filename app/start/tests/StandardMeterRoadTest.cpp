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
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/options/CAccessLevelPropertyPage.h"
#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "app/shell/NodeView.h"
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
#include "testmeter/TestMeter.h"
#include "ui/GuiThread.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/GroupView.h"
#include "viewmodelcat/framework/ModelRunHold.h"

namespace devicedocsTest {
namespace {

using C = CSessionConnectorDlg;
using testmeter::FaultyList;
using testmeter::LineKind;
using testmeter::Referencing;
using testmeter::Transport;

constexpr const char* kAssociationView = "dlms User Association View (Base Meter)";
// The test meter's client that reads and writes, with its low-level
// password, and the access level that is this client.
constexpr const char* kWriterPassword = "00000000";
constexpr const char* kWriterLevel = "[5] Extended Consumer";
constexpr int kWriterEntry = 5;

struct RoadCase {
    const char* name;
    Referencing referencing;
    Transport transport;
    LineKind line;
    FaultyList faultyList;
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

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
        config.idleMs = 20000;
        meter = std::make_unique<testmeter::TestMeter>(config);
        ASSERT_TRUE(meter->start()) << meter->lastError();
        if (c.line == LineKind::Pty)
            platform::setPortDevice("COM1", meter->device().c_str());
        ASSERT_NO_FATAL_FAILURE(installShippedProfiles());
        if (c.referencing == Referencing::ShortNames)
            ASSERT_NO_FATAL_FAILURE(keepShortNameProfile());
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
        for (const char* name : {"NorvaneDefault", "StandardMeter"}) {
            const CString path = handler.findProfilePath(name, false);
            std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path());
            std::filesystem::copy_file(std::string(QUORLA_APP_DIR) + "/Profiles/" + name + ".mcp", path.GetString());
        }
    }
    // The user's own profile for short-name meters: the standard one with
    // short names (the protocol settings have no options sheet yet).
    static void keepShortNameProfile()
    {
        SessionComProfileHandler handler;
        handler.reload();
        ConnectionSettings profile(false);
        PropertyFileHandler file(PropertyFileHandler::COMMUNICATION_FILE, &profile);
        ASSERT_TRUE(file.importFile(handler.findProfilePath("StandardMeter", true)));
        profile.getDLMSMgmt()->setShortNameAddressing(true);
        // Like the shipped one, it keeps no passwords: the user's stay.
        profile.getDLMSMgmt()->setExportPasswords(false);
        profile.getVAAAccessMgmt()->setSavePasswords(false);
        ASSERT_TRUE(writeProfileFile(handler.findProfilePath("StandardMeterSN", false), profile.toRegistryText(false)));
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
    std::string profileName() const
    {
        return GetParam().referencing == Referencing::ShortNames ? "StandardMeterSN" : "StandardMeter";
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

    // The object item whose logical name is the text.
    ui::TreeItem objectItem(const std::string& logicalName)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        ui::TreeItem object = nullptr;
        for (ui::TreeItem at = tree.getRoot(); at; at = tree.nextItem(at)) {
            const std::string text = tree.getItemText(at);
            if (text.find(" / ") != std::string::npos)
                object = at;
            else if (text == "LogicalName =  " + logicalName)
                return object;
        }
        return nullptr;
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

    // The site name typed anew and sent; then read again, as the meter
    // holds it now.
    void writeAndReadBackTheSiteName()
    {
        ui::TreeItem site = objectItem("0000600101FF");
        ASSERT_NE(site, nullptr);
        clickItem(site);
        ui::Window* edit = editShowing("Site\u00B7A");
        ASSERT_NE(edit, nullptr) << shownEdits();
        retype(*edit, "Site B");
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

    std::unique_ptr<testmeter::TestMeter> meter;
    // The port the user types in the centre; 0: the meter's.
    int centrePort = 0;
};

TEST_P(StandardMeterRoadTest, TheUserReadsWritesSavesAndReopensTheMeter)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000))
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

    // Save As, close, open again: the same tree.
    const std::vector<std::string> shown = treeTexts();
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "StandardMeter.ddu"));
    // The root is named after the file now.
    std::vector<std::string> reopened = treeTexts();
    EXPECT_EQ(reopened.front(), "StandardMeter");
    EXPECT_EQ(std::vector<std::string>(reopened.begin() + 1, reopened.end()),
              std::vector<std::string>(shown.begin() + 1, shown.end()));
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
        ui::test::ModalScript sheet([&](ui::Dialog& s) {
            auto& options = static_cast<CQorOptions&>(s);
            PersistentPropertyPage* page = options.findPage("AccessLevels");
            ASSERT_NE(page, nullptr);
            ui::Window& tabs = *s.getItem(ui::PropertySheet::kTabId);
            for (int i = 0; i < options.getPageCount(); ++i)
                if (options.getPage(i) == page)
                    ui::test::click(tabs, ui::test::tabCentre(tabs, i));
            ui::Window& edit = *page->getItem(CAccessLevelPropertyPage::ID_LEVEL5);
            edit.setFocus();
            ui::test::key(edit, 'A', ui::MOD_CONTROL);
            ui::test::key(edit, ui::VK_DELETE);
            ui::test::type(edit, kOwnPassword);
            auto& saveBox = *page->getItemAs<ui::Button>(CAccessLevelPropertyPage::ID_SAVE_PASSWORDS);
            if ((saveBox.getCheck() == ui::BST_CHECKED) != save)
                ui::test::click(saveBox, {6, 6});
            EXPECT_EQ(saveBox.getCheck() == ui::BST_CHECKED, save);
            ui::test::click(*s.getItem(ui::IDOK));
        });
        ui::test::click(*d.getItem(C::ID_ADVANCED));
        ASSERT_EQ(sheet.runs(), 1);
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
        ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000))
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
        const std::regex sealed("dp1:[^\"\r\n]*");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bool holds = text.find(kOwnPassword) != std::string::npos;
            for (std::sregex_iterator it(text.begin(), text.end(), sealed), end; it != end && !holds; ++it) {
                CString plain;
                holds = platform::openStoredSecret(CString(it->str().c_str()), plain) && plain == kOwnPassword;
            }
            holding += holds ? 1 : 0;
        }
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
    static constexpr std::chrono::seconds kLongestStill{5};

    void SetUp() override
    {
        StandardMeterRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
            config.maxPduSize = 128;
            config.profileRows = kRows;
        }));
    }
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
    // The Buffer node selected, and Load Current Selected Items from Device.
    void loadTheBuffer()
    {
        ui::TreeItem buffer = ProgramWindowsTest::itemNamed("Buffer");
        ASSERT_NE(buffer, nullptr);
        clickItem(buffer);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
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
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000))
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
    // The timer went on ticking while the blocks came.
    EXPECT_GE(ticksLater.load() - ticksAtFirst.load(), 3);
    EXPECT_LT(endedAt - cancelledAt, std::chrono::seconds(2));
    const int blocksAtCancel = meter->counts().getNext;
    ui::test::pump();
    EXPECT_LT(meter->counts().getNext, blocksAtCancel + 200) << "the read went on";
    // Told once; the document and its tree stay as they were, the buffer
    // unread.
    EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    ASSERT_NE(document(), nullptr);
    ASSERT_NE(bufferItem(), nullptr);
    EXPECT_EQ(treeCtrl()->getChildCount(bufferItem()), 0);
    EXPECT_NE(objectItem("0000600101FF"), nullptr);
}

using StandardMeterLongBufferTest = StandardMeterLongReadTest;

// The whole buffer read: the timer ticks on while it comes and while the
// window shows it; the buffer's node opens on its rows, labelled, and the
// detail pane shows the rows in sight, not all of them.
TEST_P(StandardMeterLongBufferTest, AReadBufferShowsItsRowsAsTheyComeIntoSight)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000))
        << ::testing::PrintToString(boxes);
    boxes.clear();
    startTicking();
    ASSERT_NO_FATAL_FAILURE(loadTheBuffer());
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 120000));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_GE(ticks->count.load(), 3);
    // No stretch without a tick as long as a user gives up on a window (the
    // sanitizer build runs some ten times slower than the program).
    EXPECT_LT(ticks->longestGap, kLongestStill);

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

    // The tree: the node opens on its rows, each under the element type's
    // name; the rows' own values come when a row opens.
    ui::TreeItem buffer = bufferItem();
    ASSERT_NE(buffer, nullptr);
    treeCtrl()->expand(buffer, true);
    ui::test::pump();
    ASSERT_EQ(treeCtrl()->getChildCount(buffer), kRows);
    ui::TreeItem last = treeCtrl()->getChild(buffer);
    for (int i = 1; i < kRows; ++i)
        last = treeCtrl()->getNextSibling(last);
    EXPECT_EQ(treeCtrl()->getItemText(last), "Any");
    EXPECT_FALSE(treeCtrl()->nodeViewOf(last)->childrenMade());
    treeCtrl()->expand(last, true);
    ui::test::pump();
    EXPECT_EQ(treeCtrl()->getChildCount(last), 2);
    EXPECT_LT(ticks->longestGap, kLongestStill);
}

using StandardMeterWindowsTest = StandardMeterRoadTest;

// A document opened over the maximised one: its frame comes to the front,
// and the Window menu lists both, the active one checked.
TEST_P(StandardMeterWindowsTest, AnOpenedDocumentComesToTheFrontAndTheWindowMenuListsTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000));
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
    ASSERT_TRUE(ui::test::waitUntil([&] { return child() != first && treeCtrl() && treeCtrl()->getCount() > 1; }))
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
// free while the box waits.
TEST_P(StandardMeterFailureTest, AFailedAssociationReleasesTheLineBeforeTheBoxWaits)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
        config.associationFault = testmeter::AssociationFault::Silent;
        config.oneConnectionAtATime = true;
    }));
    int openWhileTold = -1;
    std::vector<std::string> told;
    const ui::MessageBoxSink previous = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        told.push_back(request.text);
        if (request.text.find("save the current profile") != std::string::npos)
            return int(ui::IDNO);
        for (int i = 0; i < 300 && meter->counts().openLines > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        openWhileTold = meter->counts().openLines;
        return int(ui::IDOK);
    });
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([&] { return told.size() >= 2; }, 60000)) << ::testing::PrintToString(told);
    ui::setMessageBoxSink(previous);
    EXPECT_EQ(told[1].rfind("Device does not respond", 0), 0u) << told[1];
    EXPECT_EQ(openWhileTold, 0);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");
}

// A meter that closes the line once the client has been quiet a while: the
// status bar says so when it happens, without a box, and the next command
// calls the meter again.
TEST_P(StandardMeterFailureTest, ALineTheMeterClosesWhileIdleIsSeenAndTheNextCommandCallsAgain)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.idleMs = 1500; }));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000));
    boxes.clear();
    const auto shownState = [this] { return frame().getPaneText(CMainFrame::kPaneConnection); };
    EXPECT_NE(shownState(), "Disconnected");
    ASSERT_TRUE(ui::test::waitUntil([&] { return shownState() == "Disconnected"; }, 10000)) << shownState();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(meter->counts().openLines, 0);

    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    EXPECT_EQ(meter->counts().associations, 2);
    EXPECT_NE(shownState(), "Disconnected");
}

// File → New over a maximised document read from a file: the new
// document's frame comes to the front.
TEST_P(StandardMeterWindowsTest, ANewDocumentComesToTheFrontOfTheMaximisedOne)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000));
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
    ASSERT_TRUE(ui::test::waitUntil([&] { return child() != kept && treeCtrl() && treeCtrl()->getCount() > 1; }))
        << ::testing::PrintToString(boxes);
    EXPECT_EQ(frame().getChildren().size(), 2u);
    EXPECT_TRUE(child()->isMaximized());
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
}

using StandardMeterMenuTest = StandardMeterRoadTest;

// What the Communication menu and the tool bar offer is the session's state
// as it stands, through the states a user meets: Disconnect and Close all
// Sessions only while the meter's line is up.
TEST_P(StandardMeterMenuTest, TheMenusAndTheToolBarOfferWhatTheSessionAllows)
{
    constexpr int kDisconnect = 48069;
    constexpr int kCloseAllSessions = 48073;
    constexpr int kCommunicationCenter = 48078;
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) { config.idleMs = 3000; }));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    const auto shownState = [this] { return frame().getPaneText(CMainFrame::kPaneConnection); };

    struct Step {
        const char* name;
        std::function<void()> act;
        bool connected;
    };
    const Step steps[] = {
        {"before connecting", [] {}, false},
        {"connected",
         [&] {
             ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
             ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000));
             boxes.clear();
         },
         true},
        {"closed by the meter while idle",
         [&] { ASSERT_TRUE(ui::test::waitUntil([&] { return shownState() == "Disconnected"; }, 10000)); }, false},
        {"called again by the next command", [&] { ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName()); }, true},
        // The meter is gone: the next command's call fails.
        {"after a failed connection",
         [&] {
             meter->stop();
             ASSERT_TRUE(ui::test::waitUntil([&] { return shownState() == "Disconnected"; }, 10000));
             ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
             ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 30000));
             ui::test::pump();
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(step.act());
        // The session's own state, and the meter's.
        ParamSession* session = document() ? document()->getDocumentSession() : nullptr;
        EXPECT_EQ(session && session->isConnected(), step.connected);
        EXPECT_EQ(meter->counts().openLines > 0, step.connected);

        std::vector<std::pair<int, bool>> offered;
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), frame().getCommunicationPopupIndex()))
            if (item.id == kDisconnect || item.id == kCloseAllSessions || item.id == kCommunicationCenter)
                offered.emplace_back(item.id, item.enabled);
        const std::vector<std::pair<int, bool>> expected =
            step.connected ? std::vector<std::pair<int, bool>>{{kDisconnect, true}, {kCommunicationCenter, true},
                                                               {kCloseAllSessions, true}}
                           : std::vector<std::pair<int, bool>>{{kCommunicationCenter, true}};
        EXPECT_EQ(offered, expected);

        const std::vector<ui::test::ShownMenuItem> buttons = ui::test::shownToolBar(frame());
        const auto disconnect = std::find_if(buttons.begin(), buttons.end(),
                                             [](const ui::test::ShownMenuItem& b) { return b.id == kDisconnect; });
        ASSERT_NE(disconnect, buttons.end());
        EXPECT_EQ(disconnect->enabled, step.connected);
    }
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

std::string caseName(const ::testing::TestParamInfo<RoadCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterRoadTest, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterPasswordTest, ::testing::Values(kCases[0], kCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterLongReadTest, ::testing::Values(kCases[0], kCases[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterLongBufferTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterWindowsTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterFailureTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterMenuTest, ::testing::Values(kCases[0]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, StandardMeterRefusalTest,
                         ::testing::Values(kCases[0], kCases[3]), caseName);

} // namespace
} // namespace devicedocsTest

