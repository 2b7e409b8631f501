#pragma once
// A meter of our own for the meter runs: answers the association from a
// recorded short-name session and every READ and WRITE of short-name
// referencing from a store of encoded values, keyed by short name. A WRITE
// is refused (read-write-denied) unless the client address of the request
// (the wrapper's client port, or HDLC's client address) is one of those
// allowed for that name. Served on loopback TCP over the wrapper, or over
// HDLC by our own HDLC server station.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/HDLCMgmt.h"
#include "comm/link/HDLC_Interface.h"
#include "comm/link/HDLC_S_Implementation.h"
#include "comm/link/IEC1107Mgmt.h"
#include "comm/link/WrapperMgmt.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/NetworkServer.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/tests/CaptureResponder.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace documentsTest {

// Our client as the short-name meter expects it: no authentication, the
// identity read by short names.
inline void useShortNames(DLMSMgmt& settings)
{
    settings.setACSEEdition(3);
    settings.setShortNameAddressing(true);
    settings.setLevel(0);
    settings.setLoadSoftwareVersion(false);
}

// The link between our client and the simulated meter, both on TCP.
enum class MeterLink { Wrapper, Hdlc };

inline void PrintTo(MeterLink link, std::ostream* out) { *out << (link == MeterLink::Hdlc ? "HDLC" : "wrapper"); }

// A test over both links, named by its link.
inline auto bothLinks() { return ::testing::Values(MeterLink::Wrapper, MeterLink::Hdlc); }
inline std::string linkParamName(const ::testing::TestParamInfo<MeterLink>& info)
{
    return info.param == MeterLink::Hdlc ? "Hdlc" : "Wrapper";
}

class SimulatedMeter {
public:
    // How long the meter waits for a client's next request.
    static constexpr DWORD kIdleMs = 120000;
    // The short name of the association's object list.
    static constexpr WORD kObjectList = 0xFA08;
    static constexpr BYTE kReadWriteDenied = 3;
    static constexpr BYTE kObjectUndefined = 4;
    // Where the client reads the identity.
    static constexpr WORD kSoftwareIdName = 0xFF08;
    static constexpr WORD kDeviceIdName = 0xFD08;
    static constexpr WORD kConfigurationIdName = 0x3848;

    // The meter's HDLC address (upper, no lower address).
    static constexpr WORD kHdlcServerAddress = 1;

    explicit SimulatedMeter(MeterLink link = MeterLink::Wrapper)
        : m_link(link), m_association(capture::readHdlcApdus(capture::path("cppsrv_sn_hdlc_none.txt")))
    {
    }
    ~SimulatedMeter() { stopHdlc(); }
    SimulatedMeter(const SimulatedMeter&) = delete;
    SimulatedMeter& operator=(const SimulatedMeter&) = delete;

    MeterLink link() const { return m_link; }

    // What the description's attributes hold now becomes the meter's.
    void takeValuesOf(DeviceDescription& description)
    {
        for (int i = 0; i < description.getObjectCount(); ++i) {
            MorivaObject* object = description.getObject(i);
            for (int a = 0; a < object->getAttributeCount(); ++a) {
                MorivaAttribute* attribute = object->getAttribute(a);
                std::unique_ptr<DLMS_Data> data(attribute != nullptr ? attribute->toDlmsData() : nullptr);
                if (data != nullptr)
                    setValue(attribute->getShortName(), encode(*data));
            }
        }
    }
    static ByteArray encode(const DLMS_Data& data)
    {
        AXDR_Message encoded;
        data.appendAXDRMessage(encoded);
        return encoded.getBuffer();
    }
    static ByteArray visibleString(const std::string& text)
    {
        ByteArray octets{0x0A, static_cast<BYTE>(text.size())};
        octets.insert(octets.end(), text.begin(), text.end());
        return octets;
    }
    void setIdentity(const std::string& softwareId, const std::string& deviceId, const std::string& configurationId)
    {
        setValue(kSoftwareIdName, visibleString(softwareId));
        setValue(kDeviceIdName, visibleString(deviceId));
        setValue(kConfigurationIdName, visibleString(configurationId));
    }

