#include <gtest/gtest.h>

#include "comm/physical/NetworkInterface.h"

#include "base/tests/TraceRecorder.h"
#include "comm/physical/NetworkError.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using tcptest::bytes;
using tcptest::TcpPeer;

class TcpInterfaceTest : public ::testing::Test {
protected:
    TcpInterfaceTest() : settings_(false) { settings_.setGSMResponseTimeout(0); }

    // A client-mode line on copied, non-persisting settings, with its trace.
    std::unique_ptr<NetworkInterface> makeLine()
    {
        auto line = std::make_unique<NetworkInterface>(false, &settings_, false);
        line->getClient()->getTracer()->attach(&lines_, nullptr);
        return line;
    }
    static bool receive(NetworkInterface& line, ByteArray& buffer, int count, int timeoutMs)
    {
        platform::Event done;
        SerialReceiveRequest request(&buffer, done.handle(), count, timeoutMs, false);
        line.receive(&request);
        return done.wait(0) == WAIT_OBJECT_0;
    }
    static bool send(NetworkInterface& line, const ByteArray& data)
    {
        platform::Event done;
        SerialSendRequest request(&data, done.handle(), 2000, false);
        line.send(&request);
        return done.wait(0) == WAIT_OBJECT_0;
    }

    tcptest::TempRegistry registry_;
    NetworkMgmt settings_;
    TraceRecorder lines_;
};

