// The communication centre of a document that is connected, driven as a
// user would against the test meter: Disconnect and Connect again to
// another address keeps the document's tree and its kind; a centre that
// File → New opened and the user cancelled, whatever it showed, leaves the
// open line as its association made it, and a Disconnect is answered at
// once. Over the wrapper and HDLC.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/start/tests/ProgramRoadSupport.h"
#include "app/start/tests/StandardMeterRoadSupport.h"
#include "testmeter/TestMeter.h"

namespace devicedocsTest {
namespace {

constexpr const char* kCommunicationUnitTree = "Parameterisation Tree (Communication Unit)";

class CommunicationCentreRoadTest : public StandardMeterRoadTest {
protected:
    using Clock = std::chrono::steady_clock;

    // The document's title as the Window menu lists it.
    std::string windowMenuTitle()
    {
        for (int popup = 0; popup < 10; ++popup) {
            const std::vector<ui::test::ShownMenuItem> items = ui::test::shownMenu(frame(), popup);
            for (const ui::test::ShownMenuItem& item : items)
                if (item.id >= CMainFrame::kFirstWindowEntry && item.checked)
                    return item.text;
        }
        return std::string();
    }
    std::string treeKindPane() { return frame().getPaneText(CMainFrame::kPaneTreeMode); }
    std::string connectionPane() { return frame().getPaneText(CMainFrame::kPaneConnection); }
    std::string messagePane() { return frame().getPaneText(CMainFrame::kPaneMessage); }
    static std::string fileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // File → New through the centre as the user fills it in, Connect, the
    // profile not saved; back once the new tree shows.
    void newDocumentFilledIn(const std::function<void(ui::Dialog&)>& fillIn)
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(fillIn(d));
            ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            buttons.push_back(ui::IDNO);
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNew));
        ASSERT_EQ(centre.runs(), 1);
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
    }
    // The document's own centre: Disconnect, and how long the click took
    // to come back.
    static Clock::duration clickDisconnect(ui::Dialog& d)
    {
        const Clock::time_point before = Clock::now();
        ui::test::click(*d.getItem(C::ID_DISCONNECT));
        return Clock::now() - before;
    }
};

// Disconnect in the document's centre, the meter at another address, that
// address typed and Connect: the meter there is called, and the document
// keeps its tree, its kind and its objects, in the window and in its file.
// From the Disconnect on, the status bar names the meter no more.
TEST_P(CommunicationCentreRoadTest, AReconnectToANewAddressKeepsTheTreeItsKindAndItsObjects)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    const std::vector<std::string> shown = treeTexts();
    const std::string title = windowMenuTitle();
    EXPECT_NE(title.find("DLMS Tree"), std::string::npos) << title;
    EXPECT_EQ(treeKindPane(), "dlms UA Tree");

    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            EXPECT_FALSE(d.getItem(C::ID_DOCUMENT_TYPE)->isEnabled());
            // Connect is greyed, and the dialog says why.
            EXPECT_FALSE(d.getItem(C::ID_CONNECT)->isEnabled());
            EXPECT_EQ(d.getItem(C::ID_CONNECT_HINT)->getText(),
                      "This tree is connected. To connect it with other settings, press Disconnect first.");
            EXPECT_NE(messagePane().find(std::to_string(meter->port())), std::string::npos) << messagePane();
            clickDisconnect(d);
            EXPECT_EQ(meter->counts().releases, 1);
            EXPECT_EQ(d.getItem(C::ID_CONNECT_HINT)->getText(), "");
            // The status bar, while the centre is still open, names no
            // meter any more; nor does the centre.
            EXPECT_EQ(connectionPane(), "Disconnected");
            EXPECT_EQ(messagePane(), "");
            EXPECT_EQ(d.getItem(C::ID_STATUS_RIGHT)->getText(), "");
            ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig&) {}));
            if (GetParam().line == LineKind::Tcp)
                retypeAndLeave(d, C::ID_IP_ADDRESS, "127.0.0.1:" + std::to_string(meter->port()),
                               C::ID_NETWORK_DELAYS);
            ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            buttons.push_back(ui::IDNO);
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == 1; }, 30000))
        << ::testing::PrintToString(boxes);
    ui::test::pump();
    EXPECT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    boxes.clear();
    EXPECT_EQ(meter->counts().misaddressed, 0);
    EXPECT_NE(connectionPane(), "Disconnected");
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
    EXPECT_EQ(windowMenuTitle(), title);
    EXPECT_EQ(treeKindPane(), "dlms UA Tree");
    EXPECT_EQ(treeTexts(), shown);

    // Saved and opened again: every object.
    const std::string path = work + "Reconnected.ddu";
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(path));
    EXPECT_NE(fileText(path).find("DLMSTree"), std::string::npos);
    EXPECT_EQ(treeTexts(), shown);
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
}

