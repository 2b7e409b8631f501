// A tree reads and writes only the meter it was made from: the user makes a
// tree of the test meter, disconnects, and connects the document through
// its Communication Center to another meter (another logical device name,
// by short names other short names, the other referencing), or saves the
// tree and opens it later. Before anything of the tree is read or written
// the meter is compared with it; another meter is told naming both, nothing
// is read or written, and a new tree of it is offered in its own window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/start/tests/StandardMeterRoadSupport.h"
#include "base/tests/HeldAnswer.h"
#include "testmeter/CosemObjects.h"
#include "ui/GuiThread.h"
#include "views/dialogs/StatusDialog.h"

namespace devicedocsTest {
namespace {

constexpr const char* kOtherName = "GRX0000000054321";
constexpr const char* kOwnName = "QTM0000000012345";

class TreeMeterRoadTest : public StandardMeterRoadTest {
protected:
    // The box of a tree that met another meter, with the words that tell
    // the two apart.
    static std::string otherMeterBox(const std::string& words)
    {
        return "This tree was made from another meter than the one connected: nothing was read or written. A tree "
               "reads and writes only the meter it was made from.\n" +
               words +
               "\n\nMake a new tree of the meter connected, in a window of its own? No lets the connection go, and "
               "this tree stays as it is.";
    }
    static std::string otherNameWords()
    {
        return std::string("The tree is of the meter \"") + kOwnName + "\"; the meter connected is \"" + kOtherName +
               "\".";
    }
    // The site name as the meter holds it.
    static ByteArray site(const char* text) { return testmeter::DataWriter().visibleString(text).octets(); }

    // The meter on the line goes; another takes its place, on a port of its
    // own, with its site name "Site B".
    void replaceTheMeter(const std::function<void(testmeter::TestMeterConfig&)>& change)
    {
        ASSERT_NO_FATAL_FAILURE(restartMeter(change));
        ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, site("Site B")));
        meter->resetCounts();
    }
    // The document's own Communication Center, filled in for the meter on
    // the line, and Connect.
    void connectThroughTheCentre()
    {
        centrePort = meter->port();
        {
            ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
            ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
            ASSERT_EQ(centre.runs(), 1);
        }
        ui::test::pump();
        ASSERT_TRUE(document()->getDocumentSession() != nullptr) << ::testing::PrintToString(boxes);
        boxes.clear();
        buttons.clear();
    }
    void disconnectTheDocument()
    {
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineDisconnect));
        ASSERT_TRUE(ui::test::waitUntil([this] { return !document()->isConnected(); }));
        boxes.clear();
    }
    // The command on what is marked, to the run's end and past its box.
    void runOnTheMarks(int command)
    {
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        ui::test::pump();
    }
    // What the meter was asked beyond its identity: the values of the
    // tree's objects, read or written.
    int valuesAsked()
    {
        const testmeter::TestMeterCounts c = meter->counts();
        const int identity = GetParam().referencing == Referencing::ShortNames ? 2 : 1;
        return c.getNormal + c.getWithList + c.readItems - identity + c.setNormal + c.setWithList + c.writes +
               c.actions;
    }
    // Connect through the centre to the other meter on the line, Load of
    // the marks, and Yes to the tree of the meter connected: back when that
    // tree shows in a window of its own.
    void makeTheTreeOfTheMeterConnected(ServiceDeviceDoc* first)
    {
        ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
        buttons.push_back(ui::IDYES);
        ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
        ASSERT_TRUE(ui::test::waitUntil(
            [this, first] { return document() != first && ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
    }
    // The site name marked on the meter connected, the line closed, and
    // another meter with another logical device name in its place.
    void markTheSiteNameAndMeetAnotherMeter()
    {
        ASSERT_NO_FATAL_FAILURE(connectTheDocument());
        clickItem(objectItem("0000600101FF"));
        ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
        ui::test::pump();
        ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
        ASSERT_NO_FATAL_FAILURE(
            replaceTheMeter([](testmeter::TestMeterConfig& c) { c.logicalDeviceName = kOtherName; }));
    }
    void expectTheSiteNameShown(const char* text)
    {
        clickItem(objectItem("0000600101FF"));
        EXPECT_NE(editShowing(std::string("Site\u00B7") + text), nullptr) << shownEdits();
    }
};

// Another logical device name: Load and Send of the marks are told naming
// both meters, and neither reads nor writes; No lets the line go. Yes makes
// the tree of the meter connected in a window of its own, which takes the
// line, while the first keeps its tree.
TEST_P(TreeMeterRoadTest, AnotherMeterIsToldNamingBothAndNothingOfTheTreeReachesIt)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    EXPECT_EQ(treeTexts().front(), kOwnName);
    ui::TreeItem siteItem = nullptr;
    ASSERT_NO_FATAL_FAILURE(retypeTheSiteName("Site Z", siteItem));
    clickItem(siteItem);
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    ASSERT_NO_FATAL_FAILURE(replaceTheMeter([](testmeter::TestMeterConfig& c) { c.logicalDeviceName = kOtherName; }));
    ServiceDeviceDoc* first = document();

    for (const int command : {static_cast<int>(ServiceDeviceDoc::kLoadMarked), static_cast<int>(ServiceDeviceDoc::kSendMarked)}) {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
        ASSERT_NO_FATAL_FAILURE(runOnTheMarks(command));
        EXPECT_EQ(boxes, std::vector<std::string>{otherMeterBox(otherNameWords())});
        boxes.clear();
        EXPECT_FALSE(document()->isConnected());
        EXPECT_EQ(valuesAsked(), 0);
        EXPECT_EQ(meter->counts().unlistedNames, 0);
        EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), site("Site B"));
        EXPECT_EQ(document(), first);
        ASSERT_NO_FATAL_FAILURE(expectTheSiteNameShown("Z"));
        meter->resetCounts();
    }

    ASSERT_NO_FATAL_FAILURE(makeTheTreeOfTheMeterConnected(first));
    EXPECT_EQ(boxes, std::vector<std::string>{otherMeterBox(otherNameWords())});
    EXPECT_EQ(treeTexts().front(), kOtherName);
    EXPECT_TRUE(document()->isConnected());
    ASSERT_NO_FATAL_FAILURE(expectTheSiteNameShown("B"));
    EXPECT_EQ(meter->counts().associations, 1);
    EXPECT_EQ(m_app->getDocTemplate()->getDocuments().size(), 2u);
    EXPECT_FALSE(first->isConnected());
    EXPECT_EQ(meter->value(testmeter::obis::kSiteName, 2), site("Site B"));
}

