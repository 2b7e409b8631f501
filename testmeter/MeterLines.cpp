#include "testmeter/MeterLines.h"
#include "testmeter/MeterModem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/AdvObserver.h"
#include "base/Hint.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Address.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/hdlc/HDLC_S_Implementation.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Implementation.h"
#include "comm/link/iec62056_21/IEC1107_PhysicalInterfaceHandler.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/physical/NetworkError.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkServer.h"
#include "comm/physical/NetworkServerHint.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/tests/PtyPair.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "platform/Thread.h"

namespace testmeter {

namespace {

// How often a waiting line looks whether it is to stop.
constexpr DWORD kPollMs = 50;
// How long the rest of a message may take once its first octets came.
constexpr DWORD kMessageMs = 5000;
constexpr std::size_t kWrapperHeader = 8;

const ByteArray kLlcRequest{0xE6, 0xE6, 0x00};
const ByteArray kLlcResponse{0xE6, 0xE7, 0x00};

// The DLMS wrapper: one call after the other, message by message.
class WrapperLine : public TestMeter::Line {
public:
    explicit WrapperLine(TestMeter& meter) : m_meter(meter) {}
    ~WrapperLine() override { stop(); }

    bool start(std::string& error) override
    {
        const TestMeterConfig& config = m_meter.config();
        if (!m_listener.listen(config.host.c_str(), config.port)) {
            error = "cannot listen on " + config.host + ":" + std::to_string(config.port);
            return false;
        }
        m_port = m_listener.localPort();
        m_thread = std::thread([this] { serveCalls(); });
        return true;
    }
    void endCalls() override { m_listener.close(); }
    void stop() override
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_listener.close();
    }
    int port() const override { return m_port; }

private:
    void serveCalls()
    {
        bool served = false;
        while (!m_stop && !m_meter.hasEnded() && (m_meter.config().takesNewCalls || !served)) {
            platform::Socket call;
            if (!m_listener.accept(call, kPollMs))
                continue;
            served = true;
            m_meter.noteLine(true);
            serveCall(call);
            m_meter.noteLine(false);
        }
        // An ended meter's port refuses the calls.
        if (m_meter.hasEnded())
            m_listener.close();
    }
    // A meter of one connection closes the calls that come meanwhile.
    void refuseWaitingCalls()
    {
        if (!m_meter.config().oneConnectionAtATime)
            return;
        platform::Socket waiting;
        while (m_listener.accept(waiting, 0)) {
            // Counted first: a caller that sees the close sees the count.
            m_meter.noteRefusedCall();
            waiting.close();
        }
    }
    void serveCall(platform::Socket& call)
    {
        const TestMeterConfig& config = m_meter.config();
        Association association;
        for (;;) {
            ByteArray header;
            if (!readExactly(call, kWrapperHeader, config.idleMs, header, m_meter.idleCloses()))
                return;
            const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
            ByteArray apdu;
            if (!readExactly(call, length, kMessageMs, apdu))
                return;
            const int version = (header[0] << 8) | header[1];
            const int source = (header[2] << 8) | header[3];
            const int destination = (header[4] << 8) | header[5];
            if (version != 1 || destination != config.serverAddress) {
                m_meter.noteMisaddressed();
                continue;
            }
            association.client = source;
            const Reply reply = m_meter.answer(association, apdu);
            if (reply.kind == Reply::Kind::DropLine)
                return;
            if (reply.kind == Reply::Kind::Silent || m_meter.isLineSilent())
                continue;
            ByteArray message{0x00, 0x01, header[4], header[5], header[2], header[3],
                              static_cast<BYTE>(reply.apdu.size() >> 8), static_cast<BYTE>(reply.apdu.size())};
            message.insert(message.end(), reply.apdu.begin(), reply.apdu.end());
            if (!call.send(message.data(), message.size(), kMessageMs))
                return;
        }
    }
    // False when the call ended, the time ran out or the line is to stop;
    // an idle wait (idleCloses given) also when the test closes idle lines.
    bool readExactly(platform::Socket& call, std::size_t count, DWORD timeoutMs, ByteArray& octets,
                     int idleCloses = -1)
    {
        const std::uint64_t deadline = platform::monotonicMs() + timeoutMs;
        while (octets.size() < count) {
            if (m_stop || platform::monotonicMs() >= deadline)
                return false;
            if (idleCloses >= 0 && octets.empty() && m_meter.idleCloses() != idleCloses)
                return false;
            refuseWaitingCalls();
            BYTE buffer[4096];
            std::size_t received = 0;
            if (!call.receive(buffer, std::min(sizeof buffer, count - octets.size()), kPollMs, received)) {
                if (WSAGetLastError() == WSAETIMEDOUT)
                    continue;
                return false;
            }
            if (received == 0)
                return false;
            octets.insert(octets.end(), buffer, buffer + received);
        }
        return true;
    }

