#pragma once
// A meter of our own for the meter runs: answers the association from a
// recorded short-name session and every READ and WRITE of short-name
// referencing from a store of encoded values, keyed by short name. A WRITE
// is refused (read-write-denied) unless the wrapper client port of the
// request is one of the ports allowed for that name. Served over the
// wrapper on a loopback TCP peer.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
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

class SimulatedMeter {
public:
    static constexpr BYTE kReadWriteDenied = 3;
    static constexpr BYTE kObjectUndefined = 4;
    // Where the client reads the identity.
    static constexpr WORD kSoftwareIdName = 0xFF08;
    static constexpr WORD kDeviceIdName = 0xFD08;
    static constexpr WORD kConfigurationIdName = 0x3848;

    SimulatedMeter() : m_association(capture::readHdlcApdus(capture::path("cppsrv_sn_hdlc_none.txt"))) {}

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

    int reads() const { return m_reads.load(); }
    int writes() const { return m_writes.load(); }
    int refusedWrites() const { return m_refused.load(); }
    int releases() const { return m_releases.load(); }

    ByteArray answer(const ByteArray& apdu, int clientPort)
    {
        if (onRequest)
            onRequest(apdu);
        if (apdu.empty())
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

    // Answers wrapper message by wrapper message until the client goes.
    // With reconnecting, a client that closes its line may dial again.
    void serve(tcptest::TcpPeer& peer, DWORD hangMs, bool reconnecting = false)
    {
        auto script = [this, hangMs](platform::Socket& connection) {
            for (;;) {
                const ByteArray header = tcptest::TcpPeer::read(connection, 8, hangMs);
                if (header.size() < 8)
                    return;
                const int clientPort = (header[2] << 8) | header[3];
                const std::size_t length = (static_cast<std::size_t>(header[6]) << 8) | header[7];
                const ByteArray answered = answer(tcptest::TcpPeer::read(connection, length, hangMs), clientPort);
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

private:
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

    testing_support::CaptureResponder m_association;
    mutable std::mutex m_mutex;
    std::map<WORD, ByteArray> m_values;
    std::map<WORD, std::set<int>> m_writers;
    std::atomic<int> m_reads{0};
    std::atomic<int> m_writes{0};
    std::atomic<int> m_refused{0};
    std::atomic<int> m_releases{0};
};

// The session settings of our client for the meter over the wrapper on the
// loopback peer, from that client port; the meter starts serving.
inline void wireToSimulatedMeter(ParamSessionSettings& settings, SimulatedMeter& meter, tcptest::TcpPeer& peer,
                                 int clientPort, DWORD hangMs, bool reconnecting = false)
{
    useShortNames(*settings.getDLMSMgmt());
    settings.getNetworkMgmt()->setServerIP("127.0.0.1");
    settings.getNetworkMgmt()->setGSMResponseTimeout(0);
    meter.serve(peer, hangMs, reconnecting);
    settings.getSerialCommMgmt()->setPortName("TCP/IP", false);
    settings.getDLMSMgmt()->setWithHDLC(false);
    settings.getDLMSMgmt()->setLLC(false);
    settings.getWrapperMgmt()->setIPComm(true);
    settings.getWrapperMgmt()->setSrcPort(static_cast<std::uint16_t>(clientPort));
    settings.getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(hangMs));
    settings.getNetworkMgmt()->setPortNumber(peer.port());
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

} // namespace documentsTest
