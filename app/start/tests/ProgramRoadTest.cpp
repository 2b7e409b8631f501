// The program driven as a user would through its windows, with our
// simulated meter on loopback TCP behind the communication centre.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/DetailView.h"
#include "app/shell/MainFrm.h"
#include "app/shell/NodeView.h"
#include "app/shell/QorTracer.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeFramePanes.h"
#include "app/shell/UserLogViewDlg.h"
#include "app/start/ProgramServices.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "app/start/tests/ProgramTestSupport.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/Network_Adapter.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Grid.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/StatusDialog.h"

namespace devicedocsTest {
namespace {

using documentsTest::SimulatedMeter;
using Connector = CSessionConnectorDlg;

constexpr DWORD kHangMs = 10000;

class ProgramRoadTest : public ProgramWindowsTest, public documentsTest::LoopbackMeter {
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        documentsTest::installSimulatedMeterType(data);
        documentsTest::holdTwoDataObjects(meter);
        writeServiceDocument(data + "ServiceTreeB.ddx");
        copyGolden("ServiceViewMask.ttm", masks);
        copyGolden("Param21.tvm", data);
        ASSERT_NO_FATAL_FAILURE(fillMeter());
        // The program connects by itself, through the communication centre.
        meter.serve(kHangMs, true);
        writeMeterProfile();
    }
    // The profile the user keeps for the meter: the protocol settings it
    // speaks (short names, no authentication, the wrapper without HDLC),
    // with the network line's trace when asked.
    static void writeMeterProfile(bool networkTrace = false)
    {
        ConnectionSettings profile(false);
        profile.getNetworkMgmt()->setNetworkTrace(networkTrace);
        documentsTest::useShortNames(*profile.getDLMSMgmt());
        profile.getDLMSMgmt()->setWithHDLC(false);
        profile.getDLMSMgmt()->setLLC(false);
        profile.getWrapperMgmt()->setIPComm(true);
        profile.getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(kHangMs));
        profile.getNetworkMgmt()->setGSMResponseTimeout(0);
        SessionComProfileHandler handler;
        handler.reload();
        const CString path = handler.findProfilePath("Meter", false);
        std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path());
        ASSERT_TRUE(writeProfileFile(path, profile.toRegistryText(false)));
    }

    // The program started, and File → New through the centre for the meter
    // on loopback until the tree shows; the meter's address.
    std::string buildTheTreeThroughTheCentre();

    // The item of the node bound to the part, null when none is.
    ui::TreeItem itemOf(const char* partName)
    {
        CAdvancedTreeCtrl& tree = *treeCtrl();
        DeviceDescription* description = document()->getDeviceDescription();
        MorivaPart* part = description ? description->findPart(partName) : nullptr;
        for (ui::TreeItem at = tree.getRoot(); part && at; at = tree.nextItem(at)) {
            NodeView* view = tree.nodeViewOf(at);
            if (!view || !view->getModel())
                continue;
            ModelInfo info(description);
            view->getModel()->collectParts(info);
            for (int i = 0; i < info.getPartCount(); ++i)
                if (info.getPart(i) == part)
                    return at;
        }
        return nullptr;
    }
};

// The user's answers in the communication centre: the tree (the base
// meter's service tree unless said), the loopback adapter, the meter's
// address, the wrapper.
void fillInTheCentre(ui::Dialog& d, const std::string& address, std::deque<int>& buttons,
                     const std::string& tree = "Service Tree (Base Meter)")
{
    // The association view is always offered.
    EXPECT_GE(indexOfEntry(d, Connector::ID_DOCUMENT_TYPE, "dlms User Association View (Base Meter)"), 0);
    pickEntry(d, Connector::ID_DOCUMENT_TYPE, tree);
    pickEntry(d, Connector::ID_INTERFACE, "IP: 127.0.0.2");
    retypeAndLeave(d, Connector::ID_IP_ADDRESS, address, Connector::ID_NETWORK_DELAYS);
    pickEntry(d, Connector::ID_START_PROTOCOL, "COSEM Wrapper");
    ASSERT_TRUE(d.getItem(Connector::ID_CONNECT)->isEnabled());
    buttons.push_back(ui::IDYES); // keep what was typed in the profile
    ui::test::click(*d.getItem(Connector::ID_CONNECT));
}

std::string ProgramRoadTest::buildTheTreeThroughTheCentre()
{
    start();
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, address, buttons); });
        EXPECT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    EXPECT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    return address;
}

