// The line check the DLMS layer gives the link's keep-alive: only what the
// association agreed to, by either referencing; its answer taken off the
// line by the check; and a check that fails tells the layer at once. Over
// HDLC a standard meter is asked it in place of the link's RR poll, which
// some answer out of step; the maker's meters keep the poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/physical/NetworkError.h"
#include "dlms/client/DLMS_IdleLineCheck.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/DLMS_ResponseElement.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/client/tests/ProgramTexts.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "testmeter/TestMeter.h"

using namespace testing_support;

namespace {

// The answer header of the double's line stands before each APDU.
ByteArray answerOf(const char* apdu) { return withAnswerHeader(hex(apdu)); }

// What the meter's answer agreed to: the referencing, the three octets of
// the conformance it grants, the association's name and the context.
struct Agreed {
    const char* name;
    bool shortNames;
    const char* conformance;
    const char* vaaName;
    const char* context;
    const char* request; // the check's octets; null: none may be sent
};

const Agreed kLogicalNames{"logical names", false, "00 1E 1D", "00 07", "2,16,756,5,8,1,1",
                           "E6 E6 00 C0 01 4F 00 0F 00 00 28 00 00 FF 01 00"};
const Agreed kShortNames{"short names", true, "1C 03 20", "FA 00", "2,16,756,5,8,1,2", "E6 E6 00 05 01 02 FA 00"};

// The layer over the double, associated as the meter agreed.
void associate(LayerWithFakeStack& t, const Agreed& agreed)
{
    t.layer.getDLMSMgmt().setShortNameAddressing(agreed.shortNames);
    t.layer.getDLMSMgmt().setACSEEdition(3);
    t.layer.setProtocolState(DLMS_Interface::STATE_OPENED);
    const std::string initiate = std::string("08 00 06 5F 1F 04 00 ") + agreed.conformance + " 04 00 " + agreed.vaaName;
    t.stack->answers.push_back(aareAnswer(0, 0, hex(initiate), agreed.context));
    t.layer.connect();
    ASSERT_TRUE(t.layer.isInitiated()) << t.layer.getAllErrorTexts().GetString();
}

TEST(DlmsIdleLineCheck, IsWhatTheAssociationAgreedToOrNone)
{
    const Agreed cases[] = {
        kLogicalNames,
        {"logical names without GET", false, "00 1E 0D", "00 07", "2,16,756,5,8,1,1", nullptr},
        kShortNames,
        {"short names, the association elsewhere", true, "1C 03 20", "0B 00", "2,16,756,5,8,1,2",
         "E6 E6 00 05 01 02 0B 00"},
        {"short names without READ", true, "0C 03 20", "FA 00", "2,16,756,5,8,1,2", nullptr},
        {"a ciphered context", false, "00 1E 1D", "00 07", "2,16,756,5,8,1,3", nullptr},
    };
    for (const Agreed& c : cases) {
        SCOPED_TRACE(c.name);
        LayerWithFakeStack t;
        ASSERT_NO_FATAL_FAILURE(associate(t, c));
        if (!c.request) {
            EXPECT_EQ(t.stack->lineCheck, nullptr);
            continue;
        }
        ASSERT_NE(t.stack->lineCheck, nullptr);
        EXPECT_EQ(byteArrayToHexString(t.stack->lineCheck->request()), byteArrayToHexString(hex(c.request)));
        // Taken back when the association ends.
        t.layer.close(false);
        EXPECT_EQ(t.stack->lineCheck, nullptr);
    }
}

// The client's other built-in request, the maker's software version, is
// no more sent regardless: an association without READ is asked nothing.
TEST(DlmsIdleLineCheck, TheBuiltInVersionReadAsksNothingOfAnAssociationWithoutRead)
{
    LayerWithFakeStack t;
    ASSERT_NO_FATAL_FAILURE(associate(t, {"without READ", true, "0C 03 20", "FA 00", "2,16,756,5,8,1,2", nullptr}));
    EXPECT_EQ(t.layer.loadSoftwareVersion(), "");
    EXPECT_EQ(t.stack->sent.size(), 1u);
    EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
    EXPECT_TRUE(t.layer.isInitiated());
}

TEST(DlmsIdleLineCheck, AnErrorTakesTheCheckBack)
{
    LayerWithFakeStack t;
    ASSERT_NO_FATAL_FAILURE(associate(t, kLogicalNames));
    ASSERT_NE(t.stack->lineCheck, nullptr);
    t.layer.setError(DLMS_Interface::ERR_UNEXPECTED_ANSWER);
    EXPECT_EQ(t.stack->lineCheck, nullptr);
}

TEST(DlmsIdleLineCheck, TellsItsOwnAnswerFromAnotherExchanges)
{
    const struct {
        bool shortNames;
        const char* answer;
        bool its;
    } cases[] = {
        {false, "C4 01 4F 00 09 06 00 00 28 00 00 FF", true},
        {false, "C4 01 0F 01 04", true}, // refused, with its invoke id
        {false, "C4 01 41 00 09 06 00 00 28 00 00 FF", false},
        {false, "C4 02 4F 00 00 00 00 01 00 82", false},
        {false, "0C 01 00 09 06 00 00 28 00 00 FF", false},
        {false, "D8 01 02", true},
        {true, "0C 01 00 09 06 00 00 28 00 00 FF", true},
        {true, "0E 05 03 02", true},
        {true, "C4 01 4F 00 09 06 00 00 28 00 00 FF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        LayerWithFakeStack t;
        ASSERT_NO_FATAL_FAILURE(associate(t, c.shortNames ? kShortNames : kLogicalNames));
        ASSERT_NE(t.stack->lineCheck, nullptr);
        EXPECT_EQ(t.stack->lineCheck->isAnswer(answerOf(c.answer)), c.its);
        EXPECT_FALSE(t.stack->lineCheck->isAnswer(ByteArray{0xE6, 0xE7, 0x00}));
    }
}

// The line checks among the requests the test meter got: the association's
// own logical name, asked by the association's referencing.
int checksAmong(const std::vector<ByteArray>& requests, bool shortNames)
{
    const ByteArray check = shortNames ? hex("05 01 02 FA 00") : hex("C0 01 4F 00 0F 00 00 28 00 00 FF 01 00");
    return static_cast<int>(std::count(requests.begin(), requests.end(), check));
}

// The clock's time, read as a user's command reads it.
ByteArray readClockOf(DLMS_Interface& layer, bool shortNames)
{
    layer.clearCommands();
    if (shortNames)
        layer.addShortNameCommand(0x0208, 0, nullptr, true, false);
    else
        layer.addCommand(0, 1, 1, ByteArray{0, 0, 1, 0, 0, 0xFF}, 8, 2, 0, nullptr, true, false);
    layer.executeCommands();
    const DLMS_ResponseElement* first = layer.getResult(0);
    const DLMS_Data* data = first ? first->asData() : nullptr;
    const DLMS_OctetString* octets = data ? data->asOctetString() : nullptr;
    return octets ? octets->getBytes() : ByteArray();
}

// Against the test meter over the wrapper, with a keep-alive of 50 ms: the
// meter, which closes the line at any service the association did not agree
// to, sees the check again and again and nothing else; a read after it gets
// its own answer; a meter that then closes the line at the check, or stops
// answering it, is seen by the layer at once, as the line check's failure.
class IdleLineCheckRoad : public WithProgramTexts, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        WithProgramTexts::SetUp();
        testmeter::TestMeterConfig config;
        if (GetParam())
            config.referencing = testmeter::Referencing::ShortNames;
        config.outsideConformanceDropsLine = true;
        config.unlistedNameDropsLine = true;
        m_meter = std::make_unique<testmeter::TestMeter>(config);
        m_meter->setRequestObserver([this](const ByteArray& apdu) {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_requests.push_back(apdu);
        });
        ASSERT_TRUE(m_meter->start()) << m_meter->lastError();
        wireWrapperRoad(m_network, m_wrapper, m_dlms, m_meter->port(), 1000);
        m_dlms.setShortNameAddressing(GetParam());
        m_wrapper.setKeepAliveTimeout(50);
    }
    int checksSeen()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return checksAmong(m_requests, GetParam());
    }
    ByteArray readClock(DLMS_Interface& layer) { return readClockOf(layer, GetParam()); }

    tcptest::TempRegistry m_registry;
    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
    // Before the meter, whose line records into them until it stops.
    std::mutex m_mutex;
    std::vector<ByteArray> m_requests;
    std::unique_ptr<testmeter::TestMeter> m_meter;
};