// The tree that Yes makes holds the line it took over, and its
// Communication Center shows what that line was made with (where the
// meter is, the access level, the start protocol), after a Disconnect
// too, and connects it again so; while connected it says so.
using TreeOfTheMeterConnectedTest = TreeMeterRoadTest;

TEST_P(TreeOfTheMeterConnectedTest, ShowsTheLineItTookOverInItsCentre)
{
    ASSERT_NO_FATAL_FAILURE(markTheSiteNameAndMeetAnotherMeter());
    ServiceDeviceDoc* first = document();
    ASSERT_NO_FATAL_FAILURE(makeTheTreeOfTheMeterConnected(first));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    const std::string host = "127.0.0.1:" + std::to_string(meter->port());
    const int associations = meter->counts().associations;
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "connected" : "disconnected");
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            EXPECT_EQ(d.getItem(C::ID_STATUS_LEFT)->getText(), connected ? "Connected" : "");
            EXPECT_EQ(comboOf(d, C::ID_IP_ADDRESS).getText(), host);
            EXPECT_EQ(comboOf(d, C::ID_ACCESS_LEVEL).getText(), kWriterLevel);
            EXPECT_EQ(comboOf(d, C::ID_START_PROTOCOL).getText(), startProtocol());
            if (connected) {
                ui::test::click(*d.getItem(ui::IDCANCEL));
                return;
            }
            buttons.push_back(ui::IDNO);
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
        ASSERT_EQ(centre.runs(), 1);
        ASSERT_TRUE(ui::test::waitUntil([this] { return document()->isConnected(); }, 30000))
            << ::testing::PrintToString(boxes);
    }
    EXPECT_EQ(meter->counts().associations, associations + 1);
    EXPECT_EQ(toldBoxes(), std::vector<std::string>{});
}

// By short names the same name on another meter of the kind is not enough:
// its objects lie at other short names, and the tree's names, which would
// reach other attributes there, are not sent: neither by Load nor by Send.
// The tree's own meter, connected again, reads as before.
using TreeShortNamesRoadTest = TreeMeterRoadTest;

TEST_P(TreeShortNamesRoadTest, AMeterWithItsObjectsAtOtherShortNamesIsToldAndTheTreeKept)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(markAndRun(objectItem("0000600101FF"), ServiceDeviceDoc::kLoadMarked));
    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    const std::vector<std::string> tree = treeTexts();
    ASSERT_NO_FATAL_FAILURE(replaceTheMeter([](testmeter::TestMeterConfig& c) { c.shortNameOffset = 0x1000; }));
    const std::string words = std::string("The tree is of the meter \"") + kOwnName + "\", and the meter connected, \"" +
                              kOwnName + "\", keeps its objects at other short names: the tree holds 0-0:42.0.0*255 " +
                              "(class 1) at 0x0100, the meter at 0x1100.";
    for (const int command : {static_cast<int>(ServiceDeviceDoc::kLoadMarked), static_cast<int>(ServiceDeviceDoc::kSendMarked)}) {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
        ASSERT_NO_FATAL_FAILURE(runOnTheMarks(command));
        EXPECT_EQ(boxes, std::vector<std::string>{otherMeterBox(words)});
        boxes.clear();
        EXPECT_FALSE(document()->isConnected());
        EXPECT_EQ(valuesAsked(), 0);
        EXPECT_EQ(meter->counts().unlistedNames, 0);
        EXPECT_EQ(treeTexts(), tree);
        meter->resetCounts();
    }

    ASSERT_NO_FATAL_FAILURE(replaceTheMeter([](testmeter::TestMeterConfig& c) { c.shortNameOffset = 0; }));
    ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
    ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(document()->isConnected());
    ASSERT_NO_FATAL_FAILURE(expectTheSiteNameShown("B"));
}