// File → New with a meter whose tree the program cannot build (the masks
// of its tree are missing): the user fills in the communication centre,
// the session reaches the meter over the wrapper and asks for its
// identity; the user is told, the new document closes and the session is
// released.
TEST_F(ProgramRoadTest, NewDocumentConnectsThroughTheCommunicationCentreToTheMeter)
{
    start();
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, address, buttons); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    EXPECT_GT(meter.reads(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Would you like to save the current profile settings?");
    EXPECT_EQ(boxes[1], "Loading of device model failed or feature not supported by this device.");
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
    EXPECT_EQ(meter.releases(), 1);
    SessionComProfileHandler profiles;
    profiles.reload();
    EXPECT_NE(documentsTest::readFile(profiles.findProfilePath("Meter", true).GetString()).find(address),
              std::string::npos);
}

// The whole road: File → New builds the service tree from the meter; the
// user marks the communication unit's hardware id, loads it, types a new
// one, sends it, saves the document, closes its window and opens the file
// again.
TEST_F(ProgramRoadTest, TheUserBuildsTheTreeExchangesAValueSavesAndOpensItAgain)
{
    // The masks of the tree, and the meter type's converter also for the
    // value the tree shows.
    for (const char* name : {"Param21.ttm", "Param21_B13.ttm"})
        std::filesystem::copy_file(documentsTest::golden("ServiceViewMask.ttm"), masks + name);
    std::string converters = documentsTest::simulatedMeterConverters();
    converters.insert(converters.find("Device_Description_Translator_V_1_1_end"),
                      "3 SET FP_CF_1 NUM:CFG02.HardwareId.0 vs. NUM:CFG02.HardwareId.0 end\r\n");
    documentsTest::writeFile(data + "Param21_B13.lpc", converters);
    DeviceDescription physical;
    ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
    auto* hardware = dynamic_cast<MorivaNumValue*>(physical.findPart("CFG02.HardwareId.0"));
    ASSERT_NE(hardware, nullptr);
    const WORD hardwareName = physical.findAttribute("CFG02", "HardwareId")->getShortName();
    auto encoded = [hardware](std::int64_t value) {
        hardware->setValue64(value);
        std::unique_ptr<DLMS_Data> data(hardware->toDlmsData());
        return SimulatedMeter::encode(*data);
    };
    meter.setValue(hardwareName, encoded(30));

    const std::string address = buildTheTreeThroughTheCentre();
    ASSERT_TRUE(ui::test::showsBelowRoot(treeCtrl()));
    EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getRoot()), "Meter_7 [B13]");
    ASSERT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    boxes.clear();
    ui::TreeItem item = itemNamed("HardwareId");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, itemOf("CFG02.HardwareId.0"));
    // The maker's service tree as read marks nothing: the tool bar's Send
    // and Load wait for a mark.
    for (const ui::test::ShownMenuItem& button : ui::test::shownToolBar(frame()))
        if (button.id == ServiceDeviceDoc::kSendMarked || button.id == ServiceDeviceDoc::kLoadMarked)
            EXPECT_FALSE(button.enabled) << button.id;

    // The meter's value changes; the user marks the node and loads it.
    meter.setValue(hardwareName, encoded(41));
    ASSERT_NO_FATAL_FAILURE(markAndRun(item, ServiceDeviceDoc::kLoadMarked));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ui::Window* edit = editShowing("41");
    ASSERT_NE(edit, nullptr) << shownEdits();

    // The user types the new value and sends the marked items.
    retype(*edit, "55");
    const int writesBefore = meter.writes();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kSendMarked));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_GT(meter.writes(), writesBefore);
    EXPECT_EQ(meter.value(hardwareName), encoded(55));

    // Save As, close the window, open the file again.
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "Meter_7.dds"));
    item = itemNamed("HardwareId");
    ASSERT_NE(item, nullptr);
    clickItem(item);
    EXPECT_NE(editShowing("55"), nullptr) << shownEdits();
}

