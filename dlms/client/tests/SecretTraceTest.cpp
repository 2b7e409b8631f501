// No secret in any trace: over each road to the test meter, with every
// layer's trace on at its most detailed level, both to its file and to a
// watcher as the trace window is one, our client writes the association's
// secret, a PPP password and a modem's PIN, reads the last two back, and
// sends a high-level security reply and a key transfer; none of the values
// shows in any file or line, as hex or as text, while the traces show the
// requests went. The same holds where a secret travels in blocks either
// way, by short names, and in an association request that the link cuts
// into frames; and for each probe of the review's table, by logical and
// short names, before and after the object list is read, and by short names
// for the same objects listed with a version not their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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
#include "platform/DataProtection.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

namespace {

using testmeter::DataWriter;
using testmeter::Obis;
using testmeter::Transport;

constexpr DWORD kSecretsHangMs = 10000;
constexpr int kWriter = 17;
constexpr const char* kWriterPassword = "00000000";

constexpr Obis kAssociationLn{0, 0, 40, 0, 0, 255};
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

// A secret of that many octets that no trace holds by chance: letters that
// are no hex digits, in an order that does not repeat.
std::string secretOf(std::size_t size, std::uint32_t seed)
{
    static const char kLetters[] = "GHJKMNPQRSTUVWXYZghjkmnpqrstuvwxyz";
    std::string secret;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        secret += kLetters[(seed >> 16) % (sizeof kLetters - 1)];
    }
    return secret;
}

// How a long secret may show in part: every run of eight of its octets, as
// text and as hex, since a trace shows a block or a frame a line.
std::vector<std::string> piecesOf(const std::string& secret)
{
    constexpr std::size_t kRun = 8;
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at + kRun <= secret.size() || at == 0; ++at) {
        const std::string run = secret.substr(at, kRun);
        pieces.push_back(run);
        pieces.push_back(byteArrayToHexString(text(run)).GetString());
        if (run.size() < kRun)
            break;
    }
    return pieces;
}

enum class Road { TcpWrapper, TcpHdlc, PtyModeE };

std::string roadName(const ::testing::TestParamInfo<Road>& info)
{
    switch (info.param) {
    case Road::TcpWrapper: return "TcpWrapper";
    case Road::TcpHdlc: return "TcpHdlc";
    default: return "PtyModeE";
    }
}

// The test meter on a road, our client's stack to it, and every trace on.
class SecretTraceFixture : public ModeELinkTest {
protected:
    SecretTraceFixture() : ModeELinkTest("COM242", "COM243") {}

    void TearDown() override
    {
        if (m_meter)
            m_meter->stop();
        ModeELinkTest::TearDown();
    }

    void startRoad(Road road, testmeter::TestMeterConfig config, const std::vector<testmeter::CosemObject>& objects)
    {
        config.transport = road == Road::TcpWrapper ? Transport::Wrapper
                           : road == Road::TcpHdlc  ? Transport::Hdlc
                                                    : Transport::ModeE;
        config.line = road == Road::PtyModeE ? testmeter::LineKind::Pty : testmeter::LineKind::Tcp;
        config.idleMs = kSecretsHangMs;
        m_meter = std::make_unique<testmeter::TestMeter>(config);
        for (const testmeter::CosemObject& object : objects)
            m_meter->addObject(object);
        ASSERT_TRUE(m_meter->start()) << m_meter->lastError();
        wireRoad(road, config.referencing == testmeter::Referencing::ShortNames);
        traceEverything();
    }

    void wireRoad(Road road, bool shortNames)
    {
        m_dlms.setACSEEdition(3);
        m_dlms.setShortNameAddressing(shortNames);
        m_dlms.setLoadSoftwareVersion(false);
        m_dlms.setLevel(1);
        m_dlms.setPassword(kWriterPassword);
        m_network.setGSMResponseTimeout(0);
        m_network.setServerIP("127.0.0.1");
        m_network.setPortNumber(m_meter->port());
        if (road == Road::TcpWrapper) {
            m_wrapper.setSrcPort(kWriter);
            m_wrapper.setDestPort(1);
            m_wrapper.setNext(&m_network);
            m_wrapper.setNetworkResponseTimeout(static_cast<int>(kSecretsHangMs));
            m_dlms.setWithHDLC(false);
            m_dlms.setLLC(false);
            m_dlms.setNext(&m_wrapper);
            return;
        }
        m_clientHdlc.setSrcUpperMACAddress(kWriter);
        m_clientHdlc.setDestUpperMACAddress(1);
        m_clientHdlc.setReceiveTimeout(kSecretsHangMs);
        m_dlms.setWithHDLC(true);
        m_dlms.setNext(&m_clientIec);
        m_clientIec.setResponseTimeout(1000);
        if (road == Road::TcpHdlc) {
            m_clientIec.setIPComm(true);
            m_clientIec.setShunt(true);
            m_clientIec.setNext(&m_network);
            m_network.setNext(&m_clientHdlc);
        } else {
            platform::setPortDevice(m_clientPort, m_meter->device().c_str());
        }
    }