    TestMeter& m_meter;
    platform::Socket m_listener;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    int m_port = 0;
};

void configureStation(HDLCMgmt& settings, const TestMeterConfig& config)
{
    // The meter answers a frame soon: its clients wait what they must.
    settings.setResponseTime(5);
    settings.setReceiveTimeout(config.idleMs);
    settings.setKeepAlive(0x7FFFFFFF);
    settings.setSrcUpperMACAddress(static_cast<WORD>(config.serverAddress));
    settings.setMaxFrameSize(config.hdlcMaxInfoLength);
}

int peerOf(HDLC_Interface& station)
{
    auto* engine = dynamic_cast<HDLC_S_Implementation*>(station.getImplementation());
    return engine != nullptr ? static_cast<int>(engine->getPeerAddress()) : -1;
}

int peerOf(IEC1107_Interface& server)
{
    HDLC_Interface* station = server.getImplementation().getHDLCInterface();
    return station != nullptr ? peerOf(*station) : -1;
}

// The frame the octets hold, when they hold a whole and valid one.
std::unique_ptr<HDLC_Frame> validFrame(const ByteArray& octets)
{
    ByteArray copy = octets;
    std::unique_ptr<HDLC_Frame> frame(HDLC_FrameFactory::createFrame(&copy, nullptr));
    if (!frame || !frame->isValid())
        return nullptr;
    return frame;
}

// The station answers the RR poll of an idle link as the meter is set to
// answer it, and the meter counts the polls.
void answerPollsAsSet(TestMeter& meter, HDLC_Interface& station)
{
    auto* engine = dynamic_cast<HDLC_S_Implementation*>(station.getImplementation());
    if (engine == nullptr)
        return;
    engine->setPollAnswer([&meter](HDLC_S_Implementation& link) {
        meter.noteIdlePoll();
        const DWORD own = link.getOwnAddress();
        const DWORD client = link.getPeerAddress();
        const bool second = link.isSecondEdition();
        Tracer* tracer = link.getTracer();
        switch (meter.lineCheckAnswer()) {
        case LineCheckAnswer::Standard:
            link.sendRR(true, false);
            return;
        case LineCheckAnswer::OutOfSequence: {
            HDLC_RR_Frame rr(own, client, second, tracer, true, static_cast<BYTE>((link.getRecvSeq() + 1) % 8));
            link.sendFrame(&rr);
            return;
        }
        case LineCheckAnswer::Disconnected: {
            HDLC_DM_Frame dm(own, client, second, tracer);
            link.sendFrame(&dm);
            return;
        }
        case LineCheckAnswer::OtherFrame: {
            HDLC_UA_Frame ua(own, client, second, tracer);
            link.sendFrame(&ua);
            return;
        }
        case LineCheckAnswer::EmptyInformation: {
            HDLC_I_Frame empty(own, client, second, tracer, false, true, link.getSendSeq(), link.getRecvSeq(),
                               new ByteArray);
            link.sendFrame(&empty);
            link.incrementSendSeq();
            return;
        }
        }
    });
}

// The meter's side of an HDLC call on TCP: only its own call's frames are
// its, and those to another address are counted.
class HdlcCallLine : public NetworkInterface {
public:
    HdlcCallLine(TestMeter& meter, const NetworkMgmt* settings) : NetworkInterface(false, settings, true), m_meter(meter)
    {
    }
    ~HdlcCallLine() override { detachFromServer(); }
    // The call the line serves from now on, with no error of the last.
    void serve(NetworkServer::ClientPtr call)
    {
        m_call = call;
        serveOnly(std::move(call));
        reset();
    }
    bool isOwnCall() const { return NetworkServer::getInstance(false)->getActiveClient() == m_call; }
    void receive(SerialReceiveRequest* request) override
    {
        NetworkInterface::receive(request);
        // The station reads a frame's head first: a whole frame is there
        // after the read of its rest.
        if (const std::unique_ptr<HDLC_Frame> frame = validFrame(*request->getBuffer())) {
            const WORD upper = HDLC_Address(frame->getDestAddress()).getUpper();
            if (upper != m_meter.config().serverAddress && upper != kAllStations && upper != kAllStationsLong)
                m_meter.noteMisaddressed();
        }
    }
    // A meter silent on its line sends nothing, its station's own frames
    // included.
    void send(SerialSendRequest* request) override
    {
        if (m_meter.isLineSilent()) {
            request->signalCompletion();
            return;
        }
        NetworkInterface::send(request);
    }

private:
    static constexpr WORD kAllStations = 0x7F;
    static constexpr WORD kAllStationsLong = 0x3FFF;