// A maker's tree meets only a meter of its firmware: the user builds the
// tree, disconnects, and connects the document again through its centre to
// the meter, which now gives another firmware version, then to a meter that
// gives none, as a standard meter; also once the tree is saved and opened
// again. Each is told naming the firmware of both, and nothing of the tree
// is read: the tree keeps its own firmware and name.
TEST_F(ProgramRoadTest, AMakersTreeMeetsOnlyAMeterOfItsFirmware)
{
    for (const char* name : {"Param21.ttm", "Param21_B13.ttm"})
        std::filesystem::copy_file(documentsTest::golden("ServiceViewMask.ttm"), masks + name);
    const std::string address = buildTheTreeThroughTheCentre();
    ASSERT_TRUE(ui::test::showsBelowRoot(treeCtrl()));
    const std::string title = "Meter_7 [B13]";
    ASSERT_EQ(treeCtrl()->getItemText(treeCtrl()->getRoot()), title);
    ui::TreeItem item = itemNamed("HardwareId");
    ASSERT_NE(item, nullptr);
    ASSERT_NO_FATAL_FAILURE(markAndRun(item, ServiceDeviceDoc::kLoadMarked));
    boxes.clear();
    buttons.clear();
    const std::string saved = work + "Meter_7.dds";
    answers.push_back(saved);
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57604));
    ASSERT_TRUE(std::filesystem::exists(saved)) << ::testing::PrintToString(boxes);

    const std::string head = "The firmware version of the tree does not match the firmware version of the device.\n\n"
                             "Either, create a new parameterisation tree from the meter using 'File -> New' command,\n"
                             "or use a parameterisation tree with the same configuration and the same firmware "
                             "version.\n";
    // The document's centre: the line as it stood, Connect.
    const auto connectAgain = [&] {
        if (document()->isConnected())
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48069));
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            pickEntry(d, Connector::ID_INTERFACE, "IP: 127.0.0.2");
            retypeAndLeave(d, Connector::ID_IP_ADDRESS, address, Connector::ID_NETWORK_DELAYS);
            pickEntry(d, Connector::ID_START_PROTOCOL, "COSEM Wrapper");
            buttons.push_back(ui::IDNO); // the profile stays as it was saved
            ui::test::click(*d.getItem(Connector::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48078));
        ASSERT_EQ(centre.runs(), 1);
        boxes.clear();
        buttons.clear();
    };
    const struct {
        const char* softwareId;
        std::string words;
    } cases[] = {
        {"B21", "The tree's firmware version is \"B13\"; the meter connected, \"Meter_7\", has \"B21\"."},
        {"", "The tree's firmware version is \"B13\"; the meter connected, (no logical device name), has no software "
             "identification of its maker."},
    };
    for (const bool reopened : {false, true}) {
        if (reopened) {
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48069));
            buttons.push_back(ui::IDNO); // not saved again
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
            ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
            ASSERT_NO_FATAL_FAILURE(openDocument(saved));
            item = itemNamed("HardwareId");
            ASSERT_NE(item, nullptr);
            clickItem(item);
            ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
            ui::test::pump();
        }
        const std::string shown = treeCtrl()->getItemText(treeCtrl()->getRoot());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.softwareId) + (reopened ? " reopened" : ""));
            meter.setValue(SimulatedMeter::kSoftwareIdName,
                           *c.softwareId ? SimulatedMeter::visibleString(c.softwareId) : ByteArray());
            ASSERT_NO_FATAL_FAILURE(connectAgain());
            const int readsBefore = meter.reads();
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadMarked));
            ui::test::pump();
            EXPECT_EQ(boxes, std::vector<std::string>{head + c.words});
            boxes.clear();
            // The identity only: the software id and, where there is one, the
            // meter's name.
            EXPECT_LE(meter.reads() - readsBefore, 2);
            EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getRoot()), shown);
            EXPECT_EQ(document()->getSoftwareId(), "B13");
            if (!reopened)
                EXPECT_EQ(document()->getDeviceDescription()->getFirmwareVersion(), "B13");
        }
    }
}

