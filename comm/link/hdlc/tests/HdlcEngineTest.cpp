// A client HDLC layer on a pseudo-terminal, with the test playing the meter
// on the other side: frames are read and written there octet by octet.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/physical/tests/PtyLine.h"
#include "comm/link/hdlc/HDLC_C_Implementation.h"
#include "comm/link/hdlc/HDLC_EventHandler.h"
#include "comm/link/hdlc/HDLC_PhysicalInterfaceHandler.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/link/hdlc/HDLC_Thread.h"
#include "comm/link/hdlc/tests/HdlcScriptedLine.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

constexpr int kFrameWaitMs = 5000;

// Runs a blocking layer call on a thread of its own.
class Call {
public:
    explicit Call(std::function<void()> body) : m_thread(std::move(body)) {}
    ~Call() { join(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

class HdlcLinkTest : public testline::SerialLineTest {
protected:
    void SetUp() override
    {
        SerialLineTest::SetUp();
        m_line = openLine();
        ASSERT_TRUE(m_line->isOpen());
    }
    void TearDown() override
    {
        if (m_hdlc)
            m_hdlc->getTracer()->detach(&m_trace);
        m_hdlc.reset();
        m_line.reset();
        SerialLineTest::TearDown();
    }

    // The layer takes a copy of m_settings.
    void makeLayer()
    {
        m_hdlc = std::make_unique<HDLC_Interface>(m_line.get(), false, false, &m_settings);
        m_hdlc->getTracer()->attach(&m_trace, nullptr);
        // Taken now: the open on the call's thread sets them again.
        m_meterAddress = m_hdlc->getImplementation()->getPeerAddress();
        m_clientAddress = m_hdlc->getImplementation()->getOwnAddress();
    }

    // The next frame the layer wrote, flags included; empty after the wait.
    ByteArray readRaw(int timeoutMs = kFrameWaitMs)
    {
        ByteArray head = m_pty.read(3, timeoutMs);
        if (head.size() < 3)
            return head;
        const int length = ((head[1] << 8) | head[2]) & 0x7FF;
        ByteArray rest = m_pty.read(static_cast<std::size_t>(length - 1), timeoutMs);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }
    std::unique_ptr<HDLC_Frame> readFrame(int timeoutMs = kFrameWaitMs)
    {
        ByteArray raw = readRaw(timeoutMs);
        return std::unique_ptr<HDLC_Frame>(HDLC_FrameFactory::createFrame(&raw, nullptr));
    }
    void write(HDLC_Frame& frame)
    {
        std::unique_ptr<ByteArray> octets(frame.encode());
        m_pty.write(*octets);
    }

    DWORD meter() const { return m_meterAddress; }
    DWORD client() const { return m_clientAddress; }

    void answerRR(BYTE nr, bool poll = true)
    {
        HDLC_RR_Frame rr(meter(), client(), true, nullptr, poll, nr);
        write(rr);
    }

    // Opens the link: the SNRM is answered with a UA without parameters.
    // infoLength: what the UA answers both ways; 0 answers a UA without
    // parameters.
    ByteArray openLink(WORD infoLength = 0)
    {
        ByteArray snrm;
        {
            Call open([this] { m_hdlc->open(); });
            snrm = readRaw();
            std::unique_ptr<HDLC_UA_Frame> ua =
                infoLength == 0 ? std::make_unique<HDLC_UA_Frame>(meter(), client(), true, nullptr)
                                : std::make_unique<HDLC_UA_Frame>(meter(), client(), true, nullptr, infoLength, infoLength);
            write(*ua);
        }
        EXPECT_FALSE(m_hdlc->hasError()) << m_hdlc->getErrorCode();
        EXPECT_TRUE(m_hdlc->getImplementation()->isOpen());
        return snrm;
    }

    void closeLink()
    {
        Call close([this] { m_hdlc->close(false); });
        auto disc = readFrame();
        ASSERT_NE(dynamic_cast<HDLC_DISC_Frame*>(disc.get()), nullptr);
        HDLC_UA_Frame ua(meter(), client(), true, nullptr);
        write(ua);
    }

    HDLCMgmt m_settings{false, false};
    std::unique_ptr<SerialAsynchInterface> m_line;
    std::unique_ptr<HDLC_Interface> m_hdlc;
    DWORD m_meterAddress = 0;
    DWORD m_clientAddress = 0;
    TraceRecorder m_trace;
};


struct SentSegment {
    std::size_t size;
    bool segmented;
    BYTE sendSeq;
};

TEST_F(HdlcLinkTest, OpensWithThePlainSnrmAndCutsDataIntoPolledSegments)
{
    makeLayer();
    const ByteArray snrm = openLink();
    EXPECT_EQ(byteArrayToHexString(snrm), CString("7EA0070321930F017E"));

    const ByteArray data = hdlctest::pattern(300, 1);
    ByteArray joined;
    std::vector<SentSegment> seen;
    {
        ByteArray copy = data;
        Call send([&] { m_hdlc->send(&copy); });
        for (int i = 0; i < 3; ++i) {
            auto frame = readFrame();
            auto* iframe = dynamic_cast<HDLC_I_Frame*>(frame.get());
            ASSERT_NE(iframe, nullptr) << "segment " << i;
            EXPECT_TRUE(iframe->isValid());
            EXPECT_TRUE(iframe->isPoll());
            seen.push_back({iframe->getInfoField()->size(), iframe->isSegmented(), iframe->getSendSeqNr()});
            joined.insert(joined.end(), iframe->getInfoField()->begin(), iframe->getInfoField()->end());
            answerRR(static_cast<BYTE>((iframe->getSendSeqNr() + 1) % 8));
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    const SentSegment expected[] = {{128, true, 0}, {128, true, 1}, {44, false, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].size, expected[i].size) << i;
        EXPECT_EQ(seen[i].segmented, expected[i].segmented) << i;
        EXPECT_EQ(seen[i].sendSeq, expected[i].sendSeq) << i;
    }
    EXPECT_EQ(joined, data);
    EXPECT_FALSE(m_hdlc->hasError());
    EXPECT_EQ(m_hdlc->getImplementation()->getSendSeq(), 3);
    closeLink();
    EXPECT_TRUE(m_hdlc->isClosed());
}

TEST_F(HdlcLinkTest, RepeatsTheLastSegmentWithItsOldSequenceNumber)
{
    makeLayer();
    openLink();
    ByteArray data = hdlctest::pattern(300, 1);
    ByteArray second;
    ByteArray repeated;
    {
        Call send([&] { m_hdlc->send(&data); });
        auto first = readFrame();
        answerRR(1);
        second = readRaw();
        // N(R) one behind: the peer lost the second segment.
        answerRR(1);
        repeated = readRaw();
        answerRR(2);
        auto third = readFrame();
        answerRR(3);
    }
    EXPECT_EQ(repeated, second);
    // The repeat did not count as a segment of its own.
    EXPECT_EQ(m_hdlc->getImplementation()->getSendSeq(), 3);
    EXPECT_FALSE(m_hdlc->hasError());
}

TEST_F(HdlcLinkTest, LargerFrameSizeIsProposedAndUsed)
{
    m_settings.setMaxFrameSize(256);
    makeLayer();
    ByteArray snrmRaw = openLink(256);
    HDLC_SNRM_Frame snrm(&snrmRaw, nullptr);
    ASSERT_TRUE(snrm.isValid());
    EXPECT_FALSE(snrm.isParameterFieldMissing());
    EXPECT_EQ(snrm.getMaxInfoLengthTransmit(), 256);
    EXPECT_EQ(snrm.getMaxInfoLengthReceive(), 256);

    ByteArray data = hdlctest::pattern(300, 1);
    std::vector<std::size_t> sizes;
    {
        Call send([&] { m_hdlc->send(&data); });
        for (int i = 0; i < 2; ++i) {
            auto frame = readFrame();
            auto* iframe = dynamic_cast<HDLC_I_Frame*>(frame.get());
            ASSERT_NE(iframe, nullptr);
            sizes.push_back(iframe->getInfoField()->size());
            answerRR(static_cast<BYTE>(i + 1));
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{256, 44}));
}

TEST_F(HdlcLinkTest, StrayOctetsBeforeAFrameAreDropped)
{
    makeLayer();
    {
        Call open([this] { m_hdlc->open(); });
        readRaw();
        HDLC_UA_Frame ua(meter(), client(), true, nullptr);
        std::unique_ptr<ByteArray> octets(ua.encode());
        ByteArray noisy{0x00, 0xFF};
        noisy.insert(noisy.end(), octets->begin(), octets->end());
        m_pty.write(noisy);
    }
    EXPECT_FALSE(m_hdlc->hasError()) << m_hdlc->getErrorCode();
    EXPECT_TRUE(m_hdlc->getImplementation()->isOpen());
}

TEST_F(HdlcLinkTest, AnswerDuringTheSendEndsTheExchangeWithoutAnotherReceive)
{
    makeLayer();
    openLink();
    ByteArray request = hdlctest::pattern(20, 1);
    ByteArray response{0xEE};
    const ByteArray answer{0xE6, 0xE7, 0x00, 0xC4, 0x01, 0xC1, 0x00};
    {
        Call exchange([&] { m_hdlc->sendReceive(&request, &response); });
        auto sent = readFrame();
        ASSERT_NE(dynamic_cast<HDLC_I_Frame*>(sent.get()), nullptr);
        auto* info = new ByteArray(answer);
        HDLC_I_Frame reply(meter(), client(), true, nullptr, false, true, 0, 1, info);
        write(reply);
    }
    ByteArray expected{0xEE};
    expected.insert(expected.end(), answer.begin(), answer.end());
    EXPECT_EQ(response, expected);
    EXPECT_FALSE(m_hdlc->hasError());
    // No RR asking for more: the receive was not run.
    EXPECT_TRUE(m_pty.read(1, 300).empty());
}

TEST_F(HdlcLinkTest, FrameTraceHidesTheAuthenticationValue)
{
    m_settings.setTrace(true);
    m_settings.setTraceLevel(0);
    makeLayer();
    openLink();
    // An association request carrying the password "SECRET" (0xAC element).
    ByteArray aarq{0xE6, 0xE6, 0x00, 0x60, 0x0F, 0xA1, 0x02, 0x06, 0x00, 0xAC, 0x08, 0x80,
                   0x06, 'S',  'E',  'C',  'R',  'E',  'T'};
    {
        Call send([&] { m_hdlc->send(&aarq); });
        readFrame();
        answerRR(1);
    }
    EXPECT_TRUE(m_trace.has("S-> "));
    EXPECT_TRUE(m_trace.has("**"));
    EXPECT_FALSE(m_trace.has("534543524554"));
}

// Engines without a line: operations that need no line.
TEST(HdlcEngine, FrameLengthsNeverExceedTheConfiguredSize)
{
    HDLC_C_Implementation engine(nullptr, false, nullptr);
    struct Case {
        WORD proposed;
        WORD expected;
    };
    for (const Case c : {Case{0, 128}, Case{300, 128}, Case{64, 64}, Case{128, 128}}) {
        EXPECT_EQ(engine.setMaxInfoLengthTransmit(c.proposed), c.expected) << c.proposed;
        EXPECT_EQ(engine.setMaxInfoLengthReceive(c.proposed), c.expected) << c.proposed;
    }
}

TEST(HdlcEngine, ClientAcceptsFramesOfItsPeerOnly)
{
    HDLCMgmt settings(false, false);
    settings.setDestUpperMACAddress(1);
    settings.setDestLowerMACAddress(0x11);
    settings.setLowerMACUsed(true);
    HDLC_C_Implementation engine(nullptr, false, &settings);
    const DWORD peer = engine.getPeerAddress();
    const DWORD own = engine.getOwnAddress();
    EXPECT_EQ(own, 16u);
    // A configured lower address goes out in the four-octet form.
    EXPECT_EQ(peer, (1u << 14) | 0x11u);
    struct Case {
        DWORD source;
        DWORD destination;
        bool accepted;
    };
    const Case cases[] = {
        {peer, own, true},
        {peer, 127, true},
        {peer, 0x3FFF, true},
        {peer, 0, false},
        {(1u << 14) | 0x12u, own, false}, // another lower address
        {(2u << 14) | 0x11u, own, false}, // another upper address
        {(1u << 7) | 0x11u, 99, true},    // same station in the two-octet form
        {1u, own, false},                 // upper address alone, but ours has a lower one
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.isAddressAccepted(c.source, c.destination), c.accepted) << c.source << "->" << c.destination;

}

TEST(HdlcEngine, ClientWithTheAllStationPeerAcceptsEveryAddressedFrame)
{
    HDLC_C_Implementation engine(nullptr, false, nullptr);
    engine.setPeerAddress(0x3FFF);
    ASSERT_EQ(engine.getPeerAddress(), 0x3FFFu);
    EXPECT_TRUE(engine.isAddressAccepted(5, 7));
    EXPECT_FALSE(engine.isAddressAccepted(5, 0));
}

TEST(HdlcEngine, ClosedServerAcceptsAnyClientCallingItsAddress)
{
    HDLC_S_Implementation engine(nullptr, false, nullptr);
    ASSERT_TRUE(engine.isClosed());
    const DWORD own = engine.getOwnAddress();
    EXPECT_TRUE(engine.isAddressAccepted(33, own));
    EXPECT_TRUE(engine.isAddressAccepted(5, 127));
    EXPECT_TRUE(engine.isAddressAccepted(5, 0x3FFF));
    EXPECT_FALSE(engine.isAddressAccepted(5, own + 1));
    EXPECT_FALSE(engine.isAddressAccepted(5, 0));
    ByteArray request{1, 2};
    ByteArray response{9};
    engine.sendReceive(&request, &response);
    EXPECT_EQ(response, ByteArray{9});
}

TEST(HdlcEngine, SendingWithoutALineEndsWithAnError)
{
    HDLC_C_Implementation engine(nullptr, false, nullptr);
    HDLC_RR_Frame rr(engine.getOwnAddress(), engine.getPeerAddress(), true, nullptr, true, 0);
    EXPECT_FALSE(engine.sendFrame(&rr));
    EXPECT_EQ(engine.getErrorCode(), static_cast<DWORD>(HDLC_Implementation::ERR_UNEXPECTED_END));
    EXPECT_TRUE(engine.isError());
    engine.reset();
    EXPECT_FALSE(engine.hasError());
    EXPECT_TRUE(engine.isClosed());
}

TEST_F(HdlcLinkTest, BusyFlagHoldsTheNextCallerUntilCleared)
{
    m_settings.setTrace(true);
    m_settings.setTraceLevel(0);
    makeLayer();
    openLink();
    HDLC_EventHandler& handler = m_hdlc->getImplementation()->getThread()->getEventHandler();
    handler.setWaitTime(20);
    handler.setBusy(true);
    std::atomic<bool> returned{false};
    {
        Call waiter([&] {
            handler.waitWhileBusy();
            returned = true;
        });
        Sleep(100);
        EXPECT_FALSE(returned.load());
        handler.setBusy(false);
    }
    EXPECT_TRUE(returned.load());
    EXPECT_TRUE(m_trace.has("StateMachine is busy wait: 20"));
}

// Stops the worker at the next event of that number the layer announces,
// until the test lets it go on.
class EventGate : public AdvObserver {
public:
    explicit EventGate(int number) : m_number(number) {}
    void arm()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = true;
    }
    void updateWithHint(AdvSubject* /*source*/, const Hint* hint) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_armed || !hint || hint->getId() != m_number)
            return;
        m_armed = false;
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    bool waitHeld()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kFrameWaitMs), [this] { return m_held; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    const int m_number;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_held = false;
    bool m_released = false;
};

// The Open state's entry clears the busy flag before the exchange that led
// there has ended: a close from another thread that comes in just then waits
// for that end instead of taking it over (the send would never return).
TEST_F(HdlcLinkTest, ASecondCallerWaitsUntilTheOperationUnderWayHasEnded)
{
    m_settings.setTrace(true);
    m_settings.setTraceLevel(0);
    makeLayer();
    openLink();
    HDLC_Implementation* engine = m_hdlc->getImplementation();
    HDLC_EventHandler& handler = engine->getThread()->getEventHandler();
    EventGate gate(1); // Open's entry announces the link as up
    engine->getSettings().attachEventObserver(&gate, nullptr);
    ByteArray data{1, 2, 3};
    std::atomic<bool> sent{false};
    std::atomic<bool> closed{false};
    {
        Call send([&] {
            m_hdlc->send(&data);
            sent = true;
        });
        ASSERT_NE(dynamic_cast<HDLC_I_Frame*>(readFrame().get()), nullptr);
        gate.arm();
        answerRR(1);
        ASSERT_TRUE(gate.waitHeld());
        EXPECT_FALSE(handler.isBusy());
        Call close([&] {
            m_hdlc->close(false);
            closed = true;
        });
        // The close either waits for the send, or has marked the layer busy
        // and taken the end over.
        EXPECT_TRUE(tcptest::eventually(
            [&] { return m_trace.has("Wait for the operation under way") || handler.isBusy(); }, kFrameWaitMs));
        gate.release();
        const bool sendEnded = tcptest::eventually([&] { return sent.load(); }, kFrameWaitMs);
        EXPECT_TRUE(sendEnded);
        EXPECT_FALSE(closed.load());
        if (!sendEnded)
            engine->getThread()->getEvent(HDLC_Thread::EV_SEND_END)->set();
        ASSERT_NE(dynamic_cast<HDLC_DISC_Frame*>(readFrame().get()), nullptr);
        HDLC_UA_Frame ua(meter(), client(), true, nullptr);
        write(ua);
    }
    EXPECT_TRUE(closed.load());
    EXPECT_FALSE(m_hdlc->hasError()) << m_hdlc->getErrorCode();
    EXPECT_TRUE(m_hdlc->isClosed());
    engine->getSettings().detachEventObserver(&gate);
}

TEST_F(HdlcLinkTest, CancelWakesTheWorkerOutOfAFrameWait)
{
    m_settings.setReceiveTimeout(60000);
    m_settings.setRetry(1);
    makeLayer();
    openLink();
    ByteArray data{1, 2, 3};
    {
        Call send([&] { m_hdlc->send(&data); });
        // The request went out; the meter stays silent.
        ASSERT_FALSE(readRaw().empty());
        Sleep(100);
        m_hdlc->cancel();
    }
    EXPECT_EQ(m_hdlc->getErrorCode(), static_cast<DWORD>(HDLC_Implementation::ERR_CANCELLED));
    // The line was reset behind the cancel: the layer can start again.
    EXPECT_FALSE(m_line->hasError());
    m_hdlc->reset();
    EXPECT_FALSE(m_hdlc->hasError());
    EXPECT_TRUE(m_hdlc->isClosed());
}

// The response time is the meter's turnaround on a serial line; a network
// line, even one that asks for network delays, sends every frame at once.
TEST_F(HdlcLinkTest, OnlyASerialLinePacesTheTransmissions)
{
    makeLayer();
    EXPECT_TRUE(m_hdlc->getImplementation()->pacesTransmissions());

    NetworkMgmt network(false);
    network.setUseNetworkDelays(true);
    NetworkInterface line(false, &network, false);
    HDLC_Interface overTcp(&line, false, false, &m_settings);
    EXPECT_FALSE(overTcp.getImplementation()->pacesTransmissions());
}

TEST_F(HdlcLinkTest, LineAccessReportsTheSerialPort)
{
    HDLC_PhysicalInterfaceHandler handler(m_line.get(), false);
    EXPECT_EQ(handler.getSerialLine(), m_line.get());
    EXPECT_FALSE(handler.isTCP());
    EXPECT_TRUE(handler.isOpen());
    EXPECT_EQ(handler.getTransmissionRate(), m_line->getCurrentBaudrate());
    handler.close();
    EXPECT_FALSE(handler.isOpen());
    // A closed port has no rate: the engine then refuses to send.
    EXPECT_EQ(handler.getTransmissionRate(), 0u);
}

} // namespace
