#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

class DisplayListPlymaModelTest : public MeasurementSettingsTest {
protected:
    static constexpr const char* kNode = "DPL08!MUR01!MUR02!MUR03!MUR04";

    // The first character of each channel's configuration.
    void channels(const char* first, const char* second, const char* third, const char* fourth)
    {
        setPartText("MUR01.ConfigId.0", first);
        setPartText("MUR02.ConfigId.0", second);
        setPartText("MUR03.ConfigId.0", third);
        setPartText("MUR04.ConfigId.0", fourth);
    }
};

TEST_F(DisplayListPlymaModelTest, SwitchesWriteTheListAndTheMediaTheIdentificationTexts)
{
    meter(measurementDesignation('M'), "M05");
    channels("G1", "X1", "E1", "W1");
    const auto model = make<DisplayListPlymaModel>(kNode, "TITLE=Display");
    EXPECT_EQ(model->getConfigurationCode(), "GXEW");
    model->setValueString("1|1|0|0|1");
    EXPECT_EQ(textOf("DPL08.RegisterList.0"), "60A4|07E4|6034|6037");
    EXPECT_EQ(model->getValueString(),
              "1|1|0|0|1|1-0:0.9.1 / 1-0:0.9.2|7-1: 24.1.0|0-2: 24.1.0|1-3: 24.1.0|8-4: 24.1.0|GXEW");
    expectGolden(model->printText(), "DisplayListPlyma.txt");

    // A blocked channel's entry is dropped, its switch cleared.
    model->setValueString("0|0|1|0|0");
    EXPECT_EQ(textOf("DPL08.RegisterList.0"), "");
    EXPECT_EQ(model->getValueString().Left(10), "0|0|0|0|0|");
    // Every field sets its switch, off included.
    model->setValueString("1|1|0|0|1");
    model->setValueString("0|1|0|0|0");
    EXPECT_EQ(textOf("DPL08.RegisterList.0"), "6034");
    model->setValueString("");
    EXPECT_EQ(textOf("DPL08.RegisterList.0"), "");
}

TEST_F(DisplayListPlymaModelTest, NormalisationPairsFirstAndKeepsEveryAllowedDeviceInChannelOrder)
{
    meter(measurementDesignation('M'), "M05");
    channels("G1", "X1", "E1", "W1");
    const auto model = make<DisplayListPlymaModel>(kNode);
    struct Case {
        const char* stored;
        const char* normalized;
        const char* switches;
    };
    const Case cases[] = {
        {"6036|60A4|07E4|6034", "60A4|07E4|6034|6036", "1|1|0|1|0"},
        {"60A4|6034", "60A4|07E4|6034", "1|1|0|0|0"},
        {"07E4", "", "0|0|0|0|0"},
        {"60A4|07E4|6035|6037|6034", "60A4|07E4|6034|6037", "1|1|0|0|1"},
        {"6037|6036|x|6034", "6034|6036|6037", "0|1|0|1|1"},
        {"6034|6034", "6034", "0|1|0|0|0"},
    };
    for (const Case& c : cases) {
        setPartText("DPL08.RegisterList.0", c.stored);
        const std::string before = snapshot();
        EXPECT_EQ(model->getValueString().Left(9), c.switches) << c.stored;
        model->isValid();
        EXPECT_EQ(changesSince(before), "") << "reading writes nothing: " << c.stored;
        model->resetPrepared(false);
        model->prepare(true);
        EXPECT_EQ(textOf("DPL08.RegisterList.0"), c.normalized) << c.stored;
    }
}

TEST_F(DisplayListPlymaModelTest, AnEmptyConfigurationKeepsItsChannelsPlace)
{
    meter(measurementDesignation('M'), "M05");
    channels("G1", "", "x1", "W1");
    const auto model = make<DisplayListPlymaModel>(kNode);
    EXPECT_EQ(model->getChannelMedium(1), 7);
    EXPECT_EQ(model->getChannelMedium(2), 0);
    EXPECT_EQ(model->getChannelMedium(3), 0) << "lower case matches nothing";
    EXPECT_EQ(model->getChannelMedium(4), 8);
    EXPECT_EQ(model->getChannelMedium(0), 0);
    EXPECT_EQ(model->getChannelMedium(5), 0);
    model->setValueString("0|0|1|1|1");
    EXPECT_EQ(textOf("DPL08.RegisterList.0"), "6035|6036|6037") << "a lower-case x blocks nothing";
    EXPECT_EQ(textOf("DPL08.IdString4.0"), "8-4: 24.1.0");
}

TEST_F(DisplayListPlymaModelTest, TheListObjectIsSwitchedByPreparationAndDefaults)
{
    meter(measurementDesignation('M'), "M05");
    const std::unique_ptr<Res2ndGenModel> model = fromFactory("DisplayListPlyma", kNode, "TITLE=Display");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isAvailable());
    const std::string before = snapshot();
    model->prepare(true);
    EXPECT_NE(changesSince(before), "");
    EXPECT_TRUE(makeUnbound<DisplayListPlymaModel>()->isValid());
}

} // namespace
