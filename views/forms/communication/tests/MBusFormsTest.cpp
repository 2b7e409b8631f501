#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBusDeviceList.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/forms/communication/MBUSAddressView.h"
#include "views/forms/communication/MBUSConfigurationView.h"
#include "views/forms/communication/MBUSQuantityView.h"
#include "views/forms/tests/ScriptedModel.h"

using namespace ui;

namespace {

class MBusFormsTest : public ScriptedFormTest {
protected:
    std::unique_ptr<ScriptedModel<MBUSQuantityModel>> quantity(const char* text)
    {
        return scripted<MBUSQuantityModel>("MUR01!MUR02!MUR03!MUR04", "TITLE=Quantity", text);
    }
    static std::string obis(MBUSQuantityView& v)
    {
        std::string shown;
        for (int id : MBUSQuantityView::kObisIds)
            shown += (shown.empty() ? "" : ".") + shownIn(v, id);
        return shown;
    }
};

TEST_F(MBusFormsTest, TheAddressIsTheEntryAfterTheIndex)
{
    auto m = scripted<MBUSAddressModel>("MBD01!MBD02!MBD03!MBD04", "TITLE=Address", "1");
    auto v = form<MBUSAddressView>(*m);
    ASSERT_TRUE(v);
    auto& list = *v->getContentDialog()->getItemAs<ComboBox>(MBUSAddressView::kAddressId);
    EXPECT_EQ(list.getCount(), 255);
    EXPECT_EQ(list.getCurSel(), 0);
    pickText(list, "17");
    EXPECT_EQ(std::string(m->lastSent().GetString()), "17");

    m->shown = "0";
    v->update(nullptr, nullptr);
    EXPECT_EQ(list.getCurSel(), -1);
    EXPECT_EQ(std::string(v->getValueString().GetString()), "0");
}

TEST_F(MBusFormsTest, TheQuantityRoundTripsAndTheMediumRulesUnitAndName)
{
    auto m = quantity("7|2|2|0702030800FF");
    auto v = form<MBUSQuantityView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kMediumId), "gas");
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kUnitId), "m3");
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kUnitId)), "l~m3");
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kMediumId)), "gas~heat~water~electricity");
    EXPECT_EQ(obis(*v), "7.2.3.8.0.255");
    EXPECT_EQ(std::string(v->getValueString().GetString()), "7|2|2|0702030800FF");

    pickText(v->box(MBUSQuantityView::kMediumId), "electricity");
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kUnitId)), "Wh~kWh~MWh");
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kObisIds[0]), "1");
    EXPECT_EQ(std::string(m->lastSent().Right(12).GetString()), "0102030800FF");

    // "none" is never offered: medium 0 leaves the list empty, the text keeps it.
    m->shown = "0|1|0|0001030800FF";
    v->update(nullptr, nullptr);
    EXPECT_EQ(v->box(MBUSQuantityView::kMediumId).getCurSel(), -1);
    EXPECT_EQ(offered(v->box(MBUSQuantityView::kUnitId)), "(no unit)");
    EXPECT_EQ(std::string(v->getValueString().GetString()).substr(0, 2), "0|");
}

TEST_F(MBusFormsTest, AValueGroupAboveAByteIsRefusedWithThePrompt)
{
    auto m = quantity("7|2|2|0702030800FF");
    auto v = form<MBUSQuantityView>(*m);
    ASSERT_TRUE(v);
    const std::size_t before = m->sent.size();
    {
        test::MessageBoxScript answers({MessageBoxA::AnswerOk});
        typeInto(*v, MBUSQuantityView::kObisIds[2], "256");
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_NE(answers.requests()[0].text.find("between 0 and 255"), std::string::npos);
    }
    EXPECT_EQ(m->sent.size(), before);
    EXPECT_EQ(shownIn(*v, MBUSQuantityView::kObisIds[2]), "3");
    typeInto(*v, MBUSQuantityView::kObisIds[2], "255");
    EXPECT_EQ(std::string(m->lastSent().GetString()), "7|2|2|0702FF0800FF");
}



using Config = MBUSConfigurationView;

// A catalogue of one gas meter with clock and disconnector (device 012).
constexpr const char* kCatalogue =
    "<?xml version=\"1.0\"?>\r\n<DeviceList>\r\n  <Device ConfigID=\"012\">\r\n    <Medium>Gas</Medium>\r\n"
    "    <Meter>GasMeter</Meter>\r\n    <MBusValueSelectionQor_Info>V1</MBusValueSelectionQor_Info>\r\n"
    "    <DIF>0x0C</DIF>\r\n    <VIF>0x13</VIF>\r\n    <RTC>RTC</RTC>\r\n    <Format>Type F </Format>\r\n"
    "    <Unit>14</Unit>\r\n    <Scale>-3</Scale>\r\n    <Resolution>00000.000 m3</Resolution>\r\n"
    "    <Disconnector>yes</Disconnector>\r\n    <ReadMBusDevice1>00300000</ReadMBusDevice1>\r\n"
    "    <CaptureMBusDevice1>01000000</CaptureMBusDevice1>\r\n    <Contemporary>true</Contemporary>\r\n"
    "  </Device>\r\n</DeviceList>\r\n";

