#pragma once
// The maker's meter for the meter runs, played by our test meter: short
// names, any client associates without a password, and every READ and WRITE
// is served from a store of encoded values, keyed by short name. A WRITE is
// refused (read-write-denied) unless the client address of the request (the
// wrapper's client port, or HDLC's client address) is one of those allowed
// for that name. Served on loopback TCP over the wrapper, or over HDLC by
// our own HDLC server station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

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
    static constexpr BYTE kReadWriteDenied = DAR_READ_WRITE_DENIED;
    static constexpr BYTE kObjectUndefined = DAR_OBJECT_UNDEFINED;
    // Where the client reads the identity.
    static constexpr WORD kSoftwareIdName = 0xFF08;
    static constexpr WORD kDeviceIdName = 0xFD08;
    static constexpr WORD kConfigurationIdName = 0x3848;

    // The meter's HDLC address (upper, no lower address).
    static constexpr WORD kHdlcServerAddress = 1;

    explicit SimulatedMeter(MeterLink link = MeterLink::Wrapper)
        : m_link(link), m_meter(configFor(link)), m_direct(m_meter.associationOf(-1))
    {
        m_meter.setRequestObserver([this](const ByteArray& apdu) {
            if (onRequest)
                onRequest(apdu);
        });
    }
    ~SimulatedMeter() { m_meter.stop(); }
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
        return testmeter::DataWriter().visibleString(text).octets();
    }
    void setIdentity(const std::string& softwareId, const std::string& deviceId, const std::string& configurationId)
    {
        setValue(kSoftwareIdName, visibleString(softwareId));
        setValue(kDeviceIdName, visibleString(deviceId));
        setValue(kConfigurationIdName, visibleString(configurationId));
    }

    void setValue(WORD name, const ByteArray& encoded) { m_meter.setValue(name, encoded); }
    ByteArray value(WORD name) const { return m_meter.value(name); }
    // A WRITE of the name is accepted only from these client ports.
    void restrictWrite(WORD name, std::set<int> ports) { m_meter.restrictWrite(name, std::move(ports)); }
    // Called with each request before it is answered (on the server thread).
    std::function<void(const ByteArray&)> onRequest;

    // A meter that stops answering: it still takes the requests (onRequest
    // sees them) and leaves them unanswered until it answers again.
    void stopAnswering(bool stop) { m_meter.setSilent(stop); }

    int reads() const { return m_meter.counts().readItems; }
    int writes() const { return m_meter.counts().writeItems; }
    int refusedWrites() const { return m_meter.counts().refusedWrites; }
    int releases() const { return m_meter.counts().releases; }

    // A request of a client that reaches the meter without a line.
    ByteArray answer(const ByteArray& apdu, int clientPort)
    {
        std::lock_guard<std::mutex> lock(m_directLock);
        m_direct.client = clientPort;
        return m_meter.answer(m_direct, apdu).apdu;
    }

    // Answers message by message until the client goes; with reconnecting,
    // a client that closes its line may dial again.
    void serve(DWORD hangMs, bool reconnecting = false)
    {
        m_meter.setCalls(reconnecting, std::max<DWORD>(hangMs, kIdleMs));
        if (!m_meter.start())
            ADD_FAILURE() << "the simulated meter cannot serve: " << m_meter.lastError();
    }
    // Where our client calls the meter.
    int port() const { return m_meter.port(); }

private:
    // The maker's meter: short names, the association of any client without
    // a password, no objects but what the test gives it, and any name kept
    // that a client writes.
    static testmeter::TestMeterConfig configFor(MeterLink link)
    {
        testmeter::TestMeterConfig config;
        config.referencing = testmeter::Referencing::ShortNames;
        config.transport = link == MeterLink::Hdlc ? testmeter::Transport::Hdlc : testmeter::Transport::Wrapper;
        config.serverAddress = kHdlcServerAddress;
        config.clients.clear();
        config.openToEveryClient = true;
        config.minClientPduSize = 0;
        config.standardObjects = false;
        config.keepsAnyShortName = true;
        return config;
    }

    MeterLink m_link;
    testmeter::TestMeter m_meter;
    std::mutex m_directLock;
    testmeter::Association m_direct;
};

