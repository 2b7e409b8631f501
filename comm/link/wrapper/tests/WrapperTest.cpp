#include <gtest/gtest.h>

#include "comm/link/wrapper/Wrapper_Interface.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Hint.h"
#include "base/tests/TraceRecorder.h"
#include "comm/layer/IdleLineCheck.h"
#include "comm/link/wrapper/Wrapper_Message.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/types/tests/CaptureReader.h"
#include "platform/Clock.h"

namespace {

using tcptest::TcpPeer;

ByteArray hex(const char* text)
{
    CString digits;
    for (const char* c = text; *c; ++c)
        if (*c != ' ')
            digits += *c;
    ByteArray octets;
    hexStringToByteArray(digits, octets);
    return octets;
}

ByteArray joined(ByteArray a, const ByteArray& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The recorded wrapper session: what the client sent and what the meter
// answered, message by message.
std::vector<capture::Apdu> captureMessages(const char* name)
{
    return capture::readLines(capture::path(name));
}

// --- Messages ---------------------------------------------------------------

TEST(WrapperMessage, EncodesTheHeaderFromTheSettings)
{
    WrapperMgmt settings(false);
    const ByteArray apdu = hex("C0 01 C1 00 08 00 00 01 00 00 FF 02 00");
    Wrapper_Message message(&settings, apdu);
    EXPECT_EQ(message.encode(), joined(hex("00 01 00 10 00 01 00 0D"), apdu));
    EXPECT_EQ(message.headerText(), "Version = 1\t SourcePort = 16\t DestinationPort = 1\t Length = 13");

    Wrapper_Message empty(&settings, ByteArray());
    EXPECT_EQ(empty.encode(), hex("00 01 00 10 00 01 00 00"));

    settings.setVersion(0x0102);
    settings.setSrcPort(0xABCD);
    settings.setDestPort(0x00FF);
    EXPECT_EQ(Wrapper_Message(&settings, hex("AA")).encode(), hex("01 02 AB CD 00 FF 00 01 AA"));
}

TEST(WrapperMessage, ParseChecksSizeVersionAndLength)
{
    const struct {
        const char* octets;
        const char* versions;
        unsigned code;
        const char* payload;
    } cases[] = {
        {"00 01 00 01 00 10 00 02 C0 01", "1", 0, "C0 01"},
        {"00 01 00 01 00 10 00 02 C0 01", "2;3", 3, ""},
        {"00 01 00 01 00 10 00 02 C0 01", "1,2", 0, "C0 01"},
        {"00 01 00 01 00 10 00 02 C0 01", "", 3, ""},
        {"00 02 00 01 00 10 00 00", "1;2", 0, ""},
        {"00 01 00 01 00 10 00", "1", 2, ""},
        {"", "1", 2, ""},
        // More octets behind the header than its length announces.
        {"00 01 00 01 00 10 00 01 C0 01", "1", 4, ""},
        // Fewer: not complete yet.
        {"00 01 00 01 00 10 00 03 C0 01", "1", 4, ""},
    };
    for (const auto& c : cases) {
        WrapperMgmt settings(false);
        settings.setSupportedVersions(c.versions);
        Wrapper_Message message(&settings);
        message.parse(hex(c.octets));
        EXPECT_EQ(message.getErrorCode(), c.code) << c.octets << " / " << c.versions;
        EXPECT_EQ(message.hasError(), c.code != 0) << c.octets;
        if (c.code == 0) {
            EXPECT_EQ(message.getPayload(), hex(c.payload)) << c.octets;
        }
    }
}

TEST(WrapperMessage, ReaderStaysInsideItsOctets)
{
    const ByteArray one = hex("7F");
    Wrapper_MessageReader reader(one);
    EXPECT_EQ(reader.readUInt16(), 0x7F00);
    EXPECT_EQ(reader.readUInt16(), 0);
    EXPECT_EQ(reader.readByte(), 0);
    EXPECT_EQ(reader.getPosition(), 1u);
    reader.reset();
    EXPECT_EQ(reader.readByte(), 0x7F);
}

TEST(WrapperMessage, CompleteSizeFindsTheFirstMessageOfABuffer)
{
    EXPECT_EQ(Wrapper_Message::completeSize(hex("00 01 00 01 00 10 00")), 0u);
    EXPECT_EQ(Wrapper_Message::completeSize(hex("00 01 00 01 00 10 00 02 C0")), 0u);
    EXPECT_EQ(Wrapper_Message::completeSize(hex("00 01 00 01 00 10 00 02 C0 01 00 01")), 10u);
    EXPECT_EQ(Wrapper_Message::completeSize(hex("00 01 00 01 00 10 00 00")), 8u);
}

TEST(WrapperMessage, RecordedSessionDecodesAndEncodesByteForByte)
{
    const auto messages = captureMessages("cppsrv_ln_wrapper_none.txt");
    ASSERT_GE(messages.size(), 20u);
    for (const auto& [fromServer, octets] : messages) {
        WrapperMgmt received(false);
        Wrapper_Message message(&received);
        message.parse(octets);
        ASSERT_FALSE(message.hasError()) << byteArrayToHexString(octets).str();
        EXPECT_EQ(message.getVersion(), 1);
        EXPECT_EQ(message.getSourcePort(), fromServer ? 1 : 16);
        EXPECT_EQ(message.getDestinationPort(), fromServer ? 16 : 1);
        EXPECT_EQ(message.getPayload().size(), octets.size() - 8);

        WrapperMgmt sender(false);
        sender.setSrcPort(message.getSourcePort());
        sender.setDestPort(message.getDestinationPort());
        Wrapper_Message again(&sender, message.getPayload());
        EXPECT_EQ(again.encode(), octets);
    }
}

// --- The layer over loopback TCP ---------------------------------------------

// Waits measured on the real clock, whatever test clock is installed.
class Signal {
public:
    void set()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_set = true;
        m_cv.notify_all();
    }
    bool wait(int ms = 10000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_set; });
    }
    bool isSet()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_set;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_set = false;
};