    TestMeter& m_meter;
    NetworkServer::ClientPtr m_call;
};

// One HDLC link, from the client's SNRM (taken by open) to its DISC, on our
// server station or behind our IEC server: each request behind the LLC
// header answered behind the response header. False when the meter drops
// the line.
template <class Station>
bool serveLink(TestMeter& meter, Station& station)
{
    Association association;
    // The station sends its last I-frame again from the octets it was
    // given, when the client asks for it later: they live with the link.
    ByteArray answer;
    for (;;) {
        ByteArray request;
        station.receive(&request);
        if (station.hasError() || station.isClosed())
            return true;
        association.client = peerOf(station);
        if (request.size() < kLlcRequest.size() || !std::equal(kLlcRequest.begin(), kLlcRequest.end(), request.begin()))
            continue;
        const Reply reply =
            meter.answer(association, ByteArray(request.begin() + static_cast<std::ptrdiff_t>(kLlcRequest.size()),
                                                request.end()));
        if (reply.kind == Reply::Kind::DropLine)
            return false;
        if (reply.kind == Reply::Kind::Silent)
            continue;
        answer = kLlcResponse;
        answer.insert(answer.end(), reply.apdu.begin(), reply.apdu.end());
        station.send(&answer);
    }
}

// The calls the process's TCP server took, as its sockets tell them on
// their own threads.
class CallsTaken : public AdvObserver {
public:
    explicit CallsTaken(NetworkServer& server) : m_server(server) { m_server.attach(this); }
    ~CallsTaken() override { m_server.detach(this); }
    CallsTaken(const CallsTaken&) = delete;
    CallsTaken& operator=(const CallsTaken&) = delete;

    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        const auto* call = dynamic_cast<const NetworkServerHint*>(hint);
        if (call == nullptr || call->isClosed())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_taken;
        }
        m_changed.notify_all();
    }
    // The count once it is beyond the one given, or after the time.
    int waitBeyond(int count, DWORD ms)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_taken > count; });
        return m_taken;
    }

private:
    NetworkServer& m_server;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_taken = 0;
};

// A line of the process's TCP server: HDLC from the first frame, or mode E
// first; call after call.
class TcpServerLine : public TestMeter::Line {
public:
    explicit TcpServerLine(TestMeter& meter) : m_meter(meter) {}
    ~TcpServerLine() override { stop(); }