// The session settings of our client for a meter on a loopback line of the
// link, at the port given, from that client address (wrapper client port or
// HDLC client address).
inline void wireLoopbackLine(ParamSessionSettings& settings, MeterLink link, int clientPort, int port, DWORD hangMs)
{
    settings.getNetworkMgmt()->setServerIP("127.0.0.1");
    settings.getNetworkMgmt()->setGSMResponseTimeout(0);
    settings.getSerialCommMgmt()->setPortName("TCP/IP", false);
    const bool hdlc = link == MeterLink::Hdlc;
    settings.getDLMSMgmt()->setWithHDLC(hdlc);
    settings.getDLMSMgmt()->setLLC(hdlc);
    settings.getWrapperMgmt()->setIPComm(!hdlc);
    settings.getIEC1107Mgmt()->setIPComm(hdlc);
    if (hdlc) {
        // Straight into HDLC, no IEC opening first.
        settings.getIEC1107Mgmt()->setShunt(true);
        HDLCMgmt* hdlcLink = settings.getHDLCMgmt();
        hdlcLink->setSrcUpperMACAddress(static_cast<WORD>(clientPort));
        hdlcLink->setDestUpperMACAddress(SimulatedMeter::kHdlcServerAddress);
        hdlcLink->setLowerMACUsed(false);
        hdlcLink->setReceiveTimeout(hangMs);
        hdlcLink->setKeepAlive(0x7FFFFFFF);
    } else {
        settings.getWrapperMgmt()->setSrcPort(static_cast<std::uint16_t>(clientPort));
        settings.getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(hangMs));
    }
    settings.getNetworkMgmt()->setPortNumber(port);
}

// The session settings of our client for the simulated meter on the
// loopback line of its link; the meter starts serving.
inline void wireToSimulatedMeter(ParamSessionSettings& settings, SimulatedMeter& meter, int clientPort, DWORD hangMs,
                                 bool reconnecting = false)
{
    useShortNames(*settings.getDLMSMgmt());
    meter.serve(hangMs, reconnecting);
    wireLoopbackLine(settings, meter.link(), clientPort, meter.port(), hangMs);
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

// A session of the handler to the meter, with the wrapper client port
// given; null when it did not connect.
inline ParamSession* connectToSimulatedMeter(SimulatedMeter& meter, int clientPort, DWORD hangMs,
                                             bool reconnecting = false)
{
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    wireToSimulatedMeter(*handler->getSessionSettings(), meter, clientPort, hangMs, reconnecting);
    ParamSession* session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    return session != nullptr && session->connectMeter() ? session : nullptr;
}

// A meter whose association view holds two data objects, each with its
// logical name and a value ("Meter_7" and "Site 4").
// Far above the catalogue's short names, which grow with its objects.
inline constexpr WORD kFirstDataObject = 0xE000;
inline constexpr WORD kSecondDataObject = 0xE100;

inline void holdTwoDataObjects(SimulatedMeter& meter)
{
    meter.setValue(SimulatedMeter::kObjectList, {0x01, 0x02,                                           //
                                                 0x02, 0x04, 0x10, 0xE0, 0x00, 0x12, 0x00, 0x01, 0x11, 0x00, //
                                                 0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x00, 0xFF,             //
                                                 0x02, 0x04, 0x10, 0xE1, 0x00, 0x12, 0x00, 0x01, 0x11, 0x00, //
                                                 0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x01, 0xFF});
    meter.setValue(kFirstDataObject, {0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x00, 0xFF});
    meter.setValue(kSecondDataObject, {0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x01, 0xFF});
    meter.setValue(kFirstDataObject + 8, SimulatedMeter::visibleString("Meter_7"));
    meter.setValue(kSecondDataObject + 8, SimulatedMeter::visibleString("Site 4"));
}

} // namespace documentsTest
