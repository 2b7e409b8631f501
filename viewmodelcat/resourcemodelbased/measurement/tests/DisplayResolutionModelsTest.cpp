#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementFixture.h"

namespace {

class DisplayResolutionModelsTest : public MeasurementTest {
protected:
    static constexpr const char* kResolutionParts = "ERC01.PrePointCumNormalMode.0!ERC01.PostPointCumNormalMode.0!"
                                                    "ERC01.Scaler.0!ERC01.ScaleFactor.0!ERC01.DisplayScaler.0";

    // A configuration-pair meter whose maximum primary power lies a little
    // below the power given (ratios 1, the secondary voltage chosen).
    void meterWithPower(double power, int maximumCurrentCode, const char* version = "H03")
    {
        pairMeter(version, '0', false);
        setNumber("PRV01.VoltageRatio.0", 65536);
        setNumber("PRV01.CurrentRatio.0", 65536);
        setNumber("PRV01.MaximumCurrentVelmont.0", maximumCurrentCode);
        constexpr double kReference = 100000000; // 10^6 V in hundredths
        setNumber("PRV01.SecondaryVoltage.0", static_cast<std::int64_t>(kReference));
        std::uint64_t basic = 0;
        const auto atReference = static_cast<double>(dd->getHelper()->computeMaxPrimaryPower(basic));
        ASSERT_GT(atReference, 0);
        setNumber("PRV01.SecondaryVoltage.0", static_cast<std::int64_t>(power * 0.999 / atReference * kReference));
        const auto reached = static_cast<double>(dd->getHelper()->computeMaxPrimaryPower(basic));
        ASSERT_LE(reached, power);
        ASSERT_GT(reached, power * 0.99);
    }
};

TEST_F(DisplayResolutionModelsTest, ApparentEnergyResolutionPrintsAndChecksItsTriple)
{
    pqrMeter();
    const auto model = make<DisplayResolutionModel>(kResolutionParts, "TITLE=Resolution");
    struct Case {
        const char* value;
        const char* printed;
        bool inGroup0;
    };
    const Case cases[] = {
        {"3|8|0", "Resolution\t00000000. kVAh", false},
        {"3|5|3", "Resolution\t00000.000 MVAh", false},
        {"-1|4|4", "Resolution\t0000.0000 kVAh", true},
        {"0|5|3", "Resolution\t00000.000 kVAh", true},
        {"1|6|2", "Resolution\t000000.00 kVAh", false},
    };
    for (const Case& c : cases) {
        model->setValueString(c.value);
        EXPECT_EQ(model->getValueString(), c.value);
        EXPECT_EQ(model->printText(), c.printed) << c.value;
        EXPECT_EQ(model->isValid(), c.inGroup0) << c.value;
    }
    EXPECT_EQ(model->getOneLineText(), "Resolution 000000.00 kVAh");
    model->setValueString("");
    EXPECT_EQ(model->getValueString(), "0|0|0");
    setNumber("ERC01.PrePointCumNormalMode.0", 120);
    EXPECT_EQ(model->printText(), "Resolution\t000000000000000. kVAh") << "digit counts are bounded";
    EXPECT_EQ(makeUnbound<DisplayResolutionModel>()->getValueString(), "0|0|0");
}

TEST_F(DisplayResolutionModelsTest, PowerRangeByMaximumCurrentCode)
{
    struct Case {
        double power;
        int code;
        int range;
    };
    const Case cases[] = {{2000, 3, 1}, {2000, 1, 1}, {3000, 1, 1}, {3000, 3, 2}, {300, 1, 0}, {20000000, 1, 5}, {20000000, 7, 6}};
    for (const Case& c : cases) {
        meterWithPower(c.power, c.code);
        const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01");
        const std::string before = snapshot();
        EXPECT_EQ(model->getPowerRangeIndex(), c.range) << c.power << " code " << c.code;
        model->getValueString();
        model->isValid();
        model->printText();
        EXPECT_EQ(changesSince(before), "") << "the power is computed, not stored, by a question";
    }
}

TEST_F(DisplayResolutionModelsTest, GroupTriplesAndTheirLinks)
{
    meterWithPower(400000, 1);
    const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01", "TITLE=Big");
    EXPECT_EQ(BigDisplayResolutionModel::finerTriple("-1,4,4"), "-2,3,5");
    EXPECT_EQ(BigDisplayResolutionModel::finerTriple("-2,3,5"), "");
    EXPECT_EQ(BigDisplayResolutionModel::finerTriple("1,3,5"), "");

    // Range 4 (up to 3.2 MW with code 1): energy 3, 4, 5; losses 2, 3, 4; delta 2 to 5.
    model->setValueString("1,6,2|1,6,2|1,6,2|0,5,3||||1|1|1,6,2|1|2,4,1|0|00|00");
    EXPECT_EQ(model->getValueString().Left(24), "1,6,2|1,6,2|1,6,2|0,5,3|");
    EXPECT_EQ(model->getEnergyStepText("2,7,1"), "1.11"); // 10 x 400 / 3600 at kilo units
    EXPECT_EQ(model->getEnergyStepText("2,7,15"), "-.--");
    EXPECT_EQ(model->getEnergyStepText("2,7"), "-.--");
    EXPECT_EQ(valueOf("ERC03.ResolutionGroup4.0"), 5 + 16 * 3);
    EXPECT_EQ(valueOf("ERC03.ScalerGroup4.0"), 0);
    EXPECT_EQ(model->getMegaGroupBits(), 0);
    EXPECT_TRUE(model->isValid());
    expectGolden(model->printText(), "BigDisplayResolution.txt");

    // A mega group among kilo ones fails, as does a triple out of range.
    model->setValueString("1,6,2|1,6,2|4,6,2|0,5,3||||1|1|1,6,2|1|2,4,1|0|00|00");
    EXPECT_EQ(model->getMegaGroupBits(), 4);
    EXPECT_FALSE(model->isValid());
    model->setValueString("-2,3,5|1,6,2|1,6,2|x|||1|1|1|1,6,2|1|2,4,1|0|00|00");
    EXPECT_EQ(valueOf("ERC03.ResolutionGroup4.0"), -1);
    EXPECT_FALSE(model->isValid()) << "-2,3,5 has no finer triple for the groups that follow";
    EXPECT_EQ(model->getOneLineText(), "Big: Out of Range");
}

TEST_F(DisplayResolutionModelsTest, BeforeH01OneTripleServesEveryGroup)
{
    classicMeter("B40");
    setNumber("ERC03.Scaler.0", 1);
    setNumber("ERC03.PrePointCumNormalMode.0", 6);
    setNumber("ERC03.PostPointCumNormalMode.0", 2);
    const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01", "TITLE=Big");
    const std::vector<CString> fields = valueText::split(model->getValueString());
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[0], "1,6,2");
    EXPECT_EQ(fields[3], "0,5,3");
    EXPECT_EQ(fields[9], "1,6,2");
    EXPECT_EQ(model->getMegaGroupBits(), 0);
    model->setValueString("0,5,3");
    EXPECT_EQ(valueOf("ERC03.PostPointCumNormalMode.0"), 3);
    EXPECT_EQ(valueOf("PRV01.MeasurementScaler.0"), 0);
}

