// No secret in any trace: over each road to the test meter, with every
// layer's trace on at its most detailed level, both to its file and to a
// watcher as the trace window is one, our client writes the association's
// secret, a PPP password and a modem's PIN, reads the last two back, and
// sends a high-level security reply and a key transfer; none of the values
// shows in any file or line, as hex or as text, while the traces show the
// requests went.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/ConfigKeys.h"
#include "base/tests/TraceRecorder.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/link/iec62056_21/tests/ModeELinkTest.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

namespace {

using testmeter::DataWriter;
using testmeter::Obis;
using testmeter::Transport;

constexpr DWORD kHangMs = 10000;
constexpr int kWriter = 17;
constexpr const char* kWriterPassword = "00000000";

constexpr Obis kAssociation{0, 0, 40, 0, 0, 255};
constexpr Obis kPppSetup{0, 0, 25, 3, 0, 255};
constexpr Obis kGprsSetup{0, 0, 25, 4, 0, 255};
constexpr Obis kSecuritySetup{0, 0, 43, 0, 0, 255};

ByteArray text(const std::string& s) { return ByteArray(s.begin(), s.end()); }

// The secrets, and how each may show: its octets as hex and as text, a
// number also in decimal.
const std::string kAssociationSecret = "NEWSECRT";
const std::string kPppPassword = "PPPWORD7";
const WORD kPin = 0xE5A7;
const std::string kHlsReply = "HLSREPLY";
const std::string kWrappedKey = "WRAPPEDKEYWRAPPEDKEY!?#%";

std::vector<std::string> secretForms()
{
    std::vector<std::string> forms;
    for (const std::string& s : {kAssociationSecret, kPppPassword, kHlsReply, kWrappedKey}) {
        forms.push_back(s);
        forms.push_back(byteArrayToHexString(text(s)).GetString());
    }
    forms.push_back("E5A7");
    forms.push_back(std::to_string(kPin));
    return forms;
}

DLMS_Data* dataOf(const ByteArray& encoded)
{
    auto* data = new DLMS_Data;
    const AXDR_Message message(encoded);
    AXDR_MessageReader reader(message);
    data->load(reader);
    return data;
}

ByteArray encodedOf(const DLMS_Data* data)
{
    AXDR_Message message;
    if (data)
        data->appendAXDRMessage(message);
    return message.getBuffer();
}

ByteArray pppAuthentication(const std::string& password)
{
    return DataWriter().structure(2).octetString(text("quorla")).octetString(text(password)).octets();
}

testmeter::CosemObject objectOf(WORD classId, const Obis& name, std::vector<ByteArray> values)
{
    testmeter::CosemObject object;
    object.classId = classId;
    object.logicalName = name;
    values.insert(values.begin(), DataWriter().octetString(ByteArray(name.begin(), name.end())).octets());
    for (std::size_t i = 0; i < values.size(); ++i) {
        testmeter::CosemAttribute attribute;
        attribute.index = static_cast<BYTE>(i + 1);
        attribute.value = values[i];
        attribute.writable = true;
        object.attributes.push_back(attribute);
    }
    return object;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class Road { TcpWrapper, TcpHdlc, PtyModeE };

class SecretTraceTest : public ModeELinkTest, public ::testing::WithParamInterface<Road> {
protected:
    SecretTraceTest() : ModeELinkTest("COM242", "COM243") {}

    void SetUp() override
    {
        ModeELinkTest::SetUp();
        if (HasFatalFailure())
            return;
        testmeter::TestMeterConfig config;
        config.transport = GetParam() == Road::TcpWrapper ? Transport::Wrapper
                           : GetParam() == Road::TcpHdlc  ? Transport::Hdlc
                                                          : Transport::ModeE;
        config.line = GetParam() == Road::PtyModeE ? testmeter::LineKind::Pty : testmeter::LineKind::Tcp;
        config.idleMs = kHangMs;
        m_meter = std::make_unique<testmeter::TestMeter>(config);
        const ByteArray unset;
        m_meter->addObject(objectOf(44, kPppSetup, {unset, unset, unset, pppAuthentication("OLDWORD0")}));
        m_meter->addObject(objectOf(45, kGprsSetup, {ByteArray(), DataWriter().longUnsigned(1).octets()}));
        testmeter::CosemObject security = objectOf(64, kSecuritySetup, {});
        security.methods = {2};
        m_meter->addObject(security);
        ASSERT_TRUE(m_meter->start()) << m_meter->lastError();
        wireRoad();
        traceEverything();
    }
    void TearDown() override
    {
        if (m_meter)
            m_meter->stop();
        ModeELinkTest::TearDown();
    }

    void wireRoad()
    {
        m_dlms.setACSEEdition(3);
        m_dlms.setShortNameAddressing(false);
        m_dlms.setLoadSoftwareVersion(false);
        m_dlms.setLevel(1);
        m_dlms.setPassword(kWriterPassword);
        m_network.setGSMResponseTimeout(0);
        m_network.setServerIP("127.0.0.1");
        m_network.setPortNumber(m_meter->port());
        if (GetParam() == Road::TcpWrapper) {
            m_wrapper.setSrcPort(kWriter);
            m_wrapper.setDestPort(1);
            m_wrapper.setNext(&m_network);
            m_wrapper.setNetworkResponseTimeout(static_cast<int>(kHangMs));
            m_dlms.setWithHDLC(false);
            m_dlms.setLLC(false);
            m_dlms.setNext(&m_wrapper);
            return;
        }
        m_clientHdlc.setSrcUpperMACAddress(kWriter);
        m_clientHdlc.setDestUpperMACAddress(1);
        m_clientHdlc.setReceiveTimeout(kHangMs);
        m_dlms.setWithHDLC(true);
        m_dlms.setNext(&m_clientIec);
        m_clientIec.setResponseTimeout(1000);
        if (GetParam() == Road::TcpHdlc) {
            m_clientIec.setIPComm(true);
            m_clientIec.setShunt(true);
            m_clientIec.setNext(&m_network);
            m_network.setNext(&m_clientHdlc);
        } else {
            platform::setPortDevice(m_clientPort, m_meter->device().c_str());
        }
    }

    // Every trace on, at its most detailed level, each to a file of its own.
    void traceEverything()
    {
        m_traces = std::filesystem::path(root_) / "traces";
        std::filesystem::create_directories(m_traces);
        auto file = [this](const char* name) { return CString((m_traces / name).string().c_str()); };
        m_dlms.setTraceOn(true);
        m_dlms.setTraceInfo(true);
        m_dlms.setTraceLevel(0);
        m_dlms.setTraceFile(file("dlms.txt"));
        m_wrapper.setTraceOn(true);
        m_wrapper.setTraceLevel(0);
        m_wrapper.setTraceFile(file("wrapper.txt"));
        m_clientHdlc.setTrace(true);
        m_clientHdlc.setTraceLevel(0);
        m_clientHdlc.setFile(file("hdlc.txt"));
        m_clientIec.setTrace(true);
        m_clientIec.setTraceLevel(0);
        m_clientIec.setTraceFile(file("iec.txt"));
        m_network.setNetworkTrace(true);
        m_network.setNetworkTraceLevel(0);
        m_network.setNetworkFile(file("network.txt"));
        m_clientSerial.setTraceOn(true);
        m_clientSerial.setTraceLevel(0);
        m_clientSerial.setTraceFile(file("serial.txt"));
    }

    // Every tracer of the layer's stack, watched as the trace window does.
    void watch(DLMS_Interface& layer)
    {
        DLMS_ComInterfaceHandler* stack = layer.getComInterfaceHandler();
        std::vector<Tracer*> tracers{layer.getTracer()};
        if (Wrapper_Interface* wrapper = stack->getWrapperInterface()) {
            tracers.push_back(wrapper->getTracer());
            tracers.push_back(wrapper->getNetworkInterface()->getClient()->getTracer());
        }
        if (IEC1107_Interface* iec = stack->getIEC1107Interface()) {
            tracers.push_back(iec->getTracer());
            if (auto* network = dynamic_cast<NetworkInterface*>(iec->getInterface(keys::network::kCategory)))
                tracers.push_back(network->getClient()->getTracer());
            if (auto* serial = dynamic_cast<SerialAsynchInterface*>(iec->getInterface(keys::serialComm::kCategory)))
                tracers.push_back(serial->getTracer());
        }
        if (HDLC_Interface* hdlc = stack->getHDLCInterface())
            tracers.push_back(hdlc->getTracer());
        for (Tracer* tracer : tracers)
            if (tracer) {
                m_watchers.push_back(std::make_unique<TraceRecorder>());
                tracer->attach(m_watchers.back().get(), nullptr);
                m_watched.push_back(tracer);
                m_watchedNames.push_back(tracer->getName().GetString());
            }
    }
    void unwatch()
    {
        for (std::size_t i = 0; i < m_watched.size(); ++i)
            m_watched[i]->detach(m_watchers[i].get());
    }

    // One command; its first result's value, encoded, and its result code.
    ByteArray run(DLMS_Interface& layer, WORD classId, const Obis& name, BYTE id, DLMS_Data* data, bool isRead,
                  bool isService, BYTE& code)
    {
        layer.clearCommands();
        layer.addCommand(0, 0x41, 1, ByteArray(name.begin(), name.end()), classId, id, 0, data, isRead, isService);
        layer.executeCommands();
        code = 0xFF;
        if (layer.hasError() || layer.getResultCount() < 1)
            return ByteArray();
        const DLMS_ResponseElement* result = layer.getResult(0);
        code = result->getResultCode();
        return encodedOf(result->asData());
    }

    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
    std::unique_ptr<testmeter::TestMeter> m_meter;
    std::filesystem::path m_traces;
    std::vector<std::unique_ptr<TraceRecorder>> m_watchers;
    std::vector<Tracer*> m_watched;
    std::vector<std::string> m_watchedNames;
};

TEST_P(SecretTraceTest, NoSecretWrittenOrReadShowsInAnyTrace)
{
    {
        DLMS_Interface layer(true, false, &m_dlms);
        watch(layer);
        layer.connect();
        ASSERT_TRUE(layer.isInitiated()) << layer.getErrorCode();
        BYTE code = 0xFF;
        auto octets = [](const std::string& s) { return dataOf(DataWriter().octetString(text(s)).octets()); };

        run(layer, 44, kPppSetup, 5, dataOf(pppAuthentication(kPppPassword)), false, false, code);
        EXPECT_EQ(code, 0) << "PPP password written";
        EXPECT_EQ(run(layer, 44, kPppSetup, 5, nullptr, true, false, code), pppAuthentication(kPppPassword));
        run(layer, 45, kGprsSetup, 3, dataOf(DataWriter().longUnsigned(kPin).octets()), false, false, code);
        EXPECT_EQ(code, 0) << "PIN written";
        EXPECT_EQ(run(layer, 45, kGprsSetup, 3, nullptr, true, false, code), DataWriter().longUnsigned(kPin).octets());
        run(layer, 64, kSecuritySetup, 2, octets(kWrappedKey), false, true, code);
        run(layer, 15, kAssociation, 1, octets(kHlsReply), false, true, code);
        run(layer, 15, kAssociation, 7, octets(kAssociationSecret), false, false, code);
        EXPECT_EQ(code, 0) << "association's secret written";
        unwatch();
    }
    m_meter->stop();
    EXPECT_GE(m_meter->counts().setNormal, 3);
    EXPECT_GE(m_meter->counts().actions, 2);

    std::vector<std::pair<std::string, std::string>> traces;
    for (std::size_t i = 0; i < m_watchers.size(); ++i)
        traces.emplace_back(m_watchedNames[i], m_watchers[i]->all());
    for (const auto& entry : std::filesystem::directory_iterator(m_traces))
        traces.emplace_back(entry.path().filename().string(), fileText(entry.path()));
    bool octetsTraced = false;
    for (const auto& [name, all] : traces) {
        for (const std::string& form : secretForms())
            EXPECT_EQ(all.find(form), std::string::npos) << form << " in " << name << ":\n" << all;
        octetsTraced = octetsTraced || all.find("S-> ") != std::string::npos;
    }
    EXPECT_TRUE(octetsTraced);
    const std::string dlms = fileText(m_traces / "dlms.txt");
    EXPECT_NE(dlms.find(dlmsTraceSecrets::kRequestNotShown), std::string::npos) << dlms;
    EXPECT_NE(dlms.find(dlmsTraceSecrets::kResponseNotShown), std::string::npos) << dlms;
}

INSTANTIATE_TEST_SUITE_P(Roads, SecretTraceTest, ::testing::Values(Road::TcpWrapper, Road::TcpHdlc, Road::PtyModeE),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             switch (info.param) {
                             case Road::TcpWrapper: return "TcpWrapper";
                             case Road::TcpHdlc: return "TcpHdlc";
                             default: return "PtyModeE";
                             }
                         });

} // namespace
