// Requests at and beyond the meter's PDU size, against the test meter over
// the wrapper (bare APDUs: a request's octets are the meter's measure): a
// value that fits goes in one request, a longer one in blocks where the
// association grants them, and what no request can carry is left out and
// said so while the batch goes on; no request the meter gets is longer
// than its PDU, and the line stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

using namespace testing_support;

namespace {

constexpr WORD kPduSize = 128;
const ByteArray kSiteName{0, 0, 96, 1, 1, 0xFF};
const ByteArray kEnergy{1, 0, 1, 8, 0, 0xFF};
const ByteArray kProfile{1, 0, 99, 1, 0, 0xFF};
constexpr WORD kSiteNameShortName = 0x0408;
constexpr WORD kClockShortName = 0x0208;

enum class Outcome { OneRequest, Blocks, LeftOut };

// The heads in front of a value in one request: SET normal (tag, kind,
// invoke id, class, name, attribute, no selection) and WRITE of one name
// (tag, count, name choice and name, count of data).
constexpr std::size_t kSetHead = 13;
constexpr std::size_t kWriteHead = 6;

std::string filler(std::size_t length) { return std::string(length, 'S'); }

DLMS_Data* visibleString(const std::string& value)
{
    return createVisibleStringData(DLMS_VisibleString(ByteArray(value.begin(), value.end())));
}

// The octets of a request of one whose head is that long, with a text of
// that length: the text's tag and length, then the text.
std::size_t requestOf(std::size_t head, std::size_t length)
{
    return head + 1 + (length < 0x80 ? 1 : length < 0x100 ? 2 : 3) + length;
}

class LongRequestTest : public ::testing::Test {
protected:
    // The meter of the referencing, whose client 16 writes; the layer
    // associated with it.
    void connect(bool shortNames, const std::function<void(testmeter::TestMeterConfig&)>& change = {})
    {
        testmeter::TestMeterConfig config;
        config.referencing = shortNames ? testmeter::Referencing::ShortNames : testmeter::Referencing::LogicalNames;
        config.maxPduSize = kPduSize;
        config.clients = {{16, "", true}};
        if (change)
            change(config);
        meter = std::make_unique<testmeter::TestMeter>(config);
        ASSERT_TRUE(meter->start()) << meter->lastError();
        wireWrapperRoad(m_network, m_wrapper, m_dlms, meter->port(), kHangMs);
        m_dlms.setShortNameAddressing(shortNames);
        layer = std::make_unique<DLMS_Interface>(true, false, &m_dlms);
        layer->connect();
        ASSERT_TRUE(layer->isInitiated()) << layer->getAllErrorTexts().GetString();
        ASSERT_EQ(layer->getNegotiatedPduSize(), kPduSize);
        layer->clearCommands();
    }
    // The site name written, then the clock read in the same batch.
    void writeTheSiteNameThenReadTheClock(bool shortNames, const std::string& value)
    {
        if (shortNames) {
            layer->addShortNameCommand(kSiteNameShortName, 0, visibleString(value), false, false);
            layer->addShortNameCommand(kClockShortName, 0, nullptr, true, false);
        } else {
            layer->addCommand(0, 1, 1, kSiteName, 1, 2, 0, visibleString(value), false, false);
            layer->addCommand(0, 1, 1, kClock, 8, 2, 0, nullptr, true, false);
        }
        layer->executeCommands();
    }
    // The line stays, and no request was longer than the meter's PDU.
    void expectTheLineStands()
    {
        EXPECT_FALSE(layer->hasError()) << layer->getAllErrorTexts().GetString();
        EXPECT_TRUE(layer->isInitiated());
        EXPECT_EQ(meter->counts().tooLongRequests, 0);
        EXPECT_EQ(meter->counts().associations, 1);
    }

