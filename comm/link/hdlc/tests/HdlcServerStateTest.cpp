// The server station against a client played by the test over a pty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/tests/TraceRecorder.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"
#include "comm/link/hdlc/HDLC_S_StateMachine.h"
#include "comm/link/hdlc/tests/HdlcScriptedLine.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using hdlctest::as;
using hdlctest::kClientAddress;
using hdlctest::kServerAddress;
using hdlctest::parse;
using hdlctest::Pending;

// Frames as the client station writes them.
struct ClientFrames {
    DWORD own = kClientAddress;
    DWORD peer = kServerAddress;

    std::unique_ptr<HDLC_Frame> snrm() const { return std::make_unique<HDLC_SNRM_Frame>(own, peer, true, nullptr); }
    std::unique_ptr<HDLC_Frame> snrm(WORD transmit, WORD receive) const
    {
        return std::make_unique<HDLC_SNRM_Frame>(own, peer, true, nullptr, transmit, receive);
    }
    std::unique_ptr<HDLC_Frame> disc() const { return std::make_unique<HDLC_DISC_Frame>(own, peer, true, nullptr); }
    std::unique_ptr<HDLC_Frame> rr(BYTE nr, bool poll = true) const
    {
        return std::make_unique<HDLC_RR_Frame>(own, peer, true, nullptr, poll, nr);
    }
    std::unique_ptr<HDLC_Frame> info(BYTE ns, BYTE nr, const ByteArray& data, bool more = false) const
    {
        return std::make_unique<HDLC_I_Frame>(own, peer, true, nullptr, more, true, ns, nr, new ByteArray(data));
    }
    std::unique_ptr<HDLC_Frame> ui() const
    {
        return std::make_unique<HDLC_UI_Frame>(own, peer, true, nullptr, false, true, new ByteArray{1, 2, 3});
    }
};

class HdlcServerStateTest : public testline::SerialLineTest {
protected:
    void SetUp() override
    {
        SerialLineTest::SetUp();
        hdlctest::configure(settings_, true);
        // The frame waits are traced at level 0; an open clears the line's
        // input first, so the test writes only once the server listens.
        settings_.setTrace(true);
        settings_.setTraceLevel(0);
    }
    void TearDown() override
    {
        hdlc_.reset();
        line_.reset();
        SerialLineTest::TearDown();
    }

    void makeServer()
    {
        line_ = openLine();
        hdlc_ = std::make_unique<HDLC_Interface>(line_.get(), true, false, &settings_);
        engine()->getTracer()->attach(&trace_, nullptr);
    }
    size_t waits() const
    {
        size_t n = 0;
        for (const std::string& line : trace_.lines())
            n += line.find("Wait for Frame") != std::string::npos;
        return n;
    }
    // Starts the open and returns once the server waits for the SNRM.
    std::unique_ptr<Pending> startOpen()
    {
        const size_t before = waits();
        auto open = std::make_unique<Pending>([this] { hdlc_->open(); });
        EXPECT_TRUE(tcptest::eventually([&] { return waits() > before; }, hdlctest::kHangMs));
        return open;
    }
    HDLC_S_Implementation* engine() { return static_cast<HDLC_S_Implementation*>(hdlc_->getImplementation()); }
    WORD stateId() { return engine()->getSettings().getStateId(); }

    template <class T>
    std::unique_ptr<HDLC_Frame> expect()
    {
        std::unique_ptr<HDLC_Frame> frame = parse(peer_.readFrame());
        EXPECT_NE(as<T>(frame), nullptr) << "a frame of another kind, or none";
        if (frame) {
            EXPECT_TRUE(frame->isValid());
            EXPECT_EQ(frame->getSrcAddress(), kServerAddress);
            EXPECT_EQ(frame->getDestAddress(), kClientAddress);
        }
        return frame;
    }
    void write(const std::unique_ptr<HDLC_Frame>& frame) { peer_.writeFrame(*frame); }

    std::unique_ptr<HDLC_Frame> openLink(const std::unique_ptr<HDLC_Frame>& snrm)
    {
        if (!hdlc_)
            makeServer();
        auto open = startOpen();
        write(snrm);
        auto ua = expect<HDLC_UA_Frame>();
        EXPECT_TRUE(open->done());
        EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
        return ua;
    }

    TraceRecorder trace_;
    HDLCMgmt settings_{true, false};
    std::unique_ptr<SerialAsynchInterface> line_;
    std::unique_ptr<HDLC_Interface> hdlc_;
    hdlctest::PtyPeer peer_{m_pty};
    ClientFrames client_;
};