TEST_P(IdleLineCheckRoad, OnlyTheAgreedCheckGoesOutAndTheNextReadGetsItsOwnAnswer)
{
    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
    ASSERT_TRUE(tcptest::eventually([this] { return checksSeen() >= 3; }));
    const ByteArray time = readClock(layer);
    ASSERT_FALSE(layer.hasError()) << layer.getAllErrorTexts().GetString();
    EXPECT_EQ(time.size(), 12u);
    ASSERT_TRUE(tcptest::eventually([this] { return checksSeen() >= 5; }));
    EXPECT_EQ(readClock(layer).size(), 12u);
    EXPECT_FALSE(layer.hasError()) << layer.getAllErrorTexts().GetString();
    EXPECT_EQ(m_meter->counts().outsideConformance, 0);
    EXPECT_EQ(m_meter->counts().unlistedNames, 0);
    layer.close(false);
}

TEST_P(IdleLineCheckRoad, AMeterThatClosesTheLineAtTheCheckIsSeenAtOnce)
{
    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
    m_meter->closeAtNextRequest();
    // Nothing asks the layer: the link tells it.
    ASSERT_TRUE(tcptest::eventually([&] { return layer.getProtocolState() == DLMS_Interface::STATE_ERROR; }));
    ASSERT_EQ(layer.getErrorCode(), DLMS_Interface::ERR_CLOSED_BY_METER) << layer.getAllErrorTexts().GetString();
    EXPECT_EQ(layer.getErrorText(), "The meter closed the connection.");
    EXPECT_EQ(layer.getError()->getDetailText(), "At the line check of the idle connection.");
}

