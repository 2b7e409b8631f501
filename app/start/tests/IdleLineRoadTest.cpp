// A user who leaves a standard meter's wrapper line idle, with the
// keep-alive time shortened in Advanced, by either referencing, against a
// meter that closes the line at any service its association did not agree
// to: the keep-alive asks only what the association agreed to and a Load
// after it reads its own answers; a meter that closes the line at the
// keep-alive, or stops answering it, shows at once as disconnected (the
// status bar and the document), with one box that says it was the line
// check.
//
// Over HDLC, by every way in (TCP, a serial line, mode E), a standard
// meter's idle line is checked as the wrapper's is, by the association's
// read, and stays open however the meter would answer the link's RR poll
// (out of step, as some do); the next Load reads. The maker's meter keeps
// the RR poll, and a poll answered wrongly ends its line in words.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "app/options/CAdvHdlcPropertyPage.h"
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
        ASSERT_TRUE(ui::test::waitUntil([this] { return ui::test::showsBelowRoot(treeCtrl()); }, 30000))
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

// A standard meter over HDLC whose answer to the RR poll would end the
// line: the user shortens the keep-alive in Advanced → Adv. HDLC and does
// nothing for a while, then sends and loads.
class HdlcIdleLineRoadTest : public StandardMeterRoadTest {
protected:
    void startMeterAnswering(testmeter::LineCheckAnswer answer, const std::string& makersId = {})
    {
        ASSERT_NO_FATAL_FAILURE(restartMeter([&](testmeter::TestMeterConfig& config) {
            config.lineCheckAnswer = answer;
            config.makersSoftwareId = makersId;
            config.outsideConformanceDropsLine = true;
        }));
        if (GetParam().line == LineKind::Pty)
            platform::setPortDevice("COM1", meter->device().c_str());
        meter->setRequestObserver([this](const ByteArray& apdu) {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_connected && apdu == checkOctets())
                m_checksAt.push_back(std::chrono::steady_clock::now());
        });
    }
    // The checks are counted once the connect's own reads are over: the
    // tree's first load reads the association's logical name too, with the
    // very octets of the check.
    void connectWithAShortKeepAlive()
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_connected = false;
            m_checksAt.clear();
            m_connectStartedAt = std::chrono::steady_clock::now();
        }
        CChildFrame* const earlier = child();
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel, [this](ui::Dialog& d) {
            ASSERT_NO_FATAL_FAILURE(onAdvancedPage(d, "AdvancedHDLC", [](PersistentPropertyPage& page) {
                retype(*page.getItem(CAdvHdlcPropertyPage::ID_KEEP_ALIVE), std::to_string(kKeepAliveMs));
            }));
        }));
        ASSERT_TRUE(ui::test::waitUntil([&] { return showsTheNewTree(earlier); }, 30000))
            << ::testing::PrintToString(boxes);
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
        ASSERT_NE(shownState(), "Disconnected");
        std::lock_guard<std::mutex> guard(m_mutex);
        m_connected = true;
    }
    // The association's own logical name, by the meter's referencing.
    ByteArray checkOctets() const
    {
        return GetParam().referencing == Referencing::ShortNames
                   ? ByteArray{0x05, 0x01, 0x02, 0xFA, 0x00}
                   : ByteArray{0xC0, 0x01, 0x4F, 0x00, 0x0F, 0x00, 0x00, 0x28, 0x00, 0x00, 0xFF, 0x01, 0x00};
    }
    int checksSeen()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return static_cast<int>(m_checksAt.size());
    }
    // Each check waits for its quiet spell after the one before (or after
    // the last request), so no more checks can have come since the connect
    // began than keep-alives have passed. Counted at the meter, so that a
    // check delivered late by a busy machine does not look like two close
    // together.
    void expectChecksAQuietSpellApart()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_connectStartedAt)
                .count();
        EXPECT_LE(static_cast<long long>(m_checksAt.size()) * (kKeepAliveMs - kClockSlackMs), elapsed)
            << m_checksAt.size() << " checks in " << elapsed << " ms";
    }
    // The line stays open past several keep-alives, the checks wait for
    // their quiet spells, and a send and a Load after them get their own
    // answers.
    void expectTheIdleLineToStayOpen(testmeter::LineCheckAnswer answer)
    {
        ASSERT_NO_FATAL_FAILURE(startMeterAnswering(answer));
        ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
        startTheProgram();
        ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive());
        boxes.clear();
        ASSERT_TRUE(ui::test::waitUntil([this] { return checksSeen() >= 3; }, 30000)) << checksSeen();
        EXPECT_NE(shownState(), "Disconnected");
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

        ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
        const int before = checksSeen();
        ASSERT_TRUE(ui::test::waitUntil([&] { return checksSeen() >= before + 2; }, 30000));
        expectChecksAQuietSpellApart();
        EXPECT_EQ(meter->counts().idlePolls, 0);
        EXPECT_EQ(meter->counts().outsideConformance, 0);
        // One association all along: the line was never lost.
        EXPECT_EQ(meter->counts().associations, 1);
        EXPECT_TRUE(document()->isConnected());
        EXPECT_NE(shownState(), "Disconnected");
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
    std::string shownState() { return frame().getPaneText(CMainFrame::kPaneConnection); }

    static constexpr int kKeepAliveMs = 300;
    static constexpr int kClockSlackMs = 20;
    std::mutex m_mutex;
    bool m_connected = false;
    std::chrono::steady_clock::time_point m_connectStartedAt;
    std::vector<std::chrono::steady_clock::time_point> m_checksAt;
};

