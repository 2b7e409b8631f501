// Our client against our own server, over a pair of pseudo-terminals joined
// by a relay and over loopback TCP.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "base/tests/TraceRecorder.h"
#include "comm/link/hdlc/HDLC_C_Implementation.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"
#include "comm/link/hdlc/tests/HdlcScriptedLine.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkServer.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using hdlctest::Pending;

constexpr const char* kServerPort = "COM201";

size_t waitsTraced(const TraceRecorder& trace)
{
    size_t n = 0;
    for (const std::string& line : trace.lines())
        n += line.find("Wait for Frame") != std::string::npos;
    return n;
}

class HdlcEndToEndTest : public ::testing::TestWithParam<WORD> {
protected:
    void SetUp() override
    {
        hdlctest::configure(clientSettings_, false);
        hdlctest::configure(serverSettings_, true);
        for (HDLCMgmt* settings : {&clientSettings_, &serverSettings_}) {
            settings->setMaxFrameSize(GetParam());
            settings->setTrace(true);
            settings->setTraceLevel(0);
        }
    }
    void TearDown() override
    {
        client_.reset();
        server_.reset();
    }

    void makeLayers(SerialPhysicalInterface* clientLine, SerialPhysicalInterface* serverLine)
    {
        client_ = std::make_unique<HDLC_Interface>(clientLine, false, false, &clientSettings_);
        server_ = std::make_unique<HDLC_Interface>(serverLine, true, false, &serverSettings_);
        server_->getImplementation()->getTracer()->attach(&serverTrace_, nullptr);
    }
    // Waits until the server's pending open listens for the SNRM.
    std::unique_ptr<Pending> startServerOpen()
    {
        const size_t before = waitsTraced(serverTrace_);
        auto open = std::make_unique<Pending>([this] { server_->open(); });
        EXPECT_TRUE(tcptest::eventually([&] { return waitsTraced(serverTrace_) > before; }, hdlctest::kHangMs));
        return open;
    }

    // Both sides open, one 300-octet exchange each way, then the client closes.
    void exchangeAndClose()
    {
        const WORD size = GetParam();
        EXPECT_EQ(client_->getImplementation()->getMaxInfoLengthTransmit(), size);
        EXPECT_EQ(server_->getImplementation()->getMaxInfoLengthTransmit(), size);

        const ByteArray request = hdlctest::pattern(300, 3);
        const ByteArray reply = hdlctest::pattern(300, 4);
        ByteArray taken;
        {
            Pending serve([&] {
                server_->receive(&taken);
                ByteArray answer = reply;
                server_->send(&answer);
            });
            ByteArray response;
            client_->sendReceive(const_cast<ByteArray*>(&request), &response);
            ASSERT_TRUE(serve.done());
            EXPECT_FALSE(client_->hasError()) << client_->getErrorText();
            EXPECT_FALSE(server_->hasError()) << server_->getErrorText();
            EXPECT_EQ(taken, request);
            EXPECT_EQ(response, reply);
        }
        // Three I frames each way after SNRM/UA; the segments in between are asked for by RR.
        const int framesPerMessage = (300 + size - 1) / size;
        EXPECT_EQ(client_->getFramesSent(), 1 + framesPerMessage + (framesPerMessage - 1));

        ByteArray none;
        Pending serve([&] { server_->receive(&none); });
        client_->close(false);
        ASSERT_TRUE(serve.done());
        EXPECT_FALSE(client_->hasError()) << client_->getErrorText();
        EXPECT_TRUE(client_->isClosed());
        EXPECT_TRUE(server_->isClosed());
        EXPECT_TRUE(none.empty());
    }

    TraceRecorder serverTrace_;
    HDLCMgmt clientSettings_{false, false};
    HDLCMgmt serverSettings_{true, false};
    std::unique_ptr<HDLC_Interface> client_;
    std::unique_ptr<HDLC_Interface> server_;
};