    void setValue(WORD name, const ByteArray& encoded)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[name] = encoded;
    }
    ByteArray value(WORD name) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_values.find(name);
        return found != m_values.end() ? found->second : ByteArray();
    }
    // A WRITE of the name is accepted only from these client ports.
    void restrictWrite(WORD name, std::set<int> ports)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writers[name] = std::move(ports);
    }
    // Called with each request before it is answered (on the server thread).
    std::function<void(const ByteArray&)> onRequest;

    // A meter that stops answering: it still takes the requests (onRequest
    // sees them) and leaves them unanswered until it answers again.
    void stopAnswering(bool stop) { m_silent = stop; }

    int reads() const { return m_reads.load(); }
    int writes() const { return m_writes.load(); }
    int refusedWrites() const { return m_refused.load(); }
    int releases() const { return m_releases.load(); }

    ByteArray answer(const ByteArray& apdu, int clientPort)
    {
        if (onRequest)
            onRequest(apdu);
        if (apdu.empty() || m_silent.load())
            return ByteArray();
        if (apdu[0] == 0x60)
            return m_association.answer(apdu);
        if (apdu[0] == 0x62) {
            ++m_releases;
            return ByteArray{0x63, 0x03, 0x80, 0x01, 0x00};
        }
        AXDR_Message message(apdu);
        AXDR_MessageReader reader(message);
        DLMS_PDU pdu(reader);
        if (pdu.hasError())
            return ByteArray();
        if (DLMS_ReadRequest* read = pdu.asReadRequest())
            return readResponse(*read);
        if (DLMS_WriteRequest* write = pdu.asWriteRequest())
            return writeResponse(*write, clientPort);
        return ByteArray();
    }

    // Answers message by message until the client goes; with reconnecting,
    // a client that closes its line may dial again. Over the wrapper on the
    // peer; over HDLC on a port of its own (the peer is not used).
    void serve(tcptest::TcpPeer& peer, DWORD hangMs, bool reconnecting = false)
    {
        if (m_link == MeterLink::Hdlc) {
            serveHdlc(hangMs, reconnecting);
            return;
        }
        auto script = [this, hangMs](platform::Socket& connection) {
            // A client may think long between requests (a busy machine
            // writing its dumps); it ends the connection when it is done.
            const DWORD idleMs = std::max<DWORD>(hangMs, kIdleMs);
            for (;;) {
                const ByteArray header = tcptest::TcpPeer::read(connection, 8, idleMs);
                if (header.size() < 8)
                    return;
                const int clientPort = (header[2] << 8) | header[3];
                const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
                const ByteArray answered = answer(tcptest::TcpPeer::read(connection, length, hangMs), clientPort);
                if (m_silent.load())
                    continue;
                ByteArray message{0x00, 0x01, header[4], header[5], header[2], header[3],
                                  static_cast<BYTE>(answered.size() >> 8), static_cast<BYTE>(answered.size() & 0xFF)};
                message.insert(message.end(), answered.begin(), answered.end());
                tcptest::TcpPeer::write(connection, message);
            }
        };
        if (reconnecting)
            peer.serveEach(script);
        else
            peer.serve(script);
    }
    // Where our client calls the meter.
    int port(const tcptest::TcpPeer& peer) const { return m_link == MeterLink::Hdlc ? m_hdlcPort.load() : peer.port(); }

