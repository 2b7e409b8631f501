#include <gtest/gtest.h>

#include "comm/physical/NetworkServer.h"

#include <algorithm>
#include <thread>

#include "base/tests/TraceRecorder.h"
#include "comm/physical/NetworkError.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkServerHint.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using tcptest::bytes;
using tcptest::eventually;

// What the server told its observers.
class ServerHintLog : public AdvObserver {
public:
    void updateWithHint(AdvSubject* /*source*/, const Hint* hint) override
    {
        if (const auto* h = dynamic_cast<const NetworkServerHint*>(hint)) {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_entries.push_back(std::string(h->isClosed() ? "closed " : "open ") +
                                static_cast<const char*>(h->getPeerText()));
        }
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

class TcpServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = NetworkServer::getInstance(true);
        server_->getTracer()->enable();
        server_->getTracer()->attach(&lines_, nullptr);
        server_->attach(static_cast<AdvObserver*>(&hints_), nullptr);
        NetworkServer::setCallAnnouncer([this](const CString& text) {
            std::lock_guard<std::mutex> guard(mutex_);
            announcements_.push_back(static_cast<const char*>(text));
        });
    }
    void TearDown() override
    {
        NetworkServer::setCallAnnouncer(nullptr);
        server_->detach(static_cast<AdvObserver*>(&hints_));
        server_->getTracer()->detach(&lines_);
        server_->deleteInstance();
        EXPECT_EQ(NetworkServer::getInstance(false), nullptr);
    }

    int listen()
    {
        EXPECT_TRUE(server_->startListening(0, "127.0.0.1"));
        return server_->getBoundPort();
    }
    // A meter that calls the server; the connect itself succeeds whether the
    // server takes the call or not.
    platform::Socket& call(int port)
    {
        meters_.emplace_back(std::make_unique<platform::Socket>());
        EXPECT_TRUE(meters_.back()->connect("127.0.0.1", port, 5000));
        return *meters_.back();
    }
    static std::string peerOf(const platform::Socket& meter)
    {
        CString address;
        int port = 0;
        meter.localAddress(address, port);
        return std::string(address) + ":" + std::to_string(port);
    }
    bool receive(ByteArray& buffer, int count, int timeoutMs)
    {
        platform::Event done;
        SerialReceiveRequest request(&buffer, done.handle(), count, timeoutMs, false);
        const bool served = server_->receive(&request);
        EXPECT_EQ(done.wait(0), WAIT_OBJECT_0);
        return served;
    }
    std::size_t queued() const
    {
        const NetworkServer::ClientPtr client = server_->getActiveClient();
        return client ? static_cast<std::size_t>(client->getQueueCount()) : 0;
    }

    tcptest::TempRegistry registry_;
    NetworkServer* server_ = nullptr;
    TraceRecorder lines_;
    ServerHintLog hints_;
    std::mutex mutex_;
    std::vector<std::string> announcements_;
    std::vector<std::unique_ptr<platform::Socket>> meters_;
};

TEST_F(TcpServerTest, ListensOnceOnTheAddressItIsGiven)
{
    EXPECT_FALSE(server_->isListening());
    const int port = listen();
    ASSERT_GT(port, 0);
    EXPECT_TRUE(server_->isListening());
    EXPECT_EQ(server_->getListenPort(), 0);
    EXPECT_EQ(server_->getListenPortText(), "0");
    EXPECT_FALSE(server_->startListening(port + 1, "127.0.0.1"));
    EXPECT_EQ(server_->getBoundPort(), port);
    EXPECT_TRUE(lines_.has("startListening on Port: 0"));

    server_->stopServer();
    EXPECT_FALSE(server_->isListening());
    EXPECT_EQ(server_->getListenPort(), -1);
    // An address that is not this machine's cannot be listened on.
    EXPECT_FALSE(server_->startListening(0, "192.0.2.1"));
    EXPECT_FALSE(server_->isListening());
}

