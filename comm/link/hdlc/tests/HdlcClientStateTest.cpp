// The client station against a meter played by the test over a pty.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "base/tests/TraceRecorder.h"
#include "comm/link/hdlc/HDLC_C_Implementation.h"
#include "comm/link/hdlc/HDLC_C_StateMachine.h"
#include "comm/link/hdlc/HDLC_LineCheck.h"
#include "comm/link/hdlc/tests/HdlcScriptedLine.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using hdlctest::as;
using hdlctest::kClientAddress;
using hdlctest::kServerAddress;
using hdlctest::parse;
using hdlctest::Pending;

// Counts what the engine tells the layers above.
class CountingObserver : public AdvObserver {
public:
    explicit CountingObserver(std::atomic<int>& count) : m_count(count) {}
    void updateWithHint(AdvSubject* /*source*/, const Hint* /*hint*/) override { ++m_count; }

private:
    std::atomic<int>& m_count;
};

class HdlcClientStateTest : public testline::SerialLineTest {
protected:
    void SetUp() override
    {
        SerialLineTest::SetUp();
        hdlctest::configure(settings_, false);
    }
    void TearDown() override
    {
        hdlc_.reset();
        line_.reset();
        SerialLineTest::TearDown();
    }

    void makeClient()
    {
        line_ = openLine();
        hdlc_ = std::make_unique<HDLC_Interface>(line_.get(), false, false, &settings_);
        engine()->getTracer()->attach(&trace_, nullptr);
    }
    HDLC_C_Implementation* engine() { return static_cast<HDLC_C_Implementation*>(hdlc_->getImplementation()); }
    HDLC_C_StateMachine* machine() { return engine()->getClientMachine(); }
    WORD stateId() { return engine()->getSettings().getStateId(); }

    // The peer's next frame, which must be of type T.
    template <class T>
    std::unique_ptr<HDLC_Frame> expect()
    {
        std::unique_ptr<HDLC_Frame> frame = parse(peer_.readFrame());
        EXPECT_NE(as<T>(frame), nullptr) << "a frame of another kind, or none";
        if (frame) {
            EXPECT_TRUE(frame->isValid());
            EXPECT_EQ(frame->getSrcAddress(), kClientAddress);
            EXPECT_EQ(frame->getDestAddress(), kServerAddress);
        }
        return frame;
    }
    void answer(const std::unique_ptr<HDLC_Frame>& frame) { peer_.writeFrame(*frame); }

    // beforeOpen runs while the link's worker has nothing to tell yet: an
    // observer attached there is seen by the worker's every notification.
    void openLink(const std::function<void()>& beforeOpen = {})
    {
        makeClient();
        if (beforeOpen)
            beforeOpen();
        Pending open([&] { hdlc_->open(); });
        expect<HDLC_SNRM_Frame>();
        answer(meter_.ua());
        ASSERT_TRUE(open.done());
        ASSERT_FALSE(hdlc_->hasError()) << hdlc_->getErrorText();
        ASSERT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
    }
    int count(const ByteArray& octets, std::initializer_list<BYTE> needle)
    {
        int found = 0;
        for (auto it = octets.begin(); (it = std::search(it, octets.end(), needle.begin(), needle.end())) != octets.end(); ++it)
            ++found;
        return found;
    }

    TraceRecorder trace_;
    HDLCMgmt settings_{false, false};
    std::unique_ptr<SerialAsynchInterface> line_;
    std::unique_ptr<HDLC_Interface> hdlc_;
    hdlctest::PtyPeer peer_{m_pty};
    hdlctest::ServerFrames meter_;
};

