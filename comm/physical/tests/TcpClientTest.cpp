/*
 * Exercises the TCP client against a local peer whose behaviour each test scripts in a lambda:
 * answering, stopping short, closing, resetting or staying silent. Transfers run in the calling
 * thread, and the outcome is spread over the return value, the time-out flag, the connection state
 * and the stored socket error. The client works on the settings object it was given, so tests can
 * change its parity between transfers. Tests with a silent peer hold it until release(), which
 * lets its script end.
 */
#include <gtest/gtest.h>

#include "comm/physical/NetworkClient.h"

#include <thread>

#include "base/CAppRegistry.h"
#include "base/tests/TraceRecorder.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using tcptest::bytes;
using tcptest::TcpPeer;

class TcpClientTest : public ::testing::Test {
protected:
    TcpClientTest() : settings_(false)
    {
        // No GSM raise of the time-outs unless a test asks for it.
        settings_.setGSMResponseTimeout(0);
    }

    bool receive(NetworkClient& client, ByteArray& buffer, int count, int timeoutMs)
    {
        // No event is passed: the call blocks, and its return value is the result.
        SerialReceiveRequest request(&buffer, nullptr, count, timeoutMs, false);
        return client.receive(&request);
    }
    bool send(NetworkClient& client, const ByteArray& data, bool applyParity = false)
    {
        SerialSendRequest request(&data, nullptr, 2000, false);
        request.setApplyParity(applyParity);
        return client.send(&request);
    }

    // Declared first, so the temporary registry is in place before the settings and the peer are
    // made and is removed after both are gone.
    tcptest::TempRegistry registry_;
    NetworkMgmt settings_;
    TcpPeer peer_;
};

TEST_F(TcpClientTest, ConnectsSendsAndReceives)
{
    peer_.serve([](platform::Socket& c) {
        if (TcpPeer::read(c, 3) == bytes("REQ"))
            TcpPeer::write(c, bytes("ANSWER"));
        // Waiting for one more octet keeps the peer's end open while the client finishes its
        // checks.
        TcpPeer::read(c, 1);
    });
    NetworkClient client(&settings_);
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    EXPECT_TRUE(client.isConnected());
    EXPECT_TRUE(client.getNCS("127.0.0.1", 1)); // already connected: no new connect

    ASSERT_TRUE(send(client, bytes("REQ")));
    ByteArray buffer = bytes(">");
    ASSERT_TRUE(receive(client, buffer, 6, 5000));
    EXPECT_EQ(buffer, bytes(">ANSWER")); // appended to what the buffer held
    EXPECT_FALSE(client.hasTimedOut());

    client.disconnect();
    EXPECT_FALSE(client.isConnected());
}

TEST_F(TcpClientTest, AnAnswerThatStopsShortEndsByTheTimeOutAsASuccess)
{
    peer_.serve([this](platform::Socket& c) {
        TcpPeer::write(c, bytes("ABCD"));
        peer_.waitForRelease();
    });
    NetworkClient client(&settings_);
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    ByteArray buffer;
    // Four of ten octets count as a success, because the time-out ended the wait and not a
    // failure. Callers must look at hasTimedOut() or the buffer's size to notice a short answer;
    // the connection remains usable.
    EXPECT_TRUE(receive(client, buffer, 10, 300));
    EXPECT_EQ(buffer, bytes("ABCD"));
    EXPECT_TRUE(client.hasTimedOut());
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.takeLastError(), 0);
    peer_.release();
}

TEST_F(TcpClientTest, AnAnswerInPiecesIsJoined)
{
    peer_.serve([](platform::Socket& c) {
        TcpPeer::write(c, bytes("AB"));
        Sleep(50);
        TcpPeer::write(c, bytes("CDE"));
        Sleep(50);
        TcpPeer::write(c, bytes("FGH"));
        TcpPeer::read(c, 1);
    });
    NetworkClient client(&settings_);
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    ByteArray buffer;
    // Eight octets come in three pieces and six are asked for. The receive joins AB, CDE and the
    // F, and leaves GH for the next call.
    ASSERT_TRUE(receive(client, buffer, 6, 5000));
    EXPECT_EQ(buffer, bytes("ABCDEF"));
    buffer.clear();
    ASSERT_TRUE(receive(client, buffer, 2, 5000));
    EXPECT_EQ(buffer, bytes("GH"));
}