    bool start(std::string& error) override
    {
        const TestMeterConfig& config = m_meter.config();
        m_server = NetworkServer::getInstance(true);
        // Before the first caller can come.
        m_calls.emplace(*m_server);
        if (!m_server->startListening(config.port, config.host.c_str())) {
            error = "cannot listen on " + config.host + ":" + std::to_string(config.port) +
                    " (the process's TCP server may serve another meter)";
            m_calls.reset();
            m_server = nullptr;
            return false;
        }
        m_port = m_server->getBoundPort();
        m_thread = std::thread([this] { serveCalls(); });
        return true;
    }
    void endCalls() override
    {
        if (m_server != nullptr)
            m_server->cleanUpListening();
    }
    void stop() override
    {
        m_stop = true;
        // Ends a wait of the station on its line.
        if (m_server != nullptr)
            m_server->stopServer();
        if (m_thread.joinable())
            m_thread.join();
        m_calls.reset();
        if (m_server != nullptr)
            m_server->deleteInstance();
        m_server = nullptr;
    }
    int port() const override { return m_port; }

private:
    void serveCalls()
    {
        const TestMeterConfig& config = m_meter.config();
        // One line for all calls: the server tells it of its callers on the
        // window's thread, so it is not to go while they may be told.
        NetworkMgmt network(false);
        std::optional<HdlcCallLine> line;
        if (config.transport != Transport::ModeE)
            line.emplace(m_meter, &network);
        int listened = 0;
        bool served = false;
        while (!m_stop && (config.takesNewCalls || !served)) {
            // Each listening socket takes one call, whether or not its
            // caller is still there when it is looked at.
            if (m_calls->waitBeyond(listened, kPollMs) == listened)
                continue;
            ++listened;
            const NetworkServer::ClientPtr call = m_server->isConnected() ? m_server->getActiveClient() : nullptr;
            // The next caller waits in the backlog of a new socket; one who
            // hung up before a byte was no call, and the next takes its place.
            m_server->cleanUpListening();
            if (config.takesNewCalls || !call)
                m_server->startListening(m_port, config.host.c_str());
            if (!call)
                continue;
            served = true;
            if (config.transport == Transport::ModeE)
                serveModeE(call);
            else
                serveHdlc(*line, call);
            // A caller that hung up has left the list already, and the next
            // may have taken its place.
            if (call)
                m_server->removeClientByPeer(call->getPeerText());
            if (m_meter.hasEnded()) {
                m_server->cleanUpListening();
                break;
            }
        }
    }
    // Link after link on the one call: a caller that comes after it is
    // taken by serveCalls, which opens the next listening socket.
    void serveHdlc(HdlcCallLine& line, const NetworkServer::ClientPtr& call)
    {
        line.serve(call);
        HDLCMgmt settings(true, false);
        configureStation(settings, m_meter.config());
        // The open looks now and then whether the call is still there.
        settings.setInitialTimeout(kPollMs * 10);
        HDLC_Interface station(&line, true, false, &settings);
        answerPollsAsSet(m_meter, station);
        while (!m_stop && line.isOwnCall() && line.openConnection("", 0)) {
            station.open();
            const bool linked = !m_stop && !station.hasError() && !station.isClosed();
            const bool dropped = linked && !serveLink(m_meter, station);
            station.reset();
            if (dropped)
                break;
        }
    }
    void serveModeE(const NetworkServer::ClientPtr& call);

    TestMeter& m_meter;
    NetworkServer* m_server = nullptr;
    std::optional<CallsTaken> m_calls;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    int m_port = 0;
};

// The IEC settings of the meter's side, the serial or network settings
// and the HDLC settings behind them.
struct ModeESettings {
    ModeESettings(const TestMeterConfig& config, BaseManagement& line)
    {
        configureStation(hdlc, config);
        iec.setReactionTime(20);
        iec.setResponseTimeout(500);
        iec.setMaxRetrys(2);
        iec.setManufacturer(config.iecMaker.c_str());
        iec.setDeviceID(config.iecDeviceId.c_str());
        iec.setServerOpeningTimeout(static_cast<int>(kPollMs * 10));
        iec.setNext(&line);
        line.setNext(&hdlc);
    }
    HDLCMgmt hdlc{true, false};
    IEC1107Mgmt iec{true, false};
};

// Sign-on in mode E, then the HDLC link; false when no client signed on.
bool serveSignOn(TestMeter& meter, IEC1107_Interface& server)
{
    server.openModeE();
    if (server.hasError() || server.isClosed()) {
        server.reset();
        return false;
    }
    // The link's station is there once the line went over to mode E.
    if (HDLC_Interface* station = server.getImplementation().getHDLCInterface())
        answerPollsAsSet(meter, *station);
    serveLink(meter, server);
    server.close(false);
    server.reset();
    return true;
}

void TcpServerLine::serveModeE(const NetworkServer::ClientPtr& call)
{
    NetworkMgmt network(false);
    ModeESettings settings(m_meter.config(), network);
    settings.iec.setIPComm(true);
    IEC1107_Interface server("", true, false, &settings.iec);
    if (NetworkInterface* line = server.getImplementation().getLineHandler()->getNetworkLine())
        line->serveOnly(call);
    while (!m_stop && m_server->getActiveClient() == call && m_server->isConnected() &&
           !serveSignOn(m_meter, server)) {
    }
}

