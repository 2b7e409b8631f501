// The line's trace against the wire: over each road a recorded session runs
// between our client and a meter of our own, with a tap on the line between
// them; the octets that the client's physical layer traced as sent and
// received are the octets the tap saw, in order, and the release and the
// close of the line are in the traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/ConfigKeys.h"
#include "base/tests/TraceRecorder.h"
#include "comm/layer/SerialParity.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/link/iec62056_21/tests/ModeELinkTest.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "comm/physical/tests/WireLog.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/client/tests/RecordedMeters.h"

using namespace testing_support;

namespace {


enum class WireRoad { TcpWrapper, TcpHdlc, TcpModeEWithParity, SerialModeE };

// The octets of the "S-> " and "R<- " lines of one tracer, joined in order;
// every such line has the tracer's form "<ms> ms - <name>  <text>".
struct WireTrace {
    std::string sent;
    std::string received;
    std::vector<std::string> malformed;
};

WireTrace wireTraceOf(const TraceRecorder& lines, const std::string& name)
{
    const std::regex form("^ *[0-9]+ ms - " + name + " {2,}(S-> |R<- )([0-9A-F]*)$");
    WireTrace trace;
    for (const std::string& line : lines.lines()) {
        if (line.find("S-> ") == std::string::npos && line.find("R<- ") == std::string::npos)
            continue;
        std::smatch parts;
        if (!std::regex_match(line, parts, form))
            trace.malformed.push_back(line);
        else
            (parts[1] == "S-> " ? trace.sent : trace.received) += parts[2];
    }
    return trace;
}

std::string hexOf(const ByteArray& octets) { return byteArrayToHexString(octets).GetString(); }

// Whether the client read what came to it, but for echoes of its own octets
// that a purge of the port (with the sign-on, at the change of speed) may
// have dropped unread.
bool readAsCarried(const std::string& read, const testline::WireLog& wire)
{
    std::set<std::size_t> reached{0};
    for (const testline::WireLog::Piece& piece : wire.toClientPieces()) {
        const std::string hex = hexOf(piece.octets);
        std::set<std::size_t> next;
        for (std::size_t at : reached) {
            if (piece.echo)
                next.insert(at);
            if (read.compare(at, hex.size(), hex) == 0)
                next.insert(at + hex.size());
        }
        reached = std::move(next);
    }
    return reached.count(read.size()) != 0;
}

// The meter's part of the IEC 62056-21 opening over TCP, in 7-bit characters
// with even parity, as a meter behind a TCP modem speaks it: it reads the
// sign-on and the option select, and answers with its identification and
// the echo of the select, as recorded.
void playModeEOpeningWithParity(tcptest::TcpTap& tap)
{
    SerialParity parity;
    parity.setType(SerialParity::EVEN);
    const std::vector<capture::Apdu> lines = capture::readLines(capture::path("csrv_ln_hdlc_modeE_over_tcp.txt"));
    for (std::size_t i = 0; i < 4 && i < lines.size(); ++i) {
        ByteArray octets = lines[i].octets;
        if (lines[i].fromServer) {
            parity.applyToSend(octets.data(), octets.size());
            tap.writeToClient(octets);
        } else if (tap.readFromClient(octets.size(), kHangMs).size() < octets.size()) {
            return;
        }
    }
}

class WireTraceTest : public ModeELinkTest, public ::testing::WithParamInterface<WireRoad> {
protected:
    WireTraceTest() : ModeELinkTest("COM240", "COM241") {}

    void SetUp() override
    {
        ModeELinkTest::SetUp();
        if (HasFatalFailure())
            return;
        useLogicalNames(m_dlms);
        // Every trace on at its own default level.
        m_dlms.setTraceOn(true);
        m_clientHdlc.setTrace(true);
        m_network.setGSMResponseTimeout(0);
        m_network.setServerIP("127.0.0.1");
        m_network.setNetworkTrace(true);
        m_clientSerial.setTraceOn(true);
    }