    // Every trace on, at its most detailed level, each to a file of its own
    // in a folder of the meter's: the watchers of an earlier meter go.
    void traceEverything()
    {
        m_traces = std::filesystem::path(root_) / ("traces" + std::to_string(++m_meters));
        std::filesystem::create_directories(m_traces);
        m_watchers.clear();
        m_watched.clear();
        m_watchedNames.clear();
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
        return executed(layer, code);
    }
    ByteArray executed(DLMS_Interface& layer, BYTE& code)
    {
        layer.executeCommands();
        code = 0xFF;
        if (layer.hasError() || layer.getResultCount() < 1)
            return ByteArray();
        const DLMS_ResponseElement* result = layer.getResult(0);
        code = result->getResultCode();
        return encodedOf(result->asData());
    }

    // A short-name command; its first result's value, encoded, and its
    // result code.
    ByteArray runShortName(DLMS_Interface& layer, WORD name, DLMS_Data* data, bool isRead, BYTE& code,
                           bool isService = false)
    {
        layer.clearCommands();
        layer.addShortNameCommand(name, 0, data, isRead, isService);
        return executed(layer, code);
    }

    // One association of our client with every tracer of its stack watched;
    // the meter stopped after it, so that every line is in.
    template <class Work>
    void associated(Work&& work)
    {
        {
            DLMS_Interface layer(true, false, &m_dlms);
            watch(layer);
            layer.connect();
            EXPECT_TRUE(layer.isInitiated()) << layer.getErrorCode();
            if (layer.isInitiated())
                work(layer);
            unwatch();
        }
        m_meter->stop();
    }

    // Every trace file and what every watcher received, by name.
    std::vector<std::pair<std::string, std::string>> allTraces() const
    {
        std::vector<std::pair<std::string, std::string>> traces;
        for (std::size_t i = 0; i < m_watchers.size(); ++i)
            traces.emplace_back(m_watchedNames[i], m_watchers[i]->all());
        for (const auto& entry : std::filesystem::directory_iterator(m_traces))
            traces.emplace_back(entry.path().filename().string(), fileText(entry.path()));
        return traces;
    }
    // None of the forms in any trace, and octets traced at all.
    void expectInNoTrace(const std::vector<std::string>& forms) const
    {
        bool octetsTraced = false;
        for (const auto& [name, all] : allTraces()) {
            for (const std::string& form : forms)
                EXPECT_EQ(all.find(form), std::string::npos) << form << " in " << name << ":\n" << all;
            octetsTraced = octetsTraced || all.find("S-> ") != std::string::npos;
        }
        EXPECT_TRUE(octetsTraced);
    }

    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
    std::unique_ptr<testmeter::TestMeter> m_meter;
    std::filesystem::path m_traces;
    std::vector<std::unique_ptr<TraceRecorder>> m_watchers;
    std::vector<Tracer*> m_watched;
    std::vector<std::string> m_watchedNames;
    int m_meters = 0;
};