// A pseudo-terminal for the client, joined to the meter's own by a relay
// (or by the modem, which carries a call's bytes): HDLC or mode E on the
// meter's side, sign-on after sign-on.
class PtyLine : public TestMeter::Line {
public:
    explicit PtyLine(TestMeter& meter) : m_meter(meter) {}
    ~PtyLine() override { stop(); }

    bool start(std::string& error) override
    {
        if (!m_client.valid() || !m_meterSide.valid()) {
            error = "no pseudo-terminal";
            return false;
        }
        if (m_meter.config().line == LineKind::Modem)
            m_modem = std::make_unique<MeterModem>(m_meter, m_client, m_meterSide);
        else
            m_relay = std::make_unique<testline::PtyRelay>(m_client, m_meterSide, m_meter.config().probeEcho,
                                                           [this] { return m_meter.isLineSilent(); });
        m_thread = std::thread([this] { serve(); });
        return true;
    }
    void stop() override
    {
        m_stop = true;
        cancelStation();
        if (m_thread.joinable())
            m_thread.join();
        m_relay.reset();
        m_modem.reset();
    }
    void hangUp() override
    {
        // What carries the client's octets goes first: it reads the end
        // that closes.
        m_relay.reset();
        m_modem.reset();
        m_client.hangUp();
    }
    std::string device() const override { return m_client.path(); }
    MeterModem* modem() override { return m_modem.get(); }

private:
    void serve()
    {
        const TestMeterConfig& config = m_meter.config();
        const CString port = m_meterSide.path().c_str();
        SerialCommMgmt serial(port, false, false);
        if (config.transport == Transport::ModeE) {
            ModeESettings settings(config, serial);
            IEC1107_Interface server(port, true, false, &settings.iec);
            setStation(nullptr, &server);
            while (!m_stop)
                serveSignOn(m_meter, server);
            setStation(nullptr, nullptr);
            return;
        }
        SerialAsynchInterface line(port, true, false, false, &serial);
        line.setBaudrate(9600);
        HDLCMgmt settings(true, false);
        configureStation(settings, config);
        // The open looks now and then whether the meter is to stop.
        settings.setInitialTimeout(kPollMs * 10);
        HDLC_Interface station(&line, true, false, &settings);
        answerPollsAsSet(m_meter, station);
        setStation(&station, nullptr);
        while (!m_stop) {
            station.open();
            if (!m_stop && !station.hasError() && !station.isClosed())
                serveLink(m_meter, station);
            station.reset();
        }
        setStation(nullptr, nullptr);
    }
    void setStation(HDLC_Interface* station, IEC1107_Interface* server)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_station = station;
        m_server = server;
        if (m_stop)
            cancelLocked();
    }
    void cancelStation()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cancelLocked();
    }
    void cancelLocked()
    {
        if (m_station != nullptr)
            m_station->cancel();
        if (m_server != nullptr)
            m_server->cancel();
    }

    TestMeter& m_meter;
    testline::PtyLine m_client;
    testline::PtyLine m_meterSide;
    std::unique_ptr<testline::PtyRelay> m_relay;
    std::unique_ptr<MeterModem> m_modem;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    HDLC_Interface* m_station = nullptr;
    IEC1107_Interface* m_server = nullptr;
};

// A line that cannot be had: the wrapper runs on TCP only.
class NoLine : public TestMeter::Line {
public:
    bool start(std::string& error) override
    {
        error = "the wrapper runs on TCP only";
        return false;
    }
    void stop() override {}
};

} // namespace

std::unique_ptr<TestMeter::Line> makeLine(TestMeter& meter)
{
    const TestMeterConfig& config = meter.config();
    if (config.line == LineKind::Pty || config.line == LineKind::Modem) {
        if (config.transport == Transport::Wrapper)
            return std::make_unique<NoLine>();
        return std::make_unique<PtyLine>(meter);
    }
    if (config.transport == Transport::Wrapper)
        return std::make_unique<WrapperLine>(meter);
    return std::make_unique<TcpServerLine>(meter);
}

} // namespace testmeter
