// The test meter on each of its lines, with logical and with short names: a
// client of ours associates, reads the clock, a register's scaler and unit
// and the whole load profile in blocks, writes a writable value and reads it
// back, is refused the write of a read-only value and the secret, and
// releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "comm/link/hdlc/HDLC_Address.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"
#include "testmeter/tests/RawClient.h"

namespace testmeter {
namespace {

using namespace client;

constexpr int kLowClient = 17;
// Not the meter's default: the tests look for it in every answer.
constexpr const char* kPassword = "Pw#7741x";

struct Road {
    const char* name;
    Transport transport;
    LineKind line;
    Referencing referencing;
};

// The short name of an object's attribute in the standard list.
WORD shortNameOf(WORD base, int attribute) { return static_cast<WORD>(base + 8 * (attribute - 1)); }

std::size_t rowsOf(const ByteArray& buffer)
{
    OctetReader reader(buffer);
    return reader.u8() == tag::kArray ? reader.length() : 0;
}

bool accepted(const ByteArray& aare)
{
    const ByteArray result{0xA2, 0x03, 0x02, 0x01, 0x00};
    return !aare.empty() && aare[0] == 0x61 && std::search(aare.begin(), aare.end(), result.begin(), result.end()) != aare.end();
}

class TestMeterRoadTest : public ::testing::TestWithParam<Road> {
protected:
    TestMeterConfig config() const
    {
        TestMeterConfig made;
        made.transport = GetParam().transport;
        made.line = GetParam().line;
        made.referencing = GetParam().referencing;
        made.clients[1].password = kPassword;
        // A serial line is slow: a profile of fewer rows, still in blocks.
        if (made.line == LineKind::Pty)
            made.profileRows = 400;
        return made;
    }
    // Every answer, for the secret's sake.
    ByteArray exchange(RawClient& client, const ByteArray& apdu)
    {
        const ByteArray answer = client.exchange(apdu);
        m_heard.insert(m_heard.end(), answer.begin(), answer.end());
        return answer;
    }