class SecretTraceTest : public SecretTraceFixture, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override
    {
        SecretTraceFixture::SetUp();
        if (HasFatalFailure())
            return;
        const ByteArray unset;
        testmeter::CosemObject security = objectOf(64, kSecuritySetup, {});
        security.methods = {2};
        startRoad(GetParam(), testmeter::TestMeterConfig(),
                  {objectOf(44, kPppSetup, {unset, unset, unset, pppAuthentication("OLDWORD0")}),
                   objectOf(45, kGprsSetup, {ByteArray(), DataWriter().longUnsigned(1).octets()}), security});
    }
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
        run(layer, 15, kAssociationLn, 1, octets(kHlsReply), false, true, code);
        run(layer, 15, kAssociationLn, 7, octets(kAssociationSecret), false, false, code);
        EXPECT_EQ(code, 0) << "association's secret written";
        unwatch();
    }
    m_meter->stop();
    EXPECT_GE(m_meter->counts().setNormal, 3);
    EXPECT_GE(m_meter->counts().actions, 2);

    expectInNoTrace(secretForms());
    // A request hides its secret and nothing more: its structure shows with
    // the mask in the secret's place, and the octets of its head show in
    // clear before the hidden ones, in the layer's trace and in the line's.
    // An answer that holds one is hidden as a whole.
    const std::string dlms = fileText(m_traces / "dlms.txt");
    EXPECT_EQ(dlms.find(dlmsTraceSecrets::kRequestNotShown), std::string::npos) << dlms;
    EXPECT_NE(dlms.find(std::string("= ") + platform::MASKED_SECRET_TEXT), std::string::npos) << dlms;
    EXPECT_NE(dlms.find(dlmsTraceSecrets::kResponseNotShown), std::string::npos) << dlms;
    const std::regex pppHead("C101[0-9A-F]{2}002C0000190300FF0500\\*\\*");
    const char* line = GetParam() == Road::PtyModeE ? "serial.txt" : "network.txt";
    for (const char* file : {"dlms.txt", line})
        EXPECT_TRUE(std::regex_search(fileText(m_traces / file), pppHead)) << file << ":\n" << fileText(m_traces / file);
    // An HDLC frame's check sequence, which tells about the secret, too.
    if (GetParam() != Road::TcpWrapper)
        EXPECT_TRUE(std::regex_search(fileText(m_traces / line),
                                      std::regex("C101[0-9A-F]{2}002C0000190300FF0500(\\*\\*)+7E")))
            << fileText(m_traces / line);
}

INSTANTIATE_TEST_SUITE_P(Roads, SecretTraceTest, ::testing::Values(Road::TcpWrapper, Road::TcpHdlc, Road::PtyModeE),
                         roadName);

// The meter's largest APDU: every long value travels in blocks.
constexpr WORD kSmallApdu = 96;
constexpr WORD kPppShortName = 0x4000;
constexpr WORD kAssociationObjectList = 0xFA08;

testmeter::TestMeterConfig smallApduMeter()
{
    testmeter::TestMeterConfig config;
    config.maxPduSize = kSmallApdu;
    return config;
}