class MBusConfigurationFormTest : public ScriptedFormTest {
protected:
    void SetUp() override
    {
        ScriptedFormTest::SetUp();
        meter(familyT({}, "T24"));
        const std::string file = m_root + "/MBusDevices.xml";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kCatalogue;
        MBusDeviceList::getInstance()->setFilePath(file.c_str());
    }
    void TearDown() override
    {
        MBusDeviceList::getInstance()->deleteInstance();
        ScriptedFormTest::TearDown();
    }
    std::unique_ptr<ScriptedModel<MBUSConfigurationModel>> channel(const char* text)
    {
        return scripted<MBUSConfigurationModel>("MUR01!MBD01!MBD02!MBD03!MBD04", "TITLE=M-Bus 1", text);
    }
    static bool editable(Config& v, int id)
    {
        return !static_cast<ui::Edit*>(v.getContentDialog()->getItem(id))->isReadOnly() &&
               v.getContentDialog()->getItem(id)->isEnabled();
    }
};

TEST_F(MBusConfigurationFormTest, EachPresetIsFoundFromItsCodingOnly)
{
    struct Case {
        int unit, vif, dif, scaler, preset;
    } const cases[] = {
        {13, 147, 76, -3, 1}, {14, 19, 76, -3, 2},  {14, 19, 12, -3, 3}, {14, 20, 12, -2, 4}, {25, 15, 12, 7, 5},
        {30, 4, 12, 1, 6},    {30, 3, 12, 0, 7},    {14, 21, 12, -1, 8}, {14, 22, 12, 0, 9},  {14, 19, 4, -3, 10},
        {25, 14, 12, 6, 11},  {25, 15, 76, 7, 12},  {30, 6, 12, 3, 13},  {30, 7, 12, 4, 14},
        // The scaler compares as a signed byte; one value off is no preset.
        {14, 19, 12, 253, 3}, {14, 19, 12, -2, 0},  {13, 19, 12, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Config::presetFromCoding(c.unit, c.vif, c.dif, c.scaler), c.preset) << c.unit << "/" << c.vif;

    auto m = channel("7|14|0701110800FF|0|0|0|1|GcdNF000|12|19|-3|5");
    auto v = form<Config>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shownIn(*v, Config::kPresetId), "corrected volume (00000.000 m3)");
    EXPECT_EQ(shownIn(*v, Config::kResolutionId), "00000.000 m3");
    EXPECT_EQ(offered(v->box(Config::kUnitId)), "m3 (corrected volume)");
    EXPECT_FALSE(editable(*v, Config::kDifId));
    EXPECT_FALSE(checked(*v, Config::kPredefinedId));
    EXPECT_EQ(shownIn(*v, Config::kDeviceId), "user defined");

    // A coding of no preset is the user's: the fields open, no resolution.
    m->shown = "7|14|0701110800FF|0|0|0|1|GcdNF000|12|19|-4|5";
    v->update(nullptr, nullptr);
    EXPECT_EQ(shownIn(*v, Config::kPresetId), "user defined");
    EXPECT_EQ(shownIn(*v, Config::kResolutionId), "");
    for (int id : {Config::kDifId, Config::kVifId, Config::kScalerId})
        EXPECT_TRUE(editable(*v, id)) << id;
    typeInto(*v, Config::kDifId, "76");
    EXPECT_EQ(shownIn(*v, Config::kDifHexId), "4C");
    EXPECT_EQ(field(m->lastSent(), 8), "76");
}

TEST_F(MBusConfigurationFormTest, TheConfigurationIdAlwaysHasEightCharacters)
{
    struct Case {
        const char* medium;
        bool clock, disconnector;
        const char* format;
        const char* code;
        const char* id;
    } const cases[] = {
        {"7", true, false, "1", "012", "GCdNF012"}, {"6", false, true, "0", "000", "HcDNI000"},
        {"8", true, true, "3", "123", "WCDNJ123"},  {"1", false, false, "2", "000", "EcdNG000"},
        {"9", false, false, "7", "004", "XcdN?004"}, {"3", false, false, "", "", "ncdN?000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Config::composeConfigurationId(c.medium, c.clock, c.disconnector, c.format, c.code)
                                  .GetString()),
                  c.id)
            << c.id;

    auto m = channel("7|14|0701110800FF|0|0|0|1|GcdNF000|12|19|-3|5");
    auto v = form<Config>(*m);
    ASSERT_TRUE(v);
    clickOn(*v->getContentDialog()->getItem(Config::kClockId));
    EXPECT_EQ(shownIn(*v, Config::kConfigurationId), "GCdNF000");
    EXPECT_EQ(field(m->lastSent(), 7), "GCdNF000");
}

TEST_F(MBusConfigurationFormTest, LoadTakesTheCataloguedDevice)
{
    auto m = channel("8|13|0801110800FF|0|0|0|0|WcdNI012|12|3|0|5");
    auto v = form<Config>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(checked(*v, Config::kPredefinedId));
    auto& load = *v->getContentDialog()->getItem(Config::kLoadId);
    ASSERT_TRUE(load.isEnabled());
    EXPECT_FALSE(v->getContentDialog()->getItem(Config::kMediumId)->isEnabled()) << "a catalogued device is fixed";
    clickOn(load);
    ASSERT_FALSE(m->sent.empty());
    const CString sent = m->lastSent();
    EXPECT_EQ(field(sent, 0), "7");
    EXPECT_EQ(field(sent, 1), "14");
    EXPECT_EQ(field(sent, 3), "1");
    EXPECT_EQ(field(sent, 5), "1");
    EXPECT_EQ(field(sent, 6), "1");
    EXPECT_EQ(field(sent, 7), "GCDNF012");
    EXPECT_EQ(field(sent, 8), "12");
    EXPECT_EQ(field(sent, 9), "19");
    EXPECT_EQ(field(sent, 10), "-3");
    EXPECT_EQ(shownIn(*v, Config::kPresetId), "corrected volume (00000.000 m3)");
}

} // namespace
