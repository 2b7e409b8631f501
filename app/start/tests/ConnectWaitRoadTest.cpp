// A Connect to a meter that takes the line and answers nothing, on every
// line a standard meter is reached by (the wrapper and HDLC on TCP, HDLC
// and IEC mode E on the optical probe's serial line) and by every road a
// Connect takes (File → New, the centre's Connect, the next command after
// the meter closed the idle line): the wait says which meter it waits for
// and counts, the window repaints, Cancel is live and ends the wait at
// once, the line closed and nothing connected, the window as before the
// Connect; the next Connect reaches the meter. Beside it: the centre's own
// Cancel connects nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options/CAdvHdlcPropertyPage.h"
#include "app/options/CAdvWRAPPERPropertyPage.h"
#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

using WaitClock = UserAtTheWait::Clock;

class ConnectWaitRoadTest : public StandardMeterRoadTest {
protected:
    void waitForTheTree()
    {
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
            << ::testing::PrintToString(boxes);
        EXPECT_TRUE(toldBoxes().empty()) << ::testing::PrintToString(boxes);
        boxes.clear();
    }
    // The document's centre, Connect as the user leaves it filled in.
    void connectInTheCentre(const std::function<void()>& onConnect = {})
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            if (onConnect)
                onConnect();
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
        ASSERT_EQ(centre.runs(), 1);
    }
};

TEST_P(ConnectWaitRoadTest, TheWaitForASilentMeterCountsAndItsCancelEndsItAtOnceOnEveryRoad)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();

    // File → New.
    meter->setLineSilent(true);
    {
        UserAtTheWait user(frame());
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [&](ui::Dialog&) { user.begin(); }));
        const WaitClock::time_point ended = WaitClock::now();
        ASSERT_NO_FATAL_FAILURE(expectTheWaitShownAndCancelled(user, ended, "File → New"));
        EXPECT_TRUE(m_app->getDocTemplate()->getDocuments().empty());
    }
    meter->setLineSilent(false);
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_NO_FATAL_FAILURE(waitForTheTree());
    const int treeItems = treeCtrl()->getCount();

    // The centre's Connect of the document, its line disconnected.
    ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kLineDisconnect));
    ASSERT_TRUE(ui::test::waitUntil([this] { return connectionPane() == "Disconnected"; }, 10000));
    meter->setLineSilent(true);
    {
        UserAtTheWait user(frame());
        ASSERT_NO_FATAL_FAILURE(connectInTheCentre([&] { user.begin(); }));
        const WaitClock::time_point ended = WaitClock::now();
        ASSERT_NO_FATAL_FAILURE(expectTheWaitShownAndCancelled(user, ended, "the centre's Connect"));
        ASSERT_NE(document(), nullptr);
        EXPECT_EQ(treeCtrl()->getCount(), treeItems);
        EXPECT_FALSE(document()->isConnected());
    }
    meter->setLineSilent(false);
    const int associations = meter->counts().associations;
    ASSERT_NO_FATAL_FAILURE(connectInTheCentre());
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().associations == associations + 1; }, 30000));
    ASSERT_TRUE(ui::test::waitUntil([this] { return connectionPane() != "Disconnected"; }, 30000));
    EXPECT_TRUE(toldBoxes().empty()) << ::testing::PrintToString(boxes);
    boxes.clear();

    // The next command after the meter closed the idle line calls it
    // again: its Cancel leaves the tree as it was.
    if (GetParam().transport != Transport::Wrapper)
        return;
    meter->closeIdleLines();
    ASSERT_TRUE(ui::test::waitUntil([this] { return connectionPane() == "Disconnected"; }, 10000));
    meter->setLineSilent(true);
    {
        UserAtTheWait user(frame());
        clickItem(objectItem("0000600101FF"));
        user.begin();
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
        const WaitClock::time_point ended = WaitClock::now();
        ASSERT_NO_FATAL_FAILURE(expectTheWaitShownAndCancelled(user, ended, "the next command"));
        EXPECT_EQ(treeCtrl()->getCount(), treeItems);
    }
}