    tcptest::TempRegistry m_registry;
    ByteArray m_heard;
};

TEST_P(TestMeterRoadTest, ClientAssociatesReadsWritesAndReleases)
{
    TestMeter meter(config());
    ASSERT_TRUE(meter.start()) << meter.lastError();
    std::unique_ptr<RawClient> client = connectTo(meter, kLowClient);
    ASSERT_TRUE(client->connected());
    const bool shortNames = GetParam().referencing == Referencing::ShortNames;
    ASSERT_TRUE(accepted(exchange(*client, aarq(shortNames, kPassword))));

    const ByteArray site = DataWriter().visibleString("Plant 9").octets();
    BYTE refused = 0;
    int blocks = 0;
    if (!shortNames) {
        const ByteArray clock = client->get(8, obis::kClock, 2);
        ASSERT_EQ(clock.size(), 14u);
        EXPECT_EQ(clock[0], tag::kOctetString);
        EXPECT_EQ(client->get(3, obis::kActiveEnergyImport, 3), (ByteArray{0x02, 0x02, 0x0F, 0x00, 0x16, 0x1E}));
        EXPECT_EQ(rowsOf(client->get(7, obis::kLoadProfile, 2, {}, nullptr, &blocks)),
                  static_cast<std::size_t>(meter.config().profileRows));
        EXPECT_GT(blocks, 5);

        EXPECT_EQ(exchange(*client, setRequest(1, obis::kSiteName, 2, site)), (ByteArray{0xC5, 0x01, 0xC1, 0x00}));
        EXPECT_EQ(client->get(1, obis::kSiteName, 2), site);
        const ByteArray readOnly = DataWriter().doubleLongUnsigned(1).octets();
        EXPECT_EQ(exchange(*client, setRequest(3, obis::kActiveEnergyImport, 2, readOnly)),
                  (ByteArray{0xC5, 0x01, 0xC1, DAR_READ_WRITE_DENIED}));
        EXPECT_TRUE(client->get(15, obis::kAssociation, 7, {}, &refused).empty());
        EXPECT_EQ(refused, DAR_READ_WRITE_DENIED);
        // The association as the client sees it, every attribute.
        for (BYTE attribute = 1; attribute <= 8; ++attribute) {
            const ByteArray value = client->get(15, obis::kAssociation, attribute);
            m_heard.insert(m_heard.end(), value.begin(), value.end());
        }
    } else {
        const ByteArray clock = client->read(readRequest(shortNameOf(0x0200, 2)));
        ASSERT_EQ(clock.size(), 14u);
        EXPECT_EQ(clock[0], tag::kOctetString);
        EXPECT_EQ(client->read(readRequest(shortNameOf(0x0500, 3))), (ByteArray{0x02, 0x02, 0x0F, 0x00, 0x16, 0x1E}));
        EXPECT_EQ(rowsOf(client->read(readRequest(shortNameOf(0x0A00, 2)), nullptr, &blocks)),
                  static_cast<std::size_t>(meter.config().profileRows));
        EXPECT_GT(blocks, 5);

        EXPECT_EQ(exchange(*client, writeRequest(shortNameOf(0x0400, 2), site)), (ByteArray{0x0D, 0x01, 0x00}));
        EXPECT_EQ(client->read(readRequest(shortNameOf(0x0400, 2))), site);
        const ByteArray readOnly = DataWriter().doubleLongUnsigned(1).octets();
        EXPECT_EQ(exchange(*client, writeRequest(shortNameOf(0x0500, 2), readOnly)),
                  (ByteArray{0x0D, 0x01, 0x01, DAR_READ_WRITE_DENIED}));
        const ByteArray list = client->read(readRequest(shortNameOf(shortname::kAssociation, 2)));
        EXPECT_FALSE(list.empty());
        m_heard.insert(m_heard.end(), list.begin(), list.end());
    }
    const std::string password = kPassword;
    EXPECT_EQ(std::search(m_heard.begin(), m_heard.end(), password.begin(), password.end()), m_heard.end());
    EXPECT_EQ(exchange(*client, kRelease), (ByteArray{0x63, 0x03, 0x80, 0x01, 0x00}));

    const TestMeterCounts counts = meter.counts();
    EXPECT_EQ(counts.associations, 1);
    EXPECT_EQ(counts.releases, 1);
    EXPECT_EQ(counts.refusedWrites, 1);
    EXPECT_EQ(counts.getWithList, 0);
}

// The meter takes the next call, and a new association on it.
TEST_P(TestMeterRoadTest, NextCallAssociatesAgain)
{
    TestMeter meter(config());
    ASSERT_TRUE(meter.start()) << meter.lastError();
    const bool shortNames = GetParam().referencing == Referencing::ShortNames;
    for (int call = 0; call < 2; ++call) {
        std::unique_ptr<RawClient> client = connectTo(meter, 16);
        ASSERT_TRUE(client->connected()) << "call " << call;
        EXPECT_TRUE(accepted(client->exchange(aarq(shortNames)))) << "call " << call;
    }
    EXPECT_EQ(meter.counts().associations, 2);
}

const Road kRoads[] = {
    {"WrapperLn", Transport::Wrapper, LineKind::Tcp, Referencing::LogicalNames},
    {"WrapperSn", Transport::Wrapper, LineKind::Tcp, Referencing::ShortNames},
    {"HdlcTcpLn", Transport::Hdlc, LineKind::Tcp, Referencing::LogicalNames},
    {"HdlcTcpSn", Transport::Hdlc, LineKind::Tcp, Referencing::ShortNames},
    {"HdlcPtyLn", Transport::Hdlc, LineKind::Pty, Referencing::LogicalNames},
    {"ModeEPtyLn", Transport::ModeE, LineKind::Pty, Referencing::LogicalNames},
    {"ModeEPtySn", Transport::ModeE, LineKind::Pty, Referencing::ShortNames},
    {"ModeETcpLn", Transport::ModeE, LineKind::Tcp, Referencing::LogicalNames},
};

INSTANTIATE_TEST_SUITE_P(Lines, TestMeterRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The SNRM's proposal against the meter's limit: the smaller holds both
// ways, and the profile's blocks arrive whole in frames of that size.
TEST(TestMeterLineTest, HdlcInformationFieldIsTheSmallerOfProposalAndLimit)
{
    const struct {
        WORD proposed, meterLimit, want;
    } cases[] = {
        {2030, 2030, 2030},
        {2030, 128, 128},
        {128, 2030, 128},
        {512, 2030, 512},
    };
    tcptest::TempRegistry registry;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proposed << " to " << c.meterLimit);
        TestMeterConfig config;
        config.transport = Transport::Hdlc;
        config.hdlcMaxInfoLength = c.meterLimit;
        config.profileRows = 300;
        TestMeter meter(config);
        ASSERT_TRUE(meter.start()) << meter.lastError();
        HdlcClient client(meter, 16, c.proposed);
        ASSERT_TRUE(client.connected());
        EXPECT_EQ(client.engine().getMaxInfoLengthTransmit(), c.want);
        EXPECT_EQ(client.engine().getMaxInfoLengthReceive(), c.want);
        ASSERT_TRUE(accepted(client.exchange(aarq(false))));
        int blocks = 0;
        EXPECT_EQ(rowsOf(client.get(7, obis::kLoadProfile, 2, {}, nullptr, &blocks)), 300u);
        EXPECT_GT(blocks, 1);
    }
}

// Waits a little for what the meter's line does on its own thread.
bool soon(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        Sleep(10);
    return done();
}

// A meter of one connection closes the call that comes while another is
// served; the next call after that one is served again.
TEST(TestMeterLineTest, OneConnectionAtATimeClosesTheCallThatComesMeanwhile)
{
    TestMeterConfig config;
    config.oneConnectionAtATime = true;
    TestMeter meter(config);
    ASSERT_TRUE(meter.start()) << meter.lastError();
    {
        WrapperClient first(meter.port(), 16);
        ASSERT_TRUE(accepted(first.exchange(aarq(false))));
        EXPECT_EQ(meter.counts().openLines, 1);
        WrapperClient second(meter.port(), 16);
        EXPECT_TRUE(second.exchange(aarq(false)).empty());
        EXPECT_EQ(meter.counts().refusedCalls, 1);
        EXPECT_TRUE(accepted(first.exchange(aarq(false))));
    }
    ASSERT_TRUE(soon([&meter] { return meter.counts().openLines == 0; }));
    WrapperClient third(meter.port(), 16);
    EXPECT_TRUE(accepted(third.exchange(aarq(false))));
}

// Callers that connect and hang up before a byte, as a modem that loses
// its carrier a moment after CONNECT leaves the line: the next caller is
// served, on every TCP line.
TEST(TestMeterLineTest, ACallerWhoHangsUpWithoutAByteLeavesTheLineToTheNext)
{
    tcptest::TempRegistry registry;
    for (const Transport transport : {Transport::Wrapper, Transport::Hdlc, Transport::ModeE}) {
        SCOPED_TRACE(static_cast<int>(transport));
        TestMeterConfig config;
        config.transport = transport;
        TestMeter meter(config);
        ASSERT_TRUE(meter.start()) << meter.lastError();
        // The meter opens a socket of its own for each call: a caller who
        // comes in the moment between two is refused and dials again, as a
        // slow machine makes it more likely.
        const auto dials = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
        const auto dialAgain = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return std::chrono::steady_clock::now() < dials;
        };
        for (int call = 0; call < 3; ++call) {
            bool answered = false;
            do {
                platform::Socket gone;
                answered = gone.connect("127.0.0.1", meter.port(), kHangMs);
                gone.close();
            } while (!answered && dialAgain());
            ASSERT_TRUE(answered);
        }
        std::unique_ptr<RawClient> next = connectTo(meter, 16);
        while (!next->connected() && dialAgain())
            next = connectTo(meter, 16);
        ASSERT_TRUE(next->connected());
        EXPECT_TRUE(accepted(next->exchange(aarq(false))));
    }
}