    std::unique_ptr<testmeter::TestMeter> meter;
    std::unique_ptr<DLMS_Interface> layer;

private:
    tcptest::TempRegistry m_registry;
    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
};

struct WriteCase {
    const char* name;
    bool shortNames;
    bool blockWrites;
    // Octets of the whole request of one: the PDU and around it.
    std::size_t request;
    Outcome outcome;
};

class LongWriteTest : public LongRequestTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(LongWriteTest, AValueGoesWholeInBlocksOrIsLeftOutAndTheBatchGoesOn)
{
    const WriteCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(connect(c.shortNames, [&](testmeter::TestMeterConfig& config) {
        config.blockWrites = c.blockWrites;
    }));
    // The longest text whose request takes no more than the case's octets.
    const std::size_t head = c.shortNames ? kWriteHead : kSetHead;
    std::size_t length = c.request;
    while (requestOf(head, length) > c.request)
        --length;
    const std::string value = filler(length);
    const ByteArray before =
        c.shortNames ? meter->value(kSiteNameShortName) : meter->value(testmeter::obis::kSiteName, 2);
    writeTheSiteNameThenReadTheClock(c.shortNames, value);

    ASSERT_NO_FATAL_FAILURE(expectTheLineStands());
    ASSERT_EQ(layer->getResultCount(), 2);
    const DLMS_ResponseElement* written = layer->getResult(0);
    const ByteArray now = c.shortNames ? meter->value(kSiteNameShortName) : meter->value(testmeter::obis::kSiteName, 2);
    const int blocks = c.shortNames ? meter->counts().writeBlocks : meter->counts().setBlocks;
    switch (c.outcome) {
    case Outcome::OneRequest:
    case Outcome::Blocks:
        EXPECT_FALSE(written->isLeftOut());
        EXPECT_EQ(written->getResultCode(), 0);
        EXPECT_EQ(now, testmeter::DataWriter().visibleString(value).octets());
        if (c.outcome == Outcome::Blocks)
            EXPECT_GE(blocks, 2);
        else
            EXPECT_EQ(blocks, 0);
        break;
    case Outcome::LeftOut:
        EXPECT_TRUE(written->isLeftOut());
        EXPECT_EQ(written->getLeftOutNeeded(), requestOf(head, length));
        EXPECT_EQ(written->getLeftOutLimit(), kPduSize);
        EXPECT_EQ(now, before);
        EXPECT_EQ(blocks, 0);
        EXPECT_EQ(meter->counts().writes + meter->counts().setNormal, 0);
        break;
    }
    // The read after it was answered.
    EXPECT_NE(layer->getResult(1)->asData(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LongWriteTest,
    ::testing::Values(WriteCase{"SetOneBelow", false, true, kPduSize - 1, Outcome::OneRequest},
                      WriteCase{"SetAtThePdu", false, true, kPduSize, Outcome::OneRequest},
                      WriteCase{"SetOneAbove", false, true, kPduSize + 1, Outcome::Blocks},
                      WriteCase{"SetFourPdus", false, true, 4 * kPduSize, Outcome::Blocks},
                      WriteCase{"SetAtThePduNoBlocks", false, false, kPduSize, Outcome::OneRequest},
                      WriteCase{"SetOneAboveNoBlocks", false, false, kPduSize + 1, Outcome::LeftOut},
                      WriteCase{"WriteAtThePdu", true, true, kPduSize, Outcome::OneRequest},
                      WriteCase{"WriteOneAbove", true, true, kPduSize + 1, Outcome::Blocks},
                      WriteCase{"WriteFourPdus", true, true, 4 * kPduSize, Outcome::Blocks},
                      WriteCase{"WriteAtThePduNoBlocks", true, false, kPduSize, Outcome::OneRequest},
                      WriteCase{"WriteOneAboveNoBlocks", true, false, kPduSize + 1, Outcome::LeftOut}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// By short names, writes that fit a request together share it up to the
// PDU; one too long for any is left out in its place, the others' results
// and the meter's refusal (the clock's status) stay in order.
TEST_F(LongRequestTest, AShortNameListIsSplitAtThePduAndALongValueLeftOutInItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(connect(true, [](testmeter::TestMeterConfig& config) { config.blockWrites = false; }));
    const std::string part = filler(60);
    layer->addShortNameCommand(kSiteNameShortName, 0, visibleString(part), false, false);
    layer->addShortNameCommand(0x0218, 0, createUnsigned8Data(1), false, false);
    layer->addShortNameCommand(kSiteNameShortName, 0, visibleString(filler(200)), false, false);
    layer->addShortNameCommand(kSiteNameShortName, 0, visibleString(part), false, false);
    layer->addShortNameCommand(kSiteNameShortName, 0, visibleString(part), false, false);
    layer->executeCommands();
    ASSERT_NO_FATAL_FAILURE(expectTheLineStands());
    ASSERT_EQ(layer->getResultCount(), 5);
    EXPECT_EQ(layer->getResult(0)->getResultCode(), 0);
    EXPECT_NE(layer->getResult(1)->getResultCode(), 0);
    EXPECT_FALSE(layer->getResult(1)->isLeftOut());
    EXPECT_TRUE(layer->getResult(2)->isLeftOut());
    EXPECT_EQ(layer->getResult(3)->getResultCode(), 0);
    EXPECT_EQ(layer->getResult(4)->getResultCode(), 0);
    // Two texts of 60 do not share one request of 128: the first goes with
    // the status, then each alone.
    EXPECT_EQ(meter->counts().writes, 3);
    EXPECT_EQ(meter->counts().writeItems, 4);
}

// What has no form in blocks: a read with selective access, or by short
// names with parameters, longer than the PDU; and a method's parameters
// where the association grants no blocks for them. Each is left out with
// its results (a method call has two), and the read after it is answered.
TEST_F(LongRequestTest, WhatNoRequestCanCarryIsLeftOutWithItsResults)
{
    const ByteArray longParameter(200, 0x5A);
    struct Case {
        const char* name;
        bool shortNames;
        bool blockTransfer;
        int results;
        std::function<void(DLMS_Interface&)> add;
    };
    const Case cases[] = {
        {"GetWithSelectiveAccess", false, true, 1,
         [&](DLMS_Interface& l) {
             l.addCommand(0, 1, 1, kProfile, 7, 2, 1, createOctetStringData(DLMS_OctetString(longParameter)), true,
                          false);
         }},
        {"ReadWithParameters", true, true, 1,
         [&](DLMS_Interface& l) {
             l.addShortNameCommand(0x0A08, 1, createOctetStringData(DLMS_OctetString(longParameter)), true, false);
         }},
        {"MethodWithoutBlocks", false, false, 2,
         [&](DLMS_Interface& l) {
             l.addCommand(0, 1, 1, kEnergy, 3, 1, 0, createOctetStringData(DLMS_OctetString(longParameter)), false,
                          true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(connect(c.shortNames, [&](testmeter::TestMeterConfig& config) {
            config.blockTransfer = c.blockTransfer;
        }));
        c.add(*layer);
        if (c.shortNames)
            layer->addShortNameCommand(kClockShortName, 0, nullptr, true, false);
        else
            layer->addCommand(0, 1, 1, kClock, 8, 2, 0, nullptr, true, false);
        layer->executeCommands();
        ASSERT_NO_FATAL_FAILURE(expectTheLineStands());
        ASSERT_EQ(layer->getResultCount(), c.results + 1);
        for (int i = 0; i < c.results; ++i) {
            EXPECT_TRUE(layer->getResult(i)->isLeftOut());
            EXPECT_GT(layer->getResult(i)->getLeftOutNeeded(), kPduSize);
        }
        EXPECT_NE(layer->getResult(c.results)->asData(), nullptr);
        EXPECT_EQ(meter->counts().actions + meter->counts().getNormal, c.shortNames ? 0 : 1);
    }
}

// A method's parameters longer than the PDU go in pblocks where the
// association grants them: the meter takes each, runs the method at the
// last, and the call has its two results.
TEST_F(LongRequestTest, LongMethodParametersGoInPBlocks)
{
    ASSERT_NO_FATAL_FAILURE(connect(false));
    ASSERT_TRUE(meter->setValue(testmeter::obis::kActiveEnergyImport, 2,
                                testmeter::DataWriter().doubleLongUnsigned(5).octets()));
    layer->addCommand(0, 1, 1, kEnergy, 3, 1, 0, createOctetStringData(DLMS_OctetString(ByteArray(300, 0x01))),
                      false, true);
    layer->executeCommands();
    ASSERT_NO_FATAL_FAILURE(expectTheLineStands());
    EXPECT_GE(meter->counts().actionBlocks, 3);
    ASSERT_EQ(layer->getResultCount(), 2);
    EXPECT_EQ(layer->getResult(0)->getResultCode(), 0);
    EXPECT_EQ(layer->getResult(1)->getResultCode(), 0);
    EXPECT_EQ(meter->value(testmeter::obis::kActiveEnergyImport, 2),
              testmeter::DataWriter().doubleLongUnsigned(0).octets());
}

} // namespace
