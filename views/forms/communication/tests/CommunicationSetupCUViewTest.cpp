#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "views/forms/communication/CommunicationSetupCUView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

using View = CommunicationSetupCUView;
using Model = ScriptedModel<CommunicationSetupCUModel>;

constexpr const char* kPort1 = "CST01.InternalProtocol.0!CST01!MCD03";
constexpr const char* kPort2 = "CST02.InternalProtocol.0!CST02";
// IEC at 1200 up to 9600, lines off.
constexpr const char* kIec = "1|1|4|4|2|20|1|0|1|0|0|0";

// A classic meter whose unit runs software D72, past thresholds A to C.
class CommunicationSetupCUViewTest : public ScriptedFormTest {
protected:
    void SetUp() override
    {
        ScriptedFormTest::SetUp();
        meter(classic({}, "B30"));
        text("CFG02.SoftwareVersion.0")->setValue("D72");
        number("DMM01.ArticleDefinition.0")->setValue64(1);
        number("CST01.Num.0.3")->setValue64(0);
        number("CST01.ExternalDevice.0")->setValue64(1);
        number("CST02.ExternalDevice.0")->setValue64(1);
        // The unit's queries read the stored protocol.
        number("CST01.InternalProtocol.0")->setValue64(1);
    }
    void TearDown() override
    {
        CommunicationSetupCUModel::setVersionThresholds({});
        ScriptedFormTest::TearDown();
    }
    std::unique_ptr<Model> unit(const char* references, int hardwareId, const char* configuration = "D2R1",
                                const char* text = kIec, bool thresholds = true)
    {
        CommunicationSetupCUModel::setVersionThresholds(
            thresholds ? CommunicationSetupCUModel::VersionThresholds {"D40", "D50", "D60", "D92"}
                       : CommunicationSetupCUModel::VersionThresholds {});
        this->text("CFG02.ConfigurationId.0")->setValue(configuration);
        number("CFG02.HardwareId.0")->setValue64(hardwareId);
        return scripted<CommunicationSetupCUModel>(references, "TITLE=Port", text);
    }
};

TEST_F(CommunicationSetupCUViewTest, AUnitWithoutGroupsShowsOnlyTheUpperPart)
{
    // Unit 10 before threshold A: no mode, protection, lines or parity.
    auto m = unit(kPort1, 10, "D2R1", kIec, false);
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    for (int id : {View::kModeGroupId, View::kAccessGroupId, View::kHandshakeGroupId, View::kParityGroupId})
        EXPECT_FALSE(visible(*v, id)) << id;
    EXPECT_EQ(v->getContentDialog()->getRect().height(), item(*v, View::kSeparatorId).getRect().bottom + 10);
}

TEST_F(CommunicationSetupCUViewTest, Variant4OffersSlaveAndSlave9BitAndTheGapsCloseOnce)
{
    // Unit 19 on port 1: modes of variant 4, parity kind 4, IEC protection.
    auto m = unit(kPort1, 19, "D2R1", "1|1|4|4|2|20|1|0|1|0|0|0");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(visible(*v, View::kSlaveId));
    EXPECT_TRUE(visible(*v, View::kMasterId));
    EXPECT_EQ(shownIn(*v, View::kMasterId), "Slave 9 bit");
    EXPECT_FALSE(visible(*v, View::kBaudSwitchId));
    EXPECT_FALSE(visible(*v, View::kMaster9BitId));
    EXPECT_TRUE(visible(*v, View::kIecAddressId));
    EXPECT_FALSE(visible(*v, View::kHdlcAddressId));
    EXPECT_TRUE(visible(*v, View::kNoParityId));
    EXPECT_FALSE(visible(*v, View::kParityEnabledId));

    // No handshake group: the parity group sits right below the protection.
    const int parity = topOf(*v, View::kParityGroupId);
    EXPECT_LT(parity, item(*v, View::kAccessGroupId).getRect().bottom + 20);
    for (const char* text : {"0|1|4|4|2|20|1|0|0|1|0|0", "1|1|4|4|2|20|1|0|1|0|0|0"})
        refresh(*v, *m, text);
    EXPECT_EQ(topOf(*v, View::kParityGroupId), parity);

    // Slave on variant 4 means no parity.
    refresh(*v, *m, "1|1|4|4|2|20|1|0|0|1|0|0");
    clickOn(item(*v, View::kSlaveId));
    ASSERT_FALSE(m->sent.empty());
    EXPECT_EQ(field(m->lastSent(), 9), "0");
    EXPECT_EQ(field(m->lastSent(), 8), "1");
}

TEST_F(CommunicationSetupCUViewTest, TheStartRateUnderIecBoundsTheMaximumRate)
{
    auto m = unit(kPort1, 0);
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->getProtocolRadio(), View::Iec);
    ASSERT_TRUE(visible(*v, View::kMaxRateId));
    EXPECT_EQ(offered(v->rateBox(View::kMaxRateId)),
              "1200 Baud~2400 Baud~4800 Baud~9600 Baud~19200 Baud~38400 Baud~57600 Baud");
    pickText(v->rateBox(View::kStartRateId), "4800 Baud");
    EXPECT_EQ(offered(v->rateBox(View::kMaxRateId)), "4800 Baud~9600 Baud~19200 Baud~38400 Baud~57600 Baud");
    ASSERT_FALSE(m->sent.empty());
    EXPECT_EQ(field(m->lastSent(), 1), "3");
    EXPECT_EQ(field(m->lastSent(), 2), "4");
}

TEST_F(CommunicationSetupCUViewTest, ACheckedLineIsSentAsOn)
{
    // "M" at character 4: the unit has the lines.
    auto m = unit(kPort1, 0, "D2R1M", "1|1|4|4|2|20|1|0|1|0|1|0");
    auto v = form<View>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(visible(*v, View::kDtrId));
    EXPECT_TRUE(checked(*v, View::kDtrId));
    EXPECT_FALSE(checked(*v, View::kCtsId));
    clickOn(item(*v, View::kCtsId));
    ASSERT_FALSE(m->sent.empty());
    EXPECT_EQ(field(m->lastSent(), 10), "1");
    EXPECT_EQ(field(m->lastSent(), 11), "1");
}

TEST_F(CommunicationSetupCUViewTest, NoProtocolShowsOnlyWhileItIsStoredAndKeepsItsCode)
{
    struct Case {
        const char* references;
        int code;
        bool noProtocol;
    } const cases[] = {{kPort2, 3, true}, {kPort2, 0, false}, {kPort1, 4, true}, {kPort1, 1, false}};
    for (const Case& c : cases) {
        const std::string text = std::to_string(c.code) + "|1|4|4|2|20|1|0|1|0|0|0";
        auto m = unit(c.references, 0, "D2R1", text.c_str());
        auto v = form<View>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(visible(*v, View::kNoProtocolId), c.noProtocol) << c.references << " " << c.code;
        EXPECT_EQ(checked(*v, View::kNoProtocolId), c.noProtocol) << c.code;
        EXPECT_EQ(field(v->getValueString(), 0), std::to_string(c.code)) << c.references;
    }
}

} // namespace