private:
    // Our HDLC server station on a line of the process's TCP server: it
    // takes the client's link (SNRM) and answers each request behind the
    // LLC header, link after link while the call lasts; with reconnecting,
    // call after call.
    void serveHdlc(DWORD hangMs, bool reconnecting)
    {
        m_tcpServer = NetworkServer::getInstance(true);
        if (!m_tcpServer->startListening(0, "127.0.0.1")) {
            ADD_FAILURE() << "the simulated meter cannot listen";
            return;
        }
        m_hdlcPort = m_tcpServer->getBoundPort();
        m_hdlcThread = std::thread([this, hangMs, reconnecting] {
            NetworkMgmt network(false);
            NetworkInterface line(false, &network, true);
            HDLCMgmt settings(true, false);
            settings.setReceiveTimeout(hangMs);
            settings.setKeepAlive(0x7FFFFFFF);
            settings.setSrcUpperMACAddress(kHdlcServerAddress);
            HDLC_Interface station(&line, true, false, &settings);
            do {
                if (!tcptest::eventually([&] { return m_stopHdlc.load() || line.openConnection("", 0); }, hangMs) ||
                    m_stopHdlc.load())
                    return;
                while (!m_stopHdlc.load() && line.isConnected() && serveHdlcLink(station))
                    station.reset();
                station.reset();
                m_tcpServer->removeClient(m_tcpServer->getActiveClientIndex());
            } while (reconnecting && !m_stopHdlc.load());
        });
    }
    // One link from the client's SNRM to its DISC; false when none came.
    bool serveHdlcLink(HDLC_Interface& station)
    {
        station.open();
        if (station.hasError() || station.isClosed())
            return false;
        auto* engine = dynamic_cast<HDLC_S_Implementation*>(station.getImplementation());
        const int clientAddress = engine != nullptr ? static_cast<int>(engine->getPeerAddress()) : -1;
        static const ByteArray kRequestHeader{0xE6, 0xE6, 0x00};
        for (;;) {
            ByteArray request;
            station.receive(&request);
            if (station.hasError() || station.isClosed())
                return true;
            if (request.size() < 3 || !std::equal(kRequestHeader.begin(), kRequestHeader.end(), request.begin()))
                continue;
            ByteArray answered{0xE6, 0xE7, 0x00};
            const ByteArray apdu = answer(ByteArray(request.begin() + 3, request.end()), clientAddress);
            if (m_silent.load())
                continue;
            answered.insert(answered.end(), apdu.begin(), apdu.end());
            station.send(&answered);
        }
    }
    void stopHdlc()
    {
        m_stopHdlc = true;
        // Ends a wait of the station on its line.
        if (m_tcpServer != nullptr)
            m_tcpServer->stopServer();
        if (m_hdlcThread.joinable())
            m_hdlcThread.join();
        if (m_tcpServer != nullptr)
            m_tcpServer->deleteInstance();
        m_tcpServer = nullptr;
    }

    static void appendCount(ByteArray& octets, std::size_t count)
    {
        if (count < 0x80) {
            octets.push_back(static_cast<BYTE>(count));
        } else {
            octets.push_back(0x82);
            octets.push_back(static_cast<BYTE>(count >> 8));
            octets.push_back(static_cast<BYTE>(count & 0xFF));
        }
    }
    ByteArray readResponse(DLMS_ReadRequest& request)
    {
        ByteArray octets{0x0C};
        appendCount(octets, static_cast<std::size_t>(request.getEntryCount()));
        for (int i = 0; i < request.getEntryCount(); ++i) {
            ++m_reads;
            // Names from 0x8000 on come as negative numbers.
            const int name = request.getShortName(i);
            const bool named = name != -1 || request.getVariableName(i) != nullptr;
            const ByteArray found = named ? value(static_cast<WORD>(name)) : ByteArray();
            if (found.empty()) {
                octets.push_back(0x01);
                octets.push_back(kObjectUndefined);
                continue;
            }
            octets.push_back(0x00);
            octets.insert(octets.end(), found.begin(), found.end());
        }
        return octets;
    }
    ByteArray writeResponse(DLMS_WriteRequest& request, int clientPort)
    {
        ByteArray octets{0x0D};
        int count = 0;
        while (request.getData(count) != nullptr)
            ++count;
        appendCount(octets, static_cast<std::size_t>(count));
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < count; ++i) {
            ++m_writes;
            const int name = request.getVariableName(i);
            const auto writers = m_writers.find(static_cast<WORD>(name));
            if (name == -1 || (writers != m_writers.end() && writers->second.count(clientPort) == 0)) {
                ++m_refused;
                octets.push_back(0x01);
                octets.push_back(kReadWriteDenied);
                continue;
            }
            m_values[static_cast<WORD>(name)] = encode(*request.getData(i));
            octets.push_back(0x00);
        }
        return octets;
    }

    MeterLink m_link;
    testing_support::CaptureResponder m_association;
    NetworkServer* m_tcpServer = nullptr;
    std::thread m_hdlcThread;
    std::atomic<bool> m_stopHdlc{false};
    std::atomic<int> m_hdlcPort{0};
    mutable std::mutex m_mutex;
    std::map<WORD, ByteArray> m_values;
    std::map<WORD, std::set<int>> m_writers;
    std::atomic<int> m_reads{0};
    std::atomic<int> m_writes{0};
    std::atomic<int> m_refused{0};
    std::atomic<int> m_releases{0};
    std::atomic<bool> m_silent{false};
};