TEST_F(TcpServerTest, TakesACallingMeterAndAnnouncesIt)
{
    const int port = listen();
    platform::Socket& meter = call(port);
    ASSERT_TRUE(eventually([&] { return server_->getClientCount() == 1; }));
    const std::string peer = peerOf(meter);

    EXPECT_TRUE(server_->isConnected());
    EXPECT_EQ(server_->getActiveClientIndex(), 0);
    EXPECT_EQ(std::string(server_->getClientPeer(0)), peer);
    EXPECT_EQ(std::string(server_->getClientList()), "|" + peer);
    CString address;
    int peerPort = 0;
    EXPECT_TRUE(server_->getClientInfo(-1, address, peerPort));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_NE(server_->findClientByAddress(address, peerPort), nullptr);
    EXPECT_FALSE(server_->getClientInfo(1, address, peerPort));
    EXPECT_EQ(server_->getClientPeer(1), "");

    EXPECT_TRUE(eventually([&] { return !hints_.entries().empty(); }));
    EXPECT_EQ(hints_.entries().front(), "open " + peer);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ASSERT_EQ(announcements_.size(), 1u);
        EXPECT_EQ(announcements_[0], "Attention: Meter calls System\n");
    }
    EXPECT_TRUE(lines_.has("OnAccept: nErrorCode: 0"));
    EXPECT_TRUE(lines_.has("processPendingAccept: Accept == true"));
    EXPECT_TRUE(lines_.has("OnConnect"));
}

TEST_F(TcpServerTest, EachListeningSocketTakesOneCall)
{
    const int port = listen();
    call(port);
    ASSERT_TRUE(eventually([&] { return server_->getClientCount() == 1; }));
    call(port);
    Sleep(200);
    EXPECT_EQ(server_->getClientCount(), 1);

    // A new listening socket takes the next one.
    server_->cleanUpListening();
    EXPECT_FALSE(server_->isListening());
    const int second = listen();
    platform::Socket& third = call(second);
    ASSERT_TRUE(eventually([&] { return server_->getClientCount() == 2; }));
    EXPECT_EQ(std::string(server_->getClientPeer(1)), peerOf(third));

    EXPECT_FALSE(server_->selectClient(2));
    EXPECT_EQ(server_->getActiveClientIndex(), -1);
    EXPECT_TRUE(server_->isConnected()); // the first caller becomes active
    EXPECT_EQ(server_->getActiveClientIndex(), 0);
    EXPECT_TRUE(server_->selectClientByPeer(server_->getClientPeer(1)));
    EXPECT_EQ(server_->getActiveClientIndex(), 1);
    EXPECT_FALSE(server_->selectClientByPeer("10.9.9.9:1"));
    EXPECT_EQ(server_->getActiveClientIndex(), -1);

    EXPECT_TRUE(server_->removeClient(0));
    EXPECT_EQ(server_->getClientCount(), 1);
    EXPECT_TRUE(server_->removeClientByPeer(server_->getClientPeer(0)));
    EXPECT_FALSE(server_->removeClient(0));
    EXPECT_EQ(server_->getClientCount(), 0);
}

TEST_F(TcpServerTest, AReceiveGetsAtMostOneBlock)
{
    const int port = listen();
    platform::Socket& meter = call(port);
    ASSERT_TRUE(eventually([&] { return server_->isConnected(); }));

    tcptest::TcpPeer::write(meter, bytes("ABCDEFGHIJKL"));
    ASSERT_TRUE(eventually([&] { return queued() == 1; }));
    tcptest::TcpPeer::write(meter, bytes("XYZ"));
    ASSERT_TRUE(eventually([&] { return queued() == 2; }));

    ByteArray buffer;
    EXPECT_TRUE(receive(buffer, 5, 1000));
    EXPECT_EQ(buffer, bytes("ABCDE"));
    EXPECT_TRUE(receive(buffer, 12, 1000));
    EXPECT_EQ(buffer, bytes("ABCDEFGHIJKL")); // the rest of the block, appended
    buffer.clear();
    EXPECT_TRUE(receive(buffer, 12, 1000));
    EXPECT_EQ(buffer, bytes("XYZ"));
    EXPECT_TRUE(lines_.has("OnReceive: Bytes Received = 12"));
    EXPECT_TRUE(lines_.has("Message: 4142434445464748494A4B4C"));

    // Nothing queued: the time-out passes and the buffer stays.
    buffer = bytes("keep");
    EXPECT_TRUE(receive(buffer, 4, 120));
    EXPECT_EQ(buffer, bytes("keep"));
    EXPECT_TRUE(lines_.has("receive : TimeoutTime = 120"));
}