TEST_F(TcpClientTest, PeerCloseAndResetEndTheTransferAtOnce)
{
    struct Case {
        const char* name;
        bool reset;
        int socketError;
    };
    for (const Case& c : {Case{"close", false, 0}, Case{"reset", true, WSAECONNRESET}}) {
        TcpPeer peer;
        peer.serve([&](platform::Socket& s) {
            TcpPeer::write(s, bytes("XY"));
            // Gives the client time to take XY first, as a TCP reset can discard data that has not
            // been read yet.
            Sleep(100);
            if (c.reset)
                TcpPeer::reset(s);
            else
                s.close();
        });
        // Declared before the client so that it outlives it: the client may still trace while it
        // is being destroyed.
        TraceRecorder lines;
        NetworkClient client(&settings_);
        client.getTracer()->attach(&lines, nullptr);
        ASSERT_TRUE(client.getNCS("127.0.0.1", peer.port())) << c.name;
        ByteArray buffer;
        const std::uint64_t start = platform::monotonicMs();
        EXPECT_FALSE(receive(client, buffer, 10, 20000)) << c.name;
        // Far from the time-out: nothing was left to wait for.
        EXPECT_LT(platform::monotonicMs() - start, 10000u) << c.name;
        // The receive fails, yet what came before the end stays in the buffer.
        EXPECT_EQ(buffer, bytes("XY")) << c.name;
        EXPECT_EQ(lines.has("Connection closed by the peer"), !c.reset) << c.name;
        EXPECT_EQ(lines.has("Connection closed after the failed transfer"), c.reset) << c.name;
        EXPECT_FALSE(client.isConnected()) << c.name;
        EXPECT_FALSE(client.hasTimedOut()) << c.name;
        // An orderly close leaves no socket error, a reset leaves WSAECONNRESET. Taking the error
        // also clears it, so the second call returns 0.
        EXPECT_EQ(client.takeLastError(), c.socketError) << c.name;
        EXPECT_EQ(client.takeLastError(), 0) << c.name;
    }
}

TEST_F(TcpClientTest, TransfersWithoutAConnectionFail)
{
    NetworkClient client(&settings_);
    ByteArray buffer;
    EXPECT_FALSE(receive(client, buffer, 4, 100));
    EXPECT_EQ(client.takeLastError(), WSAENOTCONN);
    EXPECT_FALSE(send(client, bytes("Q")));
    EXPECT_EQ(client.takeLastError(), WSAENOTCONN);
}

TEST_F(TcpClientTest, ARefusedConnectLeavesItsError)
{
    int closedPort = 0;
    {
        // The peer takes a port and gives it up at the end of the block, which yields a number
        // nobody should be listening on.
        TcpPeer gone;
        closedPort = gone.port();
    }
    NetworkClient client(&settings_);
    EXPECT_FALSE(client.getNCS("127.0.0.1", closedPort));
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.takeLastError(), WSAECONNREFUSED);
}