// The session settings of our client for the meter on the loopback line of
// its link, from that client address (wrapper client port or HDLC client
// address); the meter starts serving.
inline void wireToSimulatedMeter(ParamSessionSettings& settings, SimulatedMeter& meter, tcptest::TcpPeer& peer,
                                 int clientPort, DWORD hangMs, bool reconnecting = false)
{
    useShortNames(*settings.getDLMSMgmt());
    settings.getNetworkMgmt()->setServerIP("127.0.0.1");
    settings.getNetworkMgmt()->setGSMResponseTimeout(0);
    meter.serve(peer, hangMs, reconnecting);
    settings.getSerialCommMgmt()->setPortName("TCP/IP", false);
    const bool hdlc = meter.link() == MeterLink::Hdlc;
    settings.getDLMSMgmt()->setWithHDLC(hdlc);
    settings.getDLMSMgmt()->setLLC(hdlc);
    settings.getWrapperMgmt()->setIPComm(!hdlc);
    settings.getIEC1107Mgmt()->setIPComm(hdlc);
    if (hdlc) {
        // Straight into HDLC, no IEC opening first.
        settings.getIEC1107Mgmt()->setShunt(true);
        HDLCMgmt* link = settings.getHDLCMgmt();
        link->setSrcUpperMACAddress(static_cast<WORD>(clientPort));
        link->setDestUpperMACAddress(SimulatedMeter::kHdlcServerAddress);
        link->setLowerMACUsed(false);
        link->setReceiveTimeout(hangMs);
        link->setKeepAlive(0x7FFFFFFF);
    } else {
        settings.getWrapperMgmt()->setSrcPort(static_cast<std::uint16_t>(clientPort));
        settings.getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(hangMs));
    }
    settings.getNetworkMgmt()->setPortNumber(meter.port(peer));
}

// The converters of the runs' meter type B13: the nominal voltage (and
// the software version), group "CF", written in the first pass.
inline const char* simulatedMeterConverters()
{
    return "Device_Description_Translator_V_1_1\r\n\"Meter run converters\"\r\nParam21_B13\r\n"
           "Begin_Additional_Declaration\r\nDEFINE_GROUPS \"BA|CF\"\r\nFP_Group_Info \"BA#|CF#\"\r\n"
           "End_Additional_Declaration\r\n"
           "1 SET FP_CF_1 STR:CFG01.SoftwareVersion.0 vs. STR:CFG01.SoftwareVersion.0 end\r\n"
           "2 SET FP_CF_1 NUM:CFG01.NominalVoltage.0 vs. NUM:CFG01.NominalVoltage.0 end\r\n"
           "Device_Description_Translator_V_1_1_end 0x0000\r\n";
}

// The catalogue meter as the runs' type B13 in the data folder: its
// physical model and its converters.
inline void installSimulatedMeterType(const std::string& data)
{
    std::filesystem::copy_file(data + "Param21.pmo", data + "B13.pmo");
    writeFile(data + "Param21_B13.lpc", simulatedMeterConverters());
}

// A session of the handler to the meter, served on the peer, with the
// wrapper client port given; null when it did not connect.
inline ParamSession* connectToSimulatedMeter(SimulatedMeter& meter, tcptest::TcpPeer& peer, int clientPort,
                                             DWORD hangMs, bool reconnecting = false)
{
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    wireToSimulatedMeter(*handler->getSessionSettings(), meter, peer, clientPort, hangMs, reconnecting);
    ParamSession* session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    return session != nullptr && session->connectMeter() ? session : nullptr;
}

// A meter whose association view holds two data objects, each with its
// logical name and a value ("Meter_7" and "Site 4").
inline void holdTwoDataObjects(SimulatedMeter& meter)
{
    meter.setValue(SimulatedMeter::kObjectList, {0x01, 0x02,                                           //
                                                 0x02, 0x04, 0x10, 0x40, 0x00, 0x12, 0x00, 0x01, 0x11, 0x00, //
                                                 0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x00, 0xFF,             //
                                                 0x02, 0x04, 0x10, 0x41, 0x00, 0x12, 0x00, 0x01, 0x11, 0x00, //
                                                 0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x01, 0xFF});
    meter.setValue(0x4000, {0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x00, 0xFF});
    meter.setValue(0x4100, {0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x01, 0xFF});
    meter.setValue(0x4008, SimulatedMeter::visibleString("Meter_7"));
    meter.setValue(0x4108, SimulatedMeter::visibleString("Site 4"));
}

} // namespace documentsTest