TEST_F(HdlcClientStateTest, OpeningNegotiatesTheInformationFieldLengths)
{
    const struct {
        WORD maxFrameSize;
        bool uaWithParameters;
        WORD uaTransmit, uaReceive;
        WORD wantTransmit, wantReceive;
    } cases[] = {
        {128, false, 0, 0, 128, 128},
        {2030, false, 0, 0, 128, 128},
        {256, true, 256, 256, 256, 256},
        {128, true, 300, 500, 128, 128},
        {256, true, 200, 64, 64, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxFrameSize);
        settings_.setMaxFrameSize(c.maxFrameSize);
        makeClient();
        Pending open([&] { hdlc_->open(); });
        auto snrm = expect<HDLC_SNRM_Frame>();
        ASSERT_NE(as<HDLC_SNRM_Frame>(snrm), nullptr);
        EXPECT_EQ(as<HDLC_SNRM_Frame>(snrm)->isParameterFieldMissing(), c.maxFrameSize == 128);
        if (c.maxFrameSize != 128) {
            EXPECT_EQ(as<HDLC_SNRM_Frame>(snrm)->getMaxInfoLengthTransmit(), c.maxFrameSize);
            EXPECT_EQ(as<HDLC_SNRM_Frame>(snrm)->getMaxInfoLengthReceive(), c.maxFrameSize);
        }
        answer(c.uaWithParameters ? meter_.ua(c.uaTransmit, c.uaReceive) : meter_.ua());
        ASSERT_TRUE(open.done());
        EXPECT_FALSE(hdlc_->hasError());
        EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
        EXPECT_EQ(engine()->getMaxInfoLengthTransmit(), c.wantTransmit);
        EXPECT_EQ(engine()->getMaxInfoLengthReceive(), c.wantReceive);
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcClientStateTest, LongMessagesGoInSegmentsOfTheNegotiatedSizeEachWay)
{
    openLink();
    const ByteArray request = hdlctest::pattern(300, 1);
    const ByteArray reply = hdlctest::pattern(300, 2);
    ByteArray response;
    Pending exchange([&] { hdlc_->sendReceive(const_cast<ByteArray*>(&request), &response); });

    const size_t sizes[] = {128, 128, 44};
    ByteArray sent;
    for (BYTE ns = 0; ns < 3; ++ns) {
        auto frame = expect<HDLC_I_Frame>();
        auto* info = as<HDLC_I_Frame>(frame);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getSendSeqNr(), ns);
        EXPECT_EQ(info->getRecvSeqNr(), 0);
        EXPECT_EQ(info->isSegmented(), ns < 2);
        EXPECT_TRUE(info->isPoll());
        ASSERT_NE(info->getInfoField(), nullptr);
        EXPECT_EQ(info->getInfoField()->size(), sizes[ns]);
        sent.insert(sent.end(), info->getInfoField()->begin(), info->getInfoField()->end());
        if (ns < 2)
            answer(meter_.rr(static_cast<BYTE>(ns + 1)));
    }
    EXPECT_EQ(sent, request);

    // The answer starts at once; the client asks for each further segment.
    for (BYTE ns = 0; ns < 3; ++ns) {
        if (ns > 0) {
            auto rr = expect<HDLC_RR_Frame>();
            ASSERT_NE(as<HDLC_RR_Frame>(rr), nullptr);
            EXPECT_EQ(as<HDLC_RR_Frame>(rr)->getSeqNr(), ns);
            EXPECT_TRUE(rr->isPoll());
        }
        const ByteArray part(reply.begin() + ns * 128, reply.begin() + std::min<size_t>(300, (ns + 1) * 128));
        answer(meter_.info(ns, 3, part, ns < 2));
    }
    ASSERT_TRUE(exchange.done());
    EXPECT_FALSE(hdlc_->hasError()) << hdlc_->getErrorText();
    EXPECT_EQ(response, reply);
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
}

TEST_F(HdlcClientStateTest, AReceiveTakesARepeatedSegmentOnlyOnce)
{
    openLink();
    ByteArray response;
    Pending receive([&] { hdlc_->receive(&response); });
    expect<HDLC_RR_Frame>();
    answer(meter_.info(0, 0, hdlctest::pattern(10, 1), true));
    auto rr = expect<HDLC_RR_Frame>();
    EXPECT_EQ(as<HDLC_RR_Frame>(rr)->getSeqNr(), 1);
    answer(meter_.info(0, 0, hdlctest::pattern(10, 1), true)); // the same again
    rr = expect<HDLC_RR_Frame>();
    EXPECT_EQ(as<HDLC_RR_Frame>(rr)->getSeqNr(), 1);
    answer(meter_.info(1, 0, hdlctest::pattern(5, 9)));
    ASSERT_TRUE(receive.done());
    EXPECT_FALSE(hdlc_->hasError());
    ByteArray want = hdlctest::pattern(10, 1);
    const ByteArray tail = hdlctest::pattern(5, 9);
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(response, want);
}