// Over HDLC on TCP, a caller that dials while the last call is still being
// served waits its turn and is served; and so is the caller after it.
TEST(TestMeterLineTest, ACallerWhoDialsDuringTheLastCallIsServedAndSoIsTheNext)
{
    tcptest::TempRegistry registry;
    TestMeterConfig config;
    config.transport = Transport::Hdlc;
    TestMeter meter(config);
    ASSERT_TRUE(meter.start()) << meter.lastError();
    auto first = std::make_unique<HdlcClient>(meter, 16);
    ASSERT_TRUE(first->connected());
    ASSERT_TRUE(accepted(first->exchange(aarq(false))));
    platform::Socket second;
    ASSERT_TRUE(second.connect("127.0.0.1", meter.port(), kHangMs));
    first.reset();

    HDLC_SNRM_Frame snrm(HDLC_Address(16, 0, false).compose(), HDLC_Address(1, 0, false).compose(), true, nullptr);
    const std::unique_ptr<ByteArray> octets(snrm.encode());
    ASSERT_TRUE(second.send(octets->data(), octets->size(), kHangMs));
    ByteArray answer;
    BYTE buffer[256];
    std::size_t received = 0;
    while ((answer.size() < 2 || answer.back() != 0x7E) &&
           second.receive(buffer, sizeof buffer, kHangMs, received) && received > 0)
        answer.insert(answer.end(), buffer, buffer + received);
    std::unique_ptr<HDLC_Frame> frame(HDLC_FrameFactory::createFrame(&answer, nullptr));
    EXPECT_NE(dynamic_cast<HDLC_UA_Frame*>(frame.get()), nullptr) << answer.size() << " octets";
    second.close();

    HdlcClient third(meter, 16);
    ASSERT_TRUE(third.connected());
    EXPECT_TRUE(accepted(third.exchange(aarq(false))));
}