TEST_P(IdleLineCheckRoad, AMeterThatStopsAnsweringTheCheckIsSeenAtOnce)
{
    m_wrapper.setNetworkResponseTimeout(300);
    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
    m_meter->setSilent(true);
    ASSERT_TRUE(tcptest::eventually([&] { return layer.getProtocolState() == DLMS_Interface::STATE_ERROR; }));
    ASSERT_EQ(layer.getErrorCode(), DLMS_Interface::ERR_LOWER_LAYER) << layer.getAllErrorTexts().GetString();
    const RealError* link = layer.getError()->getInner();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getCode(), 5u);
    EXPECT_EQ(link->getDetailText(), "At the line check of the idle connection.");
    m_meter->setSilent(false);
}

INSTANTIATE_TEST_SUITE_P(Referencings, IdleLineCheckRoad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ShortNames" : "LogicalNames");
                         });

} // namespace

namespace {

// Against the test meter over HDLC on TCP, with a keep-alive of 50 ms, the
// meter answering an RR poll as it is set to.
struct HdlcIdleCase {
    const char* name;
    bool shortNames;
    // The maker's software identification the meter gives; empty: none.
    const char* makersId;
    testmeter::LineCheckAnswer answer;
};

class HdlcIdleLineCheck : public WithProgramTexts, public ::testing::WithParamInterface<HdlcIdleCase> {
protected:
    void SetUp() override
    {
        WithProgramTexts::SetUp();
        const HdlcIdleCase& c = GetParam();
        testmeter::TestMeterConfig config;
        config.transport = testmeter::Transport::Hdlc;
        config.referencing = c.shortNames ? testmeter::Referencing::ShortNames : testmeter::Referencing::LogicalNames;
        config.makersSoftwareId = c.makersId;
        config.lineCheckAnswer = c.answer;
        config.outsideConformanceDropsLine = true;
        m_meter = std::make_unique<testmeter::TestMeter>(config);
        m_meter->setRequestObserver([this](const ByteArray& apdu) {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_requests.push_back(apdu);
        });
        ASSERT_TRUE(m_meter->start()) << m_meter->lastError();
        m_network.setGSMResponseTimeout(0);
        m_network.setServerIP("127.0.0.1");
        m_network.setPortNumber(m_meter->port());
        m_network.setNext(&m_hdlc);
        m_hdlc.setSrcUpperMACAddress(16);
        m_hdlc.setDestUpperMACAddress(1);
        m_hdlc.setReceiveTimeout(1000);
        m_hdlc.setKeepAlive(50);
        m_iec.setIPComm(true);
        m_iec.setShunt(true);
        m_iec.setNext(&m_network);
        m_dlms.setWithHDLC(true);
        m_dlms.setShortNameAddressing(c.shortNames);
        if (!c.shortNames)
            useLogicalNames(m_dlms);
        m_dlms.setNext(&m_iec);
    }
    int checksSeen()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return checksAmong(m_requests, GetParam().shortNames);
    }
    ByteArray readClock(DLMS_Interface& layer) { return readClockOf(layer, GetParam().shortNames); }

    tcptest::TempRegistry m_registry;
    NetworkMgmt m_network{false};
    HDLCMgmt m_hdlc{false, false};
    IEC1107Mgmt m_iec{false, false};
    DLMSMgmt m_dlms{false};
    std::mutex m_mutex;
    std::vector<ByteArray> m_requests;
    std::unique_ptr<testmeter::TestMeter> m_meter;
};