// One wrapper message as the meter reads it off the socket; empty when the
// connection ended.
ByteArray readMessage(platform::Socket& connection)
{
    ByteArray header = TcpPeer::read(connection, 8);
    if (header.size() < 8)
        return ByteArray();
    const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
    return joined(header, TcpPeer::read(connection, length));
}

// The same, for a meter that waits for as long as the connection lasts
// (its own read time-outs would follow a test clock).
ByteArray readMessageWhileConnected(platform::Socket& connection)
{
    // A deadline that a test clock never reaches.
    auto readCount = [&connection](std::size_t count) { return TcpPeer::read(connection, count, 0x7FFFFFFF); };
    ByteArray header = readCount(8);
    if (header.size() < 8)
        return ByteArray();
    const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
    ByteArray body = readCount(length);
    return body.size() < length ? ByteArray() : joined(header, body);
}

ByteArray meterMessage(const char* apdu, const char* header = "00 01 00 01 00 10")
{
    const ByteArray payload = hex(apdu);
    ByteArray octets = hex(header);
    octets.push_back(static_cast<BYTE>(payload.size() >> 8));
    octets.push_back(static_cast<BYTE>(payload.size() & 0xFF));
    return joined(octets, payload);
}

class HintLog : public AdvObserver {
public:
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_ids.push_back(hint ? hint->getId() : 0);
    }
    std::vector<int> ids()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_ids;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_ids;
};

class WrapperLayerTest : public ::testing::Test {
protected:
    WrapperLayerTest() : network_(false), settings_(false)
    {
        network_.setGSMResponseTimeout(0);
        network_.setServerIP("127.0.0.1");
        settings_.setNext(&network_);
        settings_.setNetworkResponseTimeout(10000);
        settings_.setTraceOn(true);
        settings_.setTraceLevel(0);
    }

    std::unique_ptr<Wrapper_Interface> makeLayer(int port)
    {
        network_.setPortNumber(port);
        auto layer = std::make_unique<Wrapper_Interface>(false, &settings_, CString());
        layer->getTracer()->attach(&lines_, nullptr);
        layer->getWrapperMgmt()->attachEventObserver(&hints_, nullptr);
        return layer;
    }

    tcptest::TempRegistry registry_;
    NetworkMgmt network_;
    WrapperMgmt settings_;
    TraceRecorder lines_;
    HintLog hints_;
};