TEST_F(TcpServerTest, AMeterThatSendsFasterThanItIsReadIsHeldBack)
{
    const int port = listen();
    platform::Socket& meter = call(port);
    ASSERT_TRUE(eventually([&] { return server_->isConnected(); }));
    const NetworkServer::ClientPtr client = server_->getActiveClient();
    ASSERT_TRUE(client);

    const ByteArray sent(3 * NetworkServerSocket::kMaxQueuedOctets, 0x5A);
    std::thread sender([&] { EXPECT_TRUE(meter.send(sent.data(), sent.size(), 30000)); });
    // The queue fills up to its bound and stays there while nobody reads.
    const std::size_t bound = NetworkServerSocket::kMaxQueuedOctets;
    if (!eventually([&] { return client->getQueuedOctets() + NetworkServerSocket::kReadSize > bound; }, 60000)) {
        ADD_FAILURE() << "the queue never filled";
        meter.close();
        sender.join();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LE(client->getQueuedOctets(), bound);

    // Reading makes room: everything the meter sent arrives, in order.
    std::size_t received = 0;
    bool intact = true;
    while (received < sent.size()) {
        ByteArray buffer;
        if (!receive(buffer, static_cast<int>(NetworkServerSocket::kReadSize), 5000) || buffer.empty())
            break;
        received += buffer.size();
        intact = intact && std::all_of(buffer.begin(), buffer.end(), [](BYTE b) { return b == 0x5A; });
    }
    sender.join();
    EXPECT_EQ(received, sent.size());
    EXPECT_TRUE(intact);
}

TEST_F(TcpServerTest, AnswersGoToTheActiveCaller)
{
    const int port = listen();
    platform::Socket& meter = call(port);
    ASSERT_TRUE(eventually([&] { return server_->isConnected(); }));

    EXPECT_EQ(server_->sendToClient(bytes("/ISK5\r\n")), 0);
    EXPECT_EQ(tcptest::TcpPeer::read(meter, 7), bytes("/ISK5\r\n"));
    EXPECT_TRUE(lines_.has("sendToClient: successfully sent!"));

    EXPECT_NE(server_->sendToClient(ByteArray()), 0);
    EXPECT_TRUE(lines_.has("sendToClient: FAILED no ActiveSocketIndex"));
    server_->selectClient(3);
    EXPECT_EQ(server_->sendToClient(bytes("x")), NetworkError::NotConnected);
}

// A line that serves one caller: once that caller has hung up, the next
// becomes the active one, and its octets are still not that line's.
TEST_F(TcpServerTest, ALineOfOneCallerNeitherReadsNorAnswersTheNext)
{
    platform::Socket& first = call(listen());
    ASSERT_TRUE(eventually([&] { return server_->isConnected(); }));
    const NetworkServer::ClientPtr own = server_->getActiveClient();
    server_->cleanUpListening();
    platform::Socket& next = call(listen());
    ASSERT_TRUE(eventually([&] { return server_->getClientCount() == 2; }));
    const NetworkServer::ClientPtr other = server_->findClientByPeer(peerOf(next).c_str());
    ASSERT_NE(other, nullptr);
    tcptest::TcpPeer::write(next, bytes("SNRM"));
    ASSERT_TRUE(eventually([&] { return other->getQueueCount() == 1; }));

    first.close();
    ASSERT_TRUE(eventually([&] { return server_->isConnected() && server_->getActiveClient() == other; }));
    ByteArray buffer;
    platform::Event done;
    SerialReceiveRequest request(&buffer, done.handle(), 4, 200, false);
    EXPECT_FALSE(server_->receiveFrom(own, &request));
    EXPECT_EQ(done.wait(0), WAIT_OBJECT_0);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(other->getQueueCount(), 1);
    server_->sendTo(own, bytes("DM"));
    EXPECT_EQ(server_->sendTo(other, bytes("UA")), 0);
    EXPECT_EQ(tcptest::TcpPeer::read(next, 2), bytes("UA"));
    EXPECT_TRUE(receive(buffer, 4, 1000));
    EXPECT_EQ(buffer, bytes("SNRM"));
}

TEST_F(TcpServerTest, ACallerThatHangsUpLeavesTheListAtOnce)
{
    struct Case {
        const char* name;
        bool reset;
        const char* line;
    };
    for (const Case& c : {Case{"close", false, "Connection successfully closed"},
                          Case{"reset", true, "Error: WSAECONNRESET"}}) {
        const int port = listen();
        platform::Socket& meter = call(port);
        ASSERT_TRUE(eventually([&] { return server_->isConnected(); })) << c.name;
        const std::string peer = peerOf(meter);
        const NetworkServer::ClientPtr client = server_->getActiveClient();
        ASSERT_NE(client, nullptr);

        std::thread hangUp([&] {
            Sleep(100);
            if (c.reset)
                tcptest::TcpPeer::reset(meter);
            else
                meter.close();
        });
        ByteArray buffer;
        const std::uint64_t start = platform::monotonicMs();
        EXPECT_FALSE(receive(buffer, 4, 20000)) << c.name;
        EXPECT_LT(platform::monotonicMs() - start, 10000u) << c.name;
        hangUp.join();

        EXPECT_TRUE(eventually([&] { return server_->getClientCount() == 0; })) << c.name;
        EXPECT_FALSE(server_->isConnected()) << c.name;
        EXPECT_EQ(client->getState(), NetworkServerSocket::StateClosed) << c.name;
        EXPECT_EQ(client->getErrorCode(), c.reset ? 37u : 0u) << c.name;
        EXPECT_TRUE(lines_.has("OnClose")) << c.name;
        EXPECT_TRUE(lines_.has(c.line)) << c.name;
        EXPECT_TRUE(eventually([&] {
            const auto entries = hints_.entries();
            return !entries.empty() && entries.back() == "closed " + peer;
        })) << c.name;
        server_->stopServer();
        server_->selectClient(-1);
    }
}

TEST_F(TcpServerTest, AServerModeLineServesTheCaller)
{
    NetworkMgmt settings(false);
    NetworkInterface line(false, &settings, true);
    ASSERT_EQ(line.getServer(), server_);
    EXPECT_FALSE(line.openConnection("", 0));

    const int port = listen();
    platform::Socket& meter = call(port);
    ASSERT_TRUE(eventually([&] { return line.openConnection("", 0); }));
    EXPECT_TRUE(line.isConnected());

    const ByteArray request = bytes("/?!\r\n");
    platform::Event sent;
    SerialSendRequest send(&request, sent.handle(), 1000, false);
    line.send(&send);
    EXPECT_EQ(sent.wait(0), WAIT_OBJECT_0);
    EXPECT_FALSE(line.hasError());
    EXPECT_EQ(tcptest::TcpPeer::read(meter, 5), request);

    tcptest::TcpPeer::write(meter, bytes("/ABC5\r\n"));
    ByteArray buffer;
    platform::Event received;
    SerialReceiveRequest answer(&buffer, received.handle(), 7, 2000, false);
    line.receive(&answer);
    EXPECT_EQ(received.wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(buffer, bytes("/ABC5\r\n"));
    EXPECT_FALSE(line.hasError());
}

} // namespace