TEST_F(TcpClientTest, TheGSMTimeOutRaisesShorterTimeOuts)
{
    // A request no longer than the GSM value gets that value plus a tenth: 1500 against 4000
    // becomes 4400, and so does 4000. A longer request is kept as it is, so 4001 stays 4001
    // although that is less than 4400. With a GSM value of 0 nothing is raised.
    const struct {
        int request;
        int gsm;
        int effective;
    } cases[] = {{1500, 4000, 4400}, {5000, 4000, 5000}, {4000, 4000, 4400}, {4001, 4000, 4001}, {100, 0, 100},
                 {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NetworkClient::effectiveTimeout(c.request, c.gsm), c.effective) << c.request << " " << c.gsm;

    settings_.setGSMResponseTimeout(4000);
    EXPECT_EQ(NetworkClient(&settings_).effectiveTimeout(1500), 4400);

    // Persisting settings take the HDLC client's value, 1500 when none is stored.
    NetworkMgmt persisting(true);
    EXPECT_EQ(NetworkClient(&persisting).getGSMReceiveTimeout(), 1500);
    // 1000 is below the default of 1500, so the result is 1500 plus a tenth, 1650. With 2000
    // stored it becomes 2200.
    EXPECT_EQ(NetworkClient(&persisting).effectiveTimeout(1000), 1650);
    CAppRegistry().writeNumber("HDLC\\Client", "HDLC_GSMReceiveTimeout", 2000);
    EXPECT_EQ(NetworkClient(&persisting).effectiveTimeout(1000), 2200);
}

TEST_F(TcpClientTest, AReceiveWaitsForTheRaisedTimeOut)
{
    peer_.serve([this](platform::Socket&) { peer_.waitForRelease(); });
    settings_.setGSMResponseTimeout(300);
    NetworkClient client(&settings_);
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    ByteArray buffer;
    const std::uint64_t start = platform::monotonicMs();
    EXPECT_TRUE(receive(client, buffer, 4, 50));
    // 50 was asked for, but the GSM value of 300 raises the wait to 330.
    EXPECT_GE(platform::monotonicMs() - start, 330u);
    EXPECT_TRUE(client.hasTimedOut());
    peer_.release();
}

TEST_F(TcpClientTest, DelaysComeFromTheSettingsOrTheSerialSection)
{
    settings_.setInitialDelay(250);
    EXPECT_FALSE(NetworkClient(&settings_).useNetworkDelays());
    // A modem type in the settings is enough to switch the delays on; before that, the stored
    // delay of 250 has no effect.
    settings_.setModemType(1);
    EXPECT_TRUE(NetworkClient(&settings_).useNetworkDelays());
    EXPECT_EQ(NetworkClient(&settings_).getInitialDelay(), 250);

    NetworkMgmt persisting(true);
    persisting.setModemType(1); // not consulted when persisting
    EXPECT_FALSE(NetworkClient(&persisting).useNetworkDelays());
    // Persisting settings take both the switch and the delay from the SerialComm section, so the
    // type set on the object above changes nothing.
    CAppRegistry().writeNumber("SerialComm", "ModemType", 2);
    CAppRegistry().writeNumber("SerialComm", "InitialDelay", 1234);
    EXPECT_TRUE(NetworkClient(&persisting).useNetworkDelays());
    EXPECT_EQ(NetworkClient(&persisting).getInitialDelay(), 1234);
}

TEST_F(TcpClientTest, TheInitialDelayFollowsTheConnect)
{
    peer_.serve([this](platform::Socket&) { peer_.waitForRelease(); });
    settings_.setUseNetworkDelays(true);
    settings_.setInitialDelay(300);
    NetworkClient client(&settings_);
    const std::uint64_t start = platform::monotonicMs();
    // The delay is spent inside getNCS(), so the caller may send as soon as it returns.
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    EXPECT_GE(platform::monotonicMs() - start, 300u);
    peer_.release();
}

TEST_F(TcpClientTest, ParityIsAppliedToACopyOfTheData)
{
    ByteArray received;
    const ByteArray data = {0x41, 0x43};
    settings_.setNetworkTrace(true);
    TraceRecorder trace;
    {
        TcpPeer peer;
        peer.serve([&](platform::Socket& c) {
            // Four octets cover both sends of two, the first with parity and the second without.
            received = TcpPeer::read(c, 4);
            TcpPeer::write(c, {0xC3});
            TcpPeer::read(c, 1);
        });
        // Type 1 gives even parity: 0x43 has three bits set and becomes 0xC3, while 0x41 has two
        // and stays. The caller's array must not show this, which is checked at the end.
        settings_.setParityType(1);
        NetworkClient client(&settings_);
        client.getTracer()->attach(&trace, nullptr);
        ASSERT_TRUE(client.getNCS("127.0.0.1", peer.port()));
        ASSERT_TRUE(send(client, data, true));
        // Changed with the client already connected. The second send asks for parity as well, but
        // type 0 makes it go out as 41 43.
        settings_.setParityType(0);
        ASSERT_TRUE(send(client, data, true));
        settings_.setParityType(1);
        ByteArray answer;
        SerialReceiveRequest request(&answer, nullptr, 1, 5000, true);
        ASSERT_TRUE(client.receive(&request));
        EXPECT_EQ(answer, ByteArray{0x43});
        client.getTracer()->detach(&trace);
    } // the peer has read all
    EXPECT_EQ(data, (ByteArray{0x41, 0x43}));
    EXPECT_EQ(received, (ByteArray{0x41, 0xC3, 0x41, 0x43}));
    // The trace shows the octets as the wire carries them, parity and all.
    EXPECT_EQ(trace.textsAfter("S-> "), (std::vector<std::string>{"41C3", "4143"}));
    EXPECT_EQ(trace.textsAfter("R<- "), std::vector<std::string>{"C3"});
}

TEST_F(TcpClientTest, AbortEndsATransferBlockedOnAnotherThread)
{
    peer_.serve([this](platform::Socket&) { peer_.waitForRelease(); });
    NetworkClient client(&settings_);
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    // Starts as true so that the false checked at the end can only come from receive(). It is
    // stored before done, so whoever sees done set also sees the result.
    std::atomic<bool> result{true};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        ByteArray buffer;
        result = receive(client, buffer, 4, 20000);
        done = true;
    });
    Sleep(100);
    client.abort();
    // The limit of 10 s is half the receive's own time-out, so the wait succeeds only if abort()
    // ended the transfer.
    EXPECT_TRUE(tcptest::eventually([&] { return done.load(); }, 10000));
    worker.join();
    EXPECT_FALSE(result.load());
    EXPECT_FALSE(client.isConnected());
    peer_.release();
}

