#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/link/wrapper/Wrapper_PhysicalInterfaceHandler.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using tcptest::TcpPeer;

// The ports of every message a meter got, call by call; it answers each
// from the port the message went to.
class PortLog {
public:
    void serve(TcpPeer& peer)
    {
        peer.serveEach([this](platform::Socket& call) {
            for (;;) {
                ByteArray header = TcpPeer::read(call, 8, 2000);
                if (header.size() < 8)
                    return;
                const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
                const ByteArray apdu = TcpPeer::read(call, length);
                {
                    std::lock_guard<std::mutex> held(m_mutex);
                    m_ports.push_back({(header[2] << 8) | header[3], (header[4] << 8) | header[5]});
                }
                ByteArray answer{0x00, 0x01, header[4], header[5], header[2], header[3], header[6], header[7]};
                answer.insert(answer.end(), apdu.begin(), apdu.end());
                TcpPeer::write(call, answer);
            }
        });
    }
    std::vector<std::pair<int, int>> ports()
    {
        std::lock_guard<std::mutex> held(m_mutex);
        return m_ports;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_ports;
};

// Settings that change while the line is open (a second document's, say)
// reach no message of that line: its requests go, and its answers are
// taken, between the ports it opened with, until it takes the new ones on
// purpose or opens again.
TEST(WrapperLinkPorts, AnOpenLineKeepsThePortsItOpenedWith)
{
    tcptest::TempRegistry registry;
    TcpPeer peer;
    PortLog meter;
    meter.serve(peer);
    NetworkMgmt network(false);
    network.setGSMResponseTimeout(0);
    network.setServerIP("127.0.0.1");
    network.setPortNumber(peer.port());
    WrapperMgmt settings(false);
    settings.setNext(&network);
    settings.setNetworkResponseTimeout(5000);
    Wrapper_Interface layer(false, &settings, CString());

    layer.open();
    ASSERT_FALSE(layer.hasError()) << layer.getAllErrorTexts().str();
    WrapperMgmt& live = *layer.getWrapperMgmt();
    live.setSrcPort(0x30);
    live.setDestPort(0x11);
    ByteArray answer;
    layer.sendReceive({0x62, 0x03, 0x80, 0x01, 0x00}, answer);
    EXPECT_FALSE(layer.hasError()) << layer.getAllErrorTexts().str();
    EXPECT_EQ(answer, (ByteArray{0x62, 0x03, 0x80, 0x01, 0x00}));
    EXPECT_EQ(layer.getLineHandler()->getDestinationPort(), 1);
    // Taken on purpose, they hold at once.
    layer.getLineHandler()->takePorts();
    EXPECT_EQ(layer.getLineHandler()->getSourcePort(), 0x30);
    EXPECT_EQ(layer.getLineHandler()->getDestinationPort(), 0x11);
    layer.close();

    layer.open();
    ASSERT_FALSE(layer.hasError()) << layer.getAllErrorTexts().str();
    layer.sendReceive({0xC0, 0x01}, answer);
    EXPECT_FALSE(layer.hasError()) << layer.getAllErrorTexts().str();
    layer.close();
    peer.release();
    EXPECT_EQ(meter.ports(), (std::vector<std::pair<int, int>>{{0x10, 0x01}, {0x30, 0x11}}));
}

} // namespace
