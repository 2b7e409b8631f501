#pragma once
// A recorded meter behind our own servers: over the wrapper on a loopback
// TCP peer, behind our HDLC server on loopback TCP, or behind our IEC
// 62056-21 server (mode E, then HDLC) on a pseudo-terminal.
#include <memory>
#include <thread>

#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkServer.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/tests/CaptureResponder.h"

namespace testing_support {

// Long enough that only a hang reaches it.
inline constexpr DWORD kHangMs = 10000;

// Our client's settings for the recorded sessions over the wrapper: the
// peer on loopback at that port, bare APDUs, logical names.
inline void wireWrapperRoad(NetworkMgmt& network, WrapperMgmt& wrapper, DLMSMgmt& dlms, int port, DWORD hangMs)
{
    network.setGSMResponseTimeout(0);
    network.setServerIP("127.0.0.1");
    network.setPortNumber(port);
    wrapper.setNext(&network);
    wrapper.setNetworkResponseTimeout(static_cast<int>(hangMs));
    dlms.setWithHDLC(false);
    dlms.setLLC(false); // the wrapper carries bare APDUs
    useLogicalNames(dlms);
    dlms.setNext(&wrapper);
}

// Answers wrapper message by wrapper message until the client goes.
inline void serveOverWrapper(tcptest::TcpPeer& peer, CaptureResponder& responder, DWORD hangMs)
{
    peer.serve([&responder, hangMs](platform::Socket& connection) {
        for (;;) {
            const ByteArray header = tcptest::TcpPeer::read(connection, 8, hangMs);
            if (header.size() < 8)
                return;
            const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
            const ByteArray answer = responder.answer(tcptest::TcpPeer::read(connection, length, hangMs));
            ByteArray message{0x00, 0x01, 0x00, 0x01, 0x00, 0x10, static_cast<BYTE>(answer.size() >> 8),
                              static_cast<BYTE>(answer.size() & 0xFF)};
            message.insert(message.end(), answer.begin(), answer.end());
            tcptest::TcpPeer::write(connection, message);
        }
    });
}

// Answers APDU by APDU on our server station (IEC or HDLC) until the client
// closes the link or the line fails.
template <typename Station>
void answerUntilClosed(Station& station, CaptureResponder& responder)
{
    while (!station.hasError()) {
        ByteArray request;
        station.receive(&request);
        if (station.hasError() || station.isClosed())
            break;
        ByteArray answer = responder.answerWithLlc(request);
        if (!answer.empty())
            station.send(&answer);
    }
}

// Signs the client on in mode E, then answers APDU by APDU until the client
// disconnects; stop() (or the destructor) waits for that.
class ModeEMeter {
public:
    ModeEMeter() = default;
    ModeEMeter(const ModeEMeter&) = delete;
    ModeEMeter& operator=(const ModeEMeter&) = delete;
    ~ModeEMeter() { stop(); }

    void start(const char* port, BaseManagement* settings, CaptureResponder& responder)
    {
        m_server = std::make_unique<IEC1107_Interface>(port, true, false, settings);
        ASSERT_FALSE(m_server->hasError());
        m_meter = std::thread([this, &responder] {
            m_server->openModeE();
            answerUntilClosed(*m_server, responder);
        });
    }
    void stop()
    {
        if (m_meter.joinable())
            m_meter.join();
        m_server.reset();
    }

private:
    std::unique_ptr<IEC1107_Interface> m_server;
    std::thread m_meter;
};

// Our HDLC server on the process's TCP server, on a free loopback port,
// answering APDU by APDU until the client disconnects; stop() (or the
// destructor) waits for that. Its addresses mirror the client's settings.
class HdlcTcpMeter {
public:
    HdlcTcpMeter() = default;
    HdlcTcpMeter(const HdlcTcpMeter&) = delete;
    HdlcTcpMeter& operator=(const HdlcTcpMeter&) = delete;
    ~HdlcTcpMeter() { stop(); }

    // Listens at once; the meter's line opens when a client has called.
    void start(const HDLCMgmt& client, CaptureResponder& responder, DWORD hangMs)
    {
        m_server = NetworkServer::getInstance(true);
        ASSERT_TRUE(m_server->startListening(0, "127.0.0.1"));
        m_hdlc.setSrcUpperMACAddress(client.getDestUpperMACAddress());
        m_hdlc.setDestUpperMACAddress(client.getSrcUpperMACAddress());
        m_hdlc.setReceiveTimeout(static_cast<int>(hangMs));
        m_hdlc.setInitialTimeout(static_cast<int>(hangMs));
        m_line = std::make_unique<NetworkInterface>(false, &m_network, true);
        m_station = std::make_unique<HDLC_Interface>(m_line.get(), true, false, &m_hdlc);
        m_meter = std::thread([this, &responder, hangMs] {
            if (!tcptest::eventually([&] { return m_line->openConnection("", 0); }, hangMs))
                return;
            m_station->open();
            answerUntilClosed(*m_station, responder);
        });
    }
    int port() const { return m_server ? m_server->getBoundPort() : 0; }
    void stop()
    {
        if (m_meter.joinable())
            m_meter.join();
        m_station.reset();
        m_line.reset();
        // The server outlives the meter's line, which leaves it when it goes.
        if (m_server)
            m_server->deleteInstance();
        m_server = nullptr;
    }

private:
    NetworkServer* m_server = nullptr;
    NetworkMgmt m_network{false};
    HDLCMgmt m_hdlc{true, false};
    std::unique_ptr<NetworkInterface> m_line;
    std::unique_ptr<HDLC_Interface> m_station;
    std::thread m_meter;
};

} // namespace testing_support