TEST_F(WrapperLayerTest, RecordedSessionRunsAgainstAScriptedMeter)
{
    const auto messages = captureMessages("cppsrv_ln_wrapper_none.txt");
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        for (const auto& [fromServer, octets] : messages) {
            if (fromServer)
                TcpPeer::write(c, octets);
            else
                EXPECT_EQ(readMessage(c), octets);
        }
        peer.waitForRelease();
    });
    auto layer = makeLayer(peer.port());
    EXPECT_TRUE(layer->isClosed());
    EXPECT_EQ(layer->getLowerLayer(), layer->getNetworkInterface());
    EXPECT_EQ(layer->getWrapperMgmt()->findSettings("NetworkCat"), layer->getNetworkInterface()->getNetworkMgmt());

    layer->open();
    ASSERT_FALSE(layer->hasError()) << layer->getAllErrorTexts().str();
    EXPECT_FALSE(layer->isClosed());
    for (std::size_t i = 0; i + 1 < messages.size(); i += 2) {
        ASSERT_FALSE(messages[i].fromServer);
        ASSERT_TRUE(messages[i + 1].fromServer);
        const ByteArray request(messages[i].octets.begin() + 8, messages[i].octets.end());
        ByteArray response;
        layer->sendReceive(request, response);
        ASSERT_FALSE(layer->hasError()) << i << ": " << layer->getAllErrorTexts().str();
        EXPECT_EQ(response, ByteArray(messages[i + 1].octets.begin() + 8, messages[i + 1].octets.end())) << i;
    }
    EXPECT_EQ(layer->getLineHandler()->getMessagesSent(), messages.size() / 2);
    EXPECT_TRUE(lines_.has("Version = 1\t SourcePort = 16\t DestinationPort = 1\t Length = 31"));
    EXPECT_TRUE(lines_.has("S-> 000100100001001F601D"));

    layer->close();
    EXPECT_TRUE(layer->isClosed());
    EXPECT_FALSE(layer->hasError());
    peer.release();

    // Open, and each exchange framed by a notification without hint; the
    // close starts with 1 and ends with 2.
    const std::vector<int> ids = hints_.ids();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(std::vector<int>(ids.end() - 2, ids.end()), (std::vector<int>{1, 2}));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), static_cast<long>(messages.size()));
    EXPECT_FALSE(layer->changeVAA());
    EXPECT_TRUE(lines_.has("changeVAA"));
}

TEST_F(WrapperLayerTest, AnswerInTwoBlocksIsAssembledAndTwoAnswersInOneAreBothKept)
{
    Signal headerRead;
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        readMessage(c);
        const ByteArray answer = meterMessage("C4 01");
        TcpPeer::write(c, ByteArray(answer.begin(), answer.begin() + 8));
        // The payload only once the layer has asked for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        TcpPeer::write(c, ByteArray(answer.begin() + 8, answer.end()));

        readMessage(c);
        TcpPeer::write(c, joined(meterMessage("C4 01 C1 00 00"), meterMessage("C4 01 C1 00 01")));
        peer.waitForRelease();
    });
    auto layer = makeLayer(peer.port());
    layer->open();
    ByteArray response;
    layer->sendReceive(hex("C0 01"), response);
    EXPECT_EQ(response, hex("C4 01"));
    EXPECT_TRUE(lines_.has("message not complete yet, more to receivce:  0 Bytes of 2 received"));

    ByteArray first;
    layer->sendReceive(hex("C0 01"), first);
    EXPECT_EQ(first, hex("C4 01 C1 00 00"));
    ByteArray second;
    layer->receive(second);
    EXPECT_EQ(second, hex("C4 01 C1 00 01"));
    EXPECT_FALSE(layer->hasError()) << layer->getAllErrorTexts().str();
    EXPECT_TRUE(layer->getLineHandler()->getReceiveBuffer().empty());
    peer.release();
}