TEST_F(HdlcClientStateTest, ARepeatedReceiveSequenceNumberResendsTheLastSegment)
{
    openLink();
    ByteArray request = hdlctest::pattern(20);
    Pending send([&] { hdlc_->send(&request); });
    const ByteArray first = peer_.readFrame();
    answer(meter_.rr(0)); // the peer did not take N(S) 0
    const ByteArray again = peer_.readFrame();
    EXPECT_EQ(again, first);
    answer(meter_.rr(1));
    ASSERT_TRUE(send.done());
    EXPECT_FALSE(hdlc_->hasError());
    EXPECT_EQ(engine()->getSendSeq(), 1);
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
}

TEST_F(HdlcClientStateTest, AnOpenLinkPollsThePeerWhenIdle)
{
    settings_.setKeepAlive(50);
    openLink();
    for (int poll = 0; poll < 2; ++poll) {
        auto rr = expect<HDLC_RR_Frame>();
        ASSERT_NE(as<HDLC_RR_Frame>(rr), nullptr);
        EXPECT_TRUE(rr->isPoll());
        answer(meter_.rr(0, false));
    }
    EXPECT_FALSE(hdlc_->hasError());
    EXPECT_TRUE(tcptest::eventually([&] { return stateId() == HDLC_StateMachine::STATE_OPEN; }));
}

// Over a serial line the worker takes a frame's head, then waits in its
// loop while the line gathers the rest: a keep-alive time that passes
// meanwhile, whether the frame answers the idle poll or an exchange, polls
// nothing (the line would refuse the poll and so end the link), and the
// frame, however slow, is taken as any other.
TEST_F(HdlcClientStateTest, AnAnswerSlowerThanTheKeepAliveIsWaitedFor)
{
    settings_.setKeepAlive(50);
    openLink([&] {
        engine()->getTracer()->enable();
        engine()->getTracer()->setLevel(0);
    });
    // The head first; the rest once the worker's time-out has passed since
    // (or the link gave up).
    const auto answerSlowly = [&](const std::unique_ptr<HDLC_Frame>& slow) {
        const std::unique_ptr<ByteArray> octets(slow->encode());
        const size_t before = trace_.linesWith("Thread timed out").size();
        peer_.write(ByteArray(octets->begin(), octets->begin() + 3));
        ASSERT_TRUE(tcptest::eventually(
            [&] { return trace_.linesWith("Thread timed out").size() > before || hdlc_->hasError(); },
            hdlctest::kHangMs));
        peer_.write(ByteArray(octets->begin() + 3, octets->end()));
    };
    auto poll = expect<HDLC_RR_Frame>();
    ASSERT_TRUE(poll && poll->isPoll());
    ASSERT_NO_FATAL_FAILURE(answerSlowly(meter_.rr(0)));

    ByteArray request{0xC0, 0x01, 0x02};
    ByteArray response;
    Pending exchange([&] { hdlc_->sendReceive(&request, &response); });
    std::unique_ptr<HDLC_Frame> frame = parse(peer_.readFrame());
    // Polls of the idle link may come first.
    while (as<HDLC_RR_Frame>(frame)) {
        answer(meter_.rr(0));
        frame = parse(peer_.readFrame());
    }
    ASSERT_NE(as<HDLC_I_Frame>(frame), nullptr) << hdlc_->getErrorText();
    ASSERT_NO_FATAL_FAILURE(answerSlowly(meter_.info(0, 1, {0xC4, 0x01})));
    ASSERT_TRUE(exchange.done());
    EXPECT_FALSE(hdlc_->hasError()) << hdlc_->getErrorText();
    EXPECT_EQ(response, (ByteArray{0xC4, 0x01}));
}