// By short names the comparison reads the meter's whole object list, which
// takes a while over a slow line: the user's Cancel is live in it and ends
// it, and nothing of the tree is read.
TEST_P(TreeShortNamesRoadTest, TheComparisonsReadOfTheObjectListCanBeCancelled)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(markAndRun(objectItem("0000600101FF"), ServiceDeviceDoc::kLoadMarked));
    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, site("Site C")));
    ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
    meter->resetCounts();
    // The meter holds its answer to the object list until the user is done.
    auto hold = std::make_shared<HeldAnswer>();
    meter->setRequestObserver([hold](const ByteArray& apdu) {
        if (apdu == ByteArray{0x05, 0x01, 0x02, 0xFA, 0x08})
            hold->hold(std::chrono::seconds(20));
    });
    // The user looks at the progress now and then while the meter holds
    // its answer, and presses Cancel once it is live.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    std::thread user([hold, cancelled] {
        hold->waitUntilHeld(std::chrono::seconds(20));
        // Until the meter lets its answer go: however slow the machine is in
        // bringing the progress up, the user is still looking.
        while (!cancelled->load() && !hold->isReleased()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ui::GuiThread::post([cancelled] {
                StatusDialog* progress = StatusDialog::getInstance(false);
                ui::Window* cancel = progress ? progress->getItem(StatusDialog::kCancelId) : nullptr;
                if (cancelled->load() || !cancel || !progress->isVisible() || !cancel->isEnabled())
                    return;
                cancelled->store(true);
                ui::test::click(*cancel);
            });
        }
    });
    ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
    hold->release();
    user.join();
    meter->setRequestObserver({});
    EXPECT_TRUE(cancelled->load());
    EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    for (const std::string& box : boxes)
        EXPECT_NE(box.find("cancelled"), std::string::npos) << box;
    // Only the object list was asked, and nothing more once it was cancelled.
    // The meter counts the held request once it lets the answer go.
    EXPECT_TRUE(ui::test::waitUntil([this] { return meter->counts().readItems > 0; }));
    EXPECT_EQ(meter->counts().readItems, 1);
    EXPECT_EQ(meter->counts().writes, 0);
    clickItem(objectItem("0000600101FF"));
    EXPECT_EQ(editShowing("Site\u00B7C"), nullptr) << shownEdits();
}

// A tree of one referencing meets a meter of the other: told, naming both
// and how each is read.
using TreeReferencingRoadTest = TreeMeterRoadTest;

TEST_P(TreeReferencingRoadTest, ATreeOfTheOtherReferencingIsToldHowEachIsRead)
{
    const bool shortNames = GetParam().referencing == Referencing::ShortNames;
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(markAndRun(objectItem("0000600101FF"), ServiceDeviceDoc::kLoadMarked));
    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    ASSERT_NO_FATAL_FAILURE(replaceTheMeter([&](testmeter::TestMeterConfig& c) {
        c.referencing = shortNames ? Referencing::LogicalNames : Referencing::ShortNames;
    }));
    chosenProfile = shortNames ? "StandardMeter" : "StandardMeterShortNames";
    ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
    ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
    const std::string own = shortNames ? "short names" : "logical names";
    const std::string other = shortNames ? "logical names" : "short names";
    EXPECT_EQ(boxes, std::vector<std::string>{otherMeterBox(std::string("The tree is of the meter \"") + kOwnName +
                                                            "\", read by " + own + "; the meter connected, \"" +
                                                            kOwnName + "\", is read by " + other + ".")});
    EXPECT_FALSE(document()->isConnected());
    const testmeter::TestMeterCounts c = meter->counts();
    EXPECT_EQ(c.setNormal + c.setWithList + c.writes + c.getWithList + c.unlistedNames, 0);
    EXPECT_LE(c.getNormal + c.readItems, 2);
}

// A saved tree opened later is compared at its first connect as a tree just
// read: its own meter reads, another is told.
using SavedTreeMeterRoadTest = TreeMeterRoadTest;

