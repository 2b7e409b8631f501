// A user who leaves a standard meter's wrapper line idle, with the
// keep-alive time shortened in Advanced, by either referencing, against a
// meter that closes the line at any service its association did not agree
// to: the keep-alive asks only what the association agreed to and a Load
// after it reads its own answers; a meter that closes the line at the
// keep-alive, or stops answering it, shows at once as disconnected (the
// status bar and the document), with one box that says it was the line
// check.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/options/CAdvWRAPPERPropertyPage.h"
#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

class IdleLineRoadTest : public StandardMeterRoadTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandardMeterRoadTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(restartMeter([](testmeter::TestMeterConfig& config) {
            config.outsideConformanceDropsLine = true;
        }));
        meter->setRequestObserver([this](const ByteArray& apdu) {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_requests.push_back(apdu);
        });
    }
    // The writing client's document, with the keep-alive and the receive
    // time-out the user types in Advanced → Adv. WRAPPER.
    void connectWithAShortKeepAlive(const std::string& receiveMs)
    {
        ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
        startTheProgram();
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [&](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedWRAPPER", [&](PersistentPropertyPage& page) {
                retype(*page.getItem(CAdvWRAPPERPropertyPage::ID_KEEP_ALIVE), "300");
                retype(*page.getItem(CAdvWRAPPERPropertyPage::ID_RECEIVE_TIMEOUT), receiveMs);
            }));
        }));
        ASSERT_TRUE(ui::test::waitUntil([this] { return treeCtrl() && treeCtrl()->getCount() > 1; }, 30000))
            << ::testing::PrintToString(boxes);
        ASSERT_NE(shownState(), "Disconnected");
        boxes.clear();
    }
    // The keep-alives the meter got: the association's own logical name,
    // asked by the association's referencing.
    int keepAlivesSeen()
    {
        const ByteArray asked = GetParam().referencing == Referencing::ShortNames
                                    ? ByteArray{0x05, 0x01, 0x02, 0xFA, 0x00}
                                    : ByteArray{0xC0, 0x01, 0x4F, 0x00, 0x0F, 0x00, 0x00, 0x28, 0x00, 0x00, 0xFF, 0x01, 0x00};
        std::lock_guard<std::mutex> guard(m_mutex);
        return static_cast<int>(std::count(m_requests.begin(), m_requests.end(), asked));
    }
    std::string shownState() { return frame().getPaneText(CMainFrame::kPaneConnection); }
    // The line lost while the user does nothing: the status bar and the
    // document say so, and one box tells what happened.
    void expectTheLostLineShownOnce(const std::string& told)
    {
        ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 30000));
        EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 30000)) << shownState();
        EXPECT_FALSE(document()->isConnected());
        // Nothing more comes of it while the user still does nothing.
        ui::test::waitUntil([] { return false; }, 1500);
        EXPECT_EQ(boxes, std::vector<std::string>{told});
        EXPECT_EQ(shownState(), "Disconnected");
    }

    std::mutex m_mutex;
    std::vector<ByteArray> m_requests;
};

TEST_P(IdleLineRoadTest, TheKeepAliveAsksWhatTheAssociationAgreedToAndTheNextLoadReadsItsOwnAnswers)
{
    ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive("5000"));
    ASSERT_TRUE(ui::test::waitUntil([this] { return keepAlivesSeen() >= 3; }, 30000)) << keepAlivesSeen();
    EXPECT_NE(shownState(), "Disconnected");
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    const int before = keepAlivesSeen();
    ASSERT_TRUE(ui::test::waitUntil([&] { return keepAlivesSeen() >= before + 2; }, 30000));
    EXPECT_EQ(meter->counts().outsideConformance, 0);
    EXPECT_EQ(meter->counts().unlistedNames, 0);
    // One association all along: the line was never lost.
    EXPECT_EQ(meter->counts().associations, 1);
    EXPECT_TRUE(document()->isConnected());
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

TEST_P(IdleLineRoadTest, AMeterThatClosesTheLineAtTheKeepAliveShowsAtOnceAsDisconnected)
{
    ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive("5000"));
    meter->closeAtNextRequest();
    ASSERT_NO_FATAL_FAILURE(
        expectTheLostLineShownOnce("The meter closed the connection.\nAt the line check of the idle connection."));
}

TEST_P(IdleLineRoadTest, AMeterThatStopsAnsweringTheKeepAliveShowsAtOnceAsDisconnected)
{
    ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive("1500"));
    meter->setSilent(true);
    ASSERT_NO_FATAL_FAILURE(expectTheLostLineShownOnce(
        "Device does not respond\n\nPlease check:\n- Connection to device\n- Protocol settings (physical and logical "
        "device address, protocol version, access level)\n- Interface settings\n- Device supports tcp/ip without HDLC "
        "protocol.\nAt the line check of the idle connection."));
    meter->setSilent(false);
}

const RoadCase kWrapperCases[] = {
    {"LogicalNames", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
    {"ShortNames", Referencing::ShortNames, Transport::Wrapper, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Wrapper, IdleLineRoadTest, ::testing::ValuesIn(kWrapperCases), caseName);

} // namespace
} // namespace devicedocsTest