// Whatever the meter answers the idle link's poll with says what happened:
// an answer that does not fit ends the link at once with its own error, and
// tells the layers above; only polls without an answer run into the time-out.
TEST_F(HdlcClientStateTest, TheLineCheckIsToldByWhatTheMeterAnswered)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<HDLC_Frame>()> answer;
        DWORD error; // 0: the link stays up and is polled again
        const char* detail;
        // What the next poll acknowledges, when the link stays up.
        BYTE nextNr = 0;
    } cases[] = {
        {"RR acknowledging what was sent", [&] { return meter_.rr(0); }, 0, ""},
        {"RNR: busy, but there", [&] { return meter_.rnr(0); }, 0, ""},
        {"UI frame that ends the answer",
         [&] { return std::make_unique<HDLC_UI_Frame>(kServerAddress, kClientAddress, true, nullptr, false, true,
                                                      new ByteArray{1, 2}); },
         0, ""},
        {"RR acknowledging frames never sent", [&] { return meter_.rr(3); }, 20, ""},
        {"RNR acknowledging frames never sent", [&] { return meter_.rnr(5); }, 20, ""},
        {"DM: the meter ended the link", [&] { return meter_.dm(); }, 22, ""},
        {"UA", [&] { return meter_.ua(); }, 21, "(UA-Frame received)"},
        {"I frame", [&] { return meter_.info(0, 0, hdlctest::pattern(4)); }, 21, "(I-Frame received)"},
        // In step, it is taken: the meter counted it sent.
        {"I frame holding nothing", [&] { return meter_.info(0, 0, {}); }, 0, "", 1},
        {"I frame holding nothing, a frame ahead", [&] { return meter_.info(1, 0, {}); }, 20, ""},
        {"I frame holding nothing, acknowledging frames never sent", [&] { return meter_.info(0, 2, {}); }, 20, ""},
        {"DISC", [&] { return meter_.disc(); }, 21, "(DISC-Frame received)"},
        {"FRMR",
         [&] { return std::make_unique<HDLC_FRMR_Frame>(kServerAddress, kClientAddress, true, nullptr, 0x11, 0, 0, 8); },
         21, "(FRMR-Frame received)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings_.setKeepAlive(50);
        std::atomic<int> told{0};
        CountingObserver upper(told);
        openLink([&] { engine()->attach(&upper, nullptr); });
        auto poll = expect<HDLC_RR_Frame>();
        ASSERT_TRUE(poll && poll->isPoll());
        answer(c.answer());
        if (c.error == 0) {
            auto next = expect<HDLC_RR_Frame>();
            ASSERT_NE(as<HDLC_RR_Frame>(next), nullptr);
            EXPECT_EQ(as<HDLC_RR_Frame>(next)->getSeqNr(), c.nextNr);
            EXPECT_FALSE(hdlc_->hasError()) << hdlc_->getErrorCode();
            EXPECT_EQ(told.load(), 0);
        } else {
            // The layers above are told once the error state is entered.
            ASSERT_TRUE(tcptest::eventually([&] { return told.load() > 0; }));
            EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
            EXPECT_EQ(hdlc_->getErrorCode(), c.error);
            EXPECT_EQ(hdlc_->getDetailText(), c.detail);
        }
        // The worker ends before the observer goes.
        hdlc_.reset();
        line_.reset();
        if (c.error != 0)
            EXPECT_EQ(told.load(), 1);
        // A link that is stopped polls no more.
        EXPECT_TRUE(peer_.drain(10).empty());
    }
}

namespace {

// A check that asks four octets and takes any answer that begins with 0xC4.
class FourOctetCheck : public IdleLineCheck {
public:
    const ByteArray& request() const override { return m_request; }
    bool isAnswer(const ByteArray& octets) const override { return !octets.empty() && octets[0] == 0xC4; }
    CString describe() const override { return "four octets"; }

private:
    ByteArray m_request{0xC0, 0x01, 0x4F, 0x00};
};

// A link open with the check given and the layers above listening.
class HdlcLineCheckTest : public HdlcClientStateTest {
protected:
    void openLinkWithACheck(CountingObserver& upper)
    {
        settings_.setKeepAlive(50);
        openLink([&] {
            engine()->attach(&upper, nullptr);
            hdlc_->setIdleLineCheck(std::make_shared<FourOctetCheck>());
        });
    }
};

} // namespace