using StandardMeterOverHdlc = HdlcIdleLineCheck;
using MakersMeterOverHdlc = HdlcIdleLineCheck;

// The association's read is the check, whatever the meter would answer the
// poll: no poll reaches it, and each later exchange is in step.
TEST_P(StandardMeterOverHdlc, IsAskedTheAssociationsReadAndStaysInStep)
{
    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
    EXPECT_EQ(layer.loadSoftwareVersion(), "");
    ASSERT_TRUE(tcptest::eventually([this] { return checksSeen() >= 3; }));
    EXPECT_EQ(readClock(layer).size(), 12u) << layer.getAllErrorTexts().GetString();
    ASSERT_TRUE(tcptest::eventually([this] { return checksSeen() >= 6; }));
    EXPECT_EQ(readClock(layer).size(), 12u) << layer.getAllErrorTexts().GetString();
    EXPECT_TRUE(layer.isInitiated());
    EXPECT_EQ(m_meter->counts().idlePolls, 0);
    EXPECT_EQ(m_meter->counts().associations, 1);
    EXPECT_EQ(m_meter->counts().outsideConformance, 0);
    layer.close(false);
}

const HdlcIdleCase kStandardMeters[] = {
    {"LogicalNamesRROutOfSequence", false, "", testmeter::LineCheckAnswer::OutOfSequence},
    {"LogicalNamesEmptyIFrame", false, "", testmeter::LineCheckAnswer::EmptyInformation},
    {"ShortNamesRROutOfSequence", true, "", testmeter::LineCheckAnswer::OutOfSequence},
    {"ShortNamesEmptyIFrame", true, "", testmeter::LineCheckAnswer::EmptyInformation},
    {"ShortNamesDM", true, "", testmeter::LineCheckAnswer::Disconnected},
};

INSTANTIATE_TEST_SUITE_P(Answers, StandardMeterOverHdlc, ::testing::ValuesIn(kStandardMeters),
                         [](const ::testing::TestParamInfo<HdlcIdleCase>& info) { return std::string(info.param.name); });

// Once it gave its software identification the maker's meter is polled
// with the RR, and nothing else: an I frame without information in step
// answers it and the link's numbers follow; an RR that acknowledges a frame
// never sent ends the link at once, in words.
TEST_P(MakersMeterOverHdlc, KeepsTheRRPoll)
{
    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
    ASSERT_EQ(layer.loadSoftwareVersion(), "Q01") << layer.getAllErrorTexts().GetString();
    // A check asked before the meter was known has ended by its first poll.
    ASSERT_TRUE(tcptest::eventually([this] { return m_meter->counts().idlePolls >= 1; }));
    const int checks = checksSeen();
    if (GetParam().answer == testmeter::LineCheckAnswer::OutOfSequence) {
        ASSERT_TRUE(tcptest::eventually([&] { return layer.getProtocolState() == DLMS_Interface::STATE_ERROR; }));
        const RealError* link = layer.getError();
        while (link && link->getCode() != HDLC_Implementation::ERR_LINE_CHECK_SEQUENCE)
            link = link->getInner();
        ASSERT_NE(link, nullptr) << layer.getAllErrorTexts().GetString();
        EXPECT_EQ(m_meter->counts().idlePolls, 1);
    } else {
        ASSERT_TRUE(tcptest::eventually([this] { return m_meter->counts().idlePolls >= 3; }));
        EXPECT_EQ(readClock(layer).size(), 12u) << layer.getAllErrorTexts().GetString();
        const int polls = m_meter->counts().idlePolls;
        ASSERT_TRUE(tcptest::eventually([&] { return m_meter->counts().idlePolls >= polls + 3; }));
        EXPECT_EQ(readClock(layer).size(), 12u) << layer.getAllErrorTexts().GetString();
        EXPECT_TRUE(layer.isInitiated());
        layer.close(false);
    }
    EXPECT_EQ(checksSeen(), checks);
}

const HdlcIdleCase kMakersMeters[] = {
    {"RR", true, "Q01", testmeter::LineCheckAnswer::Standard},
    {"EmptyIFrame", true, "Q01", testmeter::LineCheckAnswer::EmptyInformation},
    {"RROutOfSequence", true, "Q01", testmeter::LineCheckAnswer::OutOfSequence},
};

INSTANTIATE_TEST_SUITE_P(Answers, MakersMeterOverHdlc, ::testing::ValuesIn(kMakersMeters),
                         [](const ::testing::TestParamInfo<HdlcIdleCase>& info) { return std::string(info.param.name); });

} // namespace