TEST_P(SavedTreeMeterRoadTest, ASavedTreeOpenedLaterMeetsOnlyItsOwnMeter)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ASSERT_NO_FATAL_FAILURE(markAndRun(objectItem("0000600101FF"), ServiceDeviceDoc::kLoadMarked));
    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    ASSERT_NO_FATAL_FAILURE(saveCloseAndOpen(work + "Own.ddu"));
    ASSERT_TRUE(meter->setValue(testmeter::obis::kSiteName, 2, site("Site C")));
    ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
    ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    ASSERT_NO_FATAL_FAILURE(expectTheSiteNameShown("C"));

    ASSERT_NO_FATAL_FAILURE(disconnectTheDocument());
    ASSERT_NO_FATAL_FAILURE(replaceTheMeter([](testmeter::TestMeterConfig& c) { c.logicalDeviceName = kOtherName; }));
    ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
    ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
    EXPECT_EQ(boxes, std::vector<std::string>{otherMeterBox(otherNameWords())});
    EXPECT_EQ(valuesAsked(), 0);
    ASSERT_NO_FATAL_FAILURE(expectTheSiteNameShown("C"));
}

// The box of another meter meets the window showing the line as it is,
// open (its state, the meter's place in the message line, Disconnect live
// on the tool bar), whether the Load went over a line the centre had
// connected or the Load itself opened the centre, whose Connect made it.
using TreeMeterBoxRoadTest = TreeMeterRoadTest;

TEST_P(TreeMeterBoxRoadTest, TheBoxOfAnotherMeterMeetsTheWindowShowingTheLineOpen)
{
    ASSERT_NO_FATAL_FAILURE(markTheSiteNameAndMeetAnotherMeter());
    centrePort = meter->port();
    std::vector<std::string> shown;
    ui::MessageBoxSink fixture;
    fixture = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        if (request.text.rfind("This tree was made from another meter", 0) == 0)
            shown.push_back(std::string(toolBarEnables(kLineDisconnect) ? "Disconnect enabled; " : "") +
                            connectionPane() + "; " + frame().getPaneText(CMainFrame::kPaneMessage));
        return fixture(request);
    });
    for (const bool loadOpensTheCentre : {false, true}) {
        SCOPED_TRACE(loadOpensTheCentre ? "the Load opens the centre" : "the centre connected before");
        shown.clear();
        if (loadOpensTheCentre) {
            ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
            ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
            ASSERT_EQ(centre.runs(), 1);
        } else {
            ASSERT_NO_FATAL_FAILURE(connectThroughTheCentre());
            ASSERT_NO_FATAL_FAILURE(runOnTheMarks(ServiceDeviceDoc::kLoadMarked));
        }
        EXPECT_EQ(shown, std::vector<std::string>{"Disconnect enabled; TCP/IP - dlms; Meter at " + lineText()});
        EXPECT_FALSE(document()->isConnected());
        boxes.clear();
        buttons.clear();
    }
    ui::setMessageBoxSink(fixture);
}

using TreeNameRoadTest = TreeMeterRoadTest;

// A meter whose logical device name cannot be a file name (it holds a line
// break): the tree takes a name made of it that can be, the user is told
// once, and the line stands.
TEST_P(TreeNameRoadTest, AMeterNameThatCanNotBeAFileNameGivesTheTreeOneAndTheLineStands)
{
    ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& c) { c.logicalDeviceName = "QTM\r\n0001"; }));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
        << ::testing::PrintToString(boxes);
    ui::test::pump();
    EXPECT_EQ(toldBoxes(), std::vector<std::string>{
                               "The tree takes another name than the meter's.\nThe meter's logical device name can not "
                               "become a file name (letters, digits, '_', '-' and inner dots, at most 64 characters): "
                               "the tree is named QTM_0001."});
    boxes.clear();
    EXPECT_EQ(treeTexts().front(), "QTM_0001");
    EXPECT_TRUE(document()->isConnected());
    EXPECT_TRUE(toolBarEnables(kLineDisconnect));
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    EXPECT_EQ(meter->counts().associations, 1);
}

const RoadCase kTreeCases[] = {
    {"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, TreeMeterRoadTest, ::testing::ValuesIn(kTreeCases), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, TreeOfTheMeterConnectedTest, ::testing::Values(kTreeCases[0], kTreeCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, TreeShortNamesRoadTest, ::testing::Values(kTreeCases[1], kTreeCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, TreeReferencingRoadTest, ::testing::Values(kTreeCases[0], kTreeCases[1]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, SavedTreeMeterRoadTest, ::testing::Values(kTreeCases[0], kTreeCases[3]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, TreeNameRoadTest, ::testing::Values(kTreeCases[0], kTreeCases[2]), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, TreeMeterBoxRoadTest, ::testing::Values(kTreeCases[0], kTreeCases[3]), caseName);

} // namespace
} // namespace devicedocsTest