// Given a check, the idle link asks it in place of the RR, as an exchange of
// I frames whose numbers go on from the link's; taken back, the RR returns.
TEST_F(HdlcLineCheckTest, AGivenLineCheckIsAskedInPlaceOfThePoll)
{
    std::atomic<int> told{0};
    CountingObserver upper(told);
    ASSERT_NO_FATAL_FAILURE(openLinkWithACheck(upper));
    for (BYTE n = 0; n < 3; ++n) {
        auto asked = expect<HDLC_I_Frame>();
        auto* frame = as<HDLC_I_Frame>(asked);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getSendSeqNr(), n);
        EXPECT_EQ(frame->getRecvSeqNr(), n);
        ASSERT_NE(frame->getInfoField(), nullptr);
        EXPECT_EQ(*frame->getInfoField(), (ByteArray{0xC0, 0x01, 0x4F, 0x00}));
        answer(meter_.info(n, static_cast<BYTE>(n + 1), {0xC4, 0x01}));
    }
    ASSERT_TRUE(tcptest::eventually([&] { return engine()->getLineCheck().getCount() == 3; }));
    hdlc_->setIdleLineCheck(nullptr);
    auto poll = expect<HDLC_RR_Frame>();
    ASSERT_NE(as<HDLC_RR_Frame>(poll), nullptr);
    EXPECT_EQ(as<HDLC_RR_Frame>(poll)->getSeqNr(), 3);
    answer(meter_.rr(3));
    EXPECT_FALSE(hdlc_->hasError()) << hdlc_->getErrorText();
    EXPECT_EQ(told.load(), 0);
    hdlc_.reset(); // the worker ends before the observer goes
}

// A check the meter leaves unanswered ends the link after the exchange's
// retries, says where, and tells the layers above.
TEST_F(HdlcLineCheckTest, AGivenLineCheckNobodyAnswersEndsTheLinkInWords)
{
    settings_.setKeepAlive(50);
    settings_.setReceiveTimeout(50);
    settings_.setRetry(2);
    std::atomic<int> told{0};
    CountingObserver upper(told);
    ASSERT_NO_FATAL_FAILURE(openLinkWithACheck(upper));
    expect<HDLC_I_Frame>();
    ASSERT_TRUE(tcptest::eventually([&] { return told.load() == 1; }));
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
    EXPECT_EQ(hdlc_->getErrorCode(), static_cast<DWORD>(HDLC_Implementation::ERR_NO_RESPONSE));
    EXPECT_EQ(hdlc_->getDetailText(), "At the line check of the idle connection.");
    EXPECT_FALSE(engine()->getLineCheck().isChecking());
    hdlc_.reset();
}

// A meter whose frames are in step but that gives the check no answer (it
// acknowledges the request and has nothing to send) has lost its line.
TEST_F(HdlcLineCheckTest, AGivenLineCheckAcknowledgedButNotAnsweredEndsTheLine)
{
    std::atomic<int> told{0};
    CountingObserver upper(told);
    ASSERT_NO_FATAL_FAILURE(openLinkWithACheck(upper));
    expect<HDLC_I_Frame>();
    answer(meter_.rr(1));
    // The receive that follows asks for the answer; there is none.
    expect<HDLC_RR_Frame>();
    answer(meter_.rr(1));
    ASSERT_TRUE(tcptest::eventually([&] { return told.load() == 1; }));
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
    EXPECT_EQ(hdlc_->getErrorCode(), static_cast<DWORD>(HDLC_Implementation::ERR_TIMEOUT));
    EXPECT_EQ(hdlc_->getDetailText(), "At the line check of the idle connection.");
    hdlc_.reset();
}

// A meter that stays silent: the poll is repeated up to the retry limit,
// then the link is lost with the time-out.
TEST_F(HdlcClientStateTest, ALineCheckNobodyAnswersEndsInTheTimeOutAfterTheRetries)
{
    settings_.setKeepAlive(50);
    settings_.setReceiveTimeout(50);
    settings_.setRetry(2);
    std::atomic<int> told{0};
    CountingObserver upper(told);
    openLink([&] { engine()->attach(&upper, nullptr); });
    for (int poll = 0; poll < 3; ++poll)
        expect<HDLC_RR_Frame>();
    ASSERT_TRUE(tcptest::eventually([&] { return told.load() > 0; }));
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
    EXPECT_EQ(hdlc_->getErrorCode(), 2u);
    hdlc_.reset(); // the worker ends before the observer goes
    EXPECT_EQ(told.load(), 1);
}