std::vector<std::string> joinedForms(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SecretTransferTraceTest : public SecretTraceFixture, public ::testing::WithParamInterface<Road> {};

TEST_P(SecretTransferTraceTest, PasswordReadInBlocksShowsInNoBlock)
{
    const std::string password = secretOf(240, 1);
    const ByteArray unset;
    startRoad(GetParam(), smallApduMeter(), {objectOf(44, kPppSetup, {unset, unset, unset, pppAuthentication(password)})});
    ASSERT_FALSE(HasFatalFailure());
    associated([&](DLMS_Interface& layer) {
        BYTE code = 0xFF;
        EXPECT_EQ(run(layer, 44, kPppSetup, 5, nullptr, true, false, code), pppAuthentication(password));
    });
    EXPECT_GE(m_meter->counts().getNext, 2);
    expectInNoTrace(piecesOf(password));
}

TEST_P(SecretTransferTraceTest, SecretWrittenInBlocksShowsInNoBlock)
{
    const std::string secret = secretOf(200, 2);
    startRoad(GetParam(), smallApduMeter(), {});
    ASSERT_FALSE(HasFatalFailure());
    associated([&](DLMS_Interface& layer) {
        BYTE code = 0xFF;
        run(layer, 15, kAssociationLn, 7, dataOf(DataWriter().octetString(text(secret)).octets()), false, false, code);
        ASSERT_GE(layer.getResultCount(), 1);
        EXPECT_EQ(layer.getResult(layer.getResultCount() - 1)->getResultCode(), 0);
    });
    EXPECT_GE(m_meter->counts().setBlocks, 3);
    EXPECT_EQ(m_meter->config().clients[1].password, secret);
    expectInNoTrace(piecesOf(secret));
}

TEST_P(SecretTransferTraceTest, KeyAgreementAnsweredInPBlocksShowsInNoBlock)
{
    const std::string offered = secretOf(24, 3);
    const std::string agreed = secretOf(200, 4);
    const ByteArray answer = DataWriter().octetString(text(agreed)).octets();
    testmeter::CosemObject security = objectOf(64, kSecuritySetup, {});
    security.methods = {3};
    security.returns[3] = answer;
    startRoad(GetParam(), smallApduMeter(), {security});
    ASSERT_FALSE(HasFatalFailure());
    associated([&](DLMS_Interface& layer) {
        BYTE code = 0xFF;
        EXPECT_EQ(run(layer, 64, kSecuritySetup, 3, dataOf(DataWriter().octetString(text(offered)).octets()), false,
                      true, code),
                  answer);
    });
    EXPECT_GE(m_meter->counts().actionNextBlocks, 2);
    expectInNoTrace(joinedForms(piecesOf(offered), piecesOf(agreed)));
}

// The layer knows what a short name is from the association's object list,
// which it reads first as a device description built from the meter does.
TEST_P(SecretTransferTraceTest, PasswordWrittenAndReadByShortNameShowsNowhere)
{
    const std::string password = secretOf(24, 5);
    testmeter::TestMeterConfig config;
    config.referencing = testmeter::Referencing::ShortNames;
    const ByteArray unset;
    testmeter::CosemObject ppp = objectOf(44, kPppSetup, {unset, unset, unset, pppAuthentication("OLDWORD0")});
    ppp.shortName = kPppShortName;
    startRoad(GetParam(), config, {ppp});
    ASSERT_FALSE(HasFatalFailure());
    associated([&](DLMS_Interface& layer) {
        BYTE code = 0xFF;
        EXPECT_FALSE(runShortName(layer, kAssociationObjectList, nullptr, true, code).empty());
        runShortName(layer, kPppShortName + 0x20, dataOf(pppAuthentication(password)), false, code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(runShortName(layer, kPppShortName + 0x20, nullptr, true, code), pppAuthentication(password));
    });
    EXPECT_EQ(m_meter->counts().writeItems, 1);
    expectInNoTrace(piecesOf(password));
}

INSTANTIATE_TEST_SUITE_P(Roads, SecretTransferTraceTest, ::testing::Values(Road::TcpWrapper, Road::TcpHdlc), roadName);

// An information field of 64 octets cuts the association request inside
// the password.
class SplitAssociationTraceTest : public SecretTraceFixture, public ::testing::WithParamInterface<Road> {};

TEST_P(SplitAssociationTraceTest, PasswordCutIntoTwoFramesShowsInNeither)
{
    const std::string password = secretOf(40, 6);
    testmeter::TestMeterConfig config;
    config.clients = {{kWriter, password, true}};
    startRoad(GetParam(), config, {});
    ASSERT_FALSE(HasFatalFailure());
    m_dlms.setPassword(password.c_str());
    m_clientHdlc.setMaxFrameSize(64);
    associated([](DLMS_Interface&) {});
    EXPECT_EQ(m_meter->counts().associations, 1);
    expectInNoTrace(piecesOf(password));
}

// A standard meter's secret typed as hex: octets of any value, the first a
// zero, which no text would hold.
TEST_P(SplitAssociationTraceTest, OctetsOfAnyValueShowInNoTrace)
{
    const std::string password = std::string("\x00\xFF\x01", 3) + secretOf(10, 7);
    testmeter::TestMeterConfig config;
    config.clients = {{kWriter, password, true}};
    startRoad(GetParam(), config, {});
    ASSERT_FALSE(HasFatalFailure());
    m_dlms.setPassword(CString(password));
    associated([](DLMS_Interface&) {});
    EXPECT_EQ(m_meter->counts().associations, 1);
    expectInNoTrace(piecesOf(password));
}

INSTANTIATE_TEST_SUITE_P(Roads, SplitAssociationTraceTest, ::testing::Values(Road::TcpHdlc, Road::PtyModeE), roadName);

// ---- The probes of the review --------------------------------------------

// The objects the probes reach, by logical and by short names, where the
// standard has their classes' members by short names: the attributes from
// the base, the methods from the offset given.
struct ProbeObject {
    WORD classId;
    BYTE version;
    Obis name;
    WORD base;
    WORD methodOffset;
    int attributes;
};

enum Target : std::size_t {
    kSecurity1,
    kSecurity0,
    kShortNameAssociation,
    kIecPort,
    kSmtp,
    kPpp,
    kNtp,
    kLogicalNameAssociation, // the standard list's, with its secret
};

const ProbeObject kProbeObjects[] = {
    {64, 1, {0, 0, 43, 0, 0, 255}, 0x4000, 0x30, 6}, {64, 0, {0, 0, 43, 0, 1, 255}, 0x4100, 0x28, 5},
    {12, 2, {0, 0, 40, 0, 0, 255}, 0xFA00, 0x20, 2}, {19, 1, {0, 0, 20, 0, 0, 255}, 0x4200, 0, 9},
    {46, 0, {0, 0, 25, 5, 0, 255}, 0x4300, 0, 6},    {44, 0, {0, 0, 25, 3, 0, 255}, 0x4400, 0, 5},
    {100, 0, {0, 0, 25, 10, 0, 255}, 0x4500, 0x38, 7}, {15, 1, {0, 0, 40, 0, 0, 255}, 0, 0, 8},
};

// The objects again, listed by short names with a version that is not
// their own: another version of the class where that one has other short
// names, else one the class does not have; each lies kTwinStep above its
// own, its logical name's last group 1. The short-name association is not
// among them: its versions keep the same names.
struct Misreported {
    Target target;
    BYTE listed;
};
const Misreported kMisreported[] = {{kSecurity1, 0}, {kSecurity0, 1}, {kIecPort, 2},
                                    {kSmtp, 1},      {kPpp, 1},       {kNtp, 1}};
constexpr WORD kTwinStep = 0x1000;

const Misreported* misreported(Target target)
{
    for (const Misreported& twin : kMisreported)
        if (twin.target == target)
            return &twin;
    return nullptr;
}

ProbeObject twinOf(const Misreported& twin)
{
    ProbeObject object = kProbeObjects[twin.target];
    object.version = twin.listed;
    object.name[5] = 1;
    object.base = static_cast<WORD>(object.base + kTwinStep);
    return object;
}

enum class Reached { ByBoth, ByShortNames, ByLogicalNames };
enum class Kind { Read, ReadInAList, Write, Method };

// A member that carries a secret and how the client reaches it; the sizes
// of the secret the client sends and of the one the meter holds or
// returns; whether the meter answers in blocks (its largest APDU small).
struct Probe {
    const char* name;
    Target target;
    Kind kind;
    BYTE id;
    std::size_t sent;
    std::size_t held;
    bool blocks;
    Reached reached;
};

// By short names each probe runs before the association's object list is
// read and again after it, a method by a write and by a read with
// parameters; by logical names a method by an action.
const Probe kProbes[] = {
    {"key_transfer", kSecurity1, Kind::Method, 2, 24, 0, false, Reached::ByBoth},
    {"key_agreement", kSecurity1, Kind::Method, 3, 24, 48, false, Reached::ByBoth},
    {"global_key_transfer of version 0", kSecurity0, Kind::Method, 2, 24, 0, false, Reached::ByBoth},
    {"change_LLS_secret", kShortNameAssociation, Kind::Method, 5, 16, 0, false, Reached::ByShortNames},
    {"change_HLS_secret", kShortNameAssociation, Kind::Method, 6, 16, 0, false, Reached::ByShortNames},
    {"reply_to_HLS_authentication", kShortNameAssociation, Kind::Method, 8, 16, 16, false, Reached::ByShortNames},
    {"pass_p1 written", kIecPort, Kind::Write, 7, 8, 0, false, Reached::ByBoth},
    {"pass_p2 read", kIecPort, Kind::Read, 8, 0, 8, false, Reached::ByBoth},
    {"pass_w5 written", kIecPort, Kind::Write, 9, 8, 0, false, Reached::ByBoth},
    {"SMTP password read", kSmtp, Kind::Read, 4, 0, 12, false, Reached::ByBoth},
    {"SMTP password written", kSmtp, Kind::Write, 4, 12, 0, false, Reached::ByBoth},
    {"PPP password read in a list", kPpp, Kind::ReadInAList, 5, 0, 12, false, Reached::ByBoth},
    {"NTP client_key written", kNtp, Kind::Write, 7, 16, 0, false, Reached::ByBoth},
    {"add_authentication_key", kNtp, Kind::Method, 2, 16, 0, false, Reached::ByBoth},
    {"SMTP password read in blocks", kSmtp, Kind::Read, 4, 0, 240, true, Reached::ByBoth},
    {"key_agreement answered in blocks", kSecurity1, Kind::Method, 3, 24, 200, true, Reached::ByBoth},
    {"pass_w5 written in blocks", kIecPort, Kind::Write, 9, 200, 0, true, Reached::ByLogicalNames},
    // The control: the association's secret, which the rule always named.
    {"association's secret", kLogicalNameAssociation, Kind::Write, 7, 8, 0, false, Reached::ByLogicalNames},
};

// The clock of the standard list, read beside a probe's member in a list.
constexpr WORD kClockTimeName = 0x0208;

class SecretProbeTest : public SecretTraceFixture, public ::testing::WithParamInterface<Road> {
protected:
    static std::string sentOf(const Probe& probe)
    {
        return secretOf(probe.sent, static_cast<std::uint32_t>(100 + 2 * (&probe - kProbes)));
    }
    static std::string heldOf(const Probe& probe)
    {
        return secretOf(probe.held, static_cast<std::uint32_t>(101 + 2 * (&probe - kProbes)));
    }
    static ByteArray encoded(const Probe& probe, const std::string& secret)
    {
        return probe.target == kPpp ? pppAuthentication(secret) : DataWriter().octetString(text(secret)).octets();
    }
    static WORD shortNameOf(const Probe& probe, const ProbeObject& object)
    {
        const WORD offset = probe.kind == Kind::Method ? object.methodOffset : 0;
        return static_cast<WORD>(object.base + offset + 8 * (probe.id - 1));
    }

    // The probes' objects, their members at the sizes the probes send and
    // holding what they read; with twins, each misreported one's twin too.
    static std::vector<testmeter::CosemObject> objectsOf(const std::vector<const Probe*>& probes, bool twins)
    {
        std::map<Target, testmeter::CosemObject> objects;
        for (const Probe* probe : probes) {
            const ProbeObject& at = kProbeObjects[probe->target];
            if (probe->target == kLogicalNameAssociation)
                continue;
            if (objects.count(probe->target) == 0) {
                // An association's object list is worked out when read.
                const ByteArray placeholder = DataWriter().octetString(text("x")).octets();
                std::vector<ByteArray> values(static_cast<std::size_t>(at.attributes - 1), placeholder);
                if (at.classId == 12)
                    values[0].clear();
                testmeter::CosemObject object = objectOf(at.classId, at.name, values);
                object.version = at.version;
                object.shortName = at.base;
                object.methodOffset = at.methodOffset;
                objects[probe->target] = object;
            }
            testmeter::CosemObject& object = objects[probe->target];
            if (probe->kind == Kind::Method) {
                object.methods.push_back(probe->id);
                if (probe->held != 0)
                    object.returns[probe->id] = encoded(*probe, heldOf(*probe));
            } else if (probe->held != 0) {
                object.attribute(probe->id)->value = encoded(*probe, heldOf(*probe));
            } else if (probe->kind == Kind::Write && object.attribute(probe->id)->value.size() < probe->sent) {
                object.attribute(probe->id)->value = encoded(*probe, std::string(probe->sent, 'x'));
            }
        }
        std::vector<testmeter::CosemObject> list;
        for (const auto& [target, object] : objects) {
            list.push_back(object);
            if (const Misreported* twin = twins ? misreported(target) : nullptr) {
                const ProbeObject at = twinOf(*twin);
                list.push_back(object);
                list.back().logicalName = at.name;
                list.back().attribute(1)->value =
                    DataWriter().octetString(ByteArray(at.name.begin(), at.name.end())).octets();
                list.back().version = at.version;
                list.back().shortName = at.base;
            }
        }
        return list;
    }

    // Every result done, and one at least.
    static void expectDone(DLMS_Interface& layer, const std::string& what)
    {
        layer.executeCommands();
        ASSERT_FALSE(layer.hasError()) << what << ": " << layer.getErrorCode();
        ASSERT_GE(layer.getResultCount(), 1) << what;
        for (int i = 0; i < layer.getResultCount(); ++i)
            EXPECT_EQ(layer.getResult(i)->getResultCode(), 0) << what << ", result " << i;
    }

    void runProbe(DLMS_Interface& layer, const Probe& probe, bool shortNames, const std::string& phase)
    {
        runProbe(layer, probe, kProbeObjects[probe.target], shortNames, phase);
    }
    void runProbe(DLMS_Interface& layer, const Probe& probe, const ProbeObject& object, bool shortNames,
                  const std::string& phase)
    {
        const ByteArray name(object.name.begin(), object.name.end());
        auto sent = [&probe] { return dataOf(DataWriter().octetString(text(sentOf(probe))).octets()); };
        const std::string what = std::string(probe.name) + phase;
        const bool read = probe.kind == Kind::Read || probe.kind == Kind::ReadInAList;
        layer.clearCommands();
        if (!shortNames) {
            if (probe.kind == Kind::ReadInAList)
                layer.addCommand(0, 0x41, 1, ByteArray(kClock.begin(), kClock.end()), 8, 2, 0, nullptr, true, false);
            layer.addCommand(0, 0x41, 1, name, object.classId, probe.id, 0, read ? nullptr : sent(), read,
                             probe.kind == Kind::Method);
            expectDone(layer, what);
            return;
        }
        if (probe.kind == Kind::ReadInAList)
            layer.addShortNameCommand(kClockTimeName, 0, nullptr, true, false);
        layer.addShortNameCommand(shortNameOf(probe, object), 0, read ? nullptr : sent(), read,
                                  probe.kind == Kind::Method);
        expectDone(layer, what);
        if (probe.kind != Kind::Method)
            return;
        layer.clearCommands();
        layer.addShortNameCommand(shortNameOf(probe, object), 0, sent(), true, false);
        expectDone(layer, what + " by a read with parameters");
    }

    // One association over a new meter for the probes of that referencing
    // and size; no secret of theirs in any trace.
    void probeAll(bool shortNames, bool blocks)
    {
        std::vector<const Probe*> probes;
        std::vector<std::string> forms;
        for (const Probe& probe : kProbes) {
            const bool reached = probe.reached == Reached::ByBoth ||
                                 probe.reached == (shortNames ? Reached::ByShortNames : Reached::ByLogicalNames);
            if (!reached || probe.blocks != blocks)
                continue;
            probes.push_back(&probe);
            for (const std::string& secret : {sentOf(probe), heldOf(probe)})
                if (!secret.empty())
                    forms = joinedForms(forms, piecesOf(secret));
        }
        testmeter::TestMeterConfig config = blocks ? smallApduMeter() : testmeter::TestMeterConfig();
        config.referencing = shortNames ? testmeter::Referencing::ShortNames : testmeter::Referencing::LogicalNames;
        startRoad(GetParam(), config, objectsOf(probes, shortNames));
        ASSERT_FALSE(HasFatalFailure());
        associated([&](DLMS_Interface& layer) {
            for (const Probe* probe : probes)
                runProbe(layer, *probe, shortNames, shortNames ? " before the object list" : "");
            if (!shortNames)
                return;
            BYTE code = 0xFF;
            EXPECT_FALSE(runShortName(layer, kAssociationObjectList, nullptr, true, code).empty());
            for (const Probe* probe : probes) {
                runProbe(layer, *probe, shortNames, " after the object list");
                if (const Misreported* twin = misreported(probe->target))
                    runProbe(layer, *probe, twinOf(*twin), shortNames,
                             " listed as version " + std::to_string(twin->listed));
            }
        });
        expectInNoTrace(forms);
    }

    static constexpr Obis kClock{0, 0, 1, 0, 0, 255};
};

TEST_P(SecretProbeTest, NoProbeOfTheReviewShowsItsSecretInAnyTrace)
{
    for (const bool shortNames : {true, false})
        for (const bool blocks : {false, true}) {
            SCOPED_TRACE(std::string(shortNames ? "short" : "logical") + " names" + (blocks ? ", in blocks" : ""));
            probeAll(shortNames, blocks);
        }
}

INSTANTIATE_TEST_SUITE_P(Roads, SecretProbeTest, ::testing::Values(Road::TcpWrapper, Road::TcpHdlc), roadName);

} // namespace