TEST_F(WrapperLayerTest, TraceOfAnAssociationRequestHoldsNoPassword)
{
    // Low-level security with the password "secret12" (73 65 63 72 65 74 31 32).
    const ByteArray aarq = hex("60 36 A1 09 06 07 60 85 74 05 08 01 01 8A 02 07 80 8B 07 60 85 74 05 08 02 01"
                               " AC 0A 80 08 73 65 63 72 65 74 31 32"
                               " BE 10 04 0E 01 00 00 00 06 5F 1F 04 00 00 7E 1F 04 B0");
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        readMessage(c);
        TcpPeer::write(c, meterMessage("61 03 A1 01 00"));
        peer.waitForRelease();
    });
    settings_.setTraceLevel(0);
    auto layer = makeLayer(peer.port());
    layer->open();
    ByteArray response;
    layer->sendReceive(aarq, response);
    ASSERT_FALSE(layer->hasError()) << layer->getAllErrorTexts().str();
    peer.release();

    EXPECT_TRUE(lines_.has("S-> 00010010000100386036A1"));
    for (const std::string& line : lines_.lines()) {
        EXPECT_EQ(line.find("7365637265743132"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret12"), std::string::npos) << line;
    }
}

TEST_F(WrapperLayerTest, BrokenAnswersBecomeTheirCodes)
{
    const struct {
        ByteArray answer;
        unsigned code;
    } cases[] = {
        {meterMessage("C4 01", "00 02 00 01 00 10"), 3},
        // From another wPort than the request went to.
        {meterMessage("C4 01", "00 01 00 02 00 10"), 2},
        {meterMessage(""), 0},
    };
    for (const auto& c : cases) {
        TcpPeer peer;
        peer.serve([&](platform::Socket& s) {
            readMessage(s);
            TcpPeer::write(s, c.answer);
            peer.waitForRelease();
        });
        auto layer = makeLayer(peer.port());
        layer->open();
        ByteArray response;
        layer->sendReceive(hex("C0 01"), response);
        EXPECT_EQ(layer->getErrorCode(), c.code) << byteArrayToHexString(c.answer).str();
        EXPECT_TRUE(response.empty());
        if (c.code != 0) {
            EXPECT_EQ(layer->getCategory(), "WrapperCat");
            layer->reset();
            EXPECT_FALSE(layer->hasError());
        }
        peer.release();
    }
}

TEST_F(WrapperLayerTest, SilenceIsCode5AndAFailedConnectCode1WithItsCause)
{
    settings_.setNetworkResponseTimeout(200);
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        readMessage(c);
        peer.waitForRelease();
    });
    auto layer = makeLayer(peer.port());
    layer->open();
    ByteArray response;
    layer->sendReceive(hex("C0 01"), response);
    EXPECT_EQ(layer->getErrorCode(), 5u);
    EXPECT_TRUE(lines_.has("R<- Timeout"));
    peer.release();

    int closedPort = 0;
    {
        TcpPeer gone;
        closedPort = gone.port();
    }
    auto unreachable = makeLayer(closedPort);
    unreachable->open();
    EXPECT_EQ(unreachable->getErrorCode(), 1u);
    ASSERT_GE(unreachable->getErrorCount(), 2);
    EXPECT_EQ(unreachable->getErrorCategoryAt(1), "NetworkCat");
    EXPECT_TRUE(unreachable->isClosed());
}

TEST_F(WrapperLayerTest, CancelEndsAReceiveThatWaitsOnAnotherThread)
{
    Signal requestRead;
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        readMessage(c);
        requestRead.set();
        peer.waitForRelease();
    });
    auto layer = makeLayer(peer.port());
    layer->open();
    ByteArray response;
    std::thread exchange([&] { layer->sendReceive(hex("C0 01"), response); });
    ASSERT_TRUE(requestRead.wait());
    layer->cancel();
    exchange.join();
    EXPECT_EQ(layer->getErrorCode(), 6u);
    EXPECT_TRUE(layer->isClosed());
    EXPECT_TRUE(response.empty());
    peer.release();
}

// Restores the system clock however the test ends.
class ClockGuard {
public:
    explicit ClockGuard(const platform::Clock* clock) { platform::setClockForTesting(clock); }
    ~ClockGuard() { platform::setClockForTesting(nullptr); }
    void release() { platform::setClockForTesting(nullptr); }
};