// Over TCP the worker waits for the meter's answer to its idle poll inside
// the line's receive. The link goes (its session is closed) while the meter
// keeps silent: the stop gives up the connection under that receive and
// does not wait for the receive's time-out.
// A client link over loopback TCP, polling after keepAliveMs of quiet.
struct TcpClientLink {
    TcpClientLink(int port, DWORD keepAliveMs)
    {
        net.setServerIP("127.0.0.1");
        net.setPortNumber(port);
        net.setGSMResponseTimeout(0);
        line = std::make_unique<NetworkInterface>(false, &net, false);
        hdlctest::configure(settings, false);
        settings.setKeepAlive(keepAliveMs);
        hdlc = std::make_unique<HDLC_Interface>(line.get(), false, false, &settings);
    }
    // The meter's side of the open: an SNRM, answered with UA.
    static bool acceptOpen(hdlctest::SocketPeer& peer, const hdlctest::ServerFrames& frames)
    {
        if (!as<HDLC_SNRM_Frame>(parse(peer.readFrame())))
            return false;
        peer.writeFrame(*frames.ua());
        return true;
    }
    NetworkMgmt net{false};
    std::unique_ptr<NetworkInterface> line;
    HDLCMgmt settings{false, false};
    std::unique_ptr<HDLC_Interface> hdlc;
};

TEST(HdlcClientOverTcp, AStopDoesNotWaitForAPollThePeerLeavesUnanswered)
{
    tcptest::TempRegistry registry;
    tcptest::TcpPeer meter;
    std::atomic<bool> polled{false};
    meter.serve([&](platform::Socket& connection) {
        hdlctest::SocketPeer peer(connection);
        const hdlctest::ServerFrames frames;
        if (!TcpClientLink::acceptOpen(peer, frames))
            return;
        if (as<HDLC_RR_Frame>(parse(peer.readFrame())))
            polled = true;
        meter.waitForRelease();
    });
    TcpClientLink link(meter.port(), 50);
    link.hdlc->open();
    ASSERT_FALSE(link.hdlc->hasError()) << link.hdlc->getErrorText();
    ASSERT_TRUE(tcptest::eventually([&] { return polled.load(); }, hdlctest::kHangMs));

    const auto started = std::chrono::steady_clock::now();
    link.hdlc.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    meter.release();
}

// Over TCP a request runs on the caller's thread and the worker only polls:
// the poll still waits for a quiet spell of the keep-alive time after the
// last request, never cutting into requests that come closer together.
TEST(HdlcClientOverTcp, TheIdlePollWaitsForQuietAfterTheLastRequest)
{
    constexpr int kRequests = 20;
    constexpr DWORD kKeepAliveMs = 300;
    tcptest::TempRegistry registry;
    tcptest::TcpPeer meter;
    std::atomic<int> answered{0};
    std::atomic<bool> polledEarly{false};
    std::atomic<bool> polledWhenQuiet{false};
    meter.serve([&](platform::Socket& connection) {
        hdlctest::SocketPeer peer(connection);
        const hdlctest::ServerFrames frames;
        if (!TcpClientLink::acceptOpen(peer, frames))
            return;
        for (BYTE ns = 0; answered < kRequests; ns = static_cast<BYTE>((ns + 1) % 8)) {
            std::unique_ptr<HDLC_Frame> frame = parse(peer.readFrame());
            auto* request = as<HDLC_I_Frame>(frame);
            if (!request) {
                polledEarly = as<HDLC_RR_Frame>(frame) != nullptr;
                return;
            }
            const ByteArray answer{0xC4, static_cast<BYTE>(answered.load())};
            peer.writeFrame(*frames.info(ns, static_cast<BYTE>((request->getSendSeqNr() + 1) % 8), answer));
            ++answered;
        }
        if (as<HDLC_RR_Frame>(parse(peer.readFrame())))
            polledWhenQuiet = true;
        meter.waitForRelease();
    });
    TcpClientLink link(meter.port(), kKeepAliveMs);
    link.hdlc->open();
    ASSERT_FALSE(link.hdlc->hasError()) << link.hdlc->getErrorText();

    // Together longer than the keep-alive time, from the open on.
    for (int n = 0; n < kRequests; ++n) {
        ByteArray request{0xC0, 0x01};
        ByteArray response;
        link.hdlc->sendReceive(&request, &response);
        ASSERT_FALSE(link.hdlc->hasError()) << link.hdlc->getErrorText();
        EXPECT_EQ(response, (ByteArray{0xC4, static_cast<BYTE>(n)}));
        Sleep(kKeepAliveMs / 12);
    }
    EXPECT_FALSE(polledEarly.load());
    EXPECT_TRUE(tcptest::eventually([&] { return polledWhenQuiet.load(); }, hdlctest::kHangMs));
    link.hdlc.reset();
    meter.release();
}

