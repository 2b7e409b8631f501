#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "devicedescriptioncat/DD_Helper.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesQJModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/tests/MeasurementSettingsFixture.h"

namespace {

constexpr const char* kQjNode = "PRV03!CFG01!IVG02!IVG04!IVG07!IVG08!IMC83!IMC11";

class PrimaryValuesQJModelTest : public MeasurementSettingsTest {
protected:
    std::unique_ptr<PrimaryValuesQJModel> model() { return make<PrimaryValuesQJModel>(kQjNode, "TITLE=Primary values"); }

    std::string format(const char* object)
    {
        const std::string name(object);
        return std::to_string(valueOf((name + ".PrePointDigits.0").c_str())) + "," +
               std::to_string(valueOf((name + ".PostPointDigits.0").c_str())) + "," +
               std::to_string(valueOf((name + ".UnitScaler.0").c_str()));
    }
};

TEST_F(PrimaryValuesQJModelTest, AppliedValuesDeriveFormatsPulsesAndLimits)
{
    pairMeter("H03");
    const auto m = model();
    m->setValueString("20000|23000|65536|100|500|65536|1");
    EXPECT_EQ(m->getValueString(), "20000|23000|65536|100|500|65536|1");
    EXPECT_EQ(valueOf("CFG01.ActivePulseNbr.0"), 50000);
    EXPECT_EQ(valueOf("PRV03.VoltageRatioLORNE.0"), 86); // 20000 x 100 / 23000
    EXPECT_EQ(valueOf("PRV03.CurrentRatioLORNE.0"), 20);
    EXPECT_EQ(valueOf("PRV03.TotalRatio.0"), 1739);
    EXPECT_EQ(valueOf("PRV03.PrimaryPulseNumber.0"), std::llround(50000 / (2000000.0 / 23000) / 20 * 10000));
    EXPECT_EQ(valueOf("PRV03.SquaredVoltagePulses.0"), 500000000);
    EXPECT_EQ(valueOf("PRV03.SquaredCurrentPulses.0"), 7200000);
    EXPECT_EQ(valueOf("PRV03.CurrentStartLimit.0"), 50) << "H01 on: a tenth of the secondary current";
    EXPECT_EQ(valueOf("PRV03.MissingCurrentThreshold.0"), 100);
    const double v = static_cast<double>(valueOf("CFG01.NominalVoltage.0")) / 100 * 10;
    EXPECT_EQ(valueOf("PRV03.MissingVoltageThreshold.0"), std::llround(v * 45 / 100));
    EXPECT_EQ(format("IVG07"), "2,2,1");
    EXPECT_EQ(format("IVG08"), "3,1,0") << "120 A at code 1";
    EXPECT_EQ(format("IVG02"), "1,3,0");
    EXPECT_EQ(format("IVG04"), "1,3,2") << "120 A x 20000 V x 1.732 lies between 10^6 and 10^7";

    m->setValueString("20000|23001|65536|100|500|65536|1");
    EXPECT_EQ(valueOf("CFG01.ActivePulseNbr.0"), 25000);
    EXPECT_EQ(valueOf("PRV03.Num.0.0"), 1500) << "5.00 A is written as 1500";
    m->setValueString("20000|23001|65536|100|400|65536|8");
    EXPECT_EQ(valueOf("PRV03.Num.0.0"), 400);
    EXPECT_EQ(format("IVG08"), "1,3,0") << "code 8 leaves the current at 0";
    EXPECT_EQ(valueOf("CFG01.ActivePulseNbr.0"), 0);

    const std::string before = snapshot();
    // A field its part cannot hold refuses the text, never cut into it.
    for (const char* refused : {"20000.5|23001|65536|100|400|65536|8", "20000|23001|65536|100|400.9|65536|8",
                                "20000|23001|-1|100|400|65536|8", "20000|23001|65536|100|400|65536|x"})
        EXPECT_NE(m->refusalOfTyped(refused), "") << refused;
    EXPECT_EQ(m->refusalOfTyped("20000|23001|65536|100|400.9|65536|8").Left(4), "I2: ");
    EXPECT_EQ(m->refusalOfTyped(m->getValueString()), "");
    for (const char* ignored : {"1|2|3|4|5|6", "1|2|3|4|5|6|7|8", "", "20000.5|23001|65536|100|400|65536|8",
                                "20000|23001|65536|100|400.9|65536|8", "20000|23001|-1|100|400|65536|8"})
        m->setValueString(ignored);
    m->getValueString();
    m->isValid();
    m->printText();
    EXPECT_EQ(changesSince(before), "") << "six or eight fields, fields the parts cannot hold, and questions, change "
                                           "nothing";
}

TEST_F(PrimaryValuesQJModelTest, MeterChangesAreFollowed)
{
    pairMeter("H03");
    const auto m = model();
    m->setValueString("20000|23000|1000000|100|500|65536|1");
    setNumber("CFG01.NominalVoltage.0", 0);
    setNumber("CFG01.NetworkType.0", valueOf("CFG01.NetworkType.0") + 1);
    EXPECT_NE(valueOf("CFG01.NominalVoltage.0"), 0) << "a network change writes the nominal voltage again";
    setNumber("CFG01.AdditionalPowerType.0", 2);
    EXPECT_EQ(valueOf("PRV03.PrimaryVoltage.0"), 230);
    EXPECT_EQ(valueOf("PRV03.VoltageRatio.0"), 0x10000);
    EXPECT_EQ(valueOf("PRV03.PrimaryCurrent.0"), 100) << "only the voltage follows the power type";
}

TEST_F(PrimaryValuesQJModelTest, PulseDisplayTextsKeepEightDigits)
{
    struct Case {
        std::uint64_t value;
        const char* text;
        int scaler;
    };
    const Case cases[] = {
        {10000000, "1000.0000", 3},       {100000000, "10000.000", 3}, {1000000, " 100.0000", 3},
        {1000000000000ULL, "100000.00", 6}, {12345678, "1234.5678", 3}, {0, "   0.0000", 3},
    };
    for (const Case& c : cases) {
        int scaler = 0;
        EXPECT_EQ(PrimaryValuesQJModel::pulseDisplayText(c.value, scaler), c.text) << c.value;
        EXPECT_EQ(scaler, c.scaler) << c.value;
    }
    int scaler = 0;
    EXPECT_EQ(PrimaryValuesQJModel::pulseDisplayText(UINT64_MAX, scaler).GetLength(), 9);

    pairMeter("H03");
    const auto m = model();
    m->setValueString("20000|23000|65536|100|500|65536|1");
    int expected = 0;
    const CString text = PrimaryValuesQJModel::pulseDisplayText(
        static_cast<std::uint64_t>(valueOf("PRV03.PrimaryPulseNumber.0")), expected);
    EXPECT_EQ(textOf("PRV03.PrimaryPulseNumberDisp.0"), text.GetString());
    EXPECT_EQ(valueOf("PRV03.PrimaryPulseNumberDispScaler.0"), expected);
}

TEST_F(PrimaryValuesQJModelTest, ZeroSecondaryValuesKeepTheRatiosAndFail)
{
    pairMeter("H03");
    const auto m = model();
    m->setValueString("20000|23000|65536|100|500|65536|1");
    EXPECT_TRUE(m->isValid());
    for (const char* text : {"20000|0|65536|100|500|65536|1", "20000|23000|65536|100|0|65536|1"}) {
        m->setValueString(text);
        EXPECT_EQ(valueOf("PRV03.TotalRatio.0"), 1739) << text;
        EXPECT_EQ(valueOf("PRV03.PrimarySquaredVoltagePulses.0"),
                  std::llround(500000000 / std::pow(2000000.0 / 23000, 2) * 10000))
            << text;
        EXPECT_FALSE(m->isValid()) << text;
        EXPECT_EQ(m->printText().Find("inf"), -1);
        EXPECT_EQ(m->printText().Find("nan"), -1);
    }
    expectNoNonFiniteTexts({"PRV03.PrimaryPulseNumberDisp.0", "PRV03.PrimarySquaredCurrentPulsesDisp.0",
                            "PRV03.PrimarySquaredVoltagePulsesDisp.0"});
}

TEST_F(PrimaryValuesQJModelTest, ValidityByPrimaryValues)
{
    std::string user(16, '0');
    user[0] = '8';
    meter(measurementDesignation('H', {{10, 'E'}}), "H03", user);
    ASSERT_FALSE(dd->getHelper()->hasPrimaryValues());
    const auto m = model();
    struct Case {
        const char* value;
        bool valid;
    };
    const Case withoutPrimary[] = {{"400|40000|65536|5|500|65536|1", true},
                                   {"400|39999|65536|5|500|65536|1", false},
                                   {"400|40000|65537|5|500|65536|1", false},
                                   {"420|42000|65536|5|500|65536|1", true},
                                   {"421|42100|65536|5|500|65536|1", false}};
    for (const Case& c : withoutPrimary) {
        m->setValueString(c.value);
        EXPECT_EQ(m->isValid(), c.valid) << c.value;
    }
    pairMeter("H03");
    ASSERT_TRUE(dd->getHelper()->hasPrimaryValues());
    const Case withPrimary[] = {{"20000|9000|65536|5|500|65536|1", true},
                                {"20000|8999|65536|5|500|65536|1", false},
                                {"20000|23000|65536|5|500|65536|1", true},
                                {"20000|23001|65536|5|500|65536|1", false}};
    for (const Case& c : withPrimary) {
        m->setValueString(c.value);
        EXPECT_EQ(m->isValid(), c.valid) << c.value;
    }
}

TEST_F(PrimaryValuesQJModelTest, PrintTextAndFactory)
{
    pairMeter("H03");
    // The maximum power is the meter's, from the first primary-values object.
    setNumber("PRV01.VoltageRatio.0", 65536);
    setNumber("PRV01.CurrentRatio.0", 65536);
    setNumber("PRV01.MaximumCurrentVelmont.0", 1);
    setNumber("PRV01.SecondaryVoltage.0", 2000000);
    const std::unique_ptr<Res2ndGenModel> m = fromFactory("PrimaryValuesQJ", kQjNode, "TITLE=Primary values");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->viewTypeCode(), 343);
    m->setValueString("20000|23000|65536|100|500|65536|1");
    expectGolden(m->printText(), "PrimaryValuesQJ.txt");
    EXPECT_EQ(makeUnbound<PrimaryValuesQJModel>()->getValueString(), "");
    EXPECT_FALSE(makeUnbound<PrimaryValuesQJModel>()->isValid());
}

} // namespace