TEST_F(TcpClientTest, ResetClearsAPendingErrorAndLeavesALiveConnectionAlone)
{
    peer_.serve([this](platform::Socket& c) {
        peer_.waitForRelease();
        TcpPeer::reset(c);
    });
    NetworkClient client(&settings_);
    ASSERT_TRUE(client.getNCS("127.0.0.1", peer_.port()));
    // With nothing pending, reset() must not drop the connection.
    client.reset();
    EXPECT_TRUE(client.isConnected());

    peer_.release();
    ByteArray buffer;
    EXPECT_FALSE(receive(client, buffer, 1, 5000));
    // The peer's reset has made the receive fail and left an error behind. This call discards it,
    // so takeLastError() returns 0 below.
    client.reset();
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(client.hasTimedOut());
    EXPECT_EQ(client.takeLastError(), 0);
}

TEST_F(TcpClientTest, OctetsAreTracedOnlyWithNetworkTracingAndWithoutPasswords)
{
    const ByteArray aarq = [] {
        ByteArray b;
        hexStringToByteArray("6026A1090607608574050801018A0207808B0760857405080201AC0A80083132333435363738BE00", b);
        return b;
    }();
    for (const bool traceOn : {false, true}) {
        TcpPeer peer;
        peer.serve([&](platform::Socket& c) {
            TcpPeer::read(c, aarq.size());
            TcpPeer::write(c, bytes("OK"));
            peer.waitForRelease();
        });
        settings_.setNetworkTrace(traceOn);
        settings_.setNetworkTraceLevel(0);
        TraceRecorder lines;
        NetworkClient client(&settings_);
        client.getTracer()->attach(&lines, nullptr);
        ASSERT_TRUE(client.getNCS("127.0.0.1", peer.port()));
        ASSERT_TRUE(send(client, aarq));
        ByteArray buffer;
        ASSERT_TRUE(receive(client, buffer, 2, 5000));

        EXPECT_TRUE(lines.has("Try to send message"));
        EXPECT_TRUE(lines.has("Length: 40"));
        // The octets appear only with network tracing on, while the message and length lines come
        // in both rounds.
        EXPECT_EQ(lines.has("S-> 6026A1"), traceOn);
        EXPECT_EQ(lines.has("R<- 4F4B"), traceOn);
        // These octets are part of the frame that was sent, yet they must be missing from the
        // trace even when the start of the same frame is shown.
        EXPECT_FALSE(lines.has("3132333435363738"));
        client.getTracer()->detach(&lines);
        peer.release();
    }
}

} // namespace