TEST_F(DisplayResolutionModelsTest, PreparationLinksTheGroupsTheMeterLacks)
{
    meterWithPower(400000, 1, "H01");
    const auto model = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01");
    model->setValueString("1,6,2|1,6,2|1,6,2|3,8,0||||0|0|3,8,0|0|2,4,1|0|00|00");
    model->prepare(true);
    const std::vector<CString> fields = valueText::split(model->getValueString());
    EXPECT_EQ(fields[3], "0,5,3") << "no losses: group 4 follows group 1";
    EXPECT_EQ(fields[9], "0,5,3") << "H01: group 5 follows group 1";
    EXPECT_EQ(fields[8], "1");
    EXPECT_EQ(fields[10], "1");
    EXPECT_EQ(fields[11], "2,4,1") << "no demand: the kilo demand triple";
    EXPECT_EQ(valueOf("DRC01.PrePointPcum.0"), 6);
}

TEST_F(DisplayResolutionModelsTest, FactoryMakesTheResolutionModels)
{
    pqrMeter();
    const std::pair<const char*, const char*> kinds[] = {{"DisplayResolution", kResolutionParts},
                                                         {"BigDisplayResolution", "ERC03!PRV01!DRC01"}};
    for (const auto& [kind, references] : kinds) {
        EXPECT_TRUE(isSecondGenKindBuilt(kind)) << kind;
        ModelInfo info(dd.get());
        ASSERT_TRUE(info.setReferences(references, false, false));
        std::unique_ptr<Res2ndGenModel> model(createSecondGenModel(kind, info, "TITLE=Group", nullptr));
        ASSERT_NE(model, nullptr) << kind;
    }
}

} // namespace
