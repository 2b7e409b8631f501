// A meter that closes the connection, and dies, at some step of a connect
// or a read: the layer says that the meter closed it and at which step;
// where it closed the line at a list and takes no new call, both are said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/physical/NetworkError.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/ProgramTexts.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "testmeter/TestMeter.h"

using namespace testing_support;

namespace {

const ByteArray kAssociation{0, 0, 40, 0, 0, 0xFF};

struct Step {
    const char* name;
    int dropAt; // the meter's request that it does not answer
    // The reads after the association: class, attribute and the answer's
    // octets as a description knows them (0: may need blocks).
    std::vector<std::pair<std::pair<WORD, BYTE>, std::size_t>> reads;
    const char* told;
};

class ClosedLineTest : public WithProgramTexts, public ::testing::WithParamInterface<Step> {
protected:
    tcptest::TempRegistry m_registry;
    NetworkMgmt m_network{false};
    WrapperMgmt m_wrapper{false};
    DLMSMgmt m_dlms{false};
};

TEST_P(ClosedLineTest, TheMeterClosedTheConnectionAtTheStepNamed)
{
    const Step& step = GetParam();
    testmeter::TestMeterConfig config;
    // The object list in blocks.
    config.maxPduSize = 256;
    config.dropAtRequest = step.dropAt;
    config.dropEndsMeter = true;
    testmeter::TestMeter meter(config);
    ASSERT_TRUE(meter.start()) << meter.lastError();
    wireWrapperRoad(m_network, m_wrapper, m_dlms, meter.port(), kHangMs);

    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    if (layer.isInitiated()) {
        layer.clearCommands();
        for (const auto& [attribute, known] : step.reads) {
            const ByteArray& name = attribute.first == 15 ? kAssociation : kClock;
            layer.addCommand(0, 1, 1, name, attribute.first, attribute.second, 0, nullptr, true, false);
            layer.boundLastAnswer(known);
        }
        layer.executeCommands();
    }
    EXPECT_TRUE(meter.hasEnded());
    ASSERT_EQ(layer.getErrorCode(), DLMS_Interface::ERR_CLOSED_BY_METER) << layer.getAllErrorTexts().GetString();
    EXPECT_EQ(layer.getErrorText(), "The meter closed the connection.");
    EXPECT_EQ(layer.getError()->getDetailText(), step.told);
    // Where the client called again to read one by one, the refused call
    // is the cause.
    bool refused = false;
    for (const RealError* e = layer.getError()->getInner(); e; e = e->getInner())
        refused = refused || (e->getCategory() == NetworkError::kCategory && e->getCode() == NetworkError::ConnectFailed);
    EXPECT_EQ(refused, std::string(step.name) == "List");
}

// By short names too a continuation names its block: the read of the
// object list is answered in blocks, and the meter dies at the second.
TEST_F(ClosedLineTest, ByShortNamesTheBlockOfTheObjectListIsNamed)
{
    testmeter::TestMeterConfig config;
    config.referencing = testmeter::Referencing::ShortNames;
    config.maxPduSize = 128;
    config.dropAtRequest = 3;
    config.dropEndsMeter = true;
    testmeter::TestMeter meter(config);
    ASSERT_TRUE(meter.start()) << meter.lastError();
    wireWrapperRoad(m_network, m_wrapper, m_dlms, meter.port(), kHangMs);
    m_dlms.setShortNameAddressing(true);

    DLMS_Interface layer(true, false, &m_dlms);
    layer.connect();
    ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
    layer.clearCommands();
    layer.addShortNameCommand(0xFA08, 0, nullptr, true, false);
    layer.executeCommands();
    EXPECT_TRUE(meter.hasEnded());
    ASSERT_EQ(layer.getErrorCode(), DLMS_Interface::ERR_CLOSED_BY_METER) << layer.getAllErrorTexts().GetString();
    EXPECT_EQ(layer.getError()->getDetailText(), "Step: reading the object list, block 2.");
}

// A long value written in blocks names the block it was at: by short
// names the name the first block wrote, by logical names its attribute, and
// a method's parameters the method.
TEST_F(ClosedLineTest, AWriteInBlocksNamesItsBlock)
{
    const struct {
        bool shortNames;
        const char* told;
    } cases[] = {
        {true, "Step: writing short name 0x0408, block 2."},
        {false, "Step: writing attribute 2 of 0.0.96.1.1.255 (class 1), block 2."},
        {false, "Step: calling method 1 of 1.0.1.8.0.255 (class 3), block 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        testmeter::TestMeterConfig config;
        config.referencing = c.shortNames ? testmeter::Referencing::ShortNames : testmeter::Referencing::LogicalNames;
        config.maxPduSize = 128;
        config.clients = {{16, "", true}};
        config.dropAtRequest = 3;
        config.dropEndsMeter = true;
        testmeter::TestMeter meter(config);
        ASSERT_TRUE(meter.start()) << meter.lastError();
        wireWrapperRoad(m_network, m_wrapper, m_dlms, meter.port(), kHangMs);
        m_dlms.setShortNameAddressing(c.shortNames);
        DLMS_Interface layer(true, false, &m_dlms);
        layer.connect();
        ASSERT_TRUE(layer.isInitiated()) << layer.getAllErrorTexts().GetString();
        layer.clearCommands();
        DLMS_Data* value = createOctetStringData(DLMS_OctetString(ByteArray(400, 0x53)));
        const bool method = std::string(c.told).find("method") != std::string::npos;
        if (c.shortNames)
            layer.addShortNameCommand(0x0408, 0, value, false, false);
        else if (method)
            layer.addCommand(0, 1, 1, {1, 0, 1, 8, 0, 0xFF}, 3, 1, 0, value, false, true);
        else
            layer.addCommand(0, 1, 1, {0, 0, 96, 1, 1, 0xFF}, 1, 2, 0, value, false, false);
        layer.executeCommands();
        ASSERT_EQ(layer.getErrorCode(), DLMS_Interface::ERR_CLOSED_BY_METER) << layer.getAllErrorTexts().GetString();
        EXPECT_EQ(layer.getError()->getDetailText(), c.told);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ClosedLineTest,
    ::testing::Values(Step{"Association", 1, {}, "Step: the association."},
                      Step{"ObjectList", 2, {{{15, 2}, 0}}, "Step: reading the object list."},
                      Step{"Block", 3, {{{15, 2}, 0}}, "Step: reading the object list, block 2."},
                      Step{"Attribute", 2, {{{8, 3}, 3}}, "Step: reading attribute 3 of 0.0.1.0.0.255 (class 8)."},
                      Step{"List", 2, {{{8, 2}, 14}, {{8, 3}, 3}}, "Step: reading a list of 2 attributes."}),
    [](const ::testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

} // namespace