TEST_F(HdlcClientStateTest, APeerBusyTwentyTimesEndsWithDiscAndError18)
{
    openLink();
    machine()->setBusyPause(0);
    ByteArray request = hdlctest::pattern(20);
    Pending send([&] { hdlc_->send(&request); });
    expect<HDLC_I_Frame>();
    for (int busy = 1; busy <= 20; ++busy) {
        answer(meter_.rnr(1));
        if (busy < 20) {
            ASSERT_NE(as<HDLC_RR_Frame>(expect<HDLC_RR_Frame>()), nullptr) << busy;
        }
    }
    expect<HDLC_DISC_Frame>();
    ASSERT_TRUE(send.done());
    EXPECT_EQ(hdlc_->getErrorCode(), 18u);
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
}

TEST_F(HdlcClientStateTest, ClosingEndsInClosedWithoutError)
{
    enum class Answer { UA, DM, None };
    const struct {
        Answer answer;
        bool noUAOption;
    } cases[] = {{Answer::UA, false}, {Answer::DM, false}, {Answer::None, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        settings_.setSchlumberger(c.noUAOption);
        openLink();
        Pending close([&] { hdlc_->close(false); });
        expect<HDLC_DISC_Frame>();
        if (c.answer == Answer::UA)
            answer(meter_.ua());
        else if (c.answer == Answer::DM)
            answer(meter_.dm());
        ASSERT_TRUE(close.done());
        EXPECT_FALSE(hdlc_->hasError()) << hdlc_->getErrorText();
        EXPECT_TRUE(hdlc_->isClosed());
        EXPECT_TRUE(peer_.drain(100).empty()) << "one DISC only";
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcClientStateTest, ASilentPeerIsTriedInBothEditionsBeforeError4)
{
    settings_.setReceiveTimeout(60);
    settings_.setOpeningRetry(2);
    settings_.setTrace(true);
    const struct {
        DWORD edition;
        int snrms;
        bool fallBack;
    } cases[] = {{0, 4, true}, {2, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        settings_.setEdition(c.edition);
        makeClient();
        const size_t traced = trace_.lines().size();
        ByteArray seen;
        {
            Pending open([&] { hdlc_->open(); });
            while (!open.done(0)) {
                const ByteArray got = peer_.read(4096, 50);
                seen.insert(seen.end(), got.begin(), got.end());
            }
        }
        const ByteArray rest = peer_.drain(50);
        seen.insert(seen.end(), rest.begin(), rest.end());
        // destination 1, source 16, SNRM with P/F
        EXPECT_EQ(count(seen, {0x03, 0x21, 0x93}), c.snrms);
        EXPECT_EQ(hdlc_->getErrorCode(), 4u);
        const auto lines = trace_.lines();
        const bool fellBack = std::any_of(lines.begin() + static_cast<long>(traced), lines.end(), [](const std::string& line) {
            return line.find("Set 1st Edition HDLC (early COSEM Standard)") != std::string::npos;
        });
        EXPECT_EQ(fellBack, c.fallBack);
        EXPECT_EQ(hdlc_->isSecondEdition(), !c.fallBack);
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcClientStateTest, ADMToTheSNRMSwitchesToTheFirstEditionOnlyWhenAllowed)
{
    const struct {
        DWORD edition;
        DWORD wantError;
    } cases[] = {{0, 0}, {1, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        settings_.setEdition(c.edition);
        makeClient();
        const bool secondEdition = c.edition != 1;
        Pending open([&] { hdlc_->open(); });
        ASSERT_NE(as<HDLC_SNRM_Frame>(parse(peer_.readFrame(hdlctest::kHangMs, secondEdition))), nullptr);
        HDLC_DM_Frame dm(kServerAddress, kClientAddress, secondEdition, nullptr);
        peer_.writeFrame(dm);
        if (c.edition == 0) {
            auto snrm = parse(peer_.readFrame(hdlctest::kHangMs, false));
            ASSERT_NE(as<HDLC_SNRM_Frame>(snrm), nullptr) << "a new SNRM in the first edition";
            EXPECT_FALSE(snrm->isSecondEdition());
            HDLC_UA_Frame ua(kServerAddress, kClientAddress, false, nullptr);
            peer_.writeFrame(ua);
        }
        ASSERT_TRUE(open.done());
        EXPECT_EQ(hdlc_->getErrorCode(), c.wantError);
        EXPECT_EQ(stateId(), c.wantError ? HDLC_StateMachine::STATE_ERROR : HDLC_StateMachine::STATE_OPEN);
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcClientStateTest, ACancelEndsTheOperationWithError17)
{
    // While opening against a silent peer.
    makeClient();
    {
        Pending open([&] { hdlc_->open(); });
        expect<HDLC_SNRM_Frame>();
        hdlc_->cancel();
        ASSERT_TRUE(open.done());
    }
    EXPECT_EQ(hdlc_->getErrorCode(), 17u);
    hdlc_.reset();
    line_.reset();

    // On an open link: the link is closed first.
    openLink();
    Pending cancel([&] { hdlc_->cancel(); });
    expect<HDLC_DISC_Frame>();
    answer(meter_.ua());
    ASSERT_TRUE(cancel.done());
    EXPECT_EQ(hdlc_->getErrorCode(), 17u);
}

TEST_F(HdlcClientStateTest, OutOfStepSequenceNumbersAreError11)
{
    const struct {
        const char* what;
        bool receive;
        int answerKind; // 0 RR, 1 I, 2 RNR
        BYTE number;
    } cases[] = {
        {"RR acknowledging frames never sent", false, 0, 5},
        {"RNR acknowledging frames never sent", false, 2, 4},
        {"I frame skipping numbers", true, 1, 3},
        {"RR in a receive acknowledging more", true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openLink();
        ByteArray data = hdlctest::pattern(10);
        ByteArray response;
        Pending operation([&] {
            if (c.receive)
                hdlc_->receive(&response);
            else
                hdlc_->send(&data);
        });
        peer_.readFrame();
        if (c.answerKind == 0)
            answer(meter_.rr(c.number));
        else if (c.answerKind == 1)
            answer(meter_.info(c.number, 0, hdlctest::pattern(4)));
        else
            answer(meter_.rnr(c.number));
        ASSERT_TRUE(operation.done());
        EXPECT_EQ(hdlc_->getErrorCode(), 11u);
        EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcClientStateTest, APeerDiscDuringAnOperationEndsItWithError8)
{
    for (int operation = 0; operation < 3; ++operation) {
        SCOPED_TRACE(operation);
        if (operation == 0)
            makeClient();
        else
            openLink();
        ByteArray data = hdlctest::pattern(10);
        ByteArray response;
        Pending pending([&] {
            if (operation == 0)
                hdlc_->open();
            else if (operation == 1)
                hdlc_->send(&data);
            else
                hdlc_->receive(&response);
        });
        peer_.readFrame();
        answer(meter_.disc());
        ASSERT_TRUE(pending.done());
        EXPECT_EQ(hdlc_->getErrorCode(), 8u);
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcClientStateTest, ARejectedFrameEndsTheOperationWithTheReason)
{
    openLink();
    ByteArray data = hdlctest::pattern(10);
    Pending send([&] { hdlc_->send(&data); });
    auto frame = expect<HDLC_I_Frame>();
    HDLC_FRMR_Frame frmr(kServerAddress, kClientAddress, true, nullptr, frame->getControl(), 0, 0, 8);
    peer_.writeFrame(frmr);
    ASSERT_TRUE(send.done());
    EXPECT_TRUE(hdlc_->hasError());
    EXPECT_NE(hdlc_->getErrorCode(), 0u);
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_ERROR);
}

} // namespace