// File → New while the document is connected: the communication unit's
// tree chosen, then Cancel. The document's centre then disconnects at once,
// and the release goes to the meter's own address, where the association
// went.
TEST_P(CommunicationCentreRoadTest, ACancelledCentreOfAnotherKindLeavesTheOpenLineWhereItsAssociationWent)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_TRUE(d.getItem(C::ID_DOCUMENT_TYPE)->isEnabled());
            EXPECT_EQ(d.getItem(C::ID_CONNECT_HINT)->getText(),
                      "The connection to 127.0.0.1:" + std::to_string(meter->port())
                          + " is open. To connect with other settings, disconnect it first.");
            pickEntry(d, C::ID_DOCUMENT_TYPE, kCommunicationUnitTree);
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kNew));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().size() == 1; }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    Clock::duration took{};
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            took = clickDisconnect(d);

            EXPECT_EQ(meter->counts().releases, 1);
            EXPECT_EQ(meter->counts().misaddressed, 0);
            // The dialog takes the user's next click.
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
        EXPECT_EQ(centre.runs(), 1);
    }
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([&] { return connectionPane() == "Disconnected"; }));
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
    EXPECT_EQ(treeKindPane(), "dlms UA Tree");
}

// A meter that has stopped answering: the Disconnect does not wait out the
// line's time-out for the answer to its release, and says nothing of it.
TEST_P(CommunicationCentreRoadTest, ADisconnectFromASilentMeterIsOverAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    meter->setSilent(true);
    Clock::duration took{};
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            took = clickDisconnect(d);
            ui::test::click(*d.getItem(ui::IDCANCEL));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kCommunicationCenter));
        EXPECT_EQ(centre.runs(), 1);
    }
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(connectionPane(), "Disconnected");
    EXPECT_EQ(meter->counts().openLines, 0);
}

// The parameterisation tree of the base meter asked for a standard meter,
// which has none: the tree shows the meter's association view, and the
// user is told why in words.
TEST_P(CommunicationCentreRoadTest, AKindAStandardMeterCannotShowIsToldAndItsAssociationViewShown)
{
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocumentFilledIn([&](ui::Dialog& d) {
        pickEntry(d, C::ID_DOCUMENT_TYPE, "Parameterisation Tree (Base Meter)");
        pickEntry(d, C::ID_PROFILES, "StandardMeter");
        retypeAndLeave(d, C::ID_IP_ADDRESS, "127.0.0.1:" + std::to_string(meter->port()), C::ID_NETWORK_DELAYS);
        pickEntry(d, C::ID_START_PROTOCOL, startProtocol());
    }));
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[1].rfind("The meter gives no software identification of its maker: it is read as a standard "
                             "meter, whose Parameterisation Tree the program cannot build.",
                             0),
              0u)
        << boxes[1];
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
    EXPECT_EQ(treeKindPane(), "dlms UA Tree");
    EXPECT_NE(objectItem("0000600101FF"), nullptr) << "the meter's own objects";
}

using CommunicationCentreLineTest = CommunicationCentreRoadTest;

// The shipped profile of standard meters, which reaches them by the wrapper
// over TCP, and the serial port picked for a meter on the optical probe:
// the centre offers no wrapper there and shows HDLC, and Connect reads the
// meter's tree over it.
TEST_P(CommunicationCentreLineTest, ASerialPortTakesTheWrappersPlaceByHdlc)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocumentFilledIn([&](ui::Dialog& d) {
        pickEntry(d, C::ID_DOCUMENT_TYPE, kAssociationView);
        pickEntry(d, C::ID_PROFILES, "StandardMeter");
        ASSERT_EQ(ui::test::shownText(*d.getItem(C::ID_START_PROTOCOL)), "COSEM Wrapper");
        pickEntry(d, C::ID_INTERFACE, "COM1");
        EXPECT_EQ(ui::test::shownText(*d.getItem(C::ID_START_PROTOCOL)), "HDLC");
        EXPECT_LT(indexOfEntry(d, C::ID_START_PROTOCOL, "COSEM Wrapper"), 0);
        pickEntry(d, C::ID_ACCESS_LEVEL, kWriterLevel);
    }));
    EXPECT_EQ(boxes, std::vector<std::string>{"Would you like to save the current profile settings?"});
    EXPECT_EQ(meter->counts().associations, 1);
}

const RoadCase kCentreCases[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, CommunicationCentreRoadTest, ::testing::ValuesIn(kCentreCases), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, CommunicationCentreLineTest,
                         ::testing::Values(RoadCase{"SerialLine", Referencing::LogicalNames, Transport::Hdlc,
                                                    LineKind::Pty, FaultyList::None}),
                         caseName);

} // namespace
} // namespace devicedocsTest