TEST_F(HdlcServerStateTest, TheUACarriesTheNegotiatedLengths)
{
    const struct {
        bool withParameters;
        WORD snrmTransmit, snrmReceive;
        WORD uaTransmit, uaReceive;
    } cases[] = {
        {false, 0, 0, 128, 128},
        {true, 64, 256, 128, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withParameters);
        makeServer();
        auto ua = openLink(c.withParameters ? client_.snrm(c.snrmTransmit, c.snrmReceive) : client_.snrm());
        ASSERT_NE(as<HDLC_UA_Frame>(ua), nullptr);
        EXPECT_EQ(as<HDLC_UA_Frame>(ua)->getMaxInfoLengthTransmit(), c.uaTransmit);
        EXPECT_EQ(as<HDLC_UA_Frame>(ua)->getMaxInfoLengthReceive(), c.uaReceive);
        EXPECT_EQ(engine()->getMaxInfoLengthTransmit(), c.uaTransmit);
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcServerStateTest, ASegmentedRequestIsAcknowledgedAndJoined)
{
    openLink(client_.snrm());
    ByteArray request;
    Pending receive([&] { hdlc_->receive(&request); });
    ByteArray want;
    for (BYTE ns = 0; ns < 3; ++ns) {
        const ByteArray part = hdlctest::pattern(ns < 2 ? 128 : 44, ns);
        want.insert(want.end(), part.begin(), part.end());
        write(client_.info(ns, 0, part, ns < 2));
        if (ns < 2) {
            auto rr = expect<HDLC_RR_Frame>();
            ASSERT_NE(as<HDLC_RR_Frame>(rr), nullptr);
            EXPECT_EQ(as<HDLC_RR_Frame>(rr)->getSeqNr(), ns + 1);
        }
    }
    ASSERT_TRUE(receive.done());
    EXPECT_EQ(request, want);
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
}

TEST_F(HdlcServerStateTest, AResponseGoesInSegmentsAndARepeatedNRRepeatsTheLast)
{
    openLink(client_.snrm());
    ByteArray response = hdlctest::pattern(300, 5);
    Pending send([&] { hdlc_->send(&response); });
    auto first = expect<HDLC_I_Frame>();
    ASSERT_NE(as<HDLC_I_Frame>(first), nullptr);
    EXPECT_EQ(as<HDLC_I_Frame>(first)->getSendSeqNr(), 0);
    EXPECT_TRUE(first->isSegmented());

    write(client_.rr(0)); // one behind: the first segment again
    auto again = expect<HDLC_I_Frame>();
    ASSERT_NE(as<HDLC_I_Frame>(again), nullptr);
    EXPECT_EQ(as<HDLC_I_Frame>(again)->getSendSeqNr(), 0);
    EXPECT_EQ(*again->getInfoField(), *first->getInfoField());

    ByteArray got = *first->getInfoField();
    for (BYTE nr = 1; nr < 3; ++nr) {
        write(client_.rr(nr));
        auto next = expect<HDLC_I_Frame>();
        ASSERT_NE(as<HDLC_I_Frame>(next), nullptr);
        EXPECT_EQ(as<HDLC_I_Frame>(next)->getSendSeqNr(), nr);
        EXPECT_EQ(next->isSegmented(), nr < 2);
        got.insert(got.end(), next->getInfoField()->begin(), next->getInfoField()->end());
    }
    ASSERT_TRUE(send.done());
    EXPECT_EQ(got, response);
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
}

// The peer may ask for the last frame again after the caller's message is
// gone: the link sends it from its own copy.
TEST_F(HdlcServerStateTest, TheLastFrameIsSentAgainAfterTheCallersMessageIsGone)
{
    openLink(client_.snrm());
    auto response = std::make_unique<ByteArray>(hdlctest::pattern(40, 9));
    const ByteArray sent = *response;
    {
        Pending send([&] { hdlc_->send(response.get()); });
        auto only = expect<HDLC_I_Frame>();
        ASSERT_NE(as<HDLC_I_Frame>(only), nullptr);
        EXPECT_EQ(*only->getInfoField(), sent);
        ASSERT_TRUE(send.done());
    }
    response.reset();

    // Waiting for the next request, the server hears that the frame did
    // not arrive.
    ByteArray request;
    const size_t before = waits();
    Pending receive([&] { hdlc_->receive(&request); });
    ASSERT_TRUE(tcptest::eventually([&] { return waits() > before; }, hdlctest::kHangMs));
    write(client_.rr(0));
    auto again = expect<HDLC_I_Frame>();
    ASSERT_NE(as<HDLC_I_Frame>(again), nullptr);
    EXPECT_EQ(as<HDLC_I_Frame>(again)->getSendSeqNr(), 0);
    EXPECT_EQ(*again->getInfoField(), sent);
    write(client_.disc());
    expect<HDLC_UA_Frame>();
}

TEST_F(HdlcServerStateTest, ADiscIsAnsweredWithUAAndEndsThePendingReceive)
{
    openLink(client_.snrm());
    ByteArray request{9};
    Pending receive([&] { hdlc_->receive(&request); });
    write(client_.disc());
    expect<HDLC_UA_Frame>();
    ASSERT_TRUE(receive.done());
    EXPECT_TRUE(request.empty());
    EXPECT_TRUE(hdlc_->isClosed());
}

TEST_F(HdlcServerStateTest, ViolationsAreAnsweredWithFRMRAndClosed)
{
    const struct {
        const char* what;
        int kind; // 0 UI, 1 I out of step
        BYTE reason;
    } cases[] = {{"frame of no known class", 0, 1}, {"I frame out of step", 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeServer();
        openLink(client_.snrm());
        ByteArray request;
        Pending receive([&] { hdlc_->receive(&request); });
        const auto offending = c.kind == 0 ? client_.ui() : client_.info(3, 0, hdlctest::pattern(4));
        write(offending);
        auto frmr = expect<HDLC_FRMR_Frame>();
        ASSERT_NE(as<HDLC_FRMR_Frame>(frmr), nullptr);
        EXPECT_EQ(as<HDLC_FRMR_Frame>(frmr)->getRejectedControl(), offending->getControl());
        EXPECT_EQ(as<HDLC_FRMR_Frame>(frmr)->getReason(), c.reason);
        ASSERT_TRUE(receive.done());
        EXPECT_TRUE(hdlc_->isClosed());
        EXPECT_FALSE(hdlc_->hasError());
        hdlc_.reset();
        line_.reset();
    }
}

TEST_F(HdlcServerStateTest, AClosedServerAnswersOnlyAnSNRMForItself)
{
    makeServer();
    {
        // A polling station gets DM; the open returns in Closed.
        auto open = startOpen();
        write(client_.rr(0));
        expect<HDLC_DM_Frame>();
        ASSERT_TRUE(open->done());
        EXPECT_TRUE(hdlc_->isClosed());
    }
    {
        // An SNRM for another station gets nothing.
        auto open = startOpen();
        HDLC_SNRM_Frame foreign(kClientAddress, 0x22, true, nullptr);
        peer_.writeFrame(foreign);
        ASSERT_TRUE(open->done());
        EXPECT_TRUE(hdlc_->isClosed());
        EXPECT_TRUE(peer_.drain(100).empty());
    }
}

TEST_F(HdlcServerStateTest, AClosedServerRefusesEachPollingKindButLetsADMPass)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<HDLC_Frame>()> frame;
    } refused[] = {
        {"I", [&] { return client_.info(0, 0, hdlctest::pattern(2)); }},
        {"DISC", [&] { return client_.disc(); }},
        {"RNR", [&] { return std::make_unique<HDLC_RNR_Frame>(kClientAddress, kServerAddress, true, nullptr, true, 0); }},
        {"UA", [&] { return std::make_unique<HDLC_UA_Frame>(kClientAddress, kServerAddress, true, nullptr); }},
    };
    makeServer();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        auto open = startOpen();
        write(c.frame());
        expect<HDLC_DM_Frame>();
        ASSERT_TRUE(open->done());
        EXPECT_TRUE(hdlc_->isClosed());
    }
    // A DM is not answered: the server listens on and the SNRM that follows
    // opens the link.
    auto open = startOpen();
    write(std::make_unique<HDLC_DM_Frame>(kClientAddress, kServerAddress, true, nullptr));
    EXPECT_TRUE(peer_.drain(100).empty());
    EXPECT_FALSE(open->done(0));
    write(client_.snrm());
    expect<HDLC_UA_Frame>();
    ASSERT_TRUE(open->done());
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
}

TEST_F(HdlcServerStateTest, ClosingAnOpenServerLinkLeavesItOpen)
{
    openLink(client_.snrm());
    Pending close([&] { hdlc_->close(false); });
    ASSERT_TRUE(close.done());
    EXPECT_EQ(stateId(), HDLC_StateMachine::STATE_OPEN);
    EXPECT_TRUE(peer_.drain(100).empty());
}

} // namespace