// A meter read through the program: the user builds the tree from the
// meter and closes the sessions; the document shows it is disconnected, the
// user log has the connection and the DLMS layer's disconnect, and
// Test → User Log Viewer shows them.
TEST_F(ProgramRoadTest, TheUserLogViewerShowsTheDlmsEventsOfAMeterRead)
{
    for (const char* name : {"Param21.ttm", "Param21_B13.ttm"})
        std::filesystem::copy_file(documentsTest::golden("ServiceViewMask.ttm"), masks + name);
    start();
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, address, buttons); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    EXPECT_NE(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48073));
    ASSERT_TRUE(ui::test::waitUntil([this] { return meter.releases() == 1; }));
    // The document was told: the status bar no longer shows the session.
    ui::test::pump();
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), "Disconnected");

    std::vector<std::string> shown;
    {
        ui::test::ModalScript viewer([&](ui::Dialog& d) {
            EXPECT_EQ(d.getTemplateId(), static_cast<int>(CUserLogViewDlg::kTemplateId));
            const ui::GridModel& grid = d.getItemAs<ui::Grid>(CUserLogViewDlg::IDC_RECORDS)->model();
            for (int row = 1; row < grid.rowCount(); ++row)
                shown.push_back(grid.text(row, CUserLogViewDlg::ColumnText));
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 50033));
        EXPECT_EQ(viewer.runs(), 1);
    }
    const auto rowWith = [&shown](const std::string& action) {
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].find("\tAction: " + action) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    const int connected = rowWith("Connected  Meter_7   (B13)");
    const int disconnected = rowWith("Disconnect from meter");
    EXPECT_GE(connected, 0) << ::testing::PrintToString(shown);
    EXPECT_GT(disconnected, connected) << ::testing::PrintToString(shown);
}

// The user opens the trace window and connects to the meter over the
// wrapper: the window shows the octets of the network line as they went on
// the wire, the release among them, and the close of the line when the
// session goes.
TEST_F(ProgramRoadTest, TheTraceWindowShowsTheOctetsOfTheNetworkLineAndItsClose)
{
    writeMeterProfile(true);
    // What the meter was asked, kept as long as the meter serves.
    struct Requests {
        std::mutex lock;
        std::vector<ByteArray> apdus;
    };
    const auto requests = std::make_shared<Requests>();
    meter.onRequest = [requests](const ByteArray& apdu) {
        const std::lock_guard<std::mutex> guard(requests->lock);
        requests->apdus.push_back(apdu);
    };
    start();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), 50011));
    auto* window =
        dynamic_cast<QorTracer*>(NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, address, buttons); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    EXPECT_EQ(meter.releases(), 1);

    // The network line's lines, once its close has arrived.
    const auto lineTexts = [window] {
        std::vector<std::string> texts;
        for (const ui::LogLine& line : window->getLog()->lines())
            if (line.text.find("- Network-Client ") != std::string::npos)
                texts.push_back(line.text);
        return texts;
    };
    const auto closed = [&lineTexts] {
        for (const std::string& text : lineTexts())
            if (text.find("Connection closed") != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(ui::test::waitUntil(closed)) << ::testing::PrintToString(lineTexts());
    std::vector<std::string> sent;
    int received = 0;
    for (const std::string& text : lineTexts()) {
        if (const size_t at = text.find(" S-> "); at != std::string::npos)
            sent.push_back(text.substr(at + 5));
        else if (text.find(" R<- ") != std::string::npos)
            ++received;
    }
    ASSERT_FALSE(sent.empty()) << ::testing::PrintToString(lineTexts());
    EXPECT_GT(received, 0);
    // Each frame: the wrapper's header (version 1) and what the meter got,
    // from the association request to the release.
    const std::lock_guard<std::mutex> guard(requests->lock);
    ASSERT_EQ(sent.size(), requests->apdus.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].substr(0, 4), "0001") << i;
        EXPECT_EQ(sent[i].substr(16), byteArrayToHexString(requests->apdus[i]).GetString()) << i;
    }
    EXPECT_EQ(requests->apdus.back().front(), 0x62) << "the release";
}

// File → New with a meter that answers the association but not the maker's
// software identification: whichever tree the user asks for, the program
// reads the meter as a standard meter, and the window shows the objects of
// its association view; for another kind the user is told why.
TEST_F(ProgramRoadTest, AStandardMeterIsReadAsItsAssociationViewWhateverTreeWasAsked)
{
    meter.setValue(SimulatedMeter::kSoftwareIdName, ByteArray());
    start();
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    const struct {
        const char* tree;
        const char* told; // the kind named, empty: nothing told
    } cases[] = {{"Service Tree (Base Meter)", "Service Tree"},
                 {"Parameterisation Tree (Base Meter)", "Parameterisation Tree"},
                 {"dlms User Association View (Base Meter)", ""}};
    for (const auto& c : cases) {
        const char* tree = c.tree;
        SCOPED_TRACE(tree);
        {
            ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, address, buttons, tree); });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
            EXPECT_EQ(centre.runs(), 1);
        }
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
        std::vector<std::string> expected{"Would you like to save the current profile settings?"};
        if (*c.told)
            expected.push_back(std::string("The meter gives no software identification of its maker: it is read as "
                                           "a standard meter, whose ") + c.told
                               + " the program cannot build. The tree shows the meter's association view instead, "
                                 "the objects the meter lists.");
        EXPECT_EQ(boxes, expected);
        boxes.clear();
        ASSERT_NE(document(), nullptr);
        EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
        // The meter's two data objects, each with its logical name and value.
        EXPECT_EQ(treeCtrl()->getItemText(treeCtrl()->getRoot()), "Meter_7");
        ui::TreeItem site = itemNamed("Data / CosemObject_Nr_1");
        ASSERT_NE(site, nullptr);
        EXPECT_NE(itemNamed("Data / CosemObject_Nr_0"), nullptr);
        EXPECT_EQ(treeCtrl()->getChildCount(site), 2);
        clickItem(site);
        // The value's edit shows its blank as a dot.
        EXPECT_NE(editShowing("0000600101FF"), nullptr) << shownEdits();
        EXPECT_NE(editShowing("Site\u00B7" "4"), nullptr) << shownEdits();
        buttons.push_back(ui::IDNO); // not saved
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57602));
        ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
        boxes.clear();
    }
}