// A line check as the layer above gives one: its request, and its answers
// told by how they begin (a GET's answer with the check's invoke id).
class TestLineCheck : public IdleLineCheck {
public:
    TestLineCheck(const char* request, const char* answerHead) : m_request(hex(request)), m_head(hex(answerHead)) {}
    const ByteArray& request() const override { return m_request; }
    bool isAnswer(const ByteArray& octets) const override
    {
        return octets.size() >= m_head.size() && std::equal(m_head.begin(), m_head.end(), octets.begin());
    }
    CString describe() const override { return "the test's check"; }

private:
    ByteArray m_request;
    ByteArray m_head;
};

std::shared_ptr<const IdleLineCheck> testCheck()
{
    return std::make_shared<TestLineCheck>("C0 01 4F 00 0F 00 00 28 00 00 FF 01 00", "C4 01 4F");
}

TEST_F(WrapperLayerTest, KeepAliveSendsTheGivenCheckAfterIdleTimeButNotDuringAnExchange)
{
    settings_.setKeepAliveTimeout(1000);
    // Far beyond what the test clock is moved, so no receive times out.
    settings_.setNetworkResponseTimeout(1000000000);
    platform::ManualClock clock(1000);

    Signal requestRead, answerNow, keepAliveSeen;
    std::atomic<bool> quietDuringExchange{false};
    ByteArray keepAlive;
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        readMessageWhileConnected(c);
        requestRead.set();
        answerNow.wait();
        BYTE stray = 0;
        std::size_t n = 0;
        quietDuringExchange = !c.receive(&stray, 1, 100, n) && WSAGetLastError() == WSAETIMEDOUT;
        TcpPeer::write(c, meterMessage("C4 01 C1 00 00"));
        // Every keep-alive is answered, so none is left waiting at the end.
        for (;;) {
            const ByteArray message = readMessageWhileConnected(c);
            if (message.empty())
                break;
            if (!keepAliveSeen.isSet())
                keepAlive = message;
            keepAliveSeen.set();
            TcpPeer::write(c, meterMessage("C4 01 4F 00 09 06 00 00 28 00 00 FF"));
        }
    });
    ClockGuard guard(&clock);
    auto layer = makeLayer(peer.port());
    layer->setIdleLineCheck(testCheck());
    layer->open();
    ASSERT_FALSE(layer->hasError());

    ByteArray response;
    std::thread exchange([&] { layer->sendReceive(hex("C0 01"), response); });
    ASSERT_TRUE(requestRead.wait());
    clock.advance(5000);
    answerNow.set();
    exchange.join();
    EXPECT_TRUE(quietDuringExchange);
    EXPECT_EQ(response, hex("C4 01 C1 00 00"));

    for (int i = 0; i < 1000 && !keepAliveSeen.isSet(); ++i) {
        clock.advance(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(keepAliveSeen.wait());
    guard.release();
    EXPECT_EQ(keepAlive, hex("00 01 00 10 00 01 00 0D C0 01 4F 00 0F 00 00 28 00 00 FF 01 00"));
    EXPECT_GE(layer->getThread()->getKeepAliveCount(), 1u);

    layer->close();
    EXPECT_FALSE(layer->hasError()) << layer->getAllErrorTexts().str();
    EXPECT_EQ(layer->getThread()->getTimeout(), GeneralThread::kInfiniteTimeout);
}

// Without a check from the layer above the idle line stays quiet: the
// link knows no request the meter agreed to.
TEST_F(WrapperLayerTest, WithoutACheckTheIdleLineIsLeftQuiet)
{
    settings_.setKeepAliveTimeout(20);
    std::atomic<int> messages{0};
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        while (!readMessageWhileConnected(c).empty())
            ++messages;
    });
    auto layer = makeLayer(peer.port());
    layer->setIdleLineCheck(testCheck());
    layer->setIdleLineCheck(nullptr);
    layer->open();
    ASSERT_TRUE(tcptest::eventually([&] { return lines_.has("no line check: the association allows none"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(messages.load(), 0);
    EXPECT_EQ(layer->getThread()->getKeepAliveCount(), 0u);
    EXPECT_FALSE(layer->hasError());
    layer->close();
}

// The check's answer is taken off the line by the check, also behind
// messages that answer something else; the next exchange gets its own.
TEST_F(WrapperLayerTest, TheChecksAnswerIsTakenOffTheLineAndTheNextExchangeGetsItsOwn)
{
    // Long enough that no second check comes before it is taken back.
    settings_.setKeepAliveTimeout(300);
    settings_.setNetworkResponseTimeout(5000);
    Signal checked;
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        readMessageWhileConnected(c);
        // A stray message of no exchange's, then the check's answer in the
        // same write.
        TcpPeer::write(c, joined(meterMessage("C4 01 41 00 09 00"), meterMessage("C4 01 4F 00 09 00")));
        checked.set();
        readMessageWhileConnected(c);
        TcpPeer::write(c, meterMessage("C4 01 C1 00 11 07"));
        peer.waitForRelease();
    });
    auto layer = makeLayer(peer.port());
    layer->setIdleLineCheck(testCheck());
    layer->open();
    ASSERT_TRUE(checked.wait());
    ASSERT_TRUE(tcptest::eventually([&] { return !layer->isLineCheckRunning() && layer->getThread()->getKeepAliveCount() == 1; }));
    // The next keep-alive would only go out after the client's request.
    layer->setIdleLineCheck(nullptr);
    ByteArray response;
    layer->sendReceive(hex("C0 01 C1 00 01 00 00 2A 00 00 FF 02 00"), response);
    ASSERT_FALSE(layer->hasError()) << layer->getAllErrorTexts().str();
    EXPECT_EQ(response, hex("C4 01 C1 00 11 07"));
    EXPECT_TRUE(layer->getLineHandler()->getReceiveBuffer().empty());
    EXPECT_TRUE(lines_.has("line check: not its answer, dropped: C40141000900"))
        << "the trace names the dropped message";
    layer->close();
    peer.release();
}

// A keep-alive that meets a fault leaves an error that says that it came
// at the line check, and the layer above hears of it at once.
TEST_F(WrapperLayerTest, AKeepAliveThatFailsSaysItWasTheLineCheckAndTellsTheLayerAbove)
{
    const struct {
        const char* what;
        std::vector<ByteArray> answers;
        bool close;
        DWORD error;
    } cases[] = {
        {"an answer from another wPort", {meterMessage("C4 01 4F 00 09 00", "00 01 00 07 00 10")}, false, 2},
        {"no answer", {}, false, 5},
        {"a close of the meter's", {}, true, 1},
        {"only messages of other exchanges",
         {meterMessage("C4 01 41 00 09 00"), meterMessage("C4 01 42 00 09 00"), meterMessage("C4 01 43 00 09 00"),
          meterMessage("C4 01 44 00 09 00")},
         false,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings_.setKeepAliveTimeout(50);
        settings_.setNetworkResponseTimeout(300);
        TcpPeer peer;
        peer.serve([&](platform::Socket& connection) {
            readMessageWhileConnected(connection);
            for (const ByteArray& answer : c.answers)
                TcpPeer::write(connection, answer);
            if (c.close)
                connection.close();
            else
                peer.waitForRelease();
        });
        auto layer = makeLayer(peer.port());
        HintLog above;
        layer->attach(&above, nullptr);
        layer->setIdleLineCheck(testCheck());
        layer->open();
        // The layer above is told after the check has named its step.
        ASSERT_TRUE(tcptest::eventually([&] { return !above.ids().empty(); }));
        ASSERT_TRUE(layer->hasError());
        EXPECT_EQ(layer->getErrorCode(), c.error) << layer->getAllErrorTexts().str();
        EXPECT_EQ(layer->getDetailText(), "At the line check of the idle connection.");
        EXPECT_EQ(above.ids(), std::vector<int>{0});
        EXPECT_FALSE(layer->isLineCheckRunning());
        layer->detach(&above);
        peer.release();
    }
}

TEST_F(WrapperLayerTest, NoKeepAliveBeforeTheFirstOpen)
{
    auto layer = makeLayer(1);
    EXPECT_EQ(layer->getThread()->getTimeout(), GeneralThread::kInfiniteTimeout);
    EXPECT_TRUE(layer->getThread()->isRunning());
}

} // namespace