TEST_F(TcpInterfaceTest, CheckIPAddressTakesFourDottedNumbersOnly)
{
    const struct {
        const char* text;
        bool valid;
        bool wrongFormatLine;
    } cases[] = {
        {"192.168.1.20", true, false},
        {"192.168.001.020", true, false},
        {"192..168.1.20", true, false}, // the empty piece is dropped
        {"192.168.1", false, false},
        {"meter.lan", false, false},
        {"localhost", true, false}, // the system knows the name
        {"192.168.1.300", false, true},
        {"alpha.beta.gamma.delta", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        TraceRecorder lines;
        auto line = makeLine();
        line->getClient()->getTracer()->attach(&lines, nullptr);
        EXPECT_EQ(line->checkIPAddress(c.text), c.valid) << c.text;
        EXPECT_EQ(line->getErrorCode(), c.valid ? 0u : 3u) << c.text;
        EXPECT_EQ(lines.has("check IP-Address: wrong format"), c.wrongFormatLine) << c.text;
        EXPECT_TRUE(lines.has(std::string("check IP-Address: ") + c.text)) << c.text;
        line->getClient()->getTracer()->detach(&lines);
    }
}

TEST_F(TcpInterfaceTest, OpensWithTheAddressOfTheSettings)
{
    TcpPeer peer;
    peer.serve([&](platform::Socket& c) {
        TcpPeer::write(c, bytes("HELLO"));
        peer.waitForRelease();
    });
    settings_.setServerIP("127.0.0.1");
    settings_.setPortNumber(peer.port());
    auto line = makeLine();
    EXPECT_EQ(line->getBaudrate(), 300);
    ASSERT_TRUE(line->openConnection("", 0));
    EXPECT_TRUE(lines_.has("IPString: 127.0.0.1    Port: " + std::to_string(peer.port())));
    EXPECT_TRUE(lines_.has("Connected to  127.0.0.1:" + std::to_string(peer.port())));
    EXPECT_TRUE(line->isConnected());

    // Open already: no new connect, no address lines.
    const std::size_t before = lines_.lines().size();
    EXPECT_TRUE(line->openConnection("", 0));
    for (std::size_t i = before; i < lines_.lines().size(); ++i)
        EXPECT_EQ(lines_.lines()[i].find("IPString"), std::string::npos);

    ByteArray buffer;
    EXPECT_TRUE(receive(*line, buffer, 5, 5000));
    EXPECT_EQ(buffer, bytes("HELLO"));
    EXPECT_FALSE(line->hasError());
    line->closeConnection();
    EXPECT_FALSE(line->isConnected());
    peer.release();
}

TEST_F(TcpInterfaceTest, AnEmptyAddressWithAPortIsRefused)
{
    settings_.setServerIP("127.0.0.1");
    auto line = makeLine();
    EXPECT_FALSE(line->openConnection("", 502));
    EXPECT_EQ(line->getErrorCode(), 3u);
    EXPECT_FALSE(lines_.has("IPString: "));
}

TEST_F(TcpInterfaceTest, AFailedConnectIsError2)
{
    int closedPort = 0;
    {
        TcpPeer gone;
        closedPort = gone.port();
    }
    auto line = makeLine();
    EXPECT_FALSE(line->openConnection("127.0.0.1", closedPort));
    EXPECT_EQ(line->getErrorCode(), 2u);
    EXPECT_FALSE(line->openConnection("127.0.0.1", closedPort)); // held until reset
    line->reset();
    EXPECT_FALSE(line->hasError());
}

TEST_F(TcpInterfaceTest, PeerFailuresBecomeTheirNetworkCodes)
{
    struct Case {
        const char* name;
        bool reset;
        DWORD code;
    };
    for (const Case& c : {Case{"reset", true, NetworkError::ConnectionReset}, Case{"close", false, NetworkError::ClosedByPeer}}) {
        TcpPeer peer;
        peer.serve([&](platform::Socket& s) {
            TcpPeer::read(s, 1);
            if (c.reset)
                TcpPeer::reset(s);
            else
                s.close();
        });
        auto line = makeLine();
        ASSERT_TRUE(line->openConnection("127.0.0.1", peer.port())) << c.name;
        EXPECT_TRUE(send(*line, bytes("?")));
        ByteArray buffer;
        EXPECT_TRUE(receive(*line, buffer, 4, 20000)) << c.name;
        EXPECT_EQ(line->getErrorCode(), c.code) << c.name;
        EXPECT_TRUE(NetworkError::isClosedByPeer(line->getError())) << c.name;
        EXPECT_EQ(line->getSeverity(), 0) << c.name;
        EXPECT_FALSE(line->isConnected()) << c.name;
        EXPECT_FALSE(line->hasTimedOut()) << c.name;
    }
}

TEST_F(TcpInterfaceTest, TheFirstErrorIsKeptUntilReset)
{
    TcpPeer peer;
    peer.serve([&](platform::Socket& s) {
        TcpPeer::read(s, 1);
        TcpPeer::reset(s);
    });
    auto line = makeLine();
    ASSERT_TRUE(line->openConnection("127.0.0.1", peer.port()));
    EXPECT_TRUE(send(*line, bytes("?")));
    ByteArray buffer;
    EXPECT_TRUE(receive(*line, buffer, 4, 20000));
    ASSERT_EQ(line->getErrorCode(), 37u);

    // A second failure keeps the first code; transfers only signal.
    EXPECT_FALSE(line->checkIPAddress("no.address"));
    EXPECT_EQ(line->getErrorCode(), 37u);
    const std::uint64_t start = platform::monotonicMs();
    EXPECT_TRUE(receive(*line, buffer, 4, 20000));
    EXPECT_LT(platform::monotonicMs() - start, 10000u);
    EXPECT_TRUE(send(*line, bytes("?")));
    EXPECT_TRUE(buffer.empty());

    line->reset();
    EXPECT_FALSE(line->hasError());
    // Without a connection a transfer fails at once as not connected.
    EXPECT_TRUE(receive(*line, buffer, 4, 20000));
    EXPECT_EQ(line->getErrorCode(), NetworkError::NotConnected);
}

TEST_F(TcpInterfaceTest, CancelGivesUpALiveConnectionOnly)
{
    auto idle = makeLine();
    idle->cancel();
    EXPECT_FALSE(idle->hasError());

    TcpPeer peer;
    peer.serve([&](platform::Socket&) { peer.waitForRelease(); });
    auto line = makeLine();
    ASSERT_TRUE(line->openConnection("127.0.0.1", peer.port()));
    line->cancel();
    EXPECT_EQ(line->getErrorCode(), 18u);
    EXPECT_FALSE(line->isConnected());
    line->reset();
    EXPECT_FALSE(line->getClient()->isConnected());
    peer.release();
}

TEST_F(TcpInterfaceTest, TheServerModeNeverListensOnItsOwn)
{
    {
        NetworkInterface line(false, &settings_, true);
        ASSERT_TRUE(line.isServerMode());
        EXPECT_EQ(line.getBaudrate(), 300);
        EXPECT_TRUE(line.isClientMode());
        EXPECT_FALSE(line.startServer());
        EXPECT_FALSE(line.openConnection("", 0));
        EXPECT_FALSE(line.isConnected());
        EXPECT_FALSE(line.hasTimedOut());
        EXPECT_FALSE(line.selectClient(0));
        EXPECT_EQ(line.getClientList(), "");

        ByteArray buffer;
        EXPECT_TRUE(receive(line, buffer, 4, 50));
        EXPECT_EQ(line.getErrorCode(), NetworkError::NotConnected);
    }
    // Persisting settings always choose the client.
    NetworkInterface persisting(true, nullptr, true);
    EXPECT_FALSE(persisting.isServerMode());
    NetworkServer::getInstance(false)->deleteInstance();
}

} // namespace
