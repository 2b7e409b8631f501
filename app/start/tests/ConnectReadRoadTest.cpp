// A Connect reads nothing that no command asked for: the tree's marks wait
// for the user's Load. The root marked and read, the document disconnected,
// and Connect in its Communication Center, or the meter closing the idle
// line and the next command a Load of one node: the meter is asked for the
// association and the node, never for the marked tree. By logical names on
// HDLC and by short names over the wrapper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

class ConnectReadRoadTest : public StandardMeterRoadTest {
protected:
    // The requests that read values, by either referencing.
    int reads() const
    {
        const testmeter::TestMeterCounts c = meter->counts();
        return c.getNormal + c.getWithList + c.getNext + c.reads;
    }
    // Connected, the root marked and read, the line closed by the user.
    void markAndReadTheRootAndDisconnect()
    {
        ASSERT_NO_FATAL_FAILURE(connectTheDocument());
        ASSERT_NO_FATAL_FAILURE(markAndRun(treeCtrl()->getRoot(), ServiceDeviceDoc::kLoadMarked));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
        boxes.clear();
        ASSERT_GT(reads(), 20) << "the marked root reads the whole tree";
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineDisconnect));
        ASSERT_TRUE(ui::test::waitUntil([this] { return !document()->isConnected(); }));
        boxes.clear();
    }
};

TEST_P(ConnectReadRoadTest, TheCentresConnectAssociatesAndReadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(markAndReadTheRootAndDisconnect());
    meter->resetCounts();
    ui::test::ModalScript centre([&](ui::Dialog& d) { fillInTheCentre(d, kWriterLevel); });
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), kLineCentre));
    ASSERT_EQ(centre.runs(), 1);
    ASSERT_TRUE(ui::test::waitUntil([this] { return document()->isConnected(); }, 30000))
        << ::testing::PrintToString(boxes);
    ui::test::pump();
    EXPECT_EQ(meter->counts().associations, 1);
    EXPECT_EQ(reads(), 0);
    EXPECT_TRUE(document()->hasMarkedItems());
    EXPECT_EQ(toldBoxes(), std::vector<std::string>{});
}

// The meter closes an idle line on the wrapper only.
using IdleCloseReadRoadTest = ConnectReadRoadTest;

TEST_P(IdleCloseReadRoadTest, TheCommandAfterAnIdleCloseReadsWhatItAsks)
{
    ASSERT_NO_FATAL_FAILURE(connectTheDocument());
    clickItem(treeCtrl()->getRoot());
    ui::test::key(*treeCtrl(), 'M', ui::MOD_CONTROL);
    ui::test::pump();
    meter->closeIdleLines();
    ASSERT_TRUE(ui::test::waitUntil([this] { return !document()->isConnected(); }, 10000));
    meter->resetCounts();
    clickItem(objectItem("0000600101FF"));
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
    ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 60000));
    ui::test::pump();
    EXPECT_EQ(meter->counts().associations, 1);
    // The site name's object, and the identity that tells the tree's meter.
    EXPECT_LE(reads(), 4);
    EXPECT_EQ(toldBoxes(), std::vector<std::string>{});
}

const RoadCase kReadCases[] = {
    {"ShortNamesWrapper", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Meters, ConnectReadRoadTest, ::testing::ValuesIn(kReadCases), caseName);
INSTANTIATE_TEST_SUITE_P(Meters, IdleCloseReadRoadTest, ::testing::Values(kReadCases[0]), caseName);

} // namespace
} // namespace devicedocsTest