// Closing the centre, with its title bar's button or Cancel, leaves the
// program usable: without a document the Communication menu starts a
// connection; over a document the centre comes back and the document
// stays.
TEST_F(ProgramRoadTest, ClosingTheCentreLeavesTheProgramUsable)
{
    start();
    auto communication = [this] {
        std::vector<std::string> out;
        for (const ui::test::ShownMenuItem& item : ui::test::shownMenu(frame(), frame().getCommunicationPopupIndex()))
            out.push_back(item.text + (item.enabled ? "" : " (grayed)"));
        return out;
    };
    {
        ui::test::ModalScript centre([](ui::Dialog& d) { ui::test::closeWindow(d); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    ui::test::pump();
    EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty()) << "nothing was connected";
    EXPECT_EQ(communication(), (std::vector<std::string>{"&New Connection...", "Communication Center..."}));
    {
        ui::test::ModalScript centre([](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDCANCEL)); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48078));
        EXPECT_EQ(centre.runs(), 1);
    }
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            fillInTheCentre(d, address, buttons, "dlms User Association View (Base Meter)");
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48078));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }));
    boxes.clear();
    ServiceDeviceDoc* open = document();
    ASSERT_NE(open, nullptr);
    const int count = treeCtrl()->getCount();

    // Over the document the centre shows its connection and may be closed.
    for (bool titleBar : {true, false}) {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            EXPECT_FALSE(d.getItem(Connector::ID_DOCUMENT_TYPE)->isEnabled()) << "the document keeps its kind";
            EXPECT_EQ(d.getItemText(Connector::ID_STATUS_LEFT), "Connected");
            if (titleBar)
                ui::test::closeWindow(d);
            else
                ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 48078));
        EXPECT_EQ(centre.runs(), 1) << titleBar;
        ui::test::pump();
        EXPECT_EQ(document(), open);
        EXPECT_EQ(treeCtrl()->getCount(), count);
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    EXPECT_TRUE(open->isConnected());
}

// File → New of a parametrisation tree whose defaults name another meter
// configuration than the meter's: the run lets the session go; the user is
// told once, and the new document closes.
TEST_F(ProgramRoadTest, ATreeOfAnotherConfigurationThanTheMetersIsToldAndClosed)
{
    std::filesystem::copy_file(documentsTest::catalogue("Param21.def"), data + "Param21.def");
    documentsTest::writeFile(data + "Param21_BPara.tvm",
                             "View_Model_Version_V_1_9 \r\nParam21 \r\nParam21_BPara \r\n"
                             "Begin_Additional_Declaration \r\n DEF0 Param21.def\r\nEnd_Additional_Declaration \r\n"
                             "RootViewModel 65000 1 \"Production meter\" \"\" \"\" \"0\"\r\n"
                             "  FolderModel 102 CFG01 \"\" \"\" \"\" \"1005\"\r\n"
                             "View_Model_Version_V_1_9_end 0\r\n");
    start();
    const std::string address = "127.0.0.1:" + std::to_string(meter.port());
    {
        ui::test::ModalScript centre(
            [&](ui::Dialog& d) { fillInTheCentre(d, address, buttons, "Parameterisation Tree (Base Meter)"); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[1].rfind("The configuration of the tree does not match the configuration of the device.", 0), 0u)
        << boxes[1];
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
    EXPECT_EQ(meter.releases(), 1);
}

} // namespace
} // namespace devicedocsTest