// A meter whose fault ends it, as a server whose process dies: after the
// line it closed its port refuses the next call, over each TCP line.
TEST(TestMeterLineTest, AMeterThatEndsAtItsFaultTakesNoCallAfter)
{
    for (const Transport transport : {Transport::Wrapper, Transport::Hdlc}) {
        TestMeterConfig config;
        config.transport = transport;
        config.associationFault = AssociationFault::DropLine;
        config.dropEndsMeter = true;
        TestMeter meter(config);
        ASSERT_TRUE(meter.start()) << meter.lastError();
        const int port = meter.port();
        EXPECT_FALSE(meter.hasEnded());
        EXPECT_TRUE(connectTo(meter, 16)->exchange(aarq(false)).empty());
        EXPECT_TRUE(soon([&meter] { return meter.hasEnded(); }));
        ASSERT_TRUE(soon([port] {
            platform::Socket next;
            return !next.connect("127.0.0.1", port, 200);
        })) << static_cast<int>(transport);
    }
}

// What comes for an address that is not the meter's is counted and left
// unanswered, as a meter leaves it: a wrapper message to another port, an
// HDLC frame to another upper address.
TEST(TestMeterLineTest, WhatComesForAnotherAddressIsCountedAndLeftUnanswered)
{
    const ByteArray release{0x62, 0x03, 0x80, 0x01, 0x00};
    {
        TestMeter meter;
        ASSERT_TRUE(meter.start()) << meter.lastError();
        platform::Socket call;
        ASSERT_TRUE(call.connect("127.0.0.1", meter.port(), kHangMs));
        const ByteArray message = joined({0x00, 0x01, 0x00, 0x10, 0x00, 0x11, 0x00, 0x05}, release);
        ASSERT_TRUE(call.send(message.data(), message.size(), kHangMs));
        EXPECT_TRUE(soon([&meter] { return meter.counts().misaddressed == 1; }));
        EXPECT_EQ(meter.counts().releases, 0);
    }
    {
        TestMeterConfig config;
        config.transport = Transport::Hdlc;
        TestMeter meter(config);
        ASSERT_TRUE(meter.start()) << meter.lastError();
        platform::Socket call;
        ASSERT_TRUE(call.connect("127.0.0.1", meter.port(), kHangMs));
        HDLC_SNRM_Frame snrm(HDLC_Address(16, 0, false).compose(), HDLC_Address(17, 0, false).compose(), true,
                             nullptr);
        const std::unique_ptr<ByteArray> octets(snrm.encode());
        ASSERT_TRUE(call.send(octets->data(), octets->size(), kHangMs));
        EXPECT_TRUE(soon([&meter] { return meter.counts().misaddressed == 1; }));
        call.close();
        // The meter's own address is served as ever.
        HdlcClient client(meter, 16);
        EXPECT_TRUE(client.connected());
        EXPECT_EQ(meter.counts().misaddressed, 1);
    }
}

// A meter that closes the line while idle: the call ends on the meter's
// side once the client has been quiet that long.
TEST(TestMeterLineTest, AnIdleCallIsClosedByTheMeter)
{
    TestMeterConfig config;
    config.idleMs = 200;
    TestMeter meter(config);
    ASSERT_TRUE(meter.start()) << meter.lastError();
    WrapperClient client(meter.port(), 16);
    ASSERT_TRUE(accepted(client.exchange(aarq(false))));
    ASSERT_TRUE(soon([&meter] { return meter.counts().openLines == 0; }));
    EXPECT_TRUE(client.exchange(getRequest(8, obis::kClock, 2)).empty());
}

TEST(TestMeterLineTest, WrapperOnAPseudoTerminalIsRefused)
{
    TestMeterConfig config;
    config.line = LineKind::Pty;
    TestMeter meter(config);
    EXPECT_FALSE(meter.start());
    EXPECT_FALSE(meter.lastError().empty());
}

} // namespace
} // namespace testmeter