// The wait's bar is scaled to the line's own time-out: it fills as that
// runs out, and is nearly full when the line gives the silent meter up (its
// waits shortened in Advanced, as the user may).
TEST_P(ConnectWaitRoadTest, TheWaitsBarFillsAsTheLinesOwnTimeOutRunsOut)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    meter->setLineSilent(true);
    double filled = -1;
    ui::MessageBoxSink fixture;
    fixture = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& request) {
        int lower = 0;
        int upper = 0;
        if (StatusDialog* wait = StatusDialog::getInstance(false); wait && filled < 0 && request.text != kSaveProfileQuestion) {
            wait->getProgressRange(lower, upper);
            filled = upper > lower ? double(wait->getProgressPos() - lower) / (upper - lower) : 0;
        }
        return fixture(request);
    });
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [&](ui::Dialog& d) {
        if (GetParam().transport == Transport::Wrapper)
            ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedWRAPPER", [&](PersistentPropertyPage& page) {
                retype(*page.getItem(CAdvWRAPPERPropertyPage::ID_RECEIVE_TIMEOUT), "1500");
            }));
        else if (GetParam().transport == Transport::Hdlc)
            ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedHDLC", [&](PersistentPropertyPage& page) {
                retype(*page.getItem(CAdvHdlcPropertyPage::ID_OPENING_RETRY), "1");
            }));
    }));
    ASSERT_TRUE(ui::test::waitUntil([this] { return !toldBoxes().empty(); }, 60000));
    ui::setMessageBoxSink(fixture);
    EXPECT_NE(toldBoxes().front().find("does not respond"), std::string::npos) << toldBoxes().front();
    EXPECT_GE(filled, 0.75);
    EXPECT_LE(filled, 1.0);
    std::printf("connect wait, %s: the bar %.0f %% full when the line gave up\n", GetParam().name, filled * 100);
    boxes.clear();
}

using CentreCancelRoadTest = ConnectWaitRoadTest;

// The centre's Cancel leaves the line as it was and sends nothing: after
// the meter closed the idle line, and with a silent meter.
TEST_P(CentreCancelRoadTest, TheCentresCancelConnectsNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    std::atomic<int> requests{0};
    meter->setRequestObserver([&requests](const ByteArray&) { ++requests; });
    meter->closeIdleLines();
    ASSERT_TRUE(ui::test::waitUntil([this] { return connectionPane() == "Disconnected"; }, 10000));
    const int associations = meter->counts().associations;
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a silent meter" : "a meter that answers");
        meter->setLineSilent(silent);
        long long cancelMs = -1;
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            const WaitClock::time_point begin = WaitClock::now();
            ui::test::click(*d.getItem(ui::IDCANCEL));
            cancelMs = std::chrono::duration_cast<std::chrono::milliseconds>(WaitClock::now() - begin).count();
        });
        const WaitClock::time_point begin = WaitClock::now();
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
        const long long commandMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(WaitClock::now() - begin).count();
        ASSERT_EQ(centre.runs(), 1);
        // Whatever went out would have been answered by now.
        ui::test::waitUntil([] { return false; }, 300);
        EXPECT_EQ(requests.load(), 0);
        EXPECT_EQ(meter->counts().associations, associations);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        EXPECT_EQ(connectionPane(), "Disconnected");
        std::printf("the centre's Cancel, %s: %lld ms, the command %lld ms\n", silent ? "silent meter" : "answering meter",
                    cancelMs, commandMs);
    }
    meter->setRequestObserver({});
}

// Load or Send on a document the user disconnected opens the centre: its
// Cancel reads and writes nothing and tells nothing, whichever command
// asked for the line.
TEST_P(CentreCancelRoadTest, TheCancelOfTheCentreACommandOpensTellsNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    ui::TreeItem site = objectItem("0000600101FF");
    ASSERT_NE(site, nullptr);
    clickItem(site);
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ASSERT_TRUE(ui::test::clickToolBarButton(frame(), kLineDisconnect));
    ASSERT_TRUE(ui::test::waitUntil([this] { return connectionPane() == "Disconnected"; }, 10000));
    std::atomic<int> requests{0};
    meter->setRequestObserver([&requests](const ByteArray&) { ++requests; });
    for (const int command : {ServiceDeviceDoc::kLoadSelected, ServiceDeviceDoc::kSendSelected,
                              ServiceDeviceDoc::kLoadMarked, ServiceDeviceDoc::kSendMarked}) {
        SCOPED_TRACE(command);
        clickItem(site);
        ui::test::ModalScript centre([](ui::Dialog& d) { ui::test::click(*d.getItem(ui::IDCANCEL)); });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), command));
        EXPECT_EQ(centre.runs(), 1);
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
        ui::test::pump();
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        EXPECT_EQ(requests.load(), 0);
        EXPECT_EQ(connectionPane(), "Disconnected");
    }
    meter->setRequestObserver({});
}

const RoadCase kWaitLines[] = {
    {"Wrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"HdlcOnTcp", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"SerialLine", Referencing::LogicalNames, Transport::Hdlc, LineKind::Pty, FaultyList::None},
    {"ModeE", Referencing::LogicalNames, Transport::ModeE, LineKind::Pty, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Lines, ConnectWaitRoadTest, ::testing::ValuesIn(kWaitLines), caseName);
INSTANTIATE_TEST_SUITE_P(Lines, CentreCancelRoadTest, ::testing::Values(kWaitLines[0]), caseName);

} // namespace
} // namespace devicedocsTest