class HdlcOverPtyTest : public HdlcEndToEndTest {
protected:
    void SetUp() override
    {
        HdlcEndToEndTest::SetUp();
        char folder[] = "/tmp/quorla-hdlc-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        root_ = folder;
        platform::setFolderRootForTesting(root_);
        ASSERT_TRUE(clientPty_.valid() && serverPty_.valid());
        platform::setPortDevice(testline::kPort, clientPty_.path().c_str());
        platform::setPortDevice(kServerPort, serverPty_.path().c_str());
    }
    void TearDown() override
    {
        HdlcEndToEndTest::TearDown();
        clientLine_.reset();
        serverLine_.reset();
        platform::setPortDevice(testline::kPort, "");
        platform::setPortDevice(kServerPort, "");
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root_);
    }

    testline::PtyLine clientPty_;
    testline::PtyLine serverPty_;
    std::unique_ptr<SerialAsynchInterface> clientLine_;
    std::unique_ptr<SerialAsynchInterface> serverLine_;
    std::string root_;
};

TEST_P(HdlcOverPtyTest, ClientAndServerOpenExchangeAndClose)
{
    const SerialCommMgmt clientPort(testline::kPort, false, false);
    const SerialCommMgmt serverPort(kServerPort, false, false);
    clientLine_ = std::make_unique<SerialAsynchInterface>(testline::kPort, true, false, false, &clientPort);
    serverLine_ = std::make_unique<SerialAsynchInterface>(kServerPort, true, false, false, &serverPort);
    testline::PtyRelay relay(clientPty_, serverPty_);
    makeLayers(clientLine_.get(), serverLine_.get());

    auto serverOpen = startServerOpen();
    client_->open();
    ASSERT_TRUE(serverOpen->done());
    ASSERT_FALSE(client_->hasError()) << client_->getErrorText();
    ASSERT_FALSE(server_->hasError()) << server_->getErrorText();
    exchangeAndClose();
}

class HdlcOverTcpTest : public HdlcEndToEndTest {
protected:
    void SetUp() override
    {
        HdlcEndToEndTest::SetUp();
        tcpServer_ = NetworkServer::getInstance(true);
        ASSERT_TRUE(tcpServer_->startListening(0, "127.0.0.1"));
    }
    void TearDown() override
    {
        HdlcEndToEndTest::TearDown();
        clientLine_.reset();
        serverLine_.reset();
        tcpServer_->deleteInstance();
    }

    tcptest::TempRegistry registry_;
    NetworkServer* tcpServer_ = nullptr;
    std::unique_ptr<NetworkInterface> clientLine_;
    std::unique_ptr<NetworkInterface> serverLine_;
};

TEST_P(HdlcOverTcpTest, ClientAndServerOpenExchangeAndClose)
{
    NetworkMgmt clientNet(false);
    clientNet.setServerIP("127.0.0.1");
    clientNet.setPortNumber(tcpServer_->getBoundPort());
    clientNet.setGSMResponseTimeout(0);
    NetworkMgmt serverNet(false);
    clientLine_ = std::make_unique<NetworkInterface>(false, &clientNet, false);
    serverLine_ = std::make_unique<NetworkInterface>(false, &serverNet, true);
    makeLayers(clientLine_.get(), serverLine_.get());

    // The client connects and sends its SNRM; the server opens once the call is there.
    Pending clientOpen([&] { client_->open(); });
    ASSERT_TRUE(tcptest::eventually([&] { return serverLine_->openConnection("", 0); }, hdlctest::kHangMs));
    server_->open();
    ASSERT_TRUE(clientOpen.done());
    ASSERT_FALSE(client_->hasError()) << client_->getErrorText();
    ASSERT_FALSE(server_->hasError()) << server_->getErrorText();
    exchangeAndClose();
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, HdlcOverPtyTest, ::testing::Values(WORD{128}, WORD{256}));
INSTANTIATE_TEST_SUITE_P(FrameSizes, HdlcOverTcpTest, ::testing::Values(WORD{128}, WORD{256}));

} // namespace