TEST_P(HdlcIdleLineRoadTest, AStandardMeterThatAnswersThePollOutOfSequenceStaysOpen)
{
    expectTheIdleLineToStayOpen(testmeter::LineCheckAnswer::OutOfSequence);
}

TEST_P(HdlcIdleLineRoadTest, AStandardMeterThatAnswersThePollWithAnEmptyIFrameStaysOpen)
{
    expectTheIdleLineToStayOpen(testmeter::LineCheckAnswer::EmptyInformation);
}

// A standard meter that closes the line at the check, or stops answering
// it: the user, who does nothing, sees the line ended at once, with one box
// that says it was the line check.
TEST_P(HdlcIdleLineRoadTest, ALineLostAtTheCheckIsToldOnceAsTheCheck)
{
    ASSERT_NO_FATAL_FAILURE(startMeterAnswering(testmeter::LineCheckAnswer::OutOfSequence));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "closes");
        ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive());
        boxes.clear();
        ASSERT_TRUE(ui::test::waitUntil([this] { return checksSeen() >= 1; }, 30000));
        if (silent)
            meter->setSilent(true);
        else
            meter->closeAtNextRequest();
        ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 60000));
        EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 30000)) << shownState();
        EXPECT_FALSE(document()->isConnected());
        ui::test::waitUntil([] { return false; }, 1500);
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find("At the line check of the idle connection."), std::string::npos) << boxes[0];
        meter->setSilent(false);
        boxes.clear();
    }
}

using MakersMeterIdleLineRoadTest = HdlcIdleLineRoadTest;

// The maker's meter, which gives its software identification, is polled
// with the RR as ever; an I frame without information in step answers the
// poll as the RR does, and the numbers of the next exchange follow it.
TEST_P(MakersMeterIdleLineRoadTest, KeepsTheRRPollAndAnInStepAnswerKeepsTheLineOpen)
{
    ASSERT_NO_FATAL_FAILURE(startMeterAnswering(testmeter::LineCheckAnswer::Standard, "Q01"));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive());
    boxes.clear();
    ASSERT_TRUE(ui::test::waitUntil([this] { return meter->counts().idlePolls >= 2; }, 30000));
    const int checks = checksSeen();
    meter->setLineCheckAnswer(testmeter::LineCheckAnswer::EmptyInformation);
    const int polls = meter->counts().idlePolls;
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().idlePolls >= polls + 3; }, 30000));
    ASSERT_NO_FATAL_FAILURE(writeAndReadBackTheSiteName());
    const int after = meter->counts().idlePolls;
    ASSERT_TRUE(ui::test::waitUntil([&] { return meter->counts().idlePolls >= after + 2; }, 30000));
    EXPECT_EQ(checksSeen(), checks);
    EXPECT_EQ(meter->counts().associations, 1);
    EXPECT_TRUE(document()->isConnected());
    EXPECT_NE(shownState(), "Disconnected");
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

// The maker's meter that answers the poll, but not as it should: the user,
// who does nothing meanwhile, is told what the meter answered, once, and
// not that it went silent; the connection shows as ended, and File → New
// connects again.
TEST_P(MakersMeterIdleLineRoadTest, APollAnsweredWronglyEndsTheLineInWords)
{
    const struct {
        testmeter::LineCheckAnswer answer;
        const char* told;
    } cases[] = {
        {testmeter::LineCheckAnswer::OutOfSequence,
         "The meter answered the line check of the idle connection out of sequence (wrong sequence number), so the "
         "connection was ended."},
        {testmeter::LineCheckAnswer::OtherFrame,
         "The meter answered the line check of the idle connection with an unexpected frame, so the connection was "
         "ended.\n(UA-Frame received)"},
        {testmeter::LineCheckAnswer::Disconnected,
         "The meter has ended the connection: it answered the line check of the idle connection with a DM-Frame "
         "(disconnected mode)."},
    };
    ASSERT_NO_FATAL_FAILURE(startMeterAnswering(testmeter::LineCheckAnswer::Standard, "Q01"));
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        ASSERT_NO_FATAL_FAILURE(connectWithAShortKeepAlive());
        boxes.clear();
        ASSERT_TRUE(ui::test::waitUntil([this] { return meter->counts().idlePolls >= 1; }, 30000));
        meter->setLineCheckAnswer(c.answer);
        ASSERT_TRUE(ui::test::waitUntil([this] { return !boxes.empty(); }, 30000));
        EXPECT_TRUE(ui::test::waitUntil([this] { return shownState() == "Disconnected"; }, 30000)) << shownState();
        EXPECT_EQ(boxes, std::vector<std::string>{c.told});
        meter->setLineCheckAnswer(testmeter::LineCheckAnswer::Standard);
        meter->resetCounts();
    }
}

const RoadCase kHdlcCases[] = {
    {"LogicalNamesHdlc", Referencing::LogicalNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"SerialLine", Referencing::LogicalNames, Transport::Hdlc, LineKind::Pty, FaultyList::None},
    {"ModeE", Referencing::LogicalNames, Transport::ModeE, LineKind::Tcp, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Hdlc, HdlcIdleLineRoadTest, ::testing::ValuesIn(kHdlcCases), caseName);
// The maker's meters speak short names; its serial line the optical probe.
const RoadCase kMakersCases[] = {
    {"ShortNamesHdlc", Referencing::ShortNames, Transport::Hdlc, LineKind::Tcp, FaultyList::None},
    {"ShortNamesSerialLine", Referencing::ShortNames, Transport::Hdlc, LineKind::Pty, FaultyList::None},
};

INSTANTIATE_TEST_SUITE_P(Hdlc, MakersMeterIdleLineRoadTest, ::testing::ValuesIn(kMakersCases), caseName);

} // namespace
} // namespace devicedocsTest