    // The client's settings and a meter for the road, with the tap on the
    // line; the recorded session the meter answers.
    CaptureResponder& startRoad(WireRoad road)
    {
        if (road == WireRoad::TcpWrapper) {
            m_responder = std::make_unique<CaptureResponder>(wrapperApdus("cppsrv_ln_wrapper_none.txt"));
            serveOverWrapper(m_wrapperMeter, *m_responder, kHangMs);
            m_tap = std::make_unique<tcptest::TcpTap>(m_wrapperMeter.port());
            wireWrapperRoad(m_network, m_wrapper, m_dlms, m_tap->port(), kHangMs);
            return *m_responder;
        }
        m_responder =
            std::make_unique<CaptureResponder>(capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_none.txt")));
        m_dlms.setWithHDLC(true);
        m_dlms.setNext(&m_clientIec);
        if (road == WireRoad::SerialModeE) {
            m_serverHdlc.setSrcUpperMACAddress(m_clientHdlc.getDestUpperMACAddress());
            m_serverHdlc.setDestUpperMACAddress(m_clientHdlc.getSrcUpperMACAddress());
            m_serialMeter.start("COM241", &m_serverIec, *m_responder);
            return *m_responder;
        }
        m_hdlcMeter.start(m_clientHdlc, *m_responder, kHangMs);
        if (road == WireRoad::TcpHdlc)
            m_tap = std::make_unique<tcptest::TcpTap>(m_hdlcMeter.port());
        else
            m_tap = std::make_unique<tcptest::TcpTap>(m_hdlcMeter.port(), playModeEOpeningWithParity);
        m_clientIec.setIPComm(true);
        m_clientIec.setShunt(road == WireRoad::TcpHdlc);
        m_clientIec.setIPParity(road == WireRoad::TcpModeEWithParity);
        m_clientIec.setResponseTimeout(1000);
        m_network.setPortNumber(m_tap->port());
        m_clientIec.setNext(&m_network);
        m_network.setNext(&m_clientHdlc);
        m_clientHdlc.setReceiveTimeout(kHangMs);
        return *m_responder;
    }

    // The physical layer's tracer under the stack of the layer.
    static Tracer* lineTracer(DLMS_Interface& layer)
    {
        DLMS_ComInterfaceHandler* stack = layer.getComInterfaceHandler();
        if (Wrapper_Interface* wrapper = stack->getWrapperInterface())
            return wrapper->getNetworkInterface()->getClient()->getTracer();
        IEC1107_Interface* iec = stack->getIEC1107Interface();
        if (auto* network = dynamic_cast<NetworkInterface*>(iec->getInterface(keys::network::kCategory)))
            return network->getClient()->getTracer();
        auto* serial = dynamic_cast<SerialAsynchInterface*>(iec->getInterface(keys::serialComm::kCategory));
        return serial ? serial->getTracer() : nullptr;
    }

    // What the client wrote to the line and what the line brought it.
    const testline::WireLog& wire(WireRoad road) const { return road == WireRoad::SerialModeE ? m_relay.wire() : m_tap->wire(); }

    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
    std::unique_ptr<CaptureResponder> m_responder;
    tcptest::TcpPeer m_wrapperMeter;
    HdlcTcpMeter m_hdlcMeter;
    ModeEMeter m_serialMeter;
    std::unique_ptr<tcptest::TcpTap> m_tap;
};

TEST_P(WireTraceTest, TheLineTracesTheOctetsOfTheWireAndTheReleaseAndCloseAreTraced)
{
    const WireRoad road = GetParam();
    CaptureResponder& responder = startRoad(road);
    TraceRecorder line;
    TraceRecorder dlms;
    TraceRecorder link;
    std::string lineName;
    {
        DLMS_Interface layer(true, false, &m_dlms);
        DLMS_ComInterfaceHandler* stack = layer.getComInterfaceHandler();
        Tracer* lineTrace = lineTracer(layer);
        ASSERT_NE(lineTrace, nullptr);
        Tracer* linkTrace = stack->getWrapperInterface() ? stack->getWrapperInterface()->getTracer()
                                                         : stack->getHDLCInterface()->getTracer();
        lineName = lineTrace->getName().GetString();
        lineTrace->attach(&line, nullptr);
        layer.getTracer()->attach(&dlms, nullptr);
        linkTrace->attach(&link, nullptr);

        runRecordedSession(layer, road == WireRoad::TcpWrapper ? 24 : 25);
        EXPECT_TRUE(responder.unknown().empty()) << responder.unknown().front();
        // The line stays watched while it goes with the layer: its close is
        // traced too.
        layer.getTracer()->detach(&dlms);
        linkTrace->detach(&link);
    }
    // Before the meters stop: a relay that meets the meter's close first
    // never sees the client's.
    if (m_tap)
        EXPECT_TRUE(tcptest::eventually([&] { return m_tap->clientClosed(); }));
    m_hdlcMeter.stop();
    m_serialMeter.stop();

    const WireTrace traced = wireTraceOf(line, lineName);
    EXPECT_TRUE(traced.malformed.empty()) << traced.malformed.front();
    ASSERT_FALSE(traced.sent.empty()) << line.all();
    // The relay of the serial line may hold the last octets a moment longer.
    tcptest::eventually([&] { return readAsCarried(traced.received, wire(road)); }, 2000);
    EXPECT_EQ(traced.sent, hexOf(wire(road).fromClient()));
    EXPECT_TRUE(readAsCarried(traced.received, wire(road)))
        << traced.received << "\n" << hexOf(wire(road).toClient());
    if (road == WireRoad::TcpModeEWithParity)
        EXPECT_EQ(traced.sent.rfind("AF3F218D0A", 0), 0u) << "the sign-on goes with its parity";

    // The release: over the wrapper the association's, over HDLC the link's.
    if (road == WireRoad::TcpWrapper) {
        EXPECT_TRUE(dlms.has("DLMS-Release")) << dlms.all();
        EXPECT_FALSE(dlms.textsAfter("S-> 62").empty()) << dlms.all();
        EXPECT_FALSE(dlms.textsAfter("R<- 63").empty()) << dlms.all();
    } else {
        const std::vector<std::string> lines = link.lines();
        const auto disc = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("S-> DISC-Frame") != std::string::npos;
        });
        ASSERT_NE(disc, lines.end()) << link.all();
        EXPECT_TRUE(std::any_of(disc, lines.end(), [](const std::string& l) {
            return l.find("R<- UA-Frame") != std::string::npos;
        })) << link.all();
    }
    EXPECT_TRUE(line.has(road == WireRoad::SerialModeE ? "Port closed: COM240" : "Connection closed")) << line.all();
}

// A layer that goes while associated releases and closes on its way out;
// its traces still show both.
TEST_F(WireTraceTest, ALayerThatGoesTracesItsReleaseAndTheClose)
{
    CaptureResponder& responder = startRoad(WireRoad::TcpWrapper);
    TraceRecorder line;
    TraceRecorder dlms;
    {
        DLMS_Interface layer(true, false, &m_dlms);
        lineTracer(layer)->attach(&line, nullptr);
        layer.getTracer()->attach(&dlms, nullptr);
        layer.connect();
        ASSERT_TRUE(layer.isInitiated()) << layer.getErrorCode();
    }
    EXPECT_TRUE(tcptest::eventually([&] { return m_tap->clientClosed(); }));
    EXPECT_EQ(CaptureResponder::keyOf(responder.lastRequest()), "RLRQ");
    EXPECT_TRUE(dlms.has("DLMS-Release")) << dlms.all();
    EXPECT_FALSE(dlms.textsAfter("R<- 63").empty()) << dlms.all();
    EXPECT_TRUE(line.has("Connection closed")) << line.all();
}

INSTANTIATE_TEST_SUITE_P(Roads, WireTraceTest,
                         ::testing::Values(WireRoad::TcpWrapper, WireRoad::TcpHdlc, WireRoad::TcpModeEWithParity,
                                           WireRoad::SerialModeE),
                         [](const ::testing::TestParamInfo<WireRoad>& info) {
                             switch (info.param) {
                             case WireRoad::TcpWrapper: return "TcpWrapper";
                             case WireRoad::TcpHdlc: return "TcpHdlc";
                             case WireRoad::TcpModeEWithParity: return "TcpModeEWithParity";
                             default: return "SerialModeE";
                             }
                         });

} // namespace
